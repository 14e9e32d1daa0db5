/*
 * Calculates twelve monthly diurnal profiles for each requested column and keeps them by key.
 * Without a concurrency requirement each key goes through the caller's filter on its own;
 * otherwise the keys are grouped by column type, and each group gets one filter made from the
 * steps its columns share. Either way a key ends in Generate, which builds a new set of months and
 * stores it in place of the key's old one.
 */
#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"

#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/column_key_lists.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

CVizadivaDiurnalProfileByMonth::~CVizadivaDiurnalProfileByMonth() = default;

bool CVizadivaDiurnalProfileByMonth::Calculate(const CWorkbook& workbook, const TriKey& key,
                                               const CFilterCriteria& filter,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CDataset* dataset = workbook.GetDataset(key.m_sDatasetID);
  CDataFrame* frame = dataset != nullptr && dataset->HasRevision(key.m_sRevisionID)
                          ? dataset->GetDataFrame(key.m_sRevisionID)
                          : nullptr;
  bool any = false;
  for (std::size_t m = 0; m < m_aMonths.size(); ++m) {
    // A fresh copy for each month keeps the caller's filter unchanged; index 0 becomes month 1.
    CFilterCriteria month(filter);
    month.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(m) + 1);
    CVizadivaDiurnalProfile& profile = m_aMonths[m];
    profile.SetCallbackReceiver(receiver);
    // The calculation stands before `|| any`, because the other way round the first success would
    // stop the later months from being calculated.
    any = (frame != nullptr && profile.Calculate(*frame, key.m_sColumnID, month)) || any;
  }
  return any;
}

CVizadivaDiurnalProfileByMonthCaboodle::~CVizadivaDiurnalProfileByMonthCaboodle() = default;

const CVizadivaDiurnalProfileByMonth* CVizadivaDiurnalProfileByMonthCaboodle::GetProfiles(const TriKey& key) const {
  // Looks up with find, as indexing would add an empty entry. The pointer stays the map's own and
  // dies when its key is generated again.
  const auto found = m_Profiles.find(key);
  return found != m_Profiles.end() ? found->second.get() : nullptr;
}

void CVizadivaDiurnalProfileByMonthCaboodle::Generate(const CWorkbook& workbook, const TriKey& key,
                                                      const CFilterCriteria& filter) {
  const CDataColumn* column = workbook.GetDataColumn(key);
  ReportStatus("Analyzing diurnal profile: '" + (column != nullptr ? column->GetLabel(true) : std::string()) + "'",
               false);
  auto profiles = std::make_unique<CVizadivaDiurnalProfileByMonth>();
  // The result is not used: a key without data still gets an entry, with profiles that hold no
  // counts.
  profiles->Calculate(workbook, key, filter, GetReceiver());
  m_Profiles[key] = std::move(profiles);
}

bool CVizadivaDiurnalProfileByMonthCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                               const std::vector<TriKey>& keys,
                                                               const CFilterCriteria& filter) {
  if (keys.empty()) {
    return false;
  }
  callbacks::CProgressTask progress(GetReceiver(), "CVizadivaDiurnalProfileByMonthCaboodle", keys.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  // Here a key without a column is generated too, and the answer is true for any non-empty list.
  if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::NONE) {
    for (const TriKey& key : keys) {
      Generate(workbook, key, filter);
      progress.Step();
    }
    return true;
  }
  // A key whose column is missing forms no group of its own: it would
  // recompute the other columns over the steps they all share.
  bool handled = false;
  for (const std::int32_t type : GetColumnTypesInKeyOrder(workbook, keys)) {
    const std::vector<TriKey> group = GetKeysOfColumnType(workbook, keys, type);
    handled = handled || !group.empty();
    // One chain for the group, every column read on its grid.
    const CFilterCriteria shared(GetFilteredSegmentChainForKeys(workbook, group, filter, GetReceiver()));
    // The shared filter replaces the caller's, so a gap in one speed column lowers the counts of
    // the other, while a direction column keeps its own steps.
    for (const TriKey& key : group) {
      Generate(workbook, key, shared);
      progress.Step();
    }
  }
  return handled;
}

}  // namespace aeolyx_engine_lib
