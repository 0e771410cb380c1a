// The main window's and the prompt box's Designer forms as setupUi leaves
// them: classes, texts, initial states, ranges and sizes that the rest of the
// console and the style sheets rely on, and the match between the texts the
// forms ask to be translated and the Chinese catalogue.
#include "ui_messagebox.h"
#include "ui_vexilo_windows.h"

#include <QtTest>

#include <memory>

namespace {

// What a widget shows as its text; invalid for widgets that carry none.
QVariant textOf(const QWidget *widget)
{
    // Each cast is tried in turn and the first match supplies the text: a button's label, a
    // label's text, a group box's title, a line edit's contents or a text edit's plain text. Combo
    // boxes, spin boxes, tab widgets and plain containers match none and yield an invalid
    // QVariant, which is what rows without a text expect.
    if (auto button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto box = qobject_cast<const QGroupBox *>(widget))
        return box->title();
    if (auto edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    if (auto edit = qobject_cast<const QTextEdit *>(widget))
        return edit->toPlainText();
    return QVariant();
}

// Unchecked and IsChecked equal int(isChecked()) for false and true, so widgets() compares the
// column to the button state directly; NotCheckable is the -1 that means the widget must not be a
// checkable button.
enum Checked { NotCheckable = -1, Unchecked = 0, IsChecked = 1 };

// Appends one row to the widgets() table, with a tag built from the same values so a failing row
// reads as the widget's state. For example, ("port_close_btn", "QToolButton", "Close", false)
// gives the tag port_close_btn "Close" disabled and the row "port_close_btn", "QToolButton",
// QVariant("Close"), false, -1.
void widgetRow(const char *name, const char *className, const char *text = nullptr,
               bool enabled = true, Checked checked = NotCheckable)
{
    // The tag starts as the object name alone; text, disabled state and check state are appended
    // only when they differ from the defaults.
    QByteArray tag = name;
    if (text)
        tag += QByteArray(" \"") + text + '"';
    if (!enabled)
        tag += " disabled";
    if (checked == IsChecked)
        tag += " checked";
    else if (checked == Unchecked)
        tag += " unchecked";
    // The values are streamed in the column order that widgets_data() declares, so the two must be
    // changed together.
    QTest::newRow(tag.constData())
        << QString::fromLatin1(name) << QByteArray(className)
        << (text ? QVariant(QString::fromUtf8(text)) : QVariant()) << enabled << int(checked);
}

// Records which texts a form asks to have translated, translating none.
class RecordingTranslator : public QTranslator
{
public:
    // Called through QCoreApplication::translate for every text a form's retranslateUi passes, so
    // the recorder sees exactly the context and source pairs the form asks for.
    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        // Plural counts and disambiguation are ignored, so two requests that differ only in these
        // collapse into one recorded source.
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (sourceText && *sourceText)
            asked[QString::fromUtf8(context)].insert(QString::fromUtf8(sourceText));
        // A null result tells Qt there is no translation here, so the form keeps its source texts
        // and later translators, if any, are still asked.
        return QString();
    }

    // Context -> set of source texts. It is mutable because translate() is const; as a set, a text
    // asked for twice is recorded once.
    mutable QHash<QString, QSet<QString>> asked;
};

// Context -> source -> translation of a Linguist catalogue; entries still
// marked unfinished are listed under "unfinished" as context/source.
struct Catalogue
{
    // Within a context a source that occurs twice keeps the translation read last, because insert
    // replaces the earlier value.
    QHash<QString, QHash<QString, QString>> messages;
    QStringList unfinished;
    // Empty when the file opened and parsed; otherwise the open or XML error text.
    QString error;
};

// Walks the Linguist XML as a flat stream of start elements rather than a tree, pairing each
// translation with the context name and source text read most recently before it.
Catalogue readCatalogue(const QString &path)
{
    Catalogue catalogue;
    QFile file(path);
    // On a file that cannot be opened the catalogue comes back empty, with only the error set.
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = file.errorString();
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    // Context and source carry over from one message to the next until a new name or source
    // element replaces them.
    QString context;
    QString source;
    while (!xml.atEnd()) {
        // End elements, text and comments are skipped; only start elements drive the state.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef tag = xml.name();
        if (tag == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (tag == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (tag == QLatin1String("translation")) {
            // Any type attribute at all, whatever its value, marks the entry as not finished.
            const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            const QString translation = xml.readElementText();
            // An entry counts as unfinished if it has a type attribute or an empty translation; it
            // is still stored in messages, so it also takes part in the set comparisons.
            if (!finished || translation.isEmpty())
                catalogue.unfinished << context + QLatin1Char('/') + source;
            catalogue.messages[context].insert(source, translation);
        }
    }
    // A parse error stops the loop at atEnd(); the messages read up to that point are kept
    // alongside the error.
    if (xml.hasError())
        catalogue.error = xml.errorString();
    return catalogue;
}

// Builds the set of a hash's keys so it can be subtracted from and intersected with the recorded
// form texts.
QSet<QString> keysOf(const QHash<QString, QString> &hash)
{
    QSet<QString> keys;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        keys.insert(it.key());
    return keys;
}

// Sets compared as sorted lists, so that a failure names the texts.
QStringList sorted(const QSet<QString> &set)
{
    // QSet has no defined order, so the list is sorted before comparing, which keeps equal sets
    // equal as lists.
    QStringList list = set.values();
    list.sort();
    return list;
}

} // namespace

// Every slot builds or inspects a fresh copy of the main form and compares the result with fixed
// expectations; the *_data slots supply rows that QtTest feeds to the slot of the same name.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init() before, and cleanup() after, every test function and every data row, so
    // each row sees the form exactly as setupUi left it.
    void init();
    void cleanup();

    void window();
    void widgets_data();
    void widgets();
    void spinBoxes_data();
    void spinBoxes();
    void tabPages_data();
    void tabPages();
    void comboBoxes();
    void wallTable();
    void sizeLimits_data();
    void sizeLimits();
    void fixedPositions_data();
    void fixedPositions();
    void fonts_data();
    void fonts();
    void radioSets_data();
    void radioSets();
    void textsMatchCatalogue();
    void messageBoxForm();

private:
    // Searches the whole widget tree of the form by object name and returns the first match of
    // type T, or null when there is none, so callers check the result before use.
    template<typename T>
    T *find(const QString &name) const
    {
        return m_window->findChild<T *>(name);
    }

    // Owns the top-level widget; deleting it deletes every child that setupUi created.
    std::unique_ptr<QWidget> m_window;
    // Holds raw pointers into m_window's children; they are valid only between init() and
    // cleanup().
    Ui::Vexilo_Windows m_ui;
};

void TestMainForm::init()
{
    // A new widget per row means changes a test makes, such as checking radio buttons, cannot leak
    // into the next row.
    m_window.reset(new QWidget);
    m_ui.setupUi(m_window.get());
}

void TestMainForm::cleanup()
{
    m_window.reset();
}

void TestMainForm::window()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("Vexilo_Windows"));
    // Size and minimum size are equal, so the window starts at its smallest allowed size.
    QCOMPARE(m_window->size(), QSize(1044, 709));
    QCOMPARE(m_window->minimumSize(), QSize(1044, 709));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Vexilo_Windows"));
    // The window itself carries no style sheet; widgets() likewise requires every listed child to
    // have none.
    QVERIFY(m_window->styleSheet().isEmpty());

    // Title bar, main area and status bar, nothing between them.
    auto *layout = qobject_cast<QVBoxLayout *>(m_window->layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), 0);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    // With exactly three items, nothing can sit between the title bar, main area and status bar.
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), m_ui.widget_title);
    QCOMPARE(layout->itemAt(1)->widget(), m_ui.widget_main);
    QCOMPARE(layout->itemAt(2)->widget(), m_ui.widget_botton);

    // The main area's three rows share the height 1 : 2 : 0.
    auto *main = qobject_cast<QVBoxLayout *>(m_ui.widget_main->layout());
    QVERIFY(main);
    QCOMPARE(main->spacing(), 1);
    QCOMPARE(main->contentsMargins().bottom(), 1);
    QCOMPARE(main->count(), 3);
    QCOMPARE(main->itemAt(0)->widget(), m_ui.tabWidget);
    QCOMPARE(QList<int>({ main->stretch(0), main->stretch(1), main->stretch(2) }),
             QList<int>({ 1, 2, 0 }));

    // Only spacing and margins are checked here, so this layout's type is not fixed.
    auto *status = m_ui.widget_botton->layout();
    QCOMPARE(status->spacing(), 1);
    QCOMPARE(status->contentsMargins(), QMargins(1, 0, 1, 1));

    // Starting pages: the display title, the first page of both tab widgets.
    QCOMPARE(m_ui.tabWidget->currentWidget(), m_ui.tab_1);
    QCOMPARE(m_ui.botton_tabwidget->currentWidget(), m_ui.bottab_1);
    QCOMPARE(m_ui.stackedWidget->currentWidget(), m_ui.page_3);
    // The second page sits at index 1 while the first page is the current one.
    QCOMPARE(m_ui.stackedWidget->indexOf(m_ui.page_4), 1);
    QCOMPARE(m_ui.stackedWidget->lineWidth(), 0);
    // An exact comparison, so no extra alignment flags may be set.
    QVERIFY(m_ui.show_username->alignment() == Qt::AlignCenter);
    QVERIFY(m_ui.show_image->hasScaledContents());
    // Right and vertical centring are tested bit by bit, so other flags may accompany them.
    QVERIFY(m_ui.time_label->alignment() & Qt::AlignRight);
    QVERIFY(m_ui.time_label->alignment() & Qt::AlignVCenter);
    QVERIFY(!m_ui.com_textedit->isReadOnly());
}

