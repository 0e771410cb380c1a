#include <QtTest>

// Cases cases.sh must run as they are: rows whose names hold blanks,
// parentheses and colons, a skipped row, an expected failure and messages
// after a case's name.
class ProbeSound : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("plain") << 0;
        QTest::newRow("with (parentheses) and: a colon") << 0;
        QTest::newRow("ends in a parenthesis) ") << 0;
        QTest::newRow("skipped") << 1;
        QTest::newRow("expected to fail") << 2;
        QTest::newRow("warns") << 3;
    }
    void rows()
    {
        QFETCH(int, kind);
        if (kind == 1)
            QSKIP("a skipped row still ran");
        if (kind == 2)
            QEXPECT_FAIL("", "a known failure", Continue);
        if (kind == 3)
            qWarning("a warning names the case too");
        QVERIFY(kind != 2);
    }
    void plain() { }
    void skipped() { QSKIP("a skipped function still ran"); }
};

QTEST_GUILESS_MAIN(ProbeSound)
#include "probe_sound.moc"
