#include <QtTest>

// A data function that makes a failing row only once initTestCase has run:
// the -datatags listing, which calls it without, does not name the row.
class ProbeLateRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { started = true; }
    void rows_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("always made") << true;
        if (started)
            QTest::newRow("made after initTestCase") << false;
    }
    void rows()
    {
        QFETCH(bool, sound);
        QVERIFY(sound);
    }

private:
    bool started = false;
};

QTEST_GUILESS_MAIN(ProbeLateRow)
#include "probe_laterow.moc"
