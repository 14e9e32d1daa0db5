// What the data and the turbine entries allow before a turbine-output run:
// the hub heights without speed data and the issues, errors first.

#include <algorithm>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/workhorses/high_wind_gust_factors.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Issue = STurbineOutputIssue;

const char* const kUnableToModel = "Unable to calculate HWH effects for";

// The code indexes kSeverities, so the table needs one entry per issue code, in code order, and a
// new code without an entry would read past its end. Lower numbers are graver: 0 is the error that
// stops the entry checks. The marked flag depends on GUSTS_FROM_SPEED_SD to NO_TEMPERATURE_EFFECTS
// staying one unbroken range of codes.
Issue MakeIssue(std::int32_t code, std::string subject = {}, std::string prefix = {}, std::string text = {}) {
  static constexpr std::int32_t kSeverities[] = {1, 0, 0, 0, 1, 0, 0, 2, 1, 1, 1, 2, 2, 0};
  Issue issue;
  issue.m_eCode = code;
  issue.m_eSeverity = kSeverities[code];
  issue.m_bMarked = code >= Issue::GUSTS_FROM_SPEED_SD && code <= Issue::NO_TEMPERATURE_EFFECTS;
  issue.m_sSubject = std::move(subject);
  issue.m_sPrefix = std::move(prefix);
  issue.m_sText = std::move(text);
  return issue;
}

bool HasSeverity(const STurbineOutputCheck& check, std::int32_t severity) {
  return std::any_of(check.m_aIssues.begin(), check.m_aIssues.end(),
                     [severity](const Issue& issue) { return issue.m_eSeverity == severity; });
}

}  // namespace

// Runs the checks in two stages, first the dataset and then the turbine entries. Without entries
// or without a data frame the result is an empty check, with no issue to explain why.
STurbineOutputCheck CWorkhorseTurbineOutput::ValidateInputs(const STurbineOutputSettings& settings,
                                                            const std::vector<STurbineOutputEntry>& entries) const {
  STurbineOutputCheck check;
  if (entries.empty() || m_pDataFrame == nullptr) {
    return check;
  }
  // An error in the dataset ends the validation here. The entries are then not looked at, and
  // m_afMissingHubHeights stays empty even if hub heights lack speed data.
  if (!CheckDataset(settings, check)) {
    CheckTurbineEntries(entries, settings, check);
  }
  return check;
}

// Looks at what all entries share and returns true if it found an error. Each check runs only if
// its setting is on, so a missing density or temperature column is no issue for a run that does
// not use it.
bool CWorkhorseTurbineOutput::CheckDataset(const STurbineOutputSettings& settings, STurbineOutputCheck& check) const {
  if (settings.m_bAdjustForAirDensity) {
    const CDataColumn* density = m_pDataFrame->FindColumnByID(
        CDataFrameQuery(m_pDataFrame).GetPrimaryColumnIDOfType(ToCode(EMeasurementType::AIR_DENSITY)));
    if (density == nullptr) {
      check.m_aIssues.push_back(MakeIssue(Issue::NO_AIR_DENSITY_COLUMN));
    } else if (const auto stats = GetCachedStatsOfColumn(*density, CFilterCriteria(*m_pDataFrame), false)) {
      const std::uint64_t valid = stats->m_nCount;
      const std::uint64_t counted = stats->m_nPossibleTimeSteps;
      // Both counts come from the default filter's view of the density column. With no counted
      // steps at all neither branch applies and no issue is raised.
      if (valid == 0 && counted > 0) {
        check.m_aIssues.push_back(MakeIssue(Issue::NO_VALID_AIR_DENSITY));
      } else if (valid < counted) {
        // The branch condition valid < counted keeps this unsigned subtraction from wrapping
        // around.
        const std::uint64_t lacking = counted - valid;
        // The wording changes with the number: 1 gives "time step that lacks", 1234 gives "1,234
        // time steps that lack".
        const std::string steps =
            lacking == 1 ? "time step that lacks" : utilities::UInt64ToString(lacking, true) + " time steps that lack";
        check.m_aIssues.push_back(
            MakeIssue(Issue::SOME_AIR_DENSITY_MISSING, {}, {},
                      " This window cannot simulate turbine output in the " + steps + " valid air density data."));
      }
    }
  }
  if (settings.m_bModelTemperatureEffects &&
      m_pDataFrame->FindColumnByID(settings.m_kTemperatureColumn.m_sColumnID) == nullptr) {
    check.m_aIssues.push_back(MakeIssue(Issue::NO_TEMPERATURE_COLUMN));
  }
  // A null target means that no scaling was asked for, so the pointer itself is the switch.
  if (settings.m_bApplyHighWindHysteresis && settings.m_pfTargetMeanSpeed != nullptr) {
    check.m_aIssues.push_back(MakeIssue(Issue::HYSTERESIS_WITH_SCALING));
  }
  return HasSeverity(check, Issue::SEVERITY_ERROR);
}

