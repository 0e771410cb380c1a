// The first passwords from firstrun.txt beside database.db: the rules of the
// file, what a first start does with a file it uses or refuses, and a file
// that meets accounts already there.
#include "accounts/firstrunfile.h"
#include "accounts/loginwindows.h"
#include "accounts/passwordhash.h"
#include "accounts/userdatabase.h"
#include "console/vexilo_windows.h"
#include "files/programpaths.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "support/accountsfixture.h"
#include "support/immutablefile.h"
#include "support/promptcloser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class TestFirstRunFile : public AccountsTest
{
    Q_OBJECT

private slots:
    void firstRunFile_data();
    void firstRunFile();
    void firstRunStart_data();
    void firstRunStart();
    void firstRunPasswordsFromFile();
    void passwordsNotKept();
    void linkNotFollowed_data();
    void linkNotFollowed();
    void unreadableFileTold();
    void unreadableFileAsAnotherUser();
    void fifoSwappedIn_data();
    void fifoSwappedIn();
    void replacedBeforeDeletion();
    void firstRunRefused_data();
    void firstRunRefused();
    void refusedFileUnchanged();
    void firstRunMetByAccounts_data();
    void firstRunMetByAccounts();
    void firstRunFileNotDeleted();
};

namespace {

// The rows of firstrun.txt's rules; only those named in only, when given.
void firstRunRows(const QStringList &only = {})
{
    const QStringList builtIn = { "6482", "60918", "790862" };
    const auto row = [&only](const char *name) -> QTestData * {
        if (!only.isEmpty() && !only.contains(QLatin1String(name)))
            return nullptr;
        return &QTest::newRow(name);
    };
    const auto used
        = [&row](const char *name, const QByteArray &bytes, const QStringList &passwords) {
              if (QTestData *data = row(name))
                  *data << "file" << bytes << passwords << QString();
          };
    const auto refused
        = [&row](const char *name, const QByteArray &bytes, int line, const QString &cause) {
              if (QTestData *data = row(name))
                  *data << "file" << bytes << QStringList()
                        << QStringLiteral(", line %1: %2").arg(line).arg(cause);
          };
    const auto placed = [&row](const char *name, const char *place, const QByteArray &bytes,
                               const QString &fault) {
        if (QTestData *data = row(name))
            *data << place << bytes << QStringList() << fault;
    };

    used("all three named",
         "Mode0Password=Alpha-0\nMode1Password=Bravo-1\nMode2Password=Charlie-2\n",
         { "Alpha-0", "Bravo-1", "Charlie-2" });
    used("one named, the others their defaults", "Mode1Password=' OR '1'='1\n",
         { "6482", "' OR '1'='1", "790862" });
    used("no quoting and no escapes", "Mode0Password=a;b,c\"d\\e\n",
         { "a;b,c\"d\\e", "60918", "790862" });
    used("quotes kept as written", "Mode2Password=\"Alpha-0\"\n",
         { "6482", "60918", "\"Alpha-0\"" });
    used("an '=' inside the password", "Mode0Password=a=b\n", { "a=b", "60918", "790862" });
    used("a '#' inside the password", "Mode0Password=#1\n", { "#1", "60918", "790862" });
    used("blanks inside the password", "Mode0Password=a b\n", { "a b", "60918", "790862" });
    used("CRLF line ends", "Mode0Password=Alpha-0\r\nMode2Password=Charlie-2\r\n",
         { "Alpha-0", "60918", "Charlie-2" });
    used("a byte-order mark", "\xef\xbb\xbfMode0Password=Alpha-0\n",
         { "Alpha-0", "60918", "790862" });
    used("comments, empty lines and blank lines",
         "# first start\n\nMode0Password=Alpha-0\n   \n#Mode1Password=x\n",
         { "Alpha-0", "60918", "790862" });
    used("no line end after the last line", "Mode0Password=Alpha-0",
         { "Alpha-0", "60918", "790862" });
    used("UTF-8 text", "Mode0Password=\xe5\xaf\x86\xe7\xa0\x81\n",
         { QString::fromUtf8("密码"), "60918", "790862" });
    used("an empty file", "", builtIn);
    used("a character beyond the first plane (a surrogate pair in UTF-16)",
         "Mode0Password=Alpha\xf0\x9f\x98\x80\n",
         { QString::fromUtf8("Alpha\xf0\x9f\x98\x80"), "60918", "790862" });
    used("a character for private use", "Mode0Password=Alpha\xee\x80\x80\n",
         { QString::fromUtf8("Alpha\xee\x80\x80"), "60918", "790862" });
    used("the longest password the field takes",
         "Mode0Password=" + QByteArray(PasswordHash::MaxPasswordLength, 'x') + "\n",
         { QString(PasswordHash::MaxPasswordLength, QLatin1Char('x')), "60918", "790862" });
    used("a role's own default named", "Mode0Password=6482\nMode1Password=Bravo-1\n",
         { "6482", "Bravo-1", "790862" });

    const QString unknownKey = "the key is not Mode0Password, Mode1Password or Mode2Password, "
                               "written in this case!";
    const QString control = "the password holds a control character!";
    const QString edge = "the password starts or ends with white space!";
    const QString notUtf8 = "the line holds bytes that are not UTF-8!";
    const QString shared = "the password is also another role's (a role left out keeps its "
                           "default): the three passwords must differ!";
    refused("another key", "Mode3Password=Delta-3\n", 1, unknownKey);
    refused("a key in another case", "mode0password=Alpha-0\n", 1, unknownKey);
    refused("a blank before '='", "Mode0Password =Alpha-0\n", 1, unknownKey);
    refused("a comment after blanks", "  # note = none\n", 1, unknownKey);
    refused("a line without '='", "Mode0Password Alpha-0\n", 1, "the line has no '='!");
    refused("the line counted over comments and CRLF",
            "# first start\r\n\r\nMode0Password=Alpha-0\r\nMode1Password: Bravo-1\r\n", 4,
            "the line has no '='!");
    refused("a key given twice", "Mode0Password=Alpha-0\nMode0Password=Bravo-1\n", 2,
            "the key is given a second time!");
    refused("an empty value", "Mode2Password=\n", 1, "the password is empty!");
    refused("a leading blank", "Mode0Password= Alpha-0\n", 1, edge);
    refused("a trailing blank", "Mode0Password=Alpha-0 \n", 1, edge);
    refused("a trailing ideographic space", "Mode0Password=Alpha-0\xe3\x80\x80\n", 1, edge);
    refused("a tab inside", "Mode0Password=Alpha\t0\n", 1, control);
    refused("a CR alone inside", "Mode1Password=Bravo\r1\n", 1, control);
    refused("a NUL byte", QByteArray("Mode0Password=Alpha") + '\0' + "0\n", 1, control);
    refused("a DEL byte", QByteArray("Mode0Password=Alpha") + '\x7f' + "0\n", 1, control);
    // Characters nobody types in the password field, invisible or none at
    // all, refused as control characters are.
    const QString untypable = "the password holds a character the password field does not take "
                              "(a format character, a line or paragraph separator, a "
                              "non-character or an unassigned code point)!";
    const struct
    {
        const char *name;
        const char *utf8;
    } untypables[] = {
        { "a zero-width space, U+200B", "\xe2\x80\x8b" },
        { "a byte-order mark inside, U+FEFF", "\xef\xbb\xbf" },
        { "a right-to-left override, U+202E", "\xe2\x80\xae" },
        { "a soft hyphen, U+00AD", "\xc2\xad" },
        { "a line separator, U+2028", "\xe2\x80\xa8" },
        { "a paragraph separator, U+2029", "\xe2\x80\xa9" },
        { "a non-character, U+FFFF", "\xef\xbf\xbf" },
        { "a non-character, U+FFFE", "\xef\xbf\xbe" },
        { "a non-character, U+FDD0", "\xef\xb7\x90" },
        { "a non-character, U+FDEF", "\xef\xb7\xaf" },
        { "a non-character of another plane, U+1FFFF", "\xf0\x9f\xbf\xbf" },
        { "a non-character of the last plane, U+10FFFE", "\xf4\x8f\xbf\xbe" },
        { "an unassigned code point, U+0378", "\xcd\xb8" },
        { "an unassigned code point beyond the first plane, U+E0080", "\xf3\xa0\x82\x80" },
    };
    for (const auto &character : untypables)
        refused(character.name, "Mode0Password=Alpha" + QByteArray(character.utf8) + "0\n", 1,
                untypable);
    refused("a byte-order mark starting the password",
            "Mode0Password=\xef\xbb\xbf"
            "Alpha-0\n",
            1, untypable);
    refused("a line separator ending the password", "Mode0Password=Alpha-0\xe2\x80\xa8\n", 1,
            untypable);
    // UTF-8 has no form for a lone surrogate: its bytes are no UTF-8.
    refused("an encoded surrogate, U+D800",
            "Mode0Password=Alpha\xed\xa0\x80"
            "0\n",
            1, "the line holds bytes that are not UTF-8!");
    refused("bytes that are not UTF-8", "Mode0Password=Alpha-0\nMode1Password=\xff\xfe\n", 2,
            notUtf8);
    refused("a cut UTF-8 sequence", "Mode0Password=a\xe4\xb8\n", 1, notUtf8);
    refused("an overlong UTF-8 form", "Mode0Password=a\xc0\xaf\n", 1, notUtf8);
    refused("Latin-1 in a comment", "# caf\xe9\nMode0Password=Alpha-0\n", 1, notUtf8);
    refused("longer than the field takes",
            "Mode0Password=" + QByteArray(PasswordHash::MaxPasswordLength + 1, 'x') + "\n", 1,
            "the password is longer than 32767 characters!");
    refused("two equal passwords", "Mode0Password=Alpha-0\nMode1Password=Alpha-0\n", 2, shared);
    refused("another role's default", "Mode1Password=6482\n", 1, shared);
    refused("the later of two equal ones told", "Mode2Password=Alpha-0\nMode0Password=Alpha-0\n", 2,
            shared);
    // An old Mac's line ends: the whole file is one line to LF.
    const QString crAlone = " ends its lines in CR alone: end them in LF or CRLF!";
    placed("lines ended by CR alone", "file", "Mode0Password=Alpha-0\rMode1Password=Bravo-1\r",
           crAlone);
    placed("one line ended by CR alone", "file", "Mode0Password=Alpha-0\r", crAlone);
    placed("lines ended by CR alone after a byte-order mark", "file",
           "\xef\xbb\xbf# first start\rMode0Password=Alpha-0", crAlone);
    placed("over 64 KiB", "file", "# " + QByteArray(64 * 1024, 'x') + "\nMode0Password=Alpha-0\n",
           " is larger than 64 KiB!");
    placed("a directory in its place", "directory", QByteArray(), " cannot be read!");
    const QString link
        = " is a symbolic link, which the console refuses: put the file itself in its place!";
    placed("a link that points nowhere", "dangling link", QByteArray(), link);
    // Not followed: the file it points to may be anybody's.
    placed("a link to a usable file", "link", "Mode0Password=Alpha-0\n", link);
    // Never waited on for a writer.
    placed("a FIFO in its place", "fifo", QByteArray(), " cannot be read!");
}

void firstRunColumns()
{
    // "file", "directory", "dangling link", "link" (to a file of the bytes) or "fifo"
    QTest::addColumn<QString>("place");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("passwords"); // by mode; empty: refused
    QTest::addColumn<QString>("fault"); // the warning without the file's name
}

} // namespace

