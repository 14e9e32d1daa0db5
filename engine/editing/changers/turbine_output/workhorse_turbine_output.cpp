// The private copy of the dataset, the power columns of the turbine entries
// and the scaled speed column.

#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/analysis/workhorses/high_wind_gust_factors.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Simulates the power of wind turbines from a dataset's speed data, on a private copy held by one
// process-wide object. The dataset must be copied in first; until then there is no frame and a
// calculation reports no data. A run then scales the speed column if a target mean is given, and
// takes the stale turbine entries in turn, each producing a power column before curtailment and
// one after it. Within an entry, filters become per-step masks, power is looked up, temperature
// limits are applied, and high-wind stops and curtailment come last. The scaling record and the
// high-wind column sets live on between runs, and both are cleared when a dataset is copied in
// anew.
bool NearlyEqual(float x, float y) { return utilities::AreAlmostEqualFloat(x, y, 1e-4f); }

// Hands out the owning pointer by reference, so callers can replace or reset the one instance. It
// is null until the first preparation.
std::unique_ptr<CWorkhorseTurbineOutput>& TheWorkhorse() {
  static std::unique_ptr<CWorkhorseTurbineOutput> workhorse;
  return workhorse;
}

// One flag per step of the grid: whether the chain holds it.
std::vector<char> StepMask(const CSegmentChain& chain, std::int64_t steps) {
  // A negative step count gives an empty mask instead of a huge allocation.
  std::vector<char> mask(static_cast<std::size_t>(std::max<std::int64_t>(0, steps)), 0);
  for (const CSegment& segment : chain.GetSegments()) {
    // Segments are inclusive at both ends and are clipped to the grid. With 10 steps, a segment -2
    // to 3 marks 0 to 3, while 12 to 15 becomes 12 to 9 and is skipped.
    const std::int64_t first = std::max<std::int64_t>(0, segment.m_iFirst);
    const std::int64_t last = std::min(steps - 1, segment.m_iLast);
    if (first <= last) {
      std::fill(mask.begin() + first, mask.begin() + last + 1, char{1});
    }
  }
  return mask;
}

// The latches of temperature shutdown: closed while the turbine is stopped.
struct STemperatureLatches {
  bool m_bCold = false;
  bool m_bHot = false;

  // True while either holds the turbine stopped.
  bool Update(const CTurbineProperties& turbine, float temperature) {
    // The gap between the two limits stops the turbine from flickering around one temperature.
    // With shutdown at -20 and restart at -18, a reading of -21 closes the latch, -19 keeps it
    // closed and -18 opens it. The hot latch below mirrors this.
    if (!m_bCold && temperature < turbine.m_fLowTemperatureShutdown) {
      m_bCold = true;
    } else if (m_bCold && temperature >= turbine.m_fLowTemperatureRestart) {
      m_bCold = false;
    }
    if (!m_bHot && temperature > turbine.m_fHighTemperatureShutdown) {
      m_bHot = true;
    } else if (m_bHot && temperature <= turbine.m_fHighTemperatureRestart) {
      m_bHot = false;
    }
    return m_bCold || m_bHot;
  }
};

}  // namespace

// Records only which workbook and dataset the object stands for. The frame stays null until the
// dataset is copied in.
CWorkhorseTurbineOutput::CWorkhorseTurbineOutput(std::int64_t sourceWorkbookSerial, const std::string& datasetID)
    : m_nSourceWorkbookSerial(sourceWorkbookSerial), m_sDatasetID(datasetID) {}

CWorkhorseTurbineOutput::~CWorkhorseTurbineOutput() = default;

