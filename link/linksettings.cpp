/*
 * Checks the link settings' address and port text character by character instead of relying on
 * looser parsers.
 */
#include "link/linksettings.h"

#include <QStringList>

LinkSettings::AddressForm LinkSettings::addressForm(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return AddressForm::NotFourNumbers;
    bool leadingZero = false;
    for (const QString &part : parts) {
        if (part.isEmpty())
            return AddressForm::NotFourNumbers;
        int value = 0;
        for (const QChar digit : part) {
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
                return AddressForm::NotFourNumbers;
            value = value * 10 + (digit.unicode() - '0');
            // Stopping once a part passes 255 keeps value small however long the part is; for
            // example, "0000000300" fails at its last digit.
            if (value > 255)
                return AddressForm::NotFourNumbers;
        }
        leadingZero = leadingZero || (part.size() > 1 && part.at(0) == QLatin1Char('0'));
    }
    return leadingZero ? AddressForm::LeadingZero : AddressForm::Whole;
}

quint16 LinkSettings::portFromText(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    // A failed conversion and a value above 65535 both give 0, so 0 also stands for no usable
    // port.
    if (!ok || value > 65535)
        return 0;
    return quint16(value);
}
