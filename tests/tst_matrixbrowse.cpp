// Matrix browsing commands: the rows of every chain, how a record's type and
// model select them, numbers that do not fit their fields, the worker's
// steps with their encoding and port, the RGB-port-only row, and the bytes of
// one step as they reach a serial line.
#include "link/communication.h"
#include "link/linkstate.h"
#include "matrix/matrixbrowse.h"
#include "matrix/threadworker.h"
#include "support/ptypair.h"

#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A record whose type's own address field holds `address`; the other
// address fields hold a decoy, so a row reading the wrong one shows.
MATRIXBROWSEDATA record(const QString &type, const QString &model, const QString &address)
{
    MATRIXBROWSEDATA data;
    data.signalType = type;
    data.matrixModel = model;
    data.dviId = data.hdmiId = data.vgaId = data.videoId = QStringLiteral("99");
    // Types other than these four, such as SDI, leave all four address fields at "99".
    if (type == QLatin1String("DVI"))
        data.dviId = address;
    else if (type == QLatin1String("HDMI"))
        data.hdmiId = address;
    else if (type == QLatin1String("VGA"))
        data.vgaId = address;
    else if (type == QLatin1String("VIDEO"))
        data.videoId = address;
    return data;
}

// One input step over outputs bOut..eOut, as the worker builds it.
QStringList stepOf(const MatrixBrowse::Selection &selection, int a, int bOut, int eOut)
{
    QStringList texts;
    // Both ends are inclusive, and an eOut below bOut gives an empty list. One output may add two
    // texts (CREATEK, AV09) or none when a value does not fit, so the list need not hold one text
    // per output.
    for (int o = bOut; o <= eOut; ++o)
        texts.append(MatrixBrowse::commands(selection, a, o));
    return texts;
}

// The receiver's conversion: 0 hexadecimal, 1 characters, anything else mixed.
QList<QByteArray> bytesOf(int encoding, const QStringList &texts)
{
    switch (encoding) {
    case 0:
        return Communication::hexListToBytes(texts);
    case 1:
        return Communication::textListToBytes(texts);
    // Encoding 2 is the only mixed value that the rows below use.
    default:
        return Communication::mixedListToBytes(texts);
    }
}

QByteArray joined(const QList<QByteArray> &list)
{
    // The converted pieces are laid end to end, the way they follow one another on the serial
    // line, so they can be compared with one expected byte array.
    QByteArray all;
    for (const QByteArray &bytes : list)
        all.append(bytes);
    return all;
}

} // namespace

// The command tests need no widgets; the port globals that some of them set are reset after every
// test function in cleanup().
class TestMatrixBrowse : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // rgbPortOnlyRow and stepOnTheWire set these globals; clearing them here keeps a check
        // that fails there from leaving a port marked open for the next test.
        isComOpen = false;
        rgbMatrixOpened = false;
    }

    void rows_data();
    void rows();
    void chains_data();
    void chains();
    void chainLengths_data();
    void chainLengths();
    void valuesThatDoNotFit_data();
    void valuesThatDoNotFit();
    void workerCycle_data();
    void workerCycle();
    void rgbPortOnlyRow_data();
    void rgbPortOnlyRow();
    void stepOnTheWire_data();
    void stepOnTheWire();
};

