/*
 * Lays the calibration periods of all channels out as one list of rows, channel after channel.
 * FindRow turns a grid row back into its channel by adding up the period counts, and the row
 * headings and shading rely on it, while the cell texts fetch the period by the flat row number.
 * GetMergedCells walks the same counts, so names, merged blocks and shading agree on where a
 * channel starts. Rows -2 and -1 are the two heading rows and column -1 holds the channel names.
 */
#include "grids/formatters/calibration_history_table.h"

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// Date and time styles of the period ends: the user's short date and
// "HH:MM:SS".
constexpr std::int32_t kPeriodDateStyle = 2;
constexpr std::int32_t kPeriodTimeStyle = 5;
// Channels 1, 3, 5 ... are this much darker than the background.
constexpr int kAlternateChannelShade = 12;

// Indexed by column, then by heading row. The empty texts belong to cells that GetMergedCells
// joins to a neighbour: "Start" and "End" share one title, and "Serial Number" spans both heading
// rows.
constexpr std::array<std::array<const char*, 2>, 6> kCalibrationHeadings = {{
    {"Calibration Period", "Start"},
    {"", "End"},
    {"Serial Number", ""},
    {"Calibration Constants", "Scale"},
    {"", "Offset"},
    {"Boom", "Orientation (\xC2\xB0)"},
}};

QString PeriodEndText(const aeolyx_engine_lib::SDateTime& value) {
  return utilities::ToCString(
      date_time_functions::FormatDateTime(value, kPeriodDateStyle, kPeriodTimeStyle, ' ', false, false));
}

}  // namespace

CGridFormatterCalibrationHistory::CGridFormatterCalibrationHistory(
    const aeolyx_engine_lib::CVizadivaCalibrationHistory& unit)
    : m_pnsCalibrationHistory(&unit) {}

int CGridFormatterCalibrationHistory::GetNumberOfRows() const {
  return static_cast<int>(m_pnsCalibrationHistory->GetRowCount());
}

// Expects a row already checked against GetNumberOfRows, since a row past the end yields channel 0
// like a real one. With counts {3, 1, 1, 0}, row 3 is not below 3, so first becomes 3; then 3 < 4
// gives channel 1, and 3 == first marks the start of its block.
CGridFormatterCalibrationHistory::SRowPlace CGridFormatterCalibrationHistory::FindRow(int row) const {
  const std::vector<std::size_t> counts = m_pnsCalibrationHistory->GetPeriodCounts();
  std::size_t first = 0;
  for (std::size_t channel = 0; channel < counts.size(); ++channel) {
    // A channel without periods adds nothing to the sum, so it can never match and is passed over.
    if (static_cast<std::size_t>(row) < first + counts[channel]) {
      return {channel, static_cast<std::size_t>(row) == first};
    }
    first += counts[channel];
  }
  return {};
}

QString CGridFormatterCalibrationHistory::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col >= GetNumberOfColumns()) {
    return {};
  }
  // The name goes in the lower heading row, directly above the channel names.
  if (col < 0) {
    return headingRow == 1 ? QStringLiteral("Data Channel") : QString();
  }
  return utilities::ToCString(kCalibrationHeadings[static_cast<std::size_t>(col)][static_cast<std::size_t>(headingRow)]);
}

QString CGridFormatterCalibrationHistory::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SRowPlace place = FindRow(row);
  // Later rows of a block stay empty, because the merged cell shows the text of its first row.
  if (!place.m_bFirstOfChannel) {
    return {};
  }
  return utilities::ToCString(m_pnsCalibrationHistory->GetColumnHistory(place.m_nChannel)->m_strLabel);
}

int CGridFormatterCalibrationHistory::GetColumnWidth(int col) const {
  switch (col) {
    case 0:
    case 1:
      return 120;
    case 2:
      return 100;
    case 3:
    case 4:
      return 80;
    case 5:
      return 90;
    default:
      return col < 0 ? 150 : 75;
  }
}

QString CGridFormatterCalibrationHistory::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // The number runs on across channels, so the history must order its periods as GetPeriodCounts
  // orders the channels.
  const auto* period = m_pnsCalibrationHistory->GetPeriodAtRow(static_cast<std::size_t>(row));
  if (period == nullptr) {
    return {};
  }
  switch (col) {
    case 0:
      return PeriodEndText(period->m_drPeriod.GetStart());
    case 1:
      return PeriodEndText(period->m_drPeriod.GetEnd());
    case 2:
      return utilities::ToCString(period->m_event.m_sSerialNumber);
    case 3:
      return GetFixedNumberText(period->m_event.m_fScale, 5);
    case 4:
      return GetFixedNumberText(period->m_event.m_fOffset, 5);
    case 5:
      return GetFixedNumberText(period->m_event.m_fBoomOrientation, 1);
    default:
      return {};
  }
}

int CGridFormatterCalibrationHistory::GetAlignment(int col, int row) const {
  // Tested before the column, so the corner cells are aligned like headings and not like channel
  // names.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 32;
  }
  if (col <= 2) {
    return 1;
  }
  return col <= 5 ? 2 : 34;
}

void CGridFormatterCalibrationHistory::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  ranges.push_back({0, -2, 1, -2});
  ranges.push_back({3, -2, 4, -2});
  ranges.push_back({2, -2, 2, -1});
  int first = 0;
  for (const std::size_t count : m_pnsCalibrationHistory->GetPeriodCounts()) {
    // An empty channel would give a range that ends before it starts, such as rows 5 to 4.
    if (count > 0) {
      // Both ends are included, hence the - 1: three periods from row 0 give rows 0 to 2.
      ranges.push_back({-1, first, -1, first + static_cast<int>(count) - 1});
    }
    first += static_cast<int>(count);
  }
}

platform::ColorRef CGridFormatterCalibrationHistory::GetBackgroundColor(int col, int row) const {
  // The bounds are tested first because FindRow needs a valid row; heading rows get the base
  // colour. The column plays no part, so the channel name is shaded with its block. A white
  // background of 255 per component becomes 243.
  if (row >= 0 && row < GetNumberOfRows() && FindRow(row).m_nChannel % 2 == 1) {
    return DarkenColor(m_crBackground, kAlternateChannelShade);
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
