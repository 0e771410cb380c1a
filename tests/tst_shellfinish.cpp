// What the shell does to start light and look finished: the GL choice, the
// interface font by language, style sheets applied once, the skin reaching
// widgets styled before it, the status bar and clock, the wall-table cells.
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "console/walltabledelegate.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "tests/support/consolefixture.h"
#include "tests/support/tempconfig.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QtTest>

namespace {

// Counts the events of one type that reach an object.
class EventCounter : public QObject
{
public:
    // Installs itself as the target's event filter at once, so only events sent after construction
    // are counted; create it after any setup whose events should not count.
    EventCounter(QObject *target, QEvent::Type type)
        : m_type(type)
    {
        target->installEventFilter(this);
    }
    // Public so a test reads the tally directly; it starts at zero.
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        // Returning false lets every event go on to the target, so counting changes nothing the
        // widget does.
        return false;
    }

private:
    QEvent::Type m_type;
};

// Exposes the delegate's style option.
class ProbeDelegate : public WallTableDelegate
{
public:
    // Builds the option much as a view would before painting. The rect and state go in before
    // initStyleOption because, as the cellFont rows show, the chosen font depends on the cell
    // height and on selection.
    QStyleOptionViewItem option(const QModelIndex &index, const QRect &rect, bool selected) const
    {
        QStyleOptionViewItem opt;
        opt.rect = rect;
        opt.state = selected ? QStyle::State_Selected : QStyle::State_None;
        initStyleOption(&opt, index);
        return opt;
    }
};

// Resource paths of the two skins; the tests that switch skins end by loading blue again, so the
// next test starts from blue.
const QString blue = QStringLiteral(":/qss/staticfile/qss/blue.css");
const QString black = QStringLiteral(":/qss/staticfile/qss/black.css");

} // namespace

class TestShellFinish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void platformVariables_data();
    void platformVariables();
    void interfaceFontByLanguage();
    void sameStyleSheetNotApplied();
    void skinChangeReachesStyledWidgets_data();
    void skinChangeReachesStyledWidgets();
    void clockTickLaysNothingOut();
    void clockFitsEveryDay_data();
    void clockFitsEveryDay();
    void cellFont_data();
    void cellFont();
};

void TestShellFinish::initTestCase()
{
    // Parented to qApp, so it lives until the application ends. applyDefaults sets the application
    // font that interfaceFontByLanguage reads, so it must run before that test.
    auto *appInit = new AppInit(qApp);
    appInit->applyDefaults();
}

void TestShellFinish::platformVariables_data()
{
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    // A null QByteArray stands for "unset", while QByteArray("") is a value that is set but empty;
    // the rows with empty values rely on that difference.
    QTest::addColumn<QByteArray>("expected"); // null: left unset
    const QByteArray gl("QT_XCB_GL_INTEGRATION");
    QTest::newRow("unset: none") << gl << false << QByteArray() << QByteArray("none");
    QTest::newRow("user's choice kept")
        << gl << true << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("empty kept: Qt chooses") << gl << true << QByteArray("") << QByteArray("");
    const QByteArray shm("QT_XCB_NO_MITSHM");
    QTest::newRow("shared memory: unset, off") << shm << false << QByteArray() << QByteArray("1");
    QTest::newRow("shared memory: user's 1 kept")
        << shm << true << QByteArray("1") << QByteArray("1");
    // A user's 0 is removed rather than kept, so the variable ends unset.
    QTest::newRow("shared memory: user's 0, on") << shm << true << QByteArray("0") << QByteArray();
}

