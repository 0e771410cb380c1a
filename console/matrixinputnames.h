#ifndef MATRIXINPUTNAMES_H
#define MATRIXINPUTNAMES_H

#include <QList>
#include <QString>
#include <QStringList>

// The names the operator sees for the inputs of each matrix, one list per
// matrix slot; the signal types without a matrix share the general names.
class MatrixInputNames
{
public:
    // Numbers 1..n per matrix from its input amount (by matrix slot), and
    // 1..32 for the general names.
    void fill(const QList<int> &sizesBySlot);

    QStringList &forType(const QString &signalType);
    // The list of the type at a position of the signal box.
    QStringList forConsoleIndex(int index);

    // Grows the list of a matrix type with numbered names or cuts it to
    // size; true when the list changed. Types without a matrix keep theirs.
    bool resize(const QString &signalType, int size);
    // Renames one input of a type; an index off its list renames nothing.
    void rename(const QString &signalType, int index, const QString &text);

    // As stored in the settings file.
    QStringList general;
    QStringList video;
    QStringList dvi;
    QStringList vga;
    QStringList hdmi;
};

#endif // MATRIXINPUTNAMES_H
