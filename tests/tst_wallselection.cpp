/*
 * Checks the wall-selection helpers without any window: which screen code a table cell maps to,
 * the clamping of a wall side, which matrix type and model fill the whole wall at once, which
 * cells a fill covers and the text a cell shows. Every case builds its own item model only to
 * obtain indexes.
 */
#include "console/wallselection.h"

#include <QStandardItemModel>
#include <QtTest>

class TestWallSelection : public QObject
{
    Q_OBJECT

private slots:
    void screens_data();
    void screens();
    void wholeWall_data();
    void wholeWall();
    void cellsToFill();
};

void TestWallSelection::screens_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("screen");
    QTest::newRow("first cell") << 0 << 0 << "11";
    // Row 1, column 2 gives "32": the column, counted from 1, comes first and the row second.
    QTest::newRow("column before row") << 1 << 2 << "32";
    // Column 14 and row 9 are 15 and 10 counted from 1, written as the hexadecimal digits F and A.
    QTest::newRow("upper-case hex") << 9 << 14 << "FA";
}

void TestWallSelection::screens()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, screen);
    QStandardItemModel model(15, 15);
    QCOMPARE(WallSelection::screensOf({ model.index(row, column) }), QStringList { screen });
    // Sides are clamped to 1 to 15: 0 becomes 1 and 16 becomes 15.
    QCOMPARE(WallSelection::boundedSide(0), 1);
    QCOMPARE(WallSelection::boundedSide(16), 15);
}

void TestWallSelection::wholeWall_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("whole");
    QTest::newRow("VGA AE-VGA-T: to all") << "VGA"
                                          << "AE-VGA-T" << true;
    QTest::newRow("VGA AE-VGA: per output") << "VGA"
                                            << "AE-VGA" << false;
    QTest::newRow("single command naming outputs") << "HDMI"
                                                   << "BY-T" << false;
    QTest::newRow("unknown model") << "VGA"
                                   << "none" << false;
    // A type that does not fit the model gives false even for the model that fills the whole wall
    // under VGA.
    QTest::newRow("no matrix type") << "YUV"
                                    << "AE-VGA-T" << false;
}

void TestWallSelection::wholeWall()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(bool, whole);
    QCOMPARE(WallSelection::fillsWholeWall(type, model), whole);
}

void TestWallSelection::cellsToFill()
{
    QStandardItemModel model(2, 3);
    const QModelIndexList selected { model.index(1, 2) };
    // The point is (column, row): index(1, 2) becomes QPoint(2, 1); with true, all 2 x 3 = 6 cells
    // are filled.
    QCOMPARE(WallSelection::cellsToFill(selected, 2, 3, false), QList<QPoint> { QPoint(2, 1) });
    QCOMPARE(WallSelection::cellsToFill(selected, 2, 3, true).size(), 6);
    QCOMPARE(WallSelection::cellText("VGA", "IN1", true), QStringLiteral("VGA IN1"));
    // The input name is added only when the last argument is true.
    QCOMPARE(WallSelection::cellText("VGA", "IN1", false), QStringLiteral("VGA"));
}

// No widget is used, so a core application is enough.
QTEST_GUILESS_MAIN(TestWallSelection)
#include "tst_wallselection.moc"
