// The feature windows as the operator meets them: chrome and centring over
// every window, the about box's "Up" option through config.ini, the rename
// window's signal, the texts in both languages and what survives a language
// change.

#include "console/resources.h"
#include "features/aboutdialog.h"
#include "features/addersetwindows.h"
#include "features/changenamewindows.h"
#include "features/debugwindows.h"
#include "features/playsetwindows.h"
#include "features/remotecontrolwindows.h"
#include "frame/globalobject.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"
#include "support/typetext.h"
#include "support/windowmaker.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

// Each entry pairs a window's name with the function that builds it. The data rows store an index
// into this table, found by name, so names must be unique: the first match wins.
const WindowMaker makers[] = {
    { "AboutDialog", makeWindow<AboutDialog> },
    { "PlaySetWindows", makeWindow<PlaySetWindows> },
    { "AdderSetWindows", makeWindow<AdderSetWindows> },
    { "RemoteControlWindows", makeWindow<RemoteControlWindows> },
    { "ChangeNameWindows", makeWindow<ChangeNameWindows> },
    { "DebugWindows", makeWindow<DebugWindows> },
};

// Searches the table linearly. An unknown name ends the whole run through qFatal, so a misspelt
// data row fails loudly instead of testing some other window. The -1 only completes the return
// paths.
int makerIndex(const char *name)
{
    for (int i = 0; i < int(std::size(makers)); ++i) {
        if (qstrcmp(makers[i].name, name) == 0)
            return i;
    }
    qFatal("no window %s", name);
    return -1;
}

// The window's text at a place: "object" for the text (or title) of a
// widget, "object/placeholder" for a placeholder.
QString textAt(QWidget *window, const QString &place)
{
    // For "command_le/placeholder" this gives ["command_le", "placeholder"]. The part after the
    // slash only asks for the placeholder; its wording is never checked.
    const QStringList parts = place.split(QLatin1Char('/'));
    // "window" stands for the window itself. Any other name is found among the window's
    // descendants by object name, and the first match is used.
    QObject *object = parts.at(0) == QLatin1String("window")
        ? window
        : window->findChild<QObject *>(parts.at(0));
    // A missing object gives a text such as "<no label_title>". The comparison then fails and
    // names the object instead of dereferencing null.
    if (!object)
        return QStringLiteral("<no %1>").arg(parts.at(0));
    // The placeholder is read as a property, so the same path serves both the line edit and the
    // text browser.
    if (parts.size() > 1)
        return object->property("placeholderText").toString();
    if (object == window)
        return window->windowTitle();
    // A group box holds its caption as its title, not as a text property.
    if (auto *box = qobject_cast<QGroupBox *>(object))
        return box->title();
    // Any other object is read through its "text" property. An object without that property gives
    // an empty string.
    return object->property("text").toString();
}

// The application posts the language change to its windows.
void switchLanguage(bool chinese)
{
    // Either call leaves language-change events posted to the windows. Delivering them at once
    // lets the very next read see the new texts without running an event loop.
    if (chinese)
        GlobalObject::installTranslators();
    else
        GlobalObject::removeTranslators();
    // The null receiver delivers pending LanguageChange events to every object, not to one window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

// QtTest runs the private slots in the order they are declared. The "_data" slot of a test fills
// its rows before that test runs once per row.
class TestFeatureWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void chrome_data();
    void chrome();
    void showWindowFocuses_data();
    void showWindowFocuses();
    void remoteKeys();
    void playRadioSets();

    void upOptionLoaded_data();
    void upOptionLoaded();
    void upOptionSaved_data();
    void upOptionSaved();

    void rename_data();
    void rename();
    void renameWindowsAreIndependent();

    void texts_data();
    void texts();
    void languageChangeKeepsValues();
    void addressDigits_data();
    void addressDigits();
};

void TestFeatureWindows::initTestCase()
{
    // Runs once, before any test builds a window.
    initResources();
}

