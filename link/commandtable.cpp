// The splicing processor's vocabulary and the program-wide link state.
// Everything here is built during static initialisation, in this file's
// order, before main and before any window.
#include "link/communication.h"
#include "link/linkstate.h"

namespace {

// Pairs a name with its code as two plain C strings, so the whole table below is a constant array
// of pointers to literals and needs no construction of its own before initCommandTable copies it.
struct CommandCode
{
    // The key of commandTable; read through QLatin1String, so it must hold Latin-1 characters
    // only.
    const char *name;
    // The text commandCode returns for the name, two characters in every entry here; several names
    // share one code, which does no harm since the table is keyed by name.
    const char *code;
};

// Command names first (1..74), parameter names after them (75..140). The
// spellings ("horizonta", "vrigth", "vpaly", "versonnum", ...) are the ones
// the rest of the program looks up; codes repeat on purpose.
static const CommandCode commandCodes[] = {
    { "on_off", "10" },
    { "chan_Selec", "20" },
    { "contrast", "30" },
    { "light", "31" },
    { "chroma", "32" },
    { "hue", "33" },
    { "definition", "34" },
    { "r_offset", "35" },
    { "g_offset", "36" },
    { "b_offset", "37" },
    { "r_gain", "38" },
    { "g_gain", "39" },
    { "b_gain", "3A" },
    { "horizonta", "3B" },
    { "vertical", "3C" },
    { "v_gacon", "40" },
    { "v_light", "41" },
    { "v_hor_adjust", "42" },
    { "v_ver_adjust", "43" },
    { "clock_aj", "44" },
    { "phase_aj", "45" },
    { "adc_r_gain_aj", "46" },
    { "adc_g_gain_aj", "47" },
    { "adc_b_gain_aj", "48" },
    { "adc_r_offset_aj", "49" },
    { "adc_g_offset_aj", "4A" },
    { "adc_b_offset_aj", "4B" },
    { "auto_local_aj", "4C" },
    { "auto_color_aj", "4D" },
    { "back_light_aj", "50" },
    { "back_light_aj_1", "7C" },
    { "still", "51" },
    { "sys_reset", "52" },
    { "save", "53" },
    { "hor_border_aj", "54" },
    { "ver_border_aj", "55" },
    { "ft_control", "56" },
    { "plan_save", "59" },
    { "plan_transfer", "5A" },
    { "ab_group_aj", "5B" },
    { "ti_mode_aj", "5C" },
    { "no_signal_blue", "5D" },
    { "no_signal_black", "5E" },
    { "version", "5F" },
    { "eight_ten_bit", "60" },
    { "hor_beginpos", "61" },
    { "hor_size", "62" },
    { "ver_beginpos", "63" },
    { "ver_size", "64" },
    { "logo_off_on", "66" },
    { "logo_model", "EF" },
    { "aging_off_on", "F1" },
    { "image_pos_rev", "F2" },
    { "Different_adjust", "F3" },
    { "hor_begin_adjust", "F4" },
    { "hor_begin_adjust1", "F5" },
    { "hor_size_adjust", "F6" },
    { "hor_size_adjust1", "F7" },
    { "ver_begin_adjust", "F8" },
    { "ver_begin_adjust1", "F9" },
    { "ver_size_adjust", "FA" },
    { "ver_size_adjust1", "FB" },
    { "amd_norm_card", "FE" },
    { "package_updated", "FF" },
    { "boot_play_mode", "20" },
    { "picture_point_of_view", "F0" },
    { "get_address", "00" },
    { "look_address", "01" },
    { "address_set", "67" },
    { "vir_control", "EB" },
    { "splicing_patterns", "FC" },
    { "R", "6B" },
    { "G", "6C" },
    { "B", "6D" },
    { "pow_on", "01" },
    { "pow_off", "00" },
    { "video", "00" },
    { "vga", "01" },
    { "dvi", "02" },
    { "hdmi", "03" },
    { "sdi", "04" },
    { "yuv", "05" },
    { "video2", "06" },
    { "add", "01" },
    { "red", "00" },
    { "adjust", "01" },
    { "auto", "00" },
    { "open", "01" },
    { "close", "02" },
    { "manual", "03" },
    { "agroup", "00" },
    { "bgroup", "01" },
    { "ti0", "00" },
    { "ti1", "01" },
    { "8bit", "00" },
    { "10bit", "01" },
    { "blue", "01" },
    { "black", "00" },
    { "aging_open", "01" },
    { "aging_close", "00" },
    { "positive", "00" },
    { "inverse", "01" },
    { "update", "01" },
    { "versonnum", "01" },
    { "logoopen", "01" },
    { "logoclose", "00" },
    { "joinmodel", "01" },
    { "alonemodel", "00" },
    { "amd", "00" },
    { "common", "01" },
    { "picture_model", "23" },
    { "video_model", "22" },
    { "deg0", "24" },
    { "deg1", "25" },
    { "deg2", "26" },
    { "deg3", "27" },
    { "set", "01" },
    { "get", "00" },
    { "look", "01" },
    { "lock", "01" },
    { "unlock", "00" },
    { "vup", "01" },
    { "vdown", "02" },
    { "vleft", "03" },
    { "vrigth", "04" },
    { "venter", "05" },
    { "vexit", "06" },
    { "vadjust", "07" },
    { "vmenu", "08" },
    { "vmode", "09" },
    { "vvolup", "10" },
    { "vvoldown", "11" },
    { "vpaly", "0A" },
    { "vpause", "0B" },
    { "vpre", "0C" },
    { "vnext", "0D" },
    { "vpower", "0E" },
    { "vmute", "0F" },
    { "2k", "00" },
    { "4k", "01" },
};

} // namespace

// Defined before commandTableReady in this file, so it is constructed before initCommandTable
// fills it: within one file, statics are initialised in order of definition. A static of another
// file that reads it during its own initialisation may find it still empty, as the order across
// files is unspecified.
QHash<QString, QString> commandTable;
// Starts holding one element, "11", put there by initCommandTable rather than by an initialiser
// list.
QStringList selectedScreens;
// Starts holding one element, 1, likewise put there by initCommandTable.
QList<int> matrixOutputs;

// Atomic, so one thread may set these while another reads them without a data race; each starts
// false.
std::atomic_bool isComOpen { false };
std::atomic_bool isWirelessMode { false };
std::atomic_bool videoMatrixOpened { false };
std::atomic_bool rgbMatrixOpened { false };

namespace {

// Seeds the selection lists and fills the command table, once, during static
// initialisation.
void initCommandTable()
{
    // The two lists get their first element here, after their own construction above.
    selectedScreens.append(QStringLiteral("11"));
    matrixOutputs.append(1);
    // Copied in the array's order; should a name appear twice, QHash::insert keeps the later
    // entry's code.
    for (const CommandCode &entry : commandCodes)
        commandTable.insert(QLatin1String(entry.name), QLatin1String(entry.code));
}

// The comma expression runs initCommandTable while this constant is initialised and then yields
// true; nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool commandTableReady = (initCommandTable(), true);
} // namespace

// Destroyed in reverse order at exit: rgbMatrixCom first, mainCom last.
Communication mainCom;
// Defined after commandTableReady, so these three are constructed with the command table already
// filled, in the order mainCom, videoMatrixCom, rgbMatrixCom.
Communication videoMatrixCom;
Communication rgbMatrixCom;
