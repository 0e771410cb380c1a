#ifndef MATRIXLINKAGE_H
#define MATRIXLINKAGE_H

#include <QString>

// Everything one matrix switch or preset command needs, filled per request by
// the matrix configuration window from the console's signal type, the model
// and the chosen input.
struct MatrixLinkage
{
    QString signalType; // "VIDEO", "VGA", "DVI", "HDMI", "SDI", ...
    QString matrixModel; // exactly as listed in the model lists
    QString videoId; // device addresses, decimal text as typed
    QString dviId;
    QString vgaId;
    QString hdmiId;
    int matrixInput = 0; // counted from 1; 0 for scene save and recall
    int responseTime = 0; // ms between the matrix commands and the splice frame
    int intervalTime = 0; // ms of pause after each matrix command
    bool matrixFirst = false; // matrix commands before the splice frame
};

#endif // MATRIXLINKAGE_H