// Each rule of firstrun.txt, judged on the file itself as a start reads it:
// a usable file gives the passwords by mode (a key left out its default), a
// refused one its line and cause. Reading leaves the file as it is.
void TestFirstRunFile::firstRunFile_data()
{
    firstRunColumns();
    firstRunRows();
}

void TestFirstRunFile::firstRunFile()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, passwords);
    QFETCH(QString, fault);
    const QString path = firstRunPath();
    const QString target = config->path() + "/elsewhere.txt";
    if (place == "directory")
        QVERIFY(QDir().mkdir(path));
    else if (place == "dangling link")
        QVERIFY(QFile::link(config->path() + "/nowhere", path));
    else if (place == "link")
        QVERIFY(QFile::link(target, path));
    else if (place == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (place == "file")
        writeFile(path, bytes);
    else if (place == "link")
        writeFile(target, bytes);
    const FirstRunFile::Reading reading = FirstRunFile::read();
    QVERIFY(reading.present);
    if (passwords.isEmpty()) {
        QCOMPARE(FirstRunFile::faultText(reading), QDir::toNativeSeparators(path) + fault);
        QVERIFY(reading.fault != FirstRunFile::Fault::None);
    } else {
        QCOMPARE(FirstRunFile::faultText(reading), QString());
        QCOMPARE(reading.passwords, passwords);
    }
    if (place == "file")
        QCOMPARE(fileBytes(path), bytes);
    else if (place == "link")
        QCOMPARE(fileBytes(target), bytes);
    else
        QVERIFY(QFileInfo(path).isDir() || QFileInfo(path).isSymLink() || place == "fifo");
    QVERIFY(QFileInfo(path).isSymLink() || QFileInfo::exists(path));
}

