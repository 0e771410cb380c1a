#ifndef CHANGENAMEWINDOWS_H
#define CHANGENAMEWINDOWS_H

#include "frame/framewindow.h"

#include <QString>

namespace Ui {
class ChangeNameWindows;
}

// Renames one thing for whoever opened it (the main window has one for scene
// names and one for matrix input names): "Modify" hands the name back.
class ChangeNameWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit ChangeNameWindows(QWidget *parent = nullptr);
    ~ChangeNameWindows() override;

    // The current name, selected, so typing replaces it.
    void setText(const QString &text);

signals:
    // The field's text as it stands, also empty or unchanged.
    void setname(const QString &name);

protected:
    void retranslate() override;

private slots:
    void modifyOk();

private:
    void initConnections();

    Ui::ChangeNameWindows *ui;
};

#endif // CHANGENAMEWINDOWS_H
