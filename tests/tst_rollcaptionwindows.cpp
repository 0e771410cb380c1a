// The scrolling caption window: its chrome, the scroll ticks, what it
// paints, the eight grips and the move by synthetic mouse events, the hover
// close button and closing.
#include "features/desktopcompositing.h"
#include "features/rollcaptionwindows.h"
#include "support/consolefixture.h"

#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

QWidget *fontWidget(RollCaptionWindows *window)
{
    return part<QWidget>(window, "font_widget");
}

QPushButton *closeButton(RollCaptionWindows *window)
{
    return part<QPushButton>(window, "font_close_pbtn");
}

// A mouse event where the window system would deliver it: to the child under the
// point, from where it goes up to the caption window.
void mouse(RollCaptionWindows *window, QEvent::Type type, QPoint global,
           Qt::MouseButton button = Qt::NoButton, Qt::MouseButtons buttons = Qt::NoButton)
{
    QWidget *target = fontWidget(window);
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void tick(RollCaptionWindows *window, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        QTimerEvent event(window->scrollTimerId());
        QApplication::sendEvent(window, &event);
    }
}

// Columns of the image that hold a pixel of the given colour.
QPair<int, int> columnsOf(const QImage &image, QColor colour)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == colour) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return { first, last };
}

QPair<int, int> rowsOf(const QImage &image, QColor colour)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return { first, last };
}

// Counts what a paint hands its device: the width of every picture and
// every run of text drawn, in window pixels.
class DrawnWidth : public QPaintEngine
{
public:
    DrawnWidth()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &source) override
    {
        width += source.width();
    }
    void drawTextItem(const QPointF &, const QTextItem &item) override { width += item.width(); }
    Type type() const override { return QPaintEngine::User; }

    qreal width = 0;
};

// A window-sized device that draws nothing and counts with DrawnWidth.
class CountingDevice : public QPaintDevice
{
public:
    explicit CountingDevice(QSize size)
        : size(size)
    { }
    QPaintEngine *paintEngine() const override { return &engine; }
    qreal drawn() const { return engine.width; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return size.width();
        case PdmHeight:
            return size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize size;
    mutable DrawnWidth engine;
};

// The first `length` characters of a mixed text.
QString longText(int length)
{
    const QString words = QStringLiteral("Welcome to the control room - 欢迎光临控制室 ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

// The window as a caption of a few words showed it before it drew in
// strips: the whole line drawn on a transparent picture as long as the
// text, laid on the background at the text's place.
QImage paintedWhole(RollCaptionWindows *window, QColor background)
{
    QImage line(window->textWidth(), window->height(), QImage::Format_ARGB32_Premultiplied);
    line.fill(Qt::transparent);
    QPainter text(&line);
    text.setFont(window->font());
    text.setPen(window->captionColor());
    text.drawText(QRect(0, 12, line.width(), line.height()), Qt::AlignLeft | Qt::AlignVCenter,
                  window->captionText());
    text.end();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter(&image).drawImage(window->textPosition(), 0, line);
    return image;
}

// A caption as the subtitle window makes it.
RollCaptionWindows *makeCaption(const QString &text, int interval, QColor background = Qt::white)
{
    auto *window = new RollCaptionWindows;
    QFont font;
    font.setPixelSize(20);
    window->setCaptionFont(font);
    window->setColor(Qt::red);
    window->setInterval(interval);
    window->setText(text);
    if (background.isValid())
        window->setBackgroundColor(background);
    else
        window->setTranslucent();
    return window;
}

} // namespace

class TstRollCaptionWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chrome();
    void scrollsAndWraps();
    void standsStillWithoutInterval();
    void hideStopsAndShowResumes();
    void shrinkingKeepsThePosition();
    void paintsTheTextOnItsBackground();
    void invalidColourPaintsBlack();
    void scrolledPixelsAsPaintedAfresh_data();
    void scrolledPixelsAsPaintedAfresh();
    void longCaptionLooksAsItDid_data();
    void longCaptionLooksAsItDid();
    void longCaptionPaintsOnlyWhatShows_data();
    void longCaptionPaintsOnlyWhatShows();
    void grips_data();
    void grips();
    void minimumSize_data();
    void minimumSize();
    void gripsFollowTheNewSize();
    void moveKeepsTheGrabbedPoint();
    void hoverShowsTheCloseButton_data();
    void hoverShowsTheCloseButton();
    void closeDeletesOnlyThatWindow();
    void transparentNeedsACompositor_data();
    void transparentNeedsACompositor();
    void offscreenHasNoCompositor();
};

void TstRollCaptionWindows::init()
{
    // A desktop with a compositor unless a test says otherwise.
    DesktopCompositing::setCheck([] { return true; });
}

void TstRollCaptionWindows::cleanup()
{
    DesktopCompositing::setCheck({});
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<RollCaptionWindows *>(widget))
            delete widget;
    }
}

