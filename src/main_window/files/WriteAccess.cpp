#include "main_window/files/WriteAccess.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

bool InGroup(uint group) {
    if (group == ::getegid()) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 &&
           std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

QFile::Permission WriteBitFor(const QFileInfo& info) {
    if (info.ownerId() == ::geteuid()) {
        return QFile::WriteOwner;
    }
    return InGroup(info.groupId()) ? QFile::WriteGroup : QFile::WriteOther;
}

}  // namespace

bool PermitsWriting(const QFileInfo& info) {
    return info.exists() && info.permission(WriteBitFor(info)) && info.isWritable();
}
