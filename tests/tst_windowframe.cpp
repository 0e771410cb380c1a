// The frame every frameless window shares: chrome, the settings group, the
// language change and the splice send by sender.

#include "frame/framewindow.h"
#include "frame/windowframe.h"
#include "link/linkstate.h"
#include "support/ptypair.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"
#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/resources.h"
#include "features/aboutdialog.h"
#include "features/fontsetwindows.h"
#include "features/timingsetwindows.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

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

} // namespace

class TstWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void chrome();
    void readsNothingWithoutFileOrGroup();
    void groupRoundTrip();
    void unwritableFileIsReported();
    void readsUtf8AndEarlierEscapes();
    void boundedText_data();
    void boundedText();
    void groupsWrittenInOnePass();
    void failedSavePromptsOnce();
    void everyWindowsCloseIsChecked_data();
    void everyWindowsCloseIsChecked();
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
    QVariantList values{ 7 };
    QVERIFY(!WindowFrame::readGroup("EdgeSetting", { "HAdjust" }, &values));
    QVERIFY(values.isEmpty());

    {
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.setValue("edgesetting/HAdjust", 5); // the group's name differs in case
    }
    QVERIFY(!WindowFrame::readGroup("EdgeSetting", { "HAdjust" }, &values));
}

void TstWindowFrame::groupRoundTrip()
{
    TempConfig config;
    QVERIFY(WindowFrame::writeGroup("About", { { "State", 2 }, { "Name", "wall" } }));
    QVariantList values;
    QVERIFY(WindowFrame::readGroup("About", { "State", "Missing", "Name" }, &values));
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0).toInt(), 2);
    QVERIFY(!values.at(1).isValid());
    QCOMPARE(values.at(1).toInt(), 0);
    QCOMPARE(values.at(2).toString(), QStringLiteral("wall"));
}

void TstWindowFrame::unwritableFileIsReported()
{
    TempConfig config;
    QVERIFY(QDir().mkpath(config.iniPath())); // a directory where the file should be
    QVERIFY(!WindowFrame::writeGroup("About", { { "State", 2 } }));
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
    QVariantList values;
    QVERIFY(WindowFrame::readGroup("Edited", { "Name" }, &values));
    QCOMPARE(values.value(0).toString(), name);
    QVERIFY(WindowFrame::readGroup("Written", { "Name" }, &values));
    QCOMPARE(values.value(0).toString(), name);
    // A write keeps both, and what it writes reads the same in an editor.
    QVERIFY(WindowFrame::writeGroup("Other", { { "Name", name } }));
    QVERIFY(WindowFrame::readGroup("Edited", { "Name" }, &values));
    QCOMPARE(values.value(0).toString(), name);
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
        WindowFrame::GroupArray { "List", "Item", { "x", "y" }, 0 });
    QVERIFY(WindowFrame::saveGroups({ { "One", { { "A", 1 } }, nullptr },
                                      { "Two", { { "B", 2 } }, array } }));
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
    QVERIFY(!WindowFrame::saveGroups({ { "One", { { "A", 1 } }, nullptr },
                                       { "Two", { { "B", 2 } }, nullptr } }));
    QCOMPARE(closer.titles, QStringList { "Prompt" });
    QCOMPARE(closer.texts,
             QStringList { QStringLiteral("The settings could not be saved to %1!")
                               .arg(QDir::toNativeSeparators(config.iniPath())) });
}

void TstWindowFrame::everyWindowsCloseIsChecked_data()
{
    QTest::addColumn<int>("which");
    const char *const names[] = { "link settings", "matrix configuration", "irregular geometry",
                                  "edge blending", "picture control", "about", "subtitles",
                                  "timed power" };
    for (int i = 0; i < 8; ++i)
        QTest::newRow(names[i]) << i;
}

void TstWindowFrame::everyWindowsCloseIsChecked()
{
    QFETCH(int, which);
    initResources();
    TempConfig config;
    std::unique_ptr<QWidget> window;
    switch (which) {
    case 0: window.reset(new PortSettingWindows); break;
    case 1: window.reset(new MatrixConfigurationWindows); break;
    case 2: window.reset(new AlienAdjustWindows); break;
    case 3: window.reset(new EdgeMeltingWindows); break;
    case 4: window.reset(new PictureControlWindows); break;
    case 5: window.reset(new AboutDialog); break;
    case 6: window.reset(new FontSetWindows); break;
    default: window.reset(new TimingSetWindows); break;
    }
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
    QVERIFY(!WindowFrame::onLanguageChange(&window, &other, [] { QFAIL("not a language change"); }));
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
    selectedScreens = QStringList{ "11", "22" };

    QPushButton known;
    known.setObjectName("pic_model_btn");
    QPushButton unknown;
    unknown.setObjectName("nothing_btn");
    const auto rows = { WindowFrame::SendRow{ "pic_model_btn", "picture_model", "pow_on" } };
    QCOMPARE(WindowFrame::sendForSender(&unknown, rows, WindowFrame::EmptyCode::Skip), -1);
    QCOMPARE(WindowFrame::sendForSender(&known, rows, WindowFrame::EmptyCode::Skip), 1);
    // picture_model is 23, pow_on 01
    QCOMPARE(pty.read(6), QByteArray::fromHex("C6112223" "01BB"));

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
