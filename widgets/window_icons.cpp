/*
 * Paints small pictures as vector shapes, on a canvas 16 units wide and high with y growing
 * downward. One lookup function turns an icon number into a pointer to a drawing function, and the
 * caller then runs that function with its own painter. The drawings share two colours and a few
 * helpers for axes, lens, rose and letter badge. They keep no state, but they leave their last
 * pen, brush and font set on the painter, so each drawing sets what its own shapes need.
 */
#include "widgets/window_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/program_icons.h"

namespace ui {
namespace {

const QColor kInk(50, 70, 95);
const QColor kAccent(40, 150, 220);

// A vertical and a horizontal axis from the lower left.
void DrawAxes(QPainter& painter) {
  // A line one unit wide centred on 1.5 covers exactly 1 to 2, so at normal scale it fills one
  // pixel column instead of half of two.
  painter.setPen(QPen(kInk, 1));
  painter.drawLine(QPointF(1.5, 1), QPointF(1.5, 14.5));
  painter.drawLine(QPointF(1.5, 14.5), QPointF(15, 14.5));
}

// Axes with a rising line.
void DrawGraphical(QPainter& painter) {
  DrawAxes(painter);
  painter.setPen(QPen(kAccent, 1.5));
  painter.drawPolyline(QPolygonF({QPointF(4, 11), QPointF(7, 8), QPointF(10, 9), QPointF(14, 3)}));
}

// A table of three rows and two columns under a header row.
void DrawTabular(QPainter& painter) {
  // The header's tint goes down first so that the frame and grid lines stay visible over its
  // edges.
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent.lighter(150));
  painter.drawRect(QRectF(1.5, 2.5, 13, 3));
  painter.setPen(QPen(kInk, 1));
  // Without this the frame would be filled with the tint and cover the whole table.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(1.5, 2.5, 13, 11));
  // 5.5 is the lower edge of the header (2.5 + 3); the other two lines split the rest into rows.
  for (const double at : {5.5, 8.5, 11.0}) {
    painter.drawLine(QPointF(1.5, at), QPointF(14.5, at));
  }
  painter.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 13.5));
}

// Two arrows in opposite directions.
void DrawSwap(QPainter& painter) {
  painter.setPen(QPen(kInk, 1.5));
  painter.drawLine(QPointF(2, 5), QPointF(13, 5));
  painter.drawLine(QPointF(3, 11), QPointF(14, 11));
  painter.setPen(Qt::NoPen);
  painter.setBrush(kInk);
  // Each head overlaps the end of its shaft: this one spans x 11 to 15 while the shaft stops at
  // 13, so no blunt line end shows at the tip.
  painter.drawPolygon(QPolygonF({QPointF(15, 5), QPointF(11, 2), QPointF(11, 8)}));
  painter.drawPolygon(QPolygonF({QPointF(1, 11), QPointF(5, 8), QPointF(5, 14)}));
}

// A magnifying glass, with its mark in the lens.
void DrawMagnifier(QPainter& painter, char mark) {
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
  painter.setPen(QPen(kInk, 2.5));
  painter.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
  painter.setPen(QPen(kAccent, 1.5));
  // 'a' gives a square, '+' both strokes, and any other character only the horizontal stroke,
  // which serves as the minus. All are centred on (6, 6), the middle of the lens.
  if (mark == 'a') {
    painter.drawRect(QRectF(4, 4, 4, 4));
    return;
  }
  painter.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
  if (mark == '+') {
    painter.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
  }
}

// These wrappers fix the mark, because the lookup can only return functions that take a painter
// alone.
void DrawZoomAll(QPainter& painter) { DrawMagnifier(painter, 'a'); }
void DrawZoomIn(QPainter& painter) { DrawMagnifier(painter, '+'); }
void DrawZoomOut(QPainter& painter) { DrawMagnifier(painter, '-'); }

