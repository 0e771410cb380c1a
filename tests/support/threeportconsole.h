#ifndef THREEPORTCONSOLE_H
#define THREEPORTCONSOLE_H

#include "console/vexilo_windows.h"
#include "consolefixture.h"
#include "firstrundatabase.h"
#include "link/communication.h"
#include "link/linkstate.h"
#include "portwindow.h"
#include "ptypair.h"
#include "tempconfig.h"

#include <QCoreApplication>
#include <QSerialPort>
#include <QToolButton>

// What one of the three links reported.
struct LinkReport
{
    QString link; // "lcd", "vid" or "rgb"
    QString text;
    bool written;
};

// The console with its three links on ptys of their own (splicing
// processor, video matrix, RGB matrix), set up afresh for every case, and
// every report of the three links in order.
class ThreePortConsole
{
protected:
    bool setUpConsole()
    {
        config = new TempConfig;
        lcd = new PtyPair;
        vid = new PtyPair;
        rgb = new PtyPair;
        // Not a first start: these cases are about the links.
        if (!FirstRunDatabase::copyInto(*config))
            return false;
        window = new Vexilo_Windows;
        reports.clear();
        if (!lcd->start() || !vid->start() || !rgb->start())
            return false;
        configure(true, true);
        return true;
    }

    void tearDownConsole()
    {
        if (window)
            endBrowsingAndLink(window);
        // The next case starts in English.
        if (window && get<QToolButton>("language_btn")->text() == QStringLiteral("English")) {
            get<QToolButton>("language_btn")->click();
            QCoreApplication::processEvents();
        }
        delete window;
        delete lcd;
        delete vid;
        delete rgb;
        delete config;
        window = nullptr;
        lcd = vid = rgb = nullptr;
        config = nullptr;
    }

    template<typename T>
    T *get(const char *name)
    {
        return part<T>(window, name);
    }

    // The port settings: the splicing processor on lcd, and each matrix on
    // its own pty when it is linked.
    void configure(bool video, bool rgbLinked)
    {
        setPortText("video_cb", vid->nearEnd());
        setPortText("rvd_cb", rgb->nearEnd());
        aimPorts(lcd->nearEnd(), video ? vid->nearEnd() : QString(),
                 rgbLinked ? rgb->nearEnd() : QString());
    }

    void open() { QMetaObject::invokeMethod(window, "openSerial"); }

    // Notes every report of the three links, in order, while scope lives.
    void watch(QObject *scope)
    {
        const QList<QPair<QString, Communication *>> links { { "lcd", &mainCom },
                                                             { "vid", &videoMatrixCom },
                                                             { "rgb", &rgbMatrixCom } };
        for (const auto &link : links) {
            const QString name = link.first;
            QObject::connect(
                link.second, &Communication::sendComData, scope,
                [this, name](const QString &text, Communication::Handed handed) {
                    reports.append({ name, text, handed == Communication::Handed::Whole });
                });
        }
    }

    // The bytes of the commands that a link reported written, in order.
    QByteArray writtenOn(const QString &link, bool hex = true) const
    {
        QByteArray bytes;
        for (const LinkReport &report : reports) {
            if (report.link == link && report.written)
                bytes += hex ? QByteArray::fromHex(report.text.toLatin1()) : report.text.toLatin1();
        }
        return bytes;
    }

    // Everything link had written to pty's far end once pauseMs, the
    // longest pause after which it could still send, has passed
    // (PtyPair::readAfterPause on the descriptor link writes on).
    static QByteArray wireAfter(PtyPair *pty, const Communication &link, int pauseMs)
    {
        return pty->readAfterPause(int(link.serialPort()->handle()), pauseMs);
    }

    TempConfig *config = nullptr;
    Vexilo_Windows *window = nullptr;
    PtyPair *lcd = nullptr;
    PtyPair *vid = nullptr;
    PtyPair *rgb = nullptr;
    QList<LinkReport> reports;
};

#endif // THREEPORTCONSOLE_H
