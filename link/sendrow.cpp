/*
 * Turns a window's control row, plus the form values gathered for it, into a plan of splice frames
 * without touching any widget. plan first checks the account gate. It then resolves the checked
 * radio choice to a data name and switches on the row's rule. Each rule appends frames that carry
 * command and data codes from the command table, a target, and the pause after the frame. The
 * window finds a row by object name, calls plan and sends result.frames in order. SetAddress may
 * instead return a problem and no frames.
 */
#include "link/sendrow.h"

#include "link/commandtable.h"
#include "link/hexfield.h"
#include "link/signalkey.h"

#include <iterator>

namespace SendRows {

namespace {

// Target types of the three batches of "set address".
enum { SequenceTarget = 7, RowTarget = 5, ColumnTarget = 6 };

// Both codes looked up; nothing when either is empty, unless the caller
// keeps those.
void addNames(Plan &plan, const FormState &state, const QString &command, const QString &data,
              bool perScreen, int target, int pause)
{
    // With keepEmpty set, a frame is appended even when a name is missing from the table and its
    // code is empty.
    const QString commandText = commandCode(command);
    const QString dataText = commandCode(data);
    if (!state.keepEmpty && (commandText.isEmpty() || dataText.isEmpty()))
        return;
    plan.frames.append({ commandText, dataText, perScreen, target, pause });
}

// A field as a number from 0 to high; an empty field is 0. False for text
// that is not a plain decimal number of at most four ASCII digits in range.
bool fieldValue(const QString &text, int high, int *value)
{
    // An empty field counts as 0, so a cleared address field sends 00 rather than failing.
    if (text.isEmpty()) {
        *value = 0;
        return true;
    }
    // The length cap comes before toInt, so a long string of digits cannot overflow; four digits
    // give at most 9999.
    if (text.size() > 4)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    *value = text.toInt();
    // A value above high fails; for example, "300" fails with high 255.
    return *value <= high;
}

QStringList names(const char *list)
{
    // Repeated spaces yield no empty names.
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Linear scan; when object names repeat, the first match wins.
const SendRow *find(const QString &name, const SendRow *first, const SendRow *last)
{
    for (const SendRow *row = first; row != last; ++row) {
        if (name == QLatin1String(row->object))
            return row;
    }
    return nullptr;
}

bool admits(const SendRow &row, const FormState &state)
{
    switch (row.gate) {
    case SendRow::Gate::SuperAdmin:
        return state.superAdmin;
    case SendRow::Gate::PlainUser:
        return state.plainUser;
    case SendRow::Gate::Anyone:
        break;
    }
    return true;
}

Plan plan(const SendRow &row, const FormState &state)
{
    using Rule = SendRow::Rule;
    Plan result;
    // A row the gate refuses gives an empty plan with no problem set.
    if (!admits(row, state))
        return result;
    // Every frame waits 200 ms on wireless and 50 ms on serial, except Single's Up variant, which
    // uses a fixed 50, and a delayed Boot, which uses the delay.
    const int pause = state.wireless ? 200 : 50;

    const QString command = QLatin1String(row.command);
    QString data = QLatin1String(row.data);
    bool manualFan = false;
    // A row is a radio group when its first choice names a button. The checked choice's data then
    // replaces row.data, and a choice with null data marks the manual fan case.
    if (row.choices[0].radio) {
        const int i = state.checkedChoice;
        // The index must fall inside choices and hit an entry that names a button. For example, 3
        // on a row with two choices reaches a zeroed entry whose radio is null.
        if (i < 0 || i >= int(std::size(row.choices)) || !row.choices[i].radio)
            return result; // no button of the group is on
        data = QLatin1String(row.choices[i].data);
        manualFan = !row.choices[i].data;
    }

    switch (row.rule) {
    case Rule::Standard:
        addNames(result, state, command, data, false, row.target, pause);
        break;
    case Rule::LiteralData: {
        const QString code = commandCode(command);
        // Only an empty command code stops this frame; row.data goes out unchanged as the data
        // code.
        if (!code.isEmpty() || state.keepEmpty)
            result.frames.append({ code, QLatin1String(row.data), false, row.target, pause });
        break;
    }
    case Rule::Single:
        // Up sends code 11 to target 0. Otherwise the signal box position picks the data name, and
        // a position outside the table sends nothing.
        if (state.upCheck)
            result.frames.append({ commandCode(command), QStringLiteral("11"), false, 0, 50 });
        else if (!signalKey(state.signalIndex).isEmpty())
            addNames(result, state, command, signalKey(state.signalIndex), true, 0, pause);
        break;
    case Rule::Boot: {
        // A 4K wall is sent to target 2 instead of the caller's block.
        const int target = state.fourK ? 2 : 0;
        // A delayed boot is sent per screen and keeps its codes even when they are empty; its
        // pause is the delay in ms, so 3 s gives 3000.
        if (!state.delayed)
            addNames(result, state, command, data, false, target, pause);
        else
            result.frames.append({ commandCode(command), commandCode(data), true, target,
                                   state.delaySeconds * 1000 });
        break;
    }
    case Rule::Fan:
        if (!manualFan) {
            addNames(result, state, command, data, false, 0, pause);
            break;
        }
        // Manual sends three frames on one command: the manual code, then each fan speed as two
        // hex digits; for example, speed 40 becomes 28.
        result.frames.append(
            { commandCode(command), commandCode(QStringLiteral("manual")), false, 0, pause });
        result.frames.append(
            { commandCode(command), hexField(state.fanSpeed1, 2), false, 0, pause });
        result.frames.append(
            { commandCode(command), hexField(state.fanSpeed2, 2), false, 0, pause });
        break;
    case Rule::SetAddress: {
        // All three are read before the first frame goes out, and each
        // address is one byte of its frame, the sequence number two.
        int number = 0;
        int rowAddress = 0;
        int columnAddress = 0;
        // The number is checked first, so a bad number reports NumberOutOfRange even when an
        // address is also bad; either failure leaves frames empty.
        if (!fieldValue(state.number, 9999, &number)) {
            result.problem = Plan::Problem::NumberOutOfRange;
            break;
        }
        if (!fieldValue(state.rowAddress, 255, &rowAddress)
            || !fieldValue(state.columnAddress, 255, &columnAddress)) {
            result.problem = Plan::Problem::AddressOutOfRange;
            break;
        }
        // 1234 becomes 04D2 and is sent as command 04 and data D2. The row and column frames carry
        // their address as the command and the set code as the data.
        const QString sequence = hexField(number, 4);
        const QString set = commandCode(QStringLiteral("set"));
        result.frames.append({ sequence.left(2), sequence.mid(2), false, SequenceTarget, pause });
        result.frames.append({ hexField(rowAddress, 2), set, false, RowTarget, pause });
        result.frames.append({ hexField(columnAddress, 2), set, false, ColumnTarget, pause });
        break;
    }
    case Rule::Steps: {
        const QStringList commands = names(row.command);
        // Step i pairs the i-th name with the i-th character of row.data and stops at the shorter
        // of the two; any character but '+' means "red".
        for (int i = 0; i < commands.size() && row.data && row.data[i]; ++i) {
            const QString direction
                = row.data[i] == '+' ? QStringLiteral("add") : QStringLiteral("red");
            addNames(result, state, commands.at(i), direction, false, row.target, pause);
        }
        break;
    }
    case Rule::TwoBytes: {
        // Two bytes on the wire; a wider value sends nothing.
        if (state.value < 0 || state.value > 0xFFFF)
            break;
        const QStringList commands = names(row.command);
        // For example, 300 gives 012C: 01 goes to the first command and 2C to the second. A row
        // with a single name sends only the high byte.
        const QString hex = hexField(state.value, 4);
        for (int i = 0; i < 2 && i < commands.size(); ++i)
            result.frames.append(
                { commandCode(commands.at(i)), hex.mid(2 * i, 2), false, row.target, pause });
        break;
    }
    }
    return result;
}

} // namespace SendRows
