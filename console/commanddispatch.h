#ifndef COMMANDDISPATCH_H
#define COMMANDDISPATCH_H

#include "link/sendrow.h"

// The main window's buttons and table-menu entries as rows; the planner of
// link/sendrow.h turns one of them into frames given the few form values it
// reads. Nothing here touches a widget: the window gathers the values and
// sends the frames.
namespace CommandDispatch {

using Row = SendRow;
using Rule = SendRow::Rule;
using Gate = SendRow::Gate;
using FormState = SendRows::FormState;
using Frame = SendRows::Frame;
using Plan = SendRows::Plan;

const Row *begin();
const Row *end();
const Row *findRow(const QString &sender);

// The frames a row sends; none when its account gate or radio group says no.
inline Plan plan(const Row &row, const FormState &state)
{
    return SendRows::plan(row, state);
}

} // namespace CommandDispatch

#endif // COMMANDDISPATCH_H
