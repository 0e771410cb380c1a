#ifndef ACCOUNTSESSION_H
#define ACCOUNTSESSION_H

// Who is logged in right now. The login window keeps it; the windows
// reserved for the administrator roles ask it again when they act, because
// a logout may have come while they were open.
class AccountSession
{
public:
    // Modes of an account: the two administrator levels and the plain user.
    enum Mode { NoMode = -1, AdminMode = 0, SuperAdminMode = 1, PlainUserMode = 2 };

    // Whether a stored mode is one of the three the console knows.
    static bool isKnownMode(int mode) { return mode >= AdminMode && mode <= PlainUserMode; }

    // account: the account's number in the user database (0 when the login
    // did not come from the database, as in a test). An unknown mode logs
    // nobody in.
    static void logIn(int account, int mode)
    {
        currentAccount = isKnownMode(mode) ? account : 0;
        currentMode = isKnownMode(mode) ? mode : NoMode;
    }
    static void logOut() { logIn(0, NoMode); }

    static int account() { return currentAccount; } // 0 when nobody is logged in
    static int mode() { return currentMode; } // NoMode when nobody is logged in
    static bool isAdministrator()
    {
        return currentMode == AdminMode || currentMode == SuperAdminMode;
    }

private:
    static inline int currentAccount = 0;
    static inline int currentMode = NoMode;
};

#endif // ACCOUNTSESSION_H
