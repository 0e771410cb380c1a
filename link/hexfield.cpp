/*
 * Formats a number as upper-case hex, zero-padded on the left to width; a wider number is not cut.
 */
#include "link/hexfield.h"

QString hexField(int value, int width)
{
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}
