#pragma once

#include <QString>
#include <QStringList>

// The UUCP lock file ("LCK..ttyS0") by which serial programs tell each other
// that a device is in use. It holds the holder's process id as ten
// right-aligned digits and a newline.
class LockFile {
  public:
    LockFile() = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile();

    // "LCK..ttyS0" for /dev/ttyS0; a device in a folder below /dev has its
    // slashes turned into underscores ("LCK..pts_3").
    static QString NameFor(const QString& devicePath);

    // Whether a live process other than this one has the device's lock file
    // in one of `folders`.
    static bool HeldByOther(const QStringList& folders, const QString& devicePath);
    // False when HeldByOther. Otherwise this process's own lock file is
    // written in the first folder that takes it (in none when none does) and
    // the result is true.
    bool Take(const QStringList& folders, const QString& devicePath);
    // Removes the lock file that Take wrote, if it still names this process.
    void Release();

  private:
    QString path_;
};
