#include "unit_link/LockFile.h"

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

enum class Owner { None, Live, Stale };
enum class Written { Yes, HeldByOther, No };

// "      1234\n" as written today; the 4-byte binary form of older programs
// is read too (a process number's high byte is always 0).
std::optional<pid_t> ReadPid(const QByteArray& bytes) {
    if (bytes.size() == sizeof(std::int32_t) && bytes.back() == '\0') {
        std::int32_t binary = 0;
        std::memcpy(&binary, bytes.constData(), sizeof binary);
        return binary;
    }
    const QByteArray text = bytes.trimmed();
    qsizetype digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') {
        ++digits;
    }
    bool ok = false;
    const long pid = text.left(digits).toLong(&ok);
    if (ok) {
        return static_cast<pid_t>(pid);
    }
    return std::nullopt;
}

bool IsAlive(pid_t pid) {
    return kill(pid, 0) == 0 || errno == EPERM;
}

Owner OwnerOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A lock that cannot be read cannot be shown to be stale either.
        return QFileInfo::exists(path) ? Owner::Live : Owner::None;
    }
    const std::optional<pid_t> pid = ReadPid(file.read(64));
    if (!pid || *pid <= 0) {
        return Owner::Live;
    }
    if (*pid == getpid()) {
        // Only a process that died before us can have left our number there.
        return Owner::Stale;
    }
    return IsAlive(*pid) ? Owner::Live : Owner::Stale;
}

// The file appears whole or not at all: it is written under another name and
// then linked into place, which fails when someone else's is already there.
Written WriteLock(const QString& folder, const QString& path) {
    QTemporaryFile temp(QDir(folder).filePath(QStringLiteral("LTMP.XXXXXX")));
    if (!temp.open()) {
        return Written::No;
    }
    const QByteArray text = QByteArray::number(getpid()).rightJustified(10, ' ') + '\n';
    if (temp.write(text) != text.size() || !temp.flush()) {
        return Written::No;
    }
    temp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (::link(from.constData(), to.constData()) == 0) {
            return Written::Yes;
        }
        if (errno != EEXIST) {
            return Written::No;
        }
        if (OwnerOf(path) == Owner::Live) {
            return Written::HeldByOther;
        }
        if (::unlink(to.constData()) != 0 && errno != ENOENT) {
            return Written::No;
        }
    }
    return Written::HeldByOther;
}

}  // namespace

LockFile::~LockFile() {
    Release();
}

QString LockFile::NameFor(const QString& devicePath) {
    const QString dev = QStringLiteral("/dev/");
    QString device =
        devicePath.startsWith(dev) ? devicePath.mid(dev.size()) : QFileInfo(devicePath).fileName();
    device.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + device;
}

bool LockFile::HeldByOther(const QStringList& folders, const QString& devicePath) {
    const QString name = NameFor(devicePath);
    for (const QString& folder : folders) {
        if (OwnerOf(QDir(folder).filePath(name)) == Owner::Live) {
            return true;
        }
    }
    return false;
}

bool LockFile::Take(const QStringList& folders, const QString& devicePath) {
    Release();
    if (HeldByOther(folders, devicePath)) {
        return false;
    }
    const QString name = NameFor(devicePath);
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        switch (WriteLock(folder, path)) {
            case Written::Yes:
                path_ = path;
                return true;
            case Written::HeldByOther:
                return false;
            case Written::No:
                break;
        }
    }
    // No folder takes a lock file: the port is used without one.
    return true;
}

void LockFile::Release() {
    if (path_.isEmpty()) {
        return;
    }
    QFile file(path_);
    if (file.open(QIODevice::ReadOnly) && ReadPid(file.read(64)) == getpid()) {
        file.close();
        QFile::remove(path_);
    }
    path_.clear();
}
