// The FirstRun group earlier versions read from config.ini: never applied,
// told at every start, never rewritten by the console, and a config.ini that
// cannot be read.
#include "accounts/loginwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "console/mainsettings.h"
#include "console/vexilo_windows.h"
#include "features/fontsetwindows.h"
#include "files/programpaths.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/accountsfixture.h"
#include "support/consolefixture.h"
#include "support/faultychild.h"
#include "support/promptcloser.h"

#include <QDir>
#include <QtTest>

class TestOldGroup : public AccountsTest
{
    Q_OBJECT

private slots:
    void oldGroup_data();
    void oldGroup();
    void groupNeverRewritten();
    void hiddenGroupAcrossClose_data();
    void hiddenGroupAcrossClose();
    void unreadableConfig_data();
    void unreadableConfig();
    void memoryFileRefused();
    void memoryFileRefusedChild();
};

void TestOldGroup::oldGroup_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("accounts"); // the accounts are there already
    QTest::addColumn<bool>("told");

    const struct
    {
        const char *name;
        QByteArray ini;
        bool told;
    } rows[] = {
        { "as written before",
          "[FirstRun]\nMode0Password=\"Secret-0\"\n[MainSetting]\nLanguage=0\n", true },
        { "hidden by a line ending in '\\'",
          "[MainSetting]\nDir=C:\\\n[FirstRun]\nMode0Password=Secret-0\n", true },
        { "hidden by a stray '\"'",
          "[MainSetting]\nUsername=55\" LCD wall\n[FirstRun]\nMode0Password=Secret-0\n", true },
        { "in another case", "[firstrun]\nMode0Password=Secret-0\n", true },
        { "blanks inside the brackets", "[ FirstRun ]\nMode0Password=Secret-0\n", true },
        { "a ';' inside the brackets", "[FirstRun;x]\nMode0Password=Secret-0\n", true },
        { "percent-escaped", "[First%52un]\nMode0Password=Secret-0\n", true },
        { "its keys under General", "[General]\nFirstRun/Mode0Password=Secret-0\n", true },
        { "a header alone", "[FirstRun]\n; no passwords\n\n[MainSetting]\nLanguage=0\n", true },
        { "lines without '='", "[FirstRun]\nMode0Password: Secret-0\n[MainSetting]\nLanguage=0\n",
          true },
        { "beside a header without ']'",
          "[FirstRun]\nMode0Password=\"Secret-0\"\n[MainSetting\nLanguage=0\n", true },
        { "lines ended by CR", "[MainSetting]\rLanguage=0\r[FirstRun]\rMode0Password=Secret-0\r",
          true },
        { "after a byte-order mark", "\xef\xbb\xbf[FirstRun]\nMode0Password=Secret-0\n", true },
        { "300 blanks before the header",
          QByteArray(300, ' ') + "[FirstRun]\nMode0Password=Secret-0\n", true },
        { "300 blanks before a header hidden by a line ending in '\\'",
          "[MainSetting]\nDir=C:\\\n" + QByteArray(300, ' ')
              + "[FirstRun]\nMode0Password=Secret-0\n",
          true },
        { "300 blanks inside the brackets, hidden",
          "[MainSetting]\nDir=C:\\\n[" + QByteArray(300, ' ')
              + "FirstRun]\nMode0Password=Secret-0\n",
          true },
        { "tabs before a hidden header",
          "[MainSetting]\nDir=C:\\\n\t \t[FirstRun]\nMode0Password=Secret-0\n", true },
        { "percent-escaped, hidden by a line ending in '\\'",
          "[MainSetting]\nDir=C:\\\n[First%52un]\nMode0Password=Secret-0\n", true },
        { "escaped in full with %U, hidden by a stray '\"'",
          "[MainSetting]\nName=a\"b\n[%U0046%U0069%U0072%U0073%U0074%U0052%U0075%U006E]\n"
          "Mode0Password=Secret-0\n",
          true },
        { "percent-escaped in lower case, hidden", "[MainSetting]\nDir=C:\\\n[first%72un]\nA=1\n",
          true },
        { "a subgroup, hidden",
          "[MainSetting]\nDir=C:\\\n[FirstRun\\Old]\nMode0Password=Secret-0\n", true },
        // QSettings reads "%5R" as it is written: no escape.
        { "an escape of no hexadecimal digits, hidden",
          "[MainSetting]\nDir=C:\\\n[First%5Run]\nMode0Password=Secret-0\n", false },
        { "an escape of another letter, hidden",
          "[MainSetting]\nDir=C:\\\n[First%53un]\nMode0Password=Secret-0\n", false },
        { "after a line of 17 MiB",
          "[Fill]\nText=" + QByteArray(17 * 1024 * 1024, 'x')
              + "\n[FirstRun]\nMode0Password=Secret-0\n",
          true },
        // QSettings reads these keys as part of [Paths]: the header above
        // them is folded into the value before.
        { "its keys under a General hidden by a line ending in '\\'",
          "[Paths]\nDir=C:\\\n[General]\nFirstRun/Mode0Password=S-0\n"
          "FirstRun/Mode1Password=S-1\nFirstRun/Mode2Password=S-2\n",
          true },
        { "its keys after a stray '\"' on the first line",
          "Name=a\"b\nFirstRun\\Mode0Password=S-0\nFirstRun\\Mode1Password=S-1\n"
          "FirstRun\\Mode2Password=S-2\n",
          true },
        { "its keys under another header", "[Paths]\nFirstRun/Mode0Password=S-0\n", true },
        { "its keys after 300 separators, hidden",
          "[Paths]\nDir=C:\\\nFirstRun" + QByteArray(300, '/') + "Mode0Password=S-0\n", true },
        { "its keys percent-escaped, hidden",
          "[Paths]\nDir=C:\\\n[General]\n  First%52un/Mode0Password=S-0\n", true },
        { "no such group", "[MainSetting]\nLanguage=0\n", false },
        { "a value that names it", "[MainSetting]\nUsername=FirstRun/Mode0Password=S-0\n", false },
        { "a key of a longer group", "[MainSetting]\nFirstRunner/Mode0Password=S-0\n", false },
        { "a key of that name", "[MainSetting]\nFirstRun=1\n", false },
        { "a group of a longer name", "[FirstRunner]\nMode0Password=Secret-0\n", false },
    };
    for (const auto &row : rows) {
        QTest::addRow("%s, first start", row.name) << row.ini << false << row.told;
        QTest::addRow("%s, accounts there", row.name) << row.ini << true << row.told;
    }
}

