// The interface font of a language switch under a skin: the windows on
// screen take it at once, hidden ones as they are shown, every widget ends
// with the font that styling all of them again under the skin gives, and
// the pixmaps the styles drew before are not kept.

// QPixmapCache::totalUsed, which Qt's own tests read, is declared only with
// this; the library exports it.
#define Q_TEST_QPIXMAPCACHE

#include "console/resources.h"
#include "console/vexilo_windows.h"
#include "frame/globalobject.h"
#include "frame/windowframe.h"
#include "tests/support/tempconfig.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPixmapCache>
#include <QToolButton>
#include <QtTest>

namespace {

const QString blue = QStringLiteral(":/qss/staticfile/qss/blue.css");
const QString black = QStringLiteral(":/qss/staticfile/qss/black.css");

QString pathOf(const QWidget *widget)
{
    QString path = widget->objectName();
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        path.prepend(up->objectName() + QLatin1Char('/'));
    return QLatin1String(widget->metaObject()->className()) + QLatin1Char(' ') + path;
}

// Every widget of every window and its font, families included.
QMap<const QWidget *, QString> fonts()
{
    QMap<const QWidget *, QString> all;
    for (const QWidget *widget : QApplication::allWidgets()) {
        const QFont font = widget->font();
        all.insert(widget,
                   font.toString() + QLatin1Char(' ') + font.families().join(QLatin1Char('/')));
    }
    return all;
}

QStringList differences(const QMap<const QWidget *, QString> &ours,
                        const QMap<const QWidget *, QString> &full)
{
    QStringList found;
    for (auto it = full.begin(); it != full.end(); ++it) {
        if (ours.value(it.key()) != it.value())
            found << pathOf(it.key()) + QLatin1String(": ") + ours.value(it.key()) + " instead of "
                    + it.value();
    }
    return found;
}

void clickLanguage(Vexilo_Windows &window)
{
    window.findChild<QToolButton *>(QStringLiteral("language_btn"))->click();
    QCoreApplication::processEvents();
}

} // namespace

class TestFontRestyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void fontsAsAFullRestyle_data();
    void fontsAsAFullRestyle();
    void windowShownLaterTakesTheFont();
    void switchesKeepOneSetOfPixmaps();
};

void TestFontRestyle::initTestCase()
{
    initResources();
}

void TestFontRestyle::cleanup()
{
    GlobalObject::removeTranslators();
    GlobalObject::loadStyleSheet(blue);
}

void TestFontRestyle::fontsAsAFullRestyle_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("switches");

    QTest::newRow("blue, to Chinese") << blue << 1;
    QTest::newRow("black, to Chinese") << black << 1;
    QTest::newRow("blue, Chinese and back") << blue << 2;
    QTest::newRow("black, three switches") << black << 3;
}

// The main window shown, every other window hidden at the switch and shown
// afterwards: each widget's font is the one that the skin applied afresh to
// everything gives.
void TestFontRestyle::fontsAsAFullRestyle()
{
    QFETCH(QString, skin);
    QFETCH(int, switches);
    TempConfig config;
    GlobalObject::applyInterfaceFont(false);
    GlobalObject::loadStyleSheet(skin);
    Vexilo_Windows window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int i = 0; i < switches; ++i)
        clickLanguage(window);
    QVERIFY(!WindowFrame::restylePending(&window));

    QList<QWidget *> hidden;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() && top->windowType() != Qt::Desktop) {
            QVERIFY2(WindowFrame::restylePending(top), qPrintable(pathOf(top)));
            hidden << top;
        }
    }
    QVERIFY(hidden.size() >= 16);
    for (QWidget *top : hidden) {
        top->show();
        top->hide();
        QVERIFY2(!WindowFrame::restylePending(top), qPrintable(pathOf(top)));
    }
    QCoreApplication::processEvents();
    const auto ours = fonts();
    qApp->setStyleSheet(qApp->styleSheet()); // all of it, again
    QCoreApplication::processEvents();
    QCOMPARE(differences(ours, fonts()), QStringList());
}

// A label the skin gives a size, in a window hidden at the switch shows the new family
// from its first paint on.
void TestFontRestyle::windowShownLaterTakesTheFont()
{
    TempConfig config;
    GlobalObject::applyInterfaceFont(false);
    GlobalObject::loadStyleSheet(blue);
    QWidget other;
    other.setObjectName(QStringLiteral("widget_main"));
    auto *title = new QLabel(QStringLiteral("Title"), &other);
    title->setObjectName(QStringLiteral("time_label"));
    other.ensurePolished();
    title->ensurePolished();

    GlobalObject::installTranslators();
    QVERIFY(WindowFrame::restylePending(&other));
    other.show();
    QVERIFY(!WindowFrame::restylePending(&other));
    QCOMPARE(title->font().families(), QApplication::font().families());
    QVERIFY(title->font().families().contains(QStringLiteral("Noto Sans CJK SC")));
    other.hide();

    GlobalObject::removeTranslators();
    other.show();
    QCOMPARE(title->font().families(), QApplication::font().families());
    QVERIFY(!title->font().families().contains(QStringLiteral("Noto Sans CJK SC")));
}

// What the styles drew before a switch is dropped by it. Under a skin each
// paint of a tool button's arrow goes to QPixmapCache under a key of its
// own (the sheet hands the base style a fresh palette each time), and a
// switch restyles and repaints everything: without the drop, the pixmaps
// pile up until the cache's 10 MB are full. A button of 600 x 300, whose
// arrow pixmap is about 700 KB, stands for the console's tab bar arrows.
void TestFontRestyle::switchesKeepOneSetOfPixmaps()
{
    TempConfig config;
    GlobalObject::applyInterfaceFont(false);
    GlobalObject::loadStyleSheet(blue);
    QToolButton button;
    button.setArrowType(Qt::LeftArrow);
    button.resize(600, 300);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const auto switchTo = [&](bool chinese) {
        GlobalObject::applyInterfaceFont(chinese);
        button.grab();
    };
    // totalUsed is in MB, rounded up (Qt 5 divides the cost, which it counts
    // in KB, by 1024): one arrow is 1, and fifteen fill the cache.
    button.grab();
    QVERIFY(QPixmapCache::totalUsed() >= 1); // the arrows are cached at all
    for (int round = 0; round < 10; ++round) {
        switchTo(true);
        switchTo(false);
    }
    switchTo(true);
    const int afterTwentyOne = QPixmapCache::totalUsed();
    QCOMPARE(afterTwentyOne, 1); // the arrow drawn since the last switch
}

QTEST_MAIN(TestFontRestyle)
#include "tst_fontrestyle.moc"
