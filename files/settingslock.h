#ifndef SETTINGSLOCK_H
#define SETTINGSLOCK_H

#include <QLockFile>
#include <QString>

// The lock every write of config.ini holds: config.ini.lock, the one
// QSettings takes, and earlier versions of the console with it. Only a plain
// file of at most 64 KiB is taken for it or for a removal lock QLockFile
// would open, since QLockFile waits for good on anything else. Released
// when the object goes.
class SettingsLock
{
public:
    // How long a write waits for the lock, in milliseconds: another console
    // holds it for the moment of its own write.
    static const int WaitMs = 5000;

    // The lock of the file at path: path + ".lock".
    static QString name(const QString &path);

    explicit SettingsLock(const QString &path);
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    // Takes the lock within WaitMs, or at once after a failed wait while a
    // OneWait lives. False, with the cause: SettingsCause::LockNotFile (see
    // refusedName), SettingsCause::LockHeld, or why no lock file could be
    // created there.
    bool take(int *cause);

    // The name at which no lock file stood, after a refusal for LockNotFile.
    QString refusedName() const { return refused; }

    // While one lives, the locks are waited for until one wait has failed;
    // after it, each is tried once without waiting. A close writes for every
    // window it closes, and another program's lock is waited out once.
    class OneWait
    {
    public:
        OneWait();
        ~OneWait();
        OneWait(const OneWait &) = delete;
        OneWait &operator=(const OneWait &) = delete;
    };

private:
    QString path;
    QLockFile lock;
    QString refused;
};

#endif // SETTINGSLOCK_H