void TstRollCaptionWindows::chrome()
{
    RollCaptionWindows window;
    const Qt::WindowFlags flags = window.windowFlags();
    QCOMPARE(flags,
             Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                 | Qt::WindowStaysOnTopHint);
    QCOMPARE(window.objectName(), QStringLiteral("RollCaptionWindows"));
    QCOMPARE(window.size(), QSize(360, 100));
    QCOMPARE(window.minimumSize(), QSize(0, 0));
    QVERIFY(window.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!window.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(window.hasMouseTracking());
    QVERIFY(fontWidget(&window)->hasMouseTracking());
    QVERIFY(closeButton(&window)->hasMouseTracking());
    QVERIFY(window.property("CanMove").isNull()); // it moves itself
    QCOMPARE(closeButton(&window)->text(), QString(QChar(0x2573)));
    QVERIFY(closeButton(&window)->isHidden());
    QCOMPARE(window.textPosition(), 360);
    QCOMPARE(window.captionColor(), QColor(Qt::black));
    QVERIFY(!window.isTranslucent());
    window.setAttribute(Qt::WA_DeleteOnClose, false); // a stack object
}

void TstRollCaptionWindows::scrollsAndWraps()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Welcome to the control room", 10));
    window->show();
    QVERIFY(window->scrollTimerId() != 0);
    const int w = window->textWidth();
    QVERIFY(w > 0);
    QCOMPARE(window->textPosition(), 360); // just outside the right edge

    tick(window.get());
    QCOMPARE(window->textPosition(), 359);
    // The right end reaches the left edge after width + text width ticks,
    // and the text enters again from the right.
    tick(window.get(), 360 + w - 2);
    QCOMPARE(window->textPosition(), -w + 1);
    tick(window.get());
    QCOMPARE(window->textPosition(), 360);
    tick(window.get());
    QCOMPARE(window->textPosition(), 359);

    // Another timer's event is not a scroll tick.
    QTimerEvent other(window->scrollTimerId() + 1000);
    QApplication::sendEvent(window.get(), &other);
    QCOMPARE(window->textPosition(), 359);
}

void TstRollCaptionWindows::standsStillWithoutInterval()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Still", 0));
    window->show();
    QCOMPARE(window->scrollTimerId(), 0);
    QCOMPARE(window->textPosition(), 30);
    window->hide();
    window->show();
    QCOMPARE(window->textPosition(), 30);
}

void TstRollCaptionWindows::hideStopsAndShowResumes()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Resume", 25));
    window->show();
    tick(window.get(), 40);
    QCOMPARE(window->textPosition(), 320);
    window->hide(); // minimising hides too
    QCOMPARE(window->scrollTimerId(), 0);
    window->show();
    QVERIFY(window->scrollTimerId() != 0);
    QCOMPARE(window->textPosition(), 320); // goes on from where it stood
}

void TstRollCaptionWindows::shrinkingKeepsThePosition()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Narrow", 10));
    window->resize(600, 100);
    window->show();
    tick(window.get(), 10);
    QCOMPARE(window->textPosition(), 350);
    window->resize(400, 100);
    QCOMPARE(window->textPosition(), 350);
    const int w = window->textWidth();
    tick(window.get(), 350 + w);
    QCOMPARE(window->textPosition(), 400); // the wrap uses the new width
}

