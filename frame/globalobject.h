#ifndef GLOBALOBJECT_H
#define GLOBALOBJECT_H

#include <QObject>
#include <QString>

class QLabel;
class QPushButton;

// Static helpers shared by every window. No instances.
class GlobalObject : public QObject
{
    Q_OBJECT

public:
    // "min", "max", "normal" or "close": the style's title-bar pixmap; any
    // other name (case matters) clears the icon.
    static void setTitleButtonIcon(QPushButton *button, const QString &name);
    // The image at path, stretched to the label's current size.
    static void setLabelImage(QLabel *label, const QString &path);
    // The application font: family fontFamily, 9 points. Where that family
    // is missing, its letters come from a free font of the same kind: a CJK
    // sans-serif only while the Chinese interface is on (it costs several
    // MiB once drawn), a sans-serif with Arial's metrics otherwise.
    static void applyInterfaceFont(bool chinese);
    // Makes a skin the application's style sheet and palette.
    static void loadStyleSheet(const QString &path);
    // Installs Qt's, the console's and the text-edit menu's Chinese texts.
    static void installTranslators();
    // Removes them again and goes back to English day names.
    static void removeTranslators();
};

// True only for an existing regular file.
bool fileExists(const QString &path);

#endif // GLOBALOBJECT_H