// Each row names a record (type, model, address), one input over a range of outputs, the texts
// expected in order, and the encoding the selection reports.
void TestMatrixBrowse::rows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("bOut");
    QTest::addColumn<int>("eOut");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("encoding");

    // The data tag is the row's name, so every name in this table must be unique.
    auto row = [](const QString &name, const char *type, const char *model, const char *address,
                  int in, int bOut, int eOut, const QStringList &texts, int encoding) {
        QTest::newRow(qPrintable(name))
            << QString::fromLatin1(type) << QString::fromLatin1(model)
            << QString::fromLatin1(address) << in << bOut << eOut << texts << encoding;
    };
    // Input 3 to output 5 with the address "01", one command.
    auto at35 = [&row](const char *type, const char *model, const QString &text, int encoding) {
        row(QStringLiteral("%1 %2 3 to 5").arg(type, model), type, model, "01", 3, 5, 5, { text },
            encoding);
    };
    // These are the codes by which bytesOf converts a step's texts.
    const int hex = 0;
    const int ascii = 1;
    const int mixed = 2;

    // DVI
    row("DVI DVI06 sum8 from A5", "DVI", "DVI06", "01", 1, 1, 1, { "A5000101010102AB" }, hex);
    // Worked example: BA+01+01+04+A5+00+00 = 0x165, and only the low byte 65 is kept.
    row("DVI PG_MUL sum8 from BA", "DVI", "PG_MUL", "01", 1, 1, 1, { "BA010104A5000065" }, hex);
    // Worked example: 90+02+02+00+00 = 94, with EB left out of the sum.
    row("DVI SDVI0808 sum8 after EB", "DVI", "SDVI0808", "01", 1, 1, 1, { "EB900202000094" }, hex);
    // Worked example: 00^01^22^01^00^01 = 23.
    row("DVI SISO xor8 after F2", "DVI", "SISO", "01", 1, 1, 1, { "F200012201000123" }, hex);
    // The address 12 appears as the lower-case 0c.
    row("DVI BTRAN-111 lower case", "DVI", "BTRAN-111", "12", 9, 15, 15, { "F60c0104A10e0800" },
        hex);
    // Address 07 comes first, then output 11, then input 09.
    row("DVI DVI01 output first", "DVI", "DVI01", "07", 9, 11, 11, { "0711<09!" }, ascii);
    // Address 12, input 10 and output 16 appear in that order.
    row("DVI DVI02 inputs above 9", "DVI", "DVI02", "12", 10, 16, 16, { "PV12SW1016NT" }, ascii);
    row("DVI DVI08 decimal in hexadecimal", "DVI", "DVI08", "01", 9, 15, 15, { "AA0003915FF" },
        hex);
    // Three outputs give six texts, each output's command twice in a row.
    row("DVI CREATEK twice per output", "DVI", "CREATEK", "01", 1, 1, 3,
        { "1V1.", "1V1.", "1V2.", "1V2.", "1V3.", "1V3." }, ascii);
    // An address that is not a number gives the byte 00, and the check drops by one to AA, against
    // AB for address 01.
    row("DVI DVI06 address not a number", "DVI", "DVI06", "A1", 1, 1, 1, { "A5000001010102AA" },
        hex);
    // A text command copies the same address as typed.
    row("DVI DVI02 address not a number as typed", "DVI", "DVI02", "A1", 1, 1, 1,
        { "PVA1SW0101NT" }, ascii);
    // The address is text, inserted once: its own escapes stay as typed.
    row("DVI DVI02 address with escapes", "DVI", "DVI02", "%1%2", 1, 3, 3, { "PV%1%2SW0103NT" },
        ascii);
    at35("DVI", "ANTAI", "3*5!", ascii);
    at35("DVI", "BTRAN-888", "<3,5,V>", ascii);
    at35("DVI", "CZ-DVI", "3,5,V", ascii);
    at35("DVI", "DVI03", "C8A50601030555AA", hex);
    at35("DVI", "DVI04", "01V03V05", ascii);
    at35("DVI", "DVI05", "PD01SW0305NT", ascii);
    at35("DVI", "DVI07", "3X5.", ascii);
    at35("DVI", "JC-DVI", "015(3!", ascii);
    at35("DVI", "LANMA", "FF01050305AA", hex);
    at35("DVI", "YJ", "3*5%", ascii);

    // HDMI, every row at input 3, output 5.
    at35("HDMI", "ANTAI", "3*5%", ascii);
    at35("HDMI", "ANTAI2", "3*5!", ascii);
    at35("HDMI", "BAK", "0105<03!", ascii);
    at35("HDMI", "BTRAN-888", "<3,5,V>", ascii);
    at35("HDMI", "CREATEK", "3V5.", ascii); // once: the DVI row sends it twice
    at35("HDMI", "CZ-DVI", "3,5,V", ascii);
    at35("HDMI", "HDMI01", "F200032205000024", hex);
    at35("HDMI", "HDMI02", "PV01SW0305NT", ascii);
    at35("HDMI", "HDMI03", "PV01SV0305NT", ascii);
    at35("HDMI", "HDMI04", "BB040102030555", hex);
    at35("HDMI", "HDMI05", "PL01SW0305NT", ascii);
    at35("HDMI", "HDMI06", "3X5.", ascii);
    at35("HDMI", "HDMI07", "96010104A5040247", hex);
    at35("HDMI", "HDMI08", "4105037B21", hex);
    at35("HDMI", "HDMI09", "F30003220500002A", hex); // sum of 03 22 05 only
    // Output 5 yields the all-zero text; compare the row for outputs 0 to 6 below.
    at35("HDMI", "HDMI10", "0000000000000000", hex);
    at35("HDMI", "HDMI11", "01V03V05", ascii);
    at35("HDMI", "HDMI12", "PH01SW0305NT", ascii);
    at35("HDMI", "HDMI13", "0000000000", hex);
    at35("HDMI", "HDMI14", "A5000101050302B1", hex);
    at35("HDMI", "HDMI15", "6369722034320D0A", hex); // "cir 42\r\n"
    at35("HDMI", "HDMI16", "F200032205000024", ascii); // the HDMI01 text as characters
    at35("HDMI", "HDMI4K", "3X5.", ascii);
    at35("HDMI", "IM88", "7B7B01020205FA7D7D", hex); // the check sums the trailer too
    at35("HDMI", "JC-DVI", "015(3!", ascii);
    // JVZHEN differs from DVI03 in a single byte, 02 against 01; VGA10 below has 03 there.
    at35("HDMI", "JVZHEN", "C8A50602030555AA", hex);
    at35("HDMI", "Brontalo", "A5000101050302B1", hex);
    at35("HDMI", "LANMA", "FF01050305AA", hex);
    at35("HDMI", "MAITUO", "0012", ascii); // crosspoint 3 + 20 - 5 = 0x12
    at35("HDMI", "ODT", "F4032105000029", hex);
    at35("HDMI", "PG_MUL", "BA010104A604026C", hex);
    at35("HDMI", "QX", "3X5.", ascii);
    at35("HDMI", "SDVI0808", "EB90020204029A", hex);
    at35("HDMI", "SISO", "F200032205000125", hex);
    at35("HDMI", "SX", "3V5.", ascii);
    at35("HDMI", "TK", "00000000000000000000000000", hex);
    row("HDMI HDMI10 3 to 2: letter after input 2", "HDMI", "HDMI10", "01", 3, 2, 2,
        { "6369722030610D0A" }, hex);
    // Seven outputs give six texts: output 0 builds none, outputs 1 to 4 give a command each, and
    // outputs 5 and 6 give the zero text.
    row("HDMI HDMI10 outputs 0 to 6", "HDMI", "HDMI10", "01", 1, 0, 6,
        { "6369722030300D0A", "6369722030380D0A", "6369722031300D0A", "6369722031380D0A",
          "0000000000000000", "0000000000000000" },
        hex);
    // The zero texts of HDMI13 and TK at 3 to 5 are not their only result: the pairs in these rows
    // give real commands.
    row("HDMI HDMI13 3 to 2 from the table", "HDMI", "HDMI13", "01", 3, 2, 2, { "0555195977" },
        hex);
    row("HDMI HDMI13 input 5: zero text", "HDMI", "HDMI13", "01", 5, 1, 1, { "0000000000" }, hex);
    // Only the input and the output change between the three TK rows, each with its own closing
    // byte.
    row("HDMI TK 3 to 2 closing byte F6", "HDMI", "TK", "01", 3, 2, 2,
        { "A55B02030300020000000000F6" }, hex);
    row("HDMI TK 1 to 1", "HDMI", "TK", "01", 1, 1, 1, { "A55B02030100010000000000F9" }, hex);
    row("HDMI TK 4 to 4", "HDMI", "TK", "01", 4, 4, 4, { "A55B02030400040000000000F3" }, hex);
    row("HDMI TK input 0: zero text", "HDMI", "TK", "01", 0, 1, 1, { "00000000000000000000000000" },
        hex);
    row("HDMI MAITUO 1 to 1", "HDMI", "MAITUO", "01", 1, 1, 1, { "000" }, ascii);
    row("HDMI MAITUO 1 to 4 lower case", "HDMI", "MAITUO", "01", 1, 4, 4, { "00c" }, ascii);
    row("HDMI MAITUO 9 to 15 two digits", "HDMI", "MAITUO", "01", 9, 15, 15, { "0040" }, ascii);
    row("HDMI IM88 1 to 1", "HDMI", "IM88", "01", 1, 1, 1, { "7B7B01020001F47D7D" }, hex);
    // Worked example: address 12 becomes 0C, and A5+00+0C+01+05+03+02 = BC; with address 01 the
    // same sum gives B1.
    row("HDMI HDMI14 address 12", "HDMI", "HDMI14", "12", 3, 5, 5, { "A5000C01050302BC" }, hex);
    // Brontalo gives the address-01 text whatever address is stored.
    row("HDMI Brontalo ignores the address", "HDMI", "Brontalo", "12", 3, 5, 5,
        { "A5000101050302B1" }, hex);
    // A three-digit address is inserted as typed.
    row("HDMI HDMI02 address 255", "HDMI", "HDMI02", "255", 1, 3, 3, { "PV255SW0103NT" }, ascii);
    row("HDMI HDMI02 dec2", "HDMI", "HDMI02", "01", 5, 12, 12, { "PV01SW0512NT" }, ascii);

    // VGA
    row("VGA btran-888 pair twice", "VGA", "btran-888", "1", 2, 3, 3, { "F6010106AF02010201B3" },
        hex);
    row("VGA ODT sum of 01 21 02", "VGA", "ODT", "01", 1, 2, 2, { "F4012102000024" }, hex);
    row("VGA SISO xor8", "VGA", "SISO", "1", 1, 2, 2, { "F200012202000120" }, hex);
    row("VGA SISO-02", "VGA", "SISO-02", "1", 1, 2, 2, { "F200012202010121" }, hex);
    row("VGA WDK-VGA", "VGA", "WDK-VGA", "1", 1, 2, 2, { "A5000101020102AC" }, hex);
    row("VGA PEARMAIN hundreds and remainder", "VGA", "PEARMAIN", "1", 123, 10, 10,
        { "F601000a017B1F" }, hex);
    row("VGA PEARMAIN input 255", "VGA", "PEARMAIN", "1", 255, 10, 10, { "F601000a02001F" }, hex);
    row("VGA AE-VGA", "VGA", "AE-VGA", "01", 5, 12, 12, { "01V05V12" }, ascii);
    // VGA09 builds exactly the AE-VGA text.
    row("VGA VGA09 as AE-VGA", "VGA", "VGA09", "01", 5, 12, 12, { "01V05V12" }, ascii);
    // The output is padded to three digits and the input to two.
    row("VGA PC-VGA three-digit output", "VGA", "PC-VGA", "01", 3, 7, 7, { "^SWI03007$" }, ascii);
    // The two models differ only in how the input is written: "3" against "03".
    row("VGA VMW-JCVGA", "VGA", "VMW-JCVGA", "2", 3, 14, 14, { "214(3!" }, ascii);
    row("VGA XM-VGA", "VGA", "XM-VGA", "2", 3, 14, 14, { "214(03!" }, ascii);
    at35("VGA", "ANTAI", "3*5%", ascii);
    // ANTAI2 ends the same way across chains but puts G here, * for HDMI and R for VIDEO between
    // input and output.
    at35("VGA", "ANTAI2", "3G5!", ascii);
    at35("VGA", "ANTAI3", "3*5!", ascii);
    at35("VGA", "CHUANGGAO", "3B5.", ascii);
    at35("VGA", "CK-VGA", "FF01040305AA", hex);
    at35("VGA", "CREATEK", "3V5.", ascii);
    at35("VGA", "CZ-VGA", "3,5,V", ascii);
    at35("VGA", "Flowvia", "PV01SW0305NT", ascii);
    at35("VGA", "LANMA", "FF01030305AA", hex);
    at35("VGA", "MK", "BB040102030555", hex);
    at35("VGA", "PG_MUL", "BA010104A0040266", hex);
    at35("VGA", "Samplex", "PV01SW0305NT", ascii);
    at35("VGA", "Triolion", "EB01020204020B", hex); // sum after EB
    at35("VGA", "VGA01", "96010106A3040204024D", hex);
    at35("VGA", "VGA02", "96010104A0040200", hex);
    at35("VGA", "VGA03", "!01:G3*5~", ascii);
    at35("VGA", "VGA04", ".3V5.", ascii);
    at35("VGA", "VGA05", "*3R5#", ascii);
    // VGA06 and MK build the same text as HDMI04.
    at35("VGA", "VGA06", "BB040102030555", hex);
    at35("VGA", "VGA07", "01I3O5<!", ascii);
    at35("VGA", "VGA08", "<3,5,V>", ascii);
    at35("VGA", "VGA10", "C8A50603030555AA", hex);
    at35("VGA", "VGA11", "3V5", ascii);
    at35("VGA", "VGA12", "01V03M05", ascii);
    at35("VGA", "VGA13", "96010104A0040242", hex);
    at35("VGA", "VGA14", "FF01050305AA", hex);
    at35("VGA", "VGA3", "7EFF0305000D", hex);
    at35("VGA", "YJ_VGA", "C8AA0003030555AA", hex);

    // VIDEO
    row("VIDEO ACV", "VIDEO", "ACV", "01", 1, 2, 2, { "F4012102000024" }, hex);
    // ODT in the VIDEO chain builds the ACV text, which is also what VGA ODT gives for the same
    // values.
    row("VIDEO ODT as ACV", "VIDEO", "ODT", "01", 1, 2, 2, { "F4012102000024" }, hex);
    row("VIDEO AE low byte first", "VIDEO", "AE", "01", 1, 1, 1, { "A501008101000184" }, hex);
    // Input 1 is written 01 00 and input 300 (0x012C) is written 2C 01, the low byte first.
    row("VIDEO AE input 300", "VIDEO", "AE", "01", 300, 1, 1, { "A52C0181010001B0" }, hex);
    row("VIDEO AV01", "VIDEO", "AV01", "12", 9, 15, 15, { "960C0106A40E080E0879" }, hex);
    row("VIDEO AV02 address not a number", "VIDEO", "AV02", "A1", 1, 2, 2, { "FF00030102AA" }, hex);
    row("VIDEO AV03 closing FF", "VIDEO", "AV03", "01", 1, 2, 2, { "F801008102000084FF" }, hex);
    // The mixed encoding comes with lower-case letters in the text.
    row("VIDEO AV04 mixed lower case", "VIDEO", "AV04", "01", 10, 15, 15, { "0200F0a0f03" }, mixed);
    row("VIDEO AV06", "VIDEO", "AV06", "01", 1, 2, 2, { "BB010100000000BD" }, hex);
    // Input 300 appears as 2B 01, that is 299 with the low byte first, just as input 1 appears as
    // 00 00.
    row("VIDEO AV06 input 300", "VIDEO", "AV06", "01", 300, 1, 1, { "BB01002B010000E8" }, hex);
    row("VIDEO AV07", "VIDEO", "AV07", "01", 1, 2, 2, { "012<1!" }, ascii);
    row("VIDEO AV08", "VIDEO", "AV08", "01", 1, 2, 2, { "!01:L1*2~" }, ascii);
    row("VIDEO VMW-JCAV", "VIDEO", "VMW-JCAV", "01", 1, 2, 2, { "012[1!" }, ascii);
    // Two outputs give four texts, a pair for each output.
    row("VIDEO AV09 pair per output", "VIDEO", "AV09", "01", 1, 1, 2,
        { "BB020100000000BE", "BB020200000000BF", "BB020101000000BF", "BB020200000000BF" }, hex);
    row("VIDEO BAXALL", "VIDEO", "BAXALL", "01", 1, 2, 2, { "F300012202000025" }, hex);
    row("VIDEO BTRAN-888 upper-case check", "VIDEO", "BTRAN-888", "12", 9, 15, 15,
        { "F60c0106AF0e080e08E4" }, hex);
    row("VIDEO flowvia", "VIDEO", "flowvia", "12", 9, 15, 15, { "PA12SW0915NT" }, ascii);
    // The one-digit address "3" stays one digit, as "12" above stays two.
    row("VIDEO samplex one-digit address", "VIDEO", "samplex", "3", 10, 5, 5, { "PA3SW1005NT" },
        ascii);
    row("VIDEO GALAXY", "VIDEO", "GALAXY", "01", 9, 15, 15, { "01AS01V0e08T0604" }, mixed);
    row("VIDEO Infinova output first", "VIDEO", "Infinova", "01", 1, 2, 2, { "2Ma1#a" }, ascii);
    // Compared with Infinova above, every number here is one lower: 1 and 0 instead of 2 and 1.
    row("VIDEO PELCO 0-based", "VIDEO", "PELCO", "01", 1, 2, 2, { "1Ma0#a" }, ascii);
    row("VIDEO PEARMAIN one-digit address", "VIDEO", "PEARMAIN", "01", 1, 1, 1,
        { "N010010010001031000000B" }, ascii);
    row("VIDEO PEARMAIN address as typed", "VIDEO", "PEARMAIN", "255", 1, 3, 3,
        { "N2552550030001031000000B" }, ascii);
    // Worked example: 300 is 0x012C, written 01 2C, the reverse of the AE order above.
    row("VIDEO PEARMAIN2 high byte first", "VIDEO", "PEARMAIN2", "01", 300, 1, 1,
        { "F6010101012C1F" }, hex);
    row("VIDEO PG_MUL", "VIDEO", "PG_MUL", "01", 1, 1, 1, { "BA010104A1000061" }, hex);
    // Worked example: 88+00+01+02+01 = 0x8C, and keeping seven bits gives 0C.
    row("VIDEO shenshiyin sum7", "VIDEO", "shenshiyin", "01", 1, 2, 2, { "F688000102010C" }, hex);
    // Worked example: 88+00+7F+02+01 = 0x10A, and seven bits give 0A.
    row("VIDEO shenshiyin input 127", "VIDEO", "shenshiyin", "01", 127, 2, 2, { "F688007F02010A" },
        hex);
    // Input 128 is written 80 00 and input 130 80 02; the check 88+80+00+02+01 = 0x10B gives 0B.
    row("VIDEO shenshiyin input 128 high bank", "VIDEO", "shenshiyin", "01", 128, 2, 2,
        { "F688800002010B" }, hex);
    row("VIDEO shenshiyin input 130", "VIDEO", "shenshiyin", "01", 130, 2, 2, { "F688800202010D" },
        hex);
    row("VIDEO TIANDY", "VIDEO", "TIANDY", "255", 1, 3, 3, { "FAFA0C81C000030001FFFDFD" }, hex);
    // Worked example: FC+01+01 = 0xFE, and seven bits give 7E.
    row("VIDEO VINET sum7", "VIDEO", "VINET", "01", 1, 1, 1, { "FC01000000017E" }, hex);
    // Worked example: FC+01+02+01 = 0x100, and seven bits give 00.
    row("VIDEO VINET sum7 of 0x100", "VIDEO", "VINET", "01", 1, 3, 3, { "FC010000020100" }, hex);
    row("VIDEO XM-AV", "VIDEO", "XM-AV", "12", 9, 15, 15, { "1215[09!" }, ascii);
    // Input 10 takes two digits, as input 9 above is written "09".
    row("VIDEO XM-AV above 9", "VIDEO", "XM-AV", "12", 10, 16, 16, { "1216[10!" }, ascii);
    // VIDEO ANTAI ends in %, like the HDMI and VGA ANTAI rows, while DVI ANTAI ends in !.
    row("VIDEO ANTAI final percent", "VIDEO", "ANTAI", "01", 12, 3, 3, { "12*3%" }, ascii);
    at35("VIDEO", "ANTAI2", "3R5!", ascii);
    at35("VIDEO", "AV05", "*3V5#", ascii);
    at35("VIDEO", "CREATEK", "3V5.", ascii);
    at35("VIDEO", "CZ-AV", "3,5,V", ascii);
    at35("VIDEO", "LANMA", "FF01050305AA", hex);
    at35("VIDEO", "pangu", "BB010204", hex);

    // SDI
    row("SDI CZ-VGA", "SDI", "CZ-VGA", "01", 10, 16, 16, { "C8AA00030A1055AA" }, hex);
    row("SDI CZ-DVI as CZ-VGA", "SDI", "CZ-DVI", "01", 10, 16, 16, { "C8AA00030A1055AA" }, hex);
}

