// The three configuration windows as the operator meets them: their forms
// and texts in both languages, a language switch that keeps every value,
// and a stored "Auto open" that opens the link at the next start.
#include "config/joinsettingwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/framebytes.h"
#include "support/ptypair.h"
#include "support/tempconfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Looks up a descendant by object name, searching the whole subtree. A missing or mistyped name
// stops the whole run through qFatal, with the name and window in the message, instead of handing
// a null pointer to the caller.
template<typename T>
T *child(QWidget *window, const char *objectName)
{
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

// Any name other than the first two yields the matrix window. chrome() then compares objectName
// with the requested name, so a misspelled row still fails there. The caller owns the new window;
// every caller here wraps it in a unique_ptr.
QWidget *makeWindow(const QString &name)
{
    if (name == QLatin1String("PortSettingWindows"))
        return new PortSettingWindows;
    if (name == QLatin1String("JoinSettingWindows"))
        return new JoinSettingWindows;
    return new MatrixConfigurationWindows;
}

// The visible text of a form object: a group's title, a tab's title, a
// field's placeholder, or the text.
QString textOf(QObject *object)
{
    // The order of these checks matters: each specific widget type must be tried before the
    // generic QWidget branch below, which every widget would match.
    if (auto *group = qobject_cast<QGroupBox *>(object))
        return group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    if (auto *spin = qobject_cast<QSpinBox *>(object))
        return spin->text();
    // Labels, buttons and tables also pass this cast. They fall through to the text property
    // unless their grandparent is a tab widget.
    if (auto *page = qobject_cast<QWidget *>(object)) {
        // A page of a tab widget sits in the tab widget's stack.
        if (page->parentWidget() && page->parentWidget()->parentWidget()) {
            if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget()))
                return tabs->tabText(tabs->indexOf(page));
        }
    }
    // An object without a text property gives an invalid variant, which converts to an empty
    // string. That is how matr_tablewidget and the empty show_image label compare equal to "".
    return object->property("text").toString();
}

void switchLanguage(bool chinese)
{
    // true installs the translators, false removes them and brings back the source English texts.
    if (chinese)
        GlobalObject::installTranslators();
    else
        GlobalObject::removeTranslators();
    QCoreApplication::processEvents(); // the change reaches the windows as posted events
}

QString items(QComboBox *box)
{
    // Joins the item texts in list order with commas, e.g. "COM12,COM3,ttyS0". A reordered or
    // re-translated list therefore changes the result.
    QStringList names;
    for (int index = 0; index < box->count(); ++index)
        names << box->itemText(index);
    return names.join(QLatin1Char(','));
}

// The values of every input control, by object name.
QString values(QWidget *window)
{
    // Builds one sorted snapshot string so that a single QCOMPARE catches any change to any input.
    // Labels match none of the branches and are skipped, and button texts are not recorded.
    // Translated captions therefore never count as a change, only values do.
    QStringList parts;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QString value;
        // A combo box records its text, its index and every item, e.g. "ttyS0@2
        // [COM12,COM3,ttyS0]". A box with no selection records an empty text and index -1.
        if (auto *box = qobject_cast<QComboBox *>(widget))
            value = QStringLiteral("%1@%2 [%3]")
                        .arg(box->currentText())
                        .arg(box->currentIndex())
                        .arg(items(box));
        else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            // An editable combo's line edit is its child. Recording it here as well would
            // duplicate the box's text under another name.
            if (qobject_cast<QComboBox *>(edit->parentWidget()))
                continue; // shown with its combo box
            value = edit->text();
        } else if (auto *spin = qobject_cast<QSpinBox *>(widget))
            value = QString::number(spin->value());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            value = button->isCheckable() ? (button->isChecked() ? "on" : "off") : QString();
        else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            // Concatenates every cell row by row, each followed by a space, so a changed cell
            // anywhere alters the value.
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    value += table->item(row, column)->text() + QLatin1Char(' ');
        } else
            continue;
        // The "(off)" suffix makes a control that becomes enabled or disabled count as a change,
        // even when its value stays the same.
        parts << widget->objectName() + "=" + value + (widget->isEnabled() ? "" : " (off)");
    }
    // Sorting makes the snapshot independent of the order in which findChildren returns the
    // widgets.
    parts.sort();
    return parts.join(QLatin1String("; "));
}

} // namespace

