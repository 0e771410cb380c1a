/*
 * Keeps the operator's input names in five lists and picks a list by looking the signal type up in
 * SignalTypeTable. Slots 0 to 3 map to video, dvi, vga and hdmi; any other slot or an unknown type
 * maps to general. fill resets every list to numbered names, and resize and rename then change one
 * type's list in place.
 */
#include "console/matrixinputnames.h"

#include "link/signaltypetable.h"

namespace {

QStringList numbers(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QString::number(i));
    return names;
}

// The position of a type among the matrices with an address and an input
// amount; -1 for the others.
int matrixSlotOf(const QString &signalType)
{
    const SignalTypeTable::SignalType *type = SignalTypeTable::byName(signalType);
    return type ? type->matrixSlot : -1;
}

} // namespace

void MatrixInputNames::fill(const QList<int> &sizesBySlot)
{
    general = numbers(32);
    // Types without a matrix slot are skipped, and a slot missing from sizesBySlot gives 0, so an
    // empty list.
    for (int i = 0; i < SignalTypeTable::count(); ++i) {
        const SignalTypeTable::SignalType *type = SignalTypeTable::atConsoleIndex(i);
        if (type->matrixSlot >= 0)
            forType(QLatin1String(type->name)) = numbers(sizesBySlot.value(type->matrixSlot));
    }
}

QStringList &MatrixInputNames::forType(const QString &signalType)
{
    QStringList *const names[] = { &video, &dvi, &vga, &hdmi };
    const int slot = matrixSlotOf(signalType);
    // A slot of 4 or more falls back to general, the same as a type with no slot.
    return slot >= 0 && slot < 4 ? *names[slot] : general;
}

QStringList MatrixInputNames::forConsoleIndex(int index)
{
    const SignalTypeTable::SignalType *type = SignalTypeTable::atConsoleIndex(index);
    return forType(type ? QLatin1String(type->name) : QString());
}

bool MatrixInputNames::resize(const QString &signalType, int size)
{
    if (matrixSlotOf(signalType) < 0)
        return false;
    QStringList &names = forType(signalType);
    const int n = names.size();
    if (size == n)
        return false;
    // Growing from 3 to 5 appends "4" and "5"; shrinking removes from the end, and a negative size
    // empties the list.
    for (int i = n + 1; i <= size; ++i)
        names.append(QString::number(i));
    while (names.size() > qMax(size, 0))
        names.removeLast();
    return true;
}

void MatrixInputNames::rename(const QString &signalType, int index, const QString &text)
{
    QStringList &names = forType(signalType);
    if (index >= 0 && index < names.size())
        names[index] = text;
}
