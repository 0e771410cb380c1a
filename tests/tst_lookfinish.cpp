// The console as the operator sees it after a language or skin change: the
// interface font of the language reaches every widget the skin has styled,
// whatever the order of the changes; the "Testing" page holds its three
// group boxes in both languages and skins without squeezing them; the
// address labels stand level with their fields; the black skin's text
// fields select in its greys.
#include "console/vexilo_windows.h"
#include "features/addersetwindows.h"
#include "frame/globalobject.h"
#include "tests/support/consolefixture.h"
#include "tests/support/tempconfig.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

namespace {

// The two skins as resource paths; each test loads one of them through
// GlobalObject::loadStyleSheet.
const QString blue = QStringLiteral(":/qss/staticfile/qss/blue.css");
const QString black = QStringLiteral(":/qss/staticfile/qss/black.css");

// Widgets the skins style (a weight or a size of their own) next to ones
// they do not, from the form's Arial parts and from the rest.
const char *const fontSamples[]
    = { "ti_apply", "groupBox_5", "port_open_btn", "label_13",   "fan_open",
        "groupBox", "load_btn",   "time_label",    "label_title" };

// The title's rectangle as the style lays it out for the box.
QRect titleRect(QGroupBox *box)
{
    // initFrom copies the box's rectangle, palette, font metrics and state; the title, alignment,
    // line widths and subcontrols are filled in here, so subControlRect places the label as the
    // box is laid out.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(box->alignment());
    // Asking for both frame and label makes the style lay out the label as it does for the whole
    // box.
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                        box);
}

// The action is found by its object name; processEvents delivers the events queued by the skin
// change before the next step or check.
void chooseSkin(Vexilo_Windows &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
    QCoreApplication::processEvents();
}

// Each click flips the language, so two "language" steps return to English.
void switchLanguage(Vexilo_Windows &window)
{
    part<QAbstractButton>(&window, "language_btn")->click();
    QCoreApplication::processEvents();
}

} // namespace

class TestLookFinish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void languageFontReachesStyledWidgets_data();
    void languageFontReachesStyledWidgets();
    void testingPageFits_data();
    void testingPageFits();
    void labelsLevelWithFields_data();
    void labelsLevelWithFields();
    void blackSkinSelectsInGrey_data();
    void blackSkinSelectsInGrey();
};

// Runs once before all tests; cleanup below restores the blue skin after each test, so a row that
// loads black or turns on Chinese leaves nothing behind for the next.
void TestLookFinish::initTestCase()
{
    GlobalObject::applyInterfaceFont(false);
    GlobalObject::loadStyleSheet(blue);
}

// Removing the translators returns the texts to English after any row that switched languages or
// installed them directly.
void TestLookFinish::cleanup()
{
    GlobalObject::removeTranslators();
    GlobalObject::loadStyleSheet(blue);
}

// stored is written as the MainSetting group of the settings file before the window is built; a
// Language=1 row must start in Chinese with no steps at all. chinese is what the application font
// must end up as.
void TestLookFinish::languageFontReachesStyledWidgets_data()
{
    QTest::addColumn<QString>("stored"); // the settings file's group, if any
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QStringList>("steps"); // "language" or a skin action
    QTest::addColumn<bool>("chinese");

    const QString none;
    QTest::newRow("Chinese under blue") << none << blue << QStringList { "language" } << true;
    QTest::newRow("Chinese under black") << none << black << QStringList { "language" } << true;
    QTest::newRow("Chinese, black skin, back to English")
        << none << blue << QStringList { "language", "black_action", "language" } << false;
    QTest::newRow("black skin, Chinese, blue skin, English")
        << none << blue << QStringList { "black_action", "language", "blue_action", "language" }
        << false;
    QTest::newRow("started in Chinese, blue")
        << "Language=1\nSkin=0" << blue << QStringList() << true;
    QTest::newRow("started in Chinese, black")
        << "Language=1\nSkin=1" << blue << QStringList() << true;
    QTest::newRow("started in Chinese, then English")
        << "Language=1\nSkin=1" << blue << QStringList { "language" } << false;
}

