// The setters of a long-term adjustment and the resets that keep its
// derived results in step with its settings.

#include <cmath>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/statistics/longterm/vizadiva_segment_chains.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/workbook_spy.h"

namespace aeolyx_engine_lib {

namespace {

// Ranges count as the same when their starts match and their lengths in ticks agree, which fixes
// the end as well. The range setters use this to leave results alone when nothing moved.
bool HaveSameStartAndLength(const CDateRange& a, const CDateRange& b) {
  return date_time_functions::AreEqual(a.GetStart(), b.GetStart()) && a.GetLengthInTicks() == b.GetLengthInTicks();
}

// Stores the value and tells whether it differed. The setters run their resets only on true, and
// that also ends the chains of calls in which one setter clears another's column.
bool SetText(std::string& stored, const std::string& value) {
  if (stored == value) {
    return false;
  }
  stored = value;
  return true;
}

// The step in whole minutes, half a minute (and below zero likewise)
// rounding away from zero.
std::int64_t GetWholeMinutes(std::int64_t microseconds) {
  // The cast makes the division a floating one, so the fraction survives until llround:
  // 630,000,000 microseconds are 10.5 minutes and give 11, while 629,999,000 give 10.
  return static_cast<std::int64_t>(std::llround(static_cast<double>(microseconds) / kMicrosecondsPerMinute));
}

}  // namespace

// A new dataset makes the column choices meaningless, so the true passed on has OnOnsiteChanged
// empty them. An equal ID returns early and keeps both choices and results.
bool CLongTermAdjustment::SetOnsiteDatasetID(const std::string& datasetID) {
  if (!SetText(m_sTargetDatasetID, datasetID)) {
    return false;
  }
  OnOnsiteChanged(true);
  return true;
}

bool CLongTermAdjustment::SetOnsiteSpeedColumnID(const std::string& columnID) {
  // The && skips the reset when the text is unchanged. The comma operator runs the reset, which
  // returns nothing, and then yields true. The other column setters work the same way.
  return SetText(m_sTargetSpeedColumnID, columnID) && (OnOnsiteChanged(false), true);
}

bool CLongTermAdjustment::SetOnsiteDirectionColumnID(const std::string& columnID) {
  return SetText(m_sTargetDirectionColumnID, columnID) && (OnOnsiteChanged(false), true);
}

bool CLongTermAdjustment::SetOnsiteTemperatureColumnID(const std::string& columnID) {
  return SetText(m_sTargetTemperatureColumnID, columnID) && (OnOnsiteChanged(false), true);
}

// All three parts are stored before OnReferenceChanged runs, because the resets there look the
// reference up again through m_referenceOption.
bool CLongTermAdjustment::SetReferenceOption(const CReferenceOption& option) {
  if (m_referenceOption == option) {
    return false;
  }
  m_referenceOption.m_eKind = option.m_eKind;
  m_referenceOption.m_sDatasetID = option.m_sDatasetID;
  m_referenceOption.m_nAdjustmentID = option.m_nAdjustmentID;
  OnReferenceChanged(true);
  return true;
}

// A step is allowed if it is no finer than either frame's own step. With ten-minute target data
// and an hourly reference, 60 passes and 30 does not. Without both frames no step is allowed.
bool CLongTermAdjustment::AllowsTimeStepOfComparison(std::int32_t minutes) const {
  const CDataFrame* reference = GetDataFrame(REFERENCE, OWN_FRAME);
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  return minutes > 0 && reference != nullptr && target != nullptr &&
         GetWholeMinutes(reference->GetTimeStep()) <= minutes && GetWholeMinutes(target->GetTimeStep()) <= minutes;
}

bool CLongTermAdjustment::SetReferenceSpeedColumnID(const std::string& columnID) {
  return SetText(m_sReferenceSpeedColumnID, columnID) && (OnReferenceColumnChanged(), true);
}

bool CLongTermAdjustment::SetReferenceDirectionColumnID(const std::string& columnID) {
  return SetText(m_sReferenceDirectionColumnID, columnID) && (OnReferenceColumnChanged(), true);
}

bool CLongTermAdjustment::SetReferenceTemperatureColumnID(const std::string& columnID) {
  return SetText(m_sReferenceTemperatureColumnID, columnID) && (OnReferenceColumnChanged(), true);
}

bool CLongTermAdjustment::SetTimeStepOfComparison(std::int32_t minutes) {
  if (minutes == 0 || minutes == m_nTimeStepOfComparisonMinutes) {
    return false;
  }
  // The mark makes AutoSetTimeStepOfComparison keep this step through later changes of target or
  // reference, for as long as both frames allow it.
  m_bTimeStepOfComparisonChosen = true;
  m_nTimeStepOfComparisonMinutes = minutes;
  ResetResults();
  m_pZKLTAStats.reset();
  m_outputs.Invalidate();
  return true;
}

bool CLongTermAdjustment::SetRequestedExtendedDateRange(const CDateRange& range) {
  if (HaveSameStartAndLength(m_requestedExtendedDateRange, range)) {
    return false;
  }
  m_requestedExtendedDateRange = range;
  // Only the synthesis outputs depend on this range; the concurrent data and the scaling results
  // stay.
  m_outputs.Invalidate();
  return true;
}

bool CLongTermAdjustment::SetComparisonDateRange(const CDateRange& range) {
  if (HaveSameStartAndLength(m_comparisonDateRange.GetRange(), range)) {
    return false;
  }
  // Only the range is replaced. Whether it counts as set is carried over, since
  // DropConcurrentDataAndDeriveRanges also calls this with the full range and must not turn a
  // derived range into a chosen one.
  m_comparisonDateRange = COptionalDateRange(range, m_comparisonDateRange.IsSet());
  CFascinatingDataAS& restricted = GetFigures(true);
  // The restricted figures hold their own copy of the range. Their data and tests were made for
  // the old one, so they go as soon as the copy moves; the unrestricted figures are not touched.
  if (!HaveSameStartAndLength(restricted.m_range, range)) {
    restricted.m_range = range;
    restricted.ResetData();
    restricted.ResetTests();
  }
  return true;
}

void CLongTermAdjustment::DropConcurrentDataAndDeriveRanges() {
  GetFigures(false).ResetData();
  GetFigures(true).ResetData();
  ResetAlgorithmFits();
  // The extended range returns to the full range even if another was requested. The setter
  // invalidates the outputs only if the range really moves, so callers that need stale outputs in
  // any case invalidate them themselves.
  SetRequestedExtendedDateRange(GetFullDateRange());
  if (!m_comparisonDateRange.IsSet()) {
    SetComparisonDateRange(GetFullDateRange());
  }
}

void CLongTermAdjustment::DropScalingWorkingData() {
  // The extrapolation settings hold things bound to the expurgated frame, so these are cleared
  // together with it. Without a frame there is nothing bound to clear.
  if (m_pExpurgatedFrame != nullptr) {
    m_pExpurgatedFrame.reset();
    if (m_pPathwayInputs->m_pVerticalExtrapolation != nullptr) {
      m_pPathwayInputs->m_pVerticalExtrapolation->ResetDataFrameDependents();
    }
  }
  // With no target dataset to describe, the extrapolation settings go back to defaults.
  if (m_pWorkbook == nullptr || m_pWorkbook->GetDataset(m_sTargetDatasetID) == nullptr) {
    m_pPathwayInputs->CreateDefaultVerticalExtrapolationSettings();
  }
  m_pSegmentChains.reset();
  m_pExpurgatedDatasetStats.reset();
}

// The restriction is clamped after the ranges are derived, and the scaling targets are worked out
// last, once the old working data is gone. There is no unconditional invalidation of the outputs
// here, so the callers add it.
void CLongTermAdjustment::ResetResults() {
  DeleteVizadivasComparingToAllOtherCandidates();
  DropConcurrentDataAndDeriveRanges();
  ClampConcurrentDataRestriction();
  DropScalingWorkingData();
  RecalculateScalingTargets();
}

// Goes further than ResetResults: the outputs and scaling statistics are dropped whether or not a
// range moved, and the target overrides are normalised before the scaling results are reset.
void CLongTermAdjustment::FlushCaches() {
  DeleteVizadivasComparingToAllOtherCandidates();
  DropConcurrentDataAndDeriveRanges();
  ClampConcurrentDataRestriction();
  m_outputs.Invalidate();
  DropScalingWorkingData();
  m_pZKLTAStats.reset();
  m_pPathwayInputs->NormaliseTargetOverrides();
  ResetScalingResults();
}

void CLongTermAdjustment::OnOnsiteChanged(bool datasetChanged) {
  ResetResults();
  m_pZKLTAStats.reset();
  // Each column that was not yet empty brings control back here through its setter, with false, so
  // the nesting ends there.
  if (datasetChanged) {
    SetOnsiteSpeedColumnID("");
    SetOnsiteDirectionColumnID("");
    SetOnsiteTemperatureColumnID("");
  }
  CDataFrame* frame = GetDataFrame(TARGET, OWN_FRAME);
  if (frame != nullptr) {
    CZKPathwayInputs& inputs = *m_pPathwayInputs;
    // Must be read before the defaults are created, as it decides below whether there were user
    // values to keep.
    const bool created = inputs.m_pVerticalExtrapolation == nullptr;
    if (created) {
      inputs.CreateDefaultVerticalExtrapolationSettings();
    }
    CModSettingsVerticalExtrapolation& settings = *inputs.m_pVerticalExtrapolation;
    // The copy is taken before the initialisation and the defaults write over the settings; the
    // user's values are put back from it.
    const CModSettingsVerticalExtrapolation before = settings;
    // Settings never bound to a dataset hold a speed layer that names no
    // anemometer: only re-initialised, the run would make no speed.
    if (settings.m_idDataset.empty()) {
      settings.InitializeFromDataFrame(*frame);
    } else {
      settings.ReinitializeForDataFrame(*frame);
    }
    inputs.ApplyDefaultVerticalExtrapolation(m_pWorkbook, m_sTargetDatasetID);
    if (!created && !inputs.m_bFreshlyReset) {
      // The user's heights and lookup tables stand over the defaults.
      settings.SetRequestedHeights(before.requested_heights);
      settings.speed_settings.lookup_table_type = before.speed_settings.lookup_table_type;
      settings.speedSD_settings.lookup_table_type = before.speedSD_settings.lookup_table_type;
      settings.direction_settings.lookup_table_type = before.direction_settings.lookup_table_type;
      settings.temperature_settings.lookup_table_type = before.temperature_settings.lookup_table_type;
    }
    // From here on the settings count as the user's, so the next change of target keeps their
    // heights.
    inputs.m_bFreshlyReset = false;
    // A mere column change passes here too, so the month selection starts again from the whole
    // range of the frame.
    SetSelectedMonths(CYearMonthArray(frame->GetDateRange()));
    AutoSelectMonths();
  }
  // The overlap, the comparison step and the scaling targets depend on the target as well. False
  // leaves the reference's column choices alone.
  OnReferenceChanged(false);
}

void CLongTermAdjustment::OnReferenceChanged(bool referenceChanged) {
  DropConcurrentDataAndDeriveRanges();
  // This resets everything only if the step changes. The explicit drops around it cover a new
  // reference that leaves the step as it was.
  AutoSetTimeStepOfComparison();
  ClampConcurrentDataRestriction();
  m_outputs.Invalidate();
  if (referenceChanged) {
    SetReferenceSpeedColumnID("");
    SetReferenceDirectionColumnID("");
    SetReferenceTemperatureColumnID("");
  }
  DropScalingWorkingData();
  RecalculateScalingTargets();
}

void CLongTermAdjustment::OnReferenceColumnChanged() {
  ResetResults();
  m_outputs.Invalidate();
  m_pZKLTAStats.reset();
}

bool CLongTermAdjustment::AutoSetTimeStepOfComparison() {
  // The user's step is the user's, not the first reference's.
  if (m_bTimeStepOfComparisonChosen && AllowsTimeStepOfComparison(m_nTimeStepOfComparisonMinutes)) {
    return false;
  }
  // A chosen step that no longer fits is given up for good; it does not come back when a finer
  // reference is picked later.
  m_bTimeStepOfComparisonChosen = false;
  std::int64_t minutes = 10;
  if (const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME)) {
    minutes = GetWholeMinutes(target->GetTimeStep());
    const CDataFrame* reference = GetDataFrame(REFERENCE, OWN_FRAME);
    if (reference != nullptr && m_referenceOption.m_eKind != EReferenceOption::NONE) {
      minutes = m_pWorkbook->IsLongTermReferenceDataset(reference->GetDatasetID()) ? 1440 : 60;
    }
  }
  // A target step under half a minute rounds to zero, for example 20 seconds, and falls back to
  // ten minutes.
  if (minutes == 0) {
    minutes = 10;
  }
  if (minutes == m_nTimeStepOfComparisonMinutes) {
    return false;
  }
  // Stored before the resets, so that whatever they work out again uses the new step. ResetResults
  // does not call back into this method.
  m_nTimeStepOfComparisonMinutes = static_cast<std::int32_t>(minutes);
  ResetResults();
  m_pZKLTAStats.reset();
  m_outputs.Invalidate();
  return true;
}