// Two overlapping series of points.
void DrawComparison(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  for (const QPointF& at : {QPointF(3, 12), QPointF(6, 9), QPointF(9, 7), QPointF(12, 4)}) {
    painter.drawEllipse(at, 1.5, 1.5);
  }
  // The second series is painted later, so its dots lie on top where the two meet, as at (4, 9)
  // and (6, 9).
  painter.setBrush(QColor(220, 110, 40));
  for (const QPointF& at : {QPointF(4, 9), QPointF(8, 11), QPointF(11, 8), QPointF(13, 10)}) {
    painter.drawEllipse(at, 1.5, 1.5);
  }
}

// Bars under a curve.
void DrawSpeedDistribution(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent.lighter(130));
  const double heights[] = {4, 9, 11, 8, 5, 2};
  for (int i = 0; i < 6; ++i) {
    // The top is the base line minus the height, as y grows downward: bar 2 starts at x 5.9 and
    // runs from y 3.5 to 14.5. A step of 2.2 for a width of 2 leaves a thin gap.
    painter.drawRect(QRectF(1.5 + 2.2 * i, 14.5 - heights[i], 2, heights[i]));
  }
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(QPolygonF({QPointF(1, 12), QPointF(4, 5), QPointF(7, 3), QPointF(10, 6), QPointF(15, 13)}));
}

// An arrow rising over the ground at an angle.
void DrawInflowAngle(QPainter& painter) {
  painter.setPen(QPen(kInk, 1));
  painter.drawLine(QPointF(1, 13.5), QPointF(15, 13.5));
  painter.setPen(QPen(kAccent, 1.5));
  painter.drawLine(QPointF(2, 12), QPointF(12, 5));
  // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. The box is centred
  // on (2, 13.5), so the arc starts on the ground line at x 8 and sweeps 35 degrees, the slope of
  // the shaft (7 up over 10 across).
  painter.drawArc(QRectF(-4, 7.5, 12, 12), 0, 35 * 16);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  painter.drawPolygon(QPolygonF({QPointF(14, 3.5), QPointF(9.5, 4.5), QPointF(12, 7.5)}));
}

// A yearly curve over its months.
void DrawProfile(QPainter& painter) {
  painter.setPen(QPen(kInk.lighter(160), 1));
  for (int i = 0; i < 4; ++i) {
    painter.drawLine(QPointF(2.5 + 3.5 * i, 14), QPointF(2.5 + 3.5 * i, 15));
  }
  painter.setPen(QPen(QColor(60, 150, 80), 1.5));
  painter.drawPolyline(QPolygonF({QPointF(1, 10), QPointF(4, 5), QPointF(8, 3), QPointF(11, 7), QPointF(15, 11)}));
}

// A gusty trace about its mean.
void DrawTurbulence(QPainter& painter) {
  painter.setPen(QPen(kInk.lighter(160), 1, Qt::DashLine));
  painter.drawLine(QPointF(1, 8), QPointF(15, 8));
  painter.setPen(QPen(QColor(200, 60, 60), 1.2));
  painter.drawPolyline(QPolygonF({QPointF(1, 8), QPointF(3, 4), QPointF(5, 11), QPointF(7, 5), QPointF(9, 12),
                                  QPointF(11, 3), QPointF(13, 10), QPointF(15, 7)}));
}

