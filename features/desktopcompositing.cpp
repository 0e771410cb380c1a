/*
 * Decides whether a compositor is running. A replacement check, when one is set, answers instead
 * of the desktop. On the xcb platform, a separate X connection asks whether the compositing
 * selection has an owner. Other platforms are answered by name alone. The replacement lives in one
 * function-local static, which isActive and setCheck share.
 */
#include "features/desktopcompositing.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#ifdef VEXILO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

DesktopCompositing::Check &replacement()
{
    // Built on first use and empty until setCheck stores a function.
    static DesktopCompositing::Check check;
    return check;
}

#ifdef VEXILO_HAVE_XCB
// A connection of its own, for one question: the program's connection is
// the platform plugin's private business.
bool x11CompositorRuns()
{
    int screen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screen);
    if (!connection)
        return false;
    bool owned = false;
    if (!xcb_connection_has_error(connection)) {
        // For screen 0, the name is _NET_WM_CM_S0.
        const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
        // With only_if_exists set, a name that no manager ever claimed comes back as XCB_ATOM_NONE
        // and is not created.
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData()),
            nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
                connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
            owned = owner && owner->owner != XCB_NONE;
            // Both replies are malloc'd by xcb, so they are freed with free, which also accepts
            // the null of a failed request.
            std::free(owner);
        }
        std::free(atom);
    }
    xcb_disconnect(connection);
    return owned;
}
#endif

} // namespace

bool DesktopCompositing::isActive()
{
    if (replacement())
        return replacement()();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
#ifdef VEXILO_HAVE_XCB
        return x11CompositorRuns();
#else
        return false;
#endif
    }
    return platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")
        || platform == QLatin1String("cocoa");
}

void DesktopCompositing::setCheck(Check check)
{
    replacement() = std::move(check);
}