void TstRollCaptionWindows::paintsTheTextOnItsBackground()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Caption", 0, Qt::blue));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const int w = window->textWidth();
    const QImage still = window->grab().toImage();
    QCOMPARE(still.pixelColor(200, 5), QColor(Qt::blue)); // the background colour
    // The text stands at x 30 and is centred 12 pixels below the middle.
    const QPair<int, int> columns = columnsOf(still, Qt::red);
    QVERIFY2(columns.first >= 30 && columns.first < 34, qPrintable(QString::number(columns.first)));
    QVERIFY(columns.second < 30 + w);
    const QPair<int, int> rows = rowsOf(still, Qt::red);
    const int middle = (rows.first + rows.second) / 2;
    QVERIFY2(qAbs(middle - (12 + 50)) <= 4, qPrintable(QString::number(middle)));
}

void TstRollCaptionWindows::invalidColourPaintsBlack()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Black", 0, Qt::white));
    window->setColor(QColor());
    window->show();
    const QImage image = window->grab().toImage();
    QVERIFY(columnsOf(image, Qt::black).first >= 30);
    QCOMPARE(columnsOf(image, Qt::red).first, -1);
}

void TstRollCaptionWindows::scrolledPixelsAsPaintedAfresh_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("hovered");
    // A translucent caption cannot be compared here: the test platform's
    // screen keeps no alpha.
    QTest::newRow("coloured") << QColor(Qt::white) << false;
    QTest::newRow("coloured, close button up") << QColor(Qt::darkBlue) << true;
}

// What the window holds on screen after each tick, across a whole pass and
// its wrap, is what painting all of it afresh at that position gives.
void TstRollCaptionWindows::scrolledPixelsAsPaintedAfresh()
{
    QFETCH(QColor, background);
    QFETCH(bool, hovered);
    // A timer that never fires by itself: the ticks are sent below.
    std::unique_ptr<RollCaptionWindows> window(
        makeCaption(QStringLiteral("Welcome - 欢迎"), 1000000, background));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    if (hovered) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(fontWidget(window.get()), &enter);
    }
    const int w = window->textWidth();
    QVERIFY(w > 20);
    auto shown = [&window] {
        QCoreApplication::processEvents();
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    auto fresh = [&window] {
        return window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QCOMPARE(shown().size(), window->size());
    QStringList wrong;
    const int ticks = 360 + w + 40;
    for (int i = 1; i <= ticks; ++i) {
        tick(window.get());
        if (i % 7 == 0 || i > 360 + w - 3) { // every 7th, and around the wrap
            if (shown() != fresh())
                wrong << QStringLiteral("tick %1 at x %2").arg(i).arg(window->textPosition());
        }
    }
    QCOMPARE(wrong, QStringList());
    QCOMPARE(window->textPosition(), 360 - 40);
}

// A caption many windows long, in each row's place of its pass: the window
// shows the pixels that drawing the whole line there gives.
void TstRollCaptionWindows::longCaptionLooksAsItDid_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("passes"); // whole passes first, each a wrap
    QTest::addColumn<int>("ticks"); // then into the pass; negative: from its end
    // 1200 characters are some 40 windows long; 20 fit in one.
    QTest::newRow("short, entering") << 20 << 0 << 100;
    QTest::newRow("long, entering") << 1200 << 0 << 100;
    QTest::newRow("long, in the middle") << 1200 << 0 << 12000;
    // The strips are as wide as the window: an edge between two in view.
    QTest::newRow("long, across two strips") << 1200 << 0 << 360 + 360 + 100;
    QTest::newRow("long, its end leaving") << 1200 << 0 << -40;
    QTest::newRow("long, after the wrap") << 1200 << 1 << 100;
    QTest::newRow("short, after the wrap") << 20 << 1 << 100;
}

void TstRollCaptionWindows::longCaptionLooksAsItDid()
{
    QFETCH(int, length);
    QFETCH(int, passes);
    QFETCH(int, ticks);
    // Hidden, so that the ticks sent below move only the text; grab() paints
    // it afresh.
    std::unique_ptr<RollCaptionWindows> window(makeCaption(longText(length), 10, Qt::darkBlue));
    const int pass = 360 + window->textWidth();
    const int into = ticks >= 0 ? ticks : pass + ticks;
    tick(window.get(), passes * pass + into);
    QCOMPARE(window->textPosition(), 360 - into);
    const QImage shown
        = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY2(shown == paintedWhole(window.get(), Qt::darkBlue),
             qPrintable(QStringLiteral("not the line's picture at x %1").arg(360 - into)));
}

