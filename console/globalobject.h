#ifndef GLOBALOBJECT_H
#define GLOBALOBJECT_H

#include <QObject>
#include <QString>

// Static helpers shared by every window. No instances.
class GlobalObject : public QObject
{
    Q_OBJECT

public:
    // Seeds the selection lists and fills the command table; run once during
    // static initialisation, before main.
    static void initCommandTable();
};

#endif // GLOBALOBJECT_H
