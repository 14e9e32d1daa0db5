/*
 * Applies edits to the workbook's long-term adjustments and keeps what depends on them in step. A
 * typical setter finds the adjustment by ID, returns false if there is none or the value is the
 * same, and otherwise writes, drops stale results and ends in Changed. That resets adjustments
 * built on the edited one and notes the operation; the workbook's unsaved mark is set later, by
 * the changer's destructor. GetColumnsBeforeChange and KeepColumnsAfterChange form a pair, to be
 * called around a change to a dataset's columns.
 */
#include "engine/editing/changers/longterm/workbook_changer_lta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_adjustment.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Relative within the tolerance, absolute against 0.
bool AreNearlyEqual(float stored, float value, float tolerance = 1e-4f) {
  // With a zero on either side a relative difference is of no use, so the other number itself is
  // held against the tolerance: 0 and 0.00005 are equal at 1e-4, and so are two zeros.
  if (stored == 0.0f || value == 0.0f) {
    return std::fabs(stored == 0.0f ? value : stored) <= tolerance;
  }
  // The stored value is the base. From 8.0, a change to 8.0005 is 0.0000625 and counts as equal,
  // while 8.001 gives 0.000125 and does not. A NaN fails the comparison and so counts as
  // different.
  return std::fabs((stored - value) / stored) <= tolerance;
}

}  // namespace

// Several edits through one changer lead to one mark and one debug line, which names the last
// operation. Until the changer is destroyed the workbook does not show the edits as unsaved.
CWorkbookChangerLTA::~CWorkbookChangerLTA() {
  if (m_bMarkWorkbookDirty) {
    GetWorkbook().m_bWorkbookChangedSinceLastFileSave = true;
    utilities::OutputDebugText(m_sLastOperation + "\n");
  }
}

// Null stands for an unknown ID. Most setters turn it into false; GetAdjustmentToEdit,
// AddSpeedAlgorithm and SynthesizeData throw instead.
CLongTermAdjustment* CWorkbookChangerLTA::FindAdjustment(std::int64_t adjustmentID) const {
  return FindLongTermAdjustment(GetWorkbook(), adjustmentID);
}

// Both datasets are checked before the list is touched, so an exception from these checks leaves
// the workbook as it was. Returns the new adjustment's ID.
std::int64_t CWorkbookChangerLTA::AddAdjustment(const std::string& onsiteDatasetID,
                                                const CReferenceOption& reference) {
  CWorkbook& workbook = GetWorkbook();
  if (workbook.GetDataset(onsiteDatasetID) == nullptr) {
    throw std::runtime_error("Invalid onsite dataset");
  }
  if (!CWorkbookQuery(&workbook).IsReferenceOptionValid(reference, onsiteDatasetID)) {
    throw std::runtime_error("Invalid reference dataset");
  }
  // Has to be read before the new adjustment is appended, or back() would be the new one itself.
  // The pointer survives the append, since the list holds its entries by pointer. An entry of
  // another class counts as no predecessor.
  const auto* previous = workbook.m_apAdjustments.empty()
                             ? nullptr
                             : dynamic_cast<const CLongTermAdjustment*>(workbook.m_apAdjustments.back().get());
  auto made = std::make_unique<CLongTermAdjustment>(&workbook);
  // Taken before the pointer is moved into the list; the object stays where it is, so the
  // reference remains good.
  CLongTermAdjustment& adjustment = *made;
  workbook.m_apAdjustments.push_back(std::move(made));
  adjustment.SetOnsiteDatasetID(onsiteDatasetID);
  adjustment.SetReferenceOption(reference);
  adjustment.m_outputs.Invalidate();
  // A new adjustment extrapolates to the heights of the one made before it,
  // which are usually the heights the user wants at the site.
  const CModSettingsVerticalExtrapolation* earlier =
      previous != nullptr ? previous->m_pPathwayInputs->m_pVerticalExtrapolation.get() : nullptr;
  // Either side may be without extrapolation settings, and then there is nothing to carry over.
  if (earlier != nullptr && adjustment.m_pPathwayInputs->m_pVerticalExtrapolation != nullptr) {
    // Works on a copy of the new adjustment's own settings, so only the requested heights come
    // from the earlier one and the rest keeps its values.
    CModSettingsVerticalExtrapolation settings = *adjustment.m_pPathwayInputs->m_pVerticalExtrapolation;
    settings.SetRequestedHeights(earlier->requested_heights);
    adjustment.SetZKVerticalExtrapolationSettings(settings);
  }
  MarkWorkbookDirty("CWorkbookChangerLTA::AddAdjustment");
  return adjustment.GetID();
}

