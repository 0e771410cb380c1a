// The planner of what a control sends, on rows alone: no window, no link.
// Each case is a row, the form values it reads and the batches it plans
// ("command data block|each target pause"), or the problem it reports.
#include "link/sendrow.h"

#include <QtTest>

#include <iterator>

// Registering SendRow as a metatype lets QTest::addColumn<SendRow> and QFETCH carry whole rows
// through the test table.
Q_DECLARE_METATYPE(SendRow)

namespace {

// "key=value" settings of the form, or a bare key for a true flag;
// "checked=" names the radio button of one of the row's choices.
SendRows::FormState formState(const SendRow &row, const QStringList &settings)
{
    // Any field that no setting names keeps the value FormState gives it by default.
    SendRows::FormState state;
    for (const QString &setting : settings) {
        // section() splits at the first '=': "delay=3" gives key "delay" and value "3", a bare
        // "wireless" gives an empty value, and "a=b=c" would give value "b=c".
        const QString key = setting.section(QLatin1Char('='), 0, 0);
        const QString value = setting.section(QLatin1Char('='), 1);
        if (key == "wireless")
            state.wireless = true;
        else if (key == "keepEmpty")
            state.keepEmpty = true;
        else if (key == "superAdmin")
            state.superAdmin = true;
        else if (key == "plainUser")
            state.plainUser = true;
        else if (key == "checked") {
            // The scan stops at the array's end or at the first choice with no radio.
            // checkedChoice becomes the index of the matching radio, so "checked=fan_manual" on
            // fanRow gives 1. A radio name that matches nothing leaves checkedChoice as it was.
            for (int i = 0; i < int(std::size(row.choices)) && row.choices[i].radio; ++i) {
                if (value == QLatin1String(row.choices[i].radio))
                    state.checkedChoice = i;
            }
        } else if (key == "up")
            state.upCheck = true;
        else if (key == "signal")
            state.signalIndex = value.toInt();
        else if (key == "fourK")
            state.fourK = true;
        else if (key == "delay") {
            // A delay both turns the flag on and sets the seconds; the "boot 4K, delayed" case
            // expects delay=3 to plan a pause of 3000.
            state.delayed = true;
            state.delaySeconds = value.toInt();
        } else if (key == "fan1")
            state.fanSpeed1 = value.toInt();
        else if (key == "fan2")
            state.fanSpeed2 = value.toInt();
        else if (key == "number")
            state.number = value;
        else if (key == "row")
            state.rowAddress = value;
        else if (key == "column")
            state.columnAddress = value;
        else if (key == "value")
            state.value = value.toInt();
        else
            qFatal("unknown setting %s", qPrintable(key));
    }
    return state;
}

// Each frame becomes "command data each|block target pause". Empty data leaves two spaces, as in
// "10  block 0 50". The three-string arg() fills %1 to %3 in one pass before target and pause fill
// %4 and %5.
QStringList batches(const SendRows::Plan &plan)
{
    QStringList texts;
    for (const SendRows::Frame &frame : plan.frames)
        texts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(frame.command, frame.data,
                          frame.perScreen ? QStringLiteral("each") : QStringLiteral("block"))
                     .arg(frame.target)
                     .arg(frame.pause);
    return texts;
}

using Rule = SendRow::Rule;
using Gate = SendRow::Gate;

// The second choice has a radio but no data; the "fan manual" case expects it to send 03 and then
// the two fan speeds as hex bytes.
const SendRow fanRow = { "fan_apply",
                         "ft_control",
                         nullptr,
                         0,
                         Rule::Fan,
                         Gate::Anyone,
                         { { "fan_open", "open" }, { "fan_manual", nullptr } } };
// With neither radio checked, this row plans nothing.
const SendRow tiRow = { "ti_apply",
                        "ti_mode_aj",
                        nullptr,
                        0,
                        Rule::Standard,
                        Gate::Anyone,
                        { { "ti0_btn", "ti0" }, { "ti1_btn", "ti1" } } };
// Only the name and rule are given; every other member takes its default initializer.
const SendRow setAddressRow = { "setadder_btn", nullptr, nullptr, 0, Rule::SetAddress };

} // namespace

class TestSendRow : public QObject
{
    Q_OBJECT

private slots:
    // Each row added by plan_data is run once through plan.
    void plan_data();
    void plan();
    void find();
};