// Keeps the restriction within the time both frames cover. Touching the edges of the overlap still
// counts as inside. Returns true if the restriction was written again, which happens on each call
// while it is switched off.
bool CLongTermAdjustment::ClampConcurrentDataRestriction() {
  const CDataFrame* target = GetDataFrame(TARGET, OWN_FRAME);
  if (!IsValid() || target == nullptr) {
    return false;
  }
  CDateRange overlap = target->GetDateRange();
  if (const CDataFrame* reference = GetDataFrame(REFERENCE, OWN_FRAME)) {
    overlap.Intersect(reference->GetDateRange(), true);
  }
  const CDateRange& restriction = m_concurrentDataRestriction.GetRange();
  const bool outside = date_time_functions::IsBefore(restriction.GetStart(), overlap.GetStart()) ||
                       date_time_functions::IsBefore(overlap.GetEnd(), restriction.GetEnd());
  if (m_concurrentDataRestriction.IsSet() && !outside) {
    return false;
  }
  // The whole overlap is taken, not the part of the old restriction that fits: with an overlap of
  // 2 to 4 March, one from 1 to 3 March becomes 2 to 4 March.
  m_concurrentDataRestriction = COptionalDateRange(overlap, m_concurrentDataRestriction.IsSet());
  return true;
}

