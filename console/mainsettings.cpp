/*
 * Reads and writes the MainSetting group of the program's configuration file as one
 * MainSettings::Values. read takes the form's current values and its Limits, so any stored value
 * the form could not hold falls back to a current value, the first entry or a bounded number. It
 * returns nothing when the file or the group is absent. write stores the same keys, the five
 * input-name arrays and the scene list in one SettingsFile::write call. storedChinese reads only
 * the language key, so the language can be known before the rest of the group is applied.
 */
#include "console/mainsettings.h"
#include "console/wallselection.h"
#include "files/programpaths.h"
#include "files/settingsfile.h"
#include "frame/globalobject.h"
#include "frame/globals.h"
#include "frame/windowframe.h"
#include <QSettings>
#include <QValidator>

// Shared by read, write and storedChinese; storedChinese joins it with the key to read
// "MainSetting/Language" without opening the group.
const QString MainSettings::Group = QStringLiteral("MainSetting");

namespace {

// Scene indexes run 0..15, and the scene list that read returns is padded or cut to exactly this
// many names.
constexpr int SceneCount = 16;

// The group's keys, read and written by these names.
namespace Key {
const char *const Language = "Language";
const char *const Skin = "Skin";
const char *const Row = "Row";
const char *const Column = "Column";
const char *const Username = "Username";
const char *const Userimage = "Userimage";
const char *const SignalIndex = "SignalIndex";
const char *const MatrixInputIndex = "MatrixInputIndex";
const char *const SceneIndex = "SceneIndex";
const char *const DelayOn = "DelayOn";
const char *const MatrixSelect = "MatrixSelect";
const char *const Fan1 = "Fan1";
const char *const Fan2 = "Fan2";
const char *const MatrixBeginIn = "MatrixBeginIn";
const char *const MatrixEndIn = "MatrixEndIn";
const char *const MatrixBeginOut = "MatrixBeginOut";
const char *const MatrixEndOut = "MatrixEndOut";
const char *const MatrixSec = "MatrixSec";
const char *const SceneBegin = "SceneBegin";
const char *const SceneEnd = "SceneEnd";
const char *const SceneSec = "SceneSec";
const char *const VideoMatrixIn = "VideoMatrixIn";
const char *const DviMatrixIn = "DviMatrixIn";
const char *const VgaMatrixIn = "VgaMatrixIn";
const char *const HdmiMatrixIn = "HdmiMatrixIn";
const char *const GeneralMatrixIn = "GeneralMatrixIn";
const char *const SceneList = "SceneList";
// The element keys of the input-name arrays and of SceneList.
const char *const In = "In";
const char *const Scene = "Scene";
} // namespace Key

// Only the Chinese value switches; flag and interface always agree.
bool isChinese(const QVariant &language)
{
    // Any value that does not convert to the integer 1, including a missing key, reads as not
    // Chinese.
    return language.toInt() == 1;
}

} // namespace

