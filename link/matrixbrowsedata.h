#ifndef MATRIXBROWSEDATA_H
#define MATRIXBROWSEDATA_H

#include <QMetaType>
#include <QString>

// One pass of matrix browsing, carried by value across the queued signal to
// the browsing worker's thread.
struct MATRIXBROWSEDATA
{
    QString signalType;
    QString matrixModel;
    QString videoId;
    QString dviId;
    QString vgaId;
    QString hdmiId;
    int intervalTime = 0; // ms of pause after each matrix command
};

Q_DECLARE_METATYPE(MATRIXBROWSEDATA)

#endif // MATRIXBROWSEDATA_H