// What a first start does with a file of each kind: a usable one gives the
// accounts its passwords and is deleted, without a word, and its first
// password logs in at the window; a refused one creates nothing, is told
// with its line and cause at start and at a login, and stays as written.
// Beside a few of each kind, the passwords that are hardest to carry from
// the file through the hash to the field: the longest, and those of more
// than one byte or one UTF-16 unit a character.
void TestFirstRunFile::firstRunStart_data()
{
    firstRunColumns();
    firstRunRows({ "all three named", "one named, the others their defaults", "UTF-8 text",
                   "a character beyond the first plane (a surrogate pair in UTF-16)",
                   "the longest password the field takes", "a key given twice",
                   "a directory in its place", "a link that points nowhere" });
}

void TestFirstRunFile::firstRunStart()
{
    QFETCH(QString, place);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, passwords);
    QFETCH(QString, fault);
    const QString path = firstRunPath();
    if (place == "directory")
        QVERIFY(QDir().mkdir(path));
    else if (place == "dangling link")
        QVERIFY(QFile::link(config->path() + "/nowhere", path));
    else
        writeFile(path, bytes);
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    if (passwords.isEmpty()) {
        const QString text = QDir::toNativeSeparators(path) + fault + " " + RefusedTail;
        QCOMPARE(closer.texts, QStringList({ text }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        if (place == "file")
            QCOMPARE(fileBytes(path), bytes);
        else
            QVERIFY(QFileInfo(path).isDir() || QFileInfo(path).isSymLink());
        // Told again at a login, which finds no account.
        QSignalSpy logins(&window, &LoginWindows::userLogin);
        window.showWindow();
        typeAndLogin(window, "6482");
        QCOMPARE(logins.count(), 0);
        QCOMPARE(closer.texts, QStringList({ text, text }));
        return;
    }
    QCOMPARE(closer.texts, QStringList());
    QVERIFY(!QFileInfo::exists(path));
    QSignalSpy logins(&window, &LoginWindows::userLogin);
    window.showWindow();
    typeAndLogin(window, passwords.at(0));
    QCOMPARE(closer.texts, QStringList());
    QCOMPARE(logins.count(), 1);
    QCOMPARE(logins.at(0).at(0).toInt(), 0);
    const QStringList types
        = { QString::fromUtf8("管理员"), QString::fromUtf8("管理员"), QString::fromUtf8("用户") };
    QStringList expected;
    for (int mode = 0; mode < passwords.size(); ++mode)
        expected
            << QStringLiteral("%1 -> %2 %3").arg(passwords.at(mode)).arg(mode).arg(types.at(mode));
    QCOMPARE(whoLogsIn(passwords), expected);
    // A default the file replaced opens nothing.
    const QStringList builtIn = { "6482", "60918", "790862" };
    for (int mode = 0; mode < builtIn.size(); ++mode) {
        if (passwords.at(mode) != builtIn.at(mode) && !passwords.contains(builtIn.at(mode)))
            QCOMPARE(whoLogsIn({ builtIn.at(mode) }),
                     QStringList({ builtIn.at(mode) + " -> none" }));
    }
}

// Used: the accounts have the file's passwords, the file is gone, and
// config.ini is neither read for passwords nor written.
void TestFirstRunFile::firstRunPasswordsFromFile()
{
    const QByteArray ini("[MainSetting]\nLanguage=1\nUsername=\xe4\xb8\xad\xe6\x96\x87\n");
    writeFile(configFilePath(), ini);
    writeFile(firstRunPath(), "Mode0Password=Alpha-0\nMode2Password=abc'd\n");
    PromptCloser closer;
    LoginWindows window;
    QCOMPARE(whoLogsIn({ "Alpha-0", "60918", "abc'd", "6482", "790862" }),
             QStringList(
                 { QString::fromUtf8("Alpha-0 -> 0 管理员"), QString::fromUtf8("60918 -> 1 管理员"),
                   QString::fromUtf8("abc'd -> 2 用户"), "6482 -> none", "790862 -> none" }));
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(QDir(config->path()).entryList({ "firstrun*" }, QDir::Files | QDir::Hidden),
             QStringList());
    QCOMPARE(fileBytes(configFilePath()), ini);
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList());
}