// Works in two passes: the first collects hub heights without a speed column, the second checks
// each turbine that has one. The issues of both are then sorted together with those CheckDataset
// left.
bool CWorkhorseTurbineOutput::CheckTurbineEntries(const std::vector<STurbineOutputEntry>& entries,
                                                  const STurbineOutputSettings& settings,
                                                  STurbineOutputCheck& check) const {
  for (const STurbineOutputEntry& entry : entries) {
    const float height = entry.GetHubHeight();
    // Each height is listed once, however many entries share it: two entries at 80 m without speed
    // data give one issue. The comparison is exact, so heights that differ in the last digit count
    // as two.
    if (m_pDataFrame->FindColumnByID(entry.FindSpeedColumnID(settings.m_aSpeedColumns)) == nullptr &&
        std::find(check.m_afMissingHubHeights.begin(), check.m_afMissingHubHeights.end(), height) ==
            check.m_afMissingHubHeights.end()) {
      check.m_afMissingHubHeights.push_back(height);
    }
  }
  for (const float height : check.m_afMissingHubHeights) {
    check.m_aIssues.push_back(MakeIssue(
        Issue::MISSING_HUB_HEIGHT, {}, {},
        " at " + utilities::FormatWithDecimalsNeeded(height, 2) +
            "m, so you cannot model turbines at that hub height until you synthesize speed data at that height with "
            "the Vertical Extrapolation window."));
  }
  // Sorted only after the issues were made, so the issues follow the order of the entries while
  // the list of heights is ascending.
  std::sort(check.m_afMissingHubHeights.begin(), check.m_afMissingHubHeights.end());

  const float step = GetTimeStepSeconds();
  const std::int32_t approach = settings.m_eHighWindHysteresisApproach;
  for (const STurbineOutputEntry& entry : entries) {
    const CDataColumn* speed = m_pDataFrame->FindColumnByID(entry.FindSpeedColumnID(settings.m_aSpeedColumns));
    // The first pass has already reported this height, and the gust checks below need the speed
    // column.
    if (speed == nullptr) {
      continue;
    }
    const CTurbineProperties& turbine = entry.m_properties;
    const std::string label = entry.GetLabel();
    if (settings.m_bModelTemperatureEffects) {
      if (!turbine.m_bEnableTemperatureShutdown && !turbine.m_bEnableTemperatureDerating) {
        check.m_aIssues.push_back(MakeIssue(Issue::NO_TEMPERATURE_EFFECTS, label));
      }
      // One curve with fewer than two temperatures is enough for the issue, even if the turbine's
      // other curves are usable.
      if (turbine.m_bEnableTemperatureDerating &&
          (turbine.m_aDeratingCurves.empty() ||
           std::any_of(turbine.m_aDeratingCurves.begin(), turbine.m_aDeratingCurves.end(),
                       [](const CTurbineDeratingCurve& curve) { return curve.m_afTemperatures.size() < 2; }))) {
        check.m_aIssues.push_back(MakeIssue(Issue::NO_DERATING_CURVE, label));
      }
    }
    if (!settings.m_bApplyHighWindHysteresis) {
      continue;
    }
    if (!turbine.m_bEnableHighWindHysteresis) {
      check.m_aIssues.push_back(MakeIssue(Issue::HYSTERESIS_NOT_ENABLED, label));
      continue;
    }
    // The linked columns are looked up only for a speed column that belongs to a frame; otherwise
    // both count as absent.
    const bool inFrame = speed->GetDataFrame() != nullptr;
    const bool hasMaximum = inFrame && speed->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX)) != nullptr;
    const bool hasSD = inFrame && speed->FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD)) != nullptr;
    // SD serves every approach, a measured maximum only those numbered below HWH_WIERINGA. This
    // and the tests against HWH_BKRO rely on the numeric order of the approaches, so a new one
    // must be placed with care.
    const bool sufficient = (approach < HWH_WIERINGA && hasMaximum) || hasSD;
    const bool needsGusts = turbine.HasOtherAveragingTime(approach != HWH_SIMPLE, step);
    // HWH_SIMPLE needs no cut-out conditions, because GenerateHighWindHysteresisColumns then takes
    // the restart points for both lists.
    if (approach != HWH_SIMPLE && turbine.m_CutOutConditions.m_aPoints.empty()) {
      check.m_aIssues.push_back(MakeIssue(Issue::NO_CUT_OUT_CONDITIONS, label));
    }
    if (turbine.m_RestartConditions.m_aPoints.empty()) {
      check.m_aIssues.push_back(MakeIssue(Issue::NO_RESTART_CONDITIONS, label));
    }
    if (needsGusts && !sufficient) {
      check.m_aIssues.push_back(
          MakeIssue(approach <= HWH_BKRO ? Issue::NO_GUST_DATA : Issue::NO_SPEED_SD_DATA, label, kUnableToModel));
    } else if (needsGusts && approach <= HWH_BKRO && !hasMaximum && hasSD) {
      check.m_aIssues.push_back(
          MakeIssue(Issue::GUSTS_FROM_SPEED_SD, label, "Using speed SD data to calculate HWH effects for"));
    }
  }
  // The sort must be stable to keep the order of finding within a severity. Two equal entries that
  // each raise NO_RESTART_CONDITIONS and then NO_GUST_DATA end up with both gust errors first and
  // both restart warnings after them.
  std::stable_sort(check.m_aIssues.begin(), check.m_aIssues.end(),
                   [](const Issue& a, const Issue& b) { return a.m_eSeverity < b.m_eSeverity; });
  return HasSeverity(check, Issue::SEVERITY_WARNING);
}

}  // namespace aeolyx_engine_lib
