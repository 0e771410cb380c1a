/*
 * Turns a linkage record into matrix command batches: the record's signal type becomes a matrix
 * index, the model's row is looked up in the matrix command table, a template context is filled
 * from the record, and the row's texts are encoded to bytes with the row's encoding
 * (presetEncoding for presets). Without the wanted row, a batch keeps only its signal-type index.
 */
#include "matrix/matrixbuilders.h"

#include "link/signaltypetable.h"
#include "matrix/matrixcommandtable.h"

namespace {

// The address number is derived from the address text even when that text stays empty; outputs and
// preset are left for the caller to set.
MatrixTemplate::Context contextFor(const MatrixLinkage &linkage, int signalType)
{
    MatrixTemplate::Context step;
    // SDI matrices take no address.
    const SignalTypeTable::SignalType *type = SignalTypeTable::byMatrixIndex(signalType);
    if (type && type->linkageAddress)
        step.address = linkage.*type->linkageAddress;
    step.addressNumber = MatrixTemplate::numberOf(step.address);
    step.input = linkage.matrixInput;
    return step;
}

} // namespace

namespace MatrixBuilders {

Batch switchBatch(const MatrixLinkage &linkage, const QList<int> &outputs)
{
    Batch batch { QStringList(), QList<QByteArray>(),
                  SignalTypeTable::matrixIndexOf(linkage.signalType) };
    const MatrixCommandTable::ModelRow *row
        = MatrixCommandTable::findSwitchRow(batch.signalType, linkage.matrixModel);
    if (!row)
        return batch;
    MatrixTemplate::Context step = contextFor(linkage, batch.signalType);
    step.outputs = outputs;
    batch.texts = MatrixCommandTable::switchTexts(*row, step);
    batch.commands = MatrixTemplate::encode(row->encoding, batch.texts);
    return batch;
}

Batch planBatch(const MatrixLinkage &linkage, int preset, bool recall)
{
    Batch batch { QStringList(), QList<QByteArray>(),
                  SignalTypeTable::matrixIndexOf(linkage.signalType) };
    const MatrixCommandTable::ModelRow *row
        = MatrixCommandTable::findPresetRow(batch.signalType, linkage.matrixModel);
    if (!row)
        return batch;
    MatrixTemplate::Context step = contextFor(linkage, batch.signalType);
    step.preset = preset;
    batch.texts = MatrixCommandTable::presetTexts(*row, step, recall);
    batch.commands = MatrixTemplate::encode(row->presetEncoding, batch.texts);
    return batch;
}

bool refusesInput(const MatrixLinkage &linkage, const QList<int> &outputs)
{
    if (!switchBatch(linkage, outputs).texts.isEmpty())
        return false;
    // Every model carries its first input: if that builds nothing either,
    // the outputs or the model are the cause, not the input.
    MatrixLinkage first = linkage;
    // Example: a row whose input field is two hexadecimal digits builds nothing for input 300 but
    // builds for input 1, so the answer is true.
    first.matrixInput = 1;
    return !switchBatch(first, outputs).texts.isEmpty();
}

QString checksumHex(const QString &hexText, int mode, int mask)
{
    const MatrixTemplate::ByteFold fold = MatrixTemplate::foldHexText(hexText);
    // Example: a sum of 0x1A3 with mask 0xFF gives 0xA3, written "A3"; the final & 0xFF keeps the
    // value within two digits even for a wider mask.
    const int value = (mode == 0 ? fold.sum : mode == 1 ? fold.exclusive : 0) & mask & 0xFF;
    static const char digits[] = "0123456789ABCDEF";
    return QString(QLatin1Char(digits[value >> 4])) + QLatin1Char(digits[value & 0xF]);
}

} // namespace MatrixBuilders