bool CWorkhorseTurbineOutput::CopyDatasetIntoPrivateWorkbook(const CWorkbook& source, const std::string& datasetID) {
  // Cleared before the workbook is emptied, because the column sets hold plain pointers into the
  // old frame. The failing returns below therefore leave a null frame and no leftovers of the
  // previous dataset.
  m_pDataFrame = nullptr;
  m_aHysteresisColumnSets.clear();
  m_pLastScaling.reset();
  CWorkbookChanger changer(m_workbook);
  changer.EmptyWorkbook();
  if (source.GetDataset(datasetID) == nullptr) {
    return false;
  }
  changer.AddCopiesOfDatasetsFrom(source, {datasetID});
  CDataset* copy = m_workbook.GetDataset(datasetID);
  if (copy == nullptr || copy->m_pDataFrame == nullptr) {
    return false;
  }
  // The copy's own background work (the spy's) ends before it is changed.
  copy->m_pDataFrame->StopAttachedWork();
  {
    // Stale columns are computed before the freeze, as freezing turns whatever values they hold
    // into stored ones.
    CDatasetChangerCC calculate(*copy);
    calculate.RecalculateStaleColumns(*copy->m_pDataFrame);
  }
  // The copy never follows the user's workbook: its calculated columns (the
  // air density among them) become stored ones, so adding power columns
  // never computes them again.
  CDataFrameChangerComplete(*copy->m_pDataFrame).FreezeCalculatedColumns();
  // A borrowed pointer: the dataset in the private workbook owns the frame, so it lasts only until
  // that workbook is emptied.
  m_pDataFrame = copy->m_pDataFrame.get();
  return true;
}

// Zero stands for no frame or no columns. The first column's step, in microseconds, speaks for the
// whole frame: 600,000,000 becomes 10 minutes and then 600 seconds.
float CWorkhorseTurbineOutput::GetTimeStepSeconds() const {
  if (m_pDataFrame == nullptr || m_pDataFrame->GetColumns().empty()) {
    return 0.0f;
  }
  const double minutes = static_cast<double>(m_pDataFrame->GetColumns().front()->GetTimeStep()) / 1e6 / 60.0;
  return static_cast<float>(minutes) * 60.0f;
}

// The unit of the first speed column is taken for all speed values, so one conversion serves a
// whole run.
SUnitConversion CWorkhorseTurbineOutput::GetSpeedConversion() const {
  SUnitConversion conversion;
  const std::int32_t units =
      CDataFrameQuery(m_pDataFrame).GetUnitsOfFirstColumnOfQuantity(ToCode(EUnitQuantity::SPEED)).m_iUnits;
  convert_units(units, ToCode(EUnit::METRES_PER_SECOND), conversion);
  return conversion;
}

CDataColumn* CWorkhorseTurbineOutput::FindOrCreateColumn(const std::string& id, std::int32_t type, float height,
                                                         std::int32_t units, std::uint32_t colour) {
  // An existing column is returned as it is, and the type, height, units and colour passed in are
  // then ignored. A recalculation thus reuses the column and only overwrites its values.
  if (CDataColumn* existing = m_pDataFrame->FindColumnByID(id)) {
    return existing;
  }
  CDataColumn* column = nullptr;
  {
    CDataFrameChangerComplete changer(*m_pDataFrame);
    column = changer.AddNewColumn(id, type, height, SUnits{units, ""}, colour);
    if (column != nullptr) {
      CDataColumnChangerForConfigChanges(*column).SetSubtype(ToCode(EMeasurementSubtype::NA));
    }
  }
  // Looked up again by ID after the changer has gone out of scope, so the caller gets the column
  // the frame holds at that point.
  return column == nullptr ? nullptr : m_pDataFrame->FindColumnByID(id);
}