void TestFirstRunFile::firstRunRefused_data()
{
    QTest::addColumn<QByteArray>("file"); // firstrun.txt; empty: none
    QTest::addColumn<QString>("text"); // the warning in English, %1 firstrun.txt
    QTest::addColumn<QString>("chinese");
    // The start after the mend, the same after every refusal (each row
    // checks that it left no tables and the file as written): once for a
    // refused line, once for a file refused as a whole.
    QTest::addColumn<bool>("mended");

    const QString tail = " " + RefusedTail;
    const QString chineseTail
        = QString::fromUtf8(" 未创建任何账户：请修正该文件后重新启动控制台。");
    QTest::newRow("two equal passwords")
        << QByteArray("Mode0Password=Secret1\nMode1Password=Secret1\nMode2Password=Other\n")
        << "%1, line 2: the password is also another role's (a role left out keeps its default): "
           "the three passwords must differ!"
            + tail
        << QString::fromUtf8("%1 第 2 行：该密码也是另一角色的密码（未写出的角色保留默认密码）："
                             "三个密码必须互不相同！")
            + chineseTail
        << true;
    QTest::newRow("a key in another case")
        << QByteArray("# first start\nmode0password=Secret-0\n")
        << "%1, line 2: the key is not Mode0Password, Mode1Password or Mode2Password, written in "
           "this case!"
            + tail
        << QString::fromUtf8("%1 第 2 行：键不是 Mode0Password、Mode1Password 或 "
                             "Mode2Password（须按此大小写书写）！")
            + chineseTail
        << false;
    QTest::newRow("a line without '='")
        << QByteArray("Mode0Password:Secret-0\n") << "%1, line 1: the line has no '='!" + tail
        << QString::fromUtf8("%1 第 1 行：该行缺少“=”！") + chineseTail << false;
    QTest::newRow("a control character")
        << QByteArray("Mode1Password=a\tb\n")
        << "%1, line 1: the password holds a control character!" + tail
        << QString::fromUtf8("%1 第 1 行：密码含有控制字符！") + chineseTail << false;
    QTest::newRow("a zero-width space")
        << QByteArray("Mode1Password=a\xe2\x80\x8b"
                      "b\n")
        << "%1, line 1: the password holds a character the password field does not take (a "
           "format character, a line or paragraph separator, a non-character or an unassigned "
           "code point)!"
            + tail
        << QString::fromUtf8("%1 第 1 行：密码含有密码框不接受的字符（格式字符、行或段落分隔符、"
                             "非字符或未分配的码位）！")
            + chineseTail
        << false;
    QTest::newRow("lines ended by CR alone")
        << QByteArray("Mode0Password=Secret-0\rMode1Password=Secret1\r")
        << "%1 ends its lines in CR alone: end them in LF or CRLF!" + tail
        << QString::fromUtf8("%1 的行仅以 CR 结尾：请改用 LF 或 CRLF 换行！") + chineseTail
        << false;
    QTest::newRow("a blank at the end")
        << QByteArray("Mode1Password=Secret1 \n")
        << "%1, line 1: the password starts or ends with white space!" + tail
        << QString::fromUtf8("%1 第 1 行：密码以空白字符开头或结尾！") + chineseTail << false;
    QTest::newRow("a key given twice")
        << QByteArray("Mode1Password=Secret1\nMode1Password=Secret2\n")
        << "%1, line 2: the key is given a second time!" + tail
        << QString::fromUtf8("%1 第 2 行：该键重复出现！") + chineseTail << false;
    QTest::newRow("an empty value")
        << QByteArray("Mode1Password=\n") << "%1, line 1: the password is empty!" + tail
        << QString::fromUtf8("%1 第 1 行：密码为空！") + chineseTail << false;
    QTest::newRow("not UTF-8") << QByteArray("Mode1Password=Secret\xe9\n")
                               << "%1, line 1: the line holds bytes that are not UTF-8!"
            + tail << QString::fromUtf8("%1 第 1 行：该行含有不是 UTF-8 的字节！") + chineseTail
                               << false;
    QTest::newRow("too long") << "Mode1Password=" + QByteArray(40000, 'y') + "\n"
                              << "%1, line 1: the password is longer than 32767 characters!"
            + tail << QString::fromUtf8("%1 第 1 行：密码超过 32767 个字符！") + chineseTail
                              << false;
    QTest::newRow("too large") << QByteArray(70000, '#') << "%1 is larger than 64 KiB!" + tail
                               << QString::fromUtf8("%1 超过 64 KiB！") + chineseTail << true;
}