bool CWorkbookChangerLTA::RemoveAdjustment(std::int64_t adjustmentID) {
  auto& adjustments = GetWorkbook().m_apAdjustments;
  const auto found = std::find_if(adjustments.begin(), adjustments.end(),
                                  [adjustmentID](const auto& adjustment) { return adjustment->GetID() == adjustmentID; });
  if (found == adjustments.end()) {
    return false;
  }
  // Destroys the adjustment, as the list owns it. The loop below then sees just the remaining
  // ones.
  adjustments.erase(found);
  for (const auto& remaining : adjustments) {
    const CReferenceOption& reference = remaining->GetReferenceOption();
    // The ID counts only when the reference is an adjustment. An adjustment that used the removed
    // one is set to no reference, so that it does not go on naming an ID that is no longer in the
    // list.
    if (reference.m_eKind == EReferenceOption::ADJUSTMENT &&
        reference.m_nAdjustmentID == static_cast<std::uint64_t>(adjustmentID)) {
      if (auto* adjustment = dynamic_cast<CLongTermAdjustment*>(remaining.get())) {
        adjustment->SetReferenceOption(CReferenceOption(EReferenceOption::NONE, "", kNoReferenceAdjustmentID));
      }
    }
  }
  MarkWorkbookDirty("CWorkbook::RemoveAdjustment()");
  return true;
}

// Takes ownership. An ID found in the list means replacing that entry in its position; an ID that
// is not there means appending.
void CWorkbookChangerLTA::PutImportedAdjustment(std::unique_ptr<CLongTermAdjustment> adjustment,
                                                std::int64_t replacedID) {
  auto& adjustments = GetWorkbook().m_apAdjustments;
  const auto found = std::find_if(adjustments.begin(), adjustments.end(),
                                  [replacedID](const auto& entry) { return entry->GetID() == replacedID; });
  adjustment->SetWorkbook(&GetWorkbook());
  if (found == adjustments.end()) {
    adjustments.push_back(std::move(adjustment));
    // The pointer was moved from in the line above and is null now, so the ID is read from the
    // list entry.
    Changed(true, adjustments.back()->GetID(), "CWorkbookChangerLTA::PutImportedAdjustment");
    return;
  }
  // Taking over the replaced ID keeps other adjustments' references to it valid. Changed then
  // resets those that build on it, because their reference has new content.
  adjustment->SetID(replacedID);
  *found = std::move(adjustment);
  Changed(true, replacedID, "CWorkbookChangerLTA::PutImportedAdjustment");
}

// The adjustment's own setter decides whether this is a change; Changed passes a false through
// without marking anything. The other setters of this shape work the same way.
bool CWorkbookChangerLTA::SetOnsiteDataset(std::int64_t adjustmentID, const std::string& datasetID) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  return adjustment != nullptr && Changed(adjustment->SetOnsiteDatasetID(datasetID), adjustmentID,
                                          "CWorkbookChangerLTA::SetAdjOnsiteDataset");
}

bool CWorkbookChangerLTA::SetReferenceOption(std::int64_t adjustmentID, const CReferenceOption& reference) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  return adjustment != nullptr && Changed(adjustment->SetReferenceOption(reference), adjustmentID,
                                          "CWorkbookChangerLTA::SetAdjReferenceDatasetOption");
}

bool CWorkbookChangerLTA::SetConcurrentDataRestrictionDateRange(std::int64_t adjustmentID, const CDateRange& range) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    return false;
  }
  const CDateRange& stored = adjustment->m_concurrentDataRestriction.GetRange();
  // Start and length together fix the range. The starts are compared as instants, so the same
  // range written in another time zone is no change.
  if (date_time_functions::AreEqual(stored.GetStart(), range.GetStart()) &&
      stored.GetLengthInTicks() == range.GetLengthInTicks()) {
    return false;
  }
  // Replaces the range but keeps the switch, so a range can be edited while the restriction is
  // off. The reference to the stored range must not be used for the old value after this.
  adjustment->m_concurrentDataRestriction =
      COptionalDateRange(range, adjustment->m_concurrentDataRestriction.IsSet());
  adjustment->ResetResults();
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetConcurrentDataRestrictionDateRange");
}

// Shared body of the six column setters below, which differ in the member function they pass and
// in the operation name. The member function reports whether the ID was new.
bool CWorkbookChangerLTA::SetColumn(std::int64_t adjustmentID,
                                    bool (CLongTermAdjustment::*setter)(const std::string&),
                                    const std::string& columnID, const char* operation) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  return adjustment != nullptr && Changed((adjustment->*setter)(columnID), adjustmentID, operation);
}

bool CWorkbookChangerLTA::SetOnsiteColumnHWS(std::int64_t adjustmentID, const std::string& columnID) {
  return SetColumn(adjustmentID, &CLongTermAdjustment::SetOnsiteSpeedColumnID, columnID,
                   "CWorkbookChangerLTA::SetOnsiteColumnHWS");
}

bool CWorkbookChangerLTA::SetOnsiteColumnWD(std::int64_t adjustmentID, const std::string& columnID) {
  return SetColumn(adjustmentID, &CLongTermAdjustment::SetOnsiteDirectionColumnID, columnID,
                   "CWorkbookChangerLTA::SetOnsiteColumnWD");
}

