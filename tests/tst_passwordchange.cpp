// The password change window: an administrator changes its own password,
// never to one another account has, and the window closes with a logout.
#include "accounts/accountsession.h"
#include "accounts/loginwindows.h"
#include "accounts/modifypwdwindows.h"
#include "support/accountsfixture.h"
#include "support/consolefixture.h"
#include "support/promptcloser.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Every test starts from useTemplate, the template accounts, where 6482 logs in as mode 0 and
// 60918 as mode 1, both administrators, and 790862 as mode 2, a plain user, as the unchanged list
// below spells out.
class TestPasswordChange : public AccountsTest
{
    Q_OBJECT

private slots:
    void changePassword_data();
    void changePassword();
    void changeNeedsAnAdministrator();
    void logoutClosesChangeWindow();
    void changeWindowFocusesFirstField();
};

void TestPasswordChange::changePassword_data()
{
    QTest::addColumn<QString>("login"); // the account logged in
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("prompt");
    // Each line reads "password -> result"; the test types the part before " -> " at the login and
    // expects the whole line back from whoLogsIn.
    QTest::addColumn<QStringList>("after"); // who logs in with what afterwards

    const QString admin = QString::fromUtf8("管理员");
    const QString user = QString::fromUtf8("用户");
    // The template's three logins as they stand, the outcome every refused row expects.
    const QStringList unchanged
        = { "6482 -> 0 " + admin, "60918 -> 1 " + admin, "790862 -> 2 " + user };

    // Traced: logged in with 6482, old 6482, new 1234 twice; afterwards 6482 opens nothing, 1234
    // opens mode 0 and the other two accounts keep their passwords.
    QTest::newRow("own account changed, the others kept")
        << "6482"
        << "6482"
        << "1234"
        << "1234" << Changed
        << QStringList { "6482 -> none", "60918 -> 1 " + admin, "790862 -> 2 " + user,
                         "1234 -> 0 " + admin };
    QTest::newRow("mode 1 changes its own")
        << "60918"
        << "60918"
        << "1234"
        << "1234" << Changed
        << QStringList { "6482 -> 0 " + admin, "60918 -> none", "790862 -> 2 " + user,
                         "1234 -> 1 " + admin };
    // The old field must match the logged-in account's own password; one that opens another
    // account counts as wrong, and the new 1234 is then stored nowhere.
    QTest::newRow("another account's password as the old one is refused")
        << "6482"
        << "60918"
        << "1234"
        << "1234" << OldWrong << unchanged + QStringList { "1234 -> none" };
    QTest::newRow("the plain user's password as the old one is refused")
        << "60918"
        << "790862"
        << "1234"
        << "1234" << OldWrong << unchanged + QStringList { "1234 -> none" };
    QTest::newRow("old field empty") << "6482"
                                     << ""
                                     << "1234"
                                     << "1234" << OldWrong << unchanged;
    // The old password is compared exactly: a trailing blank is not trimmed away.
    QTest::newRow("old with a trailing blank") << "6482"
                                               << "6482 "
                                               << "1234"
                                               << "1234" << OldWrong << unchanged;
    QTest::newRow("both new fields empty") << "6482"
                                           << "6482"
                                           << ""
                                           << "" << NewEmpty << unchanged;
    // Only both new fields empty gives NewEmpty; one empty and one filled is reported as
    // NewDiffers.
    QTest::newRow("repeat empty") << "6482"
                                  << "6482"
                                  << "1"
                                  << "" << NewDiffers << unchanged;
    QTest::newRow("new empty, repeat not") << "6482"
                                           << "6482"
                                           << ""
                                           << "1" << NewDiffers << unchanged;
    QTest::newRow("new fields differ") << "6482"
                                       << "6482"
                                       << "1234"
                                       << "1235" << NewDiffers << unchanged;
    // A new password already held by another account is refused, administrator or plain user
    // alike.
    QTest::newRow("another account's password as the new one") << "6482"
                                                               << "6482"
                                                               << "60918"
                                                               << "60918" << NewTaken << unchanged;
    QTest::newRow("the plain user's password as the new one") << "60918"
                                                              << "60918"
                                                              << "790862"
                                                              << "790862" << NewTaken << unchanged;
    // Reusing the account's own password is not refused as taken: it succeeds and leaves every
    // login as it was.
    QTest::newRow("the old password again") << "6482"
                                            << "6482"
                                            << "6482"
                                            << "6482" << Changed << unchanged;
    // The stored password keeps quotes, case and length as typed: the same text in lower case or
    // with a trailing blank opens nothing.
    QTest::newRow("quotes and blanks kept exactly")
        << "6482"
        << "6482"
        << "' OR '1'='1"
        << "' OR '1'='1" << Changed
        << QStringList { "6482 -> none", "' OR '1'='1 -> 0 " + admin, "' or '1'='1 -> none",
                         "' OR '1'='1  -> none", "60918 -> 1 " + admin };
}