void TestMatrixBrowse::rows()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(int, in);
    QFETCH(int, bOut);
    QFETCH(int, eOut);
    QFETCH(QStringList, texts);
    QFETCH(int, encoding);
    const MatrixBrowse::Selection selection = MatrixBrowse::select(record(type, model, address));
    // A null row would give an empty step and hide which model failed, so a found row is required
    // before the texts are compared.
    QVERIFY(selection.row);
    QCOMPARE(stepOf(selection, in, bOut, eOut), texts);
    QCOMPARE(selection.encoding, encoding);
}

// The expected text is for input 10 to output 16 with address "01". A model name is matched case
// by case, and only within its own type's chain.
void TestMatrixBrowse::chains_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("text"); // input 10 to output 16, address "01"

    QTest::newRow("DVI DVI01") << "DVI"
                               << "DVI01" << true << 0 << "0116<10!";
    // Names that differ only by case are not found.
    QTest::newRow("DVI dvi01 lower case") << "DVI"
                                          << "dvi01" << false << 0 << "";
    QTest::newRow("HDMI DVI01 not in the chain") << "HDMI"
                                                 << "DVI01" << false << 0 << "";
    QTest::newRow("DVI DVI09 offered, no row") << "DVI"
                                               << "DVI09" << false << 0 << "";
    QTest::newRow("HDMI HDMI-X offered, no row") << "HDMI"
                                                 << "HDMI-X" << false << 0 << "";
    QTest::newRow("VGA AE-VGA-T offered, no row") << "VGA"
                                                  << "AE-VGA-T" << false << 0 << "";
    QTest::newRow("VGA btran-888") << "VGA"
                                   << "btran-888" << true << 0 << "F6010106AF0F090F09DD";
    QTest::newRow("VGA BTRAN-888 upper case") << "VGA"
                                              << "BTRAN-888" << false << 0 << "";
    // ACV and flowvia report port 1; every other found row here reports 0.
    QTest::newRow("VIDEO ACV port 1") << "VIDEO"
                                      << "ACV" << true << 1 << "F40A211000003B";
    QTest::newRow("VIDEO Acv") << "VIDEO"
                               << "Acv" << false << 0 << "";
    QTest::newRow("VIDEO flowvia") << "VIDEO"
                                   << "flowvia" << true << 1 << "PA01SW1016NT";
    QTest::newRow("VIDEO Flowvia only in VGA") << "VIDEO"
                                               << "Flowvia" << false << 0 << "";
    // SDI's chain holds only these two models; ANTAI, found in other chains, is not in it.
    QTest::newRow("SDI CZ-VGA") << "SDI"
                                << "CZ-VGA" << true << 0 << "C8AA00030A1055AA";
    QTest::newRow("SDI CZ-DVI") << "SDI"
                                << "CZ-DVI" << true << 0 << "C8AA00030A1055AA";
    QTest::newRow("SDI ANTAI") << "SDI"
                               << "ANTAI" << false << 0 << "";
    // In the VGA, DVI and HDMI chains, CZ-VGA and CZ-DVI build a text command, while the SDI rows
    // above give a hexadecimal one for the same values.
    QTest::newRow("VGA CZ-VGA its own row") << "VGA"
                                            << "CZ-VGA" << true << 0 << "10,16,V";
    QTest::newRow("DVI CZ-DVI its own row") << "DVI"
                                            << "CZ-DVI" << true << 0 << "10,16,V";
    QTest::newRow("HDMI CZ-DVI its own row") << "HDMI"
                                             << "CZ-DVI" << true << 0 << "10,16,V";
    // Types without a chain, and a type written in lower case, find no row.
    QTest::newRow("YUV") << "YUV"
                         << "ANTAI" << false << 0 << "";
    QTest::newRow("VIDEO2") << "VIDEO2"
                            << "ACV" << false << 0 << "";
    QTest::newRow("dvi lower-case type") << "dvi"
                                         << "DVI01" << false << 0 << "";
}