bool CWorkbookChangerLTA::SetOnsiteColumnTMP(std::int64_t adjustmentID, const std::string& columnID) {
  return SetColumn(adjustmentID, &CLongTermAdjustment::SetOnsiteTemperatureColumnID, columnID,
                   "CWorkbookChangerLTA::SetOnsiteColumnTMP");
}

bool CWorkbookChangerLTA::SetReferenceColumnHWS(std::int64_t adjustmentID, const std::string& columnID) {
  return SetColumn(adjustmentID, &CLongTermAdjustment::SetReferenceSpeedColumnID, columnID,
                   "CWorkbookChangerLTA::SetReferenceColumnHWS");
}

bool CWorkbookChangerLTA::SetReferenceColumnWD(std::int64_t adjustmentID, const std::string& columnID) {
  return SetColumn(adjustmentID, &CLongTermAdjustment::SetReferenceDirectionColumnID, columnID,
                   "CWorkbookChangerLTA::SetReferenceColumnWD");
}

bool CWorkbookChangerLTA::SetReferenceColumnTMP(std::int64_t adjustmentID, const std::string& columnID) {
  return SetColumn(adjustmentID, &CLongTermAdjustment::SetReferenceTemperatureColumnID, columnID,
                   "CWorkbookChangerLTA::SetReferenceColumnTMP");
}

bool CWorkbookChangerLTA::SetRestrictConcurrentDataToDateRange(std::int64_t adjustmentID, bool restrict) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || adjustment->m_concurrentDataRestriction.IsSet() == restrict) {
    return false;
  }
  // The mirror image of the setter for the range: the switch changes and the range stays, so
  // switching the restriction off and on again brings back the same dates.
  adjustment->m_concurrentDataRestriction =
      COptionalDateRange(adjustment->m_concurrentDataRestriction.GetRange(), restrict);
  adjustment->ResetResults();
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetRestrictConcurrentDataToDateRange");
}

bool CWorkbookChangerLTA::SetDateRangeExtended(std::int64_t adjustmentID, std::int32_t method) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || adjustment->m_eMethod == method) {
    return false;
  }
  // Only the outputs are invalidated. The two setters for the concurrent data also call
  // ResetResults; this one leaves those results in place.
  adjustment->m_eMethod = method;
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetDateRangeExtended");
}

// Overload for the range itself, next to the one for the method. The adjustment judges whether the
// range is new and may refuse it.
bool CWorkbookChangerLTA::SetDateRangeExtended(std::int64_t adjustmentID, const CDateRange& range) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || !adjustment->SetRequestedExtendedDateRange(range)) {
    return false;
  }
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetDateRangeExtended");
}

bool CWorkbookChangerLTA::SetHWSAlgorithmForSynthesis(std::int64_t adjustmentID, std::int64_t index) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  // -1 is kept as the index no list reaches.
  const auto stored = static_cast<std::uint64_t>(index);
  // A second call with -1 finds the same converted value stored and returns false.
  if (adjustment == nullptr || adjustment->m_nSynthesisAlgorithmIndex == stored) {
    return false;
  }
  adjustment->m_nSynthesisAlgorithmIndex = stored;
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetHWSAlgorithmForSynthesis");
}

bool CWorkbookChangerLTA::SetOverwriteMeasuredData(std::int64_t adjustmentID, bool overwrite) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || adjustment->m_bOverwriteMeasuredData == overwrite) {
    return false;
  }
  adjustment->m_bOverwriteMeasuredData = overwrite;
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetOverwriteMeasuredData");
}

bool CWorkbookChangerLTA::SetOnsiteVsReferenceFilterByDateRange(std::int64_t adjustmentID, bool filter) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || adjustment->m_comparisonDateRange.IsSet() == filter) {
    return false;
  }
  // Ends without Changed, as does the setter for the comparison range below: the outputs stay
  // valid, adjustments built on this one are not reset and the workbook is not marked. True just
  // tells the caller that the switch moved.
  adjustment->m_comparisonDateRange = COptionalDateRange(adjustment->m_comparisonDateRange.GetRange(), filter);
  return true;
}

bool CWorkbookChangerLTA::SetOnsiteVsReferenceDateRange(std::int64_t adjustmentID, const CDateRange& range) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  return adjustment != nullptr && adjustment->SetComparisonDateRange(range);
}

bool CWorkbookChangerLTA::SetDescription(std::int64_t adjustmentID, const std::string& description) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || adjustment->m_sDescription == description) {
    return false;
  }
  adjustment->m_sDescription = description;
  // Only text, so nothing is recomputed; but a typed text is an edit the
  // close must ask about.
  MarkWorkbookDirty("CWorkbookChangerLTA::SetDescription");
  return true;
}

// Takes positions in the list, not IDs. The order has an effect beyond display, since
// AddAdjustment takes its heights from the last entry.
bool CWorkbookChangerLTA::SwapAdjustments(std::size_t first, std::size_t second) {
  auto& adjustments = GetWorkbook().m_apAdjustments;
  // Equal positions or one past the end leave the list and the mark alone; for an empty list every
  // position is refused.
  if (first == second || first >= adjustments.size() || second >= adjustments.size()) {
    return false;
  }
  std::swap(adjustments[first], adjustments[second]);
  MarkWorkbookDirty("CWorkbook::SwapAdjustments()");
  return true;
}

