// The application shell: the drag filter, the prompt box, skins, title-bar
// icons, the settings-file test and the Chinese texts of the main window.
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/messagebox.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// Exercises the application shell: an AppInit made once in initTestCase, mouse events sent to
// windows marked "CanMove", the MessageBox prompt's ways of closing and its texts, style sheets
// loaded by GlobalObject and the palette they set, title-bar icons, fileExists, and the main
// window's language toggle. The cases share application-wide state: the AppInit and its defaults
// stay in place for every later case, and each loaded style sheet replaces the application's sheet
// and palette until the next one is loaded. Cases run in the declared order, so
// invalidSkinColourKeepsPalette runs after skins and leaves the blue sheet loaded for every case
// after it.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dragFilterMovesCanMoveWindows();
    void dragFilterLeavesOtherButtons();
    void promptCloses_data();
    void promptCloses();
    void promptKeepsItsTextsOnLanguageChange();
    void skins_data();
    void skins();
    void invalidSkinColourKeepsPalette();
    void titleButtonIcons_data();
    void titleButtonIcons();
    void fileExistsOnlyForFiles();
    void chineseTexts_data();
    void chineseTexts();

private:
    // Set in initTestCase and parented to qApp, so it lives until the application ends;
    // dragFilterLeavesOtherButtons calls its eventFilter directly.
    AppInit *appInit = nullptr;
};

void TestShell::initTestCase()
{
    // This is the only setup the drag cases get, yet they expect a window to follow mouse events
    // sent with sendEvent alone.
    appInit = new AppInit(qApp);
    appInit->applyDefaults();
}

// The local position is mapped from the global point, so the event carries the same pair of
// coordinates a real mouse would; sendEvent delivers it at once, so pos() can be checked on the
// next line.
static void mouse(QWidget *target, QEvent::Type type, QPoint global, Qt::MouseButton button,
                  Qt::MouseButtons buttons)
{
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void TestShell::dragFilterMovesCanMoveWindows()
{
    QWidget window;
    window.setProperty("CanMove", true);
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.resize(200, 100);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();

    // The window is grabbed 10 pixels right of and 10 below its top-left corner.
    mouse(&window, QEvent::MouseButtonPress, start + QPoint(10, 10), Qt::LeftButton,
          Qt::LeftButton);
    // The first move keeps the grab point under the mouse: no jump.
    mouse(&window, QEvent::MouseMove, start + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start);
    // The mouse moves by (50,30) from the grab point, so the window moves by the same amount:
    // start+(60,40) minus the (10,10) grab offset gives start+(50,30).
    mouse(&window, QEvent::MouseMove, start + QPoint(60, 40), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(50, 30));
    mouse(&window, QEvent::MouseButtonRelease, start + QPoint(60, 40), Qt::LeftButton,
          Qt::NoButton);
    // After the release a move without a button does nothing.
    mouse(&window, QEvent::MouseMove, start + QPoint(160, 140), Qt::NoButton, Qt::NoButton);
    QCOMPARE(window.pos(), start + QPoint(50, 30));
}

void TestShell::dragFilterLeavesOtherButtons()
{
    QWidget plain;
    plain.resize(100, 100);
    plain.move(50, 50);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    const QPoint start = plain.pos();
    mouse(&plain, QEvent::MouseButtonPress, start + QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
    mouse(&plain, QEvent::MouseMove, start + QPoint(55, 55), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(plain.pos(), start); // no "CanMove": never dragged

    // A right-button press is not consumed, so context menus still open.
    QWidget window;
    window.setProperty("CanMove", true);
    // No exposure wait is needed here, because the filter is called directly rather than through
    // delivered events.
    window.resize(100, 100);
    window.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), window.mapToGlobal(QPoint(5, 5)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QVERIFY(!appInit->eventFilter(&window, &press));
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(5, 5), window.mapToGlobal(QPoint(5, 5)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    // For the release the filter answers true, so a right-button release does not reach the window
    // even though the press did.
    QVERIFY(appInit->eventFilter(&window, &release));
}

void TestShell::promptCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Ctrl+S") << "ctrl+s";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close button") << "close";
}

void TestShell::promptCloses()
{
    QFETCH(QString, how);
    MessageBox box;
    // The title comes first, then the message; the title label shows it as soon as setText
    // returns.
    box.setText("Prompt", "Please confirm whether COM7 exists or has been occupied!");
    QCOMPARE(box.findChild<QLabel *>("label_title")->text(), QStringLiteral("Prompt"));
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(box.property("CanMove").toBool());
    bool closed = false;
    // Both timers are parented to the box and fire from inside exec's event loop. This one closes
    // the box the row's way after 50 ms, and each way must end exec with a result other than 99.
    QTimer::singleShot(50, &box, [&box, &how] {
        if (how == "ok")
            box.findChild<QPushButton *>("ok")->click();
        else if (how == "ctrl+s")
            QTest::keyClick(&box, Qt::Key_S, Qt::ControlModifier);
        else if (how == "esc")
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.findChild<QPushButton *>("close_pbtn")->click();
    });
    // The test's own way out; it goes with the box, so it cannot fire in a later test.
    QTimer::singleShot(2000, &box, [&box] { box.done(99); });
    const int result = box.exec();
    // Only the 2-second fallback answers 99, so any other result means the row's way of closing
    // worked.
    closed = result != 99;
    QVERIFY2(closed, qPrintable(how));
}

void TestShell::promptKeepsItsTextsOnLanguageChange()
{
    MessageBox box;
    box.setText("Prompt", "Message");
    // The event is sent straight to the box. The texts given to setText must survive the
    // retranslation, and the OK button keeps its text.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&box, &change);
    QCOMPARE(box.findChild<QLabel *>("label_title")->text(), QStringLiteral("Prompt"));
    QCOMPARE(box.findChild<QLabel *>("text_lb")->text(), QStringLiteral("Message"));
    QCOMPARE(box.findChild<QPushButton *>("ok")->text(), QStringLiteral("OK"));
}

void TestShell::skins_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("colour");
    QTest::newRow("blue") << ":/qss/staticfile/qss/blue.css"
                          << "#e3efff";
    QTest::newRow("black") << ":/qss/staticfile/qss/black.css"
                           << "#e6e6e6";
}

void TestShell::skins()
{
    QFETCH(QString, path);
    QFETCH(QString, colour);
    GlobalObject::loadStyleSheet(path);
    // The Button colour comes from the sheet: blue gives #e3efff and black #e6e6e6. The sheet
    // itself is applied whole, starting with its QPalette rule.
    QCOMPARE(qApp->palette().color(QPalette::Button).name(), colour);
    QVERIFY(qApp->styleSheet().startsWith("QPalette{background:"));
    QVERIFY(qApp->styleSheet().contains("QWidget#widget_title"));
}

void TestShell::invalidSkinColourKeepsPalette()
{
    // Black is loaded first, so the palette holds a known colour that the bad sheet must leave
    // unchanged.
    GlobalObject::loadStyleSheet(":/qss/staticfile/qss/black.css");
    QTemporaryDir dir;
    const QString path = dir.filePath("odd.css");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("QPalette{background:notacolour;}\nQLabel{font-weight:bold;}\n");
    file.close();
    // "notacolour" is no colour. The rest of the sheet is still applied, as the QLabel rule shows,
    // but the palette keeps black's #e6e6e6.
    GlobalObject::loadStyleSheet(path);
    QVERIFY(qApp->styleSheet().contains("QLabel{font-weight:bold;}"));
    QCOMPARE(qApp->palette().color(QPalette::Button).name(), QStringLiteral("#e6e6e6"));
    // A sheet that cannot be opened changes nothing at all.
    GlobalObject::loadStyleSheet(":/qss/staticfile/qss/missing.css");
    QVERIFY(qApp->styleSheet().contains("QLabel{font-weight:bold;}"));
    // Restores the blue skin, so cases after this one do not run under the odd sheet.
    GlobalObject::loadStyleSheet(":/qss/staticfile/qss/blue.css");
}

void TestShell::titleButtonIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("icon");
    QTest::newRow("min") << "min" << true;
    QTest::newRow("max") << "max" << true;
    QTest::newRow("normal") << "normal" << true;
    QTest::newRow("close") << "close" << true;
    QTest::newRow("Close (case matters)") << "Close" << false;
    QTest::newRow("empty") << "" << false;
}

