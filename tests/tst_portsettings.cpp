// The link settings window: what it loads from PortConfig, what it stores
// when it closes, the record and status text it gives the main window, the
// port refresh and the two field validators.
#include "config/portsettingwindows.h"
#include "console/appinit.h"
#include "support/tempconfig.h"
#include "support/typetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Returns the named child of the given type, or ends the whole run through qFatal. Callers never
// get a null pointer back.
template<typename T>
T *child(QWidget *window, const char *objectName)
{
    T *widget = window->findChild<T *>(QLatin1String(objectName));
    if (!widget)
        qFatal("no %s in %s", objectName, qPrintable(window->objectName()));
    return widget;
}

// COM1 to COM15: the items each of the three port boxes shows when no stored list or refresh
// replaces them.
const QString com15 = "COM1,COM2,COM3,COM4,COM5,COM6,COM7,COM8,COM9,COM10,COM11,COM12,COM13,COM14,"
                      "COM15";

// Item texts in box order, joined by commas; an empty box gives an empty string.
QString items(QComboBox *box)
{
    QStringList names;
    for (int index = 0; index < box->count(); ++index)
        names << box->itemText(index);
    return names.join(QLatin1Char(','));
}

// Everything the operator sees, on one line, so a mismatch shows it all.
QString state(PortSettingWindows &window)
{
    // isEnabled is false whenever an enclosing group is disabled, so it shows what the operator
    // can actually use.
    auto on = [](QWidget *widget) { return widget->isEnabled() ? "on" : "off"; };
    // A port's own state, whatever the link choice does to its group.
    auto *serialBox = child<QGroupBox>(&window, "serialset_gb");
    // isEnabledTo(serialBox) ignores the serial group's own state. A port can therefore read "on"
    // while the wireless choice has switched the group off.
    auto ownState
        = [serialBox](QWidget *widget) { return widget->isEnabledTo(serialBox) ? "on" : "off"; };
    // One port as "name=[items]@index label/box", for example "video_cb=[COM1,...]@0 off/off".
    auto port = [&](const char *name, const char *label) {
        auto *box = child<QComboBox>(&window, name);
        return QStringLiteral("%1=[%2]@%3 %4/%5")
            .arg(QLatin1String(name), items(box))
            .arg(box->currentIndex())
            .arg(ownState(child<QLabel>(&window, label)), ownState(box));
    };
    // QAbstractButton covers both the link checkboxes and the auto checkbox with one lookup.
    auto ticked = [&](const char *name) {
        return child<QAbstractButton>(&window, name)->isChecked() ? "1" : "0";
    };
    const QStringList parts = {
        child<QRadioButton>(&window, "seri_rbtn")->isChecked() ? "serial" : "wireless",
        QStringLiteral("serial box %1").arg(on(child<QGroupBox>(&window, "serialset_gb"))),
        QStringLiteral("wireless box %1").arg(on(child<QGroupBox>(&window, "wir_gb"))),
        port("lcd_port_cb", "label_3"),
        port("video_cb", "label_4"),
        port("rvd_cb", "label_5"),
        QStringLiteral("links %1%2").arg(ticked("vlink_cb"), ticked("dlink_cb")),
        "addr=" + child<QLineEdit>(&window, "addrip_lb")->text(),
        "port=" + child<QLineEdit>(&window, "port_lb")->text(),
        QStringLiteral("auto %1").arg(ticked("auto_cb")),
    };
    return parts.join(QLatin1String(" ; "));
}

// Multi-argument arg fills %8 to %11 in one pass, so no port name or address is taken as a
// placeholder. The bools cast to int print as 0 or 1, so video alone gives links=10.
QString describe(const LinkSettings &s)
{
    return QStringLiteral(
               "wireless=%1 serial=%2/%3/%4/%5/%6 tcp=%7 ports=%8,%9,%10 ip=%11 links=%12%13")
        .arg(s.wireless)
        .arg(s.baudRate)
        .arg(s.dataBits)
        .arg(s.parity)
        .arg(s.stopBits)
        .arg(s.flowControl)
        .arg(s.tcpPort)
        .arg(s.lcdPort, s.videoPort, s.rgbPort, s.ipAddress)
        .arg(int(s.videoLink))
        .arg(int(s.rgbLink));
}

