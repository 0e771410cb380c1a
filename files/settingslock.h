#ifndef SETTINGSLOCK_H
#define SETTINGSLOCK_H

#include <QLockFile>
#include <QString>

#include <memory>

// The locks every write of config.ini holds: config.ini.lock beside the name
// given, the one QSettings takes, and earlier versions of the console with
// it; and, where config.ini is a link, the lock beside the file written,
// which guards its new file from consoles that reach it through other
// links. Always taken in that order. Only a plain file of at most 64 KiB is
// taken for a lock or for a removal lock QLockFile would open, since
// QLockFile waits for good on anything else. Released when the object goes.
class SettingsLock
{
public:
    // How long a write waits for the lock, in milliseconds: another console
    // holds it for the moment of its own write.
    static const int WaitMs = 5000;

    // The lock of the file at path: path + ".lock".
    static QString name(const QString &path);

    // The locks of path and of target, the file a write of path replaces.
    SettingsLock(const QString &path, const QString &target);
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    // Takes each lock within WaitMs, or at once after a failed wait in the
    // same close (CloseScope): another program's lock is waited out once a
    // close. False, with the cause: SettingsCause::LockNotFile,
    // SettingsCause::LockEmpty for a held lock that is an empty file (a
    // console between its creation and its write, or one that stopped
    // there), SettingsCause::LockHeld for any other held lock, or why no
    // lock file could be created there.
    bool take(int *cause);

    // The name that stopped take(): the lock held or that could not be
    // created, or where no lock file stood.
    QString refusedName() const { return refused; }

private:
    bool takeOne(const QString &file, QLockFile *lock, int *cause);

    QString path;
    QString target;
    QLockFile pathLock;
    std::unique_ptr<QLockFile> targetLock;
    QString refused;
};

#endif // SETTINGSLOCK_H
