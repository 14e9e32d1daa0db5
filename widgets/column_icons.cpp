/*
 * Paints the data column icons with plain painter calls in a 16 by 16 coordinate space, so no
 * image files are read here. A constant table gives each badge icon its letters, measurement type
 * and hidden flag, and one lookup by icon number serves both the membership test and the drawing.
 * Three further icons stand outside the table and have their own drawing functions, so both public
 * functions name them explicitly. The drawing functions change the painter's pen, brush or font
 * and don't restore them.
 */
#include "widgets/column_icons.h"

#include <QPainter>
#include <algorithm>
#include <array>

#include "engine/vocabulary/units/measurement_types.h"
#include "platform/draw_context.h"
#include "widgets/program_icons.h"

namespace ui {
namespace {

struct SColumnIcon {
  int m_nIconID;
  const char* m_pLetters;
  aeolyx_engine_lib::EMeasurementType m_eType;
  bool m_bHidden;
};

using aeolyx_engine_lib::EMeasurementType;

// A badge in the type's table colour with its letters; the hidden form is
// grey with a dashed edge.
constexpr std::array<SColumnIcon, 26> kColumnIcons{{
    {IDI_COLUMN_BATTERY, "V", EMeasurementType::BATTV, false},
    {IDI_COLUMN_BATTERY_HIDDEN, "V", EMeasurementType::BATTV, true},
    {IDI_COLUMN_SPEED, "S", EMeasurementType::HWS, false},
    {IDI_COLUMN_SPEED_HIDDEN, "S", EMeasurementType::HWS, true},
    {IDI_COLUMN_PRESSURE, "P", EMeasurementType::PRES, false},
    {IDI_COLUMN_PRESSURE_HIDDEN, "P", EMeasurementType::PRES, true},
    {IDI_COLUMN_QUALITY, "Q", EMeasurementType::QUALITY, false},
    {IDI_COLUMN_QUALITY_HIDDEN, "Q", EMeasurementType::QUALITY, true},
    {IDI_COLUMN_PRECIPITATION, "R", EMeasurementType::RAINFALL, false},
    {IDI_COLUMN_PRECIPITATION_HIDDEN, "R", EMeasurementType::RAINFALL, true},
    {IDI_COLUMN_RH, "H", EMeasurementType::RH, false},
    {IDI_COLUMN_RH_HIDDEN, "H", EMeasurementType::RH, true},
    {IDI_COLUMN_DHI, "D", EMeasurementType::DHI, false},
    {IDI_COLUMN_DHI_HIDDEN, "D", EMeasurementType::DHI, true},
    {IDI_COLUMN_DNI, "N", EMeasurementType::DNI, false},
    {IDI_COLUMN_DNI_HIDDEN, "N", EMeasurementType::DNI, true},
    {IDI_COLUMN_GHI, "G", EMeasurementType::GHI, false},
    {IDI_COLUMN_GHI_HIDDEN, "G", EMeasurementType::GHI, true},
    {IDI_COLUMN_TEMPERATURE, "T", EMeasurementType::TMP, false},
    {IDI_COLUMN_TEMPERATURE_HIDDEN, "T", EMeasurementType::TMP, true},
    {IDI_COLUMN_VSPEED, "W", EMeasurementType::VWS, false},
    {IDI_COLUMN_VSPEED_HIDDEN, "W", EMeasurementType::VWS, true},
    {IDI_COLUMN_DIRECTION, "D", EMeasurementType::WD, false},
    {IDI_COLUMN_DIRECTION_HIDDEN, "D", EMeasurementType::WD, true},
    {IDI_COLUMN_WTO, "O", EMeasurementType::WTO, false},
    {IDI_COLUMN_WTO_HIDDEN, "O", EMeasurementType::WTO, true},
}};

// Searches the table in order, so the first entry with the number wins. The pointer leads into the
// constant table and stays valid; it is null for a number without a badge, including the three
// icons drawn by their own functions.
const SColumnIcon* FindIcon(int nIconID) {
  const auto it = std::find_if(kColumnIcons.begin(), kColumnIcons.end(),
                               [nIconID](const SColumnIcon& icon) { return icon.m_nIconID == nIconID; });
  return it == kColumnIcons.end() ? nullptr : &*it;
}

void DrawBadge(QPainter& painter, const SColumnIcon& icon) {
  const platform::ColorRef colour = aeolyx_engine_lib::GetMeasurementTypeColor(icon.m_eType);
  // A hidden badge ignores its type's colour, so only the letters tell hidden badges apart.
  const QColor fill = icon.m_bHidden ? QColor(225, 225, 225) : QColor(platform::GetRed(colour), platform::GetGreen(colour), platform::GetBlue(colour));
  const QColor ink = icon.m_bHidden ? QColor(150, 150, 150) : QColor(40, 40, 40);
  painter.setPen(QPen(ink, 1, icon.m_bHidden ? Qt::DashLine : Qt::SolidLine));
  painter.setBrush(fill);
  // The one-unit pen is centred on the edge: from 1.5 to 14.5 it covers 1 to 15, which fills whole
  // pixels and leaves a clear pixel all round.
  painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
  QFont font(QStringLiteral("DejaVu Sans"));
  // A size in pixels, unlike one in points, doesn't grow with the screen's resolution, so the
  // letters keep fitting the badge.
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(ink);
  painter.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(icon.m_pLetters));
}

// A column of cells.
void DrawColumn(QPainter& painter) {
  painter.setPen(QPen(QColor(70, 90, 110), 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(4.5, 1.5, 7, 13));
  // The box is 13 high from 1.5, so steps of 3.25 (4.75, 8, 11.25) divide it into four equal
  // cells.
  for (const double y : {4.75, 8.0, 11.25}) {
    painter.drawLine(QPointF(4.5, y), QPointF(11.5, y));
  }
}

void DrawInputsFound(QPainter& painter) {
  painter.setPen(QPen(QColor(30, 150, 60), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // A polyline is neither closed nor filled, so the painter's brush doesn't matter here.
  painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
}

void DrawInputsMissing(QPainter& painter) {
  painter.setPen(QPen(QColor(210, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(4, 4), QPointF(12, 12));
  painter.drawLine(QPointF(12, 4), QPointF(4, 12));
}

}  // namespace

// An icon given its own case in DrawColumnIcon must be named here too; a new table entry is found
// by itself.
bool IsColumnIcon(int nIconID) {
  return nIconID == IDI_COLUMN || nIconID == IDI_INPUTS_FOUND || nIconID == IDI_INPUTS_MISSING ||
         FindIcon(nIconID) != nullptr;
}

void DrawColumnIcon(int nIconID, QPainter& painter) {
  switch (nIconID) {
    case IDI_COLUMN:
      DrawColumn(painter);
      return;
    case IDI_INPUTS_FOUND:
      DrawInputsFound(painter);
      return;
    case IDI_INPUTS_MISSING:
      DrawInputsMissing(painter);
      return;
    default:
      if (const SColumnIcon* pIcon = FindIcon(nIconID)) {
        DrawBadge(painter, *pIcon);
      }
  }
}

}  // namespace ui
