#ifndef INICODEC_H
#define INICODEC_H

#include <QTextCodec>

// UTF-8 for config.ini. Qt 5's INI writer hands its codec each UTF-16 unit
// of a value on its own, so the UTF-8 codec dropped both halves of every
// character beyond U+FFFF. This one keeps a high surrogate until the call
// for the unit right after it in the same text: with its low surrogate it
// is written as the one character it is. A half without its other half,
// which UTF-8 cannot hold, is dropped as before. Reading is Qt's UTF-8.
class IniCodec : public QTextCodec
{
public:
    // The one codec; Qt keeps every codec made until the program ends.
    static QTextCodec *instance();

    QByteArray name() const override { return QByteArrayLiteral("UTF-8 (joined surrogates)"); }
    int mibEnum() const override { return 0; } // none: codecForMib(106) stays Qt's own UTF-8

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *in, int length,
                                  ConverterState *state) const override;

private:
    IniCodec() = default;
};

#endif // INICODEC_H