void TestLookFinish::languageFontReachesStyledWidgets()
{
    QFETCH(QString, stored);
    QFETCH(QString, skin);
    QFETCH(QStringList, steps);
    QFETCH(bool, chinese);
    // The stored group is written into the temporary settings file before Vexilo_Windows is
    // constructed, so it is already there when the window starts.
    TempConfig config;
    if (!stored.isEmpty()) {
        QFile file(config.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[MainSetting]\n" + stored.toLatin1() + '\n');
    }
    GlobalObject::loadStyleSheet(skin);
    Vexilo_Windows window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString &step : steps) {
        if (step == QLatin1String("language"))
            switchLanguage(window);
        else
            chooseSkin(window, step.toLatin1().constData());
    }

    // The application font after all steps is the reference: "Noto Sans CJK SC" among its families
    // marks Chinese.
    const QStringList families = QApplication::font().families();
    QCOMPARE(families.contains(QStringLiteral("Noto Sans CJK SC")), chinese);
    for (const char *name : fontSamples) {
        auto *widget = part<QWidget>(&window, name);
        QVERIFY2(widget, name);
        // Adding the widget's name to both sides makes a failed comparison show which widget kept
        // other families.
        QCOMPARE(widget->font().families().join(QLatin1Char('/')) + QLatin1Char(' ')
                     + QLatin1String(name),
                 families.join(QLatin1Char('/')) + QLatin1Char(' ') + QLatin1String(name));
    }
}

void TestLookFinish::testingPageFits_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("skin");

    QTest::newRow("English, blue") << false << blue;
    QTest::newRow("English, black") << false << black;
    QTest::newRow("Chinese, blue") << true << blue;
    QTest::newRow("Chinese, black") << true << black;
}