void TestFeatureWindows::chrome_data()
{
    // Holds the index into makers, not the name, so each row builds a fresh window of its own.
    QTest::addColumn<int>("maker");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("titleLabel");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("windowTitle"); // never shown, but set

    auto row = [](const char *name, const char *objectName, QSize size, const char *label,
                  const char *title, const char *windowTitle) {
        // The row's name doubles as the maker's name. A row titled differently from its makers
        // entry stops the run in makerIndex.
        QTest::newRow(name) << makerIndex(name) << objectName << size << label << title
                            << windowTitle;
    };
    // The about box alone keeps its caption in label_title_2; every other window uses label_title.
    row("AboutDialog", "AboutDialog", { 229, 176 }, "label_title_2", "About", "Dialog");
    row("PlaySetWindows", "PlaySetWindows", { 580, 529 }, "label_title", "Multi-Media", "Form");
    row("AdderSetWindows", "AdderSetWindows", { 400, 267 }, "label_title", "Address set", "Form");
    // This window's object name differs from its class name.
    row("RemoteControlWindows", "RemoteControl", { 291, 337 }, "label_title", "Virtual remote",
        "Form");
    row("ChangeNameWindows", "ChangeNameWindows", { 251, 178 }, "label_title", "Rename", "Form");
    row("DebugWindows", "DebugWindows", { 281, 357 }, "label_title", "Debug", "Form");
}

void TestFeatureWindows::chrome()
{
    QFETCH(int, maker);
    QFETCH(QString, objectName);
    QFETCH(QSize, size);
    QFETCH(QString, titleLabel);
    QFETCH(QString, title);
    QFETCH(QString, windowTitle);

    // Gives the window a config.ini of its own, at config.iniPath(), for the length of the test.
    TempConfig config;
    std::unique_ptr<QWidget> window(makers[maker].make());
    const QRect desktop = QApplication::desktop()->geometry();
    // Each operand halved on its own, from the desktop's (0, 0).
    const QPoint centred(desktop.width() / 2 - size.width() / 2,
                         desktop.height() / 2 - size.height() / 2);
    // Checked before use, since its icon is read and the button is clicked below.
    auto *close = part<QPushButton>(window.get(), "close_pbtn");
    QVERIFY(close);

    // Collecting every property in one list makes a single failing comparison print all of them
    // side by side.
    const QStringList state = {
        window->objectName(),
        window->isHidden() ? "hidden" : "shown",
        window->windowFlags() == (Qt::Window | Qt::FramelessWindowHint) ? "frameless only"
                                                                        : "other flags",
        window->property("CanMove").toBool() ? "moves" : "fixed",
        window->testAttribute(Qt::WA_QuitOnClose) ? "quits" : "stays",
        close->icon().isNull() ? "no close icon" : "close icon",
        window->windowTitle(),
        textAt(window.get(), titleLabel),
    };
    QCOMPARE(state,
             QStringList({ objectName, "hidden", "frameless only", "moves", "stays", "close icon",
                           windowTitle, title }));
    QCOMPARE(window->size(), size);
    // With a 1920x1080 desktop and the about box's 229x176, this expects 960 - 114 = 846 and 540 -
    // 88 = 452. That is one pixel right of (1920 - 229) / 2 = 845, so the halving order matters.
    QCOMPARE(window->pos(), centred);

    // The title-bar button only hides: the same object opens again.
    window->show();
    // The window is shown and exposed first, so the click hides a window that was really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    close->click();
    // The unique_ptr still owns the window: hiding does not delete it.
    QVERIFY(window->isHidden());
}

void TestFeatureWindows::showWindowFocuses_data()
{
    QTest::addColumn<int>("maker");
    QTest::addColumn<QString>("field");
    // Only these two windows have a showWindow that places focus. Each row names the line edit
    // expected to take it.
    QTest::newRow("AdderSetWindows") << makerIndex("AdderSetWindows") << "num_le";
    QTest::newRow("DebugWindows") << makerIndex("DebugWindows") << "command_le";
}

void TestFeatureWindows::showWindowFocuses()
{
    QFETCH(int, maker);
    QFETCH(QString, field);
    std::unique_ptr<QWidget> window(makers[maker].make());
    auto *edit = part<QLineEdit>(window.get(), qPrintable(field));
    // The else branch casts to DebugWindows, which holds only because no other window has a row
    // here.
    if (auto *address = qobject_cast<AdderSetWindows *>(window.get()))
        address->showWindow();
    else
        qobject_cast<DebugWindows *>(window.get())->showWindow();
    // Focus is only given inside the active window, so the check waits for activation, not just
    // exposure.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(), edit);
}

