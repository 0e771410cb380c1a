/*
 * Keeps who is logged in as two variables shared by every caller: logIn sets both, logOut resets
 * them to 0 and NoMode, and the getters read them.
 */
#include "accounts/accountsession.h"

namespace AccountSession {

namespace {
int currentAccount = 0;
int currentMode = NoMode;
} // namespace

bool isKnownMode(int mode)
{
    return mode == AdminMode || mode == SuperAdminMode || mode == PlainUserMode;
}

void logIn(int account, int mode)
{
    // An unknown mode also logs out whoever was logged in, so logIn(5, 7) leaves account 0 and
    // NoMode.
    if (!isKnownMode(mode)) {
        logOut();
        return;
    }
    currentAccount = account;
    currentMode = mode;
}

void logOut()
{
    currentAccount = 0;
    currentMode = NoMode;
}

int account()
{
    return currentAccount;
}

int mode()
{
    return currentMode;
}

bool isAdministrator()
{
    return currentMode == AdminMode || currentMode == SuperAdminMode;
}

} // namespace AccountSession
