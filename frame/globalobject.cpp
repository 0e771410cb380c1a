#include "frame/globalobject.h"

#include "frame/globals.h"
#include "frame/windowframe.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QTranslator>

void GlobalObject::setTitleButtonIcon(QPushButton *button, const QString &name)
{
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
    button->setIcon(QIcon());
}

void GlobalObject::setLabelImage(QLabel *label, const QString &path)
{
    QImage image;
    QPixmap pixmap;
    if (!path.isEmpty() && image.load(path))
        pixmap = QPixmap::fromImage(image.scaled(label->width(), label->height(),
                                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    label->setScaledContents(true);
    label->setPixmap(pixmap);
}

void GlobalObject::applyInterfaceFont(bool chinese)
{
    // The forms name Windows fonts; Debian's fonts-liberation has the same
    // widths, so their labels keep their sizes. Only used where missing.
    static const bool substituted = [] {
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                                  QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    Q_UNUSED(substituted)

    // The stand-ins follow the family in the font's own list rather than as
    // substitutions: Qt keeps a font it has resolved once, so a changed
    // substitution would not show until the program restarts, while a
    // different list is a different font. Widgets that name a family of
    // their own ("Arial") inherit the list behind it.
    QStringList families { fontFamily };
    if (chinese) {
        families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("WenQuanYi Micro Hei")
                 << QStringLiteral("Droid Sans Fallback");
    } else {
        families << QStringLiteral("Liberation Sans") << QStringLiteral("Arial");
    }
    QFont font(fontFamily, 9, QFont::Normal, false);
    font.setFamilies(families);
    const QStringList before = QApplication::font().families();
    QApplication::setFont(font);
    // A widget the style sheet has polished keeps the font it was given
    // then: without a new polish, a language switched at run time (or at
    // start, after the default skin) would show the other language's font
    // wherever the sheet sets a weight or size, depending on whether a skin
    // change happened in between.
    if (before != families)
        WindowFrame::restyleForFont();
}

void GlobalObject::loadStyleSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString sheet = QString::fromLatin1(bytes);
    // Each skin starts with "QPalette{background:#RRGGBB;}": the colour
    // stands at index 20. A skin without a valid colour there keeps the
    // palette we have.
    const QColor colour(sheet.mid(20, 7));
    // Applying a sheet restyles every widget: not again for the same one.
    const bool sheetChanged = sheet != qApp->styleSheet();
    // The palette goes first: restyling a widget bases its colours on the
    // palette it has at that moment and keeps them, so a palette set after
    // the sheet would leave the widgets styled before (the disabled spin
    // boxes among them) with the previous skin's colours.
    if (colour.isValid() && (sheetChanged || qApp->palette() != QPalette(colour))) {
        qApp->setPalette(QPalette(colour));
        // QIcon keeps the pixmaps it draws in QPixmapCache under a key that
        // holds the application palette's, new at each set: those of the
        // palette before are never used again, yet each switch would add a
        // set until the cache's 10 MB were full.
        QPixmapCache::clear();
    }
    if (sheetChanged)
        qApp->setStyleSheet(sheet);
}

void GlobalObject::installTranslators()
{
    clockLocale = QLocale(QLocale::Chinese, QLocale::AnyCountry);
    applyInterfaceFont(true);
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
    applyInterfaceFont(false);
}

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}