void TestMainForm::widgets_data()
{
    // Column order must match the order in which widgetRow() streams its values.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("checked");

    // Title bar
    widgetRow("widget_title", "QWidget");
    // An empty text means the widget carries a text property but shows none; a null text means the
    // widget kind has no text at all.
    widgetRow("title_ico", "QLabel", "");
    widgetRow("label_title", "QLabel", "Plain Tiled-Wall Desk");
    widgetRow("menu_widget", "QWidget");
    widgetRow("min_pbtn", "QPushButton", "");
    widgetRow("max_pbtn", "QPushButton", "");
    widgetRow("close_pbtn", "QPushButton", "");

    // Top tab widget
    widgetRow("widget_main", "QWidget");
    widgetRow("tabWidget", "QTabWidget");
    widgetRow("port_open_btn", "QToolButton", "Open");
    // The second argument false makes the row expect the widget to start disabled.
    widgetRow("port_close_btn", "QToolButton", "Close", false);
    widgetRow("port_set_btn", "QToolButton", "Port Setting");
    widgetRow("spl_set_btn", "QToolButton", "Splice Setting");
    widgetRow("mat_set_btn", "QToolButton", "Matrix Setting", false);
    widgetRow("admin_btn", "QToolButton", "Administrator");
    widgetRow("language_btn", "QToolButton", "Chinese");
    widgetRow("about_btn", "QToolButton", "About");
    widgetRow("play_set_btn", "QToolButton", "Multi-Media", false);
    widgetRow("addr_set_btn", "QToolButton", "Address set");
    widgetRow("skin_btn", "QToolButton", "Skin");
    widgetRow("timi_btn", "QToolButton", "Timing");
    widgetRow("control_btn", "QToolButton", "Controller", false);
    widgetRow("font_set_btn", "QToolButton", "Subtitle");

    // Wall row
    widgetRow("cent_tablewidget", "QTableWidget");
    widgetRow("groupBox", "QGroupBox", "Signal");
    widgetRow("layoutWidget2", "QWidget");
    widgetRow("label_2", "QLabel", "Signal Type");
    widgetRow("signal_type_cb", "QComboBox");
    widgetRow("single_btn", "QPushButton", "Splice");
    widgetRow("run_btn", "QPushButton", "Single");
    widgetRow("label_3", "QLabel", "Matrix Input");
    // No text and disabled: the matrix input list starts switched off.
    widgetRow("matrix_type_cb", "QComboBox", nullptr, false);
    // A checkable box that starts unchecked; its row expects the checked column to be 0.
    widgetRow("link_cb", "QCheckBox", "Linkage", true, Unchecked);
    widgetRow("layoutWidget1", "QWidget");
    widgetRow("linktitle_lb", "QLabel", "Matrix model");
    widgetRow("linktitle_lb_2", "QLabel", "");
    widgetRow("groupBox_2", "QGroupBox", "Model");
    widgetRow("scene_cb", "QComboBox");
    widgetRow("save_btn", "QPushButton", "Save", false);
    widgetRow("load_btn", "QPushButton", "Load");
    widgetRow("name_btn", "QPushButton", "Rename");
    widgetRow("groupBox_3", "QGroupBox", "Power");
    widgetRow("retard_btn", "QCheckBox", "Delayed", true, Unchecked);
    widgetRow("set_sec", "QSpinBox", nullptr, false);
    widgetRow("sec_lb", "QLabel", "sec", false);
    widgetRow("_4k_btn", "QCheckBox", "4K", true, Unchecked);
    widgetRow("on_btn", "QPushButton", "Boot", false);
    widgetRow("off_btn", "QPushButton", "Standby", false);

    // Lower row
    widgetRow("show_image", "QLabel", "");
    widgetRow("stackedWidget", "QStackedWidget");
    widgetRow("page_3", "QWidget");
    widgetRow("show_username", "QLabel", "");
    widgetRow("page_4", "QWidget");
    widgetRow("botton_tabwidget", "QTabWidget");
    widgetRow("com_textedit", "QTextEdit", "");

    // "℃ Control": one exclusive set of four fan buttons, none selected
    widgetRow("groupBox_4", "QGroupBox", "Fan Mode");
    widgetRow("fan_open", "QRadioButton", "Normally open", true, Unchecked);
    widgetRow("fan_close", "QRadioButton", "Normal close", true, Unchecked);
    widgetRow("fan_auto", "QRadioButton", "Auto", true, Unchecked);
    widgetRow("fan_manual", "QRadioButton", "Manual", true, Unchecked);
    widgetRow("fan_sp1", "QSpinBox", nullptr, false);
    widgetRow("fan_sp2", "QSpinBox", nullptr, false);
    widgetRow("fan_apply", "QPushButton", "Apply");

    // "Testing"
    widgetRow("groupBox_5", "QGroupBox", "TI Mode");
    widgetRow("ti0_btn", "QRadioButton", "TI 0", true, Unchecked);
    widgetRow("ti1_btn", "QRadioButton", "TI 1", true, Unchecked);
    widgetRow("ti_apply", "QPushButton", "Apply");
    widgetRow("groupBox_6", "QGroupBox", "Group Mode");
    widgetRow("agroup_btn", "QRadioButton", "A Group", true, Unchecked);
    widgetRow("bgroup_btn", "QRadioButton", "B Group", true, Unchecked);
    widgetRow("group_apply", "QPushButton", "Apply");
    widgetRow("groupBox_7", "QGroupBox", "8/10bit Adjust");
    widgetRow("eightbit_btn", "QRadioButton", "8 bit", true, Unchecked);
    widgetRow("tenbit_btn", "QRadioButton", "10 bit", true, Unchecked);
    widgetRow("ad_apply", "QPushButton", "Apply");
    widgetRow("manual_debug_btn", "QPushButton", "Debug");
    widgetRow("software_btn", "QPushButton", "Version");

    // "Address set": the address fields start empty
    widgetRow("label_8", "QLabel", "Input seq");
    widgetRow("label_9", "QLabel", "Row addr");
    widgetRow("label_10", "QLabel", "Column addr");
    widgetRow("num_le1", "QLineEdit", "");
    widgetRow("x_le1", "QLineEdit", "");
    widgetRow("y_le1", "QLineEdit", "");
    widgetRow("setadder_btn1", "QPushButton", "set addr");
    widgetRow("lock_btn1", "QPushButton", "lock addr");
    widgetRow("getnum_btn1", "QPushButton", "Get seq");
    widgetRow("lookadd_btn1", "QPushButton", "Look addr");
    widgetRow("unlock_btn1", "QPushButton", "unlock addr");

    // "Aging Mode" and "Logo Switch": the texts end in a blank; "Close " is on
    widgetRow("age_open", "QRadioButton", "Open ", true, Unchecked);
    // Of each Open/Close pair only Close starts checked.
    widgetRow("age_close", "QRadioButton", "Close ", true, IsChecked);
    widgetRow("logo_open", "QRadioButton", "Open ", true, Unchecked);
    widgetRow("logo_close", "QRadioButton", "Close ", true, IsChecked);
    widgetRow("logomodel_gb", "QGroupBox", "StartUp Logo Mode");
    widgetRow("joinmodel_btn", "QPushButton", "Splice mode");
    widgetRow("alonemodel_btn", "QPushButton", "Single mode");

    // " AMD Adapt"
    widgetRow("groupBox_9", "QGroupBox", "Single mode");
    widgetRow("amd_btn", "QPushButton", "ADM");
    widgetRow("common_btn", "QPushButton", "Normal");

    // "Matrix browsing": the range fields start at 01..02
    widgetRow("label_5", "QLabel", "Matrix input start");
    // The range fields hold preset text rather than starting empty.
    widgetRow("matrix_bin_le", "QLineEdit", "01");
    widgetRow("label_7", "QLabel", "Matrix input end");
    widgetRow("matrix_ein_le", "QLineEdit", "02");
    widgetRow("label_11", "QLabel", "Matrix output start");
    widgetRow("matrix_bout_le", "QLineEdit", "01");
    widgetRow("label_12", "QLabel", "Matrix output end");
    widgetRow("matrix_eout_le", "QLineEdit", "02");
    widgetRow("label_13", "QLabel", "Switch Interval(s)");
    widgetRow("matrix_sec", "QSpinBox");
    widgetRow("beginmatrix_btn", "QPushButton", "Start", false);
    widgetRow("stopmatrix_btn", "QPushButton", "Stop", false);

    // "Plan browse"
    widgetRow("label", "QLabel", "Scene Start");
    widgetRow("bscene_cb", "QComboBox");
    widgetRow("label_4", "QLabel", "Scene End");
    widgetRow("sscene_cb", "QComboBox");
    widgetRow("label_6", "QLabel", "Switch Interval(s)");
    widgetRow("scene_sec", "QSpinBox");
    widgetRow("beginplan_btn", "QPushButton", "Start", false);
    widgetRow("stopplan_btn", "QPushButton", "Stop", false);

    // "Software Update"
    widgetRow("pupdate_btn", "QPushButton", "Update");

    // Status bar
    widgetRow("widget_botton", "QWidget");
    widgetRow("show_comstatus", "QLabel", "");
    widgetRow("usertype_lb", "QLabel", "");
    widgetRow("time_label", "QLabel", "");
}