// Qt Test runs initTestCase once, then init, one test slot and cleanup for every slot. Each data
// row of a _data slot counts as its own run.
class TestConfigWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chrome_data();
    void chrome();
    void texts_data();
    void texts();
    void portLanguageRoundTrip();
    void wallLanguageRoundTrip();
    void matrixLanguageRoundTrip();
    void renamedInputsSurviveALanguageSwitch();
    void typedModelSurvivesALanguageSwitch_data();
    void typedModelSurvivesALanguageSwitch();
    void autoOpenAtStart_data();
    void autoOpenAtStart();

private:
    // A fresh temporary configuration for each test, made in init and dropped in cleanup.
    std::unique_ptr<TempConfig> config;
};

void TestConfigWindows::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestConfigWindows::init()
{
    // Each test gets its own configuration, so settings written by one test never reach the next.
    config = std::make_unique<TempConfig>();
    // These globals are reset to fixed values before every test, so a value one test leaves behind
    // does not reach another.
    selectedScreens = QStringList { "11" };
    matrixOutputs = { 1 };
    // A machine whose ports go by COM names: the form's list stays.
    PortSettingWindows::setPortLister([] { return QStringList { "COM1" }; });
}

void TestConfigWindows::cleanup()
{
    // Runs even after a failed QCOMPARE has returned from the test mid-switch, so the next test
    // never starts in Chinese.
    switchLanguage(false);
    // An empty lister drops the lambda, so no test's list of port names outlives it.
    PortSettingWindows::setPortLister({});
    config.reset();
    // Both globals are set back to these fixed English values so each test starts from them.
    titleText = QStringLiteral("Tiled-wall software");
    portStateText = QStringLiteral("Closed");
}

void TestConfigWindows::chrome_data()
{
    // An invalid minimum in a row means that window's minimum size is not checked.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("link") << "PortSettingWindows" << QSize(550, 471) << QSize();
    QTest::newRow("wall") << "JoinSettingWindows" << QSize(370, 298) << QSize();
    // The matrix window is expected at 823×569 once shown and must not shrink below 801×569.
    QTest::newRow("matrix") << "MatrixConfigurationWindows" << QSize(823, 569) << QSize(801, 569);
}