int CWorkhorseTurbineOutput::RecalculateAllTurbineOutput(STurbineOutputSettings& settings,
                                                         const STurbineOutputCheck& check,
                                                         std::vector<STurbineOutputEntry>& entries) {
  if (m_pDataFrame == nullptr || settings.m_aSpeedColumns.empty()) {
    return NO_DATA;
  }
  std::vector<STurbineOutputEntry*> counted;
  for (STurbineOutputEntry& entry : entries) {
    // Entries that are up to date, or whose hub height the check listed as missing, are passed
    // over and do not count towards the result.
    if (entry.m_stats.m_bOutputStale && entry.IsHubHeightNotInList(check.m_afMissingHubHeights)) {
      // These point into the caller's vector, which must not grow or shrink during the run.
      counted.push_back(&entry);
    }
  }
  if (counted.empty()) {
    return NOTHING_TO_CALCULATE;
  }
  // Runs before any speed column is looked up, because it may write a scaled column's ID into the
  // settings. It sees all entries, not just the stale ones, and its result is ignored: without
  // scaling the run still goes on.
  PrepareScaledSpeedColumn(settings, entries);
  callbacks::CProgressTask progress(GetReceiver(), "CWorkhorseTurbineOutput::RecalculateAllTurbineOutput",
                                    counted.size(), 100);
  const CFilterCriteria filter(*m_pDataFrame);
  std::size_t succeeded = 0;
  for (STurbineOutputEntry* entry : counted) {
    const CDataColumn* speed = m_pDataFrame->FindColumnByID(entry->FindSpeedColumnID(settings.m_aSpeedColumns));
    // An entry that fails keeps its stale mark, so the next run tries it again.
    if (speed != nullptr && GenerateWTOColumn(*speed, filter, settings, *entry)) {
      entry->m_stats.m_bOutputStale = false;
      ++succeeded;
    }
    progress.Step();
  }
  // The counted list is not empty here, so zero successes cannot pass for a full result. With
  // three entries, two successes give SOME_CALCULATED.
  return succeeded == counted.size() ? ALL_CALCULATED : succeeded == 0 ? NONE_CALCULATED : SOME_CALCULATED;
}

