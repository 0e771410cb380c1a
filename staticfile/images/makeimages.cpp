// Draws the console's icons and pictures at build time:
//
//     makeimages <output directory> <file name>...
//
// Each requested name must be one of the table at the end of this file. An
// unknown name or a file that cannot be written fails the tool, so the build
// stops instead of embedding a missing picture. The toolbar icons are drawn
// on a 96 by 96 grid with a transparent background; the buttons show them at
// 70 by 70, so every shape is kept a few units clear of the edge.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>

#include <cstdio>

namespace {

// Shared palette: the toolbar icons, the badges and the logo draw with these tones, so changing a
// constant here recolours every picture that uses it.
const QColor kBlue(0x2D, 0x7F, 0xE0);
const QColor kBlueLight(0x5C, 0xA8, 0xFF);
const QColor kBlueDark(0x1F, 0x5F, 0xAF);
const QColor kBluePale(0xB8, 0xD8, 0xFA);
const QColor kSlate(0x34, 0x40, 0x4E);
const QColor kSlateLight(0x5A, 0x68, 0x7A);
const QColor kMetal(0xA7, 0xB1, 0xBD);
const QColor kGreen(0x2F, 0xA8, 0x4F);
const QColor kRed(0xE0, 0x44, 0x3C);
const QColor kOrange(0xF3, 0x9C, 0x28);
const QColor kWhite(Qt::white);

// writePicture scales the painter by the image size over this grid, so an icon drawn in 0 to 96
// units fills its image at any pixel size; for the 96 by 96 entries the scale is exactly 1.
constexpr qreal kGrid = 96.0; // design units of a toolbar icon

// A top-to-bottom gradient from a lighter to a darker tone: the flat icons
// get just enough depth to read as objects.
QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor &light, const QColor &dark)
{
    // Both end points share x 0, so the colour changes only with y. Outside top..bottom the
    // gradient's default pad spread keeps the end colours.
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    return gradient;
}

QLinearGradient blueFill(qreal top, qreal bottom)
{
    // Callers pass the shape's own top and bottom, so the whole light-to-dark ramp lands on that
    // shape and not on the whole icon.
    return verticalGradient(top, bottom, kBlueLight, kBlue);
}

