#include "ui/common/window_icons.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/common/program_icons.h"

namespace ui {
namespace {

const QColor kInk(50, 70, 95);
const QColor kAccent(40, 150, 220);

// Axes with a rising line and its points.
void DrawGraphical(QPainter& painter) {
  painter.setPen(QPen(kInk, 1));
  painter.drawLine(QPointF(2.5, 1.5), QPointF(2.5, 13.5));
  painter.drawLine(QPointF(2.5, 13.5), QPointF(14.5, 13.5));
  painter.setPen(QPen(kAccent, 1.5));
  painter.drawPolyline(QPolygonF({QPointF(4, 11), QPointF(7, 8), QPointF(10, 9), QPointF(14, 3)}));
}

// A table of three rows and two columns under a header row.
void DrawTabular(QPainter& painter) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(kAccent.lighter(150));
  painter.drawRect(QRectF(1.5, 2.5, 13, 3));
  painter.setPen(QPen(kInk, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(1.5, 2.5, 13, 11));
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
  painter.drawPolygon(QPolygonF({QPointF(15, 5), QPointF(11, 2), QPointF(11, 8)}));
  painter.drawPolygon(QPolygonF({QPointF(1, 11), QPointF(5, 8), QPointF(5, 14)}));
}

}  // namespace

void (*FindWindowIconDrawing(int nIconID))(QPainter&) {
  switch (nIconID) {
    case IDI_FORMAT_GRAPHICAL:
      return DrawGraphical;
    case IDI_FORMAT_TABULAR:
      return DrawTabular;
    case IDI_SWAP_COLUMNS:
      return DrawSwap;
    default:
      return nullptr;
  }
}

}  // namespace ui
