// The frame every frameless window shares: chrome, the settings group, the
// language change and the splice send by sender.

#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/mainsettings.h"
#include "console/resources.h"
#include "features/aboutdialog.h"
#include "features/fontsetwindows.h"
#include "features/timingsetwindows.h"
#include "files/settingsfile.h"
#include "frame/framewindow.h"
#include "frame/messagebox.h"
#include "frame/windowframe.h"
#include "link/linkstate.h"
#include "support/faultychild.h"
#include "support/filebytes.h"
#include "support/filesizelimit.h"
#include "support/promptcloser.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The smallest window on the base: a button whose signals the re-text hook
// watches.
class PlainWindow : public FrameWindow
{
public:
    PlainWindow()
    {
        button = new QPushButton(QStringLiteral("Close"), this);
        initFrame(button);
    }

    QPushButton *button;
    int retexts = 0;
    bool blockedDuringRetext = false;

protected:
    void retranslate() override
    {
        ++retexts;
        blockedDuringRetext = signalsBlocked() && button->signalsBlocked();
    }
};

std::unique_ptr<QWidget> makeWindow(int which)
{
    switch (which) {
    case 0:
        return std::make_unique<PortSettingWindows>();
    case 1:
        return std::make_unique<MatrixConfigurationWindows>();
    case 2:
        return std::make_unique<AlienAdjustWindows>();
    case 3:
        return std::make_unique<EdgeMeltingWindows>();
    case 4:
        return std::make_unique<PictureControlWindows>();
    case 5:
        return std::make_unique<AboutDialog>();
    case 6:
        return std::make_unique<FontSetWindows>();
    default:
        return std::make_unique<TimingSetWindows>();
    }
}

// The prompt of a write that failed without a cause told.
QString Unsaved(const QString &path)
{
    return QStringLiteral("The settings could not be saved to %1!")
        .arg(QDir::toNativeSeparators(path));
}

bool promptShows()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<MessageBox *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TstWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void chrome();
    void readsNothingWithoutFileOrGroup();
    void groupRoundTrip();
    void unwritableFileIsReported();
    void pipeAsSettingsHoldsNobody();
    void readsUtf8AndEarlierEscapes();
    void boundedText_data();
    void boundedText();
    void groupsWrittenInOnePass();
    void failedSavePromptsOnce();
    void closeGivesOnePrompt();
    void closeDuringAPromptPromptsOnce();
    void everyWindowsCloseIsChecked_data();
    void everyWindowsCloseIsChecked();
    void malformedLineIsNoFailedSave_data();
    void malformedLineIsNoFailedSave();
    void malformedLineUnwritablePromptsOnce_data();
    void malformedLineUnwritablePromptsOnce();
    void everyWindowsCloseOnMalformedLine_data();
    void everyWindowsCloseOnMalformedLine();
    void boundedInt_data();
    void boundedInt();
    void languageChangeBlocksSignals();
    void languageChangeSurvivesDeletedChildren();
    void sendsTheSendersRow();
    void baseRetextsAndGuards();
};

