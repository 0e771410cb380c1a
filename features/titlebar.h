#ifndef TITLEBAR_H
#define TITLEBAR_H

class QLabel;
class QPushButton;
class QWidget;

// The title row that every console window starts with, for the windows that
// build their widgets in code. The skins pick its parts by object name
// (widget_title, title_ico, label_title, close_pbtn, widget_main), so those
// names are fixed.
struct TitleBar
{
    QLabel *title = nullptr; // label_title: the visible window title
    QPushButton *closeButton = nullptr; // close_pbtn
    QWidget *body = nullptr; // widget_main: the window's own content

    // Lays the title bar and an empty body out on window, one above the other.
    static TitleBar build(QWidget *window);
};

#endif // TITLEBAR_H