void TestMainForm::widgets()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QFETCH(QVariant, text);
    QFETCH(bool, enabled);
    QFETCH(int, checked);

    // Object names are style-sheet selectors and must be unique.
    const QList<QWidget *> found = m_window->findChildren<QWidget *>(name);
    // findChildren searches recursively, so a count of one proves no second widget in the form
    // shares the name.
    QCOMPARE(found.size(), 1);
    QWidget *widget = found.first();

    // The class name must match exactly; a subclass of the expected class fails here.
    QCOMPARE(QByteArray(widget->metaObject()->className()), className);
    // Compared as QVariants: widgets without text must give an invalid value, the rest must give
    // the expected string.
    QCOMPARE(textOf(widget), text);
    QCOMPARE(widget->isEnabled(), enabled);
    QVERIFY(widget->toolTip().isEmpty());
    QVERIFY(widget->statusTip().isEmpty());
    QVERIFY(widget->styleSheet().isEmpty());

    auto *button = qobject_cast<QAbstractButton *>(widget);
    // Non-button widgets pass the first branch because button is null; checkable rows demand a
    // button that is checkable and in the given state.
    if (checked == NotCheckable) {
        QVERIFY(!button || !button->isCheckable());
    } else {
        QVERIFY(button && button->isCheckable());
        // Works because Unchecked and IsChecked are 0 and 1, the values int(bool) produces.
        QCOMPARE(int(button->isChecked()), checked);
    }
}