bool CWorkbookChangerLTA::SetTimeStepOfComparisonInMinutes(std::int64_t adjustmentID, std::int32_t minutes) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  return adjustment != nullptr && Changed(adjustment->SetTimeStepOfComparison(minutes), adjustmentID,
                                          "CWorkbookChangerLTA::SetTimeStepOfComparisonInMinutes");
}

// Settings that are the same end the call before anything is run again, so repeating an edit costs
// nothing.
bool CWorkbookChangerLTA::SetSpeedAlgorithmSettings(std::int64_t adjustmentID, std::size_t index,
                                                    const CMCPAlgorithmSettings& settings) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || index >= adjustment->m_apSpeedAlgorithms.size()) {
    return false;
  }
  CMCPAlgorithm& algorithm = *adjustment->m_apSpeedAlgorithms[index];
  if (!algorithm.SetSettings(settings)) {
    return false;
  }
  // This run takes place in any case. Only a valid adjustment then runs the algorithm at this
  // index through RunMCPAlgorithm; on an invalid one the algorithm is left with the outcome of the
  // run here.
  algorithm.Run(&GetWorkbook(), nullptr);
  if (adjustment->IsValid()) {
    adjustment->RunMCPAlgorithm(index);
  }
  adjustment->AssignSpeedAlgorithmColours();
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetSpeedAlgorithmSettings");
}

bool CWorkbookChangerLTA::RemoveSpeedAlgorithm(std::int64_t adjustmentID, std::size_t index) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || index >= adjustment->m_apSpeedAlgorithms.size()) {
    return false;
  }
  auto& algorithms = adjustment->m_apSpeedAlgorithms;
  algorithms.erase(algorithms.begin() + static_cast<std::ptrdiff_t>(index));
  // Tells the adjustment whether its synthesis choice, held as a position, is affected. With
  // choice 2, removing 1 gives true, as the chosen entry moved down; removing 3 gives false.
  // Choice 0 gives false even when entry 0 goes, and then stands for the new first entry.
  adjustment->OnSpeedAlgorithmRemoved(adjustment->m_nSynthesisAlgorithmIndex != 0 &&
                                      adjustment->m_nSynthesisAlgorithmIndex >= index);
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::RemoveSpeedAlgorithm");
}

// Takes ownership of the algorithm. With no return value to report an unknown ID, it throws.
void CWorkbookChangerLTA::AddSpeedAlgorithm(std::int64_t adjustmentID, std::unique_ptr<CMCPAlgorithm> algorithm) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    throw std::runtime_error("Could not find adjustment in CMultiMCPInputs::GetAdjustmentToEdit");
  }
  adjustment->AddSpeedAlgorithm(std::move(algorithm));
  adjustment->m_outputs.Invalidate();
  Changed(true, adjustmentID, "CWorkbookChangerLTA::AddSpeedAlgorithm");
}

bool CWorkbookChangerLTA::MoveUpSpeedAlgorithm(std::int64_t adjustmentID, std::size_t index) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || index == 0 || index >= adjustment->m_apSpeedAlgorithms.size()) {
    return false;
  }
  std::swap(adjustment->m_apSpeedAlgorithms[index - 1], adjustment->m_apSpeedAlgorithms[index]);
  adjustment->AssignSpeedAlgorithmColours();
  // The synthesis choice is a position, and after the swap the same number may mean another
  // algorithm. It goes back to the first entry even if the chosen one was not part of the swap.
  // MoveDownSpeedAlgorithm does the same.
  adjustment->m_nSynthesisAlgorithmIndex = 0;
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::MoveUpSpeedAlgorithm");
}

bool CWorkbookChangerLTA::MoveDownSpeedAlgorithm(std::int64_t adjustmentID, std::size_t index) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  // Refuses the last entry, which has no successor. Adding to the index instead of subtracting
  // from the size keeps the test right for an empty list, where size() - 1 would wrap round.
  if (adjustment == nullptr || index + 1 >= adjustment->m_apSpeedAlgorithms.size()) {
    return false;
  }
  std::swap(adjustment->m_apSpeedAlgorithms[index], adjustment->m_apSpeedAlgorithms[index + 1]);
  adjustment->AssignSpeedAlgorithmColours();
  adjustment->m_nSynthesisAlgorithmIndex = 0;
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::MoveDownSpeedAlgorithm");
}

bool CWorkbookChangerLTA::ClearTestResultsFromSpeedAlgorithms(std::int64_t adjustmentID) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    return false;
  }
  bool cleared = false;
  for (const auto& algorithm : adjustment->m_apSpeedAlgorithms) {
    // The call stands left of || so that each algorithm is cleared, not just those up to the first
    // that had results.
    cleared = algorithm->ClearTestResults() || cleared;
  }
  return Changed(cleared, adjustmentID, "CWorkbookChangerLTA::ClearTestResultsFromSpeedAlgorithms");
}

