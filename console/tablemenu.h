#ifndef TABLEMENU_H
#define TABLEMENU_H

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// The wall table's context menu: its actions by object name, its four
// submenus, and the entries each account sees.
class TableMenu : public QObject
{
    Q_OBJECT

public:
    // The actions are children of this object, a child of the window, so
    // that the window finds them by name; the menu is a child of the table,
    // its submenus of the window.
    TableMenu(QWidget *table, QWidget *window);

    QAction *action(const QString &name) const;
    QList<QAction *> actions() const;

    // Texts for the current language, and the entries of the account: the
    // stitching modes for the plain user, a software update (it reaches
    // every unit) for the highest account alone.
    QMenu *prepare(bool plainUser, bool superAdmin);

private:
    QMenu *menu;
    QMenu *signalPatternMenu;
    QMenu *agingMenu;
    QMenu *flipMenu;
    QMenu *stitchingMenu;
    QHash<QString, QAction *> byName;
};

#endif // TABLEMENU_H