// A first start with firstrun.txt that cannot be used creates nothing: the
// operator is told why at start and at every login until it is mended; the next start after that
// creates the accounts and deletes the file.
void TestFirstRunFile::firstRunRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    QFETCH(QString, chinese);
    QFETCH(bool, mended);
    if (!file.isEmpty())
        writeFile(firstRunPath(), file);
    text = text.arg(QDir::toNativeSeparators(firstRunPath()));
    chinese = chinese.arg(QDir::toNativeSeparators(firstRunPath()));
    {
        PromptCloser closer;
        LoginWindows window;
        QTRY_COMPARE(closer.texts, QStringList({ text }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
        QCOMPARE(fileBytes(firstRunPath()), file);

        QSignalSpy logins(&window, &LoginWindows::userLogin);
        window.showWindow();
        for (const char *password : { "6482", "60918", "790862", "Secret1", "Secret-0", "ab" })
            typeAndLogin(window, QLatin1String(password));
        QCOMPARE(logins.count(), 0);
        QCOMPARE(closer.texts, QStringList(QVector<QString>(7, text).toList()));
    }
    {
        // Chinese, as the operator may have it: at start and at a login.
        PromptCloser closer;
        LoginWindows window;
        GlobalObject::installTranslators();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QTRY_COMPARE(closer.texts.size(), 1);
        window.showWindow();
        typeAndLogin(window, "6482");
        const QString title = QString::fromUtf8("警告");
        QCOMPARE(closer.titles, QStringList({ title, title }));
        QCOMPARE(closer.texts, QStringList({ chinese, chinese }));
        GlobalObject::removeTranslators();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
    if (!mended)
        return;

    writeFile(firstRunPath(), "Mode0Password=ab;cd\nMode1Password=Secret1\n");
    PromptCloser closer;
    LoginWindows window;
    QCOMPARE(query(TablesThere), QList<QStringList>({ { "2" } }));
    QCOMPARE(whoLogsIn({ "ab;cd", "Secret1", "790862" }),
             QStringList({ QString::fromUtf8("ab;cd -> 0 管理员"),
                           QString::fromUtf8("Secret1 -> 1 管理员"),
                           QString::fromUtf8("790862 -> 2 用户") }));
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList());
}

// The refused file is the operator's: a start and a close of the console
// leave it byte for byte, and the next start refuses it again.
void TestFirstRunFile::refusedFileUnchanged()
{
    const QByteArray bytes("# first start\r\nMode0Password=ab;cd\r\nMode0Password=\"x\"\r\n");
    writeFile(firstRunPath(), bytes);
    for (int start = 0; start < 2; ++start) {
        PromptCloser closer;
        {
            Vexilo_Windows main;
            main.show();
            QCoreApplication::processEvents();
            main.close();
        }
        QCOMPARE(closer.texts.size(), 1);
        QVERIFY2(closer.texts.first().endsWith(", line 3: the key is given a second time! "
                                               + RefusedTail),
                 qPrintable(closer.texts.first()));
        QCOMPARE(fileBytes(firstRunPath()), bytes);
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
    }
}

void TestFirstRunFile::firstRunMetByAccounts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("told");
    QTest::addColumn<bool>("chinese");

    QTest::newRow("a usable file") << QByteArray("Mode0Password=Secret-0\n") << true << false;
    QTest::newRow("a usable file, in Chinese")
        << QByteArray("Mode0Password=Secret-0\n") << true << true;
    QTest::newRow("a key in another case")
        << QByteArray("mode0password=Secret-0\n") << true << false;
    QTest::newRow("a line without '='") << QByteArray("Mode0Password Secret-0\n") << true << false;
    QTest::newRow("not UTF-8") << QByteArray("Mode0Password=Secret\xff\n") << true << false;
    // The file the accounts were made from, left by a failed deletion.
    QTest::newRow("the passwords the accounts have")
        << QByteArray("Mode0Password=6482\nMode2Password=790862\n") << false << false;
    QTest::newRow("only comments") << QByteArray("# nothing here\n") << false << false;
}

