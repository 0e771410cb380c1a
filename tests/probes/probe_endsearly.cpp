#include <QtTest>

#include <cstdlib>

// A failing case, and a case that ends the program with status 0 before the
// case after it has run: QtTest's status alone, or its log alone, misses one
// of them.
class ProbeEndsEarly : public QObject
{
    Q_OBJECT

private slots:
    void failing() { QFAIL("a failing case"); }
    void endsTheProgram() { std::exit(0); }
    void passing() { }
    void after() { }
};

QTEST_GUILESS_MAIN(ProbeEndsEarly)
#include "probe_endsearly.moc"