void TestMainForm::spinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");

    // All five spin boxes start at their minimum of 1.
    QTest::newRow("set_sec delay 1..99 s") << "set_sec" << 1 << 99 << 1;
    QTest::newRow("fan_sp1 speed 1..255") << "fan_sp1" << 1 << 255 << 1;
    QTest::newRow("fan_sp2 speed 1..255") << "fan_sp2" << 1 << 255 << 1;
    QTest::newRow("matrix_sec hold 1..99 s") << "matrix_sec" << 1 << 99 << 1;
    QTest::newRow("scene_sec hold 1..99 s") << "scene_sec" << 1 << 99 << 1;
}

void TestMainForm::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);

    auto *spin = find<QSpinBox>(name);
    QVERIFY(spin);
    // Comparing the three values as one list makes a failure show the minimum, maximum and value
    // together.
    QCOMPARE(QList<int>({ spin->minimum(), spin->maximum(), spin->value() }),
             QList<int>({ minimum, maximum, value }));
}

void TestMainForm::tabPages_data()
{
    QTest::addColumn<QString>("tabWidget");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");

    // The titles keep their leading and trailing blanks, and these are compared exactly.
    QTest::newRow("top 0 \"  Port Operate \"") << "tabWidget" << 0 << "tab_1"
                                               << "  Port Operate ";
    QTest::newRow("top 1 \" Config \"") << "tabWidget" << 1 << "tab_2"
                                        << " Config ";
    QTest::newRow("top 2 \"  Other  \"") << "tabWidget" << 2 << "tab_3"
                                         << "  Other  ";
    // Every lower row names the same tab widget, so the name is held once.
    const QString lower = QStringLiteral("botton_tabwidget");
    QTest::newRow("lower 0 \"℃ Control\"")
        << lower << 0 << "bottab_1" << QString::fromUtf8("\u2103 Control");
    QTest::newRow("lower 1 \"Testing\"") << lower << 1 << "bottab_2"
                                         << "Testing";
    // Page names follow the form as they stand; this page is called "tab", and the ninth page is
    // "bottab_9".
    QTest::newRow("lower 2 \"Address set\"") << lower << 2 << "tab"
                                             << "Address set";
    QTest::newRow("lower 3 \"Aging Mode\"") << lower << 3 << "bottab_3"
                                            << "Aging Mode";
    QTest::newRow("lower 4 \"Logo Switch\"") << lower << 4 << "bottab_4"
                                             << "Logo Switch";
    QTest::newRow("lower 5 \" AMD Adapt\"") << lower << 5 << "bottab_5"
                                            << " AMD Adapt";
    QTest::newRow("lower 6 \"Matrix browsing\"") << lower << 6 << "bottab_6"
                                                 << "Matrix browsing";
    QTest::newRow("lower 7 \"Plan browse\"") << lower << 7 << "bottab_7"
                                             << "Plan browse";
    QTest::newRow("lower 8 \"Software Update\"") << lower << 8 << "bottab_9"
                                                 << "Software Update";
}