// A FirstRun group of config.ini, as QSettings sees it or as only its header
// line shows it, is never applied: a first start creates no accounts, and
// every start says where the first passwords go now. config.ini is left as
// it is.
void TestOldGroup::oldGroup()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, accounts);
    QFETCH(bool, told);
    if (accounts)
        useTemplate();
    writeFile(configFilePath(), ini);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QString ininame = QDir::toNativeSeparators(configFilePath());
    const QString file = QDir::toNativeSeparators(firstRunPath());
    const QString text = accounts
        ? QStringLiteral("%1 holds a FirstRun group, which is no longer read: the first "
                         "passwords go in %2 beside database.db. Remove the group from %1.")
              .arg(ininame, file)
        : QStringLiteral("%1 holds a FirstRun group, which is no longer read: no accounts have "
                         "been created. Write the first passwords in %2 beside database.db, "
                         "remove the group and start the console again.")
              .arg(ininame, file);
    QCOMPARE(closer.texts, told ? QStringList({ text }) : QStringList());
    QCOMPARE(fileBytes(configFilePath()), ini);
    if (accounts) {
        // The template's accounts, byte for byte: 6482 still opens mode 0,
        // and the group's Secret-0 opens nothing.
        QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
    } else if (!told) {
        QCOMPARE(whoLogsIn({ "Secret-0", "6482" }),
                 QStringList({ "Secret-0 -> none", QString::fromUtf8("6482 -> 0 管理员") }));
    } else {
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
    }
}

