// What the main window relies on in the windows it owns: the shared
// frameless window behaviour.

#include "console/globals.h"
#include "features/fontsetwindows.h"
#include "features/timingsetwindows.h"
#include "link/linkstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <iterator>
#include <memory>

namespace {

// Looks up a named child of the given type; a missing one stops the whole test run through qFatal
// rather than failing one row.
template<typename T>
T *child(QWidget *window, const char *objectName)
{
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

// Pairs a row name with a factory, so one data-driven test covers each window type.
struct WindowMaker
{
    const char *name;
    QWidget *(*make)();
};

template<typename T>
QWidget *makeWindow()
{
    return new T;
}

// Each entry here becomes one row of windowChrome; the row carries its index into this array.
const WindowMaker windowMakers[] = {
    { "TimingSetWindows", makeWindow<TimingSetWindows> },
    { "FontSetWindows", makeWindow<FontSetWindows> },
};

} // namespace

class TestStandins : public QObject
{
    Q_OBJECT

private slots:
    void windowChrome_data();
    void windowChrome();
};

void TestStandins::windowChrome_data()
{
    QTest::addColumn<int>("maker");
    for (int index = 0; index < int(std::size(windowMakers)); ++index)
        QTest::newRow(windowMakers[index].name) << index;
}

void TestStandins::windowChrome()
{
    QFETCH(int, maker);
    // The window has no parent, so the unique_ptr deletes it at the end of each row.
    std::unique_ptr<QWidget> window(windowMakers[maker].make());

    // The properties are collected as words so that a failing QCOMPARE shows all of them at once,
    // not just the first mismatch.
    const QStringList state = {
        window->isHidden() ? "hidden" : "shown",
        window->windowFlags().testFlag(Qt::FramelessWindowHint) ? "frameless" : "framed",
        window->property("CanMove").toBool() ? "moves" : "fixed",
        window->testAttribute(Qt::WA_QuitOnClose) ? "quits" : "stays",
        child<QLabel>(window.get(), "label_title")->text().isEmpty() ? "untitled" : "titled",
    };
    QCOMPARE(state, QStringList({ "hidden", "frameless", "moves", "stays", "titled" }));

    // The title-bar button closes, which hides the window.
    window->show();
    // The window is shown just before this, or isHidden would already be true and the check would
    // prove nothing.
    child<QPushButton>(window.get(), "close_pbtn")->click();
    QVERIFY(window->isHidden());
}

QTEST_MAIN(TestStandins)
#include "tst_standins.moc"
