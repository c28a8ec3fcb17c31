#pragma once

#include <QFileInfo>

// Whether the user may write a file, or create files in a folder, going by
// its permission bits for the user's class (owner, group or others) as well
// as by the system's answer. The bits decide even for root, who may write
// anything, so that a file or folder marked read-only is refused alike for
// every user.
bool PermitsWriting(const QFileInfo& info);
