// The scaling method's month selection and the expurgated copy of the
// target that it works on: the target frame cut to the selected period,
// with the months left out flagged invalid.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/time_criterion_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// One side with a UTC offset and the other without, or two different
// offsets.
bool ZonesDiffer(const SDateTime& a, const SDateTime& b) {
  // The first comparison is needed because a missing offset reads as zero: a time in UTC and one
  // without a zone would pass the second as equal.
  return a.HasOffset() != b.HasOffset() || a.GetOffsetOrZero() != b.GetOffsetOrZero();
}

}  // namespace

CYearMonthArray CLongTermAdjustment::GetSelectedMonths() const {
  return m_pPathwayInputs != nullptr ? m_pPathwayInputs->m_selectedMonths : CYearMonthArray();
}

// The pathway inputs must exist. Returns false when they report no change, and the working data
// and results made from the selection are then kept.
bool CLongTermAdjustment::SetSelectedMonths(const CYearMonthArray& months) {
  if (!m_pPathwayInputs->SetSelectedMonths(months)) {
    return false;
  }
  DropScalingWorkingData();
  ResetScalingResults();
  return true;
}

// UNCHANGED means that the selection was left alone, also when there are no inputs. Any other
// result stores the proposal through SetSelectedMonths, so that whatever depended on the old
// months is dropped.
std::int32_t CLongTermAdjustment::AutoSelectMonths() {
  if (m_pPathwayInputs == nullptr) {
    return CVizadivaExpurgatedDatasetStats::UNCHANGED;
  }
  CYearMonthArray proposal;
  const std::int32_t result = GetExpurgatedDatasetStats().BalanceSelectedMonths(proposal);
  if (result != CVizadivaExpurgatedDatasetStats::UNCHANGED) {
    SetSelectedMonths(proposal);
  }
  return result;
}

CSegmentChain CLongTermAdjustment::GetSelectedMonthsSegmentChain() const {
  const CDataFrame* frame = GetDataFrame(TARGET, OWN_FRAME);
  if (m_pPathwayInputs == nullptr || frame == nullptr) {
    return CSegmentChain();
  }
  // Without months the chain is empty but still has the frame's time grid, unlike the bare chain
  // returned above when there is no frame.
  if (m_pPathwayInputs->m_selectedMonths.m_aMonths.empty()) {
    return CSegmentChain(*frame);
  }
  CFilterCriterionTime criterion;
  criterion.Reset();
  criterion.m_yearMonths = m_pPathwayInputs->m_selectedMonths;
  return GetSegmentChainForTimeCriterion(*frame, criterion, criterion.GetEffectiveDateRange(*frame));
}

// Runs from the earliest to the latest selected month, gaps included: July 2019 and February 2021
// give 1 July 2019 to 1 March 2021.
CDateRange CLongTermAdjustment::GetSelectedMonthsDateRange() const {
  const CDataFrame* frame = GetDataFrame(TARGET, OWN_FRAME);
  if (frame == nullptr || m_pPathwayInputs == nullptr) {
    return CDateRange();
  }
  return m_pPathwayInputs->m_selectedMonths.GetDateRange(frame->GetReferenceDate());
}

bool CLongTermAdjustment::CreateSegmentChainsVizadiva() {
  const CDataFrame* frame = GetDataFrame(TARGET, OWN_FRAME);
  if (m_pWorkbook == nullptr || frame == nullptr) {
    return false;
  }
  // Speed and direction share the first group and temperature has the second.
  std::vector<std::vector<TriKey>> groups(2);
  for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD}) {
    if (const CDataColumn* column = GetTargetColumn(ToCode(type), OWN_FRAME)) {
      groups[0].push_back(column->GetTriKey());
    }
  }
  if (const CDataColumn* column = GetTargetColumn(ToCode(EMeasurementType::TMP), OWN_FRAME)) {
    groups[1].push_back(column->GetTriKey());
  }
  // Groups without columns are removed and the rest move up, so a target with only a temperature
  // has it as group 0.
  std::erase_if(groups, [](const std::vector<TriKey>& group) { return group.empty(); });
  auto chains = std::make_unique<CVizadivaSegmentChains>();
  chains->Generate(*m_pWorkbook, GetFilterCriteria(*frame), groups);
  // Stored only once generated, so an error in Generate leaves the earlier chains in place.
  m_pSegmentChains = std::move(chains);
  return true;
}