void TestMatrixBrowse::chains()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(bool, found);
    QFETCH(int, port);
    QFETCH(QString, text);
    const MatrixBrowse::Selection selection = MatrixBrowse::select(record(type, model, "01"));
    QCOMPARE(selection.row != nullptr, found);
    // When no row is found, commands() still accepts the selection and yields an empty list.
    if (!found) {
        QCOMPARE(MatrixBrowse::commands(selection, 10, 16), QStringList());
        return;
    }
    // The port is checked only for a found row.
    QCOMPARE(selection.port, port);
    QCOMPARE(MatrixBrowse::commands(selection, 10, 16), QStringList { text });
}

void TestMatrixBrowse::chainLengths_data()
{
    // The type is an index, 0 for DVI up to 5 for SDI, in the same order as the types array in
    // chainLengths; 6 lies past the named chains.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::newRow("DVI 19") << 0 << 19;
    QTest::newRow("HDMI 36") << 1 << 36;
    QTest::newRow("VGA 39") << 2 << 39;
    QTest::newRow("VIDEO 33") << 3 << 33;
    QTest::newRow("VIDEO2 none") << 4 << 0;
    QTest::newRow("SDI 2") << 5 << 2;
    QTest::newRow("other none") << 6 << 0;
}

void TestMatrixBrowse::chainLengths()
{
    QFETCH(int, type);
    QFETCH(int, count);
    // models() lists the names of one chain.
    const QStringList names = MatrixBrowse::models(type);
    QCOMPARE(names.size(), count);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), count); // no name twice
    // Every row builds a command for input 1 to output 1.
    static const char *const types[] = { "DVI", "HDMI", "VGA", "VIDEO", "VIDEO2", "SDI", "YUV" };
    for (const QString &name : names) {
        const MatrixBrowse::Selection selection
            = MatrixBrowse::select(record(QLatin1String(types[type]), name, "01"));
        // When the check fails, the name of the failing model is printed.
        QVERIFY2(selection.row && !MatrixBrowse::commands(selection, 1, 1).isEmpty(),
                 qPrintable(name));
    }
}