// Fails only when the density column is asked for but absent, or when a power column cannot be
// made; the status tells which. Everything else that is lacking, such as a temperature column or
// gust data, just turns its effect off.
bool CWorkhorseTurbineOutput::GenerateWTOColumn(const CDataColumn& speed, const CFilterCriteria& filter,
                                                const STurbineOutputSettings& settings, STurbineOutputEntry& entry) {
  const CTurbineProperties& turbine = entry.m_properties;
  const CDataColumn* density =
      m_pDataFrame->FindColumnByID(CDataFrameQuery(m_pDataFrame).GetPrimaryColumnIDOfType(
          ToCode(EMeasurementType::AIR_DENSITY)));
  if (settings.m_bAdjustForAirDensity && density == nullptr) {
    entry.m_eStatus = STurbineOutputEntry::NO_AIR_DENSITY_COLUMN;
    return false;
  }

  // A: the steps to compute (curtailed ones counted again); B: the steps
  // with usable speed; C: the curtailed steps.
  const CFilterCriteria usableFilter(*m_pDataFrame);
  // Both filters start from the frame's own criteria, so its other conditions still apply. Only
  // the treatment of the curtailment flags differs.
  CFilterCriteria computeFilter(usableFilter);
  CFilterCriteria curtailmentFilter(usableFilter);
  for (const std::string& flag : settings.m_setCurtailmentFlags) {
    computeFilter.m_flagCriterion.IncludeFlag(flag);
    // Taken out of the excluded flags, so that the same flag is not both selected and ruled out by
    // one filter.
    curtailmentFilter.m_flagCriterion.m_setExcludedFlagIDs.erase(flag);
  }
  curtailmentFilter.m_flagCriterion.m_bApply = true;
  curtailmentFilter.m_flagCriterion.m_setSelectedFlagIDs = settings.m_setCurtailmentFlags;
  CSegmentChain computed = GetFilteredSegmentChainForColumn(speed, computeFilter);
  CSegmentChain usable = GetFilteredSegmentChainForColumn(speed, usableFilter);
  // Without curtailment flags the chain holds no steps, and the two power columns come out equal.
  const CSegmentChain curtailed = settings.m_setCurtailmentFlags.empty()
                                      ? CSegmentChain(speed.GetTimeContext())
                                      : GetFilteredSegmentChainForColumn(speed, curtailmentFilter);
  // The statistics count these steps apart.
  entry.m_stats.m_CurtailedSteps = curtailed;

  // The site's elevation in metres.
  const CLocation& location = m_pDataFrame->GetMetadata().m_location;
  const float elevation = location.GetElevationInMetres();

  // The density of each step, or one fixed density: that of the curve
  // nearest to the standard density.
  float fixedDensity = 1.225f;
  if (settings.m_bAdjustForAirDensity) {
    const CSegmentChain densitySteps = GetFilteredSegmentChainForColumn(*density, filter);
    // Steps without a density drop out of both chains and end up missing. The curtailed chain is
    // not narrowed, but its zero is written only at computed steps, so those without density are
    // missing there too.
    computed.And(densitySteps);
    usable.And(densitySteps);
  } else {
    // With curves at 1.06, 1.12 and 1.24 the distances are 0.165, 0.105 and 0.015, so 1.24 is
    // used. On a tie the earlier curve stays, and without curves the standard 1.225 does.
    float best = 99999.9f;
    for (const CTurbinePowerCurve& curve : turbine.m_aPowerCurves) {
      if (std::fabs(curve.GetAirDensity() - 1.225f) < best) {
        best = std::fabs(curve.GetAirDensity() - 1.225f);
        fixedDensity = curve.GetAirDensity();
      }
    }
  }
  ReportStatus("Calculating power output for " + entry.GetLabel() + "...", true);

  // Temperature effects.
  const CDataColumn* temperature =
      settings.m_bModelTemperatureEffects ? m_pDataFrame->FindColumnByID(settings.m_kTemperatureColumn.m_sColumnID)
                                          : nullptr;
  const bool shutdown = temperature != nullptr && turbine.m_bEnableTemperatureShutdown;
  // One derating curve with fewer than two temperatures disables derating for the whole turbine.
  const bool derating =
      temperature != nullptr && turbine.m_bEnableTemperatureDerating && !turbine.m_aDeratingCurves.empty() &&
      std::all_of(turbine.m_aDeratingCurves.begin(), turbine.m_aDeratingCurves.end(),
                  [](const CTurbineDeratingCurve& curve) { return curve.m_afTemperatures.size() >= 2; });
  const int deratingCurve = derating ? turbine.FindDeratingCurveForElevation(elevation) : -1;

  // High-wind hysteresis.
  const std::string withoutCurtailmentID = entry.GetPowerColumnIDWithoutCurtailment();
  const SHighWindHysteresisColumnSet* hysteresis = nullptr;
  if (settings.m_bApplyHighWindHysteresis && turbine.m_bEnableHighWindHysteresis) {
    const auto& cutOut = settings.m_eHighWindHysteresisApproach == HWH_SIMPLE ? turbine.m_RestartConditions.m_aPoints
                                                                      : turbine.m_CutOutConditions.m_aPoints;
    const auto& restart = turbine.m_RestartConditions.m_aPoints;
    const float step = GetTimeStepSeconds();
    // A condition averaged over exactly one time step needs no gust data. On 600-second data, a
    // 600-second condition passes this test and a 3-second one does not.
    const auto needsGust = [step](const CHighWindHysteresisSettings::SHighWindHysteresisPoint& point) {
      return !NearlyEqual(point.m_fAveragingTime, step);
    };
    const bool noGustData = speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::MAX)) == nullptr &&
                            speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD)) == nullptr;
    const bool blocked = noGustData && std::any_of(cutOut.begin(), cutOut.end(), needsGust) &&
                         std::any_of(restart.begin(), restart.end(), needsGust);
    if (!cutOut.empty() && !restart.empty() && !blocked) {
      // The entry's old set goes first, so that a recalculation leaves no second set under the
      // same power column ID.
      std::erase_if(m_aHysteresisColumnSets,
                    [&](const SHighWindHysteresisColumnSet& set) { return set.m_sPowerColumnID == withoutCurtailmentID; });
      GenerateHighWindHysteresisColumns(speed, usable, settings.m_eHighWindHysteresisApproach, entry);
      // The pointer is taken only after the new set was made, since adding to the vector can move
      // its elements. No set is added or erased further down, so it stays good to the end. It
      // stays null if no set was made.
      for (const SHighWindHysteresisColumnSet& set : m_aHysteresisColumnSets) {
        if (set.m_sPowerColumnID == withoutCurtailmentID) {
          hysteresis = &set;
        }
      }
    }
  }

  CDataColumn* net = FindOrCreateColumn(entry.GetPowerColumnID(), ToCode(EMeasurementType::WTO), 0.0f,
                                        ToCode(EUnit::KILOWATTS), entry.m_nColour);
  CDataColumn* gross = FindOrCreateColumn(withoutCurtailmentID, ToCode(EMeasurementType::WTO), 0.0f,
                                          ToCode(EUnit::KILOWATTS), entry.m_nColour);
  if (net == nullptr || gross == nullptr) {
    entry.m_eStatus = STurbineOutputEntry::POWER_COLUMNS_NOT_MADE;
    return false;
  }

  const std::int64_t steps = m_pDataFrame->GetNumberOfTimeSteps();
  const std::vector<char> isUsable = StepMask(usable, steps);
  const std::vector<char> isCurtailed = StepMask(curtailed, steps);
  // Left empty when neither effect is on; the loop reads it only behind the same test.
  const std::vector<char> hasTemperature =
      shutdown || derating ? StepMask(GetFilteredSegmentChainForColumn(*temperature, filter), steps)
                           : std::vector<char>();
  const std::vector<float>& speeds = speed.GetValues();
  const std::vector<float>* densities = settings.m_bAdjustForAirDensity ? &density->GetValues() : nullptr;
  const std::int32_t temperatureUnits = temperature != nullptr ? temperature->GetUnits().m_iUnits : 0;
  const SUnitConversion toMetresPerSecond = GetSpeedConversion();
  SUnitConversion toCelsius;
  convert_units(temperatureUnits, ToCode(EUnit::DEGREES_CELSIUS), toCelsius);

  CDataColumnChangerForSettingDataPoints grossChanger(*gross);
  CDataColumnChangerForSettingDataPoints netChanger(*net);
  std::vector<float>& grossValues = grossChanger.GetValues();
  std::vector<float>& netValues = netChanger.GetValues();
  const std::vector<char> isComputed = StepMask(computed, steps);
  // Every step of the grid is written below; anything past it is missing.
  const std::size_t written = std::min({isComputed.size(), grossValues.size(), netValues.size()});
  std::fill(grossValues.begin() + static_cast<std::ptrdiff_t>(written), grossValues.end(), MissingValue);
  std::fill(netValues.begin() + static_cast<std::ptrdiff_t>(written), netValues.end(), MissingValue);
  // Without a density column every step reads the curve at one density:
  // the whole column is looked up at once, into the gross values.
  if (densities == nullptr) {
    // Steps that are not to be computed get a looked-up power here too; the last loop replaces it
    // with the missing value.
    const std::size_t count = std::min({speeds.size(), grossValues.size(), isComputed.size()});
    // Speeds that need no conversion go straight to the lookup, which saves a temporary copy of
    // the column.
    if (toMetresPerSecond.m_iKind == 0 && toMetresPerSecond.m_fScale == 1.0f) {
      turbine.GetPowerOutputs(speeds.data(), count, fixedDensity, grossValues.data());
    } else {
      std::vector<float> converted(count);
      std::transform(speeds.begin(), speeds.begin() + static_cast<std::ptrdiff_t>(count), converted.begin(),
                     [&](float v) { return toMetresPerSecond.Apply(v); });
      turbine.GetPowerOutputs(converted.data(), count, fixedDensity, grossValues.data());
    }
  }
  // Whether any cut-out or restart condition is reached, step by step.
  const auto anyReached = [&isComputed](const std::vector<SHighWindHysteresisColumn>& conditions) {
    std::vector<char> reached(isComputed.size(), 0);
    for (const SHighWindHysteresisColumn& condition : conditions) {
      const std::vector<float>& values = condition.m_pConditionColumn->GetValues();
      const std::size_t count = std::min(values.size(), reached.size());
      const float threshold = condition.m_fThresholdSpeed;
      // Both tests at every step, through plain pointers: no branch on the
      // wind, and the loop vectorises.
      const float* const in = values.data();
      char* const out = reached.data();
      for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<char>(out[i] | ((in[i] != MissingValue) & (threshold <= in[i])));
      }
    }
    return reached;
  };
  const std::vector<char> cutOutReached = hysteresis != nullptr ? anyReached(hysteresis->m_aCutOutColumns)
                                                                : std::vector<char>();
  const std::vector<char> restartReached = hysteresis != nullptr ? anyReached(hysteresis->m_aRestartColumns)
                                                                 : std::vector<char>();
  callbacks::CProgressTask progress(GetReceiver(), "GenerateWTOColumn",
                                    static_cast<std::uint64_t>(computed.GetNumberOfTimeSteps()), 100);
  // Through plain pointers: the stores cannot then be taken for changes of
  // the vectors.
  float* const grossOut = grossValues.data();
  float* const netOut = netValues.data();
  const char* const computedAt = isComputed.data();
  const char* const usableAt = isUsable.data();
  const char* const curtailedAt = isCurtailed.data();

  // First the power of each step the turbine can run in, where it takes
  // more than the lookup above: at the step's density, derated, stopped by
  // the temperature latches (which then keep the high-wind state as it
  // was).
  std::vector<char> stoppedByTemperature(shutdown ? written : 0, 0);
  if (densities != nullptr || shutdown || derating) {
    STemperatureLatches latches;
    float carriedTemperature = 0.0f;
    for (std::size_t i = 0; i < written; ++i) {
      // Skipped steps leave the latches untouched, so a stopped turbine is still stopped after a
      // gap in the speed data.
      if (computedAt[i] == 0 || usableAt[i] == 0) {
        continue;
      }
      float power = densities != nullptr ? turbine.GetPowerOutput(toMetresPerSecond.Apply(speeds[i]), (*densities)[i])
                                         : grossOut[i];
      // A step without a temperature is not derated, and the shutdown test below judges it by the
      // last temperature carried, or by 0 degrees before the first reading.
      if ((shutdown || derating) && hasTemperature[i] != 0) {
        const float celsius = toCelsius.Apply(temperature->GetValues()[i]);
        // A temperature that is no number: whether the turbine runs, and
        // at what limit, is not known. The latches and the carried
        // temperature stay as they were.
        if (std::isnan(celsius)) {
          grossOut[i] = MissingValue;
          continue;
        }
        carriedTemperature = celsius;
        if (deratingCurve >= 0) {
          // Derating only caps the power: 3000 kW under a limit of 2400 gives 2400, while 1500
          // stays.
          power = std::min(power, turbine.m_aDeratingCurves[static_cast<std::size_t>(deratingCurve)].GetMaximumPower(
                                      carriedTemperature));
        }
      }
      // Comes after derating, as a stopped turbine gives nothing whatever its limit. The latches
      // move only when shutdown is enabled.
      if (shutdown && latches.Update(turbine, carriedTemperature)) {
        power = 0.0f;
        stoppedByTemperature[i] = 1;
      }
      grossOut[i] = power;
    }
  }

  // Then high-wind hysteresis and curtailment, step by step; a loop
  // without calls, so that its state stays in registers.
  const char* const cutOutAt = hysteresis != nullptr ? cutOutReached.data() : nullptr;
  const char* const restartAt = hysteresis != nullptr ? restartReached.data() : nullptr;
  const char* const stoppedAt = shutdown ? stoppedByTemperature.data() : nullptr;
  bool cutOut = false;
  std::uint64_t done = 0;
  // Progress once a block: a report per step would cost more than the step.
  constexpr std::size_t kProgressBlock = 4096;
  for (std::size_t first = 0; first < written; first += kProgressBlock) {
    const std::size_t last = std::min(written, first + kProgressBlock);
    for (std::size_t i = first; i < last; ++i) {
      if (computedAt[i] == 0) {
        grossOut[i] = MissingValue;  // not left as looked up above
        netOut[i] = MissingValue;
        continue;
      }
      // Counts computed steps only, to match the total the progress task was given.
      ++done;
      float power = MissingValue;
      // A step without usable speed gets missing power and leaves the cut-out state as it was for
      // the next usable step.
      if (usableAt[i] != 0) {
        power = grossOut[i];
        if (cutOutAt != nullptr && (stoppedAt == nullptr || stoppedAt[i] == 0)) {
          // Stopped while a restart condition holds since the cut-out, or
          // when a cut-out condition is reached; without branches, as the
          // state flips with the wind.
          cutOut = (cutOut && restartAt[i] != 0) || cutOutAt[i] != 0;
          power = cutOut ? 0.0f : power;
        }
      }
      grossOut[i] = power;
      // A curtailed step gives zero even where its speed is not usable, in which case the column
      // without curtailment is missing. With usable speed and 1800 kW, the pair is 1800 and 0.
      netOut[i] = curtailedAt[i] != 0 ? 0.0f : power;
    }
    progress.SetProgress(done);
  }
  entry.m_stats.m_bOutputStale = false;
  entry.m_eStatus = STurbineOutputEntry::CALCULATED;
  return true;
}