void TstWindowFrame::chrome()
{
    QWidget window;
    window.resize(401, 300);
    auto *close = new QPushButton(&window);
    WindowFrame::initWindowStyle(&window, close);

    // A parentless widget is always a window; nothing else is added.
    QCOMPARE(window.windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    QCOMPARE(window.property("CanMove").toBool(), true);
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    const QRect desktop = QApplication::desktop()->geometry();
    // each operand halved on its own: 401 / 2 = 200
    QCOMPARE(window.pos(), QPoint(desktop.width() / 2 - 200, desktop.height() / 2 - 150));
    QVERIFY(!close->icon().isNull());

    window.show();
    QVERIFY(window.isVisible());
    close->click();
    QVERIFY(!window.isVisible());

    QComboBox box;
    WindowFrame::giveListView(&box);
    QVERIFY(qobject_cast<QListView *>(box.view()));
}

void TstWindowFrame::readsNothingWithoutFileOrGroup()
{
    TempConfig config;
    const WindowFrame::StoredGroup none("EdgeSetting");
    QVERIFY(!none.exists());
    QCOMPARE(none.readEntry("HAdjust", 7).toInt(), 7);

    {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.setValue("edgesetting/HAdjust", 5); // the group's name differs in case
    }
    const WindowFrame::StoredGroup other("EdgeSetting");
    QVERIFY(!other.exists());
    QCOMPARE(other.readEntry("HAdjust", 7).toInt(), 7);
}

void TstWindowFrame::groupRoundTrip()
{
    TempConfig config;
    QVERIFY(WindowFrame::writeGroup("About", { { "State", 2 }, { "Name", "wall" } }));
    const WindowFrame::StoredGroup stored("About");
    QVERIFY(stored.exists());
    // By key, in any order, each with its default.
    QCOMPARE(stored.readEntry("Name").toString(), QStringLiteral("wall"));
    QCOMPARE(stored.readEntry("State", 9).toInt(), 2);
    QVERIFY(!stored.readEntry("Missing").isValid());
    QCOMPARE(stored.readEntry("Missing").toInt(), 0);
    QCOMPARE(stored.readEntry("Missing", 5).toInt(), 5);
}

void TstWindowFrame::unwritableFileIsReported()
{
    TempConfig config;
    QVERIFY(QDir().mkpath(config.iniPath())); // a directory where the file should be
    QVERIFY(!WindowFrame::writeGroup("About", { { "State", 2 } }));
}

// A pipe where config.ini should be is neither read nor written: opening it
// by name would wait for a writer for good, holding a start or a close.
void TstWindowFrame::pipeAsSettingsHoldsNobody()
{
    TempConfig config;
    const QByteArray pipe = QFile::encodeName(config.iniPath());
    QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
    // A reader held at the pipe is let go after 2 s, so that a fault fails
    // the case rather than hangs it; one that was let go was held.
    std::atomic_bool done { false };
    std::atomic_bool released { false };
    std::thread releaser([&] {
        for (int waited = 0; !done && waited < 2000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        while (!done) {
            const int fd = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool read = WindowFrame::StoredGroup("About").exists();
    const bool chinese = MainSettings::storedChinese();
    const bool written = WindowFrame::writeGroup("About", { { "State", 2 } });
    done = true;
    releaser.join();
    QVERIFY(!released);
    QVERIFY(!read);
    QVERIFY(!chinese);
    QVERIFY(!written);
    struct stat info;
    QVERIFY(::stat(pipe.constData(), &info) == 0 && S_ISFIFO(info.st_mode));
}

// A text editor writes UTF-8; earlier versions of the console wrote every
// character beyond ASCII as an escape. Both read the same text.
void TstWindowFrame::readsUtf8AndEarlierEscapes()
{
    TempConfig config;
    const QString name = QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87 scene");
    {
        QSettings earlier(config.iniPath(), QSettings::IniFormat); // no codec, as before
        earlier.setValue("Written/Name", name);
    }
    {
        QFile file(config.iniPath());
        QVERIFY(file.open(QIODevice::Append));
        file.write("\n[Edited]\nName=" + name.toUtf8() + "\n");
    }
    QCOMPARE(WindowFrame::StoredGroup("Edited").readEntry("Name").toString(), name);
    QCOMPARE(WindowFrame::StoredGroup("Written").readEntry("Name").toString(), name);
    // A write keeps both, and what it writes reads the same in an editor.
    QVERIFY(WindowFrame::writeGroup("Other", { { "Name", name } }));
    QCOMPARE(WindowFrame::StoredGroup("Edited").readEntry("Name").toString(), name);
    QFile file(config.iniPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("[Other]\nName=" + name.toUtf8()));
}

void TstWindowFrame::boundedText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("expected");
    QTest::newRow("short") << QVariant("scene1") << 64 << "scene1";
    QTest::newRow("at the limit") << QVariant(QString(64, 'a')) << 64 << QString(64, 'a');
    QTest::newRow("65 kB cut") << QVariant(QString(65536, 'a')) << 64 << QString(64, 'a');
    // U+1F600 is the pair D83D DE00.
    QTest::newRow("a pair at the limit is left out whole")
        << QVariant(QStringLiteral("ab\U0001F600")) << 3 << "ab";
    QTest::newRow("a pair within the limit is kept")
        << QVariant(QStringLiteral("ab\U0001F600")) << 4 << QStringLiteral("ab\U0001F600");
    QTest::newRow("list joined") << QVariant(QStringList { "a", "b" }) << 64 << "a,b";
    QTest::newRow("missing") << QVariant() << 64 << "";
}

void TstWindowFrame::boundedText()
{
    QFETCH(QVariant, value);
    QFETCH(int, most);
    QFETCH(QString, expected);
    QCOMPARE(WindowFrame::boundedText(value, most), expected);
}

void TstWindowFrame::groupsWrittenInOnePass()
{
    TempConfig config;
    auto array = std::make_shared<WindowFrame::GroupArray>(
        WindowFrame::GroupArray { "List", "Item", { "x", "y" } });
    QVERIFY(WindowFrame::saveGroups(
        { { "One", { { "A", 1 } }, nullptr }, { "Two", { { "B", 2 } }, array } }));
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("One/A").toInt(), 1);
    QCOMPARE(ini.value("Two/B").toInt(), 2);
    QCOMPARE(ini.value("Two/List/2/Item").toString(), QStringLiteral("y"));
}

// Tests run as root, whom file modes do not stop: a directory where
// config.ini should be makes the write fail for anyone.
void TstWindowFrame::failedSavePromptsOnce()
{
    TempConfig config;
    QVERIFY(QDir().mkpath(config.iniPath()));
    PromptCloser closer;
    QVERIFY(!WindowFrame::saveGroups(
        { { "One", { { "A", 1 } }, nullptr }, { "Two", { { "B", 2 } }, nullptr } }));
    QCOMPARE(closer.titles, QStringList { "Prompt" });
    QCOMPARE(closer.texts,
             QStringList { QStringLiteral("The settings could not be saved to %1!")
                               .arg(QDir::toNativeSeparators(config.iniPath())) });
}

// Of a close's failed writes, only the first makes the prompt.
void TstWindowFrame::closeGivesOnePrompt()
{
    TempConfig config;
    QVERIFY(QDir().mkpath(config.iniPath()));
    PromptCloser closer;
    {
        WindowFrame::UnsavedOnce once;
        for (int window = 1; window <= 9; ++window)
            QVERIFY(
                !WindowFrame::saveGroup(QString("Window%1").arg(window), { { "State", window } }));
    }
    QCOMPARE(closer.texts, QStringList { Unsaved(config.iniPath()) });
    QCOMPARE(closer.titles, QStringList { "Prompt" });
}

// The operator closes the console again while the prompt of its first close
// shows (the prompt's loop serves events): that close is one of its own, and
// its three windows' failed writes are told once.
void TstWindowFrame::closeDuringAPromptPromptsOnce()
{
    TempConfig config;
    QVERIFY(QDir().mkpath(config.iniPath()));
    std::unique_ptr<PromptCloser> closer;
    bool secondClosed = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (closer || !promptShows())
            return;
        closer = std::make_unique<PromptCloser>();
        {
            WindowFrame::UnsavedOnce once;
            for (int window = 1; window <= 3; ++window)
                WindowFrame::saveGroup(QString("Window%1").arg(window), { { "State", window } });
        }
        secondClosed = true;
    });
    watch.start(20);
    {
        WindowFrame::UnsavedOnce once;
        QVERIFY(!WindowFrame::saveGroup("Main", { { "State", 0 } }));
    }
    QVERIFY(secondClosed);
    // The first close's prompt and the second's.
    QCOMPARE(closer->texts, QStringList({ Unsaved(config.iniPath()), Unsaved(config.iniPath()) }));
}

void TstWindowFrame::everyWindowsCloseIsChecked_data()
{
    QTest::addColumn<int>("which");
    const char *const names[] = { "link settings", "matrix configuration", "irregular geometry",
                                  "edge blending", "picture control",      "about",
                                  "subtitles",     "timed power" };
    for (int i = 0; i < 8; ++i)
        QTest::newRow(names[i]) << i;
}

void TstWindowFrame::everyWindowsCloseIsChecked()
{
    QFETCH(int, which);
    initResources();
    TempConfig config;
    const std::unique_ptr<QWidget> window = makeWindow(which);
    QVERIFY(QDir().mkpath(config.iniPath()));
    PromptCloser closer;
    window->show();
    window->close();
    QCOMPARE(closer.texts,
             QStringList { QStringLiteral("The settings could not be saved to %1!")
                               .arg(QDir::toNativeSeparators(config.iniPath())) });
    // A good write again says nothing.
    QVERIFY(QDir().rmdir(config.iniPath()));
    window->show();
    window->close();
    QCOMPARE(closer.texts.size(), 1);
    QVERIFY(QFile::exists(config.iniPath()));
}

// Lines QSettings cannot read: one without '=' (in a group, or
// before any), a group header without its ']'.
void TstWindowFrame::malformedLineIsNoFailedSave_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("line without '='") << QByteArray("[Other]\nA=1\nnot a setting\nB=2\n")
                                      << QByteArray("[About]\nState=2\n\n[Other]\nA=1\nB=2\n");
    QTest::newRow("line without '=' before any group")
        << QByteArray("stray\n[Other]\nA=1\n") << QByteArray("[About]\nState=2\n\n[Other]\nA=1\n");
    QTest::newRow("line without '=' in the saved group")
        << QByteArray("[About]\nState=1\nbroken\nName=wall\n")
        << QByteArray("[About]\nName=wall\nState=2\n");
    QTest::newRow("header without ']'")
        << QByteArray("[Other\nA=1\n[Third]\nB=1\n")
        << QByteArray("[About]\nState=2\n\n[Other]\nA=1\n\n[Third]\nB=1\n");
    // QSettings names the key "/A" while it holds it and writes it as A
    // under [General]; read back it is "A".
    QTest::newRow("header with no name above a key")
        << QByteArray("[\nA=1\n[Other]\nB=1\n")
        << QByteArray("[General]\nA=1\n\n[About]\nState=2\n\n[Other]\nB=1\n");
    QTest::newRow("header with no name, then General")
        << QByteArray("[\nA=1\n[General]\nC=3\n")
        << QByteArray("[General]\nA=1\nC=3\n\n[About]\nState=2\n");
}

