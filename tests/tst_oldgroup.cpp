// The FirstRun group earlier versions read from config.ini: never applied,
// told at every start, and a config.ini that cannot be read.
#include "accounts/loginwindows.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include "support/accountsfixture.h"
#include "support/promptcloser.h"

#include <QDir>
#include <QtTest>

class TestOldGroup : public AccountsTest
{
    Q_OBJECT

private slots:
    void initTestCase() { startCase(); }
    void init() { startTest(); }
    void cleanup() { endTest(); }
    void cleanupTestCase() { endCase(); }

    void oldGroup_data();
    void oldGroup();
    void rewrittenGroupStillRefused();
    void unreadableConfig_data();
    void unreadableConfig();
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
        { "after a line of 17 MiB",
          "[Fill]\nText=" + QByteArray(17 * 1024 * 1024, 'x')
              + "\n[FirstRun]\nMode0Password=Secret-0\n",
          true },
        { "no such group", "[MainSetting]\nLanguage=0\n", false },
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

// QSettings writes a group it reads back at the next close, cut where it
// cut the value (Mode0Password=ab;cd becomes Mode0Password=ab): the next
// first start refuses that group as well.
void TestOldGroup::rewrittenGroupStillRefused()
{
    writeFile(configFilePath(), "[FirstRun]\nMode0Password=ab;cd\n[MainSetting]\nLanguage=0\n");
    for (int start = 0; start < 2; ++start) {
        PromptCloser closer;
        {
            LoginWindows window;
            QTRY_COMPARE(closer.texts.size(), 1);
            QVERIFY(closer.texts.first().contains("holds a FirstRun group"));
            QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        }
        // A window's close, as every one writes config.ini.
        QVERIFY(WindowFrame::writeGroup("EdgeSetting", { { "Hpix", 1 } }));
    }
    QVERIFY(fileBytes(configFilePath()).contains("Mode0Password=ab\n"));
}

// A config.ini that cannot be read might hold the old group: a first start
// creates no accounts. With the accounts there, nothing is said.
void TestOldGroup::unreadableConfig_data()
{
    QTest::addColumn<bool>("accounts");
    QTest::newRow("first start") << false;
    QTest::newRow("accounts there") << true;
}

void TestOldGroup::unreadableConfig()
{
    QFETCH(bool, accounts);
    if (accounts)
        useTemplate();
    QVERIFY(QDir().mkdir(configFilePath()));
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    if (accounts) {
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

QTEST_MAIN(TestOldGroup)
#include "tst_oldgroup.moc"
