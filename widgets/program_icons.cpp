/*
 * Paints each icon on request with QPainter, without image files or a cache. A number is looked up
 * among the drawings here, then among the window icons, and last among the column icons. Drawing
 * functions receive a fresh transparent canvas and set their own pens and brushes; within one
 * function, shapes are layered, so later ones cover earlier ones. QPixmap needs a running
 * QGuiApplication, so icons cannot be loaded before it exists.
 */
#include "widgets/program_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "widgets/column_icons.h"
#include "widgets/window_icons.h"

namespace ui {
namespace {

// The drawings use literal coordinates on this 16-unit grid, so a change here alone would crop
// them or leave an empty margin, not scale them.
constexpr int kIconSize = 16;

using DrawFunction = void (*)(QPainter&);

const QColor kSteel(70, 90, 110);
const QColor kGround(120, 95, 60);
const QColor kBeam(40, 150, 220);

// Fills y 14 to 16, which is why masts and boxes end at y 14. fillRect uses neither the painter's
// pen nor its brush and leaves both unchanged.
void DrawGround(QPainter& painter) { painter.fillRect(QRectF(1, 14, 14, 2), kGround); }

// A thin pole held by two guy wires.
void DrawTubularMast(QPainter& painter) {
  DrawGround(painter);
  painter.setPen(QPen(kSteel, 2));
  painter.drawLine(QPointF(8, 1), QPointF(8, 14));
  painter.setPen(QPen(kSteel.lighter(150), 1));
  painter.drawLine(QPointF(8, 3), QPointF(2, 14));
  painter.drawLine(QPointF(8, 3), QPointF(14, 14));
}

// A narrowing tower with cross bracing.
void DrawLatticeMast(QPainter& painter) {
  DrawGround(painter);
  painter.setPen(QPen(kSteel, 1));
  painter.drawLine(QPointF(5, 14), QPointF(7, 1));
  painter.drawLine(QPointF(11, 14), QPointF(9, 1));
  painter.drawPolyline(QPolygonF({QPointF(5, 14), QPointF(10.5, 10), QPointF(5.7, 6), QPointF(9.7, 3), QPointF(7, 1)}));
}

// A short post with a screen box and cups on top.
void DrawMetStation(QPainter& painter) {
  DrawGround(painter);
  painter.setPen(QPen(kSteel, 1.5));
  painter.drawLine(QPointF(8, 4), QPointF(8, 14));
  painter.setPen(QPen(kSteel, 1));
  painter.setBrush(Qt::white);
  // Comes after the post so that the white fill hides the post between y 7.5 and 11.5.
  painter.drawRect(QRectF(4.5, 7.5, 7, 4));
  painter.setBrush(kSteel);
  painter.drawEllipse(QPointF(4, 3), 1.5, 1.5);
  painter.drawEllipse(QPointF(12, 3), 1.5, 1.5);
  painter.drawLine(QPointF(4, 3), QPointF(12, 3));
}

// A ground box sending a narrow beam up.
void DrawLidar(QPainter& painter) {
  DrawGround(painter);
  painter.setPen(Qt::NoPen);
  // Alpha 110 of 255 makes the beam about 43 % opaque, so the background shows through it.
  painter.setBrush(QColor(kBeam.red(), kBeam.green(), kBeam.blue(), 110));
  painter.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(9, 10), QPointF(13, 1), QPointF(3, 1)}));
  painter.setBrush(kSteel);
  painter.drawRect(QRectF(4, 10, 8, 4));
}

// A ground box sending sound waves up.
void DrawSodar(QPainter& painter) {
  DrawGround(painter);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kBeam, 1));
  for (int n = 0; n < 3; ++n) {
    // The radii are 3, 5.5 and 8 around (8, 10), so the arcs peak at y 7, 4.5 and 2.
    const double radius = 3.0 + 2.5 * n;
    // drawArc counts in sixteenths of a degree, counter-clockwise from three o'clock: the arc
    // starts at 45 degrees and spans 90, a quarter circle facing up.
    painter.drawArc(QRectF(8 - radius, 10 - radius, 2 * radius, 2 * radius), 45 * 16, 90 * 16);
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kSteel);
  painter.drawRect(QRectF(5, 10, 6, 4));
}

