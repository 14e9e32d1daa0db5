/*
 * Turns the temperature columns of a frame into one measurement per height and fits a straight
 * line through their means. Generate stores the settings, clears the previous result, picks the
 * filtered time steps, fills m_aMeasurements and only then derives the height decimals and the
 * fit. The measurements are the shared state: GetHeights and GetMeanTemperatures read them and
 * FitGradient passes both lists to FitTemperatureGradient. GetObservationsAtTimeStep builds the
 * same kind of paired lists for a single step, straight from columns.
 */
#include "engine/analysis/statistics/profiles/temperature_profile.h"

#include <utility>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_temperature_gradient.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/values_at_steps.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr int kHeightDigits = 3;

STemperatureMeasurement MakeMeasurement(const CDataColumn& column, const CSegmentChain& chain) {
  STemperatureMeasurement measurement;
  measurement.m_sColumnID = column.GetID();
  measurement.m_fHeight = column.GetHeightInMetres();
  measurement.m_Stats.Calculate(GetValuesAtSteps(column, chain, false), false);
  return measurement;
}

}  // namespace

// ---- Base ----

CVizadivaTemperatureProfileBase::CVizadivaTemperatureProfileBase(const CVizadivaTemperatureProfileBase& other)
    : callbacks::CCallbackTransmitter(), m_aMeasurements(other.m_aMeasurements) {}

// Takes the measurements only: m_pSettings and the transmitter base keep what the target had, so
// GetSettings still answers with the target's own settings.
CVizadivaTemperatureProfileBase& CVizadivaTemperatureProfileBase::operator=(
    const CVizadivaTemperatureProfileBase& other) {
  if (&other != this) {
    m_aMeasurements = other.m_aMeasurements;
  }
  return *this;
}

// Defined here because destroying m_pSettings needs the full settings type, which the header only
// declares.
CVizadivaTemperatureProfileBase::~CVizadivaTemperatureProfileBase() = default;

void CVizadivaTemperatureProfileBase::SetSettings(const CVizadivaSettingsTemperatureGradient& settings) {
  m_pSettings = std::make_unique<CVizadivaSettingsTemperatureGradient>(settings);
}

std::string CVizadivaTemperatureProfileBase::GetMeasurementLabel(std::size_t index) const {
  return index < m_aMeasurements.size() ? m_aMeasurements[index].m_sLabel : std::string();
}

// ---- Profile ----

CVizadivaTemperatureProfile::CVizadivaTemperatureProfile() { Clear(); }

CVizadivaTemperatureProfile::~CVizadivaTemperatureProfile() = default;

void CVizadivaTemperatureProfile::Clear() {
  m_aMeasurements.clear();
  m_bFitValid = false;
  m_fIntercept = MissingValue;
  m_fGradient = MissingValue;
  m_iHeightDecimals = 0;
}

void CVizadivaTemperatureProfile::Generate(const CDataFrame& frame,
                                           const CVizadivaSettingsTemperatureGradient& settings) {
  SetSettings(settings);
  // Clearing before the early return leaves an empty ID list with no measurements and an invalid
  // fit instead of the previous result.
  Clear();
  const std::vector<std::string>& ids = settings.m_asTemperatureColumnIDs;
  if (ids.empty()) {
    return;
  }
  // With concurrency every height is read over the steps at which all the
  // columns hold a value, so that the gradient compares the same air.
  CSegmentChain common;
  if (settings.m_bConcurrent) {
    common = GetFilteredSegmentChain(frame, ids, settings.m_FilterCriteria, GetReceiver());
  }
  for (const std::string& id : ids) {
    const CDataColumn* column = frame.FindColumnByID(id);
    if (column == nullptr) {
      continue;
    }
    if (settings.m_bConcurrent) {
      m_aMeasurements.push_back(MakeMeasurement(*column, common));
    } else {
      // The list holds this one ID, so a gap in another column costs this one no steps.
      const CSegmentChain own = GetFilteredSegmentChain(frame, {id}, settings.m_FilterCriteria, GetReceiver());
      m_aMeasurements.push_back(MakeMeasurement(*column, own));
    }
  }
  m_iHeightDecimals = utilities::GetDecimalPlacesForSignificantDigits(GetHeights(), kHeightDigits);
  FitGradient();
}

std::vector<float> CVizadivaTemperatureProfile::GetHeights() const {
  std::vector<float> heights;
  for (const STemperatureMeasurement& measurement : m_aMeasurements) {
    if (measurement.HasData()) {
      heights.push_back(measurement.m_fHeight);
    }
  }
  return heights;
}

std::vector<float> CVizadivaTemperatureProfile::GetMeanTemperatures() const {
  std::vector<float> means;
  for (const STemperatureMeasurement& measurement : m_aMeasurements) {
    // Same test and order as in GetHeights, which keeps entry i of both lists on the same
    // measurement; changing one filter alone would pair means with the wrong heights.
    if (measurement.HasData()) {
      means.push_back(measurement.m_Stats.m_fMean);
    }
  }
  return means;
}

void CVizadivaTemperatureProfile::FitGradient() {
  m_bFitValid = FitTemperatureGradient(GetHeights(), GetMeanTemperatures(), m_fIntercept, m_fGradient);
}

// ---- Helpers ----

bool FitTemperatureGradient(const std::vector<float>& heights, const std::vector<float>& temperatures,
                            float& intercept, float& gradient) {
  // Set first so that each false return below leaves both outputs missing.
  intercept = MissingValue;
  gradient = MissingValue;
  if (heights.size() != temperatures.size() || heights.size() < 2) {
    return false;
  }
  const CRegressionResultsLLS line(heights, temperatures);
  if (!line.m_bValid) {
    return false;
  }
  // The slope is per metre, the gradient per 100 m: means of 15.0 at 10 m and 14.5 at 60 m give
  // slope -0.01, gradient -1.0 and intercept 15.1.
  gradient = line.m_fSlope * 100.0f;
  intercept = line.m_fIntercept;
  return true;
}

void GetObservationsAtTimeStep(std::int64_t step, const std::vector<CDataColumn*>& columns,
                               const std::vector<std::vector<bool>>& validity, std::vector<float>& heights,
                               std::vector<float>& values) {
  heights.clear();
  values.clear();
  heights.reserve(columns.size());
  values.reserve(columns.size());
  // Tested before the cast, since -1 would turn into a huge unsigned index.
  if (step < 0) {
    return;
  }
  const auto index = static_cast<std::size_t>(step);
  for (std::size_t i = 0; i < columns.size() && i < validity.size(); ++i) {
    const std::vector<float>& stored = columns[i]->GetValues();
    // A column is skipped when its validity list or its stored values end before the step. Both
    // outputs grow together, so they stay paired.
    if (index < validity[i].size() && validity[i][index] && index < stored.size()) {
      heights.push_back(columns[i]->GetHeightInMetres());
      values.push_back(stored[index]);
    }
  }
}

}  // namespace aeolyx_engine_lib
