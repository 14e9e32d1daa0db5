#pragma once
// What the kinds of MCP properties share inside their files: the rows and
// numbers of their report tables.

#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/vocabulary/statistics/sector_labels.h"

namespace aeolyx_engine_lib::mcp_cells {

inline std::string Fixed(float value, int decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

// The rows of one table: every direction sector, then the division of
// slow steps when there is one; `values` gives the fit's columns of a
// cell, each after a tab.
template <typename TValues>
void WriteSectorRows(callbacks::CTextReport& report, const CMCPAlgorithmProperties& properties, std::int32_t y,
                     std::int32_t t, const TValues& values) {
  const SSectorLabelOptions style = GetUserPreferences().GetSectorLabelSettings();
  const std::uint64_t sectors = properties.GetNumberOfSectors();
  const auto row = [&](std::uint64_t sector, const std::string& label) {
    const CMCPDivision cell(sectors, static_cast<std::int32_t>(sector), y, t, false);
    report.AddLine(label + "\t" + utilities::UInt64ToString(properties.GetDivisionData(cell).GetCount(), true) +
                   values(cell));
  };
  for (std::uint64_t k = 0; k < sectors; ++k) {
    row(k, properties.GetSectorDivisionLabel(static_cast<std::int32_t>(k), style));
  }
  if (properties.HasSeparateBelowCutoffDivision() && properties.GetNumberOfSectorDivisions() > 1) {
    row(sectors, "Below cutoff");
  }
}

}  // namespace aeolyx_engine_lib::mcp_cells

namespace aeolyx_engine_lib {

template <typename TWriteTable>
void CMCPAlgorithmProperties::WriteNestedReport(callbacks::CTextReport& report, bool timeRangeHeadings,
                                                const TWriteTable& writeTable) const {
  // Without sector divisions the grid has no year or time-of-day level.
  if (m_nSectorDivisions == 0) {
    return;
  }
  for (std::uint64_t y = 0; y < m_nYearDivisions; ++y) {
    if (m_nYearDivisions > 1) {
      report.AddLine("Year division " + utilities::UInt64ToString(y, true) + " of " +
                     utilities::UInt64ToString(m_nYearDivisions, true));
      report.IncreaseIndent();
    }
    for (std::uint64_t t = 0; t < m_nTimeOfDayDivisions; ++t) {
      if (m_nTimeOfDayDivisions > 1) {
        report.AddLine(timeRangeHeadings ? GetTimeOfDayDivisionLabel(static_cast<std::int32_t>(t))
                                         : "Time of day division " + utilities::UInt64ToString(t, true) + " of " +
                                               utilities::UInt64ToString(m_nTimeOfDayDivisions, true));
        report.IncreaseIndent();
      }
      writeTable(static_cast<std::int32_t>(y), static_cast<std::int32_t>(t));
      if (m_nTimeOfDayDivisions > 1) {
        report.DecreaseIndent();
      }
    }
    if (m_nYearDivisions > 1) {
      report.DecreaseIndent();
    }
  }
}

}  // namespace aeolyx_engine_lib
