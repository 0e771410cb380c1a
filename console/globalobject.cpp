/*
 * Static helpers used by the windows: title-bar icons from the application style, label images,
 * skin style sheets that also set the palette, and a translator set that switches the interface
 * and the clock locale between Chinese and English. removeTranslators undoes what
 * installTranslators installed, working on the same three member translators.
 */
#include "console/globalobject.h"

#include "console/globals.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>

void GlobalObject::setTitleButtonIcon(QPushButton *button, const QString &name)
{
    // Names this accepts for an icon; the match is exact and case-sensitive.
    static const struct
    {
        const char *name;
        QStyle::StandardPixmap pixmap;
    } icons[] = {
        { "min", QStyle::SP_TitleBarMinButton },
        { "max", QStyle::SP_TitleBarMaxButton },
        { "normal", QStyle::SP_TitleBarNormalButton },
        { "close", QStyle::SP_TitleBarCloseButton },
    };
    for (const auto &icon : icons) {
        if (name == QLatin1String(icon.name)) {
            button->setIcon(QIcon(QApplication::style()->standardPixmap(icon.pixmap)));
            return;
        }
    }
    // An unknown name clears any icon the button had.
    button->setIcon(QIcon());
}

void GlobalObject::setLabelImage(QLabel *label, const QString &path)
{
    QImage image;
    QPixmap pixmap;
    // An empty path or an image that fails to load leaves the pixmap null, which clears the label.
    // The image is scaled to the label's current size with its aspect ignored, so the label should
    // have its final size first.
    if (!path.isEmpty() && image.load(path))
        pixmap = QPixmap::fromImage(image.scaled(label->width(), label->height(),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    label->setScaledContents(true);
    label->setPixmap(pixmap);
}

void GlobalObject::loadStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // Anything from the first NUL byte on is dropped before the bytes are read as Latin-1.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString sheet = QString::fromLatin1(bytes);
    qApp->setStyleSheet(sheet);
    // Each skin starts with "QPalette{background:#RRGGBB;}": the colour
    // stands at index 20. A skin without a valid colour there keeps the
    // palette we have.
    const QColor colour(sheet.mid(20, 7));
    if (colour.isValid())
        qApp->setPalette(QPalette(colour));
}

void GlobalObject::installTranslators()
{
    // The clock locale follows the interface language: Chinese here, English after
    // removeTranslators.
    clockLocale = QLocale(QLocale::Chinese, QLocale::AnyCountry);
    qtTranslator.load(QStringLiteral(":/translate/staticfile/qm/qt_zh_CN.qm"));
    appTranslator.load(QStringLiteral(":/translate/staticfile/qm/Translate_CN.qm"));
    widgetsTranslator.load(QStringLiteral(":/translate/staticfile/qm/widgets.qm"));
    // The last installed is asked first: our own texts win over Qt's.
    QCoreApplication::installTranslator(&qtTranslator);
    QCoreApplication::installTranslator(&appTranslator);
    QCoreApplication::installTranslator(&widgetsTranslator);
}

void GlobalObject::removeTranslators()
{
    QCoreApplication::removeTranslator(&appTranslator);
    QCoreApplication::removeTranslator(&qtTranslator);
    QCoreApplication::removeTranslator(&widgetsTranslator);
    clockLocale = QLocale(QLocale::English, QLocale::AnyCountry);
}

// False for a directory as well as for a path that does not exist.
bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
