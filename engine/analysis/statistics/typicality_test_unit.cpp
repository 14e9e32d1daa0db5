/*
 * Rates how closely single calendar years follow a reference, using monthly mean profiles.
 * CVizadivaTypicality keeps one profile per column, grouped by column type and subtype, and
 * CompareWith reduces the gaps to the reference to a few figures per group.
 * CVizadivaTypicalityTest does this year by year and ranks the years within each group. It then
 * adds up the ranks of the largest change to find the most and the least typical year. Calculate
 * must run on the reference before it is passed in.
 */
#include "engine/analysis/statistics/typicality_test_unit.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/date_time.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/filter_criteria.h"
#include "engine/vocabulary/date_range.h"
#include "engine/vocabulary/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Full centuries count only when 400 divides them: 2000 is a leap year, 1900 is not.
bool IsGregorianLeapYear(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Positions from 0 in ascending order of the figure; equal figures keep
// the years' order.
template <typename FValue, typename FRank>
void Rank(std::vector<CVizadivaTypicality::SDifferences*>& entries, FValue value, FRank rank) {
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const auto* a, const auto* b) { return value(*a) < value(*b); });
  // The entries point into the years' own records, so sorting moves only pointers and the ranks
  // land in those records. Figures 0.4, 0.1 and 0.3 get the ranks 2, 0 and 1.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    rank(*entries[i]) = static_cast<std::int64_t>(i);
  }
}

}  // namespace

CVizadivaTypicality::~CVizadivaTypicality() = default;

bool CVizadivaTypicality::Calculate(const CDataFrame& frame, const CFilterCriteria& filter,
                                    const std::vector<std::string>& columnIDs) {
  m_aGroups.clear();
  m_aDifferences.clear();
  if (columnIDs.empty()) {
    return false;
  }
  for (const std::string& id : columnIDs) {
    const CDataColumn* column = frame.FindColumnByID(id);
    // An unknown column is skipped and does not fail the call, so the result can be true with
    // fewer profiles than IDs, or none.
    if (column == nullptr) {
      continue;
    }
    // Groups stand in the order in which their first column appears. CompareWith relies on this
    // when it pairs groups by index.
    auto group = std::find_if(m_aGroups.begin(), m_aGroups.end(), [&](const SGroup& g) {
      return g.m_iType == column->GetType() && g.m_iSubtype == column->GetSubtype();
    });
    if (group == m_aGroups.end()) {
      m_aGroups.push_back({column->GetType(), column->GetSubtype(), {}});
      // Adding a group may move the vector's storage, so the iterator is taken anew.
      group = std::prev(m_aGroups.end());
    }
    CVizadivaSingleMonthlyProfile profile;
    profile.Calculate(frame, id, filter);
    group->m_aProfiles.emplace_back(id, std::move(profile));
  }
  return true;
}

// The IDs come out group by group, which can differ from the order given to Calculate: with A and
// C of one type and B of another, A, B, C becomes A, C, B.
std::vector<std::string> CVizadivaTypicality::GetColumnIds() const {
  std::vector<std::string> ids;
  for (const SGroup& group : m_aGroups) {
    for (const auto& [id, profile] : group.m_aProfiles) {
      ids.push_back(id);
    }
  }
  return ids;
}

bool CVizadivaTypicality::CompareWith(const CVizadivaTypicality& reference) {
  if (GetColumnIds() != reference.GetColumnIds()) {
    return false;
  }
  m_aDifferences.clear();
  if (m_aGroups.size() != reference.m_aGroups.size()) {
    return false;
  }
  for (std::size_t g = 0; g < m_aGroups.size(); ++g) {
    const SGroup& group = m_aGroups[g];
    const SGroup& other = reference.m_aGroups[g];
    if (group.m_iType != other.m_iType || group.m_iSubtype != other.m_iSubtype) {
      return false;
    }
    SDifferences differences;
    differences.m_iType = group.m_iType;
    differences.m_iSubtype = group.m_iSubtype;
    for (std::size_t c = 0; c < group.m_aProfiles.size(); ++c) {
      const std::vector<float> y = group.m_aProfiles[c].second.GetMonthlyMeans();
      const std::vector<float> r = other.m_aProfiles[c].second.GetMonthlyMeans();
      float previous = 0.0f;
      for (std::size_t m = 0; m < y.size() && m < r.size(); ++m) {
        // The sign is kept for the change between months. Gaps of 0.5, 0.2 and -0.3 give an
        // absolute sum of 1.0, a squared sum of 0.38 and a largest change of 0.5. A constant
        // offset gives a largest change of 0.
        const float d = y[m] - r[m];
        differences.m_fSumOfAbsoluteDifferences += std::fabs(d);
        differences.m_fSumOfSquaredDifferences += d * d;
        // The first month has no predecessor, so its gap alone is not counted as a change.
        if (m > 0) {
          differences.m_fLargestChange = std::max(differences.m_fLargestChange, std::fabs(d - previous));
        }
        previous = d;
      }
    }
    // One record per group: the sums run over all its columns, and the largest change is the
    // greatest found in any of them.
    m_aDifferences.push_back(differences);
  }
  return true;
}

