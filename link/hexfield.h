#ifndef HEXFIELD_H
#define HEXFIELD_H

#include <QString>

// A number as a field of a command: upper-case hexadecimal digits, padded
// with zeros to width ("0A" for 10 in two places).
QString hexField(int value, int width);

#endif // HEXFIELD_H