void TestShellFinish::platformVariables()
{
    QFETCH(QByteArray, variable);
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, expected);
    const char *name = variable.constData();
    // Saved together with its set flag, so the environment can be put back exactly, including a
    // variable that was set to empty.
    const QByteArray saved = qgetenv(name);
    const bool wasSet = qEnvironmentVariableIsSet(name);
    if (set)
        qputenv(name, value);
    else
        qunsetenv(name);
    AppInit::prepareEnvironment();
    const bool nowSet = qEnvironmentVariableIsSet(name);
    const QByteArray now = qgetenv(name);
    // Restored before the checks, because a failing QCOMPARE returns from the function and would
    // leave a changed environment for the next row.
    if (wasSet)
        qputenv(name, saved);
    else
        qunsetenv(name);
    // Checked apart from the value, since qgetenv gives an empty array both for an unset variable
    // and for one set to empty.
    QCOMPARE(nowSet, !expected.isNull());
    QCOMPARE(now, expected.isNull() ? QByteArray() : expected);
}

void TestShellFinish::interfaceFontByLanguage()
{
    // English: the family, then a font with Arial's metrics; no CJK font.
    QCOMPARE(QApplication::font().family(), fontFamily);
    QCOMPARE(QApplication::font().pointSize(), 9);
    QVERIFY(QApplication::font().families().contains("Liberation Sans"));
    QVERIFY(!QApplication::font().families().contains("Noto Sans CJK SC"));

    // Installing the translators switches the interface to Chinese. The font is captured before
    // they are removed, and removing them must bring the English font back, which is checked
    // further down.
    GlobalObject::installTranslators();
    const QFont chinese = QApplication::font();
    GlobalObject::removeTranslators();
    QCOMPARE(chinese.family(), fontFamily);
    QCOMPARE(chinese.families().value(0), fontFamily);
    // In Chinese the CJK family is the first fallback, right after the interface family.
    QCOMPARE(chinese.families().value(1), QStringLiteral("Noto Sans CJK SC"));

    QVERIFY(!QApplication::font().families().contains("Noto Sans CJK SC"));
    // Case is ignored. The substitution for Arial is what gives the English font Arial's metrics.
    QCOMPARE(QFont::substitute("Arial").toLower(), QStringLiteral("liberation sans"));
}

void TestShellFinish::sameStyleSheetNotApplied()
{
    GlobalObject::loadStyleSheet(blue);
    QLabel label("x");
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // Counting starts only after the label is shown and exposed, so the style change from its
    // first polish is not counted.
    EventCounter styleChanges(&label, QEvent::StyleChange);
    GlobalObject::loadStyleSheet(blue);
    QCoreApplication::processEvents();
    QCOMPARE(styleChanges.count, 0);
    // A different sheet must produce style changes. This shows that the zero above comes from
    // skipping the repeated sheet, not from a counter that sees nothing.
    GlobalObject::loadStyleSheet(black);
    QCoreApplication::processEvents();
    QVERIFY(styleChanges.count > 0);
    // Leaves blue loaded for the tests that follow.
    GlobalObject::loadStyleSheet(blue);
}

void TestShellFinish::skinChangeReachesStyledWidgets_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("blue to black") << blue << black;
    QTest::newRow("black to blue") << black << blue;
}

// The disabled spin boxes of a window styled under one skin look as they
// do in a window first shown under the next skin.
void TestShellFinish::skinChangeReachesStyledWidgets()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    TempConfig config;
    // The colour inside a spin box's field, as drawn.
    auto field = [](Vexilo_Windows &window, const char *name) {
        auto *spin = part<QSpinBox>(&window, name);
        // Grabs the widget as drawn and samples a point a third of the way across, at mid height,
        // inside the field.
        return spin->grab().toImage().pixelColor(spin->width() / 3, spin->height() / 2);
    };
    GlobalObject::loadStyleSheet(first);
    // Built and shown under the first skin, so its spin boxes are already styled before the
    // switch.
    Vexilo_Windows before;
    before.show();
    QVERIFY(QTest::qWaitForWindowExposed(&before));
    GlobalObject::loadStyleSheet(second);
    QCoreApplication::processEvents();
    Vexilo_Windows fresh;
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    for (const char *name : { "set_sec", "fan_sp1", "fan_sp2" })
        QCOMPARE(field(before, name).name(), field(fresh, name).name());
    GlobalObject::loadStyleSheet(blue);
}

