/*
 * Presents the results of a time-offset search as a grid: one row per dataset compared with a
 * reference, three groups of four columns for speed, direction and temperature, then two columns
 * with the recommended shift in minutes and hours. Nothing is calculated or cached here; texts and
 * colours are read from the results object at each call. Column arithmetic ties the methods
 * together: below column 12, col / 4 picks the quantity and col % 4 the figure within its group.
 * IsImproved decides whether a group shows its offset figures or leaves them blank, and the text
 * colour follows from the background colour.
 */
#include "grids/formatters/optimal_time_offsets_table.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

using aeolyx_engine_lib::EMeasurementType;

// The quantity of each group of four columns.
constexpr std::array<EMeasurementType, 3> kGroupTypes = {EMeasurementType::HWS, EMeasurementType::WD,
                                                         EMeasurementType::TMP};

// The packed HSL value holds lightness in bits 16 to 23, so the result runs from 0 to 255.
std::uint32_t GetLightness(platform::ColorRef colour) { return (utilities::RGBToHSL(colour) >> 16) & 0xFF; }

// Halfway to white.
platform::ColorRef Lighten(platform::ColorRef colour) {
  const std::uint32_t hsl = utilities::RGBToHSL(colour);
  const std::uint32_t lightness = (hsl >> 16) & 0xFF;
  // Half the distance to 255 is added: lightness 155 gives 50 + 155 = 205. The sum cannot pass
  // 255, so it stays within its eight bits when shifted back, and the low 16 bits keep the rest of
  // the colour unchanged.
  const auto raised = static_cast<std::uint32_t>(std::lround((255.0 - lightness) * 0.5)) + lightness;
  return utilities::HSLToRGB((hsl & 0xFFFF) | (raised << 16));
}

}  // namespace

// Only the address of `offsets` is kept, so the results must outlive this formatter. The
// reference's name is read once, here, while the rows are read afresh at each call.
CGridFormatterOptimalTimeOffsets::CGridFormatterOptimalTimeOffsets(
    const aeolyx_engine_lib::CVizadivaOptimalTimeOffsets& offsets)
    : m_crRecommended(platform::MakeColorRef(255, 255, 179)),
      m_sReferenceName(utilities::ToCString(offsets.m_Reference.m_sNickname)),
      m_pOffsets(&offsets) {}

int CGridFormatterOptimalTimeOffsets::GetNumberOfRows() const {
  return static_cast<int>(m_pOffsets->m_aDatasets.size());
}

// False for a row or group out of range, so the lookups below stay within their arrays, and for a
// quantity without a result. Otherwise the R2 must rise by at least 0.001.
bool CGridFormatterOptimalTimeOffsets::IsImproved(int row, int group) const {
  if (row < 0 || row >= GetNumberOfRows() || group < 0 || group > 2) {
    return false;
  }
  const auto& entry = m_pOffsets->m_aDatasets[static_cast<std::size_t>(row)];
  const bool hasResult = (group == 0 ? entry.m_pSpeed : group == 1 ? entry.m_pDirection : entry.m_pTemperature) !=
                         nullptr;
  return hasResult && m_pOffsets->GetRSquaredIncrease(static_cast<std::size_t>(row),
                                                      aeolyx_engine_lib::ToCode(kGroupTypes[group])) >= 0.001f;
}

QString CGridFormatterOptimalTimeOffsets::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 3 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 3 ? QStringLiteral("Dataset") : QString();
  }
  if (col >= 12) {
    static constexpr std::array<std::array<const char*, 4>, 2> kShift = {{
        {"", "Recommended", "Time Shift", "(min)"},
        {"", "", "", "(hr)"},
    }};
    return QString::fromLatin1(kShift[static_cast<std::size_t>(col - 12)][static_cast<std::size_t>(headingRow)]);
  }
  // Column 6, for example, is position 2 of group 1: the R2 increase of direction.
  const int position = col % 4;
  switch (headingRow) {
    case 0:
      // Headings that span several columns give their text in the first column only; the others
      // stay empty because GetMergedCells joins them.
      return col == 0 ? QStringLiteral("Compared to '") + m_sReferenceName + QLatin1Char('\'') : QString();
    case 1: {
      static constexpr std::array<const char*, 3> kNames = {"Speed", "Direction", "Temperature"};
      return position == 0 ? QString::fromLatin1(kNames[static_cast<std::size_t>(col / 4)]) : QString();
    }
    case 2:
      return position == 0   ? QStringLiteral("No Offset")
             : position == 1 ? QStringLiteral("Optimal Time Offset")
                             : QString();
    default: {
      static constexpr std::array<const char*, 4> kValues = {"R2", "R2", "R2 Increase", "Offset"};
      return QString::fromLatin1(kValues[static_cast<std::size_t>(position)]);
    }
  }
}

