#ifndef DEBUGWINDOWS_H
#define DEBUGWINDOWS_H

#include "frame/framewindow.h"
#include "link/communication.h"

#include <QByteArray>
#include <QString>

namespace Ui {
class DebugWindows;
}

// The raw command console: hexadecimal text typed by the operator goes out
// on the splicing processor's link as bytes, unframed, and the console says
// whether they were written. Reserved for the highest role.
class DebugWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit DebugWindows(QWidget *parent = nullptr);
    ~DebugWindows() override;

    // Opens the console with the command field focused.
    void showWindow();

    // The bytes of a typed command: blanks anywhere are ignored, and what
    // remains must be whole pairs of hexadecimal digits (either case). False
    // for anything else, a dangling digit or a text of blanks only.
    static bool commandBytes(const QString &text, QByteArray *bytes);

protected:
    void retranslate() override;

private slots:
    void debugSend();

private:
    void initWindowStyle();
    void initConnections();
    void showResult(Communication::Handed handed);

    Ui::DebugWindows *ui;
};

#endif // DEBUGWINDOWS_H
