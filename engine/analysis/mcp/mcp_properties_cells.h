#pragma once
// What the kinds of MCP properties share inside their files: the fit of a
// cell in a kind's grid of fits, and the rows and numbers of their report
// tables.

#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/foundation/engine_user_preferences.h"
#include "engine/foundation/number_format.h"
#include "engine/foundation/text_report.h"
#include "engine/vocabulary/sector_labels.h"

namespace aeolyx_engine_lib::mcp_cells {

inline std::string Fixed(float value, int decimals) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true);
}

// The fit of a cell in a kind's grid of fits; null for no cell (or a grid
// of fits that does not match the data's).
template <typename TFit>
TFit* FitOfCell(std::vector<TFit>& fits, std::optional<std::size_t> cell) {
  return cell && *cell < fits.size() ? &fits[*cell] : nullptr;
}
template <typename TFit>
const TFit& FitOfCellOr(const std::vector<TFit>& fits, std::optional<std::size_t> cell, const TFit& otherwise) {
  return cell && *cell < fits.size() ? fits[*cell] : otherwise;
}
// Where SetFit stores a key's fit: the cell's for a cell (null outside the
// grid), else `otherwise`.
template <typename TFit>
TFit* FitOfKey(std::vector<TFit>& fits, const CMCPDivision& key, std::optional<std::size_t> cell, TFit& otherwise) {
  return key.IsCell() ? FitOfCell(fits, cell) : &otherwise;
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

template <typename TR2OfCell>
void CMCPAlgorithmProperties::UpdateWeightedR2From(const TR2OfCell& r2OfCell) {
  const std::size_t pairs = m_overallData.GetCount();
  if (pairs == 0) {
    m_fWeightedR2 = 0.0f;
    return;
  }
  float sum = 0.0f;
  for (std::size_t cell = 0; cell < m_aDivisionData.size(); ++cell) {
    sum += static_cast<float>(m_aDivisionData[cell].GetCount()) * r2OfCell(cell);
  }
  m_fWeightedR2 = sum / static_cast<float>(pairs);
}

template <typename TWriteTable>
void CMCPAlgorithmProperties::WriteNestedReport(callbacks::CTextReport& report, bool timeRangeHeadings,
                                                const TWriteTable& writeTable) const {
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
