/*
 * Program-wide texts, translators and the clock's locale, starting in English; installTranslators
 * and removeTranslators switch the locale at run time.
 */
#include "frame/globals.h"

#include <QTranslator>

QString titleText = QStringLiteral("Tiled-wall software");
QString logoPath = QStringLiteral(":/images/staticfile/images/logo.jpg");
QString userTypeText = QStringLiteral("User");
QString portStateText = QStringLiteral("Closed");
QString fontFamily = QStringLiteral("Microsoft YaHei");

QTranslator qtTranslator;
QTranslator appTranslator;
QTranslator widgetsTranslator;
QLocale clockLocale(QLocale::English, QLocale::AnyCountry);