void TestMainForm::tabPages()
{
    QFETCH(QString, tabWidget);
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, title);

    auto *tabs = find<QTabWidget>(tabWidget);
    QVERIFY(tabs);
    // The top tab widget has three pages and the lower one nine; any other name falls into the
    // count of nine.
    QCOMPARE(tabs->count(), tabWidget == QLatin1String("tabWidget") ? 3 : 9);
    // Both tab widgets open on their first page whichever row is being checked.
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(tabs->usesScrollButtons());
    // Checks that the page at the given index is the named widget, so reordering pages fails even
    // if titles are moved with them.
    QCOMPARE(tabs->widget(index)->objectName(), page);
    QCOMPARE(tabs->tabText(index), title);
}

void TestMainForm::comboBoxes()
{
    QComboBox *signal = m_ui.signal_type_cb;
    QStringList items;
    // The texts are collected in index order so that the comparison also checks the order.
    for (int i = 0; i < signal->count(); ++i)
        items << signal->itemText(i);
    // The index order is the data order of the input-select command.
    QCOMPARE(items, QStringList({ "VIDEO", "VGA", "DVI", "HDMI", "SDI", "YUV", "VIDEO2" }));
    QCOMPARE(signal->currentIndex(), 0);
    QVERIFY(!signal->isEditable());
    QCOMPARE(signal->contextMenuPolicy(), Qt::NoContextMenu);

    QComboBox *input = m_ui.matrix_type_cb;
    // The matrix input list starts empty with no current item; being editable, it still accepts
    // typed text, but NoInsert keeps that text out of the list.
    QCOMPARE(input->count(), 0);
    QCOMPARE(input->currentIndex(), -1);
    QVERIFY(input->isEditable());
    QCOMPARE(input->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(input->maxVisibleItems(), 10);
    QVERIFY(!input->duplicatesEnabled());
    QVERIFY(input->hasFrame());

    // The scene lists take a typed name as a new item.
    for (QComboBox *scene : { m_ui.scene_cb, m_ui.bscene_cb, m_ui.sscene_cb }) {
        QCOMPARE(scene->count(), 0);
        QCOMPARE(scene->currentIndex(), -1);
        QVERIFY(scene->isEditable());
        QCOMPARE(scene->insertPolicy(), QComboBox::InsertAtBottom);
    }
}

void TestMainForm::wallTable()
{
    QTableWidget *table = m_ui.cent_tablewidget;
    // The table starts with no rows or columns, so its cells come from code outside the form.
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 0);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->sizeAdjustPolicy(), QAbstractScrollArea::AdjustToContentsOnFirstShow);
    QVERIFY(!table->hasAutoScroll());
    QVERIFY(table->showGrid());
    QCOMPARE(table->gridStyle(), Qt::CustomDashLine);
    QVERIFY(!table->isSortingEnabled());
    QVERIFY(!table->isCornerButtonEnabled());
    QCOMPARE(table->focusPolicy(), Qt::WheelFocus);
    QCOMPARE(table->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(table->layoutDirection(), Qt::LeftToRight);
    QVERIFY(!table->autoFillBackground());

    // Both headers are hidden and share section sizes of 5 by default and 2 at least.
    for (QHeaderView *header : { table->horizontalHeader(), table->verticalHeader() }) {
        QVERIFY(header->isHidden());
        QCOMPARE(header->defaultSectionSize(), 5);
        QCOMPARE(header->minimumSectionSize(), 2);
        QVERIFY(header->stretchLastSection());
        QVERIFY(!header->highlightSections());
        QVERIFY(!header->isSortIndicatorShown());
    }
    // The two headers differ only in cascading section resizes, which is on for the vertical one.
    QVERIFY(!table->horizontalHeader()->cascadingSectionResizes());
    QVERIFY(table->verticalHeader()->cascadingSectionResizes());
}