void TestSendRow::plan_data()
{
    // "state" holds the settings that formState reads, "frames" holds the texts that batches()
    // should produce, and "problem" holds the expected Problem as an int.
    QTest::addColumn<SendRow>("row");
    QTest::addColumn<QStringList>("state");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<int>("problem");

    // The enum values are stored as ints so that the column can be compared with
    // int(plan.problem).
    const int none = int(SendRows::Plan::Problem::None);
    const int number = int(SendRows::Plan::Problem::NumberOutOfRange);
    const int address = int(SendRows::Plan::Problem::AddressOutOfRange);

    // A plain row expects pause 50, and "wireless" raises it to 200. The fourth field, when given,
    // becomes the target, as 3 does for getnum_btn.
    QTest::newRow("standard") << SendRow { "off_btn", "on_off", "pow_off" } << QStringList()
                              << QStringList { "10 00 block 0 50" } << none;
    QTest::newRow("standard, wireless pause")
        << SendRow { "off_btn", "on_off", "pow_off" } << QStringList { "wireless" }
        << QStringList { "10 00 block 0 200" } << none;
    QTest::newRow("standard, fixed target")
        << SendRow { "getnum_btn", "get_address", "get", 3 } << QStringList()
        << QStringList { "00 00 block 3 50" } << none;
    // A data name that cannot be looked up drops the frame, unless keepEmpty is set, in which case
    // the frame goes out with empty data.
    QTest::newRow("standard, unknown data name skipped")
        << SendRow { "x_btn", "on_off", "no_such_name" } << QStringList() << QStringList() << none;
    QTest::newRow("standard, unknown data name kept")
        << SendRow { "x_btn", "on_off", "no_such_name" } << QStringList { "keepEmpty" }
        << QStringList { "10  block 0 50" } << none;
    // LiteralData sends "50" as it is. An unknown command drops the frame without reporting a
    // problem.
    QTest::newRow("literal data") << SendRow { "bvp_rbtn0", "vir_control", "50", 0,
                                               Rule::LiteralData }
                                  << QStringList() << QStringList { "EB 50 block 0 50" } << none;
    QTest::newRow("literal data, unknown command")
        << SendRow { "x_btn", "no_such_name", "50", 0, Rule::LiteralData } << QStringList()
        << QStringList() << none;

    const SendRow update
        = { "pupdate_btn", "package_updated", "update", 0, Rule::Standard, Gate::SuperAdmin };
    QTest::newRow("gate shut") << update << QStringList() << QStringList() << none;
    QTest::newRow("gate open") << update << QStringList { "superAdmin" }
                               << QStringList { "FF 01 block 0 50" } << none;
    // A PlainUser gate stays shut for superAdmin, so the two gates are not ranked.
    const SendRow pattern
        = { "mode_2k_action", "splicing_patterns", "02", 0, Rule::LiteralData, Gate::PlainUser };
    QTest::newRow("plain-user gate shut")
        << pattern << QStringList { "superAdmin" } << QStringList() << none;
    QTest::newRow("plain-user gate open")
        << pattern << QStringList { "plainUser" } << QStringList { "FC 02 block 0 50" } << none;

    QTest::newRow("radio group, none on") << tiRow << QStringList() << QStringList() << none;
    QTest::newRow("radio group, second on")
        << tiRow << QStringList { "checked=ti1_btn" } << QStringList { "5C 01 block 0 50" } << none;
    QTest::newRow("fan open") << fanRow << QStringList { "checked=fan_open" }
                              << QStringList { "56 01 block 0 50" } << none;
    QTest::newRow("fan manual") << fanRow
                                << QStringList { "checked=fan_manual", "fan1=10", "fan2=255" }
                                << QStringList { "56 03 block 0 50", "56 0A block 0 50",
                                                 "56 FF block 0 50" }
                                << none;

    // With signal=0 the frame is sent to each screen with data 00. With signal=-1 nothing is
    // planned. "up" switches to 11 and block, and pause stays 50 even with wireless.
    const SendRow single = { "run_btn", "chan_Selec", nullptr, 0, Rule::Single };
    QTest::newRow("single per screen")
        << single << QStringList { "signal=0" } << QStringList { "20 00 each 0 50" } << none;
    QTest::newRow("single outside the signal box")
        << single << QStringList { "signal=-1" } << QStringList() << none;
    QTest::newRow("single, up") << single << QStringList { "up", "wireless" }
                                << QStringList { "20 11 block 0 50" } << none;

    const SendRow boot = { "on_btn", "on_off", "pow_on", 0, Rule::Boot };
    QTest::newRow("boot") << boot << QStringList() << QStringList { "10 01 block 0 50" } << none;
    // With fourK and delay=3, the boot frame goes to each screen with target 2 and pause 3000, in
    // place of block, target 0 and pause 50.
    QTest::newRow("boot 4K, delayed") << boot << QStringList { "fourK", "delay=3" }
                                      << QStringList { "10 01 each 2 3000" } << none;

    // Number 300 is 0x012C and goes as "01 2C" to target 7. Row 2 goes as "02 01" to target 5, and
    // column 255 goes as "FF 01" to target 6. Empty fields count as 0.
    QTest::newRow("set address") << setAddressRow
                                 << QStringList { "number=300", "row=2", "column=255" }
                                 << QStringList { "01 2C block 7 50", "02 01 block 5 50",
                                                  "FF 01 block 6 50" }
                                 << none;
    QTest::newRow("set address, empty fields are 0")
        << setAddressRow << QStringList()
        << QStringList { "00 00 block 7 50", "00 01 block 5 50", "00 01 block 6 50" } << none;
    // A field that does not fit a byte, is not ASCII digits (this includes Arabic-Indic digits) or
    // is negative gives no frames at all, even when the other fields are valid.
    QTest::newRow("set address, wide row")
        << setAddressRow << QStringList { "number=1", "row=256", "column=5" } << QStringList()
        << address;
    QTest::newRow("set address, wide column")
        << setAddressRow << QStringList { "column=1000" } << QStringList() << address;
    QTest::newRow("set address, not digits")
        << setAddressRow << QStringList { "row=1x" } << QStringList() << address;
    QTest::newRow("set address, other digits")
        << setAddressRow << QStringList { QString::fromUtf8("row=\u0661") } << QStringList()
        << address;
    // Both number and row are too wide here, and NumberOutOfRange is the problem reported.
    QTest::newRow("set address, wide number")
        << setAddressRow << QStringList { "number=10000", "row=300" } << QStringList() << number;
    QTest::newRow("set address, number not digits")
        << setAddressRow << QStringList { "number=-1" } << QStringList() << number;

    // Commands are space-separated and paired in order with the sign characters: '-' sends 00 and
    // '+' sends 01.
    QTest::newRow("steps, one") << SendRow { "brightsub_btn", "light", "-", 0, Rule::Steps }
                                << QStringList() << QStringList { "31 00 block 0 50" } << none;
    QTest::newRow("steps, three") << SendRow { "byellowsub_btn", "r_gain g_gain b_gain", "--+", 0,
                                               Rule::Steps }
                                  << QStringList()
                                  << QStringList { "38 00 block 0 50", "39 00 block 0 50",
                                                   "3A 01 block 0 50" }
                                  << none;
    QTest::newRow("steps, two") << SendRow { "bladd_btn", "back_light_aj back_light_aj_1", "++", 0,
                                             Rule::Steps }
                                << QStringList()
                                << QStringList { "50 01 block 0 50", "7C 01 block 0 50" } << none;

    // The value is split across the two commands: 1007 is 0x03EF, so F4 carries 03 and F5 carries
    // EF.
    const SendRow word
        = { "hok_btn", "hor_begin_adjust hor_begin_adjust1", "had_le", 0, Rule::TwoBytes };
    QTest::newRow("two bytes") << word << QStringList { "value=1007" }
                               << QStringList { "F4 03 block 0 50", "F5 EF block 0 50" } << none;
    QTest::newRow("two bytes, highest")
        << word << QStringList { "value=65535" }
        << QStringList { "F4 FF block 0 50", "F5 FF block 0 50" } << none;
    // Values outside 0 to 65535 give no frames and, unlike the address fields, no problem.
    QTest::newRow("two bytes, too wide")
        << word << QStringList { "value=65536" } << QStringList() << none;
    QTest::newRow("two bytes, negative")
        << word << QStringList { "value=-1" } << QStringList() << none;
}

void TestSendRow::plan()
{
    QFETCH(SendRow, row);
    QFETCH(QStringList, state);
    QFETCH(QStringList, frames);
    QFETCH(int, problem);

    // The settings are parsed against the same row, because "checked=" is resolved through that
    // row's choices.
    const SendRows::Plan plan = SendRows::plan(row, formState(row, state));
    QCOMPARE(batches(plan), frames);
    QCOMPARE(int(plan.problem), problem);
}

void TestSendRow::find()
{
    const SendRow rows[] = {
        { "a_btn", "on_off", "pow_on" },
        { "b_btn", "on_off", "pow_off" },
    };
    // find returns a pointer into the array it was given, so the checks compare addresses. An
    // unknown name and an empty QString both give null.
    QCOMPARE(SendRows::find("b_btn", rows), &rows[1]);
    QCOMPARE(SendRows::find("a_btn", rows), &rows[0]);
    QCOMPARE(SendRows::find("c_btn", rows), static_cast<const SendRow *>(nullptr));
    QCOMPARE(SendRows::find(QString(), rows), static_cast<const SendRow *>(nullptr));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI objects.
QTEST_GUILESS_MAIN(TestSendRow)
#include "tst_sendrow.moc"
