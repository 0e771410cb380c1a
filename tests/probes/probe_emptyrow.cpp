#include <QtTest>

// A row with no name: "rows:" on QtTest's command line runs every row of
// the function, so the named row would run in two parts.
class ProbeEmptyRow : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("") << 0;
        QTest::newRow("named") << 0;
    }
    void rows() { }
    void other() { }
};

QTEST_GUILESS_MAIN(ProbeEmptyRow)
#include "probe_emptyrow.moc"