void TestMainForm::sizeLimits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");

    // QWIDGETSIZE_MAX is Qt's default maximum, so a dimension set to it has no upper limit.
    const int big = QWIDGETSIZE_MAX;
    QTest::newRow("title bar at least 890x28")
        << "widget_title" << QSize(890, 28) << QSize(big, big);
    QTest::newRow("title icon at least 30x28") << "title_ico" << QSize(30, 28) << QSize(big, big);
    QTest::newRow("title 28 high") << "label_title" << QSize(0, 28) << QSize(big, big);
    // Minimum equals maximum, so each of the three title buttons is fixed at 30x28; addRow builds
    // each tag from the name.
    for (const char *name : { "min_pbtn", "max_pbtn", "close_pbtn" })
        QTest::addRow("%s fixed 30x28", name) << name << QSize(30, 28) << QSize(30, 28);
    QTest::newRow("main area at least 890 wide")
        << "widget_main" << QSize(890, 0) << QSize(big, big);
    QTest::newRow("top tabs at least 890 wide, 142 high")
        << "tabWidget" << QSize(890, 142) << QSize(big, 142);
    QTest::newRow("tool button at least 105x100")
        << "skin_btn" << QSize(105, 100) << QSize(big, big);
    QTest::newRow("wall table at least 765x355")
        << "cent_tablewidget" << QSize(765, 355) << QSize(big, big);
    // Equal minimum and maximum width fix the Signal box at 181 wide while its height may grow
    // from 151.
    QTest::newRow("Signal 181 wide") << "groupBox" << QSize(181, 151) << QSize(181, big);
    QTest::newRow("Model 181 wide") << "groupBox_2" << QSize(181, 110) << QSize(181, big);
    // The Power box may be 180 or 181 wide.
    QTest::newRow("Power 180 to 181 wide") << "groupBox_3" << QSize(180, 80) << QSize(181, big);
    QTest::newRow("signal type 75 wide") << "signal_type_cb" << QSize(75, 0) << QSize(75, big);
    QTest::newRow("delay at most 40 wide") << "set_sec" << QSize(0, 0) << QSize(40, big);
    QTest::newRow("logo 144 high") << "show_image" << QSize(171, 144) << QSize(big, 144);
    QTest::newRow("stack at least 140 high") << "stackedWidget" << QSize(0, 140) << QSize(big, big);
    QTest::newRow("title text at least 400x160")
        << "show_username" << QSize(400, 160) << QSize(big, big);
    QTest::newRow("lower tabs at least 138 high")
        << "botton_tabwidget" << QSize(0, 138) << QSize(big, big);
    QTest::newRow("log 181 wide, 144 to 158 high")
        << "com_textedit" << QSize(181, 144) << QSize(181, 158);
    QTest::newRow("fan speed at most 80 wide") << "fan_sp1" << QSize(0, 0) << QSize(80, big);
    QTest::newRow("TI group at least 110x100")
        << "groupBox_5" << QSize(110, 100) << QSize(big, big);
    QTest::newRow("lower page button at least 83 wide")
        << "ti_apply" << QSize(83, 0) << QSize(big, big);
    // Never a bar across the page in a maximised window.
    QTest::newRow("fan Apply 83 to 106 wide") << "fan_apply" << QSize(83, 0) << QSize(106, big);
    QTest::newRow("logo mode button without minimum")
        << "joinmodel_btn" << QSize(0, 0) << QSize(big, big);
    QTest::newRow("matrix start at least 90 wide")
        << "beginmatrix_btn" << QSize(90, 0) << QSize(big, big);
    QTest::newRow("update at least 82 wide") << "pupdate_btn" << QSize(82, 0) << QSize(big, big);
    QTest::newRow("range field at least 110 wide")
        << "matrix_bin_le" << QSize(110, 0) << QSize(big, big);
    QTest::newRow("address field at least 120 wide")
        << "num_le1" << QSize(120, 0) << QSize(big, big);
    // The row tag names only the height, yet the status bar's minimum width of 890 is checked too.
    QTest::newRow("status bar at most 20 high")
        << "widget_botton" << QSize(890, 0) << QSize(big, 20);
    QTest::newRow("port status 230 wide") << "show_comstatus" << QSize(230, 16) << QSize(230, 23);
    QTest::newRow("permission 230 wide") << "usertype_lb" << QSize(230, 16) << QSize(230, big);
    QTest::newRow("clock 16 to 23 high") << "time_label" << QSize(0, 16) << QSize(big, 23);
}

void TestMainForm::sizeLimits()
{
    QFETCH(QString, name);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);

    auto *widget = find<QWidget>(name);
    QVERIFY(widget);
    QCOMPARE(widget->minimumSize(), minimum);
    QCOMPARE(widget->maximumSize(), maximum);
}

