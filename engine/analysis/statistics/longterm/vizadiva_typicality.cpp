#include "engine/analysis/statistics/longterm/vizadiva_typicality.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using SDifference = CVizadivaTypicality::SDifference;

// The difference record of the key in a year's differences; null when the
// year has none.
SDifference* FindDifference(CVizadivaTypicality& typicality, const STypeSubtypeKey& key) {
  const auto found = std::find_if(typicality.m_aDifferences.begin(), typicality.m_aDifferences.end(),
                                  [&key](const SDifference& difference) { return difference.m_key == key; });
  return found != typicality.m_aDifferences.end() ? &*found : nullptr;
}

// Positions from 0 after a sort that keeps equal values in year order.
template <typename TValue, typename TRank>
void Rank(std::vector<SDifference*> entries, const TValue& value, const TRank& rank) {
  std::stable_sort(entries.begin(), entries.end(),
                   [&](const SDifference* a, const SDifference* b) { return value(*a) < value(*b); });
  for (std::size_t i = 0; i < entries.size(); ++i) {
    rank(*entries[i]) = static_cast<std::int64_t>(i);
  }
}

std::int32_t GetCalendarYear(const SDateTime& value) {
  return date_time_functions::BreakDownDateTime(value).tm_year + 1900;
}

}  // namespace

// ---- One selection ----

CVizadivaTypicality::~CVizadivaTypicality() = default;

bool CVizadivaTypicality::Calculate(const CDataFrame& frame, const CFilterCriteria& filter,
                                    const std::vector<std::string>& columnIDs) {
  m_aGroups.clear();
  m_aDifferences.clear();
  if (columnIDs.empty()) {
    return false;
  }
  // Each column's profile reads the frame alone: they are made on every
  // core, then kept in their groups in the order listed.
  std::vector<std::pair<std::size_t, std::string>> listed;  // group, column
  for (const CDataFrameQuery::SColumnGroup& entry : CDataFrameQuery(&frame).GroupColumnIDsByTypeAndSubtype(columnIDs)) {
    const STypeSubtypeKey key{entry.m_iType, entry.m_iSubtype};
    auto group = std::find_if(m_aGroups.begin(), m_aGroups.end(), [&key](const SGroup& g) { return g.m_key == key; });
    if (group == m_aGroups.end()) {
      group = m_aGroups.insert(m_aGroups.end(), SGroup{key, {}});
    }
    for (const std::string& columnID : entry.m_asColumnIDs) {
      listed.emplace_back(static_cast<std::size_t>(group - m_aGroups.begin()), columnID);
    }
  }
  std::vector<CVizadivaSingleMonthlyProfile> profiles(listed.size());
  utilities::RunPieces(listed.size(), true, [&](std::size_t i) {
    profiles[i].SetCallbackReceiver(GetReceiver());
    profiles[i].Calculate(frame, listed[i].second, filter);
  });
  for (std::size_t i = 0; i < listed.size(); ++i) {
    m_aGroups[listed[i].first].m_aProfiles.emplace_back(listed[i].second, profiles[i]);
  }
  return true;
}

