#include "main_window/files/FileProperties.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <QList>
#include <cerrno>
#include <functional>

namespace FileProperties {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

using Attributes = std::map<QByteArray, QByteArray>;
// A call of the listxattr or getxattr kind: fills the buffer, or tells the
// size needed when given none.
using SizedRead = std::function<ssize_t(char*, size_t)>;

// The whole of what `read` gives; nothing when it fails. ENODATA is for the
// caller: an attribute removed meanwhile.
std::optional<QByteArray> ReadSized(const SizedRead& read) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return std::nullopt;
        }
        QByteArray bytes(size, Qt::Uninitialized);
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.truncate(got);
            return bytes;
        }
        // ERANGE: it grew between the two calls.
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
}

std::optional<Attributes> ReadAttributes(const SizedRead& list,
                                         const std::function<SizedRead(const char*)>& value) {
    const std::optional<QByteArray> names = ReadSized(list);
    if (!names) {
        // A file system without extended attributes has none to carry.
        return errno == ENOTSUP ? std::optional<Attributes>(Attributes{}) : std::nullopt;
    }
    Attributes attributes;
    for (const QByteArray& name : names->split('\0')) {
        if (name.isEmpty()) {
            continue;
        }
        const std::optional<QByteArray> bytes = ReadSized(value(name.constData()));
        if (bytes) {
            attributes.emplace(name, *bytes);
        } else if (errno != ENODATA) {
            return std::nullopt;
        }
    }
    return attributes;
}

std::optional<Attributes> ReadAttributes(int fd) {
    return ReadAttributes(
        [fd](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); },
        [fd](const char* name) -> SizedRead {
            return [fd, name](char* buffer, size_t size) {
                return ::fgetxattr(fd, name, buffer, size);
            };
        });
}

bool SetAttribute(int fd, const QByteArray& name, const QByteArray& value) {
    return ::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) == 0;
}

bool SameOwnerAndMode(const struct stat& a, const struct stat& b) {
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid &&
           (a.st_mode & 07777) == (b.st_mode & 07777);
}

}  // namespace

std::optional<Properties> Read(const QByteArray& path) {
    Properties properties;
    if (::stat(path.constData(), &properties.Status) != 0) {
        return std::nullopt;
    }
    const char* file = path.constData();
    std::optional<Attributes> attributes = ReadAttributes(
        [file](char* buffer, size_t size) { return ::listxattr(file, buffer, size); },
        [file](const char* name) -> SizedRead {
            return [file, name](char* buffer, size_t size) {
                return ::getxattr(file, name, buffer, size);
            };
        });
    if (!attributes) {
        return std::nullopt;
    }
    properties.Attributes = std::move(*attributes);
    return properties;
}

bool Carry(int fd, const Properties& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        return false;
    }
    if ((now.st_uid != old.Status.st_uid || now.st_gid != old.Status.st_gid) &&
        ::fchown(fd, old.Status.st_uid, old.Status.st_gid) != 0) {
        return false;
    }
    // Such as an ACL that the folder's default ACL gave the new file.
    std::optional<Attributes> current = ReadAttributes(fd);
    if (!current) {
        return false;
    }
    for (const auto& [name, value] : *current) {
        if (!old.Attributes.contains(name) && ::fremovexattr(fd, name.constData()) != 0) {
            return false;
        }
    }
    if (::fchmod(fd, old.Status.st_mode & 07777) != 0) {
        return false;
    }
    current = ReadAttributes(fd);
    if (!current) {
        return false;
    }
    // Those the file has already (a security label given at its creation)
    // are left alone: setting even the same value may need a privilege.
    const auto carry = [&](const QByteArray& name, const QByteArray& value) {
        const auto found = current->find(name);
        return (found != current->end() && found->second == value) || SetAttribute(fd, name, value);
    };
    for (const auto& [name, value] : old.Attributes) {
        if (name != kAccessAcl && !carry(name, value)) {
            return false;
        }
    }
    const auto acl = old.Attributes.find(kAccessAcl);
    if (acl != old.Attributes.end() && !carry(acl->first, acl->second)) {
        return false;
    }
    return ::fstat(fd, &now) == 0 && SameOwnerAndMode(now, old.Status) &&
           ReadAttributes(fd) == old.Attributes;
}

}  // namespace FileProperties