// Accounts already there: firstrun.txt changes none of them and is deleted,
// and the operator learns that its passwords were not used.
void TestFirstRunFile::firstRunMetByAccounts()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, told);
    QFETCH(bool, chinese);
    useTemplate();
    const QByteArray ini("[MainSetting]\nLanguage=1\n");
    writeFile(configFilePath(), ini);
    writeFile(firstRunPath(), file);
    if (chinese)
        GlobalObject::installTranslators();
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    const QString name = QDir::toNativeSeparators(firstRunPath());
    const QString text = chinese
        ? QString::fromUtf8("账户已存在：%1 中的密码未被使用，该文件已删除。").arg(name)
        : QStringLiteral("The accounts already exist: the passwords in %1 were not used, and the "
                         "file has been deleted.")
              .arg(name);
    QCOMPARE(closer.texts, told ? QStringList({ text }) : QStringList());
    QCOMPARE(closer.titles,
             told ? QStringList({ chinese ? QString::fromUtf8("提示") : QStringLiteral("Prompt") })
                  : QStringList());
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(fileBytes(configFilePath()), ini);
    // The accounts are the template's, byte for byte: each keeps its
    // password (6482, 60918, 790862) and none has the file's.
    QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
}

// Once the accounts have them, the first passwords are not kept in memory
// for the rest of the run.
void TestFirstRunFile::passwordsNotKept()
{
    writeFile(firstRunPath(), "Mode0Password=Secret-0\nMode2Password=Charlie-2\n");
    UserDatabase database;
    QVERIFY(database.createTables());
    QCOMPARE(database.firstRun().file.passwords, QStringList());
    QCOMPARE(database.firstRun().file.named, QList<bool>({ true, false, true }));
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(whoLogsIn({ "Secret-0" }), QStringList({ QString::fromUtf8("Secret-0 -> 0 管理员") }));
}

void TestFirstRunFile::linkNotFollowed_data()
{
    QTest::addColumn<bool>("hard"); // a second name of the file, not a symbolic link
    QTest::addColumn<bool>("accounts"); // the accounts are there already
    QTest::newRow("symbolic, first start") << false << false;
    QTest::newRow("symbolic, accounts there") << false << true;
    QTest::newRow("hard, first start") << true << false;
    QTest::newRow("hard, accounts there") << true << true;
}

// A link named firstrun.txt is refused as what it is, like a directory: it
// is not followed, no accounts come of it, and neither the link nor the
// file it points to is touched. A hard link too: deleting its name here
// would leave the passwords in the clear under the other.
void TestFirstRunFile::linkNotFollowed()
{
    QFETCH(bool, hard);
    QFETCH(bool, accounts);
    if (accounts)
        useTemplate();
    const QString target = config->path() + "/elsewhere.txt";
    const QByteArray bytes("Mode0Password=Secret-0\n");
    writeFile(target, bytes);
    if (hard)
        QVERIFY(::link(QFile::encodeName(target).constData(),
                       QFile::encodeName(firstRunPath()).constData())
                == 0);
    else
        QVERIFY(QFile::link(target, firstRunPath()));
    PromptCloser closer;
    {
        LoginWindows window;
        QCoreApplication::processEvents();
    }
    const QString file = QDir::toNativeSeparators(firstRunPath());
    const QString told = hard
        ? (accounts ? file
                   + " has another name as well (a hard link), so the console neither used it "
                     "nor deleted it: its passwords are in the clear under both names. Delete "
                     "both yourself!"
                    : file
                   + " has another name as well (a hard link), where its passwords would stay in "
                     "the clear: the console does not use it! "
                   + RefusedTail)
        : (accounts ? file
                   + " is no plain file, so the console neither read it nor deleted it. Remove "
                     "it yourself if it leads to passwords!"
                    : file
                   + " is a symbolic link, which the console refuses: put the file itself in its "
                     "place! "
                   + RefusedTail);
    QCOMPARE(closer.texts, QStringList({ told }));
    if (accounts)
        QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
    else
        QCOMPARE(query(TablesThere), QList<QStringList>({ { "0" } }));
    if (hard) {
        QCOMPARE(QFileInfo(firstRunPath()).symLinkTarget(), QString());
        QCOMPARE(fileBytes(firstRunPath()), bytes);
    } else {
        QCOMPARE(QFileInfo(firstRunPath()).symLinkTarget(), target);
    }
    QCOMPARE(fileBytes(target), bytes);
}

