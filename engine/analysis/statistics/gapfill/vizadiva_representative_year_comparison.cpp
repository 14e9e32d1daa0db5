/*
 * Answers whether a representative year is at hand and keeps one comparison per column, found by
 * column ID. The year is the data frame of the first dataset in the unit's own workbook.
 */
#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"

#include <algorithm>

#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

CVizadivaRepresentativeYearComparison::~CVizadivaRepresentativeYearComparison() = default;

bool CVizadivaRepresentativeYearComparison::HasRepresentativeYear() const {
  // Checked first because front() must not be called on an empty list. A year that still needs
  // generation counts as none, as does a frame that is null or has no columns.
  if (m_bNeedsGeneration || m_Workbook.m_apDatasets.empty()) {
    return false;
  }
  const CDataFrame* year = m_Workbook.m_apDatasets.front()->m_pDataFrame.get();
  return year != nullptr && !year->GetColumns().empty();
}

// A new entry carries only its column ID; the caller fills in the rest. Adding through here keeps
// the IDs unique.
SRepresentativeYearColumnComparison& CVizadivaRepresentativeYearComparison::FindOrAddComparison(
    const std::string& columnID) {
  const auto found = std::find_if(m_aComparisons.begin(), m_aComparisons.end(),
                                  [&](const SRepresentativeYearColumnComparison& c) { return c.m_sColumnID == columnID; });
  if (found != m_aComparisons.end()) {
    return *found;
  }
  m_aComparisons.emplace_back().m_sColumnID = columnID;
  return m_aComparisons.back();
}

// Unlike FindOrAddComparison this adds nothing and gives null for an unknown column.
const SRepresentativeYearColumnComparison* CVizadivaRepresentativeYearComparison::FindComparison(
    const std::string& columnID) const {
  const auto found = std::find_if(m_aComparisons.begin(), m_aComparisons.end(),
                                  [&](const SRepresentativeYearColumnComparison& c) { return c.m_sColumnID == columnID; });
  return found == m_aComparisons.end() ? nullptr : &*found;
}

std::vector<std::string> CVizadivaRepresentativeYearComparison::GetComparedColumnIDs() const {
  std::vector<std::string> ids;
  ids.reserve(m_aComparisons.size());
  for (const SRepresentativeYearColumnComparison& comparison : m_aComparisons) {
    ids.push_back(comparison.m_sColumnID);
  }
  return ids;
}

}  // namespace aeolyx_engine_lib