// A failed open makes QVERIFY record the failure and return from this helper only. The calling
// test then goes on without the file.
void writeIni(const TempConfig &config, const QByteArray &text)
{
    QFile file(config.iniPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

const QString defaults = "serial ; serial box on ; wireless box off ; lcd_port_cb=[" + com15
    + "]@0 on/on ; video_cb=[" + com15 + "]@0 off/off ; rvd_cb=[" + com15
    + "]@0 off/off ; links 00 ; addr=127.0.0.1 ; port=8899 ; auto 0";

} // namespace

// Tests PortSettingWindows against config.ini under TempConfig and a port lister injected through
// setPortLister.
class TestPortSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loads_data();
    void loads();
    void hugeStoredListIsBounded();
    void roundTrip();
    void refreshEmptyThenStoredDefaults();
    void refreshSortsByCodeUnits();
    void linkChoice();
    void record_data();
    void record();
    void portText_data();
    void portText();
    void validators_data();
    void validators();
    void firstListWithoutComNames_data();
    void firstListWithoutComNames();

private:
    void linkChoiceRows();
    void chooseLink(PortSettingWindows &window);
};

void TestPortSettings::initTestCase()
{
    (new AppInit(qApp))->applyDefaults();
}

void TestPortSettings::init()
{
    // A machine whose ports go by COM names: the form's list stays.
    PortSettingWindows::setPortLister([] { return QStringList { "COM1", "COM4" }; });
}

void TestPortSettings::cleanup()
{
    // Clears the lister after each test so a test's lister never reaches the next one.
    PortSettingWindows::setPortLister({});
}