// Uses the same record and step as rows(), with values that are too wide or negative for their
// field.
void TestMatrixBrowse::valuesThatDoNotFit_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("bOut");
    QTest::addColumn<int>("eOut");
    QTest::addColumn<QStringList>("texts");

    const QStringList nothing;
    // Worked example: 256 needs three hex digits, so the whole command is dropped, while 255 fits
    // as FF in the row below.
    QTest::newRow("hex2 input 256: no command") << "DVI"
                                                << "LANMA"
                                                << "01" << 256 << 1 << 1 << nothing;
    QTest::newRow("hex2 input 255 fits") << "DVI"
                                         << "LANMA"
                                         << "01" << 255 << 1 << 1 << QStringList { "FF0105FF01AA" };
    QTest::newRow("hex2 address 256: no command") << "VIDEO"
                                                  << "AV02"
                                                  << "256" << 1 << 2 << 2 << nothing;
    // Output 0 makes o - 1 negative: that output is left out, the rest stays.
    QTest::newRow("o-1 negative, rest of the step stays")
        << "DVI"
        << "PG_MUL"
        << "01" << 1 << 0 << 2 << QStringList { "BA010104A5000065", "BA010104A5010066" };
    QTest::newRow("a-1 and o-1 negative") << "VIDEO"
                                          << "pangu"
                                          << "01" << 0 << 0 << 0 << nothing;
    // Each output keeps the first text of its pair (compare the AV09 row in rows_data) and loses
    // the second.
    QTest::newRow("AV09 input 0 keeps the output commands")
        << "VIDEO"
        << "AV09"
        << "01" << 0 << 1 << 2 << QStringList { "BB020100000000BE", "BB020101000000BF" };
    QTest::newRow("hi/lo input 65536: no command") << "DVI"
                                                   << "SISO"
                                                   << "01" << 65536 << 1 << 1 << nothing;
    // Worked example: FF^FF^22^01^00^01 = 22, the last byte.
    QTest::newRow("hi/lo input 65535 fits")
        << "DVI"
        << "SISO"
        << "01" << 65535 << 1 << 1 << QStringList { "F2FFFF2201000122" };
    // HDMI02 drops input 100, while the HDMI11 rows below write it in full.
    QTest::newRow("dec2 input 100: no command") << "HDMI"
                                                << "HDMI02"
                                                << "01" << 100 << 3 << 3 << nothing;
    // A two-digit field of a text command with a letter on both sides.
    QTest::newRow("dec2 input 5 filled") << "HDMI"
                                         << "HDMI11"
                                         << "01" << 5 << 12 << 12 << QStringList { "01V05V12" };
    QTest::newRow("dec2 input 12") << "HDMI"
                                   << "HDMI11"
                                   << "01" << 12 << 12 << 12 << QStringList { "01V12V12" };
    QTest::newRow("dec2 input 100 in full")
        << "HDMI"
        << "HDMI11"
        << "01" << 100 << 12 << 12 << QStringList { "01V100V12" };
    // A field at the very end of the text is also written in full.
    QTest::newRow("dec2 output 100 at the end in full")
        << "VGA"
        << "AE-VGA"
        << "01" << 5 << 100 << 100 << QStringList { "01V05V100" };
    QTest::newRow("BAK input 100 in full") << "HDMI"
                                           << "BAK"
                                           << "01" << 100 << 3 << 3 << QStringList { "0103<100!" };
    // BAK keeps a wide input but drops the command for output 100, which follows the address.
    QTest::newRow("BAK output 100 after the address: no command")
        << "HDMI"
        << "BAK"
        << "01" << 3 << 100 << 100 << nothing;
    QTest::newRow("XM-AV input 100 in full")
        << "VIDEO"
        << "XM-AV"
        << "12" << 100 << 15 << 15 << QStringList { "1215[100!" };
    QTest::newRow("dec3 address 1000: no command") << "VIDEO"
                                                   << "PEARMAIN"
                                                   << "1000" << 1 << 1 << 1 << nothing;
    // PELCO writes numbers one lower (see rows_data), so input and output 0 become -1 and no
    // command is built.
    QTest::newRow("negative decimal: no command") << "VIDEO"
                                                  << "PELCO"
                                                  << "01" << 0 << 0 << 0 << nothing;
    // ANTAI writes its numbers with no fixed width, so input 0 fits.
    QTest::newRow("decimal without width, input 0 fits")
        << "DVI"
        << "ANTAI"
        << "01" << 0 << 1 << 1 << QStringList { "0*1!" };
    QTest::newRow("MAITUO negative crosspoint") << "HDMI"
                                                << "MAITUO"
                                                << "01" << 0 << 1 << 1 << nothing;
    QTest::newRow("HDMI10 output 0: no command") << "HDMI"
                                                 << "HDMI10"
                                                 << "01" << 1 << 0 << 0 << nothing;
    QTest::newRow("HDMI15 output 209: no command") << "HDMI"
                                                   << "HDMI15"
                                                   << "01" << 1 << 209 << 209 << nothing;
    // Input 384 drops the command, while 130 in rows_data fits in the high bank.
    QTest::newRow("shenshiyin input 384: no command") << "VIDEO"
                                                      << "shenshiyin"
                                                      << "01" << 384 << 1 << 1 << nothing;
}