// A wind turbine: tower, nacelle and three blades.
void DrawScada(QPainter& painter) {
  DrawGround(painter);
  painter.setPen(QPen(kSteel, 1.5));
  painter.drawLine(QPointF(8, 6), QPointF(8, 14));
  painter.setPen(QPen(kSteel.darker(120), 1.2));
  // The three blades are about 5.5 long and some 120 degrees apart; the lower two end 4.8 to the
  // side and 2.8 below the hub.
  painter.drawLine(QPointF(8, 6), QPointF(8, 0.5));
  painter.drawLine(QPointF(8, 6), QPointF(3.2, 8.8));
  painter.drawLine(QPointF(8, 6), QPointF(12.8, 8.8));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // The hub goes last to cover the point where tower and blades meet.
  painter.drawEllipse(QPointF(8, 6), 1.3, 1.3);
}

// A grid of model cells.
void DrawModeled(QPainter& painter) {
  painter.setPen(QPen(QColor(120, 70, 150), 1));
  painter.setBrush(QColor(230, 215, 240));
  painter.drawRect(QRectF(1.5, 1.5, 13, 13));
  // Thirds of the 13-wide square that starts at 1.5: 1.5 + 13 / 3 = 5.83 and 1.5 + 26 / 3 = 10.17.
  for (const double at : {5.83, 10.17}) {
    painter.drawLine(QPointF(at, 1.5), QPointF(at, 14.5));
    painter.drawLine(QPointF(1.5, at), QPointF(14.5, at));
  }
}

// A question mark in a round badge.
void DrawOther(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(140, 140, 140));
  painter.drawEllipse(QRectF(1, 1, 14, 14));
  QFont font(QStringLiteral("DejaVu Sans"));
  // A size in pixels keeps the glyph inside the badge at any screen resolution; a point size would
  // vary with it.
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRectF(0, 0, kIconSize, kIconSize), Qt::AlignCenter, QStringLiteral("?"));
}

// A green tick.
void DrawChosenItem(QPainter& painter) {
  painter.setPen(QPen(QColor(30, 150, 60), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
}

// Null is a valid result: it makes LoadProgramIcon try the column icons.
DrawFunction FindDrawing(int nIconID) {
  switch (nIconID) {
    case IDI_CHOSEN_ITEM:
      return DrawChosenItem;
    case IDI_LIDAR:
      return DrawLidar;
    case IDI_MET_STATION:
      return DrawMetStation;
    case IDI_LATTICE_MAST:
      return DrawLatticeMast;
    case IDI_TUBULAR_MAST:
      return DrawTubularMast;
    case IDI_MODELED:
      return DrawModeled;
    case IDI_OTHER_DATASET:
      return DrawOther;
    case IDI_SCADA:
      return DrawScada;
    case IDI_SODAR:
      return DrawSodar;
    default:
      return FindWindowIconDrawing(nIconID);
  }
}

}  // namespace

QPixmap LoadProgramIcon(int nIconID) {
  const DrawFunction draw = FindDrawing(nIconID);
  // Tested before the pixmap is made, so an unknown number gives a null picture that callers can
  // detect, not a blank 16 x 16 one.
  if (draw == nullptr && !IsColumnIcon(nIconID)) {
    return {};
  }
  QPixmap picture(kIconSize, kIconSize);
  // A new pixmap's content is undefined, so it is cleared first, before a painter is active on it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  if (draw != nullptr) {
    draw(painter);
  } else {
    DrawColumnIcon(nIconID, painter);
  }
  return picture;
}

}  // namespace ui