// Common path for the direction and temperature relations; the flag picks the relation, the type
// of data it needs and the run that follows.
bool CWorkbookChangerLTA::SetRelationSettings(std::int64_t adjustmentID, bool direction,
                                              const CMCPAlgorithmSettings& settings, const char* operation) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    return false;
  }
  CMCPAlgorithm& relation = direction ? *adjustment->m_pDirectionAlgorithm : *adjustment->m_pTemperatureAlgorithm;
  if (!relation.SetSettings(settings)) {
    return false;
  }
  relation.Run(&GetWorkbook(), nullptr);
  // The run over the adjustment's data needs concurrent data of the relation's own type. Without
  // it the new settings are still stored and the change is still reported.
  if (adjustment->HasConcurrentData(ToCode(direction ? EMeasurementType::WD : EMeasurementType::TMP))) {
    direction ? adjustment->RunDirectionAlgorithm() : adjustment->RunTMPAlgorithm();
  }
  adjustment->m_outputs.Invalidate();
  return Changed(true, adjustmentID, operation);
}

bool CWorkbookChangerLTA::SetWDAlgorithmSettings(std::int64_t adjustmentID, const CMCPAlgorithmSettings& settings) {
  return SetRelationSettings(adjustmentID, true, settings, "CWorkbookChangerLTA::SetWDAlgorithmSettings");
}

bool CWorkbookChangerLTA::SetTMPAlgorithmSettings(std::int64_t adjustmentID, const CMCPAlgorithmSettings& settings) {
  return SetRelationSettings(adjustmentID, false, settings, "CWorkbookChangerLTA::SetTMPAlgorithmSettings");
}

bool CWorkbookChangerLTA::SetZKTemperatureGradient(std::int64_t adjustmentID, float gradient) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  // Differences within one part in 10,000 of the stored gradient are ignored, so showing a value
  // and reading it back does not throw results away.
  if (adjustment == nullptr || AreNearlyEqual(adjustment->m_pPathwayInputs->m_fTemperatureGradient, gradient)) {
    return false;
  }
  adjustment->m_pPathwayInputs->m_fTemperatureGradient = gradient;
  // Drops the scaling results alone; the gradient does not lead to ResetResults or to a new run of
  // the relations.
  adjustment->ResetScalingResults();
  return Changed(true, adjustmentID, "CWorkbookChangerLTA::SetZKTemperatureGradient");
}

bool CWorkbookChangerLTA::SetAdjustmentSelected(std::int64_t adjustmentID, bool selected) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr || adjustment->m_bSelected == selected) {
    return false;
  }
  adjustment->m_bSelected = selected;
  // Marks the workbook directly instead of through Changed, so selecting an adjustment does not
  // reset the ones that use it as their reference.
  MarkWorkbookDirty("CWorkbookChangerLTA::SetAdjustmentSelected");
  return true;
}

bool CWorkbookChangerLTA::SetZKRelationSettings(std::int64_t adjustmentID, std::int32_t type,
                                                const CMCPAlgorithmSettingsLinear& settings, const char* operation) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    return false;
  }
  // Any type other than horizontal wind speed is handled as temperature here, so callers should
  // pass one of these two.
  const bool speed = type == ToCode(EMeasurementType::HWS);
  CZKPathwayInputs& inputs = *adjustment->m_pPathwayInputs;
  CMCPAlgorithmSettingsLinear& stored = speed ? inputs.m_speedSettings : inputs.m_temperatureSettings;
  // The comparison is with the settings kept in the pathway inputs, not with those inside the
  // relation. The two copies are written together below and must stay equal for this test to hold.
  if (stored == settings) {
    return false;
  }
  stored = settings;
  CMCPAlgorithmLinearLeastSquares& relation = speed ? adjustment->m_zkSpeedAlgorithm : adjustment->m_zkTemperatureAlgorithm;
  relation.SetSettings(settings, true);
  relation.Run(&GetWorkbook(), nullptr);
  if (adjustment->HasConcurrentData(type)) {
    speed ? adjustment->RunZKHWSAlgorithm() : adjustment->RunZKTMPAlgorithm();
  }
  // Has to come after the relation has been run again, so that the targets are worked out from its
  // new state.
  adjustment->RecalculateScalingTargets();
  return Changed(true, adjustmentID, operation);
}

bool CWorkbookChangerLTA::SetZKHWSAlgorithmSettings(std::int64_t adjustmentID,
                                                    const CMCPAlgorithmSettingsLinear& settings) {
  return SetZKRelationSettings(adjustmentID, ToCode(EMeasurementType::HWS), settings,
                               "CWorkbookChangerLTA::SetZKHWSAlgorithmSettings");
}