// Unlike rows(), this test does not check the encoding.
void TestMatrixBrowse::valuesThatDoNotFit()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(QString, address);
    QFETCH(int, in);
    QFETCH(int, bOut);
    QFETCH(int, eOut);
    QFETCH(QStringList, texts);
    const MatrixBrowse::Selection selection = MatrixBrowse::select(record(type, model, address));
    QVERIFY(selection.row);
    QCOMPARE(stepOf(selection, in, bOut, eOut), texts);
}

// Each row gives the ranges of inputs and outputs handed to the worker, the list of texts in each
// input's step, and the encoding and port that every emit must carry.
void TestMatrixBrowse::workerCycle_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("bIn");
    QTest::addColumn<int>("eIn");
    QTest::addColumn<int>("bOut");
    QTest::addColumn<int>("eOut");
    QTest::addColumn<QList<QStringList>>("steps");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("port");

    // DVI06: the check is A9 + output + input.
    QTest::newRow("DVI06 inputs 1..3 outputs 5..6")
        << "DVI"
        << "DVI06" << 1 << 3 << 5 << 6
        << QList<QStringList> { { "A5000101050102AF", "A5000101060102B0" },
                                { "A5000101050202B0", "A5000101060202B1" },
                                { "A5000101050302B1", "A5000101060302B2" } }
        << 0 << 0;
    QTest::newRow("HDMI02 ascii") << "HDMI"
                                  << "HDMI02" << 1 << 1 << 1 << 2
                                  << QList<QStringList> { { "PV01SW0101NT", "PV01SW0102NT" } } << 1
                                  << 0;
    // The video port, 1, comes with the mixed encoding and one step per input.
    QTest::newRow("AV04 mixed on the video port")
        << "VIDEO"
        << "AV04" << 1 << 2 << 1 << 1 << QList<QStringList> { { "0200F010103" }, { "0200F020103" } }
        << 2 << 1;
    // The worker keeps CREATEK's duplicate texts.
    QTest::newRow("CREATEK twice")
        << "DVI"
        << "CREATEK" << 2 << 2 << 1 << 2
        << QList<QStringList> { { "2V1.", "2V1.", "2V2.", "2V2." } } << 1 << 0;
    QTest::newRow("SDI CZ-DVI on the RGB port")
        << "SDI"
        << "CZ-DVI" << 1 << 1 << 1 << 1 << QList<QStringList> { { "C8AA0003010155AA" } } << 0 << 0;
    // Outputs running from 2 down to 1 still give one emit per input, each with an empty list.
    QTest::newRow("outputs backwards: empty lists")
        << "DVI"
        << "DVI06" << 1 << 2 << 2 << 1 << QList<QStringList> { {}, {} } << 0 << 0;
}

