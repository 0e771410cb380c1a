#ifndef DEBUGWINDOWS_H
#define DEBUGWINDOWS_H

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace Ui {
class DebugWindows;
}

// The raw command console: hexadecimal text typed by the operator goes out
// on the splicing processor's link as bytes, unframed, and the console says
// whether they were written. Reserved for the highest role.
class DebugWindows : public QWidget
{
    Q_OBJECT

public:
    explicit DebugWindows(QWidget *parent = nullptr);
    ~DebugWindows() override;

    // Opens the console with the command field focused.
    void showWindow();

    // Whether the logged-in role may use the console; taking it away closes
    // it. Nobody may until the main window says so.
    void setPermitted(bool permitted);

    // The bytes of a typed command: blanks anywhere are ignored, and what
    // remains must be whole pairs of hexadecimal digits (either case). False
    // for anything else, a dangling digit or a text of blanks only.
    static bool commandBytes(const QString &text, QByteArray *bytes);

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void debugSend();

private:
    void initWindowStyle();
    void initConnections();
    void showResult(bool written);

    Ui::DebugWindows *ui;
    bool permitted = false;
};

#endif // DEBUGWINDOWS_H
