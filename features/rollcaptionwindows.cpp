#include "features/rollcaptionwindows.h"
#include "ui_rollcaptionwindows.h"

#include "features/desktopcompositing.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimerEvent>

namespace {

// Drawn over a translucent caption while the mouse is on it, so that the
// operator can see where to grab it.
const char *const hoverVeil = "QWidget#font_widget{background-color:rgba(0,0,0,32);}"
                              "QPushButton#font_close_pbtn{color:black;}";

// Corners are 8 x 8 squares, edges the 8-pixel bands between them.
const int gripSize = 8;

} // namespace

RollCaptionWindows::RollCaptionWindows(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RollCaptionWindows)
{
    ui->setupUi(this);
    initWindow();
    connect(ui->font_close_pbtn, &QPushButton::clicked, this, &QWidget::close);
}

RollCaptionWindows::~RollCaptionWindows()
{
    delete ui;
}

void RollCaptionWindows::initWindow()
{
    timerId = 0;
    pressed = false;
    minWidth = 360;
    minHeight = 100;
    textX = width();
    ui->font_widget->installEventFilter(this);
    ui->font_close_pbtn->hide();
    translucent = false;
    textColor = Qt::black;
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Hover moves over the children reach mouseMoveEvent, which sets the
    // cursor of the grip under the mouse.
    setAttribute(Qt::WA_MouseTracking);
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_MouseTracking);
}

void RollCaptionWindows::setCaptionFont(const QFont &font)
{
    setFont(font);
}

void RollCaptionWindows::setColor(const QColor &color)
{
    textColor = color;
    forgetRendering();
}

void RollCaptionWindows::setInterval(int msec)
{
    interval = msec;
}

void RollCaptionWindows::setText(const QString &text)
{
    this->text = text;
    cachedWidth = -1;
    forgetRendering();
    update();
    updateGeometry();
}

// Without a compositor the desktop cannot show through: a transparent
// window would be a black box hiding its own text, so the caption keeps
// its normal background there.
void RollCaptionWindows::setTranslucent()
{
    if (!DesktopCompositing::isActive())
        return;
    translucent = true;
    setAttribute(Qt::WA_TranslucentBackground);
}

void RollCaptionWindows::setBackgroundColor(const QColor &color)
{
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(color));
    setPalette(palette);
}

int RollCaptionWindows::textWidth() const
{
    if (cachedWidth < 0) {
        auto *self = const_cast<RollCaptionWindows *>(this);
        self->cachedWidth = QFontMetrics(font()).horizontalAdvance(text);
    }
    return cachedWidth;
}

void RollCaptionWindows::forgetRendering()
{
    strips.clear();
}

void RollCaptionWindows::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        cachedWidth = -1;
        forgetRendering();
    }
    QWidget::changeEvent(event);
}

// Strip `index` of the text as paintEvent places it, at x 0: in a band as
// high as the window, 12 pixels down, vertically centred. The line is laid
// out whole and shifted, so that the strips side by side are the one line.
const QPixmap &RollCaptionWindows::strip(int index)
{
    const auto found = strips.constFind(index);
    if (found != strips.constEnd())
        return *found;
    const int w = textWidth();
    const int left = index * stripSize.width();
    const QSize size(qMin(stripSize.width(), w - left), stripSize.height());
    QPixmap picture(size * stripRatio);
    picture.setDevicePixelRatio(stripRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font());
    painter.setPen(textColor.isValid() ? textColor : QColor(Qt::black));
    painter.drawText(QRect(-left, 12, w, size.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.end();
    return *strips.insert(index, picture);
}

void RollCaptionWindows::showEvent(QShowEvent *event)
{
    if (interval != 0) {
        if (timerId != 0)
            killTimer(timerId);
        timerId = startTimer(interval, Qt::CoarseTimer);
    } else {
        textX = 30;
    }
    updateGrips();
    QWidget::showEvent(event);
}

void RollCaptionWindows::hideEvent(QHideEvent *event)
{
    if (timerId != 0)
        killTimer(timerId);
    timerId = 0;
    QWidget::hideEvent(event);
}

void RollCaptionWindows::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    const int w = textWidth();
    const int before = textX;
    --textX;
    // Once the right end has passed the left edge the text enters again
    // from the right. Passed, not only reached: a shorter text set while
    // scrolling would otherwise never come back.
    if (textX + w <= 0)
        textX = width();
    if (textX == before - 1 && canShiftPixels()) {
        // The drawn band moves one pixel left on the backing store; only the
        // column it leaves at its right end is painted (and sent to the
        // screen) anew.
        scroll(-1, 0, QRect(textX, 0, w + 1, height()) & rect());
        return;
    }
    // Only where the text was and is now: the rest of the window is
    // unchanged.
    update(QRegion(before, 0, w, height()) + QRegion(textX, 0, w, height()));
}

// Moving drawn pixels shows the same as painting them again only over a
// plain opaque background with nothing else drawn on it: not while
// translucent (the desktop shows through), and not while the close button
// or the hover veil is up.
bool RollCaptionWindows::canShiftPixels() const
{
    return !translucent && ui->font_close_pbtn->isHidden() && styleSheet().isEmpty()
        && palette().brush(QPalette::Window).style() == Qt::SolidPattern
        && palette().color(QPalette::Window).alpha() == 255;
}

void RollCaptionWindows::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const int w = textWidth();
    if (w <= 0)
        return;
    const QSize size(qMax(1, width()), height());
    const qreal ratio = devicePixelRatioF();
    if (size != stripSize || ratio != stripRatio) {
        forgetRendering();
        stripSize = size;
        stripRatio = ratio;
    }
    // The text pixels in the window; the strips outside them are let go.
    const int shownFrom = qMax(0, -textX);
    const int shownTo = qMin(w, width() - textX);
    if (shownFrom >= shownTo) {
        forgetRendering();
        return;
    }
    const int first = shownFrom / size.width();
    const int last = (shownTo - 1) / size.width();
    for (auto it = strips.begin(); it != strips.end();)
        it = it.key() < first || it.key() > last ? strips.erase(it) : std::next(it);
    for (int index = first; index <= last; ++index) {
        const QRect place(textX + index * size.width(), 0, size.width(), size.height());
        if (event->rect().intersects(place))
            painter.drawPixmap(place.topLeft(), strip(index));
    }
}

