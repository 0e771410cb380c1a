// config.ini as a start meets it: what the windows then hold, what the start
// and the close tell, and what the disk holds after the close. A file this
// user may not read and a directory at its name are told once at the start
// and again at the close, and left as they were; a file-size limit below the
// file's size (ulimit -f sets it soft and hard) keeps nothing from being read,
// and the close tells it. Each start runs in a copy of this program, as
// main() starts it: root reads any file, so that copy drops to another user
// where rights matter.
#include "adjust/picturecontrolwindows.h"
#include "console/appinit.h"
#include "console/resources.h"
#include "console/vexilo_windows.h"
#include "files/programpaths.h"
#include "frame/globals.h"
#include "support/consolefixture.h"
#include "support/faultychild.h"
#include "support/filebytes.h"
#include "support/firstrundatabase.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QDir>
#include <QSpinBox>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const uid_t Nobody = 65534;
const gid_t NobodyGroup = 65534;

// ulimit -f 4: 2048 bytes, below the size of operatorsFile().
const rlim_t Limit = 2048;

// A config.ini of 3.8 KB, as the console writes one: the wall of 5 x 7
// screens with its title, a red of 10 in the picture window, and a group of
// another program's.
QByteArray operatorsFile()
{
    QByteArray bytes = "[Fill]\n";
    for (int key = 0; key < 95; ++key)
        bytes += "Key" + QByteArray::number(key).rightJustified(3, '0') + '='
            + QByteArray(32, char('a' + key % 26)) + '\n';
    return bytes
        + "\n[MainSetting]\nColumn=7\nRow=5\nUsername=My wall\n\n[PictureSetting]\nBlue=30\n"
          "Green=20\nRed=10\n";
}

QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The texts the operator gets, %1 the file.
struct Told
{
    const char *startUnread;
    const char *closeUnread;
    const char *closeLimit;
    const char *denied;
    const char *notPlain;
    const char *warning;
    const char *prompt;
};

const Told English {
    "%1 could not be read (%2), so the windows show their defaults, and the console does not "
    "write the file in this run: nothing set now will be saved. Make it a readable file and start "
    "the console again.",
    "%1 could not be read (%2), so the console does not write it: the settings were not saved, "
    "and the file is as it was. Make it a readable file and start the console again.",
    "The settings could not be saved to %1: the file is larger than the console's file-size "
    "limit (ulimit -f). The file is as it was.",
    "permission denied",
    "it is no plain file",
    "Warning",
    "Prompt",
};

const Told Chinese {
    "无法读取 %1（%2），因此各窗口显示默认值，本次运行中控制台不写入该文件：现在所做的设置都不会"
    "保存。请使其成为可读取的文件，然后重新启动控制台。",
    "无法读取 %1（%2），因此控制台不写入该文件：设置未保存，文件保持原样。请使其成为可读取的文件，"
    "然后重新启动控制台。",
    "设置无法保存到 %1：该文件大于控制台的文件大小限制（ulimit -f）。文件保持原样。",
    "权限不足",
    "它不是普通文件",
    "警告",
    "提示",
};

} // namespace

class TestSettingsStart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startAndClose_data();
    void startAndClose();
    void startChild();
};

void TestSettingsStart::initTestCase()
{
    initResources();
}

void TestSettingsStart::startAndClose_data()
{
    QTest::addColumn<QString>("kind"); // what stands at config.ini
    QTest::addColumn<bool>("asNobody"); // the console runs as another user
    QTest::addColumn<bool>("limited"); // under ulimit -f 4, soft and hard
    QTest::addColumn<bool>("chinese");

    QTest::newRow("a readable file") << "file" << true << false << false;
    QTest::newRow("mode 000, as another user") << "mode 000" << true << false << false;
    QTest::newRow("mode 000, as another user, in Chinese") << "mode 000" << true << false << true;
    QTest::newRow("a directory at config.ini") << "directory" << true << false << false;
    QTest::newRow("a directory at config.ini, in Chinese") << "directory" << true << false << true;
    QTest::newRow("ulimit -f below its size") << "file" << true << true << false;
    QTest::newRow("ulimit -f below its size, in Chinese") << "file" << true << true << true;
}