void TestConfigWindows::chrome()
{
    QFETCH(QString, window);
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    std::unique_ptr<QWidget> widget(makeWindow(window));

    QCOMPARE(widget->objectName(), window);
    QCOMPARE(widget->windowTitle(), QStringLiteral("Form"));
    // Compared for equality, so any flag beyond these two fails the test.
    QCOMPARE(widget->windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    QVERIFY(widget->property("CanMove").toBool());
    // Closing one of these windows must not quit the application.
    QVERIFY(!widget->testAttribute(Qt::WA_QuitOnClose));
    // A new window stays hidden until it is shown; the size is only checked after show().
    QVERIFY(widget->isHidden());
    if (minimum.isValid())
        QCOMPARE(widget->minimumSize(), minimum);

    // The skins style the title bar by these names.
    for (const char *name : { "widget_title", "widget_main", "menu_widget" })
        QVERIFY2(widget->findChild<QWidget *>(name), name);
    QVERIFY(child<QLabel>(widget.get(), "title_ico")->text().isEmpty());
    auto *close = child<QPushButton>(widget.get(), "close_pbtn");
    QCOMPARE(close->minimumSize(), QSize(30, 28));
    QCOMPARE(close->maximumSize(), QSize(30, 28));
    QCOMPARE(close->iconSize(), QSize(20, 20));
    QVERIFY(!close->icon().isNull());
    QVERIFY(close->text().isEmpty());

    // Shown in English it keeps its size; the title-bar button hides it.
    widget->show();
    QCOMPARE(widget->size(), size);
    // Clicking the title-bar close button must only hide the window, so the same object can be
    // shown again.
    close->click();
    QVERIFY(widget->isHidden());
}

void TestConfigWindows::texts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");

    // One expected text of one form object in both languages.
    struct Text
    {
        const char *object;
        const char *className;
        const char *english;
        const char *chinese; // null: the same in both languages
    };
    // Adds one row per text, named "window object", e.g. "PortSettingWindows label_title". A null
    // Chinese text repeats the English one. fromUtf8 keeps the non-ASCII literals intact.
    auto rows = [](const char *window, std::initializer_list<Text> texts) {
        for (const Text &text : texts) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(window, text.object)))
                << QString(window) << QString(text.object) << QString(text.className)
                << QString::fromUtf8(text.english)
                << QString::fromUtf8(text.chinese ? text.chinese : text.english);
        }
    };
    // The three COM1 boxes rely on the one-name lister installed in init.
    rows("PortSettingWindows",
         {
             { "label_title", "QLabel", "Port Setting", "通讯配置" },
             { "groupBox", "QGroupBox", "Connection mode", "连接方式" },
             { "seri_rbtn", "QRadioButton", "Serial port", "串口" },
             { "wire_rbtn", "QRadioButton", "Wireless network", "无线网络" },
             { "serialset_gb", "QGroupBox", "Serial port setting", "串口设置" },
             { "join_set", "QGroupBox", "Lcd", nullptr },
             { "label_3", "QLabel", "Port num", "端口号" },
             { "video_gb", "QGroupBox", "Video", nullptr },
             { "label_4", "QLabel", "Port num", "端口号" },
             { "vlink_cb", "QCheckBox", "Matrix linkage", "矩阵联动" },
             { "rvd_gb", "QGroupBox", "RGB/VGA/DVI/HDMI", nullptr },
             { "label_5", "QLabel", "Port num", "端口号" },
             { "dlink_cb", "QCheckBox", "Matrix linkage", "矩阵联动" },
             { "refresh_btn", "QPushButton", "Port refresh", "端口刷新" },
             { "wir_gb", "QGroupBox", "Wireless settings", "无线设置" },
             { "label", "QLabel", "IP Address", "IP地址" },
             { "addrip_lb", "QLineEdit", "127.0.0.1", nullptr },
             { "label_2", "QLabel", "Port", "端口" },
             { "port_lb", "QLineEdit", "8899", nullptr },
             { "auto_cb", "QCheckBox", "Auto open", "启动软件自动连接串口" },
             { "pt_ok_btn", "QPushButton", "OK", "确定" },
             { "lcd_port_cb", "QComboBox", "COM1", nullptr },
             { "video_cb", "QComboBox", "COM1", nullptr },
             { "rvd_cb", "QComboBox", "COM1", nullptr },
         });
    rows("JoinSettingWindows",
         {
             { "label_title", "QLabel", "Splice Setting", "拼接配置" },
             { "label", "QLabel", "User name", "用户名称" },
             { "username_lb", "QLineEdit", "Please enter user name", "请输入用户名" },
             { "label_2", "QLabel", "Splice", "拼接行列" },
             { "join_row_cb", "QComboBox", "3", nullptr },
             { "label_5", "QLabel", "Row", "行" },
             { "join_column_cb", "QComboBox", "3", nullptr },
             { "label_6", "QLabel", "Column", "列" },
             { "label_3", "QLabel", "User logo", "用户标志" },
             { "show_image", "QLabel", "", nullptr },
             { "pic_import_btn", "QPushButton", "Import", "导入图片" },
             { "confirm_btn", "QPushButton", "OK", "确定" },
             { "close_btn", "QPushButton", "Close", "关闭" },
         });
    // The tab_1, tab_2 and tab_3 rows are tab pages, so textOf reads their tab titles rather than
    // a text property. Note the leading and trailing spaces in " Matrix input amount ".
    rows("MatrixConfigurationWindows",
         {
             { "label_title", "QLabel", "Matrix Setting", "矩阵配置" },
             { "groupBox", "QGroupBox", "Matrix output to splice connection diagram",
               "矩阵输出到拼接器连接示意图" },
             { "matr_tablewidget", "QTableWidget", "", nullptr },
             { "one_to_one", "QPushButton", "Port match", "一对一接法" },
             { "label_2", "QLabel",
               "Manual configuration：starting from 1, 0 is empty, manual configuration must be "
               "digital",
               "手动配置：从1开始，0为空，手动配置必须为数字" },
             { "groupBox_5", "QGroupBox", "Matrix repair", "矩阵修复" },
             { "on_btn", "QPushButton", "On", "开" },
             { "off_btn", "QPushButton", "Off", "关" },
             { "groupBox_2", "QGroupBox", "Matrix Select", "矩阵厂家选择" },
             { "label_3", "QLabel", "Video matrix", "VIDEO矩阵" },
             { "video_cb", "QComboBox", "ACV", nullptr },
             { "label_4", "QLabel", "VGA matrix", "VGA矩阵" },
             { "vga_cb", "QComboBox", "AE-VGA", nullptr },
             { "label_5", "QLabel", "DVI matrix", "DVI矩阵" },
             { "dvi_cb", "QComboBox", "ANTAI", nullptr },
             { "label_6", "QLabel", "HDMI matrix", "HDMI矩阵" },
             { "hdmi_cb", "QComboBox", "AE-T", nullptr },
             { "label_7", "QLabel", "SDI matrix", "SDI矩阵" },
             { "sdi_cb", "QComboBox", "CZ-VGA", nullptr },
             { "groupBox_3", "QGroupBox", "Advanced settings", "高级设置" },
             { "tab_1", "QWidget", "ID", "矩阵ID" },
             { "label_8", "QLabel", "Video matrix", "VIDEO矩阵" },
             { "video_id", "QLineEdit", "01", nullptr },
             { "label_10", "QLabel", "VGA matrix", "VGA矩阵" },
             { "vga_id", "QLineEdit", "01", nullptr },
             { "label_9", "QLabel", "DVI matrix", "DVI矩阵" },
             { "dvi_id", "QLineEdit", "01", nullptr },
             { "label_11", "QLabel", "HDMI matrix", "HDMI矩阵" },
             { "hdmi_id", "QLineEdit", "01", nullptr },
             { "tab_2", "QWidget", "Response time", "响应时间" },
             { "label_12", "QLabel", "Response time", "响应时间" },
             { "rtime", "QSpinBox", "100", nullptr },
             { "label_14", "QLabel", "ms", "毫秒" },
             { "label_13", "QLabel", "Interval time", "间隔时间" },
             { "itime", "QSpinBox", "100", nullptr },
             { "label_15", "QLabel", "ms", "毫秒" },
             { "groupBox_4", "QGroupBox", "Instruction sending sequence", "指令发送顺序" },
             { "spreferred_rbt", "QRadioButton", "Screen preferred", "屏幕优先" },
             { "mpreferred_rbt", "QRadioButton", "Matrix preferred", "矩阵优先" },
             { "tab_3", "QWidget", " Matrix input amount ", "矩阵输入路数选择" },
             { "label_17", "QLabel", "Video matrix", "VIDEO矩阵" },
             { "vinputnum_le", "QLineEdit", "16", nullptr },
             { "label_18", "QLabel", "VGA matrix", "VGA矩阵" },
             { "vgainputnum_le", "QLineEdit", "16", nullptr },
             { "label_19", "QLabel", "DVI matrix", "DVI矩阵" },
             { "dinputnum_le", "QLineEdit", "16", nullptr },
             { "label_20", "QLabel", "HDMI matrix", "HDMI矩阵" },
             { "hinputnum_le", "QLineEdit", "16", nullptr },
             { "mat_ok_btn", "QPushButton", "OK", "确定" },
         });
}