// However long the text, a paint hands the window at most two strips as
// wide as the window: what it shows.
void TstRollCaptionWindows::longCaptionPaintsOnlyWhatShows_data()
{
    QTest::addColumn<int>("ticks");
    QTest::newRow("entering") << 100;
    QTest::newRow("filling the window") << 1000;
    QTest::newRow("in the middle") << 40000;
}

void TstRollCaptionWindows::longCaptionPaintsOnlyWhatShows()
{
    QFETCH(int, ticks);
    std::unique_ptr<RollCaptionWindows> window(makeCaption(longText(4096), 10, Qt::darkBlue));
    QVERIFY(window->textWidth() > 40000 + 360);
    tick(window.get(), ticks);
    CountingDevice device(window->size());
    window->render(&device);
    QVERIFY2(device.drawn() <= 2 * window->width(),
             qPrintable(QStringLiteral("%1 pixels of text drawn for a window of %2")
                            .arg(device.drawn())
                            .arg(window->width())));
    QVERIFY(device.drawn() > 0);
}

// Window at (100, 100), 500 x 200: the grips are 8 pixels wide along the
// border. Each row hovers over a point, presses there, drags by (dx, dy)
// and releases.
void TstRollCaptionWindows::grips_data()
{
    QTest::addColumn<QPoint>("hover"); // window coordinates
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("top-left corner")
        << QPoint(3, 3) << int(Qt::SizeFDiagCursor) << QPoint(-10, -20) << QRect(90, 80, 510, 220);
    QTest::newRow("top edge") << QPoint(250, 0) << int(Qt::SizeVerCursor) << QPoint(-10, -20)
                              << QRect(100, 80, 500, 220);
    QTest::newRow("top-right corner") << QPoint(499, 7) << int(Qt::SizeBDiagCursor)
                                      << QPoint(10, -20) << QRect(100, 80, 510, 220);
    QTest::newRow("right edge") << QPoint(496, 100) << int(Qt::SizeHorCursor) << QPoint(10, -20)
                                << QRect(100, 100, 510, 200);
    QTest::newRow("bottom-right corner") << QPoint(492, 192) << int(Qt::SizeFDiagCursor)
                                         << QPoint(10, 20) << QRect(100, 100, 510, 220);
    QTest::newRow("bottom edge") << QPoint(8, 199) << int(Qt::SizeVerCursor) << QPoint(10, 20)
                                 << QRect(100, 100, 500, 220);
    QTest::newRow("bottom-left corner") << QPoint(0, 199) << int(Qt::SizeBDiagCursor)
                                        << QPoint(-10, 20) << QRect(90, 100, 510, 220);
    QTest::newRow("left edge") << QPoint(7, 191) << int(Qt::SizeHorCursor) << QPoint(-10, 20)
                               << QRect(90, 100, 510, 200);
    QTest::newRow("inside, next to a corner moves")
        << QPoint(8, 8) << int(Qt::ArrowCursor) << QPoint(30, 40) << QRect(130, 140, 500, 200);
    QTest::newRow("inside moves") << QPoint(250, 100) << int(Qt::ArrowCursor) << QPoint(-30, 40)
                                  << QRect(70, 140, 500, 200);
}

