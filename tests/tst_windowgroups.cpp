// Each window's group of config.ini as a close writes it, byte for byte:
// from a file that holds the group (so every key must be read back by the
// name it is written under), and from no file at all (the form's values).
#include "adjust/alienadjustwindows.h"
#include "adjust/edgemeltingwindows.h"
#include "adjust/picturecontrolwindows.h"
#include "config/matrixconfigurationwindows.h"
#include "config/portsettingwindows.h"
#include "console/resources.h"
#include "features/aboutdialog.h"
#include "features/fontsetwindows.h"
#include "features/timingsetwindows.h"
#include "support/filebytes.h"
#include "support/promptcloser.h"
#include "support/tempconfig.h"

#include <QtTest>

#include <iterator>
#include <memory>

namespace {

// Pairs the window name a data row uses with a function that builds that window, so each row can
// name its window as a plain string that make() then looks up.
struct WindowMaker
{
    // Compared exactly against the row's window column, so it must be spelled the same as in
    // writtenAsBefore_data.
    const char *name;
    // Returns a new window on the heap with no parent; the caller takes ownership, as
    // writtenAsBefore does with a unique_ptr.
    QWidget *(*make)();
};

// One instance per window type gives a plain function whose address fits WindowMaker::make, for
// windows that need nothing beyond default construction.
template<typename T>
QWidget *makeWindow()
{
    return new T;
}

// The main window gives it the wall's size, here 2 x 3, as it is built.
QWidget *makeMatrixWindow()
{
    auto *window = new MatrixConfigurationWindows;
    // Two by three gives six output cells, which is why both matrix rows expect MatrixOut entries
    // 1 to 6 and MatrixOut\size=6; changing these numbers changes the expected bytes.
    window->resizeOutputTable(2, 3);
    return window;
}

// Order only matters if a name appears twice: make() returns at the first match, so a later
// duplicate would never be built.
const WindowMaker makers[] = {
    { "FontSetWindows", makeWindow<FontSetWindows> },
    { "TimingSetWindows", makeWindow<TimingSetWindows> },
    { "PortSettingWindows", makeWindow<PortSettingWindows> },
    { "MatrixConfigurationWindows", makeMatrixWindow },
    { "AlienAdjustWindows", makeWindow<AlienAdjustWindows> },
    { "EdgeMeltingWindows", makeWindow<EdgeMeltingWindows> },
    { "PictureControlWindows", makeWindow<PictureControlWindows> },
    { "AboutDialog", makeWindow<AboutDialog> },
};

// Linear search over the table; an unknown name ends the whole test run through qFatal instead of
// failing a single row.
QWidget *make(const QString &name)
{
    for (const WindowMaker &maker : makers) {
        // Exact, case-sensitive comparison of the QString against the Latin-1 name.
        if (name == QLatin1String(maker.name))
            return maker.make();
    }
    // qFatal ends the process, so the return below never runs; it is there only because the
    // function must return a value.
    qFatal("no window %s", qPrintable(name));
    return nullptr;
}

} // namespace

// Data-driven: each row names a window, the config.ini bytes before the window is built (or none),
// and the bytes the file must hold after the window closes.
class TestWindowGroups : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every row, so what it sets up is shared by all windows the rows build.
    void initTestCase();
    void writtenAsBefore_data();
    void writtenAsBefore();
};

