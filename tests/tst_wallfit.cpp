// The wall table fits its window: every column and row stays in sight after
// any order of maximising, restoring and wall size changes.
#include "config/joinsettingwindows.h"
#include "console/appinit.h"
#include "console/vexilo_windows.h"
#include "frame/globals.h"
#include "link/linkstate.h"
#include "support/consolefixture.h"
#include "support/tempconfig.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

// Each case drives one main window through a list of steps and, after every step, asks unseen()
// whether the wall table still shows its last row and column; init builds a fresh window for each
// case and cleanup deletes it.
class TestWallFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fitsAfterEveryStep_data();
    void fitsAfterEveryStep();

private:
    void setWall(int rows, int columns);
    QString unseen() const;

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
};

// Runs once before all cases; the AppInit is parented to qApp, so it lives as long as the
// application does.
void TestWallFit::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestWallFit::init()
{
    // The config is made before the window and deleted after it in cleanup, the reverse order of
    // creation.
    config = new TempConfig;
    // A global shared with the window, set before the window is built.
    selectedScreens = QStringList { "11" };
    window = new Vexilo_Windows;
}

void TestWallFit::cleanup()
{
    delete window;
    window = nullptr;
    delete config;
}

// As the wall settings window's OK sends it.
void TestWallFit::setWall(int rows, int columns)
{
    // Finds the wall settings window among the top-level widgets; QVERIFY ends only this helper
    // when there is none.
    auto *join = topLevel<JoinSettingWindows>();
    QVERIFY(join);
    // The same hash the OK button sends, with both sides as decimal text: "15x1" sends joinrow
    // "15" and joincolumn "1".
    emit join->senddata({ { QStringLiteral("joinrow"), QString::number(rows) },
                          { QStringLiteral("joincolumn"), QString::number(columns) } });
}

// The last column's and last row's cells and header sections that are not
// wholly inside what the table shows; empty when everything is in sight.
QString TestWallFit::unseen() const
{
    auto *table = part<QTableWidget>(window, "cent_tablewidget");
    QStringList faults;
    const QRect viewport = table->viewport()->rect();
    const int rows = table->rowCount();
    const int columns = table->columnCount();
    // visualRect is in viewport coordinates, so contains() fails as soon as any edge of the
    // bottom-right cell lies past the viewport.
    const QRect last = table->visualRect(table->model()->index(rows - 1, columns - 1));
    if (!viewport.contains(last))
        faults << QStringLiteral("cell %1,%2 at %3,%4 %5x%6 outside %7x%8")
                      .arg(rows)
                      .arg(columns)
                      .arg(last.x())
                      .arg(last.y())
                      .arg(last.width())
                      .arg(last.height())
                      .arg(viewport.width())
                      .arg(viewport.height());
    // A header can be cut while the cells fit, so each header's last section is checked on its
    // own: its position in the header viewport plus its size must not pass the viewport's width.
    QHeaderView *top = table->horizontalHeader();
    if (top->sectionViewportPosition(columns - 1) + top->sectionSize(columns - 1)
        > top->viewport()->width())
        faults << QStringLiteral("column header %1 cut").arg(columns);
    QHeaderView *side = table->verticalHeader();
    if (side->sectionViewportPosition(rows - 1) + side->sectionSize(rows - 1)
        > side->viewport()->height())
        faults << QStringLiteral("row header %1 cut").arg(rows);
    // A scrolled table can show the last cell and hide the first, so any scroll bar off zero
    // counts as a fault.
    if (table->horizontalScrollBar()->value() != 0 || table->verticalScrollBar()->value() != 0)
        faults << QStringLiteral("scrolled");
    // The sizes and window state are added only when something failed, to tell which geometry the
    // failing step left.
    if (!faults.isEmpty())
        faults << QStringLiteral("window %1x%2 table %3x%4 header %5/%6 state %7")
                      .arg(window->width())
                      .arg(window->height())
                      .arg(table->width())
                      .arg(table->height())
                      .arg(top->length())
                      .arg(top->width())
                      .arg(int(window->windowState()));
    return faults.join(QLatin1String("; "));
}

void TestWallFit::fitsAfterEveryStep_data()
{
    // One step per entry, applied in order, with the check after each.
    QTest::addColumn<QStringList>("steps");
    // max/restore: the title-bar button; big/normal: the window system's
    // maximise and restore; RxC: the wall settings' new size.
    QTest::newRow("4x6, maximise, 15x15, restore")
        << QStringList { "4x6", "max", "15x15", "restore", "max", "restore" };
    QTest::newRow("system maximise, 15x15, restore")
        << QStringList { "4x6", "big", "15x15", "normal", "big", "normal" };
    // Shrinks a maximised 15x15 wall to 1x1, then grows it back both restored and maximised.
    QTest::newRow("15x15 maximised, 1x1, restore, 15x15")
        << QStringList { "15x15", "max", "1x1", "restore", "15x15", "max", "restore" };
    // Mixes the title-bar button with the window system's maximise and restore, and ends on
    // one-row and one-column walls.
    QTest::newRow("both maximises mixed")
        << QStringList { "2x2", "max", "15x15", "big", "normal", "restore", "15x1", "1x15" };
}

void TestWallFit::fitsAfterEveryStep()
{
    QFETCH(QStringList, steps);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *max = part<QPushButton>(window, "max_pbtn");
    for (const QString &step : qAsConst(steps)) {
        if (step == QLatin1String("max") || step == QLatin1String("restore")) {
            // max and restore click the same button, so each toggles from the state the previous
            // step left.
            max->click();
        } else if (step == QLatin1String("big")) {
            window->showMaximized();
        } else if (step == QLatin1String("normal")) {
            window->showNormal();
        } else {
            // Splits on 'x': "15x1" gives rows 15 and columns 1.
            const QStringList sides = step.split(QLatin1Char('x'));
            setWall(sides.at(0).toInt(), sides.at(1).toInt());
        }
        // Lets the resize and layout events the step posted run, so unseen() measures the geometry
        // after the step rather than before it.
        QCoreApplication::processEvents();
        const QString faults = unseen();
        // The step leads the message, for example "max: column header 15 cut".
        QVERIFY2(faults.isEmpty(), qPrintable(step + QLatin1String(": ") + faults));
    }
}

QTEST_MAIN(TestWallFit)
#include "tst_wallfit.moc"