void TestConfigWindows::texts()
{
    QFETCH(QString, window);
    QFETCH(QString, object);
    QFETCH(QString, className);
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    std::unique_ptr<QWidget> widget(makeWindow(window));
    QObject *found = widget->findChild<QObject *>(object);
    QVERIFY(found);
    // metaObject() gives the most derived class, so a subclass put in place of the expected class
    // also fails.
    QCOMPARE(QString(found->metaObject()->className()), className);
    // Combo boxes have no text property, so their shown text is taken from the current item
    // instead.
    auto shown = [found] {
        auto *box = qobject_cast<QComboBox *>(found);
        return box ? box->currentText() : textOf(found);
    };
    QCOMPARE(shown(), english);
    switchLanguage(true);
    QCOMPARE(shown(), chinese);
    // Switching back must restore the English text, not just leave the Chinese one in place.
    switchLanguage(false);
    QCOMPARE(shown(), english);
}

void TestConfigWindows::portLanguageRoundTrip()
{
    // Three names from one port scan. The refresh click below loads them into the port boxes.
    PortSettingWindows::setPortLister([] { return QStringList { "COM3", "ttyS0", "COM12" }; });
    PortSettingWindows window;
    child<QPushButton>(&window, "refresh_btn")->click();
    child<QComboBox>(&window, "lcd_port_cb")->setCurrentIndex(2);
    child<QComboBox>(&window, "video_cb")->setCurrentIndex(1);
    // An index of -1 leaves rvd_cb with no selection, and that empty state must survive the switch
    // too.
    child<QComboBox>(&window, "rvd_cb")->setCurrentIndex(-1);
    child<QCheckBox>(&window, "vlink_cb")->setChecked(true);
    child<QCheckBox>(&window, "auto_cb")->setChecked(true);
    child<QRadioButton>(&window, "wire_rbtn")->click();
    child<QLineEdit>(&window, "addrip_lb")->setText("127.0.0.1");
    child<QLineEdit>(&window, "port_lb")->setText("4001");
    const QString before = values(&window);
    // A language switch must not look like the operator confirming ports, so this signal has to
    // stay silent.
    QSignalSpy confirmed(&window, &PortSettingWindows::comSelectChange);
    // Switches to Chinese and then back to English. Both states must match the snapshot taken
    // before either switch.
    for (bool chinese : { true, false }) {
        switchLanguage(chinese);
        QCOMPARE(values(&window), before);
    }
    QCOMPARE(confirmed.count(), 0);
    // Pins the expected order: index 2 is ttyS0 in the list COM12,COM3,ttyS0, which is not the
    // order the lister returned.
    QVERIFY(before.contains("lcd_port_cb=ttyS0@2 [COM12,COM3,ttyS0]"));
}