std::optional<MainSettings::Values> MainSettings::read(const Values &current, const Limits &limits)
{
    const auto opened = SettingsFile::read(configFilePath());
    // A missing file and a file without the group both return nothing, so the caller keeps its
    // form as it is.
    if (!opened)
        return std::nullopt;
    QSettings &settings = *opened;
    if (!settings.childGroups().contains(Group))
        return std::nullopt;

    // Every lambda below reads keys relative to this group, so the group stays open through the
    // arrays and closes only after them.
    settings.beginGroup(Group);
    auto value = [&settings](const char *key) { return settings.value(QLatin1String(key)); };
    auto number = [&value](const char *key) { return value(key).toInt(); };
    auto text = [&value](const char *key) { return value(key).toString(); };
    // A stored value outside its control's range gives the form's default:
    // an index off its list would send no signal, scene "00" or input 0.
    auto index = [&value](const char *key, int count) {
        // With count 5 the bounds are 0..4 and the fallback is 0; with count 0 no index is valid
        // and the fallback becomes -1.
        return WindowFrame::boundedInt(value(key), 0, count - 1, count > 0 ? 0 : -1);
    };
    auto spin = [&value](const char *key, const Bound &bound, int fallback) {
        return WindowFrame::boundedInt(value(key), bound.low, bound.high, fallback);
    };
    auto flag = [&number](const char *key, bool fallback) {
        const int stored = number(key);
        // Only a stored 0 or 1 is taken. A missing key reads as 0, so false, while a stored 2 or
        // -1 keeps the current check box state.
        return stored == 0 || stored == 1 ? stored == 1 : fallback;
    };
    // A range text its field could not hold (3000000 outputs would be three
    // million commands in one step) keeps the form's text.
    auto range = [&text, &limits](const char *key, const QString &fallback) {
        QString stored = text(key);
        int position = 0;
        // With no validator in the limits every stored text is accepted, and only an Invalid
        // result falls back; an Intermediate text is kept.
        if (limits.rangeText && limits.rangeText->validate(stored, position) == QValidator::Invalid)
            return fallback;
        return stored;
    };

    Values values;
    values.chinese = isChinese(value(Key::Language));
    const int skin = number(Key::Skin);
    // A missing key reads as 0 and so as skin 0; any other number than 0 or 1 becomes -1.
    values.skin = skin == 0 || skin == 1 ? skin : -1;
    values.rows = WallSelection::boundedSide(number(Key::Row));
    values.columns = WallSelection::boundedSide(number(Key::Column));
    values.signalIndex = index(Key::SignalIndex, limits.signalTypes);
    // Kept raw for now: its bound is the size of the chosen signal type's input list, which is
    // known only after the arrays below are read.
    const QVariant inputIndex = value(Key::MatrixInputIndex);
    values.sceneIndex = index(Key::SceneIndex, SceneCount);
    values.delayOn = flag(Key::DelayOn, current.delayOn);
    values.matrixSelect = flag(Key::MatrixSelect, current.matrixSelect);
    values.fan1 = spin(Key::Fan1, limits.fan1, current.fan1);
    values.fan2 = spin(Key::Fan2, limits.fan2, current.fan2);
    // Scene begin and end are bounded like the scene index, 0..15 with fallback 0.
    values.sceneBegin = index(Key::SceneBegin, SceneCount);
    values.sceneEnd = index(Key::SceneEnd, SceneCount);
    values.matrixSec = spin(Key::MatrixSec, limits.matrixSec, current.matrixSec);
    values.sceneSec = spin(Key::SceneSec, limits.sceneSec, current.sceneSec);
    values.username = WindowFrame::boundedText(value(Key::Username), WindowFrame::NameLength);
    values.userimage = WindowFrame::boundedText(value(Key::Userimage), WindowFrame::PathLength);
    values.matrixBeginIn = range(Key::MatrixBeginIn, current.matrixBeginIn);
    values.matrixBeginOut = range(Key::MatrixBeginOut, current.matrixBeginOut);
    values.matrixEndIn = range(Key::MatrixEndIn, current.matrixEndIn);
    values.matrixEndOut = range(Key::MatrixEndOut, current.matrixEndOut);

    // At most 999 input names (the amount fields take three digits) and 16
    // scenes, whatever size the file claims.
    auto readArray = [&settings](const char *name, const char *key, int most = 999) {
        QStringList list;
        // The size the file claims is clamped to 0..most, so a claimed 5000 reads only the first
        // 999 entries and a negative size reads none.
        const int size = qBound(0, settings.beginReadArray(QLatin1String(name)), most);
        for (int i = 0; i < size; ++i) {
            settings.setArrayIndex(i);
            // An element missing inside the claimed size reads as "1" rather than as an empty
            // name.
            list.append(WindowFrame::boundedText(
                settings.value(QLatin1String(key), QStringLiteral("1")), WindowFrame::NameLength));
        }
        settings.endArray();
        return list;
    };
    // A group without a type's input names (written by hand, or by a
    // version that kept none) keeps the form's, numbered from the input
    // amounts: an empty list would leave the input box empty, and a linked
    // Splice would build no matrix command.
    auto inputNames = [&readArray](const char *name, const QStringList &kept) {
        const QStringList stored = readArray(name, Key::In);
        return stored.isEmpty() ? kept : stored;
    };
    const MatrixInputNames &kept = current.inputNames;
    // Each type's array is checked on its own, so one missing array does not discard the others.
    values.inputNames.general = inputNames(Key::GeneralMatrixIn, kept.general);
    values.inputNames.video = inputNames(Key::VideoMatrixIn, kept.video);
    values.inputNames.dvi = inputNames(Key::DviMatrixIn, kept.dvi);
    values.inputNames.vga = inputNames(Key::VgaMatrixIn, kept.vga);
    values.inputNames.hdmi = inputNames(Key::HdmiMatrixIn, kept.hdmi);
    QStringList scenes = readArray(Key::SceneList, Key::Scene, SceneCount);
    settings.endGroup();

    // Always the 16 scenes: stored names first, the default names for the rest.
    for (int i = scenes.size(); i < SceneCount; ++i)
        scenes.append(QStringLiteral("scene%1").arg(i + 1));
    values.scenes = scenes.mid(0, SceneCount);

    // With 8 inputs for the chosen type, a stored index must lie in 0..7, else it becomes 0; an
    // empty list gives -1.
    const int inputs = values.inputNames.forConsoleIndex(values.signalIndex).size();
    values.matrixInputIndex
        = WindowFrame::boundedInt(inputIndex, 0, inputs - 1, inputs == 0 ? -1 : 0);
    return values;
}

