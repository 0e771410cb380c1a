// The command table as the splicing processor knows it: 140 names and codes.
#include "link/commandtable.h"
#include "link/linkstate.h"

#include <QtTest>

// name=code, in the order the processor's vocabulary lists them.
static const char expectedTable[]
    = "on_off=10 chan_Selec=20 contrast=30 light=31 chroma=32 hue=33\n"
      "definition=34 r_offset=35 g_offset=36 b_offset=37 r_gain=38 g_gain=39\n"
      "b_gain=3A horizonta=3B vertical=3C v_gacon=40 v_light=41 v_hor_adjust=42\n"
      "v_ver_adjust=43 clock_aj=44 phase_aj=45 adc_r_gain_aj=46 adc_g_gain_aj=47 adc_b_gain_aj=48\n"
      "adc_r_offset_aj=49 adc_g_offset_aj=4A adc_b_offset_aj=4B auto_local_aj=4C auto_color_aj=4D "
      "back_light_aj=50\n"
      "back_light_aj_1=7C still=51 sys_reset=52 save=53 hor_border_aj=54 ver_border_aj=55\n"
      "ft_control=56 plan_save=59 plan_transfer=5A ab_group_aj=5B ti_mode_aj=5C no_signal_blue=5D\n"
      "no_signal_black=5E version=5F eight_ten_bit=60 hor_beginpos=61 hor_size=62 ver_beginpos=63\n"
      "ver_size=64 logo_off_on=66 logo_model=EF aging_off_on=F1 image_pos_rev=F2 "
      "Different_adjust=F3\n"
      "hor_begin_adjust=F4 hor_begin_adjust1=F5 hor_size_adjust=F6 hor_size_adjust1=F7 "
      "ver_begin_adjust=F8 ver_begin_adjust1=F9\n"
      "ver_size_adjust=FA ver_size_adjust1=FB amd_norm_card=FE package_updated=FF "
      "boot_play_mode=20 picture_point_of_view=F0\n"
      "get_address=00 look_address=01 address_set=67 vir_control=EB splicing_patterns=FC R=6B\n"
      "G=6C B=6D pow_on=01 pow_off=00 video=00 vga=01\n"
      "dvi=02 hdmi=03 sdi=04 yuv=05 video2=06 add=01\n"
      "red=00 adjust=01 auto=00 open=01 close=02 manual=03\n"
      "agroup=00 bgroup=01 ti0=00 ti1=01 8bit=00 10bit=01\n"
      "blue=01 black=00 aging_open=01 aging_close=00 positive=00 inverse=01\n"
      "update=01 versonnum=01 logoopen=01 logoclose=00 joinmodel=01 alonemodel=00\n"
      "amd=00 common=01 picture_model=23 video_model=22 deg0=24 deg1=25\n"
      "deg2=26 deg3=27 set=01 get=00 look=01 lock=01\n"
      "unlock=00 vup=01 vdown=02 vleft=03 vrigth=04 venter=05\n"
      "vexit=06 vadjust=07 vmenu=08 vmode=09 vvolup=10 vvoldown=11\n"
      "vpaly=0A vpause=0B vpre=0C vnext=0D vpower=0E vmute=0F\n"
      "2k=00 4k=01\n";

// Checks the command table against a hand-written list of name=code pairs, then spot-checks single
// lookups and the starting values of the link state's globals. wholeTable splits expectedTable on
// any run of whitespace, so line breaks and spaces separate entries alike, builds a hash from it
// and compares that hash whole with commandTable, so a missing, extra or changed entry fails.
// lookups runs once per row that lookups_data adds.
class TestCommandTable : public QObject
{
    Q_OBJECT

private slots:
    void wholeTable();
    void lookups_data();
    void lookups();
    void selectionSeeds();
};

void TestCommandTable::wholeTable()
{
    QHash<QString, QString> expected;
    const QStringList entries
        = QString::fromLatin1(expectedTable).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // An entry holding no '=' or more than one gives a pair size other than 2 and fails here.
        const QStringList pair = entry.split('=');
        QCOMPARE(pair.size(), 2);
        // A repeated name fails with that name as the message; codes may repeat, since several
        // names map to 00 or 01.
        QVERIFY2(!expected.contains(pair.at(0)), qPrintable(pair.at(0)));
        expected.insert(pair.at(0), pair.at(1));
    }
    // Hash equality ignores order, so the listed order only mirrors the vocabulary; the count
    // guards against a silently dropped entry.
    QCOMPARE(expected.size(), 140);
    QCOMPARE(commandTable, expected);
}

void TestCommandTable::lookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("chan_Selec") << "chan_Selec"
                                << "20";
    QTest::newRow("dvi") << "dvi"
                         << "02";
    QTest::newRow("back_light_aj_1") << "back_light_aj_1"
                                     << "7C";
    QTest::newRow("4k") << "4k"
                        << "01";
    // Two names with one code: chan_Selec also maps to 20, so a code does not identify a command.
    QTest::newRow("boot_play_mode shares 20") << "boot_play_mode"
                                              << "20";
    // The last three rows expect an empty code: a name absent from the table, a name differing
    // only in case, and the empty name.
    QTest::newRow("unknown name") << "horizontal"
                                  << "";
    QTest::newRow("case matters") << "Chan_Selec"
                                  << "";
    QTest::newRow("empty name") << ""
                                << "";
}

void TestCommandTable::lookups()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    // The same expected values as wholeTable for known names; the rows add the lookup's empty
    // result for unknown input.
    QCOMPARE(commandCode(name), code);
}

void TestCommandTable::selectionSeeds()
{
    // Screen 11 and matrix output 1 are the starting selection; the four link flags all start
    // false.
    QCOMPARE(selectedScreens, QStringList({ "11" }));
    QCOMPARE(matrixOutputs, QList<int>({ 1 }));
    QVERIFY(!isComOpen && !isWirelessMode && !videoMatrixOpened && !rgbMatrixOpened);
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