// A plain firstrun.txt the console has no right to read, beside accounts,
// is told as what it is. Root reads any file, so the case runs in a copy of
// this program with the rights of another user.
void TestFirstRunFile::unreadableFileTold()
{
    if (::geteuid() != 0) {
        unreadableFileAsAnotherUser();
        return;
    }
    if (!QFileInfo::exists("/usr/bin/setpriv"))
        QSKIP("setpriv (util-linux) is needed to run the case as another user");
    QProcess copy;
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start("/usr/bin/setpriv",
               { "--reuid=65534", "--regid=65534", "--clear-groups",
                 QCoreApplication::applicationFilePath(), "unreadableFileAsAnotherUser" });
    QVERIFY(copy.waitForFinished(120000));
    const QByteArray output = copy.readAll();
    QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestFirstRunFile::unreadableFileAsAnotherUser()"),
             output.constData());
}

// Run by unreadableFileTold as a user who is not root.
void TestFirstRunFile::unreadableFileAsAnotherUser()
{
    if (::geteuid() == 0)
        QSKIP("run by unreadableFileTold with the rights of another user");
    useTemplate();
    const QByteArray bytes("Mode0Password=Secret-0\n");
    writeFile(firstRunPath(), bytes);
    QVERIFY(QFile::setPermissions(firstRunPath(), QFileDevice::Permissions()));
    PromptCloser closer;
    {
        LoginWindows window;
        QCoreApplication::processEvents();
    }
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(firstRunPath())
                           + " cannot be read, so the console neither used it nor deleted it: it "
                             "may hold passwords in the clear. Delete it yourself!" }));
    QCOMPARE(fileBytes(databaseFilePath()), templateDatabase);
    QVERIFY(QFile::setPermissions(firstRunPath(), QFileDevice::ReadOwner));
    QCOMPARE(fileBytes(firstRunPath()), bytes);
}

namespace {

// Renames a new plain file and a new FIFO over a path, in turn, until
// stopped, as another user of the folder could; each has the one name. Whoever
// opened the FIFO to read and waits for a writer is let go: the swapper opens
// it to write and closes it again, so a reader that blocks reads an empty
// file instead of hanging the test.
class Swapper
{
public:
    Swapper(const QString &folder, const QString &path, const QByteArray &plainBytes)
        : bytes(plainBytes)
        , spare(QFile::encodeName(folder + "/swap.next"))
        , target(QFile::encodeName(path))
    {
        placePlain();
        worker = std::thread([this] { run(); });
    }
    ~Swapper() { stop(); }

    void stop()
    {
        stopping = true;
        if (worker.joinable())
            worker.join();
    }

private:
    void placePlain()
    {
        const int fd = ::open(spare.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            qFatal("cannot write the plain file");
        ::close(fd);
        if (::rename(spare.constData(), target.constData()) != 0)
            qFatal("cannot swap");
    }

    void placeFifo()
    {
        if (::mkfifo(spare.constData(), 0600) != 0
            || ::rename(spare.constData(), target.constData()) != 0)
            qFatal("cannot swap");
        const int writer = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    }

    void run()
    {
        while (!stopping) {
            placeFifo();
            placePlain();
        }
    }

    const QByteArray bytes;
    const QByteArray spare, target;
    std::atomic<bool> stopping { false };
    std::thread worker;
};

} // namespace

void TestFirstRunFile::fifoSwappedIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("firstrun.txt") << "firstrun.txt";
}

// A FIFO renamed over firstrun.txt at any moment: each read finds either
// the plain file, and reads it, or the FIFO, and refuses it at once; none
// waits for a writer, and none takes the FIFO for an empty file.
void TestFirstRunFile::fifoSwappedIn()
{
    QFETCH(QString, name);
    const QString path = config->path() + "/" + name;
    Swapper swapper(config->path(), path, "Mode0Password=Alpha-0\n");
    int plainReads = 0;
    int refusals = 0;
    QStringList wrong;
    // Bounded by time as well, should the swapper starve one kind (a read
    // held at the FIFO is let go by the swapper itself).
    QElapsedTimer running;
    running.start();
    while ((plainReads < 1000 || refusals < 1000) && wrong.isEmpty()
           && !running.hasExpired(60000)) {
        const FirstRunFile::Reading reading = FirstRunFile::read();
        if (reading.fault == FirstRunFile::Fault::Unreadable)
            ++refusals;
        else if (reading.fault == FirstRunFile::Fault::None && reading.named.value(0))
            ++plainReads;
        else
            wrong << "read as a file naming no password";
    }
    swapper.stop();
    QCOMPARE(wrong.join("; "), QString());
    // Both kinds were met.
    QVERIFY2(
        plainReads > 0 && refusals > 0,
        qPrintable(QStringLiteral("%1 plain reads and %2 refusals").arg(plainReads).arg(refusals)));
}