void TestConfigWindows::wallLanguageRoundTrip()
{
    JoinSettingWindows window;
    window.setUserName("Hall B");
    // The stored size is 4 rows by 5 columns. The column box then shows "5" at index 4, as checked
    // at the end.
    window.setWallSize(4, 5);
    window.show();
    QLineEdit *rows = child<QComboBox>(&window, "join_row_cb")->lineEdit();
    // Types "12" into the row box without committing it, so the switch has to keep text that is
    // not yet an item.
    rows->clear();
    QTest::keyClicks(rows, "12");
    const QString before = values(&window);
    int sent = 0;
    // The window must not send its wall data just because the language changed.
    connect(&window, &JoinSettingWindows::senddata, this, [&sent] { ++sent; });
    for (bool chinese : { true, false }) {
        switchLanguage(chinese);
        QCOMPARE(values(&window), before);
    }
    QCOMPARE(sent, 0);
    QVERIFY(before.contains("join_column_cb=5@4"));
    QVERIFY(before.contains("username_lb=Hall B"));
}

void TestConfigWindows::matrixLanguageRoundTrip()
{
    MatrixConfigurationWindows window;
    // The table is 2×3, so item(1, 2) below is its last cell.
    window.resizeOutputTable(2, 3);
    child<QComboBox>(&window, "video_cb")->setCurrentIndex(27);
    child<QComboBox>(&window, "vga_cb")->setCurrentIndex(35);
    child<QComboBox>(&window, "dvi_cb")->setCurrentIndex(13);
    child<QComboBox>(&window, "hdmi_cb")->setCurrentIndex(44);
    child<QComboBox>(&window, "sdi_cb")->setCurrentIndex(1);
    child<QLineEdit>(&window, "video_id")->setText("7");
    child<QLineEdit>(&window, "hdmi_id")->setText("255");
    child<QLineEdit>(&window, "vinputnum_le")->setText("20");
    child<QLineEdit>(&window, "hinputnum_le")->setText("64");
    child<QSpinBox>(&window, "rtime")->setValue(30);
    child<QRadioButton>(&window, "spreferred_rbt")->setChecked(true);
    child<QTableWidget>(&window, "matr_tablewidget")->item(1, 2)->setText("9");
    child<QTabWidget>(&window, "matr_tabWidget")->setCurrentIndex(2);
    const QString before = values(&window);

    // Spies on the model and input-amount signals that the window sends to the main window.
    QSignalSpy models(&window, &MatrixConfigurationWindows::matrixSelectChange);
    QSignalSpy amounts(&window, &MatrixConfigurationWindows::matrixInputSizeChange);
    for (bool chinese : { true, false }) {
        // Cleared before each switch, so each language change is judged alone: it must emit
        // exactly the lists below.
        models.clear();
        amounts.clear();
        switchLanguage(chinese);
        QCOMPARE(values(&window), before);
        // Only the final values reach the main window, never a default.
        QCOMPARE(models,
                 QList<QVariantList>({ { "VIDEO", "samplex" },
                                       { "VGA", "VGA3" },
                                       { "DVI", "DVI09" },
                                       { "HDMI", "TK" },
                                       { "SDI", "CZ-DVI" } }));
        // Only the four ID boxes report an amount, in the order VIDEO, DVI, VGA, HDMI. DVI and VGA
        // keep the untouched value 16.
        QCOMPARE(
            amounts,
            QList<QVariantList>({ { "VIDEO", 20 }, { "DVI", 16 }, { "VGA", 16 }, { "HDMI", 64 } }));
    }
    // The chosen advanced-settings tab must also survive both switches.
    QCOMPARE(child<QTabWidget>(&window, "matr_tabWidget")->currentIndex(), 2);
}

