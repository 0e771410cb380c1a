#include "link/linksettings.h"

#include <QStringList>

bool LinkSettings::isCompleteAddress(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 3
            || (part.size() > 1 && part.at(0) == QLatin1Char('0')))
            return false;
        int value = 0;
        for (const QChar digit : part) {
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
                return false;
            value = value * 10 + (digit.unicode() - '0');
        }
        if (value > 255)
            return false;
    }
    return true;
}

quint16 LinkSettings::portFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok || value > 65535)
        return 0;
    return quint16(value);
}
