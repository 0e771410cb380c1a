#ifndef MAINSETTINGS_H
#define MAINSETTINGS_H

#include "console/matrixinputnames.h"
#include <optional>
#include <QString>
#include <QStringList>

class QValidator;

// The main window's own group of the settings file, as plain values: the
// window fills its form from them and hands them back to be stored.
class MainSettings
{
public:
    struct Values
    {
        bool chinese = false;
        // 0 blue, 1 black; after reading, -1 when no known skin is stored.
        int skin = 0;
        int rows = 1;
        int columns = 1;
        QString username;
        QString userimage;
        int signalIndex = 0;
        int matrixInputIndex = 0;
        int sceneIndex = 0;
        bool delayOn = false;
        bool matrixSelect = false;
        int fan1 = 0;
        int fan2 = 0;
        QString matrixBeginIn;
        QString matrixEndIn;
        QString matrixBeginOut;
        QString matrixEndOut;
        int matrixSec = 0;
        int sceneBegin = 0;
        int sceneEnd = 0;
        int sceneSec = 0;
        MatrixInputNames inputNames;
        QStringList scenes;
    };

    struct Bound
    {
        int low = 0;
        int high = 0;
    };

    // What the form can hold; a stored value it could not hold gives the
    // current one or the first entry instead.
    struct Limits
    {
        int signalTypes = 0;
        Bound fan1;
        Bound fan2;
        Bound matrixSec;
        Bound sceneSec;
        const QValidator *rangeText = nullptr;
    };

    // Nothing when the file or its group is missing: the form stays as it is.
    static std::optional<Values> read(const Values &current, const Limits &limits);
    // The language read() would give, without the rest of the group.
    static bool storedChinese();
    // True when the file was written without error.
    static bool write(const Values &values);

    // The group in config.ini: "MainSetting".
    static const QString Group;
};

#endif // MAINSETTINGS_H