void TestWindowGroups::initTestCase()
{
    // Called before any window is built, since the windows are made only inside the rows.
    initResources();
    // Not the machine's own ports: with nothing stored, the port window
    // offers what it finds.
    PortSettingWindows::setPortLister([] {
        return QStringList { QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0") };
    });
}

void TestWindowGroups::writtenAsBefore_data()
{
    // Must be one of the names in makers, or make() stops the run.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QByteArray>("before"); // empty: no config.ini
    QTest::addColumn<QByteArray>("after");

    const QByteArray font = "[FontSetting]\n"
                            "BgColorIndex=7\n"
                            "TDelay=25\n"
                            "Text=Welcome\n"
                            "Transparent=1\n";
    // A stored row passes the same bytes as before and after: every key read must be written back
    // unchanged, in the same order and with the same spelling.
    QTest::newRow("Subtitle, stored") << "FontSetWindows" << font << font;
    // An empty before column means no file, so what gets written is the form's starting values,
    // here TDelay=10, BgColorIndex=0 and an empty Text.
    QTest::newRow("Subtitle, no file") << "FontSetWindows" << QByteArray()
                                       << QByteArray("[FontSetting]\n"
                                                     "BgColorIndex=0\n"
                                                     "TDelay=10\n"
                                                     "Text=\n"
                                                     "Transparent=0\n");

    const QByteArray timing = "[TimingConfig]\n"
                              "EndHour=22\n"
                              "EndMin=30\n"
                              "Model=1\n"
                              "Running=0\n"
                              "StartHour=7\n"
                              "StartMin=15\n"
                              "Switch=1\n";
    // Switch=1 with Running=0 shows the two keys are kept apart, neither overwriting the other on
    // a round trip.
    QTest::newRow("Timing, stored") << "TimingSetWindows" << timing << timing;
    // Running on: the schedule starts again and is written as running.
    const QByteArray running = "[TimingConfig]\n"
                               "EndHour=24\n"
                               "EndMin=0\n"
                               "Model=0\n"
                               "Running=1\n"
                               "StartHour=6\n"
                               "StartMin=59\n"
                               "Switch=1\n";
    // EndHour=24 lies outside the hours of a day, so the off time is never reached; the row checks
    // that this value and Running=1 still come back unchanged.
    QTest::newRow("Timing, stored running, an off hour that never comes")
        << "TimingSetWindows" << running << running;
    // With no file the form starts at 8:30 to 18:00 with Switch and Running both off.
    QTest::newRow("Timing, no file") << "TimingSetWindows" << QByteArray()
                                     << QByteArray("[TimingConfig]\n"
                                                   "EndHour=18\n"
                                                   "EndMin=0\n"
                                                   "Model=0\n"
                                                   "Running=0\n"
                                                   "StartHour=8\n"
                                                   "StartMin=30\n"
                                                   "Switch=0\n");

    const QByteArray port = "[PortConfig]\n"
                            "Addr=192.168.1.20\n"
                            "AutoOpen=1\n"
                            "ComList\\1\\Com=ttyS0\n"
                            "ComList\\2\\Com=ttyUSB0\n"
                            "ComList\\3\\Com=ttyUSB1\n"
                            "ComList\\size=3\n"
                            "ConMethod=1\n"
                            "DLink=1\n"
                            "DPort=2\n"
                            "LPort=0\n"
                            "Port=8080\n"
                            "VLink=1\n"
                            "VPort=1\n";
    // The stored ComList holds ttyUSB1, which the port lister does not offer; it must still be
    // written back, so a stored list is kept rather than replaced by the lister's.
    QTest::newRow("Port Setting, stored") << "PortSettingWindows" << port << port;
    QTest::newRow("Port Setting, no file") << "PortSettingWindows" << QByteArray()
                                           << QByteArray("[PortConfig]\n"
                                                         "Addr=127.0.0.1\n"
                                                         "AutoOpen=0\n"
                                                         "ComList\\1\\Com=ttyS0\n"
                                                         "ComList\\2\\Com=ttyUSB0\n"
                                                         "ComList\\size=2\n"
                                                         "ConMethod=0\n"
                                                         "DLink=0\n"
                                                         "DPort=0\n"
                                                         "LPort=0\n"
                                                         "Port=8899\n"
                                                         "VLink=0\n"
                                                         "VPort=0\n");

    // The wiring is the 2 x 3 wall's: six screens.
    const QByteArray matrix = "[MatrixConfig]\n"
                              "DviId=3\n"
                              "DviIndex=2\n"
                              "DviInputNum=24\n"
                              "HdmiId=255\n"
                              "HdmiIndex=44\n"
                              "HdmiInputNum=255\n"
                              "IntervalTime=40\n"
                              "MatrixOut\\1\\out=4\n"
                              "MatrixOut\\2\\out=3\n"
                              "MatrixOut\\3\\out=2\n"
                              "MatrixOut\\4\\out=1\n"
                              "MatrixOut\\5\\out=9\n"
                              "MatrixOut\\6\\out=0\n"
                              "MatrixOut\\size=6\n"
                              "ResponseTime=250\n"
                              "SdiIndex=1\n"
                              "VgaId=010\n"
                              "VgaIndex=10\n"
                              "VgaInputNum=32\n"
                              "VideoId=002\n"
                              "VideoIndex=17\n"
                              "VideoInputNum=8\n"
                              "priority=0\n";
    // Ids such as VgaId=010 and VideoId=002 keep their leading zeros, so they must be read and
    // written as text, not numbers; keys come out in byte order, which puts lowercase priority
    // after VideoInputNum.
    QTest::newRow("Matrix Setting, stored") << "MatrixConfigurationWindows" << matrix << matrix;
    // Without a file the six outputs are numbered 1 to 6 in order, every id is 01 and priority is
    // 1.
    QTest::newRow("Matrix Setting, no file") << "MatrixConfigurationWindows" << QByteArray()
                                             << QByteArray("[MatrixConfig]\n"
                                                           "DviId=01\n"
                                                           "DviIndex=0\n"
                                                           "DviInputNum=16\n"
                                                           "HdmiId=01\n"
                                                           "HdmiIndex=0\n"
                                                           "HdmiInputNum=16\n"
                                                           "IntervalTime=100\n"
                                                           "MatrixOut\\1\\out=1\n"
                                                           "MatrixOut\\2\\out=2\n"
                                                           "MatrixOut\\3\\out=3\n"
                                                           "MatrixOut\\4\\out=4\n"
                                                           "MatrixOut\\5\\out=5\n"
                                                           "MatrixOut\\6\\out=6\n"
                                                           "MatrixOut\\size=6\n"
                                                           "ResponseTime=100\n"
                                                           "SdiIndex=0\n"
                                                           "VgaId=01\n"
                                                           "VgaIndex=0\n"
                                                           "VgaInputNum=16\n"
                                                           "VideoId=01\n"
                                                           "VideoIndex=0\n"
                                                           "VideoInputNum=16\n"
                                                           "priority=1\n");

    // Two walls of 1920 x 1080 screens: the results are what these
    // inputs compute, as loading computes them again.
    const QByteArray adjust = "[AlienSetting]\n"
                              "HResolution=1080\n"
                              "HorizontalSize=960\n"
                              "HorizontalStart=3\n"
                              "IntervalHeight=4\n"
                              "IntervalLength=6\n"
                              "SingleLenghtH=1080\n"
                              "SingleLenghtL=1920\n"
                              "TotalLenghtH=2160\n"
                              "TotalLenghtL=3840\n"
                              "VerticalSize=540\n"
                              "VerticalStart=2\n"
                              "WResolution=1920\n";
    // The totals match two screens of each size, 3840 = 2 x 1920 and 2160 = 2 x 1080; stored
    // values that did not agree with their inputs would be computed again on load and the round
    // trip would fail.
    QTest::newRow("Special regulation, stored") << "AlienAdjustWindows" << adjust << adjust;
    // The numeric fields start at 0, but HorizontalSize, HorizontalStart, VerticalSize and
    // VerticalStart are written empty, so those four are saved as whatever text the form holds.
    QTest::newRow("Special regulation, no file") << "AlienAdjustWindows" << QByteArray()
                                                 << QByteArray("[AlienSetting]\n"
                                                               "HResolution=0\n"
                                                               "HorizontalSize=\n"
                                                               "HorizontalStart=\n"
                                                               "IntervalHeight=0\n"
                                                               "IntervalLength=0\n"
                                                               "SingleLenghtH=0\n"
                                                               "SingleLenghtL=0\n"
                                                               "TotalLenghtH=0\n"
                                                               "TotalLenghtL=0\n"
                                                               "VerticalSize=\n"
                                                               "VerticalStart=\n"
                                                               "WResolution=0\n");

    const QByteArray edge = "[EdgeSetting]\n"
                            "HAdjust=37\n"
                            "VAdjust=80\n";
    // Arbitrary non-zero values, so a key that is not read back under its own name would show up
    // as 0.
    QTest::newRow("Border effect, stored") << "EdgeMeltingWindows" << edge << edge;
    QTest::newRow("Border effect, no file") << "EdgeMeltingWindows" << QByteArray()
                                            << QByteArray("[EdgeSetting]\n"
                                                          "HAdjust=0\n"
                                                          "VAdjust=0\n");

    const QByteArray picture = "[PictureSetting]\n"
                               "Blue=3\n"
                               "Green=200\n"
                               "Red=255\n";
    // Red=255 sits at the top of a byte's range and the three values all differ, so swapping two
    // colours' keys would change the output.
    QTest::newRow("Image adjustment, stored") << "PictureControlWindows" << picture << picture;
    QTest::newRow("Image adjustment, no file") << "PictureControlWindows" << QByteArray()
                                               << QByteArray("[PictureSetting]\n"
                                                             "Blue=0\n"
                                                             "Green=0\n"
                                                             "Red=0\n");

    const QByteArray about = "[About]\n"
                             "UpCheck=0\n";
    QTest::newRow("About, stored") << "AboutDialog" << about << about;
    // A stored UpCheck=0 stays 0 in the row above, so a stored zero is not treated as missing and
    // replaced by this starting value.
    QTest::newRow("About, no file") << "AboutDialog" << QByteArray()
                                    << QByteArray("[About]\n"
                                                  "UpCheck=2\n");
}

// The window reads its group as it is built and writes it as it closes.
void TestWindowGroups::writtenAsBefore()
{
    QFETCH(QString, window);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    // Built anew inside each row; the expected bytes assume the window reads and writes
    // config.iniPath() and nothing else reaches that file during the row.
    TempConfig config;
    // No file at all rather than an empty one, which is what the rows with no file depend on.
    if (!before.isEmpty())
        writeFile(config.iniPath(), before);
    // Declared before the window, so it is destroyed after it and still exists for anything that
    // happens while the window is deleted.
    PromptCloser closer;
    // The unique_ptr deletes the window at the end of the row, even when a failed QVERIFY or
    // QCOMPARE returns early.
    std::unique_ptr<QWidget> shown(make(window));
    // A dialog that is not shown saves nothing at a close.
    shown->show();
    // close() returns false if the window refuses to close; the row then fails before the bytes
    // are compared.
    QVERIFY(shown->close());
    // Byte-for-byte, so key order, spellings such as SingleLenght, escaped array keys and line
    // endings must all match exactly.
    QCOMPARE(fileBytes(config.iniPath()), after);
    // The closer must have collected no text during the row; anything it gathered while the window
    // was built or closed fails the row.
    QCOMPARE(closer.texts, QStringList());
}

// Supplies main, which builds the application object and runs the slots; the moc include is needed
// because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWindowGroups)
#include "tst_windowgroups.moc"