// The new name goes through the ordinary setters, so a rename has all their effects, the emptied
// column choices included. A reference to another adjustment is held by ID and stays.
void CLongTermAdjustment::RenameDataset(const std::string& oldID, const std::string& newID) {
  if (!UsesDataset(oldID)) {
    return;
  }
  if (m_sTargetDatasetID == oldID && oldID != newID) {
    SetOnsiteDatasetID(newID);
  }
  if (m_referenceOption.m_eKind == EReferenceOption::DATASET && GetReferenceDatasetID() == oldID) {
    SetReferenceOption(CReferenceOption(EReferenceOption::DATASET, newID, kNoReferenceAdjustmentID));
  }
  DeleteVizadivasComparingToAllOtherCandidates();
}

bool CLongTermAdjustment::RefreshDatasetReferences() {
  if (m_pWorkbook == nullptr) {
    return false;
  }
  const auto follow = [this](const std::string& formerID) {
    // A name that still finds a dataset is left alone; only a lost one is looked up among former
    // IDs.
    if (m_pWorkbook->GetDataset(formerID) == nullptr) {
      if (const CDataset* renamed = m_pWorkbook->GetSpy().FindDatasetByFormerID(formerID)) {
        RenameDataset(formerID, renamed->m_pDataFrame->GetDatasetID());
      }
    }
  };
  // A copy is passed because RenameDataset assigns this very member. A reference to it would turn
  // into the new name halfway, and the later comparison with the reference dataset would use the
  // wrong ID.
  follow(std::string(m_sTargetDatasetID));
  if (m_referenceOption.m_eKind == EReferenceOption::DATASET) {
    follow(std::string(m_referenceOption.m_sDatasetID));
  }
  const CDataset* reference = GetReferenceDataset();
  return GetDataFrame(TARGET, OWN_FRAME) != nullptr && reference != nullptr && reference->m_pDataFrame != nullptr;
}

// Drops the tests of both sets of figures but not their concurrent data, which
// DropConcurrentDataAndDeriveRanges handles.
void CLongTermAdjustment::DeleteVizadivasComparingToAllOtherCandidates() {
  utilities::OutputDebugText("DeleteVizadivasComparingToAllOtherCandidates for '" + GetDisplayName() + "'\n");
  GetFigures(false).ResetTests();
  GetFigures(true).ResetTests();
}

}  // namespace aeolyx_engine_lib
