#include "link/linksettings.h"

quint16 LinkSettings::portFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    if (!ok || value > 65535)
        return 0;
    return quint16(value);
}
