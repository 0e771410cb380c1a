/*
 * Turns a failure cause into the text the operator is told. A table pairs the kernel's errno
 * values and the console's own negative causes with texts marked for translation. text looks a
 * cause up there and falls back to errorText, which gives the number and the system's text.
 */
#include "files/settingscause.h"

#include <QCoreApplication>

#include <cerrno>

namespace {

// Several causes share one text: ENOSPC, EDQUOT and EFBIG are all told as a full disk.
const struct
{
    int error;
    const char *text;
} CauseTexts[] = {
    { ENOSPC, QT_TRANSLATE_NOOP("SettingsFile", "the disk is full") },
    { EDQUOT, QT_TRANSLATE_NOOP("SettingsFile", "the disk is full") },
    // The largest file the filesystem or the process may write.
    { EFBIG, QT_TRANSLATE_NOOP("SettingsFile", "the disk is full") },
    { EIO, QT_TRANSLATE_NOOP("SettingsFile", "an I/O error") },
    { EACCES, QT_TRANSLATE_NOOP("SettingsFile", "permission denied") },
    { EPERM, QT_TRANSLATE_NOOP("SettingsFile", "permission denied") },
    { EROFS, QT_TRANSLATE_NOOP("SettingsFile", "the filesystem is read-only") },
    { SettingsCause::NotPlain, QT_TRANSLATE_NOOP("SettingsFile", "it is no plain file") },
    { SettingsCause::TooLarge, QT_TRANSLATE_NOOP("SettingsFile", "it is larger than 64 MiB") },
    { SettingsCause::NotWhole,
      QT_TRANSLATE_NOOP("SettingsFile", "what was written did not read back whole") },
    { SettingsCause::ReadOnly, QT_TRANSLATE_NOOP("SettingsFile", "the file is read-only") },
    { SettingsCause::OthersFile,
      QT_TRANSLATE_NOOP("SettingsFile",
                        "the file is another user's, and this user may not write it") },
};

} // namespace

QString SettingsCause::text(int cause)
{
    for (const auto &row : CauseTexts) {
        // A linear search, where the first matching row wins; the text is translated only here, in
        // the "SettingsFile" context.
        if (row.error == cause)
            return QCoreApplication::translate("SettingsFile", row.text);
    }
    // An errno without a row, such as ENOENT, is told as "error", its number and qt_error_string's
    // text.
    return errorText(cause);
}

QString SettingsCause::errorText(int error)
{
    return QCoreApplication::translate("SettingsFile", "error %1: %2")
        .arg(error)
        .arg(qt_error_string(error));
}
