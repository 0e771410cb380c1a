// What the main window relies on in the windows it owns: the adjustment
// range and the shared frameless window behaviour.

#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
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

template<typename T>
T *child(QWidget *window, const char *objectName)
{
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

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

const WindowMaker windowMakers[] = {
    { "PictureControlWindows", makeWindow<PictureControlWindows> },
    { "AlienAdjustWindows", makeWindow<AlienAdjustWindows> },
    { "EdgeMeltingWindows", makeWindow<EdgeMeltingWindows> },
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
    void adjustRange_data();
    void adjustRange();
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
    std::unique_ptr<QWidget> window(windowMakers[maker].make());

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
    child<QPushButton>(window.get(), "close_pbtn")->click();
    QVERIFY(window->isHidden());
}

void TestStandins::adjustRange_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("range");

    QTest::newRow("11 to 23") << "11"
                              << "23"
                              << "1,1 ~ 2,3";
    QTest::newRow("column 10") << "A1"
                               << "FF"
                               << "A,1 ~ F,F";
    QTest::newRow("percent stays text") << "%1"
                                        << "%2"
                                        << "%,1 ~ %,2";
}

void TestStandins::adjustRange()
{
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, range);

    PictureControlWindows window;
    auto *reset = child<QPushButton>(&window, "reset_btn");
    QVERIFY(!reset->isEnabled());
    window.setAdjustRange(first, last);
    QCOMPARE(child<QLabel>(&window, "showrange_lb")->text(), range);
    window.setResetEnabled(true);
    QVERIFY(reset->isEnabled());
    window.setResetEnabled(false);
    QVERIFY(!reset->isEnabled());
}

QTEST_MAIN(TestStandins)
#include "tst_standins.moc"
