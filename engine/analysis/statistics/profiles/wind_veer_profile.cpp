/*
 * Averages the direction columns named by the settings into one mean per height, fits a straight
 * line of direction against height through the means and samples that line for drawing. Generate
 * keeps a copy of the settings, clears the old result, resolves the columns, builds the filter's
 * segment chains and turns each column into a measurement. SetMeasurements then stores the
 * measurements and runs the fit, so ready-made ones can enter there without a frame. The curve is
 * drawn from the stored fit alone, so a fit must come first.
 */
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"

#include <cmath>
#include <utility>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr int kHeightDigits = 4;
constexpr std::size_t kCurvePoints = 500;

// The step count comes from the caller because with a concurrency requirement one chain serves all
// columns and is counted once. With a count of 0 no column is looked up, and the direction keeps
// its default 0.
SVeerMeasurement MakeMeasurement(CDataColumn& direction, const CDataColumn* speed, const CSegmentChain& chain,
                                 std::int64_t steps) {
  SVeerMeasurement measurement;
  measurement.m_pColumn = &direction;
  measurement.m_fHeight = direction.GetHeightInMetres();
  measurement.m_iTimeSteps = steps;
  // The chain's steps may lie on another grid (a filter on another
  // dataset's grid): the vane and its speed are read there; no mean when
  // either cannot be.
  const CDataColumn* directionOnGrid = steps != 0 ? FindColumnOnGrid(direction, chain) : nullptr;
  const CDataColumn* speedOnGrid = speed != nullptr && steps != 0 ? FindColumnOnGrid(*speed, chain) : nullptr;
  // A null speedOnGrid can mean that no weighting is wanted or that the speed cannot be read on
  // the chain's grid. Testing speed itself tells the two apart, so a speed that cannot be read
  // does not turn a weighted mean into one of unit vectors.
  if (directionOnGrid != nullptr && (speed == nullptr || speedOnGrid != nullptr)) {
    CWorkhorseDownsample workhorse;
    workhorse.VectorAverageDirection(*directionOnGrid, speedOnGrid, chain, measurement.m_fDirection);
  }
  measurement.m_sLabel = direction.GetLabel(false);
  measurement.m_iColor = GetDisplayColor(direction);
  return measurement;
}

}  // namespace

SVeerColumns GetVeerColumns(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  SVeerColumns columns;
  columns.m_apDirections = CDataFrameQuery(&frame).GetColumnsByKeys(settings.m_akDirectionColumns);
  // The two lists run in parallel: a null speed is pushed as well, so that index i names a
  // direction and its own weight in both.
  for (const CDataColumn* direction : columns.m_apDirections) {
    columns.m_apSpeeds.push_back(settings.GetWeightingSpeedColumn(frame, *direction));
  }
  return columns;
}

// ---- Base ----

CVizadivaWindVeerProfileBase::CVizadivaWindVeerProfileBase(const CVizadivaWindVeerProfileBase& other)
    : callbacks::CCallbackTransmitter(),
      m_sText(other.m_sText),
      m_aMeasurements(other.m_aMeasurements),
      m_pSettings(other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettingsWindVeer>(*other.m_pSettings)
                                               : nullptr) {}

// The callback base is not assigned, so the target keeps its own receiver. The settings are owned
// through a unique pointer and must be cloned.
CVizadivaWindVeerProfileBase& CVizadivaWindVeerProfileBase::operator=(const CVizadivaWindVeerProfileBase& other) {
  if (&other != this) {
    m_sText = other.m_sText;
    m_aMeasurements = other.m_aMeasurements;
    m_pSettings =
        other.m_pSettings != nullptr ? std::make_unique<CVizadivaSettingsWindVeer>(*other.m_pSettings) : nullptr;
  }
  return *this;
}

// Defined here because the unique pointer needs the complete settings class to delete it, and the
// header only declares that class.
CVizadivaWindVeerProfileBase::~CVizadivaWindVeerProfileBase() = default;

