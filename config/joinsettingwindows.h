#ifndef JOINSETTINGWINDOWS_H
#define JOINSETTINGWINDOWS_H

#include "features/titlebar.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The wall settings window: rows and columns of the wall and the title the
// main window shows. It keeps no settings of its own; the main window keeps
// the wall size and the title. No logo can be imported yet, so the logo in
// use stays.
class JoinSettingWindows : public QWidget
{
    Q_OBJECT

public:
    explicit JoinSettingWindows(QWidget *parent = nullptr);

    // Selects rows and columns in the two lists ("1" is index 0); a size
    // without an item leaves that list empty.
    void setWallSize(int rows, int columns);
    void setUserName(const QString &name);

public slots:
    // OK: takes the title into titleText, reports the wall size, closes.
    void confirmButton();

signals:
    // {"joinrow": rows, "joincolumn": columns}, the lists' texts.
    void senddata(const QHash<QString, QString> &data);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    TitleBar frame;
    QLabel *nameLabel;
    QLineEdit *nameField;
    QLabel *sizeLabel;
    QComboBox *rowBox;
    QLabel *rowLabel;
    QComboBox *columnBox;
    QLabel *columnLabel;
    QPushButton *okButton;
    QPushButton *closeButton;
};

#endif // JOINSETTINGWINDOWS_H