void TestMatrixBrowse::workerCycle()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(int, bIn);
    QFETCH(int, eIn);
    QFETCH(int, bOut);
    QFETCH(int, eOut);
    QFETCH(QList<QStringList>, steps);
    QFETCH(int, encoding);
    QFETCH(int, port);
    MATRIXBROWSEDATA data = record(type, model, "01");
    // The interval reaches the fourth argument of each emit unchanged.
    data.intervalTime = 120;
    ThreadWorker worker;
    QSignalSpy emitted(&worker, &ThreadWorker::MatrixDelayOver);
    QSignalSpy over(&worker, &ThreadWorker::SignalMatrixOver);
    // The spies are read right after the call, without waiting, so the test relies on
    // matrixToBrowse emitting before it returns.
    worker.matrixToBrowse(bIn, eIn, bOut, eOut, 0, data);
    QList<QStringList> got;
    for (const QList<QVariant> &args : emitted) {
        // Each emit carries one list, in input order.
        got.append(args.at(0).value<QList<QString>>());
        QCOMPARE(args.at(1).toInt(), encoding);
        QCOMPARE(args.at(2).toInt(), port);
        QCOMPARE(args.at(3).toInt(), 120);
    }
    QCOMPARE(got, steps);
    // SignalMatrixOver comes exactly once at the end, even when every step is empty.
    QCOMPARE(over.size(), 1);
}