// Each row gives a config.ini text and the full state line a new window must show. Most rows are
// defaults with one piece replaced.
void TestPortSettings::loads_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty: no file at all
    QTest::addColumn<QString>("expected");

    // Takes the text by value, so defaults itself is never changed by a replacement.
    auto with = [](QString text, const QString &from, const QString &to) {
        return text.replace(from, to);
    };
    QTest::newRow("no file") << QByteArray() << defaults;
    QTest::newRow("no group") << QByteArray("[MainSetting]\nRow=3\n") << defaults;
    QTest::newRow("group name in other case")
        << QByteArray("[portconfig]\nConMethod=1\nAddr=\nPort=\n") << defaults;
    QTest::newRow("wireless") << QByteArray(
        "[PortConfig]\nConMethod=1\nAddr=127.0.0.1\nPort=8899\n")
                              << with(defaults, "serial ; serial box on ; wireless box off",
                                      "wireless ; serial box off ; wireless box on");
    // A PortConfig group without Addr and Port leaves both fields empty rather than at the
    // defaults. That is why the other rows store both.
    QTest::newRow("missing Addr and Port empty the fields")
        << QByteArray("[PortConfig]\nConMethod=0\n")
        << with(defaults, "addr=127.0.0.1 ; port=8899", "addr= ; port=");
    QTest::newRow("stored texts shown as they are")
        << QByteArray("[PortConfig]\nAddr=module\nPort=99999\n")
        << with(defaults, "addr=127.0.0.1 ; port=8899", "addr=module ; port=99999");
    // ConMethod 3 is treated like 0 here: the form stays on serial.
    QTest::newRow("ConMethod 3 changes nothing")
        << QByteArray("[PortConfig]\nConMethod=3\nAddr=127.0.0.1\nPort=8899\n") << defaults;
    QTest::newRow("stored indexes")
        << QByteArray("[PortConfig]\nLPort=14\nVPort=3\nDPort=9\nAddr=127.0.0.1\nPort=8899\n")
        << with(with(with(defaults, "]@0 on/on", "]@14 on/on"), "video_cb=[" + com15 + "]@0",
                     "video_cb=[" + com15 + "]@3"),
                "rvd_cb=[" + com15 + "]@0", "rvd_cb=[" + com15 + "]@9");
    // A stored ComList replaces the names in all three boxes. LPort 1 and VPort 2 select COM3's
    // neighbours, but DPort 5 lies past the three items, so rvd_cb has no current item (-1).
    QTest::newRow("stored ports replace the names")
        << QByteArray("[PortConfig]\nLPort=1\nVPort=2\nDPort=5\nAddr=127.0.0.1\nPort=8899\n"
                      "ComList\\1\\Com=COM3\nComList\\2\\Com=ttyUSB0\nComList\\3\\Com=COM9\n"
                      "ComList\\size=3\n")
        << "serial ; serial box on ; wireless box off ; lcd_port_cb=[COM3,ttyUSB0,COM9]@1 on/on ; "
           "video_cb=[COM3,ttyUSB0,COM9]@2 off/off ; rvd_cb=[COM3,ttyUSB0,COM9]@-1 off/off ; "
           "links 00 ; addr=127.0.0.1 ; port=8899 ; auto 0";
    QTest::newRow("an element without Com reads 1")
        << QByteArray("[PortConfig]\nAddr=127.0.0.1\nPort=8899\nComList\\1\\Com=COM4\n"
                      "ComList\\2\\Name=COM5\nComList\\size=2\n")
        << "serial ; serial box on ; wireless box off ; lcd_port_cb=[COM4,1]@0 on/on ; "
           "video_cb=[COM4,1]@0 off/off ; rvd_cb=[COM4,1]@0 off/off ; links 00 ; "
           "addr=127.0.0.1 ; port=8899 ; auto 0";
    // An empty stored list keeps the fifteen names, while LPort 4 still selects COM5.
    QTest::newRow("an empty stored list keeps the fifteen names")
        << QByteArray("[PortConfig]\nLPort=4\nAddr=127.0.0.1\nPort=8899\nComList\\size=0\n")
        << with(defaults, "]@0 on/on", "]@4 on/on");
    // What a close after a refresh that found no port leaves behind.
    QTest::newRow("after a refresh that found nothing")
        << QByteArray("[PortConfig]\nConMethod=0\nLPort=-1\nVPort=-1\nDPort=-1\nVLink=0\nDLink=0\n"
                      "Addr=127.0.0.1\nPort=8899\nAutoOpen=0\nComList\\size=0\n")
        << with(defaults, "]@0", "]@-1");
    // VLink 1 both ticks vlink_cb and enables the video port, giving "links 10".
    QTest::newRow("VLink 1 enables the video port")
        << QByteArray("[PortConfig]\nVLink=1\nAddr=127.0.0.1\nPort=8899\n")
        << with(with(defaults, "]@0 off/off ; rvd_cb", "]@0 on/on ; rvd_cb"), "links 00",
                "links 10");
    // VLink 2 neither ticks nor enables the video port. Only the RGB port turns on, and dlink_cb
    // is ticked from DLink 1.
    QTest::newRow("VLink 2 leaves the box, DLink 1 ticks")
        << QByteArray("[PortConfig]\nVLink=2\nDLink=1\nAddr=127.0.0.1\nPort=8899\n")
        << with(with(defaults, "]@0 off/off ; links", "]@0 on/on ; links"), "links 00", "links 01");
    QTest::newRow("AutoOpen 1") << QByteArray(
        "[PortConfig]\nAutoOpen=1\nAddr=127.0.0.1\nPort=8899\n")
                                << with(defaults, "auto 0", "auto 1");
    // Text where a number is expected reads as 0, so this file gives exactly the defaults.
    QTest::newRow("numbers that are no numbers read 0")
        << QByteArray("[PortConfig]\nConMethod=wireless\nLPort=two\nAutoOpen=yes\n"
                      "Addr=127.0.0.1\nPort=8899\n")
        << defaults;
}

void TestPortSettings::loads()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    TempConfig config;
    // An empty row means no file is written at all, which differs from an empty file.
    if (!ini.isEmpty())
        writeIni(config, ini);
    PortSettingWindows window;
    QCOMPARE(state(window), expected);
}

// A hand-edited size must not keep the start-up reading for ever.
void TestPortSettings::hugeStoredListIsBounded()
{
    TempConfig config;
    // A size of two billion with one stored element must still give a box of 1024 items.
    writeIni(config, "[PortConfig]\nComList\\1\\Com=COM4\nComList\\size=2000000000\n");
    PortSettingWindows window;
    auto *box = child<QComboBox>(&window, "lcd_port_cb");
    QCOMPARE(box->count(), 1024);
    QCOMPARE(box->itemText(0), QStringLiteral("COM4"));
}

