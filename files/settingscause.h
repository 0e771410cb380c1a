#ifndef SETTINGSCAUSE_H
#define SETTINGSCAUSE_H

#include <QString>

// Why a read or a write of config.ini failed: the kernel's errno, which is
// positive, or one of the console's own causes below.
class SettingsCause
{
public:
    static const int NotPlain = -1; // a directory, a pipe, a device or a socket
    static const int TooLarge = -2; // over SettingsBytes::MaxBytes
    static const int NotWhole = -3; // read back, the file did not hold what was written
    static const int LockHeld
        = -4; // a lock of the write is another program's, or another computer's
    static const int LockNotFile = -5; // anything but a plain file at a name of the lock
    static const int DirectoryInTheWay = -6; // at the new file's name or at its lock's
    static const int ReadOnly = -7; // config.ini is this user's, without the right to write it
    static const int OthersFile = -8; // config.ini is another user's, who may write it alone
    static const int Undeletable = -9; // a file at the new file's name or its lock's stays
    static const int OwnMeans = -10; // the console's own means of reading failed
    static const int LockEmpty = -11; // a lock of the write is an empty file, held or left

    // The cause as the operator is told it; an errno without a text of its
    // own is told by its number and the system's text.
    static QString text(int cause);

    // An errno by its number and the system's text, whatever text of its
    // own it has.
    static QString errorText(int error);
};

#endif // SETTINGSCAUSE_H
