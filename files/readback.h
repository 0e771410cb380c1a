#ifndef READBACK_H
#define READBACK_H

#include <QByteArray>
#include <QString>

class QSettings;

// The check of a new config.ini against what QSettings held when it wrote
// it: every key and value there, as UTF-8 can hold them. A file that came
// out short, or that QSettings could not save, has the disk asked for room,
// to tell why.
class ReadBack
{
public:
    // Whether read holds exactly the keys and values of held. A half of a
    // character beyond U+FFFF without its other half, which UTF-8 cannot
    // hold, is not looked for, nor the value of a key QSettings holds under
    // another name than it is asked by, or under two names. Two groups
    // "general" that differ in case alone are the one group "General" they
    // read back as.
    static bool sameKeys(const QSettings &held, const QSettings &read);

    // Why the file at name, read back as bytes and parsed as read, does not
    // hold what held holds. When it came out short (its last line has no
    // end, or it holds a part of held's keys and nothing else), or when
    // held, which wrote it, could not save it (its status is AccessError:
    // its lock or its save file could not be written, and the file holds
    // what it held before), what the disk says when asked for 1 MiB more at
    // its end: the errno of the first append or of fdatasync that fails (a
    // full disk, a file-size limit). SettingsCause::NotWhole when the disk
    // takes it, and when held saved the file and it holds other text. The
    // disk is asked once a close (CloseScope): later writes that ask take
    // that answer.
    static int mismatch(const QString &name, const QByteArray &bytes, const QSettings &held,
                        const QSettings &read);
};

#endif // READBACK_H
