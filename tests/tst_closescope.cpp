// A close of the console: what a user keeps lasts from the first scope to
// the end of the last, nested ones included, and nothing kept outside a
// close outlives its use.
#include "files/closescope.h"

#include <QtTest>

namespace {

CloseScope::Kept<int> kept;

int keptNow()
{
    return kept.with([](int &value) { return value; });
}

void keep(int value)
{
    kept.with([value](int &held) { held = value; });
}

} // namespace

class TestCloseScope : public QObject
{
    Q_OBJECT

private slots:
    void outsideAClose();
    void nestedScopes();
};

void TestCloseScope::outsideAClose()
{
    QVERIFY(!CloseScope::inProgress());
    keep(7);
    QCOMPARE(keptNow(), 0);
}

// The outer scope's values stay while an inner one ends; the next close
// starts from nothing.
void TestCloseScope::nestedScopes()
{
    {
        CloseScope outer;
        QVERIFY(CloseScope::inProgress());
        QVERIFY(outer.last());
        keep(1);
        {
            CloseScope inner;
            QVERIFY(!inner.last());
            QVERIFY(!outer.last());
            QCOMPARE(keptNow(), 1);
            keep(2);
        }
        QVERIFY(outer.last());
        QCOMPARE(keptNow(), 2);
    }
    QVERIFY(!CloseScope::inProgress());
    QCOMPARE(keptNow(), 0);
    CloseScope next;
    QCOMPARE(keptNow(), 0);
}

QTEST_MAIN(TestCloseScope)
#include "tst_closescope.moc"