// QSettings reports such a line as a format error through every
// later write of the same object, also one that succeeded: the file is
// written, and nothing is told.
void TstWindowFrame::malformedLineIsNoFailedSave()
{
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, written);
    TempConfig config;
    writeFile(config.iniPath(), ini);
    PromptCloser closer;
    QVERIFY(WindowFrame::saveGroups({ { "About", { { "State", 2 } }, nullptr } }));
    QCOMPARE(closer.texts, QStringList());
    // The line is dropped (a header is closed); every other key is kept.
    QCOMPARE(fileBytes(config.iniPath()), written);
}

void TstWindowFrame::malformedLineUnwritablePromptsOnce_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::newRow("line without '='") << QByteArray("[Other]\nA=1\nnot a setting\nB=2\n");
    QTest::newRow("header without ']'") << QByteArray("[Other\nA=1\n[Third]\nB=1\n");
    // What the file held reads as what was to be written, but its line is still there.
    QTest::newRow("header without ']', the value unchanged") << QByteArray("[About\nName=Hall\n");
    QTest::newRow("header with no name above a key") << QByteArray("[\nA=1\n[Other]\nB=1\n");
}

// The format error of the read hides the write's own error: a file that
// could not be written is still told, once.
void TstWindowFrame::malformedLineUnwritablePromptsOnce()
{
    QFETCH(QByteArray, ini);
    TempConfig config;
    writeFile(config.iniPath(), ini);
    PromptCloser closer;
    {
        // Room for the file as it is, not for it rewritten (a group is added
        // or a header closed).
        FileSizeLimit limit(rlim_t(ini.size()));
        QVERIFY(limit.isSet());
        QVERIFY(!WindowFrame::saveGroups({ { "About", { { "Name", "Hall" } }, nullptr } }));
    }
    QCOMPARE(closer.titles, QStringList { "Prompt" });
    QCOMPARE(closer.texts,
             QStringList { QStringLiteral("The settings could not be saved to %1: the file is "
                                          "larger than the console's file-size limit (ulimit "
                                          "-f). The file is as it was.")
                               .arg(QDir::toNativeSeparators(config.iniPath())) });
    QCOMPARE(fileBytes(config.iniPath()), ini);
}

