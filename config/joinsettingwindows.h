#ifndef JOINSETTINGWINDOWS_H
#define JOINSETTINGWINDOWS_H

#include "frame/framewindow.h"

#include <QHash>
#include <QString>

#include <functional>

class QCompleter;

namespace Ui {
class JoinSettingWindows;
}

// The wall settings window: rows and columns of the wall, the title and the
// logo the main window shows. It keeps no settings of its own: the title and
// logo go to titleText and logoPath, the size goes out with senddata, and
// the main window keeps all three.
class JoinSettingWindows : public FrameWindow
{
    Q_OBJECT

public:
    explicit JoinSettingWindows(QWidget *parent = nullptr);
    ~JoinSettingWindows() override;

    // Selects rows and columns in the two lists ("1" is index 0); a size
    // without an item leaves that list empty.
    void setWallSize(int rows, int columns);
    // The title in its box, all selected, with the keyboard focus.
    void setUserName(const QString &name);

    // How Import asks for a file (parent, caption, start directory, filter);
    // an empty function goes back to the standard file dialog.
    using FilePicker
        = std::function<QString(QWidget *, const QString &, const QString &, const QString &)>;
    static void setFilePicker(FilePicker picker);

public slots:
    void pictureImport();
    // OK: titleText and logoPath first, then senddata, then the window closes.
    void confirmButton();

signals:
    // {"joinrow": rows, "joincolumn": columns}, the lists' texts.
    void senddata(const QHash<QString, QString> &data);

protected:
    void showEvent(QShowEvent *event) override;
    void retranslate() override;

private:
    void initWindowStyle();
    void initConnections();
    void fillSizeLists();

    Ui::JoinSettingWindows *ui;
    QCompleter *rowCompleter = nullptr;
    QCompleter *columnCompleter = nullptr;
    QString imagePath; // the logo OK applies: the one in use or the last import
};

#endif // JOINSETTINGWINDOWS_H