// Bars by sector on straight axes.
void DrawCartesianStyle(QPainter& painter) {
  DrawAxes(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  const double heights[] = {6, 10, 4, 8};
  for (int i = 0; i < 4; ++i) {
    // Bars end at 14, the upper edge of the one-unit axis line centred on 14.5, so they stand on
    // it without covering it.
    painter.drawRect(QRectF(3 + 3 * i, 14 - heights[i], 2, heights[i]));
  }
}

// Scattered points on straight axes.
void DrawScatterStyle(QPainter& painter) {
  DrawAxes(painter);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  for (const QPointF& at : {QPointF(4, 11), QPointF(7, 6), QPointF(9, 9), QPointF(12, 4), QPointF(13, 8)}) {
    painter.drawEllipse(at, 1.3, 1.3);
  }
}

// Draws a ring and eight petals scaled from the radius, so the same code serves the single large
// rose and the four small ones. The lengths are shares of the radius and must not exceed 1, or a
// petal would cross the ring.
void DrawRose(QPainter& painter, const QPointF& centre, double radius) {
  painter.setPen(QPen(kInk.lighter(150), 0.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent);
  const double lengths[] = {1.0, 0.5, 0.8, 0.35, 0.6, 0.45, 0.9, 0.3};
  for (int i = 0; i < 8; ++i) {
    QPainterPath petal;
    petal.moveTo(centre);
    const QRectF box(centre.x() - radius * lengths[i], centre.y() - radius * lengths[i], 2 * radius * lengths[i],
                     2 * radius * lengths[i]);
    // arcTo takes whole degrees, unlike drawArc. Petal 0 is centred on 90 (straight up) and each
    // next one lies 45 degrees clockwise: petal 2 runs from -15 to 15, pointing right. The arc is
    // joined to the centre by a straight line, which makes a wedge.
    petal.arcTo(box, 90 - 45 * i - 15, 30);
    petal.closeSubpath();
    painter.drawPath(petal);
  }
}

void DrawOneRose(QPainter& painter) { DrawRose(painter, QPointF(8, 8), 7); }

void DrawRoseGrid(QPainter& painter) {
  for (const QPointF& at : {QPointF(4, 4), QPointF(12, 4), QPointF(4, 12), QPointF(12, 12)}) {
    DrawRose(painter, at, 3.3);
  }
}

// A letter on a tinted badge.
void DrawLetter(QPainter& painter, const QString& letter, const QColor& ground) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ground);
  painter.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
  QFont font(QStringLiteral("DejaVu Sans"));
  // A pixel size keeps the letter in proportion to the badge whatever the device's resolution.
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  // Text is drawn with the pen, which the badge had switched off; without this line no letter
  // would appear.
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, letter);
}

void DrawShapeButton(QPainter& painter) { DrawLetter(painter, QStringLiteral("C"), kAccent); }
void DrawPointsButton(QPainter& painter) { DrawLetter(painter, QStringLiteral("P"), QColor(220, 110, 40)); }

}  // namespace

// The result points to a plain function, so there is nothing to free and it stays valid, but
// callers must test it for null before calling. A new picture needs a function with this exact
// signature and a case here.
void (*FindWindowIconDrawing(int nIconID))(QPainter&) {
  switch (nIconID) {
    case IDI_FORMAT_GRAPHICAL:
      return DrawGraphical;
    case IDI_FORMAT_TABULAR:
      return DrawTabular;
    case IDI_SWAP_COLUMNS:
      return DrawSwap;
    case IDI_ZOOM_ALL:
      return DrawZoomAll;
    case IDI_ZOOM_IN:
      return DrawZoomIn;
    case IDI_ZOOM_OUT:
      return DrawZoomOut;
    case IDI_COMPARISON_WINDOW:
      return DrawComparison;
    case IDI_SPEED_DISTRIBUTION_WINDOW:
      return DrawSpeedDistribution;
    case IDI_INFLOW_ANGLE_WINDOW:
      return DrawInflowAngle;
    case IDI_PROFILE_WINDOW:
      return DrawProfile;
    case IDI_TURBULENCE_WINDOW:
      return DrawTurbulence;
    case IDI_STYLE_CARTESIAN:
      return DrawCartesianStyle;
    case IDI_STYLE_SCATTER:
      return DrawScatterStyle;
    case IDI_STYLE_ONE_ROSE:
      return DrawOneRose;
    case IDI_STYLE_ROSE_GRID:
      return DrawRoseGrid;
    case IDI_CORRELATION_SHAPE:
      return DrawShapeButton;
    case IDI_CORRELATION_POINTS:
      return DrawPointsButton;
    default:
      return nullptr;
  }
}

}  // namespace ui