// The keys carry the properties the skins may select them by; the form
// holds them at fixed places.
void TestFeatureWindows::remoteKeys()
{
    RemoteControlWindows remote;
    QStringList keys;
    // findChildren searches recursively in creation order, so the expected list below encodes the
    // form's order of keys as well.
    for (auto *key : part<QWidget>(&remote, "widget_main")->findChildren<QPushButton *>()) {
        QStringList flags;
        // Only dynamic properties that read true are listed. For example, off_btn gives "off_btn
        // 10,20 65x25 remoteoff"; a key with none would end in a blank.
        for (const QByteArray &name : key->dynamicPropertyNames()) {
            if (key->property(name).toBool())
                flags << QString::fromLatin1(name);
        }
        keys << QStringLiteral("%1 %2,%3 %4x%5 %6")
                    .arg(key->objectName())
                    .arg(key->x())
                    .arg(key->y())
                    .arg(key->width())
                    .arg(key->height())
                    .arg(flags.join(QLatin1Char(',')));
    }
    QCOMPARE(keys,
             QStringList({ "off_btn 10,20 65x25 remoteoff", "on_btn 220,20 65x25 remoteon",
                           "adjust_btn 10,60 65x25 remotebtn", "mode_btn 220,60 65x25 remotebtn",
                           "up_btn 80,110 65x25 remotebtn", "menu_btn 220,110 65x25 remotebtn",
                           "left_btn 10,150 65x25 remotebtn", "enter_btn 80,150 65x25 remotebtn",
                           "right_btn 150,150 65x25 remotebtn", "down_btn 80,190 65x25 remotebtn",
                           "exit_btn 220,190 65x25 remotebtn", "play_btn 10,260 65x25 remotebtn",
                           "pause_btn 80,260 65x25 remotebtn", "pre_btn 150,260 65x25 remotebtn",
                           "next_btn 220,260 65x25 remotebtn" }));
}

// Five exclusive sets, one per group box; nothing checked at start, and a
// check stays where the operator put it.
void TestFeatureWindows::playRadioSets()
{
    PlaySetWindows play;
    play.setPermitted(true);
    QStringList sets;
    // groupBox_4 is left out: by its texts below it holds the keyboard buttons, not a radio set.
    for (const char *box : { "groupBox", "groupBox_2", "groupBox_3", "groupBox_5", "groupBox_6" }) {
        QStringList names;
        for (auto *radio : part<QWidget>(&play, box)->findChildren<QRadioButton *>()) {
            // A star marks a checked radio. The expected sets carry none, so every set starts
            // unchecked.
            names << radio->objectName() + (radio->isChecked() ? "*" : "");
            // An auto-exclusive radio is exclusive with its siblings, so each group box's radios
            // form one set.
            QVERIFY(radio->autoExclusive());
        }
        sets << names.join(QLatin1Char(' '));
    }
    QCOMPARE(sets,
             QStringList({ "pic_rbtn video_rbtn", "bvp_rbtn0 bvp_rbtn1 bvp_rbtn2 bvp_rbtn3",
                           "no1_btn no2_btn no3_btn no4_btn no5_btn no6_btn no7_btn auto_btn",
                           "cycle_btn manual_btn", "deg_rbtn0 deg_rbtn1 deg_rbtn2 deg_rbtn3" }));
    part<QRadioButton>(&play, "no3_btn")->setChecked(true);
    part<QRadioButton>(&play, "deg_rbtn2")->setChecked(true);
    // Shown, closed with the title-bar button, then shown again: the checks must survive the hide,
    // since the same object reopens.
    play.show();
    part<QPushButton>(&play, "close_pbtn")->click();
    play.show();
    QVERIFY(part<QRadioButton>(&play, "no3_btn")->isChecked());
    QVERIFY(part<QRadioButton>(&play, "deg_rbtn2")->isChecked());
    QVERIFY(!part<QRadioButton>(&play, "pic_rbtn")->isChecked());
}