void TestShellFinish::clockTickLaysNothingOut()
{
    TempConfig config;
    Vexilo_Windows window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *bar = part<QWidget>(&window, "widget_botton");
    auto *clock = part<QLabel>(&window, "time_label");
    // A bar at its maximum height and a clock whose minimum and maximum sizes are equal cannot be
    // resized by new text. That is what lets a tick pass without a layout request.
    QCOMPARE(bar->height(), bar->maximumHeight());
    QCOMPARE(clock->minimumSize(), clock->maximumSize());
    // The clock stays at the right end of the bar.
    QCOMPARE(clock->geometry().right(),
             bar->width() - 1 - bar->layout()->contentsMargins().right());

    // Counting starts after the first show, so the window's initial layout is not included.
    EventCounter layouts(bar, QEvent::LayoutRequest);
    const QString before = clock->text();
    for (int i = 0; i < 3; ++i) {
        // Each pass lengthens the text by one space before the tick, so the label sees a text of a
        // different width whatever updateTime then writes.
        clock->setText(clock->text() + QLatin1Char(' ')); // a time of another width
        // Called by name through the meta-object, so updateTime must stay a slot or an invokable
        // method.
        QMetaObject::invokeMethod(&window, "updateTime");
        QCoreApplication::processEvents();
    }
    QVERIFY(!before.isEmpty());
    QCOMPARE(layouts.count, 0);
}

void TestShellFinish::clockFitsEveryDay_data()
{
    QTest::addColumn<bool>("chinese");
    QTest::newRow("English") << false;
    QTest::newRow("Chinese") << true;
}

void TestShellFinish::clockFitsEveryDay()
{
    QFETCH(bool, chinese);
    TempConfig config;
    Vexilo_Windows window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (chinese)
        part<QAbstractButton>(&window, "language_btn")->click();
    QCoreApplication::processEvents();
    auto *clock = part<QLabel>(&window, "time_label");
    const int room = clock->contentsRect().width();
    // Seven days in a row, 14 to 20 December, give each weekday name once, at a late time of day.
    for (int day = 1; day <= 7; ++day) {
        const QDateTime time(QDate(2026, 12, 13 + day), QTime(23, 58, 59));
        const QString text = clockLocale.toString(time, QStringLiteral("yyyy/MM/dd hh:mm:ss dddd"));
        clock->setText(text);
        // The text is formatted with clockLocale, so after the language click the weekday names
        // come out in Chinese; the size hint must fit the clock's width for every one of them.
        QVERIFY2(clock->sizeHint().width() <= clock->width(), qPrintable(text));
        QVERIFY(room > 0);
    }
    // A second click returns the console to English for the rows and tests that follow.
    if (chinese)
        part<QAbstractButton>(&window, "language_btn")->click();
}

void TestShellFinish::cellFont_data()
{
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("2x2 wall cell, selected") << 167 << true << 18 << true;
    QTest::newRow("2x2 wall cell, not selected") << 167 << false << 18 << false;
    QTest::newRow("8 rows, a quarter of 60") << 60 << true << 15 << true;
    // A quarter of 22 would be 5, so the size is raised to 12. The 167 row gives 18 rather than
    // 41, so the tallest cells do not follow the quarter rule.
    QTest::newRow("15 rows, never below 12") << 22 << false << 12 << false;
}

void TestShellFinish::cellFont()
{
    QFETCH(int, cellHeight);
    QFETCH(bool, selected);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), QStringLiteral("HDMI 7"));
    ProbeDelegate delegate;
    const QStyleOptionViewItem option
        = delegate.option(model.index(0, 0), QRect(0, 0, 200, cellHeight), selected);
    QCOMPARE(option.font.pixelSize(), pixels);
    // In every row, bold follows selection.
    QCOMPARE(option.font.bold(), bold);
    QCOMPARE(option.text, QStringLiteral("HDMI 7"));
}

QTEST_MAIN(TestShellFinish)
#include "tst_shellfinish.moc"
