#ifndef DESKTOPCOMPOSITING_H
#define DESKTOPCOMPOSITING_H

#include <functional>

// Whether the desktop blends windows with what lies below them. Without
// that, a window with a transparent background shows black where it
// paints nothing.
class DesktopCompositing
{
public:
    // On X11: a compositing manager owns the _NET_WM_CM_S<screen>
    // selection. Wayland, Windows and macOS always compose; any other
    // platform (offscreen included) is taken to have no compositor.
    static bool isActive();

    // Replaces the desktop's answer; an empty function asks the desktop
    // again.
    using Check = std::function<bool()>;
    static void setCheck(Check check);
};

#endif // DESKTOPCOMPOSITING_H
