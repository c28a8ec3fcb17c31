#pragma once

#include <QFileInfo>

// Whether the user may write a file, or create files in a folder. The
// system's own check decides, so that ACLs and network mounts count. Root
// passes that check on anything writable at all, so for root a file or
// folder with no write bit for anyone counts as marked read-only and is
// refused.
bool PermitsWriting(const QFileInfo& info);
