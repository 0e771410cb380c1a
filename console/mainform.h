#ifndef MAINFORM_H
#define MAINFORM_H

#include "console/commanddispatch.h"
#include "console/mainsettings.h"
#include "link/communication.h"

#include <QString>
#include <QStringList>

class QObject;

namespace Ui {
class Vexilo_Windows;
}

// The main window's form as values: its set-up, the fields that the
// settings group and the commands read, the states of its buttons, and
// what a language change must keep. It holds no state of its own.
class MainForm
{
public:
    explicit MainForm(Ui::Vexilo_Windows *ui)
        : ui(ui)
    { }

    // Views, insert policies, completers and validators of the boxes and
    // fields, the tool buttons' icons, the command log's undo history (none).
    void setUp(QObject *owner) const;

    // The form's part of the MainSetting group, and the bounds to read it in.
    void collect(MainSettings::Values &values) const;
    MainSettings::Limits limits() const;
    // Takes a stored group's values: numbers, ranges, scenes (by name),
    // the inputs of the chosen signal type (inputs), the check boxes.
    void apply(const MainSettings::Values &values, const QStringList &inputs) const;

    // What retranslateUi resets or refills.
    struct Kept
    {
        int signalIndex, inputIndex, sceneIndex, beginScene, endScene, fan1, fan2;
        QStringList ranges;
    };
    Kept keep() const;
    void restore(const Kept &kept) const;

    // The form's part of the command state (CommandDispatch::FormState);
    // the row's radio buttons are looked up under window.
    void fillCommandState(const QObject *window, const CommandDispatch::Row &row,
                          CommandDispatch::FormState &state) const;

    // Buttons that need an open link; each Begin only while its Stop is off.
    void setLinkOpen(bool open) const;
    // The controls reserved for the administrators, the advanced page for
    // the highest account.
    void setRoleControls(bool admin, bool superAdmin) const;
    // The controls that follow a check box or the fan choice.
    void followDelayCheck() const;
    void followLinkCheck() const;
    void followFanChoice() const;
    void fillSceneCombos(const QStringList &names) const;
    // Renames the scene chosen in the scene box, in all three scene boxes.
    void renameScene(const QString &text) const;
    // One line of the command log: a splice frame as comma-separated byte
    // pairs after '>', a matrix command as it was written; "(OK)" after it
    // when the port took every byte, a note of its own when the port took
    // part and the rest is still to go. The log keeps at least its newest
    // 10,000 lines: at 11,000 it drops the oldest 1,000.
    void appendLog(const QString &command, Communication::Handed handed, bool matrix) const;

private:
    Ui::Vexilo_Windows *ui;
};

#endif // MAINFORM_H