void TstRollCaptionWindows::grips()
{
    QFETCH(QPoint, hover);
    QFETCH(int, cursor);
    QFETCH(QPoint, drag);
    QFETCH(QRect, geometry);

    std::unique_ptr<RollCaptionWindows> window(makeCaption("Grips", 10));
    window->setGeometry(100, 100, 500, 200);
    window->show();
    QCOMPARE(window->geometry(), QRect(100, 100, 500, 200));

    const QPoint start = window->mapToGlobal(hover);
    mouse(window.get(), QEvent::MouseMove, start);
    QCOMPARE(int(window->cursor().shape()), cursor);
    mouse(window.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // In two steps: each starts again from the geometry at the press.
    mouse(window.get(), QEvent::MouseMove, start + drag / 2, Qt::NoButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, start + drag, Qt::NoButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseButtonRelease, start + drag, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window->geometry(), geometry);

    // After the release a move without a button only hovers.
    mouse(window.get(), QEvent::MouseMove, start + drag + QPoint(40, 40));
    QCOMPARE(window->geometry(), geometry);
}

void TstRollCaptionWindows::minimumSize_data()
{
    QTest::addColumn<QPoint>("hover");
    QTest::addColumn<QList<QPoint>>("drags"); // successive moves while pressed
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("right edge stops at 360, left unchanged")
        << QPoint(497, 100) << QList<QPoint> { QPoint(-300, 0) } << QRect(100, 100, 360, 200);
    QTest::newRow("bottom edge stops at 100, top unchanged")
        << QPoint(250, 197) << QList<QPoint> { QPoint(0, -150) } << QRect(100, 100, 500, 100);
    // Past the minimum the left stays where the last step put it and the
    // right edge comes in.
    QTest::newRow("left edge past the minimum pulls the right in")
        << QPoint(2, 100) << QList<QPoint> { QPoint(100, 0), QPoint(200, 0) }
        << QRect(200, 100, 360, 200);
    QTest::newRow("top edge past the minimum pulls the bottom in")
        << QPoint(250, 2) << QList<QPoint> { QPoint(0, 60), QPoint(0, 150) }
        << QRect(100, 160, 500, 100);
    QTest::newRow("top-left corner at both minimums")
        << QPoint(2, 2) << QList<QPoint> { QPoint(400, 400) } << QRect(100, 100, 360, 100);
    QTest::newRow("back out after the minimum")
        << QPoint(497, 100) << QList<QPoint> { QPoint(-300, 0), QPoint(50, 0) }
        << QRect(100, 100, 550, 200);
}

void TstRollCaptionWindows::minimumSize()
{
    QFETCH(QPoint, hover);
    QFETCH(QList<QPoint>, drags);
    QFETCH(QRect, geometry);

    std::unique_ptr<RollCaptionWindows> window(makeCaption("Small", 10));
    window->setGeometry(100, 100, 500, 200);
    window->show();
    const QPoint start = window->mapToGlobal(hover);
    mouse(window.get(), QEvent::MouseMove, start);
    mouse(window.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint &drag : drags)
        mouse(window.get(), QEvent::MouseMove, start + drag, Qt::NoButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseButtonRelease, start + drags.last(), Qt::LeftButton,
          Qt::NoButton);
    QCOMPARE(window->geometry(), geometry);
}

// The grips are set again at the release, so the border of the new size
// resizes.
void TstRollCaptionWindows::gripsFollowTheNewSize()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Grow", 10));
    window->setGeometry(100, 100, 400, 100);
    window->show();
    QPoint start = window->mapToGlobal(QPoint(398, 50));
    mouse(window.get(), QEvent::MouseMove, start);
    mouse(window.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseMove, start + QPoint(100, 0), Qt::NoButton, Qt::LeftButton);
    mouse(window.get(), QEvent::MouseButtonRelease, start + QPoint(100, 0), Qt::LeftButton);
    QCOMPARE(window->geometry(), QRect(100, 100, 500, 100));

    start = window->mapToGlobal(QPoint(498, 50)); // the new right edge
    mouse(window.get(), QEvent::MouseMove, start);
    QCOMPARE(window->cursor().shape(), Qt::SizeHorCursor);
    start = window->mapToGlobal(QPoint(398, 50)); // the old one is inside now
    mouse(window.get(), QEvent::MouseMove, start);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TstRollCaptionWindows::moveKeepsTheGrabbedPoint()
{
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Move", 10));
    window->move(300, 200);
    window->show();
    const QPoint grab = window->mapToGlobal(QPoint(120, 40));
    mouse(window.get(), QEvent::MouseMove, grab);
    mouse(window.get(), QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step) {
        const QPoint to = grab + QPoint(step * 13, -step * 7);
        mouse(window.get(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        QCOMPARE(window->mapToGlobal(QPoint(120, 40)), to);
    }
    mouse(window.get(), QEvent::MouseButtonRelease, grab + QPoint(65, -35), Qt::LeftButton);
    QCOMPARE(window->geometry(), QRect(365, 165, 360, 100));

    // A right-button drag does nothing.
    const QPoint other = window->mapToGlobal(QPoint(100, 50));
    mouse(window.get(), QEvent::MouseMove, other);
    mouse(window.get(), QEvent::MouseButtonPress, other, Qt::RightButton, Qt::RightButton);
    mouse(window.get(), QEvent::MouseMove, other + QPoint(50, 50), Qt::NoButton, Qt::RightButton);
    QCOMPARE(window->pos(), QPoint(365, 165));
}

void TstRollCaptionWindows::hoverShowsTheCloseButton_data()
{
    QTest::addColumn<bool>("translucent");
    QTest::newRow("coloured: only the button") << false;
    QTest::newRow("translucent: the button and a veil") << true;
}

void TstRollCaptionWindows::hoverShowsTheCloseButton()
{
    QFETCH(bool, translucent);
    std::unique_ptr<RollCaptionWindows> window(
        makeCaption("Hover", 10, translucent ? QColor() : QColor(Qt::yellow)));
    QCOMPARE(window->testAttribute(Qt::WA_TranslucentBackground), translucent);
    window->show();
    QPushButton *button = closeButton(window.get());
    QVERIFY(button->isHidden());
    if (translucent) // nothing but the text is drawn
        QCOMPARE(window->grab().toImage().pixelColor(200, 90).alpha(), 0);

    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(fontWidget(window.get()), &enter);
    QVERIFY(button->isVisible());
    // Top right, 10 pixels in from the right edge.
    QCOMPARE(button->geometry(), QRect(320, 0, 30, 28));
    QCOMPARE(!window->styleSheet().isEmpty(), translucent);
    if (translucent) {
        const QImage veiled = window->grab().toImage();
        QCOMPARE(veiled.pixelColor(200, 90), QColor(0, 0, 0, 32));
    }

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(fontWidget(window.get()), &leave);
    QVERIFY(button->isHidden());
    QVERIFY(window->styleSheet().isEmpty());
    if (!translucent) // the background survives the style sheet going
        QCOMPARE(window->grab().toImage().pixelColor(200, 5), QColor(Qt::yellow));
}

void TstRollCaptionWindows::closeDeletesOnlyThatWindow()
{
    QPointer<RollCaptionWindows> first = makeCaption("First", 10);
    QPointer<RollCaptionWindows> second = makeCaption("Second", 10);
    first->show();
    second->show();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(fontWidget(first), &enter);
    closeButton(first)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QVERIFY(!second.isNull());
    QVERIFY(second->isVisible());
    const int before = second->textPosition();
    tick(second);
    QCOMPARE(second->textPosition(), before - 1);
}

// Without a compositor a transparent window is a black box: the caption
// keeps its normal background there, its text readable; with one it is
// transparent.
void TstRollCaptionWindows::transparentNeedsACompositor_data()
{
    QTest::addColumn<bool>("compositor");
    QTest::newRow("with a compositor: transparent") << true;
    QTest::newRow("without: the normal background") << false;
}

void TstRollCaptionWindows::transparentNeedsACompositor()
{
    QFETCH(bool, compositor);
    DesktopCompositing::setCheck([compositor] { return compositor; });
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Caption", 0, QColor()));
    QCOMPARE(window->isTranslucent(), compositor);
    QCOMPARE(window->testAttribute(Qt::WA_TranslucentBackground), compositor);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shown = window->grab().toImage();
    const QColor background = shown.pixelColor(200, 90);
    if (compositor) {
        QCOMPARE(background.alpha(), 0);
    } else {
        QCOMPARE(background, window->palette().color(QPalette::Window));
        QCOMPARE(background.alpha(), 255);
        QVERIFY(background != QColor(Qt::black));
    }
    QVERIFY(columnsOf(shown, Qt::red).first >= 30); // the text is drawn

    // The veil belongs to the transparent caption only.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(fontWidget(window.get()), &enter);
    QVERIFY(closeButton(window.get())->isVisible());
    QCOMPARE(!window->styleSheet().isEmpty(), compositor);
}

// Offscreen nothing is composed, so nothing may be left transparent.
void TstRollCaptionWindows::offscreenHasNoCompositor()
{
    DesktopCompositing::setCheck({});
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!DesktopCompositing::isActive());
    std::unique_ptr<RollCaptionWindows> window(makeCaption("Caption", 0, QColor()));
    QVERIFY(!window->testAttribute(Qt::WA_TranslucentBackground));
}

QTEST_MAIN(TstRollCaptionWindows)
#include "tst_rollcaptionwindows.moc"
