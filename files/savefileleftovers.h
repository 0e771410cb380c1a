#ifndef SAVEFILELEFTOVERS_H
#define SAVEFILELEFTOVERS_H

#include <QString>

// What QSettings' save file leaves beside the file it writes when the
// console stops between linking its temporary file and renaming it: that
// name + "." and six ASCII letters or digits.
class SaveFileLeftovers
{
public:
    // Deletes those of the file at writing, and nothing else: no other
    // console writes them while this one holds the lock of the file written.
    // The folder's names are read without a stat, once a close (CloseScope)
    // for each file written. One that stays is in no write's way.
    static void remove(const QString &writing);
};

#endif // SAVEFILELEFTOVERS_H
