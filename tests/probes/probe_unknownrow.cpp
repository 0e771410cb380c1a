#include <QtTest>

// A data function that makes a row only before initTestCase has run: the
// -datatags listing names it, the run does not know it, and QtTest skips
// the failing case after it and ends with status 0.
class ProbeUnknownRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { started = true; }
    void rows_data()
    {
        QTest::addColumn<int>("unused");
        if (!started)
            QTest::newRow("made before initTestCase") << 0;
        QTest::newRow("always made") << 0;
    }
    void rows() { }
    void failing() { QFAIL("a failing case after the unknown row"); }

private:
    bool started = false;
};

QTEST_GUILESS_MAIN(ProbeUnknownRow)
#include "probe_unknownrow.moc"