void TestMainForm::fixedPositions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");

    // Inside the "Signal" group box, which has no layout of its own.
    QTest::newRow("type column") << "layoutWidget2" << QRect(10, 20, 81, 118);
    QTest::newRow("\"Matrix Input\"") << "label_3" << QRect(91, 21, 81, 23);
    QTest::newRow("matrix input list") << "matrix_type_cb" << QRect(91, 47, 81, 23);
    QTest::newRow("\"Linkage\"") << "link_cb" << QRect(91, 73, 81, 20);
    QTest::newRow("model labels") << "layoutWidget1" << QRect(87, 96, 91, 51);
}

void TestMainForm::fixedPositions()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);

    auto *widget = find<QWidget>(name);
    QVERIFY(widget);
    // The parent check ensures the rectangles are relative to the Signal box.
    QCOMPARE(widget->parentWidget(), m_ui.groupBox);
    QCOMPARE(widget->geometry(), geometry);
}

void TestMainForm::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family"); // empty: not checked
    QTest::addColumn<int>("pointSize"); // -1: not checked
    QTest::addColumn<bool>("bold");

    QTest::newRow("top tabs Arial 10 bold") << "tabWidget"
                                            << "Arial" << 10 << true;
    QTest::newRow("tool button bold in Arial 10") << "about_btn"
                                                  << "Arial" << 10 << true;
    // The lower tabs' point size is not checked, only the family and weight.
    QTest::newRow("lower tabs Arial bold") << "botton_tabwidget"
                                           << "Arial" << -1 << true;
    QTest::newRow("lower page label inherits Arial bold") << "label_13"
                                                          << "Arial" << -1 << true;
    QTest::newRow("display title 20 bold") << "show_username"
                                           << "" << 20 << true;
    QTest::newRow("delay bold") << "set_sec"
                                << "" << -1 << true;
    QTest::newRow("Signal group normal weight") << "groupBox"
                                                << "" << -1 << false;
}

void TestMainForm::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    auto *widget = find<QWidget>(name);
    QVERIFY(widget);
    const QFont font = widget->font();
    if (!family.isEmpty())
        QCOMPARE(font.family(), family);
    // Any non-positive size skips the check, which is how -1 rows leave the size open.
    if (pointSize > 0)
        QCOMPARE(font.pointSize(), pointSize);
    // Weight is checked in every row, including rows that skip family and size.
    QCOMPARE(font.bold(), bold);
}

void TestMainForm::radioSets_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("sameSet");

    // Each row names two radio buttons; sameSet says whether checking the second must clear the
    // first.
    QTest::newRow("fan Auto clears Normally open") << "fan_open"
                                                   << "fan_auto" << true;
    QTest::newRow("fan Manual clears Normal close") << "fan_close"
                                                    << "fan_manual" << true;
    QTest::newRow("TI 1 clears TI 0") << "ti0_btn"
                                      << "ti1_btn" << true;
    QTest::newRow("B Group clears A Group") << "agroup_btn"
                                            << "bgroup_btn" << true;
    QTest::newRow("10 bit clears 8 bit") << "eightbit_btn"
                                         << "tenbit_btn" << true;
    // age_close already starts checked, so the row still begins with the first button on before
    // the second is checked.
    QTest::newRow("aging Open clears Close") << "age_close"
                                             << "age_open" << true;
    QTest::newRow("logo Open clears Close") << "logo_close"
                                            << "logo_open" << true;
    // Buttons in different groups must both stay checked.
    QTest::newRow("TI apart from fan") << "fan_open"
                                       << "ti0_btn" << false;
    QTest::newRow("aging apart from logo") << "age_close"
                                           << "logo_open" << false;
}

void TestMainForm::radioSets()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, sameSet);

    auto *a = find<QRadioButton>(first);
    auto *b = find<QRadioButton>(second);
    QVERIFY(a && b);
    // The first button is checked before the second, so only exclusivity between the two can clear
    // it.
    a->setChecked(true);
    b->setChecked(true);
    QVERIFY(b->isChecked());
    // In the same set the first button must now be off; in different sets it must still be on.
    QCOMPARE(a->isChecked(), !sameSet);
}

