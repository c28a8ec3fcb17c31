#pragma once

#include <QFileInfo>

// Whether the user may write a file, or create files in a folder. The
// system's own check decides, so that ACLs and network mounts count. Root
// passes that check on anything writable at all, so for root a file or
// folder with no write bit for anyone counts as marked read-only and is
// refused.
bool PermitsWriting(const QFileInfo& info);

// Whether the name's symbolic links lead round in a loop, so that no file
// can be written under it (cp and editors refuse it alike).
bool IsLinkLoop(const QFileInfo& info);
