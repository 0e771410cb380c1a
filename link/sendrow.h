#ifndef SENDROW_H
#define SENDROW_H

#include <QString>
#include <QStringList>
#include <QVector>

// One control of a window and what it sends, as data: every window's
// buttons, radio buttons and menu entries are rows of this type, and one
// planner turns a row and the few form values it reads into splice frames.
// Nothing here touches a widget: the window gathers the values, asks the
// planner and sends the frames.
struct SendRow
{
    // How the row turns into frames.
    enum class Rule {
        Standard, // command and data names looked up; nothing when either code is empty
        LiteralData, // the data is a code given as it is, not looked up
        Single, // input switch per screen, or the "Up" variant
        Boot, // power on: 4K target, optional delay between screens
        Fan, // radio choice, "Manual" sends three batches
        SetAddress, // sequence number, row and column address
        Steps, // one frame per command name (space separated): '+' "add", '-' "red"
        TwoBytes, // a 16-bit value: high byte to the first command, low byte to the second
    };

    // Who may reach a row while its control is offered only to some accounts.
    enum class Gate { Anyone, SuperAdmin, PlainUser };

    struct Choice
    {
        const char *radio; // object name of the window's radio button, read by the window
        const char *data; // its data name; null for a rule of its own
    };

    const char *object; // the control's object name
    const char *command; // command name (names, for Steps and TwoBytes)
    // data name; the code for LiteralData, the steps for Steps; for
    // TwoBytes the form field that holds the value (read by the window)
    const char *data;
    int target = 0; // 0: the caller's (the selected block); 2..7 a fixed target
    Rule rule = Rule::Standard;
    Gate gate = Gate::Anyone;
    Choice choices[4] = {}; // the checked one decides the data name
};

namespace SendRows {

// What the rows read from the window and its form.
struct FormState
{
    bool wireless = false; // 200 ms between batches instead of 50
    bool keepEmpty = false; // a Standard frame with an empty code goes out as well
    bool superAdmin = false;
    bool plainUser = false;
    int checkedChoice = -1; // the row's choice whose radio button is on; -1 for none
    bool upCheck = false;
    int signalIndex = -1;
    bool fourK = false;
    bool delayed = false;
    int delaySeconds = 0;
    int fanSpeed1 = 0;
    int fanSpeed2 = 0;
    QString number; // SetAddress: the three fields as typed
    QString rowAddress;
    QString columnAddress;
    int value = 0; // TwoBytes
};

// One batch of splice frames, sent after the previous one.
struct Frame
{
    QString command;
    QString data;
    bool perScreen;
    int target;
    int pause;
};

struct Plan
{
    enum class Problem {
        None,
        NumberOutOfRange, // the sequence number is no plain 0..9999
        AddressOutOfRange, // a row or column address is no plain 0..255
    };
    QVector<Frame> frames;
    Problem problem = Problem::None;
};

// The frames a row sends; none when its account gate or radio group says no.
Plan plan(const SendRow &row, const FormState &state);

// The row of [first, last) whose object name is name; null for none.
const SendRow *find(const QString &name, const SendRow *first, const SendRow *last);
template<int N>
const SendRow *find(const QString &name, const SendRow (&rows)[N])
{
    return find(name, rows, rows + N);
}

// Whether the row's gate lets the accounts of state through.
bool admits(const SendRow &row, const FormState &state);

} // namespace SendRows

#endif // SENDROW_H