// The main window keeps the names of a matrix's inputs; a language switch
// must not shrink the list to the default amount and grow it back numbered.
void TestConfigWindows::renamedInputsSurviveALanguageSwitch()
{
    Vexilo_Windows window;
    // The main window must already have created its matrix configuration window.
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    QVERIFY(matrix);
    child<QComboBox>(&window, "signal_type_cb")->setCurrentIndex(0); // VIDEO
    // Setting the VIDEO input amount to 20 must grow the main window's input list to 20 entries.
    child<QLineEdit>(matrix, "vinputnum_le")->setText("20");
    auto *inputs = child<QComboBox>(&window, "matrix_type_cb");
    QCOMPARE(inputs->count(), 20);
    // Entry 17 is the 18th input. It is renamed through the slot, called by name, and QVERIFY
    // checks that the slot was found.
    inputs->setCurrentIndex(17);
    QVERIFY(QMetaObject::invokeMethod(&window, "updateMInputName",
                                      Q_ARG(QString, QStringLiteral("Camera 18"))));
    // Two clicks: the first switches the language, the second switches it back. After each one the
    // list must keep 20 entries and the custom name.
    for (int round = 0; round < 2; ++round) {
        child<QToolButton>(&window, "language_btn")->click();
        QCoreApplication::processEvents();
        QCOMPARE(inputs->count(), 20);
        QCOMPARE(inputs->itemText(17), QStringLiteral("Camera 18"));
        // An entry that was never renamed keeps its number as its text.
        QCOMPARE(inputs->itemText(19), QStringLiteral("20"));
    }
}