// Sets every field, confirms with OK, then reads config.ini directly and through a second window.
void TestPortSettings::roundTrip()
{
    TempConfig config;
    PortSettingWindows::setPortLister([] {
        // Deliberately out of order; the refresh sorts these to COM1, COM10, COM2, ttyUSB0.
        return QStringList { "ttyUSB0", "COM2", "COM10", "COM1" };
    });
    QString before;
    {
        PortSettingWindows window;
        QSignalSpy confirmed(&window, &PortSettingWindows::comSelectChange);
        // Refreshed before the indexes are chosen, since a refresh moves every box back to its
        // first item (see refreshSortsByCodeUnits).
        child<QPushButton>(&window, "refresh_btn")->click();
        child<QComboBox>(&window, "lcd_port_cb")->setCurrentIndex(3);
        child<QComboBox>(&window, "video_cb")->setCurrentIndex(1);
        child<QComboBox>(&window, "rvd_cb")->setCurrentIndex(2);
        child<QCheckBox>(&window, "vlink_cb")->setChecked(true);
        child<QRadioButton>(&window, "wire_rbtn")->click();
        child<QLineEdit>(&window, "port_lb")->setText("9000");
        child<QCheckBox>(&window, "auto_cb")->setChecked(true);
        before = state(window);
        window.show();
        child<QPushButton>(&window, "pt_ok_btn")->click();
        QCOMPARE(confirmed.count(), 1);
        QVERIFY(window.isHidden());
    }
    // The video port reads on/on because vlink_cb is ticked, even with the serial group switched
    // off by the wireless choice.
    QCOMPARE(before,
             QStringLiteral("wireless ; serial box off ; wireless box on ; "
                            "lcd_port_cb=[COM1,COM10,COM2,ttyUSB0]@3 on/on ; "
                            "video_cb=[COM1,COM10,COM2,ttyUSB0]@1 on/on ; "
                            "rvd_cb=[COM1,COM10,COM2,ttyUSB0]@2 off/off ; links 10 ; "
                            "addr=127.0.0.1 ; port=9000 ; auto 1"));
    QSettings ini(config.iniPath(), QSettings::IniFormat);
    // No key sits outside a group; everything is under PortConfig.
    QCOMPARE(ini.childKeys(), QStringList());
    ini.beginGroup("PortConfig");
    QCOMPARE(ini.value("ConMethod").toString(), QStringLiteral("1"));
    QCOMPARE(ini.value("LPort").toString(), QStringLiteral("3"));
    // QSettings arrays count from 1, so element 4 is the last of the four, ttyUSB0.
    QCOMPARE(ini.value("ComList/size").toInt(), 4);
    QCOMPARE(ini.value("ComList/4/Com").toString(), QStringLiteral("ttyUSB0"));
    ini.endGroup();

    PortSettingWindows second;
    QCOMPARE(state(second), before);

    // The title-bar button writes too, also when nothing changed, and a
    // shorter list leaves none of the longer one behind.
    PortSettingWindows::setPortLister([] { return QStringList { "COM7" }; });
    second.show();
    child<QRadioButton>(&second, "seri_rbtn")->click(); // refresh is a serial setting
    child<QPushButton>(&second, "refresh_btn")->click();
    child<QPushButton>(&second, "close_pbtn")->click();
    QVERIFY(second.isHidden());
    QSettings again(config.iniPath(), QSettings::IniFormat);
    // The one-name list is stored with size 1, and element 2 of the earlier four-name list is
    // gone.
    QCOMPARE(again.value("PortConfig/ComList/size").toInt(), 1);
    QVERIFY(!again.contains("PortConfig/ComList/2/Com"));
}