bool CWorkbookChangerLTA::SetZKTMPAlgorithmSettings(std::int64_t adjustmentID,
                                                    const CMCPAlgorithmSettingsLinear& settings) {
  return SetZKRelationSettings(adjustmentID, ToCode(EMeasurementType::TMP), settings,
                               "CWorkbookChangerLTA::SetZKTMPAlgorithmSettings");
}

// The pointer to member selects the speed or the temperature override, so both switches share one
// body.
bool CWorkbookChangerLTA::SwitchTargetOverride(std::int64_t adjustmentID, COptionalFloat CZKPathwayInputs::*target,
                                               bool on, const char* operation) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    return false;
  }
  COptionalFloat& targetOverride = (*adjustment->m_pPathwayInputs).*target;
  if (targetOverride.m_bIsSet == on) {
    return false;
  }
  // Leaves the stored value alone: a target typed earlier is in force again when the override is
  // switched back on.
  targetOverride.m_bIsSet = on;
  adjustment->ResetScalingResults();
  return Changed(true, adjustmentID, operation);
}

// For callers that treat an unknown ID as an error of the program rather than as an edit without
// effect. It does not return a null reference but throws.
CLongTermAdjustment& CWorkbookChangerLTA::GetAdjustmentToEdit(std::int64_t adjustmentID) const {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    throw std::runtime_error("Could not find adjustment in CMultiMCPInputs::GetAdjustmentToEdit");
  }
  return *adjustment;
}

// Writes the value without touching the override's switch, so a target can be entered before it is
// put in force.
bool CWorkbookChangerLTA::SetTargetValue(std::int64_t adjustmentID, COptionalFloat CZKPathwayInputs::*target,
                                         float value, float tolerance, const char* operation) {
  CLongTermAdjustment& adjustment = GetAdjustmentToEdit(adjustmentID);
  if (adjustment.m_pPathwayInputs == nullptr) {
    return false;
  }
  COptionalFloat& stored = (*adjustment.m_pPathwayInputs).*target;
  // A NaN on either side skips the comparison and counts as a change, so a stored NaN can be
  // replaced and a value can be set to NaN. Writing NaN over NaN therefore also reports true.
  if (!std::isnan(value) && !std::isnan(stored.m_fValue) && AreNearlyEqual(stored.m_fValue, value, tolerance)) {
    return false;
  }
  stored.m_fValue = value;
  adjustment.ResetScalingResults();
  return Changed(true, adjustmentID, operation);
}

bool CWorkbookChangerLTA::SetZKOverrideLTATargetHWSValue(std::int64_t adjustmentID, float value) {
  // The tolerance is relative: with a stored target of 8.0, differences up to about 0.0008 are
  // ignored.
  return SetTargetValue(adjustmentID, &CZKPathwayInputs::m_speedTargetOverride, value, 1e-4f,
                        "CWorkbookChangerLTA::SetZKOverrideLTATargetHWSValue");
}

bool CWorkbookChangerLTA::SetZKOverrideLTATargetTMPValue(std::int64_t adjustmentID, float value) {
  // Ten times coarser than for speed: with a stored 10.0, a change of up to about 0.01 is ignored.
  return SetTargetValue(adjustmentID, &CZKPathwayInputs::m_temperatureTargetOverride, value, 1e-3f,
                        "CWorkbookChangerLTA::SetZKOverrideLTATargetTMPValue");
}

bool CWorkbookChangerLTA::SetZKSelectedMonths(std::int64_t adjustmentID, const CYearMonthArray& months) {
  CLongTermAdjustment& adjustment = GetAdjustmentToEdit(adjustmentID);
  return adjustment.m_pPathwayInputs != nullptr &&
         Changed(adjustment.SetSelectedMonths(months), adjustmentID, "CWorkbookChangerLTA::SetZKSelectedMonths");
}

std::int32_t CWorkbookChangerLTA::BalanceZKSelectedMonths(std::int64_t adjustmentID) {
  CLongTermAdjustment& adjustment = GetAdjustmentToEdit(adjustmentID);
  const std::int32_t result = adjustment.AutoSelectMonths();
  // Any result other than 0 from the automatic choice counts as a change, and the number itself
  // goes back to the caller.
  Changed(result != 0, adjustmentID, "CWorkbookChangerLTA::SetZKSelectedMonths");
  return result;
}

bool CWorkbookChangerLTA::SetForceLTASpeed(std::int64_t adjustmentID, bool force) {
  return SwitchTargetOverride(adjustmentID, &CZKPathwayInputs::m_speedTargetOverride, force,
                              "CWorkbookChangerLTA::SetForceLTASpeed");
}

bool CWorkbookChangerLTA::SetZKOverrideLTATargetTMP(std::int64_t adjustmentID, bool on) {
  return SwitchTargetOverride(adjustmentID, &CZKPathwayInputs::m_temperatureTargetOverride, on,
                              "CWorkbookChangerLTA::SetZKOverrideLTATargetTMP");
}