// A model name the operator typed into a box and has not taken yet stays
// through a language switch: the form's re-texting writes its own names
// over the box.
void TestConfigWindows::typedModelSurvivesALanguageSwitch_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("video model") << "video_cb"
                                 << "TK";
    // "VGA3" exists in another box's list but is typed into the HDMI box.
    QTest::newRow("hdmi model") << "hdmi_cb"
                                << "VGA3";
    // "Hall B" is no model name at all, yet it must survive as typed text.
    QTest::newRow("sdi model, no such name") << "sdi_cb"
                                             << "Hall B";
}

void TestConfigWindows::typedModelSurvivesALanguageSwitch()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    MatrixConfigurationWindows window;
    window.show();
    // Waits until the window is on screen, so the focus and key clicks below reach the box.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *combo = child<QComboBox>(&window, qPrintable(box));
    combo->setFocus();
    // Selecting all first makes the typed text replace the current name instead of adding to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), typed);
    // The index is recorded after typing; the switch must change neither the text nor this index.
    const int index = combo->currentIndex();
    QCOMPARE(combo->currentText(), typed);
    for (bool chinese : { true, false }) {
        switchLanguage(chinese);
        QCOMPARE(combo->currentText(), typed);
        QCOMPARE(combo->currentIndex(), index);
    }
}

void TestConfigWindows::autoOpenAtStart_data()
{
    QTest::addColumn<int>("autoOpen");
    QTest::newRow("stored on") << 1;
    QTest::newRow("stored off") << 0;
    // A stored 2 must behave like 0: only exactly 1 turns on auto open.
    QTest::newRow("stored 2 is off") << 2;
}

// What main() does after showing the main window.
void TestConfigWindows::autoOpenAtStart()
{
    QFETCH(int, autoOpen);
    // A pseudo-terminal pair stands in as the serial port. The near end's name is stored as the
    // link port.
    PtyPair pty;
    QVERIFY(pty.start());
    {
        // The block ends before the window is built, so the QSettings object is destroyed first
        // and its values are written where the window will read them.
        QSettings ini(config->iniPath(), QSettings::IniFormat);
        ini.beginGroup("PortConfig");
        ini.setValue("ConMethod", 0);
        ini.setValue("LPort", 0);
        ini.setValue("AutoOpen", autoOpen);
        ini.beginWriteArray("ComList");
        ini.setArrayIndex(0);
        // The first ComList entry becomes the stored port.
        ini.setValue("Com", pty.nearEnd());
        ini.endArray();
        ini.endGroup();
    }
    Vexilo_Windows window;
    window.show();
    // The window reads AutoOpen while it is being built: true only for a stored 1.
    QCOMPARE(window.autoOpen, autoOpen == 1);
    // Opens the link only when autoOpen is set, just as main() does.
    if (window.autoOpen)
        window.openSerial();
    QCOMPARE(isComOpen, autoOpen == 1);
    // The status label shows the port name followed by Opened or Closed, e.g. the near end's name
    // plus " Opened" for a stored 1.
    QCOMPARE(child<QLabel>(&window, "show_comstatus")->text(),
             pty.nearEnd() + (autoOpen == 1 ? " Opened" : " Closed"));
    // With the link closed there is nothing to send, so the rest applies only to a stored 1.
    if (!isComOpen)
        return;

    // The link is the stored port: the matrix repair frame arrives there.
    auto *matrix = topLevel<MatrixConfigurationWindows>();
    QVERIFY(matrix);
    child<QPushButton>(matrix, "on_btn")->click();
    // Reads the six bytes that the repair click sends through the link.
    const QByteArray arrived = pty.read(6);
    // Closed before the comparison, so the port is closed even when the compare fails and returns.
    window.closeSerial();
    // hexFrames turns the hex text into bytes; the first frame is the one expected.
    QCOMPARE(arrived, hexFrames({ "C6 11 FF EB 46 BB" }).first());
}

// Creates the application object and runs every private slot. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestConfigWindows)
#include "tst_configwindows.moc"
