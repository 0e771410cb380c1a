#ifndef COMMANDDISPATCH_H
#define COMMANDDISPATCH_H

#include <QString>
#include <QStringList>
#include <QVector>

// The main window's buttons and table-menu entries as data, and how one of
// them turns into frames given the few form values it reads. Nothing here
// touches a widget: the window gathers the values and sends the frames.
namespace CommandDispatch {

// How a button or table-menu entry turns into frames.
enum class Rule {
    Standard, // look both keys up; nothing when either code is empty
    Single, // input switch per screen, or the "Up" variant
    Boot, // power on: 4K target, optional delay between screens
    Fan, // radio choice, "Manual" sends three batches
    SetAddress, // sequence number, row and column address
    LiteralData, // data code given as it is, not looked up
};

// Who may reach a row while its control is offered only to some accounts.
enum class Gate { Anyone, SuperAdmin, PlainUser };

struct RadioChoice
{
    const char *radio; // object name of the radio button
    const char *dataKey; // its data key; null for a rule of its own
};

struct Row
{
    const char *sender; // object name of the button or table action
    const char *commandKey;
    const char *dataKey; // data key, or the literal code for LiteralData
    int target; // 0 the selected block, 2..7 a fixed target
    Rule rule;
    Gate gate;
    RadioChoice choices[4]; // first one checked decides the data key
};

// What the rows read from the window and its form.
struct FormState
{
    bool wireless = false;
    bool superAdmin = false;
    bool plainUser = false;
    QStringList checkedRadios; // object names of the checked radio buttons
    bool upCheck = false;
    int signalIndex = -1;
    bool fourK = false;
    bool delayed = false;
    int delaySeconds = 0;
    int fanSpeed1 = 0;
    int fanSpeed2 = 0;
    QString number;
    QString rowAddress;
    QString columnAddress;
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
    QVector<Frame> frames;
    bool addressOutOfRange = false; // a row or column address above one byte
};

const Row *begin();
const Row *end();
const Row *findRow(const QString &sender);

// The frames a row sends; none when its account gate or radio group says no.
Plan plan(const Row &row, const FormState &state);

} // namespace CommandDispatch

#endif // COMMANDDISPATCH_H