// QSettings would write a group it reads back cut where it cut the value
// (Mode0Password=ab;cd becomes Mode0Password=ab): the console writes no
// config.ini that holds the group, neither a window's group nor the main
// window's, and the next first start refuses the group as written.
void TestOldGroup::groupNeverRewritten()
{
    const QByteArray ini("[FirstRun]\nMode0Password=ab;cd\n[MainSetting]\nLanguage=0\n");
    writeFile(configFilePath(), ini);
    for (int start = 0; start < 2; ++start) {
        PromptCloser closer;
        {
            LoginWindows window;
            QTRY_COMPARE(closer.texts.size(), 1);
            QVERIFY(closer.texts.first().contains("holds a FirstRun group"));
            QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        }
        // A window's close, as every one writes config.ini.
        QVERIFY(!WindowFrame::writeGroup("EdgeSetting", { { "Hpix", 1 } }));
        QVERIFY(!MainSettings::write(MainSettings::Values()));
        QCOMPARE(fileBytes(configFilePath()), ini);
    }
}

void TestOldGroup::hiddenGroupAcrossClose_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("accounts"); // the accounts are there already
    QTest::addColumn<bool>("chinese"); // the console's language

    const QByteArray group("[FirstRun]\nMode0Password=\"Secret-0\"\nMode1Password=\"Secret-1\"\n"
                           "Mode2Password=\"Secret-2\"\n");
    const QByteArray backslash = "[Paths]\nDir=C:\\\n" + group;
    const QByteArray quote = "[Paths]\nName=a\"b\n" + group;
    QTest::newRow("hidden by a line ending in '\\', first start") << backslash << false << false;
    QTest::newRow("hidden by a line ending in '\\', accounts there") << backslash << true << false;
    QTest::newRow("hidden by a stray '\"', first start") << quote << false << false;
    QTest::newRow("hidden by a stray '\"', accounts there") << quote << true << false;
    QTest::newRow("its keys under a General hidden by a line ending in '\\', first start")
        << QByteArray("[Paths]\nDir=C:\\\n[General]\nFirstRun/Mode0Password=S-0\n"
                      "FirstRun/Mode1Password=S-1\nFirstRun/Mode2Password=S-2\n")
        << false << false;
    QTest::newRow("visible, in Chinese, accounts there")
        << "[MainSetting]\nLanguage=1\n" + group << true << true;
}

