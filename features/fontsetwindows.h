#ifndef FONTSETWINDOWS_H
#define FONTSETWINDOWS_H

#include "frame/framewindow.h"

#include <QColor>
#include <QFont>

namespace Ui {
class FontSetWindows;
}

// Subtitle settings: the caption text, its font and colour, the scroll
// interval and the background. Each "Add" opens one more scrolling caption
// window with these settings; the window keeps no link to the captions.
class FontSetWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit FontSetWindows(QWidget *parent = nullptr);
    ~FontSetWindows() override;

public slots:
    void showFontDialog();
    void showColorDialog();
    void showCaption();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslate() override;
    QList<WindowFrame::GroupWrite> settingsGroups() const override;

private:
    void keepLabelsWhole();
    void boundText();
    void initWindowStyle();
    void initConnections();
    void loadSettings();

    Ui::FontSetWindows *ui;
    QFont captionFont; // the application font until one is chosen
    QColor captionColor; // invalid (drawn black) until one is chosen
    struct Edit
    {
        int from = 0; // where it starts
        int insertedTo = 0; // where what it inserted ends
        bool removed = false; // whether it took text out too
    };
    Edit latestEdit; // the text box's
};

#endif // FONTSETWINDOWS_H
