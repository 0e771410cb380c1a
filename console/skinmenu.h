#ifndef SKINMENU_H
#define SKINMENU_H

#include <QMenu>

class QAction;
class QToolButton;

// The skin button's menu: one checkable entry per skin, the one in use
// checked, opening just below its button.
class SkinMenu : public QMenu
{
    Q_OBJECT

public:
    enum Skin { Blue = 0, Black = 1 };

    explicit SkinMenu(QToolButton *button);

    // Marks a skin as the one in use, without telling.
    void mark(Skin skin);

signals:
    void chosen(SkinMenu::Skin skin);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *button;
    QAction *blueAction;
    QAction *blackAction;
};

#endif // SKINMENU_H