bool CWorkbookChangerLTA::SetZKVerticalExtrapolationSettings(std::int64_t adjustmentID,
                                                             const CModSettingsVerticalExtrapolation& settings) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  return adjustment != nullptr && Changed(adjustment->SetZKVerticalExtrapolationSettings(settings), adjustmentID,
                                          "CWorkbookChangerLTA::SetZKVerticalExtrapolationSettings");
}

// Returns the run's status, or a status of its own for an unknown ID instead of throwing. It does
// not mark the workbook itself.
std::int32_t CWorkbookChangerLTA::RunAdjustment(std::int64_t adjustmentID) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    return kUnknownAdjustmentStatus;
  }
  // Set before the run, so that the adjustment reports to this changer's receiver while it works.
  adjustment->SetCallbackReceiver(GetReceiver());
  return adjustment->RunZKAdjustment();
}

bool CWorkbookChangerLTA::SynthesizeData(std::int64_t adjustmentID) {
  CLongTermAdjustment* adjustment = FindAdjustment(adjustmentID);
  if (adjustment == nullptr) {
    throw std::runtime_error("Could not find adjustment in CMultiMCPInputs::GetAdjustmentToEdit");
  }
  adjustment->SetCallbackReceiver(GetReceiver());
  return adjustment->SynthesizeData();
}

// Call after a dataset has changed. The first loop flushes the adjustments that use the dataset;
// the second covers the rest too, because their comparisons with other candidates may include one
// that was just flushed.
void CWorkbookChangerLTA::ReactToChangeInDataset(const std::string& datasetID) {
  for (const auto& entry : GetWorkbook().m_apAdjustments) {
    auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get());
    if (adjustment != nullptr && adjustment->UsesDataset(datasetID)) {
      adjustment->SetCallbackReceiver(GetReceiver());
      utilities::OutputDebugText("Flushing caches of LTA '" + adjustment->GetDisplayName() +
                                 "' following change to dataset '" + datasetID + "'\n");
      adjustment->FlushCaches();
    }
  }
  for (const auto& entry : GetWorkbook().m_apAdjustments) {
    if (auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get())) {
      adjustment->DeleteVizadivasComparingToAllOtherCandidates();
    }
  }
}

namespace {

// Must match the types GetChosenColumnID knows: one listed here without a case there would give
// null and be passed over when columns are recorded.
const std::array<std::int32_t, 3> kChosenColumnTypes = {
    ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD), ToCode(EMeasurementType::TMP)};

// The stored choice of a side and type; null for a type without one or a
// reference that is not a dataset's.
std::string* GetChosenColumnID(CLongTermAdjustment& adjustment, std::int32_t side, std::int32_t type) {
  if (side == CLongTermAdjustment::REFERENCE && adjustment.GetReferenceOption().m_eKind != EReferenceOption::DATASET) {
    return nullptr;
  }
  const bool target = side == CLongTermAdjustment::TARGET;
  if (type == ToCode(EMeasurementType::HWS)) {
    return target ? &adjustment.m_sTargetSpeedColumnID : &adjustment.m_sReferenceSpeedColumnID;
  }
  if (type == ToCode(EMeasurementType::WD)) {
    return target ? &adjustment.m_sTargetDirectionColumnID : &adjustment.m_sReferenceDirectionColumnID;
  }
  if (type == ToCode(EMeasurementType::TMP)) {
    return target ? &adjustment.m_sTargetTemperatureColumnID : &adjustment.m_sReferenceTemperatureColumnID;
  }
  return nullptr;
}

std::string GetSideDatasetID(const CLongTermAdjustment& adjustment, std::int32_t side) {
  return side == CLongTermAdjustment::TARGET ? adjustment.GetTargetDatasetID() : adjustment.GetReferenceOption().m_sDatasetID;
}

}  // namespace

// Records, before a dataset changes, which columns its adjustments arrive at where the user has
// made no choice. KeepColumnsAfterChange uses the record to stop newly added columns from taking
// over.
CWorkbookChangerLTA::SColumnsBeforeChange CWorkbookChangerLTA::GetColumnsBeforeChange(
    const std::string& datasetID) const {
  SColumnsBeforeChange before;
  before.m_idDataset = datasetID;
  const CDataset* dataset = GetWorkbook().GetDataset(datasetID);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    // Without a frame the record stays empty apart from the dataset's ID, and the later call has
    // nothing to restore.
    return before;
  }
  // The full list of IDs is what lets the later call tell a new column from one that was already
  // there.
  before.m_asColumnIDs = dataset->m_pDataFrame->GetColumnIDs();
  for (const auto& entry : GetWorkbook().m_apAdjustments) {
    auto* adjustment = dynamic_cast<CLongTermAdjustment*>(entry.get());
    if (adjustment == nullptr) {
      continue;
    }
    // Both sides are looked at, since one dataset may serve as target and as reference of the same
    // adjustment.
    for (const std::int32_t side : {CLongTermAdjustment::TARGET, CLongTermAdjustment::REFERENCE}) {
      if (GetSideDatasetID(*adjustment, side) != datasetID) {
        continue;
      }
      for (const std::int32_t type : kChosenColumnTypes) {
        const std::string* chosen = GetChosenColumnID(*adjustment, side, type);
        // An explicit choice needs no protection, so only empty ones are resolved. Null, for a
        // type or reference without a stored choice, is passed over as well.
        const CDataColumn* column = chosen != nullptr && chosen->empty()
                                        ? adjustment->GetColumn(side, CLongTermAdjustment::OWN_FRAME, type)
                                        : nullptr;
        if (column != nullptr) {
          before.m_aResolved.push_back({adjustment->GetID(), side, type, column->GetID()});
        }
      }
    }
  }
  return before;
}