bool MainSettings::storedChinese()
{
    const auto settings = SettingsFile::read(configFilePath());
    // A missing file and a missing key both give false, the same answer read gives for the
    // language.
    return settings
        && isChinese(settings->value(Group + QLatin1Char('/') + QLatin1String(Key::Language)));
}

bool MainSettings::write(const Values &values)
{
    // The result of SettingsFile::write is returned as is; the lambda only fills the settings
    // object it is handed.
    return SettingsFile::write(configFilePath(), [&values](QSettings &settings) {
        settings.beginGroup(Group);
        // Booleans are stored as 1 or 0, the only values isChinese and flag accept when read back.
        settings.setValue(Key::Language, values.chinese ? 1 : 0);
        // A skin of -1 is stored as it is and reads back as -1.
        settings.setValue(Key::Skin, values.skin);
        settings.setValue(Key::Row, values.rows);
        settings.setValue(Key::Column, values.columns);
        settings.setValue(Key::Username, values.username);
        settings.setValue(Key::Userimage, values.userimage);
        settings.setValue(Key::SignalIndex, values.signalIndex);
        settings.setValue(Key::MatrixInputIndex, values.matrixInputIndex);
        settings.setValue(Key::SceneIndex, values.sceneIndex);
        settings.setValue(Key::DelayOn, values.delayOn ? 1 : 0);
        settings.setValue(Key::MatrixSelect, values.matrixSelect ? 1 : 0);
        settings.setValue(Key::Fan1, values.fan1);
        settings.setValue(Key::Fan2, values.fan2);
        settings.setValue(Key::MatrixBeginIn, values.matrixBeginIn);
        settings.setValue(Key::MatrixEndIn, values.matrixEndIn);
        settings.setValue(Key::MatrixBeginOut, values.matrixBeginOut);
        settings.setValue(Key::MatrixEndOut, values.matrixEndOut);
        settings.setValue(Key::MatrixSec, values.matrixSec);
        settings.setValue(Key::SceneBegin, values.sceneBegin);
        settings.setValue(Key::SceneEnd, values.sceneEnd);
        settings.setValue(Key::SceneSec, values.sceneSec);

        auto writeArray = [&settings](const char *name, const char *key, const QStringList &list) {
            // An empty list writes no entries; read treats an empty array as missing and keeps the
            // form's names instead.
            settings.beginWriteArray(QLatin1String(name));
            for (int i = 0; i < list.size(); ++i) {
                settings.setArrayIndex(i);
                settings.setValue(QLatin1String(key), list.at(i));
            }
            settings.endArray();
        };
        writeArray(Key::VideoMatrixIn, Key::In, values.inputNames.video);
        writeArray(Key::DviMatrixIn, Key::In, values.inputNames.dvi);
        writeArray(Key::VgaMatrixIn, Key::In, values.inputNames.vga);
        writeArray(Key::HdmiMatrixIn, Key::In, values.inputNames.hdmi);
        writeArray(Key::GeneralMatrixIn, Key::In, values.inputNames.general);
        writeArray(Key::SceneList, Key::Scene, values.scenes);
        settings.endGroup();
    });
}