void TestMatrixBrowse::rgbPortOnlyRow_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("rgbOpen");
    QTest::addColumn<int>("steps");
    // Two inputs to output 1 give two steps whenever anything is sent.
    QTest::newRow("HDMI04 RGB port open") << "HDMI04" << true << 2;
    // HDMI04 sends nothing while rgbMatrixOpened is cleared, yet the run still ends with one
    // SignalMatrixOver.
    QTest::newRow("HDMI04 RGB port closed: nothing") << "HDMI04" << false << 0;
    // HDMI14 does not depend on that flag.
    QTest::newRow("HDMI14 RGB port closed: sent anyway") << "HDMI14" << false << 2;
}

void TestMatrixBrowse::rgbPortOnlyRow()
{
    QFETCH(QString, model);
    QFETCH(bool, rgbOpen);
    QFETCH(int, steps);
    // cleanup() clears the flag again after this test.
    rgbMatrixOpened = rgbOpen;
    ThreadWorker worker;
    QSignalSpy emitted(&worker, &ThreadWorker::MatrixDelayOver);
    QSignalSpy over(&worker, &ThreadWorker::SignalMatrixOver);
    worker.matrixToBrowse(1, 2, 1, 1, 0, record("HDMI", model, "01"));
    QCOMPARE(emitted.size(), steps);
    QCOMPARE(over.size(), 1);
}

// Each row runs one input over a range of outputs and gives the bytes that must reach the far end
// of the serial line.
void TestMatrixBrowse::stepOnTheWire_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("bOut");
    QTest::addColumn<int>("eOut");
    QTest::addColumn<QByteArray>("bytes");

    // A5 00, address, 01, output, input, 02, sum of the seven.
    QTest::newRow("DVI06 hexadecimal") << "DVI"
                                       << "DVI06" << 1 << 1 << 2
                                       << QByteArray::fromHex("A5 00 01 01 01 01 02 AB"
                                                              "A5 00 01 01 02 01 02 AC");
    // The texts of the two outputs follow each other with nothing between them.
    QTest::newRow("HDMI02 characters")
        << "HDMI"
        << "HDMI02" << 1 << 1 << 2 << QByteArray("PV01SW0101NTPV01SW0102NT");
    // 02 and 03 frame the characters "00F0a0f".
    QTest::newRow("AV04 mixed") << "VIDEO"
                                << "AV04" << 10 << 15 << 15
                                << QByteArray::fromHex("02 30 30 46 30 61 30 66 03");
}

void TestMatrixBrowse::stepOnTheWire()
{
    QFETCH(QString, type);
    QFETCH(QString, model);
    QFETCH(int, in);
    QFETCH(int, bOut);
    QFETCH(int, eOut);
    QFETCH(QByteArray, bytes);

    ThreadWorker worker;
    QSignalSpy emitted(&worker, &ThreadWorker::MatrixDelayOver);
    // Using the same input as start and end gives exactly one step.
    worker.matrixToBrowse(in, in, bOut, eOut, 0, record(type, model, "01"));
    QCOMPARE(emitted.size(), 1);
    const QStringList texts = emitted.at(0).at(0).value<QList<QString>>();
    const int encoding = emitted.at(0).at(1).toInt();

    // The link opens one end of a pseudo-terminal pair with default settings, and the test reads
    // what arrives at the other end.
    PtyPair pty;
    QVERIFY(pty.start());
    Communication link;
    QVERIFY(link.openSerialPort(LinkSettings(), pty.nearEnd()));
    // isComOpen is set by hand only around the send and cleared after it; cleanup() clears it too
    // if a check fails first.
    isComOpen = true;
    // The step's texts, their bytes and the interval from the emit go to the link as a receiver of
    // the signal would pass them.
    link.sendMatrixComList(bytesOf(encoding, texts), texts, emitted.at(0).at(3).toInt());
    // Exactly the expected number of bytes is read from the pty.
    QCOMPARE(pty.read(bytes.size()), bytes);
    // Checking the conversion on its own tells whether different bytes came from bytesOf or from
    // the sending.
    QCOMPARE(joined(bytesOf(encoding, texts)), bytes);
    link.closeSerialPort();
    isComOpen = false;
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestMatrixBrowse)
#include "tst_matrixbrowse.moc"