void TestShell::titleButtonIcons()
{
    QFETCH(QString, name);
    QFETCH(bool, icon);
    QPushButton button;
    // A non-null icon is set first, so rows that expect no icon show that setTitleButtonIcon
    // clears the icon rather than leaving it alone.
    button.setIcon(QIcon(":/images/staticfile/images/title_16.png"));
    GlobalObject::setTitleButtonIcon(&button, name);
    QCOMPARE(!button.icon().isNull(), icon);
}

void TestShell::fileExistsOnlyForFiles()
{
    TempConfig config;
    // Gives false for the config's path, and for the ini path while no file is there.
    QVERIFY(!fileExists(config.path()));
    QVERIFY(!fileExists(config.iniPath()));
    QFile file(config.iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // A file of zero bytes counts as existing.
    QVERIFY(fileExists(config.iniPath()));
}

void TestShell::chineseTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    QTest::newRow("title") << "label_title"
                           << "Plain Tiled-Wall Desk"
                           << "经典墙控台";
    QTest::newRow("open") << "port_open_btn"
                          << "Open"
                          << "连接串口/无线";
    QTest::newRow("language names the other") << "language_btn"
                                              << "Chinese"
                                              << "English";
    QTest::newRow("splice") << "single_btn"
                            << "Splice"
                            << "拼接";
    QTest::newRow("single") << "run_btn"
                            << "Single"
                            << "单显";
    QTest::newRow("save") << "save_btn"
                          << "Save"
                          << "保存预案";
    QTest::newRow("boot") << "on_btn"
                          << "Boot"
                          << "开机";
    QTest::newRow("4K stays") << "_4k_btn"
                              << "4K"
                              << "4K";
    QTest::newRow("signal group") << "groupBox"
                                  << "Signal"
                                  << "信号选择";
    QTest::newRow("status") << "usertype_lb"
                            << "Permission : User"
                            << "权限 : 用户";
}

void TestShell::chineseTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    // Declared before the window, so it outlives it.
    TempConfig config;
    Vexilo_Windows window;
    // Looks the widget up by object name on every call and reads a label's text, a button's text
    // or a group box's title; a name not found, or any other kind of widget, gives an empty
    // string.
    auto text = [&window, &name]() -> QString {
        QWidget *widget = window.findChild<QWidget *>(name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            return label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            return button->text();
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            return group->title();
        return QString();
    };
    QCOMPARE(text(), english);
    // Each click switches the language. processEvents lets the queued work of the switch run
    // before the text is read, and a second click must bring the English text back.
    window.findChild<QToolButton *>("language_btn")->click();
    QCoreApplication::processEvents();
    QCOMPARE(text(), chinese);
    window.findChild<QToolButton *>("language_btn")->click();
    QCoreApplication::processEvents();
    QCOMPARE(text(), english);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
