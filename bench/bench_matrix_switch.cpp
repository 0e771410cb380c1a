// Building the matrix switch commands of every model row with all 225
// screens of the largest wall wired (outputs 1 to 225), texts and bytes, as
// "Splice" with linkage builds them. Prints microseconds per row; the batch
// is built while the operator waits, and its frames go out 50 ms apart, so a
// row must build far faster than one pause (target: under 50 us).
#include "link/communication.h"
#include "link/linkstate.h"
#include "matrix/matrixcommandtable.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);

    matrixOutputs.clear();
    for (int output = 1; output <= 225; ++output)
        matrixOutputs.append(output);

    const int signalTypes[] = { 0, 1, 2, 3, 5 };
    const char *const typeNames[] = { "DVI", "HDMI", "VGA", "VIDEO", "VIDEO2", "SDI" };
    // The fastest of several rounds: other processes only ever add time.
    const int rounds = 7;
    const int repeats = 100;
    const double targetUs = 50.0;

    Communication link;
    int rows = 0;
    int slow = 0;
    double total = 0.0;
    double worst = 0.0;
    QString worstRow;
    for (int type : signalTypes) {
        for (const QString &model : MatrixCommandTable::switchModels(type)) {
            MatrixLinkage record;
            record.signalType = QLatin1String(typeNames[type]);
            record.matrixModel = model;
            record.videoId = record.dviId = record.vgaId = record.hdmiId = QStringLiteral("01");
            record.matrixInput = 3;

            int commands = link.getMatrixSwitchInstruction(record).size(); // warm up
            double us = 1e9;
            for (int round = 0; round < rounds; ++round) {
                QElapsedTimer clock;
                clock.start();
                for (int i = 0; i < repeats; ++i)
                    commands = link.getMatrixSwitchInstruction(record).size();
                us = std::min(us, clock.nsecsElapsed() / 1e3 / repeats);
            }

            std::printf("%-6s %-12s %4d commands %8.2f us\n", typeNames[type], qPrintable(model),
                        commands, us);
            ++rows;
            total += us;
            if (us > worst) {
                worst = us;
                worstRow = QStringLiteral("%1 %2").arg(QLatin1String(typeNames[type]), model);
            }
            if (us >= targetUs)
                ++slow;
        }
    }
    std::printf("%d rows, mean %.2f us per row, slowest %.2f us (%s)\n", rows, total / rows, worst,
                qPrintable(worstRow));
    std::printf("target: every row under %.0f us: %s (%d of %d rows over)\n", targetUs,
                slow == 0 ? "met" : "NOT met", slow, rows);
    return 0;
}