void TestFeatureWindows::upOptionLoaded_data()
{
    QTest::addColumn<QString>("key"); // written before the box is built; empty: no file
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("checked");

    // Without a file the dialog keeps the check its form gives.
    QTest::newRow("no file: the form's check") << "" << QVariant() << true;
    // A file whose About group lacks UpCheck reads as 0, not as the form's check.
    QTest::newRow("group without the key unchecks") << "About/Other" << QVariant(1) << false;
    QTest::newRow("0 unchecks") << "About/UpCheck" << QVariant(0) << false;
    // 0 and 2 are the numbers of Qt::Unchecked and Qt::Checked, the same values upOptionSaved
    // expects stored. Any other number, such as 1 or 7, keeps the form's check.
    QTest::newRow("2 checks") << "About/UpCheck" << QVariant(2) << true;
    QTest::newRow("1 leaves the form's check") << "About/UpCheck" << QVariant(1) << true;
    QTest::newRow("7 leaves the form's check") << "About/UpCheck" << QVariant(7) << true;
    // QVariant converts "on" to the integer 0, so it unchecks just as 0 does.
    QTest::newRow("not a number reads as 0") << "About/UpCheck" << QVariant("on") << false;
    // QSettings INI groups differ by case here, so "about" is another group and the form's check
    // stays.
    QTest::newRow("group of other case is not read") << "about/UpCheck" << QVariant(0) << true;
}

void TestFeatureWindows::upOptionLoaded()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, checked);

    TempConfig config;
    if (!key.isEmpty()) {
        // The QSettings object goes out of scope at the closing brace, which writes the file
        // before the dialog below reads it.
        QSettings ini(config.iniPath(), QSettings::IniFormat);
        ini.setValue(key, value);
    }
    AboutDialog about;
    QCOMPARE(part<QCheckBox>(&about, "upCheck")->isChecked(), checked);
    QCOMPARE(about.isUpCheck(), checked); // the option follows the box from the start
}

void TestFeatureWindows::upOptionSaved_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("stored");

    QTest::newRow("title button, unchecked") << "button" << false << 0;
    QTest::newRow("title button, checked") << "button" << true << 2;
    QTest::newRow("Esc, unchecked") << "escape" << false << 0;
    QTest::newRow("Esc, checked") << "escape" << true << 2;
    QTest::newRow("system close") << "close" << false << 0;
}

void TestFeatureWindows::upOptionSaved()
{
    QFETCH(QString, how);
    QFETCH(bool, checked);
    QFETCH(int, stored);

    TempConfig config;
    {
        AboutDialog about;
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        // Setting the opposite state first makes the wanted state a real change. Setting a check
        // box to the state it already has emits no toggle.
        part<QCheckBox>(&about, "upCheck")->setChecked(!checked);
        part<QCheckBox>(&about, "upCheck")->setChecked(checked);
        QCOMPARE(about.isUpCheck(), checked);
        if (how == QLatin1String("button"))
            part<QPushButton>(&about, "close_pbtn")->click();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&about, Qt::Key_Escape);
        else
            about.close();
        QVERIFY(about.isHidden());
    }
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value("About/UpCheck").toInt(), stored);
    // Saving writes this one key and nothing else to the file.
    QCOMPARE(ini.allKeys(), QStringList { "About/UpCheck" });

    // A fresh dialog reads back what the closed one stored, completing the round trip.
    AboutDialog reread;
    QCOMPARE(reread.isUpCheck(), checked);
}

void TestFeatureWindows::rename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed"); // typed over the selected name; null: untouched
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("emitted");

    // A null typed string leaves the selected name untouched, while an empty one erases it and
    // types nothing. The two rows differ only in that.
    QTest::newRow("Modify, unchanged name")
        << "Scene 3" << QString() << "modify_btn" << QStringList { "Scene 3" };
    QTest::newRow("Modify, typed name") << "Scene 3"
                                        << "Lobby"
                                        << "modify_btn" << QStringList { "Lobby" };
    // The empty name is still emitted: nothing here refuses it.
    QTest::newRow("Modify, empty name") << "Scene 3"
                                        << ""
                                        << "modify_btn" << QStringList { "" };
    QTest::newRow("Modify, blanks kept") << "Scene 3"
                                         << "  Hall "
                                         << "modify_btn" << QStringList { "  Hall " };
    // "cancle_btn" is the button's object name as the form spells it.
    QTest::newRow("Cancel") << "Scene 3"
                            << "Lobby"
                            << "cancle_btn" << QStringList {};
    QTest::newRow("title button") << "Scene 3"
                                  << "Lobby"
                                  << "close_pbtn" << QStringList {};
}