// A config.ini with the old group, also one QSettings cannot see, across a
// start, a close of the console with windows open, and the next start: the
// close writes nothing and says once why and how to mend it, the file stays
// byte for byte, and the next start refuses or warns again.
void TestOldGroup::hiddenGroupAcrossClose()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, accounts);
    QFETCH(bool, chinese);
    if (accounts)
        useTemplate();
    writeFile(configFilePath(), ini);
    const QString ininame = QDir::toNativeSeparators(configFilePath());
    const QString file = QDir::toNativeSeparators(firstRunPath());
    QString started;
    QString unsaved;
    if (chinese) {
        started = QString::fromUtf8("%1 含有 FirstRun 组，该组已不再读取：初始密码应写入 "
                                    "database.db 旁的 %2。请从 %1 中删除该组。")
                      .arg(ininame, file);
        unsaved = QString::fromUtf8("%1 含有旧版本的 FirstRun 组，因此控制台不写入该文件："
                                    "设置未保存。请从 %1 中删除该组（初始密码应写入 "
                                    "database.db 旁的 %2），控制台即可再次保存设置。")
                      .arg(ininame, file);
    } else {
        started = accounts
            ? QStringLiteral("%1 holds a FirstRun group, which is no longer read: the first "
                             "passwords go in %2 beside database.db. Remove the group from %1.")
                  .arg(ininame, file)
            : QStringLiteral("%1 holds a FirstRun group, which is no longer read: no accounts "
                             "have been created. Write the first passwords in %2 beside "
                             "database.db, remove the group and start the console again.")
                  .arg(ininame, file);
        unsaved = QStringLiteral("%1 holds a FirstRun group of an earlier version, so the "
                                 "console does not write the file: the settings were not saved. "
                                 "Remove the group from %1 (the first passwords go in %2 beside "
                                 "database.db) and the console saves its settings again.")
                      .arg(ininame, file);
    }
    const QString warning = chinese ? QString::fromUtf8("警告") : QStringLiteral("Warning");
    for (int start = 0; start < 2; ++start) {
        PromptCloser closer;
        {
            Vexilo_Windows main;
            main.show();
            QTRY_COMPARE_WITH_TIMEOUT(closer.texts, QStringList({ started }), 60000);
            topLevel<FontSetWindows>()->show();
            topLevel<EdgeMeltingWindows>()->show();
            main.close();
        }
        QCOMPARE(closer.texts, QStringList({ started, unsaved }));
        QCOMPARE(closer.titles, QStringList({ warning, warning }));
        QCOMPARE(fileBytes(configFilePath()), ini);
        if (accounts)
            QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
        else
            QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        if (chinese)
            setChinese(false);
    }
}

// A config.ini that cannot be read might hold the old group: a first start
// creates no accounts. With the accounts there, nothing is said.
void TestOldGroup::unreadableConfig_data()
{
    QTest::addColumn<bool>("accounts");
    QTest::addColumn<bool>("dangling"); // a link to nothing instead of a directory
    QTest::newRow("first start") << false << false;
    QTest::newRow("accounts there") << true << false;
    // Nothing is there to hold a group: its target is created at the first
    // close, as a missing file is.
    QTest::newRow("a link to nothing, first start") << false << true;
    QTest::newRow("a link to nothing, accounts there") << true << true;
}

void TestOldGroup::unreadableConfig()
{
    QFETCH(bool, accounts);
    QFETCH(bool, dangling);
    if (accounts)
        useTemplate();
    if (dangling)
        QVERIFY(QFile::link("nowhere/config.ini", configFilePath()));
    else
        QVERIFY(QDir().mkdir(configFilePath()));
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    if (accounts || dangling) {
        QCOMPARE(closer.texts, QStringList());
        QCOMPARE(whoLogsIn({ "6482" }), QStringList({ QString::fromUtf8("6482 -> 0 管理员") }));
        return;
    }
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(configFilePath())
                           + " cannot be read, so an old FirstRun group in it cannot be ruled out: "
                             "no accounts have been created. Make the file readable and start "
                             "the console again." }));
    QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
}

// A first start whose copy of config.ini in memory is refused: no old group
// can be ruled out, so no account is made, and the prompt names what failed,
// not the file, which is fine.
void TestOldGroup::memoryFileRefused()
{
    const FaultyChild child("memoryFileRefusedChild", { { "VEXILO_FAULT_MEMFD_ERRNO", "ENOSYS" } });
    QVERIFY2(child.passed, child.output.constData());
}

void TestOldGroup::memoryFileRefusedChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by memoryFileRefused");
    QFile file(configFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write("[MainSetting]\nRow=3\n") > 0);
    file.close();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(configFilePath())
                           + " was not read: making its copy in memory (memfd_create) failed "
                             "(error 38: Function not implemented). That is no fault of the "
                             "file, but an old FirstRun group in it cannot be ruled out: no "
                             "accounts have been created. Start the console again where it can "
                             "read the file." }));
    QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
}

QTEST_MAIN(TestOldGroup)
#include "tst_oldgroup.moc"