void TestSettingsStart::startAndClose()
{
    QFETCH(QString, kind);
    QFETCH(bool, asNobody);
    QFETCH(bool, limited);
    QFETCH(bool, chinese);
    if (asNobody && ::geteuid() != 0)
        QSKIP("needs root, to give the files their owner and to drop to another user");
    TempConfig config;
    QVERIFY(FirstRunDatabase::copyInto(config));
    const QByteArray ini = QFile::encodeName(config.iniPath());
    if (kind == "directory")
        QVERIFY(QDir().mkdir(config.iniPath()));
    else
        writeFile(config.iniPath(), operatorsFile());
    const uint mode = kind == "mode 000" ? 0 : kind == "directory" ? 0755 : 0644;
    QVERIFY(::chmod(ini.constData(), mode) == 0);
    if (asNobody) {
        for (const QString &name : { config.path(), config.iniPath(), databaseFilePath() })
            QVERIFY(::chown(QFile::encodeName(name).constData(), Nobody, NobodyGroup) == 0);
    }

    const Told &told = chinese ? Chinese : English;
    const QString file = QDir::toNativeSeparators(config.iniPath());
    const QString cause = QString::fromUtf8(kind == "directory" ? told.notPlain : told.denied);
    const bool unread = kind != "file";
    QString closeTitle;
    QString closeText;
    if (unread) {
        closeTitle = QString::fromUtf8(told.warning);
        closeText = QString::fromUtf8(told.closeUnread).arg(file, cause);
    } else if (limited) {
        closeTitle = QString::fromUtf8(told.prompt);
        closeText = QString::fromUtf8(told.closeLimit).arg(file);
    }
    const FaultyChild child(
        "startChild",
        { { "START_CONFIG", config.path() },
          { "START_NOBODY", asNobody ? "1" : "" },
          { "START_LIMITED", limited ? "1" : "" },
          { "START_CHINESE", chinese ? "1" : "" },
          // The wall of 5 x 7 screens read, or the defaults: 2 x 2.
          { "START_WALL", unread ? "2x2" : "5x7" },
          { "START_TITLE", unread ? "Tiled-wall software" : "My wall" },
          { "START_RED", unread ? "0" : "10" },
          { "START_TOLD_TITLE", unread ? QString::fromUtf8(told.warning) : QString() },
          { "START_TOLD", unread ? QString::fromUtf8(told.startUnread).arg(file, cause) : "" },
          { "CLOSE_TOLD_TITLE", closeTitle },
          { "CLOSE_TOLD", closeText } });
    QVERIFY2(child.passed, child.output.constData());

    struct stat info;
    QVERIFY(::lstat(ini.constData(), &info) == 0);
    QCOMPARE(uint(info.st_mode & 07777), mode);
    if (kind == "directory") {
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(namesIn(config.iniPath()), QStringList());
    } else if (unread || limited) {
        QCOMPARE(fileBytes(config.iniPath()), operatorsFile()); // byte for byte
    } else {
        // The close wrote what the windows held: what was read.
        const QByteArray written = fileBytes(config.iniPath());
        for (const char *line : { "\nColumn=7\n", "\nRow=5\n", "\nUsername=My wall\n", "\nRed=10\n",
                                  "\nKey094=qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq\n" })
            QVERIFY2(written.contains(line), line);
    }
    QCOMPARE(namesIn(config.path()), QStringList({ "config.ini", "database.db" }));
}

// The start and the close, as main() makes them: judged by what the windows
// hold and what the prompts said.
void TestSettingsStart::startChild()
{
    if (!FaultyChild::inside())
        QSKIP("run by startAndClose");
    std::signal(SIGXFSZ, SIG_DFL);
    if (!qEnvironmentVariableIsEmpty("START_LIMITED")) {
        const struct rlimit limit = { Limit, Limit };
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    }
    if (!qEnvironmentVariableIsEmpty("START_NOBODY")) {
        const gid_t groups[] = { NobodyGroup };
        QVERIFY(::setgroups(1, groups) == 0);
        QVERIFY(::setgid(NobodyGroup) == 0);
        QVERIFY(::setuid(Nobody) == 0);
    }
    AppInit::prepareEnvironment();
    (new AppInit(qApp))->applyDefaults();
    setConfigDirectory(qEnvironmentVariable("START_CONFIG"));
    setDatabaseDirectory(qEnvironmentVariable("START_CONFIG"));
    QTranslator translator;
    if (!qEnvironmentVariableIsEmpty("START_CHINESE")) {
        QVERIFY(translator.load(":/translate/staticfile/qm/Translate_CN.qm"));
        QCoreApplication::installTranslator(&translator);
    }
    const auto expected = [](const char *name) {
        const QString text = qEnvironmentVariable(name);
        return text.isEmpty() ? QStringList() : QStringList { text };
    };

    PromptCloser closer;
    auto *window = new Vexilo_Windows;
    QCoreApplication::processEvents(); // the start's prompts
    auto *wall = part<QTableWidget>(window, "cent_tablewidget");
    QCOMPARE(QString("%1x%2").arg(wall->rowCount()).arg(wall->columnCount()),
             qEnvironmentVariable("START_WALL"));
    QCOMPARE(titleText, qEnvironmentVariable("START_TITLE"));
    auto *picture = topLevel<PictureControlWindows>();
    QVERIFY(picture);
    QCOMPARE(part<QSpinBox>(picture, "r_sb")->value(), qEnvironmentVariableIntValue("START_RED"));
    QCOMPARE(closer.texts, expected("START_TOLD"));
    QCOMPARE(closer.titles, expected("START_TOLD_TITLE"));

    closer.titles.clear();
    closer.texts.clear();
    window->close();
    QCOMPARE(closer.texts, expected("CLOSE_TOLD"));
    QCOMPARE(closer.titles, expected("CLOSE_TOLD_TITLE"));
    delete window;
}

QTEST_MAIN(TestSettingsStart)
#include "tst_settingsstart.moc"