void RollCaptionWindows::updateGrips()
{
    const int w = width() - 1;
    const int h = height() - 1;
    const int in = gripSize - 1;
    gripTopLeft = QRect(QPoint(0, 0), QPoint(in, in));
    gripBottomLeft = QRect(QPoint(0, h - in), QPoint(in, h));
    gripTopRight = QRect(QPoint(w - in, 0), QPoint(w, in));
    gripBottomRight = QRect(QPoint(w - in, h - in), QPoint(w, h));
    gripTop = QRect(QPoint(gripSize, 0), QPoint(w - gripSize, in));
    gripRight = QRect(QPoint(w - in, gripSize), QPoint(w, h - gripSize));
    gripBottom = QRect(QPoint(gripSize, h - in), QPoint(w - gripSize, h));
    gripLeft = QRect(QPoint(0, gripSize), QPoint(in, h - gripSize));
}

// Corners first, so that they win over the edges they touch.
int RollCaptionWindows::hitTest(const QPoint &pos) const
{
    const struct
    {
        const QRect &rect;
        int grip;
    } order[] = {
        { gripTopLeft, TopLeft },
        { gripTopRight, TopRight },
        { gripBottomRight, BottomRight },
        { gripBottomLeft, BottomLeft },
        { gripTop, Top },
        { gripRight, Right },
        { gripBottom, Bottom },
        { gripLeft, Left },
    };
    for (const auto &entry : order) {
        if (entry.rect.contains(pos))
            return entry.grip;
    }
    return NoGrip;
}

void RollCaptionWindows::updateCursor(int grip)
{
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor,     Qt::SizeFDiagCursor, Qt::SizeVerCursor,
        Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeFDiagCursor,
        Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    };
    const bool known = grip >= 0 && grip < int(sizeof shapes / sizeof shapes[0]);
    setCursor(known ? shapes[grip] : Qt::ArrowCursor);
}

void RollCaptionWindows::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed = true;
        pressLocalPos = event->localPos().toPoint();
        pressGlobalPos = mapToGlobal(pressLocalPos);
        pressGeometry = geometry();
        // The grip is the one the last hover move found.
        if (gripRegion == NoGrip)
            moving = true;
    }
    QWidget::mousePressEvent(event);
}

void RollCaptionWindows::mouseMoveEvent(QMouseEvent *event)
{
    if (pressed && moving) {
        // The grabbed point stays under the mouse.
        move(event->screenPos().toPoint() - pressLocalPos);
    } else if (pressed && gripRegion != NoGrip) {
        dragGlobalPos = mapToGlobal(event->localPos().toPoint());
        resizeByGrip();
    } else if (!pressed) {
        gripRegion = hitTest(event->localPos().toPoint());
        updateCursor(gripRegion);
    }
    QWidget::mouseMoveEvent(event);
}

void RollCaptionWindows::mouseReleaseEvent(QMouseEvent *event)
{
    pressed = false;
    moving = false;
    updateGrips();
    QWidget::mouseReleaseEvent(event);
}

// Each step starts again from the geometry at the press, so the result
// depends only on the whole drag.
void RollCaptionWindows::resizeByGrip()
{
    const int dx = dragGlobalPos.x() - pressGlobalPos.x();
    const int dy = dragGlobalPos.y() - pressGlobalPos.y();
    int left = pressGeometry.left();
    int top = pressGeometry.top();
    int right = pressGeometry.right();
    int bottom = pressGeometry.bottom();
    switch (gripRegion) {
    case TopLeft:
        left += dx;
        top += dy;
        break;
    case Top:
        top += dy;
        break;
    case TopRight:
        right += dx;
        top += dy;
        break;
    case Right:
        right += dx;
        break;
    case BottomRight:
        right += dx;
        bottom += dy;
        break;
    case Bottom:
        bottom += dy;
        break;
    case BottomLeft:
        left += dx;
        bottom += dy;
        break;
    case Left:
        left += dx;
        break;
    default:
        return;
    }
    QRect target(QPoint(left, top), QPoint(right, bottom));
    // Too small: the size stops at the minimum, anchored at where the
    // window is now.
    if (target.width() < minWidth) {
        target.moveLeft(geometry().left());
        target.setWidth(minWidth);
    }
    if (target.height() < minHeight) {
        target.moveTop(geometry().top());
        target.setHeight(minHeight);
    }
    setGeometry(target);
}

bool RollCaptionWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->font_widget) {
        if (event->type() == QEvent::Enter) {
            ui->font_close_pbtn->show();
            if (translucent)
                setStyleSheet(QLatin1String(hoverVeil));
            return true;
        }
        if (event->type() == QEvent::Leave) {
            ui->font_close_pbtn->hide();
            setStyleSheet(QString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
