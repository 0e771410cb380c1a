/*
 * Deletes the files beside a path being written that are named as that path, a '.', then six
 * letters or digits. Each path is searched once per close scope.
 */
#include "files/savefileleftovers.h"

#include "files/closescope.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

void SaveFileLeftovers::remove(const QString &writing)
{
    static CloseScope::Kept<QSet<QString>> searched;
    // Only the call that adds the path to the set searches; later calls for it return at once.
    const bool first = searched.with([&writing](QSet<QString> &names) {
        const int before = names.size();
        names.insert(writing);
        return names.size() > before;
    });
    if (!first)
        return;
    const QByteArray name = QFile::encodeName(writing);
    const int slash = name.lastIndexOf('/');
    // The folder keeps its trailing '/'; a bare name is searched for in ".".
    const QByteArray folder = slash < 0 ? QByteArray(".") : name.left(slash + 1);
    const QByteArray prefix = name.mid(slash + 1) + '.';
    DIR *entries = ::opendir(folder.constData());
    if (!entries) {
        // Looked for again at the next write (no descriptor free, say).
        searched.with([&writing](QSet<QString> &names) { return names.remove(writing); });
        return;
    }
    const auto letterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    while (const struct dirent *entry = ::readdir(entries)) {
        const char *left = entry->d_name;
        const size_t size = std::strlen(left);
        // For "dir/config.ini" the prefix is "config.ini." (11 bytes), so "config.ini.Ab12cd" (17
        // bytes) matches and "config.ini.lock" does not. unlinkat() is relative to the folder that
        // was read.
        if (size == size_t(prefix.size()) + 6
            && std::memcmp(left, prefix.constData(), size_t(prefix.size())) == 0
            && std::all_of(left + prefix.size(), left + size, letterOrDigit))
            ::unlinkat(::dirfd(entries), left, 0);
    }
    ::closedir(entries);
}