CVizadivaTypicalityTest::~CVizadivaTypicalityTest() = default;

void CVizadivaTypicalityTest::Reset() {
  m_aYears.clear();
  // -1 stands for no year chosen and remains when no year could be calculated.
  m_iMostTypicalYear = -1;
  m_iLeastTypicalYear = -1;
}

bool CVizadivaTypicalityTest::Calculate(const CDataFrame& frame, const CFilterCriteria& filter,
                                        const std::vector<std::string>& columnIDs,
                                        const CVizadivaTypicality& reference) {
  Reset();
  if (columnIDs.empty()) {
    return false;
  }
  const CDateRange period = filter.GetDateRange(frame);
  // An invalid period counts as zero years. The loop then does not run, and the method returns
  // true without a typical year.
  const std::int64_t years = period.IsValid() ? date_time_functions::GetNumberOfCalendarYears(period) : 0;
  const std::int64_t first =
      period.IsValid() ? date_time_functions::BreakDownDateTime(period.GetStart()).tm_year + 1900 : 0;
  for (std::int64_t year = first; year < first + years; ++year) {
    // A representative year has 365 days.
    if (years > 1 && IsGregorianLeapYear(year)) {
      continue;
    }
    // Each year works on its own copy, so the caller's filter stays as it was.
    CFilterCriteria ofYear(filter);
    ofYear.GetTimeCriterionForChange().SetYear(year);
    CVizadivaTypicality typicality;
    if (typicality.Calculate(frame, ofYear, columnIDs)) {
      typicality.CompareWith(reference);
      m_aYears.emplace_back(year, std::move(typicality));
    }
  }
  if (m_aYears.empty()) {
    return true;
  }
  // The first year's records supply the groups to rank. The collected pointers stay valid because
  // m_aYears neither grows nor shrinks from here on.
  for (const CVizadivaTypicality::SDifferences& key : m_aYears.front().second.m_aDifferences) {
    std::vector<CVizadivaTypicality::SDifferences*> entries;
    for (auto& [year, typicality] : m_aYears) {
      for (CVizadivaTypicality::SDifferences& differences : typicality.m_aDifferences) {
        if (differences.m_iType == key.m_iType && differences.m_iSubtype == key.m_iSubtype) {
          entries.push_back(&differences);
          break;
        }
      }
    }
    using SDiff = CVizadivaTypicality::SDifferences;
    Rank(entries, [](const SDiff& d) { return d.m_fSumOfAbsoluteDifferences; },
         [](SDiff& d) -> std::int64_t& { return d.m_iRankOfAbsoluteDifferences; });
    Rank(entries, [](const SDiff& d) { return d.m_fSumOfSquaredDifferences; },
         [](SDiff& d) -> std::int64_t& { return d.m_iRankOfSquaredDifferences; });
    Rank(entries, [](const SDiff& d) { return d.m_fLargestChange; },
         [](SDiff& d) -> std::int64_t& { return d.m_iRankOfLargestChange; });
  }
  float lowest = 0.0f;
  float highest = 0.0f;
  for (std::size_t i = 0; i < m_aYears.size(); ++i) {
    float score = 0.0f;
    for (const CVizadivaTypicality::SDifferences& differences : m_aYears[i].second.m_aDifferences) {
      // Only the ranks of the largest change enter the score. A year ranked 0 in one group and 2
      // in another scores 2.
      score += static_cast<float>(differences.m_iRankOfLargestChange);
    }
    // The first year sets both limits. The comparisons are strict, so the earlier year wins a tie:
    // scores 3, 1 and 1 make the second year the most typical and the first the least.
    if (i == 0 || score < lowest) {
      lowest = score;
      m_iMostTypicalYear = m_aYears[i].first;
    }
    if (i == 0 || score > highest) {
      highest = score;
      m_iLeastTypicalYear = m_aYears[i].first;
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
