// The whole vertical extrapolation: which speed columns are planned, the
// order of the quantities, progress, cancellation and the frame's finish.

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation_step_memo.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The IDs of the lists in order, each once.
std::vector<std::string> MergeWithoutRepeats(const std::vector<std::vector<std::string>>& lists) {
  std::vector<std::string> merged;
  for (const std::vector<std::string>& list : lists) {
    for (const std::string& id : list) {
      // The search covers what is already merged, so an ID keeps the place where it first appears:
      // {A, B} and {B, C} give A, B, C. The order matters later, because it settles ties between
      // equally near columns.
      if (std::find(merged.begin(), merged.end(), id) == merged.end()) {
        merged.push_back(id);
      }
    }
  }
  return merged;
}

// A speed with turbulence figures (its TI column, else its automatic one)
// is measured with its spread, which the new speed then gets too.
const CDataColumn* FindTIColumn(const CDataColumn& column) {
  // The column behind LINK_TO_TI wins over the calculated one; null comes back when the speed
  // links neither.
  const CDataColumn* linked = column.GetLinkedColumn(LINK_TO_TI);
  return linked != nullptr ? linked : column.GetLinkedColumn(LINK_TO_CALCULATED_TI);
}

}  // namespace

CWorkhorseVerticalExtrapolation::CWorkhorseVerticalExtrapolation(
    const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, std::string namingTag)
    : m_sNamingTag(std::move(namingTag)) {
  SetCallbackReceiver(receiver);
}

// Called twice in a run: before planning, so that the columns read are up to date, and again once
// new columns have joined the frame.
void CWorkhorseVerticalExtrapolation::RecalculateStaleColumns(CDataFrame& frame) const {
  CDataFrameChangerDoNothingOnDestruction changer(frame);
  changer.SetCallbackReceiver(GetReceiver());
  changer.RecalculateStaleCalculatedColumns();
}

bool CWorkhorseVerticalExtrapolation::FindNearestCalculationColumnWithSDLink(float height,
                                                                             const std::vector<std::string>& columnIDs,
                                                                             const CDataFrame& frame,
                                                                             std::string& basisID,
                                                                             std::string& sdColumnID) {
  // The outputs are written only when a column with a TI link turns up, so a caller that passes
  // empty strings still holds empty strings after a false return. The flag also keeps the starting
  // 0 of best from counting as a distance.
  bool found = false;
  float best = 0.0f;
  for (const std::string& id : columnIDs) {
    const CDataColumn* column = frame.FindColumnByID(id);
    if (column == nullptr) {
      continue;
    }
    const float distance = std::fabs(column->GetHeight() - height);
    // A tie keeps the column listed first: for height 60 with columns at 40 and 80, both are 20
    // away and the one at 40 stays if it comes first.
    if (found && distance >= best) {
      continue;
    }
    // A near column without a TI link leaves best untouched, so it cannot shut out a farther one
    // that has the link.
    if (const CDataColumn* ti = FindTIColumn(*column)) {
      basisID = column->GetID();
      sdColumnID = ti->GetID();
      best = distance;
      found = true;
    }
  }
  return found;
}

