// Windows closed and opened again on a real X screen under a window manager
// (run by tests/underwm.sh): a re-shown window is where the console thinks
// it is, so its drop-down lists open under their boxes.
#include "config/joinsettingwindows.h"
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "features/aboutdialog.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// How long the window manager may take to show, activate or place a window,
// in ms: the limit only ends a run that fails, on a machine busy with other
// work.
const int WindowManagerWithin = 20000;

// Where the X server has the window's top-left corner, asked of xwininfo;
// (-1,-1) when it cannot tell.
QPoint placeOnScreen(const QWidget *window)
{
    QProcess info;
    info.start(QStringLiteral("xwininfo"),
               { QStringLiteral("-id"), QString::number(window->winId()) });
    if (!info.waitForFinished(10000))
        return { -1, -1 };
    QPoint place(-1, -1);
    const QStringList lines = QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n');
    for (const QString &line : lines) {
        const QString field = line.trimmed();
        const int value = field.section(QLatin1Char(':'), 1).trimmed().toInt();
        if (field.startsWith(QLatin1String("Absolute upper-left X:")))
            place.setX(value);
        else if (field.startsWith(QLatin1String("Absolute upper-left Y:")))
            place.setY(value);
    }
    return place;
}

QString text(const QPoint &point)
{
    return QStringLiteral("%1,%2").arg(point.x()).arg(point.y());
}

} // namespace

class TestReshownWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listOpensUnderItsBox_data();
    void listOpensUnderItsBox();
};

void TestReshownWindows::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestReshownWindows::listOpensUnderItsBox_data()
{
    QTest::addColumn<QString>("opener"); // the button that opens the window again
    QTest::addColumn<QString>("box");
    QTest::newRow("Splice Setting, Row list") << "spl_set_btn"
                                              << "join_row_cb";
    QTest::newRow("Port Setting, port list") << "port_set_btn"
                                             << "lcd_port_cb";
}

// Port Setting, Splice Setting and About opened, each closed from the top
// down with its own close button once it is active, one of them opened
// again; a few rounds, since the window manager's part races with ours.
void TestReshownWindows::listOpensUnderItsBox()
{
    QFETCH(QString, opener);
    QFETCH(QString, box);
    TempConfig config;
    Vexilo_Windows console;
    console.show();
    QVERIFY(QTest::qWaitForWindowActive(&console, WindowManagerWithin));
    const QList<QWidget *> windows { topLevel<PortSettingWindows>(), topLevel<JoinSettingWindows>(),
                                     topLevel<AboutDialog>() };
    QWidget *reopened = opener == QLatin1String("spl_set_btn") ? windows.at(1) : windows.at(0);
    auto *list = need<QComboBox>(reopened, qPrintable(box));

    for (int round = 0; round < 3; ++round) {
        for (const char *button : { "port_set_btn", "spl_set_btn", "about_btn" })
            need<QToolButton>(&console, button)->click();
        for (int index = windows.size() - 1; index >= 0; --index) {
            QWidget *window = windows.at(index);
            QVERIFY(QTest::qWaitForWindowExposed(window, WindowManagerWithin));
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window, WindowManagerWithin));
            need<QPushButton>(window, "close_pbtn")->click();
            QVERIFY(!window->isVisible());
        }
        need<QToolButton>(&console, qPrintable(opener))->click();
        QVERIFY(QTest::qWaitForWindowExposed(reopened, WindowManagerWithin));
        QTRY_COMPARE_WITH_TIMEOUT(text(reopened->mapToGlobal(QPoint())),
                                  text(placeOnScreen(reopened)), WindowManagerWithin);

        // The list's top-left corner at the box's bottom-left one, as the
        // screen has them (the style may lay it over the box a little).
        const QPoint boxOnScreen = placeOnScreen(reopened) + list->mapTo(reopened, QPoint());
        list->showPopup();
        QWidget *popup = list->view()->window();
        QVERIFY(QTest::qWaitForWindowExposed(popup, WindowManagerWithin));
        const QPoint popupOnScreen = placeOnScreen(popup);
        list->hidePopup();
        QVERIFY2(qAbs(popupOnScreen.x() - boxOnScreen.x()) <= 2
                     && popupOnScreen.y() >= boxOnScreen.y()
                     && popupOnScreen.y() <= boxOnScreen.y() + list->height() + 2,
                 qPrintable(QStringLiteral("list at %1, box at %2")
                                .arg(text(popupOnScreen), text(boxOnScreen))));
        reopened->close();
    }
}

QTEST_MAIN(TestReshownWindows)
#include "tst_reshownwindows.moc"
