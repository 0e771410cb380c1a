#ifndef REPLACERIGHTS_H
#define REPLACERIGHTS_H

#include <QString>

#include <sys/stat.h>

// What a write by rename() keeps of the file it replaces. A rename() needs
// only the folder's right, so this user's right to the file itself is asked
// first. The new file then takes the old one's mode, group and owner.
class ReplaceRights
{
public:
    // Whether this user may replace the file at target, whose status is
    // info: as a write in place, which a file made read-only or another
    // user's refuses, and as a sticky folder (/tmp) allows. False, with
    // SettingsCause::ReadOnly or SettingsCause::OthersFile, when it may not.
    static bool mayReplace(const QString &target, const struct stat &info, int *cause);

    // The mode, owner and group a new file takes (-1: this user's own).
    struct Ownership
    {
        mode_t mode;
        uid_t owner;
        gid_t group;
    };
    static Ownership ownershipOf(const struct stat &info);

    // Gives the file at fd the owner and group of ownership where the
    // process may set them: another user's group-shared file keeps its
    // group, and its owner only for root. Then the mode, which a change of
    // owner may clear. False when the mode could not be set.
    static bool setOwnership(int fd, const Ownership &ownership);
};

#endif // REPLACERIGHTS_H