// Fills one target per requested height, in the order requested, and returns how many columns the
// run plans. Two heights with all three quantities and a TI link for both speeds give 2 speeds, 2
// SD columns, 2 directions and 2 temperatures, so 8. Directions and temperatures are counted from
// the switches alone, so fewer columns may be made than planned.
std::size_t CWorkhorseVerticalExtrapolation::BuildSpeedTargets(CDataFrame& frame,
                                                               const CModSettingsVerticalExtrapolation& settings,
                                                               std::vector<SSpeedTarget>& targets) const {
  targets.clear();
  const std::vector<float>& heights = settings.requested_heights;
  if (settings.synthesize_speed_data) {
    const CVESettingsTypeSpeed& speed = settings.speed_settings;
    const bool lookup = speed.shear_evaluation_method == EShearEvaluationMethod::LOOKUP_TABLE;
    const CDataColumn* basis = nullptr;
    // With tables, the first layer anchor that exists in the frame serves as the basis for every
    // height, whichever layer that height lies in.
    if (lookup) {
      for (const CShearParameterSource& layer : speed.layers) {
        basis = frame.FindColumnByID(layer.column_from_which_to_extrapolate);
        if (basis != nullptr) {
          break;
        }
      }
    }
    std::vector<std::vector<std::string>> lists;
    for (const CShearParameterSource& layer : speed.layers) {
      lists.push_back(layer.columns_from_which_to_calculate);
    }
    const std::vector<std::string> calculation = MergeWithoutRepeats(lists);
    // A table without an anchor in the frame plans no speeds at all. The other methods plan a
    // speed for each height even if no basis is found; its basis and SD IDs then stay empty.
    if (!lookup || basis != nullptr) {
      for (const float height : heights) {
        // Requested heights are in the frame's height unit; the synthesis
        // turns them into metres for the profile.
        SSpeedTarget target;
        target.m_fHeight = height;
        target.m_fRequestedHeight = height;
        target.m_sID = frame.GetSpy().MakeColumnIDForHeight("Speed", height, m_sNamingTag, "");
        if (lookup) {
          target.m_sBasisID = basis->GetID();
          const CDataColumn* ti = FindTIColumn(*basis);
          target.m_sSDColumnID = ti != nullptr ? ti->GetID() : std::string();
        } else {
          FindNearestCalculationColumnWithSDLink(height, calculation, frame, target.m_sBasisID, target.m_sSDColumnID);
        }
        targets.push_back(std::move(target));
      }
    }
  }
  std::size_t count = targets.size();
  // A non-empty SD ID is what marks a target as getting a second column.
  count += static_cast<std::size_t>(std::count_if(
      targets.begin(), targets.end(), [](const SSpeedTarget& target) { return !target.m_sSDColumnID.empty(); }));
  count += settings.synthesize_direction_data ? heights.size() : 0;
  count += settings.synthesize_temperature_data ? heights.size() : 0;
  return count;
}

std::int32_t CWorkhorseVerticalExtrapolation::VerticalExtrapolationProcess(CDataFrame& frame,
                                                                           CModSettingsVerticalExtrapolation& settings,
                                                                           CModResultsNewDataColumns& results) {
  // The calculation columns do not change during the run, so each step is
  // fitted once for all heights; nothing is kept after it.
  m_pStepFits = std::make_shared<CStepFitMemo>();
  // Drops the fits on every way out of the function, whether by return or by exception, so a later
  // run cannot meet fits of an earlier frame.
  struct SForgetFits {
    std::shared_ptr<CStepFitMemo>& m_pFits;
    ~SForgetFits() { m_pFits.reset(); }
  } forget{m_pStepFits};
  try {
    RecalculateStaleColumns(frame);
    std::vector<SSpeedTarget> targets;
    const std::size_t planned = BuildSpeedTargets(frame, settings, targets);
    // The extra step keeps the count above zero even when nothing is planned.
    callbacks::CProgressTask progress(GetReceiver(), "VerticalExtrapolationProcess", planned + 1, 100);
    results.Clear(planned);
    // Speeds and their SD columns first, then directions, then
    // temperatures; a cancelled quantity ends the run.
    bool going = !settings.synthesize_speed_data || SynthesizeSpeedColumns(frame, settings, targets, results, progress);
    // The short circuit keeps later quantities from starting once one has returned false.
    going = going &&
            (!settings.synthesize_direction_data || SynthesizeDirectionColumns(frame, settings, results, progress));
    going = going &&
            (!settings.synthesize_temperature_data || SynthesizeTemperatureColumns(frame, settings, results, progress));
    // This also runs after a cancellation, because the columns made up to then stay in the frame
    // and need the same finish.
    if (!results.m_aResults.empty()) {
      {
        // The inner block destroys this changer before the stale columns are recalculated below.
        CDataFrameChangerComplete changer(frame);
        changer.SetCallbackReceiver(GetReceiver());
        changer.PrepareCalculatedColumns();
      }
      RecalculateStaleColumns(frame);
    }
    // The second test catches a cancel request that no quantity reported, such as one that arrives
    // during the finish above.
    if (!going || IsCancelled()) {
      ReportStatus("Vertical extrapolation cancelled.");
      return CANCELLED;
    }
    // Quantities that lack their source columns are skipped without an error, so an empty result
    // is told apart from a finished run here.
    return results.m_aResults.empty() ? NOTHING_TO_WORK_FROM : DONE;
  } catch (const std::runtime_error& error) {
    ReportStatus(std::string("Aeolyte encountered an error while extrapolating data:\n\n") + error.what());
  } catch (...) {
    ReportStatus("Aeolyte encountered an error while extrapolating data.");
  }
  return FAILED;
}

}  // namespace aeolyx_engine_lib
