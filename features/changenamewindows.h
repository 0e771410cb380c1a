#ifndef CHANGENAMEWINDOWS_H
#define CHANGENAMEWINDOWS_H

#include "features/titlebar.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// Renames one thing for whoever opened it (the main window has one for scene
// names and one for matrix input names): "Modify" hands the name back.
class ChangeNameWindows : public QWidget
{
    Q_OBJECT

public:
    explicit ChangeNameWindows(QWidget *parent = nullptr);

    // The current name, selected, so typing replaces it.
    void setText(const QString &text);

signals:
    // The field's text as it stands, also empty or unchanged.
    void setname(const QString &name);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *nameLabel;
    QLineEdit *nameField;
    QPushButton *modifyButton;
    QPushButton *cancelButton;
};

#endif // CHANGENAMEWINDOWS_H