void TestFeatureWindows::rename()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QStringList, emitted);

    ChangeNameWindows window;
    // The spy records each emission's arguments in order, so names can be rebuilt from it below.
    QSignalSpy renamed(&window, &ChangeNameWindows::setname);
    window.setText(name);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *field = part<QLineEdit>(&window, "chname_le");
    // setText leaves the whole name selected and the field focused, so the first key typed
    // replaces it.
    QCOMPARE(field->selectedText(), name);
    QCOMPARE(QApplication::focusWidget(), field);
    if (!typed.isNull()) {
        QTest::keyClick(field, Qt::Key_Backspace); // the selection goes at once
        QTest::keyClicks(field, typed);
    }
    // Enter in the field does nothing.
    QTest::keyClick(field, Qt::Key_Return);
    // Return in the field must not emit: only the Modify button does.
    QCOMPARE(renamed.count(), 0);
    part<QPushButton>(&window, qPrintable(button))->click();

    QStringList names;
    // Each emission's first argument is the name that was sent.
    for (const QList<QVariant> &emission : renamed)
        names << emission.at(0).toString();
    QCOMPARE(names, emitted);
    // Every button hides the window, whether or not it emitted.
    QVERIFY(window.isHidden());
}

void TestFeatureWindows::renameWindowsAreIndependent()
{
    // Two instances, as two uses of the rename window could have. Each spy must see only its own
    // window's emissions.
    ChangeNameWindows scenes;
    ChangeNameWindows inputs;
    QSignalSpy sceneNames(&scenes, &ChangeNameWindows::setname);
    QSignalSpy inputNames(&inputs, &ChangeNameWindows::setname);
    scenes.setText(QStringLiteral("Scene 1"));
    inputs.setText(QStringLiteral("Input 4"));
    // The field is set directly, not typed: this test is about which window emits, not about the
    // keys.
    part<QLineEdit>(&scenes, "chname_le")->setText(QStringLiteral("Morning"));
    part<QPushButton>(&scenes, "modify_btn")->click();
    QCOMPARE(sceneNames.count(), 1);
    QCOMPARE(inputNames.count(), 0);
    QCOMPARE(part<QLineEdit>(&inputs, "chname_le")->text(), QStringLiteral("Input 4"));
}

