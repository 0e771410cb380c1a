#include <QtTest>

// Two rows of one name: QtTest runs both for the name, so each part that
// names one would run both.
class ProbeSameRow : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("unused");
        QTest::newRow("same name") << 0;
        QTest::newRow("same name") << 1;
    }
    void rows() { }
};

QTEST_GUILESS_MAIN(ProbeSameRow)
#include "probe_samerow.moc"