bool CLongTermAdjustment::CreateExpurgatedDatasetStats() {
  if (m_pWorkbook == nullptr) {
    return false;
  }
  // Chains that are already there are reused; the statistics cannot be generated without them.
  if (m_pSegmentChains == nullptr && !CreateSegmentChainsVizadiva()) {
    return false;
  }
  auto stats = std::make_unique<CVizadivaExpurgatedDatasetStats>();
  stats->Generate(*m_pWorkbook, *m_pSegmentChains, GetSelectedMonthsSegmentChain(), GetSelectedMonths());
  m_pExpurgatedDatasetStats = std::move(stats);
  return true;
}

// Made on the first request and then kept, so the reference is good only until the statistics are
// dropped or made again.
CVizadivaExpurgatedDatasetStats& CLongTermAdjustment::GetExpurgatedDatasetStats() {
  if (m_pExpurgatedDatasetStats == nullptr && !CreateExpurgatedDatasetStats()) {
    // Without a workbook the statistics stay empty rather than absent.
    m_pExpurgatedDatasetStats = std::make_unique<CVizadivaExpurgatedDatasetStats>();
  }
  return *m_pExpurgatedDatasetStats;
}

// Returns false, with the results kept, when there is no target frame or the settings equal the
// stored ones.
bool CLongTermAdjustment::SetZKVerticalExtrapolationSettings(const CModSettingsVerticalExtrapolation& settings) {
  const CDataFrame* frame = GetDataFrame(TARGET, OWN_FRAME);
  CZKPathwayInputs& inputs = *m_pPathwayInputs;
  if (frame == nullptr || (inputs.m_pVerticalExtrapolation != nullptr && *inputs.m_pVerticalExtrapolation == settings)) {
    return false;
  }
  inputs.m_pVerticalExtrapolation = std::make_unique<CModSettingsVerticalExtrapolation>(settings);
  // The settings are a copy and may carry data tied to another frame, so that is cleared first.
  // The flag is set afterwards, from the target's own flag manager, so the clearing cannot undo
  // it.
  inputs.m_pVerticalExtrapolation->ResetDataFrameDependents();
  inputs.m_pVerticalExtrapolation->apply_flag = frame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
  ResetScalingResults();
  return true;
}

// ZKCreateExpurgatedDataset relies on this check when it uses the target frame and the inputs
// without testing them again.
bool CLongTermAdjustment::CanCreateExpurgatedDataset() const {
  return m_pWorkbook != nullptr && !m_pWorkbook->GetDatasetIDs(false).empty() && m_pPathwayInputs != nullptr &&
         !m_pPathwayInputs->m_selectedMonths.m_aMonths.empty() && GetDataFrame(TARGET, OWN_FRAME) != nullptr;
}