// Works only when all entries draw on a single speed column, since one target mean yields one
// factor. No target, no entries, or an ID not in the settings' list also end in false with nothing
// scaled.
bool CWorkhorseTurbineOutput::PrepareScaledSpeedColumn(STurbineOutputSettings& settings,
                                                       const std::vector<STurbineOutputEntry>& entries) {
  if (settings.m_pfTargetMeanSpeed == nullptr) {
    return false;
  }
  std::set<std::string> ids;
  for (const STurbineOutputEntry& entry : entries) {
    ids.insert(entry.FindSpeedColumnID(settings.m_aSpeedColumns, true));
  }
  if (ids.size() != 1) {
    return false;
  }
  for (SSpeedColumnAtHeight& column : settings.m_aSpeedColumns) {
    if (column.m_sColumnID == *ids.begin()) {
      return ScaleSpeedColumn(column, *settings.m_pfTargetMeanSpeed);
    }
  }
  return false;
}

bool CWorkhorseTurbineOutput::ScaleSpeedColumn(SSpeedColumnAtHeight& column, float targetMeanSpeed) {
  const CDataColumn* source = m_pDataFrame != nullptr ? m_pDataFrame->FindColumnByID(column.m_sColumnID) : nullptr;
  if (source == nullptr) {
    return false;
  }
  const std::string scaledID = column.m_sColumnID + "_Scaled";
  // Cleared first, so that a return before the scaled column exists does not leave an old ID in
  // the settings.
  column.m_sScaledColumnID.clear();
  const CFilterCriteria filter(*m_pDataFrame);
  const auto meanOf = [&](const CDataColumn& c) {
    // A column without statistics counts as having mean zero, which the division below guards
    // against.
    const auto stats = GetCachedStatsOfColumn(c, filter, false);
    return stats != nullptr ? stats->m_fMean : 0.0f;
  };
  if (m_pLastScaling != nullptr) {
    // The record alone is not enough to reuse the earlier result: the scaled column must still be
    // in the frame, as it can be removed separately.
    if (m_pLastScaling->m_sColumnID == column.m_sColumnID && NearlyEqual(targetMeanSpeed, m_pLastScaling->m_fMeanSpeed) &&
        m_pDataFrame->FindColumnByID(scaledID) != nullptr) {
      column.m_sScaledColumnID = scaledID;
      return false;
    }
  } else if (const float mean = meanOf(*source); NearlyEqual(targetMeanSpeed, mean)) {
    m_pLastScaling = std::make_unique<SScaledSpeedRecord>(SScaledSpeedRecord{column.m_sColumnID, mean});
    return false;
  }
  const float mean = meanOf(*source);
  {
    CDataFrameChangerComplete changer(*m_pDataFrame);
    // Each scaling starts from a fresh copy of the measured column, so factors never build up.
    // From a mean of 6, a target of 7.5 scales by 1.25; a later target of 9 scales by 1.5, not by
    // 1.2 on top.
    changer.RemoveColumn(scaledID);
    // A copy is an orphan: the values and properties without the links
    // that tie the measured column to its statistics.
    CDataColumn orphan(*source);
    {
      CDataColumnChangerForOrphans orphanChanger(orphan);
      orphanChanger.SetColumnID(scaledID);
      orphan.GetLinksForWriting(orphanChanger.WriteKey()).clear();
      orphan.GetColumnExpressionsForWriting(orphanChanger.WriteKey()).clear();
    }
    CDataColumn* scaled = changer.AddColumn(orphan, false);
    if (scaled == nullptr) {
      return false;
    }
  }
  CDataColumn* scaled = m_pDataFrame->FindColumnByID(scaledID);
  if (scaled == nullptr) {
    return false;
  }
  if (mean != 0.0f) {
    CDataColumnChangerForSettingDataPoints(*scaled).ScaleUsableValues(targetMeanSpeed / mean);
  }
  column.m_sScaledColumnID = scaledID;
  m_pLastScaling = std::make_unique<SScaledSpeedRecord>(SScaledSpeedRecord{column.m_sColumnID, targetMeanSpeed});
  return true;
}

