#ifndef APPINIT_H
#define APPINIT_H

#include <QObject>
#include <QPoint>

// The application-wide event filter that lets the operator drag any window
// whose "CanMove" property is true, and the start-up defaults.
class AppInit : public QObject
{
    Q_OBJECT

public:
    explicit AppInit(QObject *parent = nullptr);

    // Process settings that must be made before the application object
    // exists; main runs it first.
    static void prepareEnvironment();

    // Application font and the blue skin.
    void applyDefaults();

    // Drags windows whose "CanMove" is true with the left button.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint dragOffset; // mouse on screen minus window position, at the press
    bool pressed = false;
};

#endif // APPINIT_H
