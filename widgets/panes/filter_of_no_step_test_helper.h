#pragma once
// For tests of the windows that embed the filter panel: the panel's
// criteria restricted so that no step of the window's datasets passes, in
// each of the ways a user leaves a filter nothing: a period of no record,
// a data condition no value meets (on a column of the dataset itself or of
// another one), a flag selection that takes in no step, a condition on a
// dataset that shares no step with it, and a period where a dataset on
// another grid that shares part of its record has none.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "widgets/panes/dlg_workbook_base.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui::testing {

// The ways of leaving a filter no step, in the order the sweeps take them.
enum class ENothingKind {
  YEAR_OF_NO_RECORD,
  NO_VALUE_OF_ITS_OWN_COLUMN,
  NO_VALUE_OF_ANOTHER_DATASETS_COLUMN,
  NO_FLAG_TAKEN_IN,
  A_DATASET_OF_NO_SHARED_STEP,
  NO_SHARED_PART_ON_ANOTHER_GRID,
};

namespace nothing_kinds {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CWorkbook;

// A reading no sensor gives: no value reaches it, and every value is
// above its negative. The filter panel holds one such condition.
inline constexpr float kBeyondEveryReading = 1.0e9f;

inline bool Overlap(const CDataFrame& a, const CDataFrame& b) {
  return a.GetStart().GetTicks() < b.GetEnd().GetTicks() && b.GetStart().GetTicks() < a.GetEnd().GetTicks();
}

// The active datasets' frames that hold a column.
inline std::vector<const CDataFrame*> ActiveFrames(const CWorkbook& workbook) {
  std::vector<const CDataFrame*> frames;
  for (const auto& pDataset : workbook.m_apDatasets) {
    if (pDataset->m_bActive && !pDataset->m_pDataFrame->GetCurrentColumnKeys().empty()) {
      frames.push_back(pDataset->m_pDataFrame.get());
    }
  }
  return frames;
}

// The frames the window analyses: its dataset's, or every active one's
// when it names none (all datasets).
inline std::vector<const CDataFrame*> HostFrames(const CWorkbook& workbook, const std::string& hostID) {
  std::vector<const CDataFrame*> frames = ActiveFrames(workbook);
  if (!hostID.empty()) {
    std::erase_if(frames, [&hostID](const CDataFrame* pFrame) { return pFrame->GetDatasetID() != hostID; });
  }
  return frames;
}

inline aeolyx_engine_lib::TriKey FirstColumn(const CDataFrame& frame) {
  return frame.GetCurrentColumnKeys().front();
}

// The first active frame besides the host's that the test accepts.
template <class FAccept>
const CDataFrame* Another(const CWorkbook& workbook, const CDataFrame& host, FAccept accept) {
  for (const CDataFrame* pFrame : ActiveFrames(workbook)) {
    if (pFrame != &host && accept(*pFrame)) {
      return pFrame;
    }
  }
  return nullptr;
}

// 1990: no file of testdata records it.
inline void RestrictTo1990(CFilterCriteria& criteria) {
  criteria.GetTimeCriterionForChange().RestrictToDateRange(
      aeolyx_engine_lib::testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
}

inline bool YearOfNoRecord(CFilterCriteria& criteria, const CWorkbook&, const std::string&) {
  RestrictTo1990(criteria);
  return true;
}

// Under all datasets on the first one's column: for the others no step
// has a value of it.
inline bool NoValueOfItsOwnColumn(CFilterCriteria& criteria, const CWorkbook& workbook, const std::string& hostID) {
  const std::vector<const CDataFrame*> frames = HostFrames(workbook, hostID);
  if (frames.empty()) {
    return false;
  }
  criteria.AddDataCriterionAtLeast(FirstColumn(*frames.front()), kBeyondEveryReading);
  return true;
}

// Of a dataset that shares steps with the host where there is one.
inline bool NoValueOfAnotherDatasetsColumn(CFilterCriteria& criteria, const CWorkbook& workbook,
                                           const std::string& hostID) {
  const std::vector<const CDataFrame*> frames = HostFrames(workbook, hostID);
  if (frames.empty()) {
    return false;
  }
  const CDataFrame& host = *frames.front();
  const CDataFrame* pOther = Another(workbook, host, [&host](const CDataFrame& f) { return Overlap(host, f); });
  if (pOther == nullptr) {
    pOther = Another(workbook, host, [](const CDataFrame&) { return true; });
  }
  if (pOther == nullptr) {
    return false;
  }
  criteria.AddDataCriterionAtLeast(FirstColumn(*pOther), kBeyondEveryReading);
  return true;
}

// Every flag ticked off in the list, "<Unflagged data>" too.
inline bool NoFlagTakenIn(CFilterCriteria& criteria, const CWorkbook&, const std::string&) {
  criteria.m_flagCriterion.m_bApply = true;
  criteria.m_flagCriterion.m_setSelectedFlagIDs.clear();
  return true;
}

// A condition every value meets on the column of a dataset that shares no
// step with the window's. The panel holds one condition: under all
// datasets the other's own steps would pass.
inline bool ADatasetOfNoSharedStep(CFilterCriteria& criteria, const CWorkbook& workbook, const std::string& hostID) {
  const std::vector<const CDataFrame*> frames = HostFrames(workbook, hostID);
  if (hostID.empty() || frames.empty()) {
    return false;
  }
  const CDataFrame& host = *frames.front();
  const CDataFrame* pOther = Another(workbook, host, [&host](const CDataFrame& f) { return !Overlap(host, f); });
  if (pOther == nullptr) {
    return false;
  }
  criteria.AddDataCriterionAtLeast(FirstColumn(*pOther), -kBeyondEveryReading);
  return true;
}

// The day that holds the instant, and the first day after the instant's
// own one, on its clock.
inline aeolyx_engine_lib::SDateTime DayOf(const aeolyx_engine_lib::SDateTime& instant) {
  return date_time_functions::FloorToTimeStep(instant, aeolyx_engine_lib::kMicrosecondsPerDay);
}
inline aeolyx_engine_lib::SDateTime DayAfter(const aeolyx_engine_lib::SDateTime& instant) {
  return DayOf(date_time_functions::AddTicks(instant, aeolyx_engine_lib::kTicksPerDay - 1));
}

// A condition every value meets on the column of a dataset on another
// grid that shares part of the record of the window's dataset (all
// datasets: of the first that has one), the period the whole days of that
// dataset's record before or after the other's (the panel's dates are
// days): its own steps there, none shared.
inline bool NoSharedPartOnAnotherGrid(CFilterCriteria& criteria, const CWorkbook& workbook,
                                      const std::string& hostID) {
  using aeolyx_engine_lib::CDateRange;
  for (const CDataFrame* pHost : HostFrames(workbook, hostID)) {
    const CDataFrame* pOther = Another(workbook, *pHost, [pHost](const CDataFrame& f) {
      return f.GetTimeStep() != pHost->GetTimeStep() && Overlap(*pHost, f);
    });
    if (pOther == nullptr) {
      continue;
    }
    const CDateRange before(DayOf(pHost->GetStart()), DayOf(pOther->GetStart()));
    const CDateRange after(DayAfter(pOther->GetEnd()), DayAfter(pHost->GetEnd()));
    for (const CDateRange& alone : {before, after}) {
      if (alone.GetStart().GetTicks() < alone.GetEnd().GetTicks()) {
        criteria.GetTimeCriterionForChange().RestrictToDateRange(alone);
        criteria.AddDataCriterionAtLeast(FirstColumn(*pOther), -kBeyondEveryReading);
        return true;
      }
    }
  }
  return false;
}

}  // namespace nothing_kinds

// One way of leaving a filter nothing: the panel's parts the user makes it
// in, and when the workbook offers a window none of it.
struct SKindOfNothing {
  ENothingKind m_eKind;
  const char* m_szName;  // letters only: a test's name
  std::vector<CSubdlgFilterSettings::EOptionGroup> m_aGroups;
  const char* m_szOfferedWhen;
  bool (*m_restrict)(aeolyx_engine_lib::CFilterCriteria&, const aeolyx_engine_lib::CWorkbook&, const std::string&);
  // The flags decide which steps are valid, never which are possible: a
  // filter of this kind leaves every step of its period possible and none
  // valid, its recoveries 0 % of them.
  bool m_bStepsStayPossible = false;
};

inline const std::vector<SKindOfNothing>& KindsOfNothing() {
  using G = CSubdlgFilterSettings;
  static const std::vector<SKindOfNothing> kinds{
      {ENothingKind::YEAR_OF_NO_RECORD, "AYearOfNoRecord", {G::DATE_RANGE_GROUP}, "always",
       nothing_kinds::YearOfNoRecord},
      {ENothingKind::NO_VALUE_OF_ITS_OWN_COLUMN, "NoValueOfItsOwnColumn", {G::DATA_COLUMN_GROUP},
       "the dataset has a column", nothing_kinds::NoValueOfItsOwnColumn},
      {ENothingKind::NO_VALUE_OF_ANOTHER_DATASETS_COLUMN, "NoValueOfAnotherDatasetsColumn", {G::DATA_COLUMN_GROUP},
       "another dataset has a column", nothing_kinds::NoValueOfAnotherDatasetsColumn},
      {ENothingKind::NO_FLAG_TAKEN_IN, "NoFlagTakenIn", {G::FLAG_GROUP}, "always", nothing_kinds::NoFlagTakenIn,
       true},
      {ENothingKind::A_DATASET_OF_NO_SHARED_STEP, "ADatasetOfNoSharedStep", {G::DATA_COLUMN_GROUP},
       "one dataset chosen, and another that shares no step with it", nothing_kinds::ADatasetOfNoSharedStep},
      {ENothingKind::NO_SHARED_PART_ON_ANOTHER_GRID, "NoSharedPartOnAnotherGrid",
       {G::DATA_COLUMN_GROUP, G::DATE_RANGE_GROUP},
       "a dataset on another grid shares part of the record of the window's dataset, which reaches beyond it",
       nothing_kinds::NoSharedPartOnAnotherGrid},
  };
  return kinds;
}

inline const SKindOfNothing& KindOfNothing(ENothingKind kind) {
  return *std::ranges::find(KindsOfNothing(), kind, &SKindOfNothing::m_eKind);
}

// The kinds, for a sweep's parameters and the names of its tests.
inline std::vector<ENothingKind> EveryKindOfNothing() {
  std::vector<ENothingKind> kinds;
  for (const SKindOfNothing& kind : KindsOfNothing()) {
    kinds.push_back(kind.m_eKind);
  }
  return kinds;
}

inline std::string NameOfTheKindOfNothing(const ::testing::TestParamInfo<ENothingKind>& info) {
  return KindOfNothing(info.param).m_szName;
}

// Whether the panel shows each part the user makes the kind in.
inline bool PanelOffers(const CSubdlgFilterSettings& panel, const SKindOfNothing& kind) {
  return std::ranges::all_of(kind.m_aGroups, [&panel](CSubdlgFilterSettings::EOptionGroup group) {
    return panel.GetOptionGroup(group).m_bVisible;
  });
}

// The panel's criteria restricted the kind's way for the dataset (empty:
// all datasets), and shown; false, changing nothing, where the workbook
// offers it none of that kind. Its window recomputes when told.
inline bool RestrictToNothing(CSubdlgFilterSettings& panel, const aeolyx_engine_lib::CWorkbook& workbook,
                              ENothingKind kind, const std::string& hostID) {
  EXPECT_NE(panel.GetFilterCriteria(), nullptr);
  if (panel.GetFilterCriteria() == nullptr) {
    return false;
  }
  aeolyx_engine_lib::CFilterCriteria restricted(*panel.GetFilterCriteria());
  // The conditions and the period made for the dataset chosen before go: a
  // period of another host's record left in force would narrow this one's
  // to one where the window's datasets do have steps.
  std::erase_if(restricted.m_aDataCriteria, [](const aeolyx_engine_lib::CFilterCriterionData& condition) {
    return std::abs(condition.m_fFirstLimit) == nothing_kinds::kBeyondEveryReading;
  });
  restricted.GetTimeCriterionForChange().m_dateRangeFilter.m_iDateMode =
      aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::ALL_DATA;
  if (!KindOfNothing(kind).m_restrict(restricted, workbook, hostID)) {
    return false;
  }
  panel.SetFilterCriteria(restricted);
  panel.UpdateData(false);
  return true;
}

// The dataset the panel's host analyses: that of the first column the
// host names as analysed (a pair's x: nothing of it is no pair), else the
// panel's own, else the one dataset its window analyses (empty: all
// datasets).
inline std::string HostOfThePanel(const CSubdlgFilterSettings& panel) {
  if (!panel.m_akAnalysedColumns.empty() && !panel.m_akAnalysedColumns.front().m_sDatasetID.empty()) {
    return panel.m_akAnalysedColumns.front().m_sDatasetID;
  }
  if (!panel.GetDatasetID().empty()) {
    return panel.GetDatasetID();
  }
  for (const QWidget* pUp = panel.parentWidget(); pUp != nullptr; pUp = pUp->parentWidget()) {
    if (const auto* pWindow = dynamic_cast<const CDlgWorkbookBase*>(pUp)) {
      const std::vector<std::string> analysed = pWindow->GetDatasetIDsToAnalyze();
      return analysed.size() == 1 ? analysed.front() : std::string();
    }
  }
  return {};
}

// The panel restricted the kind's way for its host's dataset, and its host
// told as a user's edit in the panel tells it; false, changing nothing,
// where the workbook offers that none of the kind.
inline bool FilterPanelToNothing(CSubdlgFilterSettings& panel, const aeolyx_engine_lib::CWorkbook& workbook,
                                 ENothingKind kind) {
  if (!RestrictToNothing(panel, workbook, kind, HostOfThePanel(panel))) {
    return false;
  }
  panel.TellHostOfChange();
  return true;
}

// The panel's criteria restricted to 1990, a year of no record in
// testdata, and shown. Its window recomputes when told.
inline void RestrictToAYearOfNoRecord(CSubdlgFilterSettings& panel) {
  ASSERT_NE(panel.GetFilterCriteria(), nullptr);
  aeolyx_engine_lib::CFilterCriteria restricted(*panel.GetFilterCriteria());
  nothing_kinds::RestrictTo1990(restricted);
  panel.SetFilterCriteria(restricted);
  panel.UpdateData(false);
}

}  // namespace ui::testing