namespace {

// Renames another file over firstrun.txt as the first account is written:
// after the file was read, before the start deletes it.
struct Replacement
{
    QByteArray from;
    QByteArray to;
    bool done = false;
};
int replaceAtInsert(unsigned, void *context, void *, void *sql)
{
    auto *replacement = static_cast<Replacement *>(context);
    if (replacement->done
        || !QByteArray(static_cast<const char *>(sql)).startsWith("insert into userinfo"))
        return 0;
    replacement->done = true;
    if (::rename(replacement->from.constData(), replacement->to.constData()) != 0)
        qFatal("cannot replace firstrun.txt");
    return 0;
}

} // namespace

// A firstrun.txt replaced between the read and the delete: the accounts get
// the passwords that were read, the file now there is neither used nor
// deleted, and the operator is told.
void TestFirstRunFile::replacedBeforeDeletion()
{
    writeFile(firstRunPath(), "Mode0Password=Secret-0\n");
    const QString other = config->path() + "/other.txt";
    const QByteArray otherBytes("Mode0Password=Alpha-0\nMode1Password=Bravo-1\n");
    writeFile(other, otherBytes);
    Replacement replacement { QFile::encodeName(other), QFile::encodeName(firstRunPath()) };
    // The start's own connection, opened here first so that the trace is on
    // it when the start uses it. Only a start creates database.db: the
    // empty file of a first start, made here.
    writeFile(databaseFilePath(), QByteArray());
    UserDatabase before;
    QVERIFY(before.open());
    const QVariant handle
        = QSqlDatabase::database(UserDatabase::ConnectionName, false).driver()->handle();
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    QCOMPARE(sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, replaceAtInsert, &replacement), 0);
    PromptCloser closer;
    {
        LoginWindows window;
        QCoreApplication::processEvents();
    }
    QVERIFY(replacement.done);
    QCOMPARE(closer.texts,
             QStringList({ QDir::toNativeSeparators(firstRunPath())
                           + " was replaced while the console read it, so the file there now "
                             "was neither used nor deleted: delete it yourself if it holds "
                             "passwords!" }));
    QCOMPARE(closer.titles, QStringList({ "Warning" }));
    QCOMPARE(fileBytes(firstRunPath()), otherBytes);
    // Nothing was left under another name.
    QCOMPARE(QDir(config->path()).entryList({ "firstrun*" }, QDir::Files | QDir::Hidden),
             QStringList({ "firstrun.txt" }));
    QCOMPARE(whoLogsIn({ "Secret-0", "Alpha-0", "Bravo-1" }),
             QStringList({ QString::fromUtf8("Secret-0 -> 0 管理员"), "Alpha-0 -> none",
                           "Bravo-1 -> none" }));
}

// A firstrun.txt the console cannot delete is told at start and at each
// login, for it holds passwords in the clear. Once it can be deleted, the
// next start deletes it without a word: its passwords are the accounts'.
void TestFirstRunFile::firstRunFileNotDeleted()
{
    writeFile(firstRunPath(), "Mode0Password=Secret-0\n");
    const QString text = QDir::toNativeSeparators(firstRunPath())
        + " could not be deleted: it holds passwords in the clear. Delete it yourself!";
    {
        ImmutableFile immutable(firstRunPath());
        if (!immutable.isSet())
            QSKIP("the file system cannot make a file undeletable here");
        PromptCloser closer;
        LoginWindows window;
        QTRY_COMPARE(closer.texts, QStringList({ text }));
        QCOMPARE(closer.titles, QStringList({ "Warning" }));
        QSignalSpy logins(&window, &LoginWindows::userLogin);
        window.showWindow();
        typeAndLogin(window, "Secret-0");
        QCOMPARE(closer.texts, QStringList({ text, text }));
        QCOMPARE(logins.count(), 1);
        QCOMPARE(logins.at(0).at(0).toInt(), 0);
        QCOMPARE(fileBytes(firstRunPath()), QByteArray("Mode0Password=Secret-0\n"));
    }
    PromptCloser closer;
    LoginWindows window;
    QCoreApplication::processEvents();
    QCOMPARE(closer.texts, QStringList());
    QVERIFY(!QFileInfo::exists(firstRunPath()));
    QCOMPARE(whoLogsIn({ "Secret-0", "6482" }),
             QStringList({ QString::fromUtf8("Secret-0 -> 0 管理员"), "6482 -> none" }));
}

QTEST_MAIN(TestFirstRunFile)
#include "tst_firstrunfile.moc"