// Copies the target, flags the unselected months, cuts the copy to the selected period,
// recalculates it and takes its speed statistics, and only then swaps it in. The target is read
// but not changed.
bool CLongTermAdjustment::ZKCreateExpurgatedDataset() {
  // The previous frame stays in place until the new one is whole: an error
  // on the way leaves the adjustment as it was.
  const auto dropPrevious = [this] {
    if (m_pExpurgatedFrame != nullptr) {
      m_pExpurgatedFrame.reset();
      if (m_pPathwayInputs->m_pVerticalExtrapolation != nullptr) {
        // The extrapolation settings may hold data that depends on the frame just released, so the
        // two go together.
        m_pPathwayInputs->m_pVerticalExtrapolation->ResetDataFrameDependents();
      }
    }
    m_pScaledFrame.reset();
    m_pNewColumns.reset();
    m_expurgatedSpeedStats = CStatsDataColumn();
  };
  // A selection that cannot give a frame clears the earlier one, whereas an error further down
  // keeps it.
  if (!CanCreateExpurgatedDataset()) {
    dropPrevious();
    return false;
  }
  const CDataFrame& target = *GetDataFrame(TARGET, OWN_FRAME);
  auto frame = std::make_unique<CDataFrame>();
  {
    CDataFrameChangerForImport changer(*frame);
    changer.AssignDataFrame(target);
    changer.FillEmptyDatasetIDsInColumnLinks();
    frame->GetFlagManagerForWriting(changer.WriteKey()).AssignDefaultSpecialPurposeFlags();
  }
  // Starts as every step of the target, 0 to the last, and loses the selected ones. These are
  // positions on the target's grid, so the flagging has to come before the cut, which can move the
  // start of the copy.
  CSegmentChain unselected(target, CSegment(0, target.GetNumberOfTimeSteps() - 1));
  unselected.Not(GetSelectedMonthsSegmentChain());
  if (!unselected.IsEmpty()) {
    const std::string invalid = frame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
    CDataFrameChangerComplete changer(*frame);
    for (const CDataColumn* column : frame->GetColumns()) {
      changer.FlagColumn(column->GetID(), invalid, unselected, true);
    }
  }
  const CDateRange selected = GetSelectedMonthsDateRange();
  const CDateRange present = frame->GetDateRange();
  // A selection without given years, such as every March, has no period and so no zone; against a
  // target in UTC+1 it stops here, before anything is cut or replaced.
  if (ZonesDiffer(present.GetStart(), selected.GetStart())) {
    throw std::runtime_error(
        "Time zones did not match when creating expurgated dataset in CLongTermAdjustment::ZKCreateExpurgatedDataset()");
  }
  // The cut is skipped when the copy already starts at the selected period and has its length.
  if (!date_time_functions::AreEqual(present.GetStart(), selected.GetStart()) ||
      present.GetLengthInTicks() != selected.GetLengthInTicks()) {
    CModSettingsDeleteData deletion;
    deletion.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE;
    // The steps outside the period were flagged invalid above, so the deletion must not pass over
    // flagged data.
    deletion.m_eDeleteMode = EDeleteMode::IGNORE_FLAGS;
    for (const CDataColumn* column : frame->GetColumns()) {
      deletion.m_asColumnIDs.push_back(column->GetID());
    }
    deletion.m_dateRange = selected;
    deletion.DeleteFromDataFrame(*frame, GetReceiver());
  }
  // Comes after the flagging and the cut, so that calculated columns follow the changed data
  // before the statistics are read.
  CDataFrameChangerDoNothingOnDestruction(*frame).RecalculateStaleCalculatedColumns();

  CStatsDataColumn speedStats;
  // The columns are looked up in the target, but the copy keeps their IDs, so the same IDs find
  // its own columns below.
  const CDataColumn* speed = GetColumn(TARGET, OWN_FRAME, ToCode(EMeasurementType::HWS));
  const CDataColumn* direction = GetColumn(TARGET, OWN_FRAME, ToCode(EMeasurementType::WD));
  if (speed != nullptr && frame->FindColumnByID(speed->GetID()) != nullptr) {
    std::vector<std::string> columns{speed->GetID()};
    if (direction != nullptr) {
      columns.push_back(direction->GetID());
    }
    const CFilterCriteria criteria(GetFilteredSegmentChainDefault(*frame, columns, GetReceiver()));
    // Flagged months do not count: July 2019 and February 2021 span 609 days, but with complete
    // hourly data the count is 59 days of 24 hours, 1416.
    speedStats = frame->GetSpy().GetColumnStats(speed->GetID(), criteria, true);
  }
  // Must come before the two assignments, since it clears both members; this is why the new frame
  // and statistics are held in locals until now.
  dropPrevious();
  m_pExpurgatedFrame = std::move(frame);
  m_expurgatedSpeedStats = speedStats;
  return true;
}

}  // namespace aeolyx_engine_lib