void TestPasswordChange::changePassword()
{
    QFETCH(QString, login);
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, repeat);
    QFETCH(QString, prompt);
    QFETCH(QStringList, after);
    useTemplate();
    LoginWindows window;
    // The closer records each prompt's text and title; the compare below expects exactly one, so
    // the login itself shows none.
    PromptCloser closer;
    window.showWindow();
    typeAndLogin(window, login);
    // The change is only tried with an administrator logged in, since the window does nothing
    // otherwise.
    QVERIFY(AccountSession::isAdministrator());
    child<QPushButton>(&window, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    QVERIFY(change && change->isVisible());

    child<QLineEdit>(change, "opwd_le")->setText(old);
    child<QLineEdit>(change, "npwd_le")->setText(fresh);
    child<QLineEdit>(change, "npwd2_le")->setText(repeat);
    child<QPushButton>(change, "modify_btn")->click();

    QCOMPARE(closer.texts, QStringList({ prompt }));
    QCOMPARE(closer.titles, QStringList({ "Prompt" }));
    QStringList answers;
    // section with 0, 0 keeps the text before the first " -> ", so "1234 -> 0 管理员" gives "1234".
    for (const QString &line : after)
        answers << line.section(" -> ", 0, 0);
    QCOMPARE(whoLogsIn(answers), after);

    // A success closes and empties the window; a refusal keeps it as typed.
    const bool success = prompt == Changed;
    // On a refusal the window stays open with the three fields as typed, so the user can correct
    // them.
    QCOMPARE(change->isVisible(), !success);
    const QStringList fields = { child<QLineEdit>(change, "opwd_le")->text(),
                                 child<QLineEdit>(change, "npwd_le")->text(),
                                 child<QLineEdit>(change, "npwd2_le")->text() };
    QCOMPARE(fields, success ? QStringList({ "", "", "" }) : QStringList({ old, fresh, repeat }));
}

// The window left open across a logout (or reached without a login) does
// nothing and closes.
void TestPasswordChange::changeNeedsAnAdministrator()
{
    useTemplate();
    LoginWindows window;
    PromptCloser closer;
    auto *change = topLevel<ModifyPwdWindows>();
    QVERIFY(change);
    // Two sessions are tried in turn: logged out, then account 3 in plain user mode; 790862 is
    // that plain user's own password, so a correct old password is still not enough.
    for (int mode : { int(AccountSession::NoMode), int(AccountSession::PlainUserMode) }) {
        if (mode == AccountSession::NoMode)
            AccountSession::logOut();
        else
            AccountSession::logIn(3, mode);
        change->show();
        child<QLineEdit>(change, "opwd_le")->setText("790862");
        child<QLineEdit>(change, "npwd_le")->setText("1234");
        child<QLineEdit>(change, "npwd2_le")->setText("1234");
        child<QPushButton>(change, "modify_btn")->click();
        // The click only hides the window: no prompt is shown and nothing is written.
        QVERIFY(change->isHidden());
        QCOMPARE(closer.texts, QStringList());
    }
    // After both attempts the database is still the template byte for byte.
    QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
}

void TestPasswordChange::logoutClosesChangeWindow()
{
    useTemplate();
    LoginWindows window;
    window.showWindow();
    typeAndLogin(window, "6482");
    // Logging in with 6482 gives account 1; the logout below brings it back to 0 with no mode.
    QCOMPARE(AccountSession::account(), 1);
    child<QPushButton>(&window, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    child<QLineEdit>(change, "opwd_le")->setText("6482");
    QVERIFY(change->isVisible());
    // The login window is shown again while the change window stays open with text in its first
    // field.
    window.showWindow();
    child<QPushButton>(&window, "logout_btn")->click();
    // The logout closes the change window and clears what was typed in it.
    QVERIFY(change->isHidden());
    QCOMPARE(child<QLineEdit>(change, "opwd_le")->text(), QString()); // closing empties it
    QCOMPARE(AccountSession::mode(), int(AccountSession::NoMode));
    QCOMPARE(AccountSession::account(), 0);
}

// The change window opens with the original password's field focused, so
// the first key typed lands there.
void TestPasswordChange::changeWindowFocusesFirstField()
{
    useTemplate();
    LoginWindows window;
    window.showWindow();
    typeAndLogin(window, "6482");
    window.showWindow();
    child<QPushButton>(&window, "changepwd_btn")->click();
    auto *change = topLevel<ModifyPwdWindows>();
    // focusWidget only reflects the focus of the active window, so the compare waits until the
    // change window is active.
    QVERIFY(QTest::qWaitForWindowActive(change));
    auto *first = child<QLineEdit>(change, "opwd_le");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    // Typing into whatever holds the focus, not into first directly, shows that keys really land
    // in the old password's field.
    QTest::keyClicks(QApplication::focusWidget(), "6482");
    QCOMPARE(first->text(), QStringLiteral("6482"));
}

// QTEST_MAIN creates the application and runs the private slots in order; the moc include after it
// supplies the code Q_OBJECT needs.
QTEST_MAIN(TestPasswordChange)
#include "files/programpaths.h"
#include "tst_passwordchange.moc"
