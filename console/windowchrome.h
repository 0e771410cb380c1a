#ifndef WINDOWCHROME_H
#define WINDOWCHROME_H

class QPushButton;
class QWidget;

// What every frameless window of the console shares: no system frame, dragged
// by the application's drag filter ("CanMove"), centred on the desktop when
// built, and a title-bar close button with the style's close icon.
namespace WindowChrome {

// Frameless, "CanMove", not ending the program when closed, centred; the
// close button, when given, gets the close icon and closes the window.
void apply(QWidget *window, QPushButton *closeButton = nullptr);

// x = desktop width / 2 - window width / 2 (and y likewise), where the
// desktop is the whole virtual desktop.
void centre(QWidget *window);

} // namespace WindowChrome

#endif // WINDOWCHROME_H