QPen roundPen(const QColor &colour, qreal width)
{
    // Round caps and joins soften the ends and corners of check marks, hands and chevrons at the
    // thick stroke widths used here.
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath gearPath(const QPointF &centre, qreal outer, qreal inner, int teeth, qreal hole)
{
    // Angle per tooth: 8 teeth give pi / 4.
    const qreal pitch = 2 * M_PI / teeth;
    // Offsets of a tooth's four corners from its centre angle, in pitches:
    // the flanks slope a little so the teeth look machined, not stamped.
    const qreal corners[4][2] = { { -0.30, 0 }, { -0.17, 1 }, { 0.17, 1 }, { 0.30, 0 } };
    QPolygonF outline;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        for (const auto &corner : corners) {
            // Corners sit at -0.30, -0.17, +0.17 and +0.30 of a pitch around the tooth's centre
            // angle; the -pi / 2 puts the first tooth straight up, since y grows downwards. From
            // +0.30 of one tooth to -0.30 of the next the outline stays at the inner radius, a
            // root 0.4 pitch wide.
            const qreal angle = (tooth + corner[0]) * pitch - M_PI / 2;
            // A corner flagged 1 lies on the tooth tip (outer radius), one flagged 0 on the root
            // (inner radius).
            const qreal radius = corner[1] > 0 ? outer : inner;
            outline << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        }
    }
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    // A second subpath; the odd-even rule set just below is what turns it into a hole.
    path.addEllipse(centre, hole, hole);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

// A round badge at the lower right of an icon; the white ring keeps it apart
// from the shape it overlaps.
void drawBadge(QPainter &p, const QPointF &centre, qreal radius, const QColor &fill)
{
    // The 3.5-unit white pen gives the ring; the fill runs from an 18% lighter tone at the disc's
    // top to the given colour at its bottom.
    p.setPen(QPen(kWhite, 3.5));
    p.setBrush(verticalGradient(centre.y() - radius, centre.y() + radius, fill.lighter(118), fill));
    p.drawEllipse(centre, radius, radius);
}

void drawCheck(QPainter &p, const QPointF &centre, qreal size)
{
    // Stroke width scales with size: size 17 gives about 4.8 units. The three points run from 0.5
    // size left of centre, down to 0.38 below, up to 0.52 right and 0.36 above.
    p.setPen(roundPen(kWhite, size * 0.28));
    p.setBrush(Qt::NoBrush);
    const QPointF points[]
        = { centre + QPointF(-size * 0.5, 0), centre + QPointF(-size * 0.12, size * 0.38),
            centre + QPointF(size * 0.52, -size * 0.36) };
    p.drawPolyline(points, 3);
}

void drawCross(QPainter &p, const QPointF &centre, qreal size)
{
    p.setPen(roundPen(kWhite, size * 0.28));
    // Each arm reaches 0.4 of size from the centre, so size 17 gives a cross 13.6 units square.
    const qreal h = size * 0.4;
    p.drawLine(centre + QPointF(-h, -h), centre + QPointF(h, h));
    p.drawLine(centre + QPointF(-h, h), centre + QPointF(h, -h));
}

void drawSmallGear(QPainter &p, const QPointF &centre, qreal radius, const QColor &fill)
{
    // A white disc 3 units wider is painted first, so the gear appears cut out of whatever it
    // overlaps. For radius 14: disc 17, root 10.36, hole 4.76.
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(centre, radius + 3, radius + 3);
    p.setBrush(fill);
    p.drawPath(gearPath(centre, radius, radius * 0.74, 8, radius * 0.34));
}

// A monitor with a bezel, a blue screen and a stand; returns the screen area.
QRectF drawMonitor(QPainter &p, const QRectF &bezel)
{
    // The stand is drawn before the bezel so the bezel hides the top of the neck. For the bezel
    // (6, 14, 84, 58): bottom 72, neck 11.76 wide from 70 to 80, foot 36.96 wide from 79 to 85,
    // overlapping the neck by 1.
    p.setPen(Qt::NoPen);
    p.setBrush(kSlate);
    const qreal neckWidth = bezel.width() * 0.14;
    p.drawRect(QRectF(bezel.center().x() - neckWidth / 2, bezel.bottom() - 2, neckWidth, 10));
    p.drawRoundedRect(QRectF(bezel.center().x() - bezel.width() * 0.22, bezel.bottom() + 7,
                             bezel.width() * 0.44, 6),
                      3, 3);
    p.drawRoundedRect(bezel, 5, 5);
    // Inset 5 on every side; returned so callers draw on the glass.
    const QRectF screen = bezel.adjusted(5, 5, -5, -5);
    p.setBrush(blueFill(screen.top(), screen.bottom()));
    p.drawRoundedRect(screen, 2, 2);
    return screen;
}

// Plug and socket on one axis; gap 0 joins them, a wider gap shows the
// prongs with a spark between the halves.
void drawPlugPair(QPainter &p, qreal gap)
{
    // save and restore confine the translate and rotate to the pair, so the badge drawn afterwards
    // uses plain icon coordinates. After rotating by -45 degrees the pair's x axis runs from lower
    // left to upper right through (47, 45).
    p.save();
    p.translate(47, 45);
    p.rotate(-45);
    p.setPen(roundPen(kSlate, 7));
    // Each cable ends inside its own half: the plug body spans -31 - gap to -6 - gap, the socket
    // -6 + gap to 20 + gap. The two faces therefore meet at -6 when gap is 0 and stand 2 * gap
    // apart otherwise.
    p.drawLine(QPointF(-50, 0), QPointF(-24 - gap, 0));
    p.drawLine(QPointF(18 + gap, 0), QPointF(50, 0));

    p.setPen(Qt::NoPen);
    p.setBrush(kMetal);
    // Prongs run from -9 - gap to 8 - gap. With gap 0 their tips lie inside the socket, which is
    // drawn later and hides them; with gap 9 they span -18 to -1 and the socket starts at 3, so
    // the exposed metal shows.
    p.drawRoundedRect(QRectF(-9 - gap, -9, 17, 5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(-9 - gap, 4, 17, 5), 1.5, 1.5);

    // Plug body, then a darker strain relief behind it at -36 - gap and two pale grip lines across
    // the body.
    p.setBrush(verticalGradient(-14, 14, kBlueLight, kBlueDark));
    p.drawRoundedRect(QRectF(-31 - gap, -14, 25, 28), 5, 5);
    p.setBrush(kBlueDark);
    p.drawRoundedRect(QRectF(-36 - gap, -8, 7, 16), 2, 2);
    p.setPen(QPen(kBluePale, 2));
    p.drawLine(QPointF(-22 - gap, -8), QPointF(-22 - gap, 8));
    p.drawLine(QPointF(-16 - gap, -8), QPointF(-16 - gap, 8));

    p.setPen(Qt::NoPen);
    // Socket body, drawn after the prongs so that it covers them when the halves are joined; its
    // two holes face the plug.
    p.setBrush(verticalGradient(-15, 15, kSlateLight, kSlate));
    p.drawRoundedRect(QRectF(-6 + gap, -15, 26, 30), 5, 5);
    p.setBrush(QColor(0x1E, 0x26, 0x30));
    p.drawRoundedRect(QRectF(-4 + gap, -9, 4, 5), 1, 1);
    p.drawRoundedRect(QRectF(-4 + gap, 4, 4, 5), 1, 1);

    // Sparks only for an open pair: three short strokes on each side of the axis, mirrored through
    // side, starting at 18 units off the axis, just outside the bodies' 15-unit half height.
    if (gap > 0) {
        p.setPen(roundPen(kOrange, 3));
        const qreal x = gap / 2 - 2;
        for (int side : { -1, 1 }) {
            p.drawLine(QPointF(x, side * 19), QPointF(x, side * 26));
            p.drawLine(QPointF(x - 6, side * 18), QPointF(x - 10, side * 23));
            p.drawLine(QPointF(x + 6, side * 18), QPointF(x + 10, side * 23));
        }
    }
    p.restore();
}

void drawConnect(QPainter &p)
{
    // Centre 73 and radius 17 keep the badge inside 90, six units clear of the 96 edge.
    drawPlugPair(p, 0);
    drawBadge(p, QPointF(73, 73), 17, kGreen);
    drawCheck(p, QPointF(73, 73), 17);
}

void drawDisconnect(QPainter &p)
{
    // Gap 9 parts the halves by 18 units and switches on the sparks.
    drawPlugPair(p, 9);
    drawBadge(p, QPointF(73, 73), 17, kRed);
    drawCross(p, QPointF(73, 73), 17);
}

void drawLinkSettings(QPainter &p)
{
    p.setPen(Qt::NoPen);
    // The gear spans 7 to 77 (centre 42, outer radius 35); the fill range 8 to 78 matches that
    // span.
    p.setBrush(blueFill(8, 78));
    p.drawPath(gearPath(QPointF(42, 42), 35, 27, 8, 11));

    // A nine-pin serial connector in front of the gear: metal shell, dark
    // insulator, white pins.
    const auto trapezoid = [](qreal left, qreal top, qreal right, qreal bottom, qreal slant) {
        // Top edge full width; the bottom edge is pulled in by slant on each side, so the shape
        // narrows downwards.
        QPainterPath path;
        path.moveTo(left, top);
        path.lineTo(right, top);
        path.lineTo(right - slant, bottom);
        path.lineTo(left + slant, bottom);
        path.closeSubpath();
        return path;
    };
    // The white outline separates the connector from the gear behind it. Shell 48..94 by 58..90;
    // the dark insulator is inset inside it.
    p.setPen(QPen(kWhite, 3.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(verticalGradient(58, 90, QColor(0xC9, 0xD1, 0xDA), kMetal));
    p.drawPath(trapezoid(48, 58, 94, 90, 6));
    p.setPen(QPen(kSlate, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.setBrush(kSlate);
    p.drawPath(trapezoid(54, 63, 88, 84, 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // Five pins at x 59 to 83 step 6 on the upper row and four at 62 to 80 on the lower, offset by
    // half a step: nine in all.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(59 + i * 6, 68.5), 2.2, 2.2);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(62 + i * 6, 78.5), 2.2, 2.2);
}

void drawWallSettings(QPainter &p)
{
    // Stand first: the neck runs 66 to 80 and the frame, ending at 69, covers its top.
    p.setPen(Qt::NoPen);
    p.setBrush(kSlate);
    p.drawRect(QRectF(42, 66, 12, 14));
    p.drawRoundedRect(QRectF(26, 78, 44, 7), 3, 3);
    const QRectF frame(5, 9, 86, 60);
    p.drawRoundedRect(frame, 4, 4);

    // One gradient across all nine tiles: a single picture split over the
    // screens of the wall.
    QLinearGradient picture(frame.topLeft(), frame.bottomRight());
    picture.setColorAt(0, kBlueLight);
    picture.setColorAt(0.55, kBlue);
    picture.setColorAt(1, kBlueDark);
    p.setBrush(picture);
    const QRectF inner = frame.adjusted(3, 3, -3, -3);
    const qreal gapSize = 2;
    // The inner area is 80 by 54 after the 3-unit inset; minus two 2-unit gaps each tile is (80 -
    // 4) / 3 ≈ 25.3 wide and (54 - 4) / 3 ≈ 16.7 tall.
    const qreal w = (inner.width() - 2 * gapSize) / 3;
    const qreal h = (inner.height() - 2 * gapSize) / 3;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(inner.left() + column * (w + gapSize),
                              inner.top() + row * (h + gapSize), w, h));

    // Drawn last so its white disc cuts into the frame's lower right corner.
    drawSmallGear(p, QPointF(78, 76), 14, kOrange);
}

void drawMatrixConfig(QPainter &p)
{
    const qreal rows[4] = { 24, 40, 56, 72 };
    // A permutation: each output row is used by exactly one input row, so the lines cross without
    // two meeting at one end.
    const int routes[4] = { 2, 0, 3, 1 }; // output row of each input row

    // Input stubs in blue at x 8..26, output stubs in orange at 70..88; the housing drawn later
    // (24..72) covers their inner ends.
    p.setPen(roundPen(kBlue, 5));
    for (qreal y : rows)
        p.drawLine(QPointF(8, y), QPointF(26, y));
    p.setPen(roundPen(kOrange, 5));
    for (qreal y : rows)
        p.drawLine(QPointF(70, y), QPointF(88, y));
    p.setPen(Qt::NoPen);
    for (qreal y : rows) {
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(7, y), 4.5, 4.5);
        p.setBrush(kOrange);
        p.drawEllipse(QPointF(89, y), 4.5, 4.5);
    }

    p.setBrush(verticalGradient(12, 84, kSlateLight, kSlate));
    p.drawRoundedRect(QRectF(24, 12, 48, 72), 7, 7);
    p.setPen(roundPen(kBluePale, 3));
    // Each line goes from its input row at x 31 to the routed output row at x 65; input 0 (y 24)
    // ends at row 2 (y 56).
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(31, rows[i]), QPointF(65, rows[routes[i]]));
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // White dots at both ends cover the line caps where the crossings start and end.
    for (qreal y : rows) {
        p.drawEllipse(QPointF(31, y), 3, 3);
        p.drawEllipse(QPointF(65, y), 3, 3);
    }
}

void drawAdministrator(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(blueFill(12, 48));
    p.drawEllipse(QPointF(40, 29), 17, 17);
    QPainterPath body;
    // Straight sides from 88 up to 78, and two cubic curves that meet at (40, 52) to form the
    // shoulders.
    body.moveTo(8, 88);
    body.lineTo(8, 78);
    body.cubicTo(8, 60, 22, 52, 40, 52);
    body.cubicTo(58, 52, 72, 60, 72, 78);
    body.lineTo(72, 88);
    body.closeSubpath();
    p.setBrush(blueFill(52, 88));
    p.drawPath(body);

    QPainterPath shield;
    // Shield from its top at y 48 to its point at (72, 92); the white pen keeps it apart from the
    // body it overlaps.
    shield.moveTo(72, 48);
    shield.lineTo(89, 54);
    shield.lineTo(89, 68);
    shield.cubicTo(89, 80, 82, 87, 72, 92);
    shield.cubicTo(62, 87, 55, 80, 55, 68);
    shield.lineTo(55, 54);
    shield.closeSubpath();
    p.setPen(QPen(kWhite, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(verticalGradient(48, 92, kOrange.lighter(115), kOrange));
    p.drawPath(shield);
    drawCheck(p, QPointF(72, 69), 16);
}

void drawVersion(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(blueFill(8, 88));
    p.drawEllipse(QPointF(48, 48), 40, 40);
    // A white dot over a rounded stem on a disc of radius 40 centred in the grid.
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(48, 27), 6.5, 6.5);
    p.drawRoundedRect(QRectF(42, 40, 12, 36), 4, 4);
}

void drawPlayer(QPainter &p)
{
    const QRectF body(6, 16, 84, 64);
    QPainterPath outline;
    outline.addRoundedRect(body, 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(body.top(), body.bottom(), QColor(0xFF, 0x80, 0x4A),
                                QColor(0xE4, 0x4E, 0x2A)));
    p.drawPath(outline);

    // Film strips along the top and bottom edge, with their sprocket holes.
    p.save();
    // The clip makes the dark strips follow the body's rounded corners; restore drops the clip
    // before the holes are drawn.
    p.setClipPath(outline);
    p.setBrush(QColor(0xA8, 0x32, 0x18));
    p.drawRect(QRectF(body.left(), body.top(), body.width(), 12));
    p.drawRect(QRectF(body.left(), body.bottom() - 12, body.width(), 12));
    p.restore();
    p.setBrush(QColor(0xFF, 0xE6, 0xD8));
    // Seven holes at x 13 to 85 step 12, each 3.5 units in from its edge and 5 units tall inside a
    // 12-unit strip.
    for (int i = 0; i < 7; ++i) {
        const qreal x = 13 + i * 12;
        p.drawRoundedRect(QRectF(x - 3, body.top() + 3.5, 6, 5), 1, 1);
        p.drawRoundedRect(QRectF(x - 3, body.bottom() - 8.5, 6, 5), 1, 1);
    }

    QPolygonF triangle;
    triangle << QPointF(40, 36) << QPointF(40, 60) << QPointF(61, 48);
    // The 4-unit pen with round joins rounds the triangle's corners.
    p.setPen(QPen(kWhite, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kWhite);
    p.drawPolygon(triangle);
}

void drawAddress(QPainter &p)
{
    const QRectF screen = drawMonitor(p, QRectF(6, 14, 84, 58));
    // A faint white cross (alpha 90) through the screen's centre splits it into four.
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    p.drawLine(QPointF(screen.center().x(), screen.top()),
               QPointF(screen.center().x(), screen.bottom()));
    p.drawLine(QPointF(screen.left(), screen.center().y()),
               QPointF(screen.right(), screen.center().y()));

    // A map pin: the screen that answers to an address.
    const QPointF head(48, 33);
    const qreal r = 15;
    QPainterPath circle;
    circle.addEllipse(head, r, r);
    QPainterPath point;
    // The triangle's upper corners sit at ±0.87 r and +0.5 r, on the circle 30 degrees below
    // horizontal, so its sides leave the circle smoothly; the tip at 1.95 r below the head lands
    // at y 62.25, inside the screen's bottom at 67.
    point.moveTo(head + QPointF(-r * 0.87, r * 0.5));
    point.lineTo(head + QPointF(r * 0.87, r * 0.5));
    point.lineTo(head + QPointF(0, r * 1.95));
    point.closeSubpath();
    // The union gives one outline, so the white pen draws a single contour and no line across the
    // joint.
    const QPainterPath pin = circle.united(point);
    p.setPen(QPen(kWhite, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The gradient spans from the circle's top to 2 r below its centre, most of the pin's height.
    p.setBrush(verticalGradient(head.y() - r, head.y() + 2 * r, kRed.lighter(115), kRed));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(head, 5.5, 5.5);
}

void drawTiming(QPainter &p)
{
    const QPointF centre(44, 45);
    p.setPen(QPen(kBlue, 7));
    p.setBrush(kWhite);
    p.drawEllipse(centre, 35, 35);
    // Twelve ticks at 30-degree steps; i % 3 == 0 picks the four quarter marks, which start at 23
    // instead of 26 and so are longer.
    p.setPen(roundPen(kSlateLight, 3));
    for (int i = 0; i < 12; ++i) {
        const qreal angle = i * M_PI / 6;
        const qreal inner = i % 3 == 0 ? 23 : 26;
        p.drawLine(centre + QPointF(inner * qCos(angle), inner * qSin(angle)),
                   centre + QPointF(28 * qCos(angle), 28 * qSin(angle)));
    }
    p.setPen(roundPen(kSlate, 5));
    p.drawLine(centre, centre + QPointF(-13, -8)); // hour hand near ten
    p.setPen(roundPen(kSlate, 4));
    p.drawLine(centre, centre + QPointF(0, -21));
    p.setPen(Qt::NoPen);
    p.setBrush(kSlate);
    p.drawEllipse(centre, 4, 4);

    const QPointF badge(73, 73);
    drawBadge(p, badge, 18, kGreen);
    p.setPen(roundPen(kWhite, 3.5));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, counter-clockwise from three o'clock: starting at
    // 125 and spanning 290 leaves a gap from 55 to 125 degrees, centred straight up, where the
    // vertical stroke goes.
    p.drawArc(QRectF(badge.x() - 9, badge.y() - 8, 18, 18), 125 * 16, 290 * 16);
    p.drawLine(badge + QPointF(0, -11), badge + QPointF(0, -1));
}

void drawSubtitle(QPainter &p)
{
    // Built as drawMonitor does but without a stand and with a taller bezel.
    const QRectF bezel(6, 14, 84, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(kSlate);
    p.drawRoundedRect(bezel, 7, 7);
    const QRectF screen = bezel.adjusted(5, 5, -5, -5);
    p.setBrush(blueFill(screen.top(), screen.bottom()));
    p.drawRoundedRect(screen, 3, 3);

    // A letter T above two caption lines.
    p.setBrush(QColor(255, 255, 255, 200));
    // The T's bar (35..61) and stem (45..51) are both centred on x 48, as are the caption lines
    // below (17 + 31 and 27 + 21).
    p.drawRoundedRect(QRectF(35, 25, 26, 6), 2, 2);
    p.drawRoundedRect(QRectF(45, 25, 6, 21), 2, 2);
    p.setBrush(kWhite);
    p.drawRoundedRect(QRectF(17, 52, 62, 7), 3.5, 3.5);
    p.drawRoundedRect(QRectF(27, 63, 42, 7), 3.5, 3.5);
}

void drawRemote(QPainter &p)
{
    p.setPen(roundPen(kBlue, 3.5));
    p.setBrush(Qt::NoBrush);
    const QPointF source(48, 22);
    // Two arcs from 50 degrees spanning 80, so each is centred straight up above the remote's top.
    for (qreal r : { 8.0, 15.0 })
        p.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 50 * 16, 80 * 16);

    const QRectF body(28, 26, 40, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(verticalGradient(body.top(), body.bottom(), kSlateLight, kSlate));
    p.drawRoundedRect(body, 12, 12);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(48, 37), 5, 5);
    p.setBrush(QColor(0x6E, 0x7D, 0x90));
    p.drawEllipse(QPointF(48, 56), 12, 12);
    p.setBrush(kBlueLight);
    p.drawEllipse(QPointF(48, 56), 5, 5);
    p.setBrush(kMetal);
    // Two rows of three keys at x 33.5, 44.5 and 55.5; the last ends at 62.5, inside the body's
    // 28..68.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRoundedRect(QRectF(33.5 + column * 11, 73 + row * 8, 7, 4.5), 2, 2);
}

void drawLanguage(QPainter &p)
{
    const QPointF centre(48, 48);
    const qreal r = 39;
    QPainterPath globe;
    globe.addEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(blueFill(centre.y() - r, centre.y() + r));
    p.drawPath(globe);

    p.save();
    // The clip trims the grid lines and their caps to the globe; restore lifts it so the rim drawn
    // next is not cut.
    p.setClipPath(globe);
    p.setPen(QPen(kWhite, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r * 0.45, r);
    p.drawLine(QPointF(centre.x(), centre.y() - r), QPointF(centre.x(), centre.y() + r));
    p.drawLine(QPointF(centre.x() - r, centre.y()), QPointF(centre.x() + r, centre.y()));
    for (int side : { -1, 1 }) {
        const qreal y = centre.y() + side * r * 0.52;
        // Half-chord of a circle at 0.52 r from the centre: r * sqrt(1 - 0.27) ≈ 0.854 r, so each
        // parallel ends on the rim.
        const qreal half = r * qSqrt(1 - 0.52 * 0.52);
        p.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    p.restore();
    p.setPen(QPen(kBlueDark, 3));
    p.setBrush(Qt::NoBrush);
    // At r - 1.5 the 3-unit rim lies just inside the globe's edge.
    p.drawEllipse(centre, r - 1.5, r - 1.5);
}

void drawSkin(QPainter &p)
{
    QPainterPath board;
    board.addEllipse(QRectF(7, 14, 82, 68));
    QPainterPath hole;
    hole.addEllipse(QPointF(31, 62), 8, 8);
    QPainterPath notch;
    notch.addEllipse(QPointF(14, 74), 11, 11);
    // Two subtractions leave a hole near the lower left and a bite out of the board's lower left
    // edge.
    board = board.subtracted(hole).subtracted(notch);
    p.setPen(QPen(QColor(0xC4, 0x9A, 0x5C), 3));
    p.setBrush(verticalGradient(14, 82, QColor(0xFA, 0xE6, 0xC0), QColor(0xEE, 0xCC, 0x92)));
    p.drawPath(board);

    const struct
    {
        QPointF centre;
        QColor colour;
    } dots[] = {
        { QPointF(31, 35), kRed },
        { QPointF(51, 27), QColor(0xF7, 0xC9, 0x2A) },
        { QPointF(70, 35), kGreen },
        { QPointF(75, 55), kBlue },
        { QPointF(56, 66), QColor(0x8E, 0x4C, 0xD0) },
    };
    p.setPen(Qt::NoPen);
    for (const auto &dot : dots) {
        p.setBrush(dot.colour);
        p.drawEllipse(dot.centre, 7.5, 7.5);
    }
}

// Additive mixing of the three primaries, as the picture window's colour
// adjustment works on them.
void drawRgb(QPainter &p, const QSize &size)
{
    // The black ground first, then additive blending: where discs overlap their channels add, red
    // and green giving yellow and all three white.
    p.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    const qreal r = size.height() * 0.29;
    const QPointF centre(size.width() / 2.0, size.height() * 0.52);
    // The offsets are d times (±cos 30, -sin 30) and (0, 1), three centres 120 degrees apart at
    // distance d. For 180 by 160: r ≈ 46.4, d ≈ 28.8, centre (90, 83.2).
    const qreal d = r * 0.62;
    const struct
    {
        QPointF offset;
        QColor colour;
    } lamps[] = {
        { QPointF(-d * 0.87, -d * 0.5), Qt::red },
        { QPointF(d * 0.87, -d * 0.5), Qt::green },
        { QPointF(0, d), Qt::blue },
    };
    for (const auto &lamp : lamps) {
        p.setBrush(lamp.colour);
        p.drawEllipse(centre + lamp.offset, r, r);
    }
}

// The step buttons: a ring with the sign, filled on hover.
void drawStep(QPainter &p, const QSize &size, const QColor &colour, bool plus, bool hover)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // Radius width / 2 - 1.2 keeps the 1.6-wide ring inside the image: for 18 pixels r = 7.8 and
    // the stroke reaches 8.6 of 9.
    const qreal r = size.width() / 2.0 - 1.2;
    p.setPen(QPen(colour, 1.6));
    p.setBrush(hover ? QBrush(colour) : QBrush(QColor(255, 255, 255, 200)));
    p.drawEllipse(centre, r, r);
    // Hover swaps the roles: a filled disc with a white sign instead of a translucent white disc
    // with a coloured sign. Flat caps end each arm exactly 0.55 r from the centre, about 4.3
    // pixels at 18.
    p.setPen(QPen(hover ? kWhite : colour, 2.2, Qt::SolidLine, Qt::FlatCap));
    const qreal arm = r * 0.55;
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    if (plus)
        p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

// A ring with a dot, lit from above towards the skin's pale tone.
void drawSliderHandle(QPainter &p, const QSize &size, const QColor &ring, const QColor &pale)
{
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    // For 18 pixels r = 7.5 and the 2-wide ring reaches 8.5; the centre dot has radius 0.35 r,
    // about 2.6.
    const qreal r = size.width() / 2.0 - 1.5;
    p.setPen(QPen(ring, 2));
    p.setBrush(verticalGradient(0, size.height(), kWhite, pale));
    p.drawEllipse(centre, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(ring);
    p.drawEllipse(centre, r * 0.35, r * 0.35);
}

void drawDownArrow(QPainter &p, const QSize &size, const QColor &colour)
{
    p.setPen(roundPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    const qreal w = size.width();
    const qreal h = size.height();
    // A chevron; at 12 pixels its points are (2.4, 4.2), (6, 7.8) and (9.6, 4.2).
    const QPointF points[]
        = { QPointF(w * 0.2, h * 0.35), QPointF(w * 0.5, h * 0.65), QPointF(w * 0.8, h * 0.35) };
    p.drawPolyline(points, 3);
}

// The title icon: a small two-by-two wall, readable on light and dark bars.
void drawTitleIcon(QPainter &p, const QSize &size)
{
    // Inset by half a pixel so the 1-pixel border falls on pixel centres.
    const QRectF box(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(QPen(kWhite, 1));
    p.setBrush(verticalGradient(0, size.height(), kBlueLight, kBlueDark));
    p.drawRoundedRect(box, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    // For 16 pixels each cell is (16 - 7) / 2 = 4.5, placed at 3 and 8.5 with a 1-pixel gap; the
    // grid ends at 13, leaving 3 pixels on each side.
    const qreal cell = (size.width() - 7) / 2.0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            p.drawRect(QRectF(3 + column * (cell + 1), 3 + row * (cell + 1), cell, cell));
}

// The default logo: a mark without words (the console's own title is shown
// beside it): a three-by-three wall on a stand, all screens showing one
// picture, with a soft floor shadow.
void drawLogo(QPainter &p, const QSize &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    p.fillRect(QRectF(0, 0, w, h), verticalGradient(0, h, kWhite, QColor(0xE4, 0xEE, 0xFB)));

    // All sizes are fractions of the height, centred horizontally: for 342 by 288 the wall is
    // 241.9 by 172.8 at (50.0, 34.6).
    const QRectF wall(w * 0.5 - h * 0.42, h * 0.12, h * 0.84, h * 0.6);

    // Shadow on the floor, then the stand.
    QRadialGradient shadow(QPointF(w * 0.5, h * 0.87), h * 0.4);
    shadow.setColorAt(0, QColor(0x15, 0x42, 0x8B, 70));
    shadow.setColorAt(1, QColor(0x15, 0x42, 0x8B, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(w * 0.5, h * 0.87), h * 0.4, h * 0.05);
    p.setBrush(verticalGradient(wall.bottom(), h * 0.86, kSlateLight, kSlate));
    p.drawRect(QRectF(w * 0.5 - h * 0.03, wall.bottom(), h * 0.06, h * 0.12));
    p.drawRoundedRect(QRectF(w * 0.5 - h * 0.16, h * 0.84, h * 0.32, h * 0.035), 3, 3);

    // The bezel of the whole wall.
    p.setBrush(kSlate);
    // The bezel grows the wall by 0.02 h on every side, about 5.8 pixels at 288.
    p.drawRoundedRect(wall.adjusted(-h * 0.02, -h * 0.02, h * 0.02, h * 0.02), 6, 6);

    // Nine screens, one picture across them.
    QLinearGradient picture(wall.topLeft(), wall.bottomRight());
    picture.setColorAt(0, kBlueLight);
    picture.setColorAt(0.55, kBlue);
    picture.setColorAt(1, QColor(0x13, 0x3F, 0x7F));
    p.setBrush(picture);
    // Gap 0.012 h, about 3.5 pixels at 288; each screen gets a third of what the two gaps leave.
    const qreal gapSize = h * 0.012;
    const qreal cw = (wall.width() - 2 * gapSize) / 3;
    const qreal ch = (wall.height() - 2 * gapSize) / 3;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRoundedRect(QRectF(wall.left() + column * (cw + gapSize),
                                     wall.top() + row * (ch + gapSize), cw, ch),
                              2, 2);

    // A light sweep over the glass, so the wall reads as lit screens.
    QPainterPath glare;
    glare.moveTo(wall.left(), wall.top());
    glare.lineTo(wall.left() + wall.width() * 0.55, wall.top());
    glare.lineTo(wall.left() + wall.width() * 0.3, wall.bottom());
    glare.lineTo(wall.left(), wall.bottom());
    glare.closeSubpath();
    // Clipped to the wall so the sweep cannot spill onto the bezel; clipping is turned off once
    // the glare is drawn.
    p.setClipRect(wall);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawPath(glare);
    p.setClipping(false);
}

using IconPainter = void (*)(QPainter &);
using PicturePainter = void (*)(QPainter &, const QSize &);

// writePicture calls icon when it is set and picture otherwise, so each table entry sets one of
// the two.
struct Picture
{
    const char *file;
    int width;
    int height;
    IconPainter icon; // drawn on the 96-unit grid, scaled to the size
    PicturePainter picture; // drawn at the size itself
};

// The style sheets' pictures, one set per skin: a blue control on the black
// skin's grey windows reads as left over. The black greys are its sheet's
// own: the title bar's dark for the arrow, the labels' for the step signs,
// a hovered button's border for the slider ring.
const QColor kSkinBlueStep(0x2F, 0x6F, 0xC8);
const QColor kSkinBlueRing(0x48, 0x76, 0xBA);
const QColor kSkinBluePale(0xE3, 0xEF, 0xFF);
const QColor kSkinBlueArrow(0x2F, 0x4F, 0x7F);
const QColor kSkinBlackStep(0x4A, 0x4D, 0x55);
const QColor kSkinBlackRing(0x5F, 0x62, 0x6A);
const QColor kSkinBlackPale(0xDC, 0xDC, 0xDE);
const QColor kSkinBlackArrow(0x45, 0x48, 0x4E);

// The table stores plain function pointers that carry no state, so each skin and state gets its
// own named function over the shared painters.
void drawMinus(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlueStep, false, false);
}
void drawMinusHover(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlueStep, false, true);
}
void drawPlus(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlueStep, true, false);
}
void drawPlusHover(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlueStep, true, true);
}
void drawSliderHandleBlue(QPainter &p, const QSize &s)
{
    drawSliderHandle(p, s, kSkinBlueRing, kSkinBluePale);
}
void drawDownArrowBlue(QPainter &p, const QSize &s)
{
    drawDownArrow(p, s, kSkinBlueArrow);
}

void drawMinusBlack(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlackStep, false, false);
}
void drawMinusHoverBlack(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlackStep, false, true);
}
void drawPlusBlack(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlackStep, true, false);
}
void drawPlusHoverBlack(QPainter &p, const QSize &s)
{
    drawStep(p, s, kSkinBlackStep, true, true);
}
void drawSliderHandleBlack(QPainter &p, const QSize &s)
{
    drawSliderHandle(p, s, kSkinBlackRing, kSkinBlackPale);
}
void drawDownArrowBlack(QPainter &p, const QSize &s)
{
    drawDownArrow(p, s, kSkinBlackArrow);
}

const Picture pictures[] = {
    { "connect.png", 96, 96, drawConnect, nullptr },
    { "disconnect.png", 96, 96, drawDisconnect, nullptr },
    { "linksettings.png", 96, 96, drawLinkSettings, nullptr },
    { "wallsettings.png", 96, 96, drawWallSettings, nullptr },
    { "matrixconfig.png", 96, 96, drawMatrixConfig, nullptr },
    { "administrator.png", 96, 96, drawAdministrator, nullptr },
    { "version.png", 96, 96, drawVersion, nullptr },
    { "player.png", 96, 96, drawPlayer, nullptr },
    { "address.png", 96, 96, drawAddress, nullptr },
    { "timing.png", 96, 96, drawTiming, nullptr },
    { "subtitle.png", 96, 96, drawSubtitle, nullptr },
    { "remote.png", 96, 96, drawRemote, nullptr },
    { "language.png", 96, 96, drawLanguage, nullptr },
    { "skin.png", 96, 96, drawSkin, nullptr },
    { "logo.jpg", 342, 288, nullptr, drawLogo },
    { "rgb.png", 180, 160, nullptr, drawRgb },
    { "minus-blue.png", 18, 18, nullptr, drawMinus },
    { "minus-blue1.png", 18, 18, nullptr, drawMinusHover },
    { "plus-blue.png", 18, 18, nullptr, drawPlus },
    { "plus-blue1.png", 18, 18, nullptr, drawPlusHover },
    { "sliderImage.png", 18, 18, nullptr, drawSliderHandleBlue },
    { "downarrow.png", 12, 12, nullptr, drawDownArrowBlue },
    { "minus-black.png", 18, 18, nullptr, drawMinusBlack },
    { "minus-black1.png", 18, 18, nullptr, drawMinusHoverBlack },
    { "plus-black.png", 18, 18, nullptr, drawPlusBlack },
    { "plus-black1.png", 18, 18, nullptr, drawPlusHoverBlack },
    { "sliderImage-black.png", 18, 18, nullptr, drawSliderHandleBlack },
    { "downarrow-black.png", 12, 12, nullptr, drawDownArrowBlack },
    { "title_16.png", 16, 16, nullptr, drawTitleIcon },
};

const Picture *findPicture(const QString &file)
{
    // A linear search, case-sensitive and exact; the first entry with the name wins.
    for (const Picture &picture : pictures)
        if (file == QLatin1String(picture.file))
            return &picture;
    return nullptr;
}

bool writePicture(const Picture &picture, const QString &path)
{
    const QSize size(picture.width, picture.height);
    const bool jpeg = path.endsWith(QLatin1String(".jpg"));
    // JPEG has no alpha, so a .jpg starts white and every other picture starts transparent.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(jpeg ? Qt::white : Qt::transparent);
    {
        // The painter lives in its own block, so it has finished painting before the image is
        // converted and saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (picture.icon) {
            // Maps the 96-unit grid onto the image: 96 / 96 = 1 for every icon in the table.
            p.scale(size.width() / kGrid, size.height() / kGrid);
            picture.icon(p);
        } else {
            picture.picture(p, size);
        }
    }
    if (jpeg)
        return image.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 92);
    return image.save(path, "PNG");
}

// The tool never shows a window, so a build machine without a runtime
// directory is normal: that one warning is dropped, everything else passes.
void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only this one message, matched by its start, is dropped.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // qFormatLogMessage applies the usual message pattern before the text goes to standard error.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char *argv[])
{
    // Text and the JPEG writer need a GUI application; the offscreen
    // platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application exists, so messages printed during its start are filtered
    // too.
    qInstallMessageHandler(filterMessages);
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // An output directory and at least one name are needed; a usage error exits with 2, any other
    // failure with 1.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: makeimages <output directory> <file name>...\n");
        return 2;
    }
    const QDir out(args.at(1));
    // mkpath also creates any missing parent directories.
    if (!out.exists() && !QDir().mkpath(out.path())) {
        std::fprintf(stderr, "makeimages: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    // Names are handled in order and the tool stops at the first unknown name or failed write;
    // files written before it stay on disk.
    for (int i = 2; i < args.size(); ++i) {
        const Picture *picture = findPicture(args.at(i));
        if (!picture) {
            std::fprintf(stderr, "makeimages: no drawing for %s\n", qPrintable(args.at(i)));
            return 1;
        }
        // The name is joined to the output directory as given, so it must be a plain file name
        // from the table.
        const QString path = out.filePath(args.at(i));
        if (!writePicture(*picture, path)) {
            std::fprintf(stderr, "makeimages: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