// Second half of the pair. If speed had no choice and led to "WS80", and the change added "WS100",
// which would now be taken, "WS80" is written as the explicit choice. Returns whether at least one
// choice was written.
bool CWorkbookChangerLTA::KeepColumnsAfterChange(const SColumnsBeforeChange& before) {
  const CDataset* dataset = GetWorkbook().GetDataset(before.m_idDataset);
  if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
    return false;
  }
  const CDataFrame& frame = *dataset->m_pDataFrame;
  bool kept = false;
  for (const SColumnsBeforeChange::SResolved& resolved : before.m_aResolved) {
    CLongTermAdjustment* adjustment = FindAdjustment(resolved.m_nAdjustmentID);
    std::string* chosen = adjustment != nullptr ? GetChosenColumnID(*adjustment, resolved.m_iSide, resolved.m_iType) : nullptr;
    // Passes over an adjustment that has been removed, a choice the user has made in the meantime,
    // and a former column that the frame no longer has.
    if (chosen == nullptr || !chosen->empty() || frame.FindColumnByID(resolved.m_idColumn) == nullptr) {
      continue;
    }
    const CDataColumn* now = adjustment->GetColumn(resolved.m_iSide, CLongTermAdjustment::OWN_FRAME, resolved.m_iType);
    // Steps in only when the column now found is new to the dataset. If the lookup leads to a
    // column that existed before, or to none, the automatic choice is left to work.
    const bool added = now != nullptr && std::find(before.m_asColumnIDs.begin(), before.m_asColumnIDs.end(),
                                                   now->GetID()) == before.m_asColumnIDs.end();
    if (added) {
      // The same column as before: nothing the adjustment derived from it
      // changes by the choice itself.
      *chosen = resolved.m_idColumn;
      utilities::OutputDebugText("LTA '" + adjustment->GetDisplayName() + "' keeps column '" + resolved.m_idColumn +
                                 "' of dataset '" + before.m_idDataset + "'\n");
      // Marks the workbook without going through Changed: the column in use is the same as before,
      // so adjustments built on this one keep their results.
      MarkWorkbookDirty("");
      kept = true;
    }
  }
  return kept;
}

void CWorkbookChangerLTA::RenumberAdjustments(std::int64_t lowestNewID) {
  RenumberWorkbookAdjustments(GetWorkbook().m_apAdjustments, lowestNewID);
}

void CWorkbookChangerLTA::ReactToChangeInAdjustment(std::int64_t adjustmentID) {
  const CLongTermAdjustment* changed = FindAdjustment(adjustmentID);
  if (changed == nullptr) {
    return;
  }
  for (const auto& entry : GetWorkbook().m_apAdjustments) {
    auto* other = dynamic_cast<CLongTermAdjustment*>(entry.get());
    if (other == nullptr || other == changed) {
      continue;
    }
    if (other->GetTargetDatasetID() != changed->GetTargetDatasetID()) {
      other->DeleteVizadivasComparingToAllOtherCandidates();
    }
    const CReferenceOption& reference = other->GetReferenceOption();
    // An adjustment that uses the changed one as its reference was computed from its old state, so
    // its results, statistics and outputs are dropped together.
    if (reference.m_eKind == EReferenceOption::ADJUSTMENT &&
        reference.m_nAdjustmentID == static_cast<std::uint64_t>(adjustmentID)) {
      other->ResetResults();
      other->m_pZKLTAStats.reset();
      other->m_outputs.Invalidate();
    }
  }
}

// Only notes the operation; the destructor passes the mark to the workbook. A later call replaces
// the operation's name, and an empty one skips the status message but still sets the mark.
void CWorkbookChangerLTA::MarkWorkbookDirty(const std::string& operation) {
  m_bMarkWorkbookDirty = true;
  m_sLastOperation = operation;
  if (!operation.empty()) {
    ReportStatus("m_bMarkWorkbookDirty set to true from " + operation, false);
  }
}

// Common end of most setters. It returns its first argument, so a setter's result can be passed
// through in one expression, and with false it has no effect at all.
bool CWorkbookChangerLTA::Changed(bool changed, std::int64_t adjustmentID, const char* operation) {
  if (changed) {
    ReactToChangeInAdjustment(adjustmentID);
    MarkWorkbookDirty(operation);
  }
  return changed;
}

}  // namespace aeolyx_engine_lib
