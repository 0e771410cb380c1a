#ifndef ACCOUNTSESSION_H
#define ACCOUNTSESSION_H

// Who is logged in right now. The login window keeps it; the windows
// reserved for the administrator roles ask it again when they act, because
// a logout may have come while they were open.
namespace AccountSession {

// Modes of an account: the two administrator levels and the plain user.
enum Mode { NoMode = -1, AdminMode = 0, SuperAdminMode = 1, PlainUserMode = 2 };

// Whether a stored mode is one of the three the console knows.
bool isKnownMode(int mode);

// account: the account's number in the user database (0 when the login did
// not come from the database, as in a test).
void logIn(int account, int mode);
void logOut();

int account(); // 0 when nobody is logged in
int mode(); // NoMode when nobody is logged in
bool isAdministrator(); // mode 0 or 1

} // namespace AccountSession

#endif // ACCOUNTSESSION_H