// At the window's smallest size: every box and control at least its natural
// height, at least 28 pixels after each box title, and at least 12 between
// Apply and the box's lower border.
void TestLookFinish::testingPageFits()
{
    QFETCH(bool, chinese);
    QFETCH(QString, skin);
    TempConfig config;
    GlobalObject::loadStyleSheet(skin);
    Vexilo_Windows window;
    if (chinese)
        switchLanguage(window);
    // Page 1 of the stacked widget holds the bottom tab widget, and bottab_2 is the page with the
    // three boxes checked below.
    part<QStackedWidget>(&window, "stackedWidget")->setCurrentIndex(1);
    auto *tabs = part<QTabWidget>(&window, "botton_tabwidget");
    QWidget *page = part<QWidget>(&window, "bottab_2");
    tabs->setCurrentWidget(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window must open at its minimum size, so the room measured below is the least the
    // operator can get.
    QCOMPARE(window.size(), window.minimumSize());

    const struct
    {
        const char *box;
        const char *apply;
    } boxes[] = { { "groupBox_5", "ti_apply" },
                  { "groupBox_6", "group_apply" },
                  { "groupBox_7", "ad_apply" } };
    for (const auto &entry : boxes) {
        auto *box = part<QGroupBox>(&window, entry.box);
        auto *apply = part<QPushButton>(&window, entry.apply);
        QVERIFY(box && apply);
        // Each failure message names the box and its translated title, so a failure can be traced
        // to one language.
        const QByteArray where = QByteArray(entry.box) + ' ' + box->title().toUtf8();
        QVERIFY2(box->height() >= box->sizeHint().height(), where);
        // A box reaching past the page would be clipped.
        QVERIFY2(page->rect().contains(box->geometry()), where);
        for (QWidget *child : box->findChildren<QWidget *>()) {
            QVERIFY2(child->height() >= child->sizeHint().height(),
                     (where + " squeezes " + child->objectName().toLatin1()).constData());
        }
        // box->width() - 1 is the last column inside the box: a title ending at x = 171 in a box
        // 200 pixels wide leaves 200 - 1 - 171 = 28 pixels, just enough.
        const int titleRoom = box->width() - 1 - titleRect(box).right();
        QVERIFY2(titleRoom >= 28, (where + " title room " + QByteArray::number(titleRoom)));
        // Measured the same way downwards: in a box 120 pixels high, Apply ending at y = 107
        // leaves 120 - 1 - 107 = 12.
        const int applyRoom = box->height() - 1 - apply->geometry().bottom();
        QVERIFY2(applyRoom >= 12, (where + " below Apply " + QByteArray::number(applyRoom)));
    }
}

void TestLookFinish::labelsLevelWithFields_data()
{
    QTest::addColumn<bool>("dialog"); // the "Address set" window, else the main window's page
    QTest::addColumn<bool>("chinese");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");

    const struct
    {
        const char *tag;
        bool dialog;
        const char *label;
        const char *field;
    } pairs[] = { { "page, Input seq", false, "label_8", "num_le1" },
                  { "page, Row addr", false, "label_9", "x_le1" },
                  { "page, Column addr", false, "label_10", "y_le1" },
                  { "window, Input seq", true, "label", "num_le" },
                  { "window, Row addr", true, "label_2", "x_le" },
                  { "window, Column addr", true, "label_3", "y_le" } };
    // Each pair is added once in English and once in Chinese, giving twelve rows tagged like
    // "page, Row addr, Chinese".
    for (bool chinese : { false, true }) {
        for (const auto &pair : pairs) {
            QTest::addRow("%s, %s", pair.tag, chinese ? "Chinese" : "English")
                << pair.dialog << chinese << pair.label << pair.field;
        }
    }
}

// A label's text centre within a pixel of its field's centre.
void TestLookFinish::labelsLevelWithFields()
{
    QFETCH(bool, dialog);
    QFETCH(bool, chinese);
    QFETCH(QString, label);
    QFETCH(QString, field);
    TempConfig config;
    // The translators are installed before the windows are built, so their texts start out
    // translated without going through the language button.
    if (chinese)
        GlobalObject::installTranslators();
    Vexilo_Windows window;
    AdderSetWindows addresses;
    // shown is the top-level widget both centres are measured in.
    QWidget *shown = &window;
    if (dialog) {
        shown = &addresses;
    } else {
        // On the main window the fields sit on the tab "tab" of the bottom tab widget on page 1.
        part<QStackedWidget>(&window, "stackedWidget")->setCurrentIndex(1);
        part<QTabWidget>(&window, "botton_tabwidget")
            ->setCurrentWidget(part<QWidget>(&window, "tab"));
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    auto *text = part<QWidget>(shown, label.toLatin1().constData());
    auto *edit = part<QWidget>(shown, field.toLatin1().constData());
    QVERIFY(text && edit);
    // mapTo brings both centres into the shown window's coordinates, because label and field may
    // lie in different parent widgets; a label centre at 41 against a field centre at 42 still
    // passes.
    const int textCentre = text->mapTo(shown, text->rect().center()).y();
    const int editCentre = edit->mapTo(shown, edit->rect().center()).y();
    QVERIFY2(
        qAbs(textCentre - editCentre) <= 1,
        qPrintable(QStringLiteral("label at %1, field at %2").arg(textCentre).arg(editCentre)));
}

void TestLookFinish::blackSkinSelectsInGrey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << "QLineEdit";
    QTest::newRow("spin box") << "QSpinBox";
    QTest::newRow("editable combo box") << "QComboBox";
    QTest::newRow("text edit") << "QTextEdit";
}

void TestLookFinish::blackSkinSelectsInGrey()
{
    QFETCH(QString, kind);
    // The black skin is loaded before the widgets are created; cleanup reloads blue afterwards.
    GlobalObject::loadStyleSheet(black);
    QWidget host;
    QWidget *field = nullptr; // the widget whose palette paints the selection
    if (kind == QLatin1String("QLineEdit")) {
        field = new QLineEdit(QStringLiteral("selected"), &host);
    } else if (kind == QLatin1String("QSpinBox")) {
        // A spin box edits through its inner QLineEdit, and that child's palette is the one
        // checked.
        field = (new QSpinBox(&host))->findChild<QLineEdit *>();
    } else if (kind == QLatin1String("QComboBox")) {
        auto *box = new QComboBox(&host);
        box->setEditable(true);
        field = box->lineEdit();
    } else {
        field = new QTextEdit(QStringLiteral("selected"), &host);
    }
    QVERIFY(field);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    // The application palette's highlight is blue whatever its button colour.
    const QColor highlight = field->palette().color(QPalette::Active, QPalette::Highlight);
    // spread is the largest channel minus the smallest: a grey such as (80, 80, 80) gives 0, while
    // a blue such as (0, 120, 215) gives 215, so at most 16 allows only near-greys.
    const int spread = qMax(highlight.red(), qMax(highlight.green(), highlight.blue()))
        - qMin(highlight.red(), qMin(highlight.green(), highlight.blue()));
    QVERIFY2(spread <= 16, qPrintable(highlight.name()));
}

QTEST_MAIN(TestLookFinish)
#include "tst_lookfinish.moc"
