/*
 * Shows a frame of hourly values beside a calendar that is computed here, not read from the frame.
 * OnSetup fixes the 8760 rows and writes the calendar into columns -1 to 2. Fill writes it again
 * and puts the frame's matching columns from index 3 on. It sets the column count but not the row
 * count, so OnSetup has to run first.
 */
#include "grids/grid_representative_year_dataset.h"

#include <array>

#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace ui {

namespace {

// The lengths add up to 365 days, and 365 * 24 is kHours, so December ends exactly at the last
// row.
constexpr std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kValueColumnWidth = 150;

QString Number(int value) { return QString::fromStdString(utilities::IntToString(value)); }

}  // namespace

CGridRepresentativeYearDataset::CGridRepresentativeYearDataset(QWidget* pParent) : CUltimateGrid(pParent) {}

void CGridRepresentativeYearDataset::OnSetup() {
  CUltimateGrid::OnSetup();
  SetSuppressFrameLines(false);
  SetNumberOfColumns(3, false);
  SetNumberOfRows(kHours, false);
  FillCalendarColumns();
}

void CGridRepresentativeYearDataset::FillCalendarColumns() {
  int month = 0;
  int monthStartDay = 0;
  for (int hour = 0; hour < kHours; ++hour) {
    // monthStartDay counts the days before the current month. At hour 1416 = 24 * (31 + 28) it
    // becomes 59 and the month turns to March. The bound on month keeps the index inside the
    // table.
    while (month < 11 && hour >= 24 * (monthStartDay + kMonthLengths[static_cast<std::size_t>(month)])) {
      monthStartDay += kMonthLengths[static_cast<std::size_t>(month)];
      ++month;
    }
    SetText(-1, hour, Number(hour + 1));
    SetText(0, hour, Number(month + 1));
    // Hour 1439 gives (1439 - 1416) / 24 + 1 = day 1 at 23:00, and hour 1440 starts day 2.
    SetText(1, hour, Number((hour - 24 * monthStartDay) / 24 + 1));
    SetText(2, hour, QString::asprintf("%02i:00", hour % 24));
  }
}

void CGridRepresentativeYearDataset::Fill(const aeolyx_engine_lib::CDataFrame& frame) {
  using namespace aeolyx_engine_lib;
  ClearAllCells();
  // Past this check each row number is also a valid time step of the frame.
  if (frame.GetNumberOfTimeSteps() != kHours) {
    RedrawAll();
    return;
  }
  const CColumnExpression expression("", STypeSubtypeKey{}, EColumnVisibilityFilter::VISIBLE,
                                     EColumnOriginFilter::STATIC, EColumnSortOrder::NONE);
  const std::vector<std::string> ids = GetColumnIDs(frame.FindColumns(expression));
  SetNumberOfColumns(3 + static_cast<int>(ids.size()), false);
  for (int row = 0; row < kHours; ++row) {
    SetRowBackColor(row, kEditableRowColor);
  }
  for (int col = 0; col < GetNumberOfColumns(); ++col) {
    SetColumnAlignRight(col);
  }
  // Emptied first, since a second fill would otherwise append the same columns again.
  m_aiFixedWidthColumns.clear();
  const std::array<std::pair<int, int>, 4> calendar{{{-1, 35}, {0, 55}, {1, 55}, {2, 65}}};
  for (const auto& [col, width] : calendar) {
    SetColumnWidth(col, width);
    m_aiFixedWidthColumns.push_back(col);
  }
  SetText(-1, -1, QStringLiteral("Hour"));
  SetText(0, -1, QStringLiteral("Month"));
  SetText(1, -1, QStringLiteral("Day"));
  SetText(2, -1, QStringLiteral("Time"));
  FillCalendarColumns();
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const int col = 3 + static_cast<int>(k);
    SetColumnWidth(col, kValueColumnWidth);
    m_aiFixedWidthColumns.push_back(col);
    const CDataColumn* pColumn = frame.FindColumnByID(ids[k]);
    // The column keeps its place without values, so later ones do not shift.
    if (pColumn == nullptr) {
      continue;
    }
    SetText(col, -1, QString::fromStdString(pColumn->GetLabel(false)));
    const int decimals = pColumn->GetSpy().GetDisplayDecimalPlaces();
    // Mean columns take the colour of their measurement type, the others the plain row colour.
    const platform::ColorRef back = pColumn->GetSubtype() == ToCode(EMeasurementSubtype::MEAN)
                                        ? GetMeasurementTypeColor(pColumn->GetMeasurementType())
                                        : kEditableRowColor;
    for (int hour = 0; hour < kHours; ++hour) {
      if (platform::gridkit::CUGCell* pCell = GetCellForWriting(col, hour)) {
        pCell->SetText(QString::fromStdString(utilities::FloatToString(
            pColumn->GetValue(frame, hour), utilities::FLOAT_TEXT_FIXED_DECIMALS, std::max(decimals, 0), true)));
        pCell->SetBackColor(back);
      }
    }
  }
  AdjustComponentSizes();
  RedrawAll();
}

}  // namespace ui