// A refresh that finds no port leaves every box empty, so getLinkSettings gives three empty port
// names. The written file then reloads as the fifteen names with no current item.
void TestPortSettings::refreshEmptyThenStoredDefaults()
{
    TempConfig config;
    PortSettingWindows::setPortLister([] { return QStringList(); });
    {
        PortSettingWindows window;
        child<QPushButton>(&window, "refresh_btn")->click();
        const LinkSettings settings = window.getLinkSettings();
        QCOMPARE(QStringList({ settings.lcdPort, settings.videoPort, settings.rgbPort }),
                 QStringList({ "", "", "" }));
        window.close();
    }
    PortSettingWindows next;
    QCOMPARE(state(next), QString(defaults).replace("]@0", "]@-1"));
}

// Sorting compares code units, so COM10 comes before COM2 because '1' is less than '2'. The
// refresh also moves each box, even one set to index 5, back to its first item.
void TestPortSettings::refreshSortsByCodeUnits()
{
    TempConfig config;
    PortSettingWindows::setPortLister([] { return QStringList { "COM1", "COM2", "COM10" }; });
    PortSettingWindows window;
    child<QComboBox>(&window, "lcd_port_cb")->setCurrentIndex(5);
    child<QPushButton>(&window, "refresh_btn")->click();
    for (const char *name : { "lcd_port_cb", "video_cb", "rvd_cb" }) {
        auto *box = child<QComboBox>(&window, name);
        QCOMPARE(items(box), QStringLiteral("COM1,COM10,COM2"));
        QCOMPARE(box->currentText(), QStringLiteral("COM1"));
    }
}

// The radio buttons switch which group is enabled, and dlink_cb alone switches the RGB port on and
// off.
void TestPortSettings::linkChoice()
{
    TempConfig config;
    PortSettingWindows window;
    child<QRadioButton>(&window, "wire_rbtn")->click();
    QVERIFY(state(window).startsWith("wireless ; serial box off ; wireless box on"));
    child<QRadioButton>(&window, "seri_rbtn")->click();
    QVERIFY(state(window).startsWith("serial ; serial box on ; wireless box off"));
    child<QCheckBox>(&window, "dlink_cb")->setChecked(true);
    QVERIFY(state(window).contains("rvd_cb=[" + com15 + "]@0 on/on"));
    child<QCheckBox>(&window, "dlink_cb")->setChecked(false);
    QVERIFY(state(window).contains("rvd_cb=[" + com15 + "]@0 off/off"));
}

// Every row: the link choice on the form, then what the main window reads.
void TestPortSettings::linkChoiceRows()
{
    // Columns are added here because the call comes from record_data and portText_data; both tests
    // therefore read the same rows.
    QTest::addColumn<bool>("wireless");
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("videoIndex");
    QTest::addColumn<bool>("videoLink");
    QTest::addColumn<int>("rgbIndex");
    QTest::addColumn<bool>("rgbLink");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("portText");

    QTest::newRow("serial defaults")
        << false << "8899" << 0 << false << 0 << false
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "COM1 ";
    QTest::newRow("serial with video matrix")
        << false << "8899" << 2 << true << 4 << false
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM3,COM5 ip=127.0.0.1 links=10"
        << "COM1 COM3 ";
    QTest::newRow("serial with RGB matrix")
        << false << "8899" << 2 << false << 4 << true
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM3,COM5 ip=127.0.0.1 links=01"
        << "COM1 COM5 ";
    QTest::newRow("serial with both matrices")
        << false << "8899" << 2 << true << 14 << true
        << "wireless=0 serial=9600/3/0/0/0 tcp=8899 ports=COM1,COM3,COM15 ip=127.0.0.1 links=11"
        << "COM1 COM3 COM15 ";
    // setText is not held back by the field's validator, so 70000 reaches getLinkSettings, which
    // reports tcp 0. An empty field also gives 0, while 65535 is kept.
    QTest::newRow("wireless, port 70000 is no port")
        << true << "70000" << 0 << true << 0 << true
        << "wireless=1 serial=9600/3/0/0/0 tcp=0 ports=COM1,COM1,COM1 ip=127.0.0.1 links=11"
        << "WIRELESS ";
    QTest::newRow("wireless, port 65536 is not wrapped to 0 by chance")
        << true << "65537" << 0 << false << 0 << false
        << "wireless=1 serial=9600/3/0/0/0 tcp=0 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "WIRELESS ";
    QTest::newRow("wireless, empty port")
        << true << "" << 0 << false << 0 << false
        << "wireless=1 serial=9600/3/0/0/0 tcp=0 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "WIRELESS ";
    QTest::newRow("wireless, highest port")
        << true << "65535" << 0 << false << 0 << false
        << "wireless=1 serial=9600/3/0/0/0 tcp=65535 ports=COM1,COM1,COM1 ip=127.0.0.1 links=00"
        << "WIRELESS ";
}