void CWorkhorseTurbineOutput::RemoveTurbineOutputColumn(const std::string& columnID) {
  if (m_pDataFrame != nullptr) {
    CDataFrameChangerComplete(*m_pDataFrame).RemoveColumn(columnID);
  }
  // Sets are kept under the column without curtailment, so removing the curtailed column of an
  // entry leaves its set in place.
  std::erase_if(m_aHysteresisColumnSets,
                [&](const SHighWindHysteresisColumnSet& set) { return set.m_sPowerColumnID == columnID; });
}

// False has two meanings: the current object was kept, or a new one was made but has no frame.
// Callers that need to tell them apart must look at the frame.
bool PrepareTurbineOutputWorkhorse(const CWorkbook& workbook, const std::string& datasetID) {
  std::unique_ptr<CWorkhorseTurbineOutput>& current = TheWorkhorse();
  // An object whose dataset was not found also matches here, so the same request does not copy
  // again until the object is destroyed or replaced.
  if (current != nullptr && current->GetSourceWorkbookSerial() == workbook.m_nSerialNumber &&
      current->GetDatasetID() == datasetID) {
    return false;
  }
  auto made = std::make_unique<CWorkhorseTurbineOutput>(workbook.m_nSerialNumber, datasetID);
  made->CopyDatasetIntoPrivateWorkbook(workbook, datasetID);
  // The previous object dies here with its private workbook, so pointers to it or to its columns
  // must not be kept across this call.
  current = std::move(made);
  return current->GetDataFrame() != nullptr;
}

// Null before the first preparation and after destruction. The caller does not own the result.
CWorkhorseTurbineOutput* GetTurbineOutputWorkhorse() { return TheWorkhorse().get(); }

void DestroyTurbineOutputWorkhorse() { TheWorkhorse().reset(); }

}  // namespace aeolyx_engine_lib