QString CGridFormatterOptimalTimeOffsets::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_pOffsets->m_aDatasets[static_cast<std::size_t>(row)].m_sNickname);
}

int CGridFormatterOptimalTimeOffsets::GetColumnWidth(int col) const {
  if (col == -1) {
    return 100;
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return 80;
  }
  if (col >= 12) {
    return 50;
  }
  static constexpr std::array<int, 4> kWidths = {65, 65, 80, 70};
  return kWidths[static_cast<std::size_t>(col % 4)];
}

QString CGridFormatterOptimalTimeOffsets::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto index = static_cast<std::size_t>(row);
  if (col >= 12) {
    const float shift = col == 12 ? m_pOffsets->GetOptimalOffsetMinutes(index)
                                  : m_pOffsets->GetOptimalOffsetHours(index);
    return QString::fromStdString(utilities::FormatWithDecimalsNeeded(shift, 2));
  }
  const int group = col / 4;
  const std::int32_t type = aeolyx_engine_lib::ToCode(kGroupTypes[static_cast<std::size_t>(group)]);
  const int position = col % 4;
  // The R2 without an offset is shown whether or not an offset helps; the three figures after it
  // need IsImproved.
  if (position == 0) {
    // None where the lag-0 R2 rests on fewer than two pairs (or no result).
    const aeolyx_engine_lib::CRSquared atZero = m_pOffsets->GetZeroLagRSquared(index, type);
    return GetFigureText(atZero.GetOutcome(), atZero.m_fRSquared, 3);
  }
  if (!IsImproved(row, group)) {
    return {};
  }
  switch (position) {
    case 1:
      return GetFixedNumberText(m_pOffsets->GetMaxRSquared(index, type), 3);
    case 2:
      return GetFixedNumberText(m_pOffsets->GetRSquaredIncrease(index, type), 2) + QLatin1Char('%');
    default:
      return QString::fromStdString(aeolyx_engine_lib::GetUserPreferences().FormatDuration(
          m_pOffsets->GetBestLag(index, type) * 1000, '\0', false));
  }
}

int CGridFormatterOptimalTimeOffsets::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 1 : 2;
}

void CGridFormatterOptimalTimeOffsets::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The list is replaced, not extended. Each range reads left, top, right, bottom, with heading
  // rows counted up to -1: heading row 0 is row -4 and heading row 3 is row -1, which has no
  // merged cells.
  ranges = {{0, -4, 13, -4}, {0, -3, 3, -3},  {4, -3, 7, -3},   {8, -3, 11, -3}, {1, -2, 3, -2},
            {5, -2, 7, -2},  {9, -2, 11, -2}, {12, -3, 13, -3}, {12, -2, 13, -2}};
}

platform::ColorRef CGridFormatterOptimalTimeOffsets::GetBackgroundColor(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return m_crBackground;
  }
  if (col >= 12) {
    // Only a dataset row with a shift other than zero is highlighted; headings have negative rows
    // and keep the plain background.
    return row >= 0 && row < GetNumberOfRows() && m_pOffsets->GetOptimalOffset(static_cast<std::size_t>(row)) != 0
               ? m_crRecommended
               : m_crBackground;
  }
  const platform::ColorRef colour = aeolyx_engine_lib::GetMeasurementTypeColor(kGroupTypes[col / 4]);
  // The row plays no part here, so headings and cells of a group share its colours: full in the
  // first column, lightened in the other three.
  return col % 4 == 0 ? colour : Lighten(colour);
}

platform::ColorRef CGridFormatterOptimalTimeOffsets::GetTextColor(int col, int row) const {
  // White text goes on backgrounds darker than 115 of 255, black on the rest. Lighten raises even
  // lightness 0 to 128, so its columns stay on the black side.
  return GetLightness(GetBackgroundColor(col, row)) < 115 ? platform::MakeColorRef(255, 255, 255)
                                                          : platform::MakeColorRef(0, 0, 0);
}

}  // namespace ui