// QFETCH reads the current data row here, so this helper is only called from record and portText
// while a row runs.
void TestPortSettings::chooseLink(PortSettingWindows &window)
{
    QFETCH(bool, wireless);
    QFETCH(QString, port);
    QFETCH(int, videoIndex);
    QFETCH(bool, videoLink);
    QFETCH(int, rgbIndex);
    QFETCH(bool, rgbLink);
    // setChecked on the chosen radio button unchecks the other one, since they are exclusive.
    child<QRadioButton>(&window, wireless ? "wire_rbtn" : "seri_rbtn")->setChecked(true);
    child<QLineEdit>(&window, "port_lb")->setText(port);
    // Index 2 is COM3 and index 14 is COM15 in the fifteen-name list these rows start from.
    child<QComboBox>(&window, "video_cb")->setCurrentIndex(videoIndex);
    child<QCheckBox>(&window, "vlink_cb")->setChecked(videoLink);
    child<QComboBox>(&window, "rvd_cb")->setCurrentIndex(rgbIndex);
    child<QCheckBox>(&window, "dlink_cb")->setChecked(rgbLink);
}

void TestPortSettings::record_data()
{
    linkChoiceRows();
}

void TestPortSettings::record()
{
    QFETCH(QString, record);
    TempConfig config;
    PortSettingWindows window;
    chooseLink(window);
    QCOMPARE(describe(window.getLinkSettings()), record);
}

void TestPortSettings::portText_data()
{
    linkChoiceRows();
}

void TestPortSettings::portText()
{
    QFETCH(QString, portText);
    TempConfig config;
    PortSettingWindows window;
    chooseLink(window);
    QCOMPARE(window.getPortText(), portText);
}

// Each row types a text into a field and gives what the field holds afterwards. A refused
// character is dropped, and the characters after it are still tried.
void TestPortSettings::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // what the field accepted of it

    QTest::newRow("port 0") << "port_lb"
                            << "0"
                            << "0";
    QTest::newRow("port 65535") << "port_lb"
                                << "65535"
                                << "65535";
    // The final 6 would make 65536, past 65535, so only "6553" stays.
    QTest::newRow("port 65536 refused") << "port_lb"
                                        << "65536"
                                        << "6553";
    QTest::newRow("port 70000 refused") << "port_lb"
                                        << "70000"
                                        << "7000";
    // Once the field holds "0", every further digit is refused.
    QTest::newRow("port with a leading zero") << "port_lb"
                                              << "08899"
                                              << "0";
    QTest::newRow("port 10000") << "port_lb"
                                << "10000"
                                << "10000";
    QTest::newRow("port letters") << "port_lb"
                                  << "8a8"
                                  << "88";
    QTest::newRow("address") << "addrip_lb"
                             << "127.0.0.1"
                             << "127.0.0.1";
    QTest::newRow("address parts up to 255") << "addrip_lb"
                                             << "255.249.100.09"
                                             << "255.249.100.09";
    QTest::newRow("address part 256 refused") << "addrip_lb"
                                              << "256.1.1.1"
                                              << "25.1.1.1";
    // A fourth dot is refused, so the 5 joins the last part as "45".
    QTest::newRow("no fifth part") << "addrip_lb"
                                   << "1.2.3.4.5"
                                   << "1.2.3.45";
    QTest::newRow("port full-width digits refused")
        << "port_lb" << QString::fromUtf8("\xef\xbc\x98\xef\xbc\x98") << "";
    QTest::newRow("port Arabic-Indic digits refused")
        << "port_lb" << QString::fromUtf8("\xd9\xa8\xd9\xa8") << "";
    // The full-width digits and the dots that would start an empty part are refused; only "3.4"
    // remains.
    QTest::newRow("address full-width digits refused")
        << "addrip_lb" << QString::fromUtf8("\xef\xbc\x91.\xef\xbc\x92.3.4") << "3.4";
    QTest::newRow("no letters") << "addrip_lb"
                                << "12x7.0.0.1"
                                << "127.0.0.1";
}

