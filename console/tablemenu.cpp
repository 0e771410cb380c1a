/*
 * Builds the wall table's context menu from one table of rows. The constructor makes one action
 * per row, keyed by object name, and puts the rows that name a submenu into that submenu. prepare
 * then sets the texts in the current language and rebuilds the top menu for the account. The
 * top-level actions belong to no menu until prepare adds them, so action and actions reach every
 * entry whatever the account.
 */
#include "console/tablemenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace {

// Object name, source text, submenu (none: top).
struct TableAction
{
    const char *name;
    const char *text;
    const char *submenu;
};

// The row order is the order of the entries in each submenu; the top entries' order is set in
// prepare.
static const TableAction tableActionRows[] = {
    { "still_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Still"), nullptr },
    { "image_adjust_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Image adjustment"), nullptr },
    { "local_save_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Local save"), nullptr },
    { "border_effect_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Border effect"), nullptr },
    { "no_signal_black_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "No signal black screen  "),
      "signal" },
    { "no_signal_blue_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "No signal blue screen"),
      "signal" },
    { "special_regulation_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Special regulation"),
      nullptr },
    { "mode_open_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Mode open"), "aging" },
    { "mode_off_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Mode off"), "aging" },
    { "positive_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Positive"), "flip" },
    { "inverse_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Inverse"), "flip" },
    { "update_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Update"), nullptr },
    { "mode_2k_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "2K"), "stitching" },
    { "mode_4k_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "4K"), "stitching" },
    { "multi_screen_action", QT_TRANSLATE_NOOP("Vexilo_Windows", "Multi screen"), "stitching" },
};

// The menu's texts belong to the main window's catalogue.
QString translated(const char *text)
{
    // QT_TRANSLATE_NOOP only marks the rows' texts for extraction; the lookup happens here at each
    // prepare, so a language switch shows in the next menu opened.
    return QCoreApplication::translate("Vexilo_Windows", text);
}

} // namespace

TableMenu::TableMenu(QWidget *table, QWidget *window)
    : QObject(window)
    , menu(new QMenu(table))
    , signalPatternMenu(new QMenu(window))
    , agingMenu(new QMenu(window))
    , flipMenu(new QMenu(window))
    , stitchingMenu(new QMenu(window))
{
    // Maps each row's submenu field to its menu.
    const QHash<QString, QMenu *> submenus { { "signal", signalPatternMenu },
                                             { "aging", agingMenu },
                                             { "flip", flipMenu },
                                             { "stitching", stitchingMenu } };
    for (const TableAction &row : tableActionRows) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(row.name));
        // An object name given twice keeps only the later action in byName.
        byName.insert(action->objectName(), action);
        if (row.submenu)
            submenus.value(QLatin1String(row.submenu))->addAction(action);
    }
}

QAction *TableMenu::action(const QString &name) const
{
    return byName.value(name);
}

QList<QAction *> TableMenu::actions() const
{
    // QHash values come in no set order, not in the rows' order.
    return byName.values();
}

QMenu *TableMenu::prepare(bool plainUser, bool superAdmin)
{
    for (const TableAction &row : tableActionRows)
        action(QLatin1String(row.name))->setText(translated(row.text));
    signalPatternMenu->setTitle(translated("Signal pattern"));
    agingMenu->setTitle(translated("Aging Mode"));
    flipMenu->setTitle(translated("Flip model"));
    stitchingMenu->setTitle(translated("Stitching mode"));

    // Cleared and refilled on each call, so entries shown to an earlier account do not remain; the
    // submenus keep their actions.
    menu->clear();
    menu->addAction(action(QStringLiteral("still_action")));
    menu->addAction(action(QStringLiteral("image_adjust_action")));
    menu->addAction(action(QStringLiteral("local_save_action")));
    menu->addAction(action(QStringLiteral("border_effect_action")));
    menu->addMenu(signalPatternMenu);
    menu->addAction(action(QStringLiteral("special_regulation_action")));
    menu->addMenu(agingMenu);
    menu->addMenu(flipMenu);
    // The plain user sees the stitching modes and no update; of the other accounts only the super
    // admin gets update, and the others get neither.
    if (plainUser)
        menu->addMenu(stitchingMenu);
    else if (superAdmin)
        menu->addAction(action(QStringLiteral("update_action")));
    return menu;
}