void TstWindowFrame::everyWindowsCloseOnMalformedLine_data()
{
    everyWindowsCloseIsChecked_data();
}

void TstWindowFrame::everyWindowsCloseOnMalformedLine()
{
    QFETCH(int, which);
    initResources();
    TempConfig config;
    const std::unique_ptr<QWidget> window = makeWindow(which);
    writeFile(config.iniPath(), "[Kept\nA=1\nnot a setting\n");
    PromptCloser closer;
    window->show();
    window->close();
    QCOMPARE(closer.texts, QStringList());
    const QByteArray written = fileBytes(config.iniPath());
    QVERIFY2(written.contains("[Kept]\nA=1\n") && !written.contains("not a setting"),
             written.constData());
}

void TstWindowFrame::boundedInt_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("inside") << QVariant("12") << 12;
    QTest::newRow("low edge") << QVariant(0) << 0;
    QTest::newRow("high edge") << QVariant(100) << 100;
    QTest::newRow("above") << QVariant(101) << 50;
    QTest::newRow("below") << QVariant(-1) << 50;
    QTest::newRow("text") << QVariant("abc") << 50;
    QTest::newRow("missing") << QVariant() << 50;
}

void TstWindowFrame::boundedInt()
{
    QFETCH(QVariant, value);
    QFETCH(int, expected);
    QCOMPARE(WindowFrame::boundedInt(value, 0, 100, 50), expected);
}