// Starts from an empty field, since clear() removes the form's default text before typing.
void TestPortSettings::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TempConfig config;
    PortSettingWindows window;
    child<QRadioButton>(&window, "wire_rbtn")->click(); // the fields take keys only then
    auto *edit = child<QLineEdit>(&window, qPrintable(field));
    edit->clear();
    typeText(edit, typed);
    QCOMPARE(edit->text(), shown);
}

// Where the ports have other names, the first list is the one "Port
// refresh" gives, in its order; a stored list is kept as stored.
void TestPortSettings::firstListWithoutComNames_data()
{
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QByteArray>("ini"); // empty: no file at all
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("asRefresh"); // the first list is the refreshed one

    // The sorted form of ttyPorts, which the lister returns in reverse.
    const QString tty = "ttyS0,ttyS1,ttyUSB0";
    // The template uses %1 three times; arg fills every %1 with the same names before %2 to %4
    // take the indexes.
    auto lists = [](const QString &names, int lcd, int video, int rgb) {
        return QStringLiteral("lcd_port_cb=[%1]@%2 on/on ; video_cb=[%1]@%3 off/off ; "
                              "rvd_cb=[%1]@%4 off/off")
            .arg(names)
            .arg(lcd)
            .arg(video)
            .arg(rgb);
    };
    const QStringList ttyPorts { "ttyUSB0", "ttyS1", "ttyS0" };
    QTest::newRow("no file") << ttyPorts << QByteArray() << lists(tty, 0, 0, 0) << true;
    QTest::newRow("no group") << ttyPorts << QByteArray("[MainSetting]\nRow=3\n")
                              << lists(tty, 0, 0, 0) << true;
    QTest::newRow("empty stored list, stored indexes")
        << ttyPorts << QByteArray("[PortConfig]\nLPort=2\nVPort=1\nComList\\size=0\n")
        << lists(tty, 2, 1, 0) << true;
    QTest::newRow("stored list kept as stored")
        << ttyPorts
        << QByteArray("[PortConfig]\nLPort=1\nComList\\1\\Com=COM3\nComList\\2\\Com=COM9\n"
                      "ComList\\size=2\n")
        << lists("COM3,COM9", 1, 0, 0) << false;
    // A single COM name among the ports found is enough to keep the fifteen names.
    QTest::newRow("one COM name keeps the fifteen")
        << QStringList { "ttyS0", "COM3" } << QByteArray() << lists(com15, 0, 0, 0) << false;
    QTest::newRow("no port at all keeps the fifteen")
        << QStringList() << QByteArray() << lists(com15, 0, 0, 0) << false;
    // None of these is taken as a COM name, so the refreshed list is used, sorted by code units:
    // '1' comes before 'X', and 'C' before 'c'.
    QTest::newRow("names that only look like COM names")
        << QStringList { "COMX", "com2", "COM1a" } << QByteArray()
        << lists("COM1a,COMX,com2", 0, 0, 0) << true;
}

// Checks the first list, then refreshes. asRefresh says whether the refresh leaves the first list
// unchanged.
void TestPortSettings::firstListWithoutComNames()
{
    QFETCH(QStringList, found);
    QFETCH(QByteArray, ini);
    QFETCH(QString, expected);
    QFETCH(bool, asRefresh);
    TempConfig config;
    if (!ini.isEmpty())
        writeIni(config, ini);
    // The lister is set before the window is built, since the first list is chosen on
    // construction.
    PortSettingWindows::setPortLister([found] { return found; });
    PortSettingWindows window;
    QVERIFY2(state(window).contains(expected), qPrintable(state(window)));
    const QString first = items(child<QComboBox>(&window, "lcd_port_cb"));
    child<QPushButton>(&window, "refresh_btn")->click();
    QCOMPARE(items(child<QComboBox>(&window, "lcd_port_cb")) == first, asRefresh);
}

// Supplies main(), which creates the application object and runs each private slot as a test.
QTEST_MAIN(TestPortSettings)
#include "tst_portsettings.moc"