std::vector<std::string> CVizadivaTypicality::GetColumnIds() const {
  std::vector<std::string> ids;
  for (const SGroup& group : m_aGroups) {
    for (const auto& profile : group.m_aProfiles) {
      ids.push_back(profile.first);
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
    if (!(group.m_key == other.m_key)) {
      return false;
    }
    SDifference difference;
    difference.m_key = group.m_key;
    for (std::size_t c = 0; c < group.m_aProfiles.size() && c < other.m_aProfiles.size(); ++c) {
      const std::vector<float> means = group.m_aProfiles[c].second.GetMonthlyMeans();
      const std::vector<float> referenceMeans = other.m_aProfiles[c].second.GetMonthlyMeans();
      float previous = 0.0f;
      for (std::size_t m = 0; m < means.size() && m < referenceMeans.size(); ++m) {
        const float d = means[m] - referenceMeans[m];
        difference.m_fSumOfAbsoluteDifferences += std::fabs(d);
        difference.m_fSumOfSquaredDifferences += d * d;
        if (m > 0) {
          difference.m_fLargestMonthToMonthChange =
              std::max(difference.m_fLargestMonthToMonthChange, std::fabs(d - previous));
        }
        previous = d;
      }
    }
    m_aDifferences.push_back(difference);
  }
  return true;
}

// ---- Candidate years ----

CVizadivaTypicalityTest::~CVizadivaTypicalityTest() = default;

void CVizadivaTypicalityTest::Reset() {
  m_aYears.clear();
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
  const std::int64_t years = date_time_functions::GetNumberOfCalendarYears(period);
  const std::int32_t first = years > 0 ? GetCalendarYear(period.GetStart()) : 0;
  // Each year stands alone: the years are compared on every core, each
  // into its own slot, and kept in calendar order.
  std::vector<std::optional<CVizadivaTypicality>> ofYears(static_cast<std::size_t>(std::max<std::int64_t>(years, 0)));
  utilities::RunPieces(ofYears.size(), true, [&](std::size_t i) {
    const auto year = static_cast<std::int32_t>(first + static_cast<std::int32_t>(i));
    if (years > 1 && date_time_functions::IsLeapYear(year)) {
      return;
    }
    CFilterCriteria ofYear(filter);
    ofYear.GetTimeCriterionForChange().SetYear(year);
    CVizadivaTypicality typicality;
    typicality.SetCallbackReceiver(GetReceiver());
    if (typicality.Calculate(frame, ofYear, columnIDs)) {
      typicality.CompareWith(reference);
      ofYears[i] = std::move(typicality);
    }
  });
  for (std::size_t i = 0; i < ofYears.size(); ++i) {
    if (ofYears[i]) {
      m_aYears.emplace_back(static_cast<std::int32_t>(first + static_cast<std::int32_t>(i)), std::move(*ofYears[i]));
    }
  }
  RankYears();
  return true;
}

void CVizadivaTypicalityTest::RankYears() {
  if (m_aYears.empty()) {
    return;
  }
  for (const CVizadivaTypicality::SGroup& group : m_aYears.front().second.m_aGroups) {
    std::vector<SDifference*> entries;
    for (auto& year : m_aYears) {
      if (SDifference* difference = FindDifference(year.second, group.m_key)) {
        entries.push_back(difference);
      }
    }
    Rank(entries, [](const SDifference& d) { return d.m_fSumOfAbsoluteDifferences; },
         [](SDifference& d) -> std::int64_t& { return d.m_iRankOfSumOfAbsoluteDifferences; });
    Rank(entries, [](const SDifference& d) { return d.m_fSumOfSquaredDifferences; },
         [](SDifference& d) -> std::int64_t& { return d.m_iRankOfSumOfSquaredDifferences; });
    Rank(entries, [](const SDifference& d) { return d.m_fLargestMonthToMonthChange; },
         [](SDifference& d) -> std::int64_t& { return d.m_iRankOfLargestMonthToMonthChange; });
  }
  // A record left unranked (-1) adds nothing to its year's score.
  const auto score = [](const CVizadivaTypicality& typicality) {
    float sum = 0.0f;
    for (const SDifference& difference : typicality.m_aDifferences) {
      sum += static_cast<float>(std::max<std::int64_t>(difference.m_iRankOfLargestMonthToMonthChange, 0));
    }
    return sum;
  };
  float lowest = score(m_aYears.front().second);
  float highest = lowest;
  m_iMostTypicalYear = m_iLeastTypicalYear = m_aYears.front().first;
  for (std::size_t i = 1; i < m_aYears.size(); ++i) {
    const float value = score(m_aYears[i].second);
    if (value < lowest) {
      lowest = value;
      m_iMostTypicalYear = m_aYears[i].first;
    }
    if (value > highest) {
      highest = value;
      m_iLeastTypicalYear = m_aYears[i].first;
    }
  }
}

}  // namespace aeolyx_engine_lib