void TestFeatureWindows::texts_data()
{
    QTest::addColumn<int>("maker");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    auto row = [](const char *window, const char *place, const char *english, const char *chinese) {
        // The row name joins window and place, such as "DebugWindows command_le/placeholder".
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(window, place)))
            << makerIndex(window) << place << QString::fromUtf8(english)
            << QString::fromUtf8(chinese);
    };
    // Window titles and the version label read the same in both languages; these rows check that
    // they stay so.
    row("AboutDialog", "window", "Dialog", "Dialog");
    row("AboutDialog", "label_title_2", "About", "版本信息");
    row("AboutDialog", "look_pbtn", "Version", "软件版本查看");
    row("AboutDialog", "upCheck", "Up", "高版本");
    row("AboutDialog", "label", "Tiled Wall Steward", "墙面管家");
    row("AboutDialog", "label_2", "Version 2.5", "Version 2.5");

    row("PlaySetWindows", "window", "Form", "Form");
    row("PlaySetWindows", "label_title", "Multi-Media", "播放设置");
    row("PlaySetWindows", "groupBox", "Selection of boot playback mode", "开机播放模式选择");
    row("PlaySetWindows", "pic_rbtn", "Picture", "图片");
    row("PlaySetWindows", "video_rbtn", "Video", "视频");
    row("PlaySetWindows", "groupBox_2", "Boot video playback selection(sec)",
        "开机视频播放选择(秒)");
    row("PlaySetWindows", "bvp_rbtn0", "loop", "循环");
    row("PlaySetWindows", "bvp_rbtn1", "10", "10");
    row("PlaySetWindows", "bvp_rbtn3", "30", "30");
    row("PlaySetWindows", "groupBox_3", "Picture playback special effects selection",
        "图片播放特效选择");
    row("PlaySetWindows", "no1_btn", "NO.1", "特效1");
    row("PlaySetWindows", "no7_btn", "NO.7", "特效7");
    row("PlaySetWindows", "auto_btn", "Auto", "自动");
    row("PlaySetWindows", "groupBox_4", "Master keyboard", "主控键盘");
    row("PlaySetWindows", "up_btn", "UP", "上");
    row("PlaySetWindows", "left_btn", "LEFT", "左");
    row("PlaySetWindows", "enter_btn", "ENTER", "确认");
    row("PlaySetWindows", "right_btn", "RIGHT", "右");
    row("PlaySetWindows", "down_btn", "DOWN", "下");
    row("PlaySetWindows", "play_btn", "PLAY", "播放");
    row("PlaySetWindows", "pause_btn", "PAUSE", "暂停");
    row("PlaySetWindows", "pre_btn", "PRE", "上一");
    row("PlaySetWindows", "next_btn", "NEXT", "下一");
    row("PlaySetWindows", "exit_btn", "EXIT", "退出");
    row("PlaySetWindows", "groupBox_5", "Multimedia playback options", "多媒体播放选择");
    row("PlaySetWindows", "cycle_btn", "Automatic cycle", "开机自动循环");
    row("PlaySetWindows", "manual_btn", "Manual selection", "开机手动选择");
    row("PlaySetWindows", "groupBox_6", "Picture angle selection(deg)", "图片角度选择(度)");
    row("PlaySetWindows", "deg_rbtn3", "270", "270");

    row("AdderSetWindows", "window", "Form", "Form");
    row("AdderSetWindows", "label_title", "Address set", "地址设置");
    row("AdderSetWindows", "groupBox", "Address set", "地址设置");
    row("AdderSetWindows", "label", "Input seq", "输入序列号");
    row("AdderSetWindows", "label_2", "Row addr", "行地址");
    row("AdderSetWindows", "label_3", "Column addr", "列地址");
    row("AdderSetWindows", "setadder_btn", "set addr", "设置地址");
    row("AdderSetWindows", "lock_btn", "lock addr", "锁定地址");
    row("AdderSetWindows", "getnum_btn", "Get seq", "获取序列号");
    row("AdderSetWindows", "lookadd_btn", "Look addr", "查看地址");
    row("AdderSetWindows", "unlock_btn", "unlock addr", "解锁地址");

    row("RemoteControlWindows", "window", "Form", "Form");
    row("RemoteControlWindows", "label_title", "Virtual remote", "虚拟遥控");
    row("RemoteControlWindows", "off_btn", "OFF", "关");
    row("RemoteControlWindows", "on_btn", "ON", "开");
    row("RemoteControlWindows", "adjust_btn", "AUTO", "自动");
    row("RemoteControlWindows", "mode_btn", "MODE", "信源");
    row("RemoteControlWindows", "up_btn", "UP", "上");
    row("RemoteControlWindows", "menu_btn", "MENU", "菜单");
    row("RemoteControlWindows", "left_btn", "LEFT", "左");
    row("RemoteControlWindows", "enter_btn", "ENTER", "确认");
    row("RemoteControlWindows", "right_btn", "RIGHT", "右");
    row("RemoteControlWindows", "down_btn", "DOWN", "下");
    row("RemoteControlWindows", "exit_btn", "EXIT", "退出");
    row("RemoteControlWindows", "play_btn", "PLAY", "播放");
    row("RemoteControlWindows", "pause_btn", "PAUSE", "暂停");
    row("RemoteControlWindows", "pre_btn", "PRE", "上一");
    row("RemoteControlWindows", "next_btn", "NEXT", "下一");

    row("ChangeNameWindows", "window", "Form", "Form");
    row("ChangeNameWindows", "label_title", "Rename", "更改名称");
    row("ChangeNameWindows", "label", "Enter a modified name", "输入更改名称");
    row("ChangeNameWindows", "modify_btn", "Modify", "修改");
    row("ChangeNameWindows", "cancle_btn", "Cancel", "取消");

    row("DebugWindows", "window", "Form", "Form");
    row("DebugWindows", "label_title", "Debug", "手动调试");
    row("DebugWindows", "label", "Send communication instructions (hex)",
        "发送通信指令（十六进制）");
    row("DebugWindows", "label_2", "for example：C6 11 22 20 02 BB", "例如：C6 11 22 20 02 BB");
    row("DebugWindows", "command_le/placeholder", "Please enter instructions here",
        "请在此处输入指令");
    row("DebugWindows", "label_3", "Feedback message：", "反馈消息：");
    row("DebugWindows", "result_tb/placeholder",
        "Note: The instruction sent successfully returns success, failure returns failed.",
        "注：指令发送成功返回success，失败返回failed。");
    row("DebugWindows", "send_btn", "Send", "发送");
    row("DebugWindows", "close_btn", "Close", "关闭");
}

