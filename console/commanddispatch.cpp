/*
 * Holds the main window's command table as a constant array of rows and offers it as a pointer
 * range and as a lookup by sender object name. Each row pairs a sender name with a command code, a
 * data code, a number, a Rule and a Gate. It may also list radio choices, each mapping a radio
 * button's name to a data code. Some senders share one command and data pair, as age_open and
 * mode_open_action do. Lookup is left to SendRows::find, and the planner of link/sendrow.h turns a
 * found row into frames.
 */
#include "console/commanddispatch.h"

#include <iterator>

namespace CommandDispatch {

namespace {

// Every button and table-menu entry served by the main window's dispatch.
const Row rows[] = {
    { "run_btn", "chan_Selec", nullptr, 0, Rule::Single, Gate::Anyone, {} },
    { "on_btn", "on_off", "pow_on", 0, Rule::Boot, Gate::Anyone, {} },
    { "off_btn", "on_off", "pow_off", 0, Rule::Standard, Gate::Anyone, {} },
    { "fan_apply",
      "ft_control",
      nullptr,
      0,
      Rule::Fan,
      Gate::Anyone,
      { { "fan_open", "open" },
        { "fan_close", "close" },
        { "fan_auto", "auto" },
        { "fan_manual", nullptr } } },
    { "ti_apply",
      "ti_mode_aj",
      nullptr,
      0,
      Rule::Standard,
      Gate::Anyone,
      { { "ti0_btn", "ti0" }, { "ti1_btn", "ti1" } } },
    { "group_apply",
      "ab_group_aj",
      nullptr,
      0,
      Rule::Standard,
      Gate::Anyone,
      { { "agroup_btn", "agroup" }, { "bgroup_btn", "bgroup" } } },
    { "ad_apply",
      "eight_ten_bit",
      nullptr,
      0,
      Rule::Standard,
      Gate::Anyone,
      { { "eightbit_btn", "8bit" }, { "tenbit_btn", "10bit" } } },
    { "getnum_btn1", "get_address", "get", 3, Rule::Standard, Gate::Anyone, {} },
    { "lookadd_btn1", "look_address", "look", 4, Rule::Standard, Gate::Anyone, {} },
    { "lock_btn1", "address_set", "lock", 0, Rule::Standard, Gate::Anyone, {} },
    { "unlock_btn1", "address_set", "unlock", 0, Rule::Standard, Gate::Anyone, {} },
    { "setadder_btn1", nullptr, nullptr, 0, Rule::SetAddress, Gate::Anyone, {} },
    { "software_btn", "version", "versonnum", 0, Rule::Standard, Gate::Anyone, {} },
    { "pupdate_btn", "package_updated", "update", 0, Rule::Standard, Gate::SuperAdmin, {} },
    { "age_open", "aging_off_on", "aging_open", 0, Rule::Standard, Gate::Anyone, {} },
    { "age_close", "aging_off_on", "aging_close", 0, Rule::Standard, Gate::Anyone, {} },
    { "logo_open", "logo_off_on", "logoopen", 0, Rule::Standard, Gate::Anyone, {} },
    { "logo_close", "logo_off_on", "logoclose", 0, Rule::Standard, Gate::Anyone, {} },
    { "joinmodel_btn", "logo_model", "joinmodel", 0, Rule::Standard, Gate::Anyone, {} },
    { "alonemodel_btn", "logo_model", "alonemodel", 0, Rule::Standard, Gate::Anyone, {} },
    { "amd_btn", "amd_norm_card", "amd", 0, Rule::Standard, Gate::Anyone, {} },
    { "common_btn", "amd_norm_card", "common", 0, Rule::Standard, Gate::Anyone, {} },
    { "still_action", "still", "adjust", 0, Rule::Standard, Gate::Anyone, {} },
    { "local_save_action", "save", "adjust", 0, Rule::Standard, Gate::Anyone, {} },
    { "no_signal_black_action", "no_signal_black", "black", 0, Rule::Standard, Gate::Anyone, {} },
    { "no_signal_blue_action", "no_signal_blue", "blue", 0, Rule::Standard, Gate::Anyone, {} },
    { "mode_open_action", "aging_off_on", "aging_open", 0, Rule::Standard, Gate::Anyone, {} },
    { "mode_off_action", "aging_off_on", "aging_close", 0, Rule::Standard, Gate::Anyone, {} },
    { "positive_action", "image_pos_rev", "positive", 0, Rule::Standard, Gate::Anyone, {} },
    { "inverse_action", "image_pos_rev", "inverse", 0, Rule::Standard, Gate::Anyone, {} },
    { "update_action", "package_updated", "update", 0, Rule::Standard, Gate::SuperAdmin, {} },
    { "mode_2k_action", "splicing_patterns", "2k", 0, Rule::Standard, Gate::PlainUser, {} },
    { "mode_4k_action", "splicing_patterns", "4k", 0, Rule::Standard, Gate::PlainUser, {} },
    { "multi_screen_action", "splicing_patterns", "02", 0, Rule::LiteralData, Gate::PlainUser, {} },
};

} // namespace

// The first row. With end() it spans the whole table in declaration order, so callers can walk
// every row without seeing the array.
const Row *begin()
{
    return std::begin(rows);
}

// One past the last row, as std::end gives for a built-in array, so it must never be dereferenced.
const Row *end()
{
    return std::end(rows);
}

// Each sender name appears in the table once, so a name maps to at most one row. sendRow in the
// command sender returns without sending anything when this gives null.
const Row *findRow(const QString &sender)
{
    return SendRows::find(sender, rows);
}

} // namespace CommandDispatch