// The previous copy is destroyed, so a pointer taken earlier from GetSettings dangles after this
// call.
void CVizadivaWindVeerProfileBase::SetSettings(const CVizadivaSettingsWindVeer& settings) {
  m_pSettings = std::make_unique<CVizadivaSettingsWindVeer>(settings);
}

// ---- Profile ----

CVizadivaWindVeerProfile::CVizadivaWindVeerProfile() { Clear(); }

// The base class clones the settings, which leaves only plain values to copy here.
CVizadivaWindVeerProfile::CVizadivaWindVeerProfile(const CVizadivaWindVeerProfile& other) = default;
CVizadivaWindVeerProfile& CVizadivaWindVeerProfile::operator=(const CVizadivaWindVeerProfile& other) = default;
CVizadivaWindVeerProfile::~CVizadivaWindVeerProfile() = default;

void CVizadivaWindVeerProfile::Clear() {
  m_aMeasurements.clear();
  m_bFitValid = false;
  m_fIntercept = MissingValue;
  m_fVeerRate = MissingValue;
  m_fRSquared = 0.0f;
  m_iHeightDecimals = 0;
}

void CVizadivaWindVeerProfile::Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings) {
  // Stored before the early return below, so GetSettings tells what was asked for even when no
  // measurement results.
  SetSettings(settings);
  Clear();
  const SVeerColumns columns = GetVeerColumns(frame, settings);
  // No measurement of steps that cannot be read: where the dataset's frame
  // on the filter's grid cannot be made, not directions of no step.
  if (columns.m_apDirections.empty() || GetFrameOnFilterGrid(frame, settings.m_FilterCriteria, GetReceiver()) == nullptr) {
    return;
  }
  // Collected locally and handed over at the end: the member list stays empty until the last
  // column is read, and the line is fitted once.
  std::vector<SVeerMeasurement> measurements;
  measurements.reserve(columns.m_apDirections.size());
  callbacks::CProgressTask progress(GetReceiver(), "CREATE_VEER_TABLE", columns.m_apDirections.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  m_bConcurrent = settings.m_FilterCriteria.m_concurrency.m_iMode != CConcurrencyRequirement::NONE;
  if (m_bConcurrent) {
    // Every height over the same steps: those at which all directions and
    // their weighting speeds hold a value.
    std::vector<std::string> ids;
    for (const CDataColumn* direction : columns.m_apDirections) {
      ids.push_back(direction->GetID());
    }
    // A speed that weights several directions is listed once for each of them; directions without
    // a weight add nothing.
    for (const CDataColumn* speed : columns.m_apSpeeds) {
      if (speed != nullptr) {
        ids.push_back(speed->GetID());
      }
    }
    const CSegmentChain chain = GetFilteredSegmentChain(frame, ids, settings.m_FilterCriteria, GetReceiver());
    const std::int64_t steps = chain.GetNumberOfTimeSteps();
    for (std::size_t i = 0; i < columns.m_apDirections.size(); ++i) {
      measurements.push_back(MakeMeasurement(*columns.m_apDirections[i], columns.m_apSpeeds[i], chain, steps));
      progress.Step();
    }
  } else {
    // Each column gets its own chain here, so the step counts can differ from height to height.
    for (std::size_t i = 0; i < columns.m_apDirections.size(); ++i) {
      std::vector<std::string> ids{columns.m_apDirections[i]->GetID()};
      if (columns.m_apSpeeds[i] != nullptr) {
        ids.push_back(columns.m_apSpeeds[i]->GetID());
      }
      const CSegmentChain chain = GetFilteredSegmentChain(frame, ids, settings.m_FilterCriteria, GetReceiver());
      measurements.push_back(MakeMeasurement(*columns.m_apDirections[i], columns.m_apSpeeds[i], chain,
                                             chain.GetNumberOfTimeSteps()));
      progress.Step();
    }
  }
  SetMeasurements(std::move(measurements));
}

bool CVizadivaWindVeerProfile::SetMeasurements(std::vector<SVeerMeasurement> measurements) {
  // Stored first, because both the height decimals and the fit read the member list.
  m_aMeasurements = std::move(measurements);
  m_iHeightDecimals = utilities::GetDecimalPlacesForSignificantDigits(GetHeights(), kHeightDigits);
  FitVeerLine();
  return true;
}

void CVizadivaWindVeerProfile::FitVeerLine() {
  // Reset before anything else, so that both early returns below leave the missing value and not
  // the figures of an earlier fit.
  m_bFitValid = false;
  m_fIntercept = MissingValue;
  m_fVeerRate = MissingValue;
  m_fRSquared = MissingValue;
  std::vector<float> heights;
  std::vector<float> directions;
  for (const SVeerMeasurement& measurement : m_aMeasurements) {
    // A mean that could not be formed is no direction to fit.
    if (measurement.m_iTimeSteps != 0 && measurement.m_fDirection != MissingValue) {
      heights.push_back(measurement.m_fHeight);
      directions.push_back(measurement.m_fDirection);
    }
  }
  // This counts measurements, not distinct heights. Two vanes at one height get past it and are
  // refused by the regression's own validity flag.
  if (heights.size() < 2) {
    return;
  }
  // Every direction within half a turn of the first, so that a profile
  // turning through north is one straight line.
  const float first = directions.front();
  for (float& direction : directions) {
    // With 350 and 10 degrees the first becomes 0 and the second 20: 10 - 350 + 180 = -160,
    // normalised to 200, less 180.
    direction = utilities::NormalizeDirection(direction - first + 180.0f) - 180.0f;
  }
  const CRegressionResultsLLS line(heights, directions);
  if (!line.m_bValid) {
    return;
  }
  // The slope is per metre and the intercept an offset from the first direction. Offsets 0 and 20
  // at 40 and 80 m give slope 0.5 and offset -20, hence a rate of 50 and an intercept of 350 - 20
  // = 330.
  m_fVeerRate = line.m_fSlope * 100.0f;
  m_fIntercept = first + line.m_fIntercept;
  m_fRSquared = line.m_fR2;
  m_bFitValid = true;
}

// Heights without steps are included, so they also count for the decimals though not for the fit.
std::vector<float> CVizadivaWindVeerProfile::GetHeights() const {
  std::vector<float> heights;
  heights.reserve(m_aMeasurements.size());
  for (const SVeerMeasurement& measurement : m_aMeasurements) {
    heights.push_back(measurement.m_fHeight);
  }
  return heights;
}

bool CVizadivaWindVeerProfile::GetFittedCurve(float maximumHeight, std::vector<float>& heights,
                                              std::vector<float>& directions) const {
  // Emptied before the fit is checked, so a caller that reuses its lists never keeps the points of
  // another curve.
  heights.clear();
  directions.clear();
  if (!m_bFitValid) {
    return true;
  }
  heights.reserve(kCurvePoints);
  directions.reserve(kCurvePoints);
  bool crossesNorth = false;
  for (std::size_t k = 1; k <= kCurvePoints; ++k) {
    const float height = static_cast<float>(k) * maximumHeight / static_cast<float>(kCurvePoints);
    const float direction = utilities::NormalizeDirection(m_fVeerRate / 100.0f * height + m_fIntercept);
    // Neighbouring points of a line lie close together, so a difference above half a turn is taken
    // as the wrap at north.
    crossesNorth = crossesNorth || (!directions.empty() && std::fabs(direction - directions.back()) > 180.0f);
    heights.push_back(height);
    directions.push_back(direction);
  }
  if (crossesNorth) {
    // The points on the western side move as a group, before or after the crossing: 350 becomes
    // -10 while 10 stays, which closes the gap.
    for (float& direction : directions) {
      if (direction > 180.0f) {
        direction -= 360.0f;
      }
    }
  }
  return true;
}

}  // namespace aeolyx_engine_lib
