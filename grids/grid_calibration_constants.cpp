/*
 * Shows the calibration of a frame's visible columns at one time in an editable grid, one row per
 * column, and reads the cells back as events. SetDataFrame comes first: it lays out the grid and
 * fills m_vColumns, whose order ties a row to a column's id. ShowCalibrationAt then writes the
 * values into those rows. GetCalibrationEvents collects them through ReadCell from the cells, not
 * from the settings, so that it sees what the user typed.
 */
#include "grids/grid_calibration_constants.h"

#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"

namespace ui {

namespace {

// Six significant digits, no grouping: 1.00000, -0.0123000, 12345.6.
QString ConstantText(float value) {
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_SIGNIFICANT_DIGITS, 6));
}

}  // namespace

CGridCalibrationConstantsAllColumns::CGridCalibrationConstantsAllColumns(QWidget* pParent) : CUltimateGrid(pParent) {
  // The serial number (column 0) is free text.
  SetNumberColumn(1, {QStringLiteral("Scale"), -1e6, 1e6});
  SetNumberColumn(2, {QStringLiteral("Offset"), -1e6, 1e6});
  SetNumberColumn(3, {QStringLiteral("Orientation (°)"), 0.0, 360.0, true});
  SetNumberOfHeadingRows(2);
  m_bEditable = true;
  UseHints(true);
  EnableToolTips(true);
}

CGridCalibrationConstantsAllColumns::~CGridCalibrationConstantsAllColumns() = default;

// May be called again for another frame: cells, joins and rows are set up anew. Keeps the ids and
// labels, not pointers to the columns.
void CGridCalibrationConstantsAllColumns::SetDataFrame(const aeolyx_engine_lib::CDataFrame& frame,
                                                       platform::ColorRef background) {
  ClearAllCells();
  m_vColumns.clear();
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    // Hidden columns get no row, so a row number is not the column's position in the frame.
    if (pColumn->IsVisible()) {
      m_vColumns.emplace_back(pColumn->GetID(), QString::fromStdString(pColumn->GetLabel(false)));
    }
  }
  setFrameShape(QFrame::NoFrame);
  SetNumberOfHeadingRows(2);
  SetNumberOfColumns(4);
  SetNumberOfRows(static_cast<int>(m_vColumns.size()));
  SetTopHeadingRowHeights(m_iDefaultRowHeight);
  // Joins of an earlier layout have to go before the headings are joined again below.
  UnJoinAllCells();
  SetText(-1, -1, QStringLiteral("Data Channel"));
  SetText(0, -2, QStringLiteral("Serial Number"));
  JoinCells({0, -2, 0, -1});
  SetText(1, -2, QStringLiteral("Calibration Constants"));
  JoinCells({1, -2, 2, -2});
  SetText(1, -1, QStringLiteral("Scale"));
  SetText(2, -1, QStringLiteral("Offset"));
  SetText(3, -2, QStringLiteral("Boom"));
  SetText(3, -1, QStringLiteral("Orientation (°)"));
  const std::pair<int, int> widths[] = {{-1, 182}, {0, 100}, {1, 82}, {2, 82}, {3, 75}};
  for (const auto& [col, width] : widths) {
    SetColumnWidth(col, width);
  }
  SetColumnAlignLeft(-1);
  SetColumnAlignLeft(0);
  for (int col = 1; col < 4; ++col) {
    SetColumnAlignRight(col);
  }
  SetSuppressFrameLines(false);
  UseHints(true);
  EnableToolTips(true);
  SetEditable(true);
  for (int row = 0; row < GetNumberOfRows(); ++row) {
    SetRowBackColor(row, background);
  }
  // The widths are the least ones: the headings widen theirs in the grid's
  // font.
  WidenToFit(-1, 3, -2, -1);
  AdjustComponentSizes();
}

void CGridCalibrationConstantsAllColumns::ShowCalibrationAt(const aeolyx_engine_lib::CModSettingsCalibration& settings,
                                                            const aeolyx_engine_lib::SDateTime& time) {
  // Bounded by both counts, so that m_vColumns is not indexed past its end if the grid has more
  // rows.
  for (int row = 0; row < GetNumberOfRows() && row < static_cast<int>(m_vColumns.size()); ++row) {
    const auto& [id, label] = m_vColumns[static_cast<std::size_t>(row)];
    aeolyx_engine_lib::CCalibrationEvent event;
    // A column without an event at this time is passed over: its cells, the label included, stay
    // as they were.
    if (!settings.GetEventAt(id, time, event)) {
      continue;
    }
    SetText(-1, row, label);
    SetCellHint(-1, row, label);
    SetText(0, row, QString::fromStdString(event.m_sSerialNumber));
    SetText(1, row, ConstantText(event.m_fScale));
    SetText(2, row, ConstantText(event.m_fOffset));
    SetText(3, row,
            QString::fromStdString(
                utilities::FloatToString(event.m_fBoomOrientation, utilities::FLOAT_TEXT_FIXED_DECIMALS, 1, true)));
  }
  WidenToFit(-1, 3, 0, GetNumberOfRows() - 1);
  AdjustComponentSizes();
  RedrawAll();
}

// Returns one event for each row, also for one that ShowCalibrationAt passed over. The event is
// new for each row and gets the four fields of ReadCell; whatever else it holds keeps its default.
std::vector<std::pair<std::string, aeolyx_engine_lib::CCalibrationEvent>>
CGridCalibrationConstantsAllColumns::GetCalibrationEvents() const {
  std::vector<std::pair<std::string, aeolyx_engine_lib::CCalibrationEvent>> events;
  for (int row = 0; row < GetNumberOfRows() && row < static_cast<int>(m_vColumns.size()); ++row) {
    aeolyx_engine_lib::CCalibrationEvent event;
    for (int col = 0; col < 4; ++col) {
      ReadCell(row, col, event);
    }
    events.emplace_back(m_vColumns[static_cast<std::size_t>(row)].first, event);
  }
  return events;
}

// The case numbers must match the column order of SetDataFrame and the number columns of the
// constructor. Row comes first here, but column first in the grid's own calls.
void CGridCalibrationConstantsAllColumns::ReadCell(int row, int col,
                                                   aeolyx_engine_lib::CCalibrationEvent& event) const {
  switch (col) {
    case 0:
      event.m_sSerialNumber = GetText(0, row).toStdString();
      break;
    case 1:
      event.m_fScale = GetCellFloat(1, row);
      break;
    case 2:
      event.m_fOffset = GetCellFloat(2, row);
      break;
    case 3:
      event.m_fBoomOrientation = GetCellFloat(3, row);
      break;
    default:
      break;
  }
}

}  // namespace ui