// English from the form, Chinese once the console's catalogues are in, and
// English again when they go; the window is hidden throughout.
void TestFeatureWindows::texts()
{
    QFETCH(int, maker);
    QFETCH(QString, place);
    QFETCH(QString, english);
    QFETCH(QString, chinese);

    TempConfig config;
    std::unique_ptr<QWidget> window(makers[maker].make());
    // Read before, during and after Chinese. The single comparison comes only after switching
    // back, so a failing row never leaves the translators installed for the rows after it.
    const QString before = textAt(window.get(), place);
    switchLanguage(true);
    const QString translated = textAt(window.get(), place);
    switchLanguage(false);
    const QString after = textAt(window.get(), place);
    QCOMPARE(QStringList({ before, translated, after }),
             QStringList({ english, chinese, english }));
}

// The address window's fields take ASCII digits only: a full-width or
// Arabic-Indic digit would reach the frame as some other byte.
void TestFeatureWindows::addressDigits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const QString fullWidth = QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92");
    const QString arabicIndic = QString::fromUtf8("\xd9\xa1\xd9\xa2");
    QTest::newRow("number ASCII") << "num_le"
                                  << "1234"
                                  << "1234";
    // No non-ASCII digit gets through: the field stays empty.
    QTest::newRow("number full-width") << "num_le" << fullWidth << "";
    QTest::newRow("number Arabic-Indic") << "num_le" << arabicIndic << "";
    QTest::newRow("row ASCII") << "x_le"
                               << "255"
                               << "255";
    QTest::newRow("row full-width") << "x_le" << fullWidth << "";
    QTest::newRow("column Arabic-Indic") << "y_le" << arabicIndic << "";
    // The literal is split in two because "\x92" followed directly by "2" would be read as one
    // longer hex escape. Only the ASCII "1" and "2" survive, giving "12".
    QTest::newRow("column mixed") << "y_le"
                                  << QString::fromUtf8("1\xef\xbc\x92"
                                                       "2")
                                  << "12";
}

void TestFeatureWindows::addressDigits()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TempConfig config;
    AdderSetWindows window;
    auto *edit = part<QLineEdit>(&window, qPrintable(field));
    // The field may open holding a value, so it is emptied first. What remains is then exactly
    // what the typing left.
    edit->clear();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
}

// Re-texting touches texts only: typed values, results and checks stay.
void TestFeatureWindows::languageChangeKeepsValues()
{
    TempConfig config;
    AdderSetWindows address;
    // The debug window is permitted, and its send is refused with the text in kept below.
    DebugWindows debug;
    debug.setPermitted(true);
    ChangeNameWindows rename;
    PlaySetWindows play;
    AboutDialog about;

    part<QLineEdit>(&address, "num_le")->setText(QStringLiteral("12"));
    part<QLineEdit>(&address, "x_le")->setText(QStringLiteral("3"));
    part<QLineEdit>(&address, "y_le")->setText(QStringLiteral("4"));
    part<QLineEdit>(&debug, "command_le")->setText(QStringLiteral("C6 1"));
    part<QPushButton>(&debug, "send_btn")->click(); // a dangling digit: refused
    rename.setText(QStringLiteral("Scene 9"));
    part<QRadioButton>(&play, "video_rbtn")->setChecked(true);
    part<QCheckBox>(&about, "upCheck")->setChecked(false);

    // Reads every value afresh at each call, so each comparison sees the windows' state at that
    // moment.
    auto values = [&] {
        return QStringList {
            part<QLineEdit>(&address, "num_le")->text(),
            part<QLineEdit>(&address, "x_le")->text(),
            part<QLineEdit>(&address, "y_le")->text(),
            part<QLineEdit>(&debug, "command_le")->text(),
            part<QTextBrowser>(&debug, "result_tb")->toPlainText(),
            part<QLineEdit>(&rename, "chname_le")->text(),
            part<QRadioButton>(&play, "video_rbtn")->isChecked() ? "video" : "no video",
            about.isUpCheck() ? "up" : "not up",
        };
    };
    const QStringList kept {
        "12",      "3",     "4",     "C6 1", "not hexadecimal byte pairs: nothing sent",
        "Scene 9", "video", "not up"
    };
    // Compared three times: before any switch, in Chinese, and in English again.
    QCOMPARE(values(), kept);
    switchLanguage(true);
    QCOMPARE(values(), kept);
    switchLanguage(false);
    QCOMPARE(values(), kept);
}

// Builds the QApplication the windows need, then runs every private slot with its rows.
QTEST_MAIN(TestFeatureWindows)
#include "tst_featurewindows.moc"
