/*
 * Builds the skin button's menu from two checkable actions in one exclusive group, with Blue
 * checked at the start. A trigger checks its action and emits chosen, while mark only checks. The
 * texts are set each time the menu is about to show, and a filter on its own Show event places it
 * below the button.
 */
#include "console/skinmenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>

SkinMenu::SkinMenu(QToolButton *button)
    : QMenu(button)
    , button(button)
    , blueAction(new QAction(this))
    , blackAction(new QAction(this))
{
    blueAction->setObjectName(QStringLiteral("blue_action"));
    blackAction->setObjectName(QStringLiteral("black_action"));
    // The skin in use is the checked one.
    auto *skins = new QActionGroup(this);
    for (QAction *skin : { blueAction, blackAction }) {
        skin->setCheckable(true);
        skins->addAction(skin);
        addAction(skin);
    }
    blueAction->setChecked(true);
    connect(blueAction, &QAction::triggered, this, [this] {
        mark(Blue);
        emit chosen(Blue);
    });
    connect(blackAction, &QAction::triggered, this, [this] {
        mark(Black);
        emit chosen(Black);
    });
    // The texts belong to the main window's catalogue.
    connect(this, &QMenu::aboutToShow, this, [this] {
        blueAction->setText(QCoreApplication::translate("Vexilo_Windows", "Blue"));
        blackAction->setText(QCoreApplication::translate("Vexilo_Windows", "Black"));
    });
    button->setMenu(this);
    installEventFilter(this);
}

void SkinMenu::mark(Skin skin)
{
    (skin == Blue ? blueAction : blackAction)->setChecked(true);
}

bool SkinMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Show) {
        // Just below the button, so that its label stays in sight.
        const QPoint below = button->mapToGlobal(QPoint(0, button->height()));
        const QScreen *screen = QGuiApplication::screenAt(below);
        const QRect room = screen ? screen->availableGeometry() : QRect();
        QPoint place = below;
        if (room.isValid()) {
            // Keeps the whole menu on the screen: with room from 0 to 1919 and a menu 200 wide, x
            // is bounded to 0..1720.
            place.setX(qBound(room.left(), place.x(), room.right() + 1 - width()));
            // A menu that would run past the screen's bottom opens above the button instead.
            if (place.y() + height() > room.bottom() + 1)
                place.setY(button->mapToGlobal(QPoint(0, 0)).y() - height());
        }
        move(place);
    }
    return QMenu::eventFilter(watched, event);
}
