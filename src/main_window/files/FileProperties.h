#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <map>
#include <optional>

// What a file that takes another's place must carry over so that no one
// gains or loses access by the change: owner, group, mode, and the extended
// attributes, among them the ACL (system.posix_acl_access). An ACL's mask
// stands in the mode's group bits, so the mode alone would widen or narrow
// it.
namespace FileProperties {

struct Properties {
    struct stat Status {};
    // Extended attributes by name.
    std::map<QByteArray, QByteArray> Attributes;
};

// The properties of the file that `path` leads to; nothing when any of its
// attributes cannot be read.
std::optional<Properties> Read(const QByteArray& path);

// Gives the open file `fd` exactly the given properties: the owner first
// (a change of owner may clear set-id bits), then the mode, then the
// attributes (an ACL set after the mode, so that the mode does not change
// its mask). True only when the file has them all afterwards, nothing more
// and nothing less.
bool Carry(int fd, const Properties& old);

}  // namespace FileProperties