void TestMainForm::textsMatchCatalogue()
{
    // VEXILO_SOURCE_DIR is joined with the relative path by string literal concatenation, so the
    // catalogue is read from the source tree.
    const QString path = QStringLiteral(VEXILO_SOURCE_DIR "/staticfile/qm/Translate_CN.ts");
    QVERIFY2(!path.isEmpty(), "Translate_CN.ts not found");
    const Catalogue catalogue = readCatalogue(path);
    QVERIFY2(catalogue.error.isEmpty(), qPrintable(catalogue.error));
    // Any unfinished or empty entry fails the test and is listed by context/source.
    QVERIFY2(catalogue.unfinished.isEmpty(), qPrintable(catalogue.unfinished.join(", ")));

    RecordingTranslator recorder;
    // Installed before the form texts are requested so that every translate call reaches the
    // recorder.
    QCoreApplication::installTranslator(&recorder);
    // setupUi already ran in init() without the recorder, so retranslateUi is called again to
    // request every text of the main form.
    m_ui.retranslateUi(m_window.get());
    QDialog box;
    Ui::MessageBox boxUi;
    // setupUi of the prompt box asks for its texts while the recorder is still installed,
    // recording them under its own context.
    boxUi.setupUi(&box);
    // Removed before the recorder leaves scope, so the application never keeps a pointer to a
    // destroyed translator.
    QCoreApplication::removeTranslator(&recorder);

    // Every text the main form shows is in the catalogue, except those that
    // read the same in both languages.
    const QSet<QString> formTexts = recorder.asked.value(QStringLiteral("Vexilo_Windows"));
    const QSet<QString> catalogued
        = keysOf(catalogue.messages.value(QStringLiteral("Vexilo_Windows")));
    const QSet<QString> sameInBoth
        = { "Vexilo_Windows", "VIDEO", "VGA",  "DVI",  "HDMI", "SDI", "YUV",
            "VIDEO2",         "4K",    "TI 0", "TI 1", "ADM",  "01",  "02" };
    // Form texts minus catalogued texts must be exactly the fourteen texts that need no
    // translation, so a new untranslated text or a dropped catalogue entry both fail and are
    // named.
    QCOMPARE(sorted(QSet<QString>(formTexts).subtract(catalogued)), sorted(sameInBoth));
    // The other side of the check: 81 form texts must be found in the catalogue, so losing or
    // adding a catalogued text changes this count.
    QCOMPARE(QSet<QString>(formTexts).intersect(catalogued).size(), 81);

    // The blanks around some source texts are part of them.
    const QHash<QString, QString> chinese
        = catalogue.messages.value(QStringLiteral("Vexilo_Windows"));
    // Keys are looked up with their exact blanks; "Open " and "Open" are distinct sources with
    // distinct translations.
    QCOMPARE(chinese.value(QStringLiteral("  Port Operate ")), QString::fromUtf8(" 串口通讯 "));
    QCOMPARE(chinese.value(QStringLiteral("Open ")), QString::fromUtf8("打开"));
    QCOMPARE(chinese.value(QStringLiteral("Open")), QString::fromUtf8("连接串口/无线"));
    QCOMPARE(chinese.value(QString::fromUtf8("\u2103 Control")), QString::fromUtf8("温度控制"));
    // The catalogue maps the language button's "Chinese" to "English".
    QCOMPARE(chinese.value(QStringLiteral("Chinese")), QStringLiteral("English"));

    // The prompt box translates "OK" only; its shortcut stays Ctrl+S.
    QCOMPARE(sorted(recorder.asked.value(QStringLiteral("MessageBox"))),
             QStringList({ "Ctrl+S", "Dialog", "OK" }));
    // The catalogue's MessageBox context must hold only "OK", so "Ctrl+S" and "Dialog" stay
    // untranslated.
    QCOMPARE(catalogue.messages.value(QStringLiteral("MessageBox")),
             (QHash<QString, QString> { { "OK", QString::fromUtf8("确定") } }));
}

void TestMainForm::messageBoxForm()
{
    // A dialog of its own, independent of the main form that init() built.
    QDialog box;
    Ui::MessageBox ui;
    ui.setupUi(&box);

    QCOMPARE(box.objectName(), QStringLiteral("MessageBox"));
    QCOMPARE(box.size(), QSize(261, 129));
    QCOMPARE(box.windowTitle(), QStringLiteral("Dialog"));
    // The dialog's layout stacks title and main area with no spacing or margins, as the main
    // window does.
    QCOMPARE(box.layout()->spacing(), 0);
    QCOMPARE(box.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(box.layout()->itemAt(0)->widget(), ui.widget_title);
    QCOMPARE(box.layout()->itemAt(1)->widget(), ui.widget_main);

    QCOMPARE(ui.widget_title->minimumSize(), QSize(261, 28));
    QCOMPARE(ui.widget_title->layout()->spacing(), 0);
    QCOMPARE(ui.widget_title->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(ui.title_ico->minimumSize(), QSize(30, 28));
    QCOMPARE(ui.label_title->minimumHeight(), 28);
    // The close button sits inside menu_widget, not directly in the title bar.
    QCOMPARE(ui.close_pbtn->parentWidget(), ui.menu_widget);
    QCOMPARE(ui.close_pbtn->minimumSize(), QSize(30, 28));
    QCOMPARE(ui.close_pbtn->maximumSize(), QSize(30, 28));
    // A fixed 30x28 button with a 20x20 icon and no text, like the main window's title buttons.
    QCOMPARE(ui.close_pbtn->iconSize(), QSize(20, 20));
    QVERIFY(ui.title_ico->text().isEmpty());
    QVERIFY(ui.label_title->text().isEmpty());
    QVERIFY(ui.close_pbtn->text().isEmpty());

    QCOMPARE(ui.widget_main->minimumSize(), QSize(261, 101));
    // OK and the text label are placed by fixed geometry inside widget_main, which is why their
    // rectangles can be compared exactly.
    QCOMPARE(ui.ok->parentWidget(), ui.widget_main);
    QCOMPARE(ui.ok->geometry(), QRect(100, 70, 60, 23));
    QCOMPARE(ui.ok->text(), QStringLiteral("OK"));
    // The OK button's shortcut is Ctrl+S, the same source text the translator test expects to stay
    // untranslated.
    QCOMPARE(ui.ok->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_S));
    QCOMPARE(ui.text_lb->parentWidget(), ui.widget_main);
    QCOMPARE(ui.text_lb->geometry(), QRect(30, 20, 201, 41));
    QCOMPARE(ui.text_lb->alignment(), Qt::Alignment(Qt::AlignCenter));
    QVERIFY(ui.text_lb->wordWrap());
    // The message label starts empty and wraps centred text, so its text comes from outside the
    // form.
    QVERIFY(ui.text_lb->text().isEmpty());
}

// QTEST_MAIN supplies main(), creating the application object the widgets need and running each
// private slot, with init() and cleanup() around each row.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
