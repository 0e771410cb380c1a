#ifndef ROLLCAPTIONWINDOWS_H
#define ROLLCAPTIONWINDOWS_H

#include <QColor>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

namespace Ui {
class RollCaptionWindows;
}

// One line of caption text over the desktop, scrolling right to left one
// pixel per tick. Frameless and on top: it is moved by dragging its inside,
// resized by eight grips along its border, and closed by a button that
// shows only under the mouse. It deletes itself when closed.
class RollCaptionWindows : public QWidget
{
    Q_OBJECT

public:
    // Grip numbers, clockwise from the top-left corner; 0 is the inside.
    enum Grip { NoGrip = 0, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

    explicit RollCaptionWindows(QWidget *parent = nullptr);
    ~RollCaptionWindows() override;

    // Set before show().
    void setCaptionFont(const QFont &font);
    void setColor(const QColor &color);
    void setInterval(int msec); // 0: the text stands still
    void setText(const QString &text);
    void setTranslucent();
    void setBackgroundColor(const QColor &color);

    QString captionText() const { return text; }
    QColor captionColor() const { return textColor; }
    int scrollInterval() const { return interval; }
    bool isTranslucent() const { return translucent; }
    int textPosition() const { return textX; }
    int scrollTimerId() const { return timerId; }
    int textWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initWindow();
    void updateGrips();
    int hitTest(const QPoint &pos) const;
    void updateCursor(int grip);
    void resizeByGrip();
    void forgetRendering();
    bool canShiftPixels() const;
    const QPixmap &strip(int index);

    Ui::RollCaptionWindows *ui;
    QString text;
    int textX = 360; // left end of the text, window pixels
    int timerId = 0;
    int interval = 0;
    bool translucent = false;
    QRect gripTopLeft;
    QRect gripBottomLeft;
    QRect gripTopRight;
    QRect gripBottomRight;
    QRect gripTop;
    QRect gripRight;
    QRect gripBottom;
    QRect gripLeft;
    // The smallest size a grip drag makes; the widget's own minimum stays
    // 0 x 0.
    int minWidth = 360;
    int minHeight = 100;
    QPoint pressGlobalPos;
    QPoint dragGlobalPos;
    QRect pressGeometry;
    bool pressed = false;
    int gripRegion = NoGrip; // found by the last hover move
    bool moving = false;
    QPoint pressLocalPos;
    QColor textColor = Qt::black;
    // The text is shaped and drawn into strips as wide as the window, each
    // once, that each tick only moves: shaping it at every tick costs more
    // than the rest together. Only the strips in view are kept, so a tick
    // of a long text costs what one of a short text does.
    int cachedWidth = -1; // -1: not measured since text or font changed
    QSize stripSize; // what the strips were drawn for: the window's size
    qreal stripRatio = 0;
    QMap<int, QPixmap> strips; // strip i holds text pixels from i * strip width
};

#endif // ROLLCAPTIONWINDOWS_H