void TstWindowFrame::languageChangeBlocksSignals()
{
    QWidget window;
    auto *box = new QComboBox(&window);
    box->addItems({ "a", "b" });
    QSignalSpy spy(box, QOverload<int>::of(&QComboBox::currentIndexChanged));

    QEvent change(QEvent::LanguageChange);
    const bool handled = WindowFrame::onLanguageChange(&window, &change, [box] {
        box->clear();
        box->addItems({ "A", "B" });
        box->setCurrentIndex(1);
    });
    QVERIFY(handled);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("B"));
    QVERIFY(!box->signalsBlocked());

    // Re-texting may delete children (a text edit's setHtml does).
    QPointer<QObject> doomed = new QObject(&window);
    QPointer<QComboBox> kept = box;
    QVERIFY(WindowFrame::onLanguageChange(&window, &change, [&doomed] { delete doomed; }));
    QVERIFY(doomed.isNull());
    QVERIFY(!kept->signalsBlocked());
    QVERIFY(!window.signalsBlocked());

    QEvent other(QEvent::FontChange);
    QVERIFY(
        !WindowFrame::onLanguageChange(&window, &other, [] { QFAIL("not a language change"); }));
}

// Re-texting may delete objects it had blocked (a text edit rebuilds its
// document); those left are unblocked again.
void TstWindowFrame::languageChangeSurvivesDeletedChildren()
{
    QWidget window;
    auto *doomed = new QObject(&window);
    auto *kept = new QPushButton(&window);
    auto *alreadyBlocked = new QPushButton(&window);
    alreadyBlocked->blockSignals(true);

    QEvent change(QEvent::LanguageChange);
    QVERIFY(WindowFrame::onLanguageChange(&window, &change, [doomed] { delete doomed; }));
    QVERIFY(!kept->signalsBlocked());
    QVERIFY(alreadyBlocked->signalsBlocked());
    QVERIFY(!window.signalsBlocked());
}

void TstWindowFrame::sendsTheSendersRow()
{
    PtyPair pty;
    QVERIFY(pty.start());
    QVERIFY(mainCom.openSerialPort(LinkSettings(), pty.nearEnd()));
    isComOpen = true;
    selectedScreens = QStringList { "11", "22" };

    QPushButton known;
    known.setObjectName("pic_model_btn");
    QPushButton unknown;
    unknown.setObjectName("nothing_btn");
    const auto rows = { WindowFrame::SendRow { "pic_model_btn", "picture_model", "pow_on" } };
    QCOMPARE(WindowFrame::sendForSender(&unknown, rows, WindowFrame::EmptyCode::Skip), -1);
    QCOMPARE(WindowFrame::sendForSender(&known, rows, WindowFrame::EmptyCode::Skip), 1);
    // picture_model is 23, pow_on 01
    QCOMPARE(pty.read(6),
             QByteArray::fromHex("C6112223"
                                 "01BB"));

    // An empty code sends nothing under the skip rule.
    QCOMPARE(WindowFrame::sendCodes("23", QString(), WindowFrame::EmptyCode::Skip), 0);
    QCOMPARE(pty.readFor(150), QByteArray());

    isComOpen = false;
    mainCom.closeSerialPort();
}

// The base: frameless, its close button closes it, a language change runs
// the window's hook once with every signal blocked (and unblocks them after),
// and taking the role away closes the window.
void TstWindowFrame::baseRetextsAndGuards()
{
    PlainWindow window;
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!window.isPermitted());
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.retexts, 1);
    QVERIFY(window.blockedDuringRetext);
    QVERIFY(!window.signalsBlocked());
    QVERIFY(!window.button->signalsBlocked());

    window.show();
    window.button->click();
    QVERIFY(!window.isVisible());
    window.show();
    window.setPermitted(true);
    QVERIFY(window.isPermitted());
    QVERIFY(window.isVisible());
    window.setPermitted(false);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TstWindowFrame)
#include "tst_windowframe.moc"
