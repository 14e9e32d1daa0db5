#pragma once
// The wind-shear profile of one data frame: for each speed column taking
// part, its statistics over the analysed time steps and its height, and the
// power law and log law fitted to them under the aggregation methods (0
// time-series mean, 1 time-series median, 2 aggregate profile mean, 3
// aggregate profile of means of monthly means). The building block of
// every shear analysis; computed in memory, never saved.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CSegmentChain;
class CVizadivaSettingsWindShear;

class CVizadivaWindShearProfileBase : public CVizadiva {
 public:
  // Reads the completeness-factor preference once.
  CVizadivaWindShearProfileBase();
  CVizadivaWindShearProfileBase(const CVizadivaWindShearProfileBase& other);
  CVizadivaWindShearProfileBase& operator=(const CVizadivaWindShearProfileBase& other);
  ~CVizadivaWindShearProfileBase() override;

  // Keeps a copy in place of the previous one.
  void SetSettings(const CVizadivaSettingsWindShear& settings);
  // The settings of the last computation; null before one.
  const CVizadivaSettingsWindShear* GetSettings() const { return m_pSettings.get(); }

  std::string m_sFilterText;  // written by the day-of-year by hour unit
  std::string m_sName;        // what the plots' titles add after their own text; empty by default
  bool m_bUseFractionalCompletenessFactors = true;
  std::vector<std::string> m_asColumnLabels;  // written by the day-of-year by hour unit

 protected:
  std::unique_ptr<CVizadivaSettingsWindShear> m_pSettings;
};

class CVizadivaWindShearProfile : public CVizadivaWindShearProfileBase {
 public:
  // One column of the profile.
  class CMeasurement {
   public:
    CMeasurement() = default;
    CMeasurement(const CMeasurement&) = default;
    CMeasurement& operator=(const CMeasurement&) = default;
    virtual ~CMeasurement();

    // Statistics over at least one step.
    bool HasData() const { return m_Stats.m_nCount != 0; }
    // 0 the mean, 1 the median, 2 the mean of monthly means with
    // completeness factors, 3 without them.
    float GetValue(std::int32_t valueKind) const;

    CDataColumn* m_pColumn = nullptr;  // never owned
    std::string m_sLabel;              // without the frame's name
    float m_fHeight = 0.0f;            // metres
    CStatsDataColumn m_Stats;
    bool m_bPrimaryColumn = false;
    bool m_bSelected = false;  // takes part in the fits
  };

  struct SShearParameterPair {
    CShearParametersSpeed m_PowerLaw;
    CShearParametersSpeed m_LogLaw;
  };

  CVizadivaWindShearProfile();
  // For units that fill the measurements themselves: a copy of the
  // settings, the tolerance and decimals, and no fits at all.
  CVizadivaWindShearProfile(const CVizadivaSettingsWindShear& settings, float heightTolerance,
                            std::int64_t heightDecimals);
  CVizadivaWindShearProfile(const CVizadivaWindShearProfile& other);
  CVizadivaWindShearProfile& operator=(const CVizadivaWindShearProfile& other);
  ~CVizadivaWindShearProfile() override;

  // The statistics of each (column, selected) pair over the analysed steps
  // and the fits of the selected ones. With a concurrency requirement every
  // selected column is read over the steps at which all of them hold a
  // value; without one each over its own. False on a failure, keeping what
  // was stored so far; a cancelled run stores no measurements and no fits.
  // False, with no measurement and no fit, when the steps of the filter's
  // grid cannot be read (the dataset's frame there cannot be made).
  bool Generate(const CDataFrame& frame, const std::vector<std::pair<CDataColumn*, bool>>& columns,
                const CVizadivaSettingsWindShear& settings);
  bool GenerateFromSettings(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  // No measurements or levels, invalid aggregate-profile fits (methods 2
  // and 3), no time-series fits; the settings and texts stay.
  void Clear();

  // The settings' method; 2 without settings.
  std::int32_t GetAggregationMethod() const;
  // 2 or 3 (by the completeness preference) for the MoMM method, else 0.
  std::int32_t GetValueKind() const;

  // The power law and log law of a method (the settings' by default);
  // invalid defaults for a method without fits.
  CShearParametersSpeed GetShearParameters() const { return GetShearParameters(GetAggregationMethod()); }
  CShearParametersSpeed GetShearParameters(std::int32_t method) const;
  CShearParametersSpeed LookUpShearParameters() const { return LookUpShearParameters(GetAggregationMethod()); }
  CShearParametersSpeed LookUpShearParameters(std::int32_t method) const;
  // Validity of the settings' method's power law and log law; false
  // without settings.
  bool HasValidShearParameters() const;
  bool AreShearParametersValid() const;
  // The exponent and roughness length when valid, else 0.
  float GetPowerLawExponent() const;
  float GetRoughnessLength() const;
  // That of the valid power law, else of the valid log law, else the
  // frame's configured one.
  float GetDisplacementHeight() const;
  // "Displacement height = 12.5m".
  std::string GetDisplacementHeightText() const;
  // " (time series mean)", " (time series median)", " (mean profile)",
  // " (MoMM profile)"; " (mean profile)" without settings.
  std::string GetProfileNameSuffix() const;

  // Heights and values (the unit's value kind) of the measurements with data.
  std::vector<float> GetHeights() const;
  std::vector<float> GetProfileValues() const;
  // The same of the selected measurements with data only.
  std::vector<float> GetSelectedHeights() const;
  std::vector<float> GetSelectedValues() const;
  // The largest of GetHeights; 100 without any.
  float GetMaximumHeight() const;
  // The largest height of the selected measurements; 0 without any.
  float GetMaximumSelectedHeight() const;
  // -1 for an index out of range.
  float GetMeasurementValue(std::size_t index) const { return GetMeasurementValue(index, GetValueKind()); }
  float GetMeasurementValue(std::size_t index, std::int32_t valueKind) const;
  bool HasMeasurementValue(std::size_t index) const;
  // The measurement's height less GetDisplacementHeight; -1 less it out of range.
  float GetHeightAboveDisplacement(std::size_t index) const;
  // The first measurement of the column; -1 when none.
  std::int64_t FindMeasurementByColumnID(const std::string& columnID) const;
  bool HaveEqualTimeStepCounts() const;
  std::uint64_t GetFirstMeasurementTimeSteps() const;
  // 200 points of the settings' method's law up to the height; true with
  // no points when the fit is not valid.
  bool GetPowerLawCurve(float maximumHeight, std::vector<float>& heights, std::vector<float>& speeds) const;
  bool GetLogLawCurve(float maximumHeight, std::vector<float>& heights, std::vector<float>& speeds) const;
  // The law fitted to the measurements (selected or not) at two heights.
  CShearParametersSpeed GetHeightPairShearParameters(bool powerLaw, std::int32_t valueKind, float heightA,
                                                     float heightB) const;

  // For units that fill the measurements themselves (the day-of-year by
  // hour tables): the measurements with the frame's displacement height
  // and the height levels of their selected columns, no fit; their
  // statistics changed in place; the aggregate-profile entries (methods 2
  // and 3) fitted to them with the unit's value kind; an entry stored as
  // computed elsewhere.
  void SetMeasurements(const CDataFrame& frame, std::vector<CMeasurement> measurements);
  std::vector<CMeasurement>& GetMeasurementsForChange() { return m_aMeasurements; }
  void FitAggregateProfileEntries(std::int32_t subtype, float displacementHeight);
  void SetShearParameters(std::int32_t method, const SShearParameterPair& parameters);

  const std::vector<CMeasurement>& GetMeasurements() const { return m_aMeasurements; }
  const std::vector<SHeightLevel<CDataColumn*>>& GetHeightLevels() const { return m_aHeightLevels; }
  std::int64_t GetHeightDecimals() const { return m_iHeightDecimals; }
  bool IsConcurrent() const { return m_bConcurrent; }
  bool HasFrameDisplacementHeight() const { return m_bHasDisplacementHeight; }
  float GetHeightTolerance() const { return m_fHeightTolerance; }

 private:
  // The measurements with their statistics and the fits; false when
  // cancelled or when the frame on the filter's grid cannot be made.
  bool ComputeMeasurements(const CDataFrame& frame, const std::vector<std::pair<CDataColumn*, bool>>& columns,
                           const CVizadivaSettingsWindShear& settings);
  void FitShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings,
                          std::vector<CMeasurement> measurements, const CSegmentChain& chain,
                          const CSegmentChain& timeSeriesSteps);
  void FitAggregateProfiles(const CDataFrame& frame, std::int32_t subtype, std::vector<CMeasurement> measurements,
                            float displacementHeight);
  void TakeFrameValues(const CDataFrame& frame);
  void BuildHeightLevels();
  const SShearParameterPair* FindParameters(std::int32_t method) const;
  // The heights (else the values of the unit's kind) of the measurements
  // with data, of the selected ones only when asked.
  std::vector<float> CollectMeasured(bool selectedOnly, bool heights) const;

  std::vector<CMeasurement> m_aMeasurements;  // in the order of the pairs given
  std::unordered_map<std::int32_t, SShearParameterPair> m_mapShearParameters;
  std::int64_t m_iHeightDecimals = 0;
  bool m_bConcurrent = true;
  bool m_bHasDisplacementHeight = false;
  float m_fFrameDisplacementHeight = 0.0f;
  float m_fHeightTolerance = 0.0f;  // metres
  std::vector<SHeightLevel<CDataColumn*>> m_aHeightLevels;  // the selected columns by height
};

// While one lives on a thread, the profiles made on that thread find each
// frame's primary column of a type once rather than once per profile: the
// search ranks the frame's columns by data recovery, which reads every value
// of each. A breakdown holds one over its cells, which read the same frame
// while it cannot change; an inner one leaves the outer one's findings in
// place.
class CShearPrimaryColumnScope {
 public:
  CShearPrimaryColumnScope();
  CShearPrimaryColumnScope(const CShearPrimaryColumnScope&) = delete;
  CShearPrimaryColumnScope& operator=(const CShearPrimaryColumnScope&) = delete;
  ~CShearPrimaryColumnScope();

  // The frame's primary column of the type (CDataFrameQuery's), found once
  // under the scope that holds the thread's findings, else found now.
  static std::string GetPrimaryColumnID(const CDataFrame& frame, std::int32_t type);

  struct SFound {
    const CDataFrame* m_pFrame = nullptr;
    std::int32_t m_iType = 0;
    std::string m_sID;
  };

 private:
  std::vector<SFound> m_aFound;
  bool m_bHolds = false;
};

// The observations (height, value of the kind) of the selected measurements
// with data, with the subtype and displacement height, combined at equal
// heights; false, leaving the profile as it was, below two observations.
bool BuildVerticalProfile(std::int32_t subtype, float displacementHeight, std::int32_t valueKind,
                          const std::vector<CVizadivaWindShearProfile::CMeasurement>& measurements,
                          CVerticalProfile& profile);

// The same (column, selected) pairs in another frame of their dataset (its
// frame on another grid), each column found there by ID; null where that
// frame has none.
std::vector<std::pair<CDataColumn*, bool>> GetColumnsOfFrame(const CDataFrame& onGrid,
                                                             const std::vector<std::pair<CDataColumn*, bool>>& columns);

// The time-series laws of mean speeds aggregated by method 0 (mean) or 1
// (median): the exponent and roughness length over the chain's steps at
// which the generated columns hold a value, each with its coefficient
// fitted to the profile of the measurements for it. Both invalid for other
// subtypes or methods, or columns that do not cover the frame's steps.
CVizadivaWindShearProfile::SShearParameterPair ComputeTimeSeriesShearParameters(
    const CVizadivaSettingsWindShear& settings, const CDataColumn& exponentColumn, const CDataColumn& roughnessColumn,
    float displacementHeight, float heightTolerance,
    const std::vector<CVizadivaWindShearProfile::CMeasurement>& measurements, const CSegmentChain& chain,
    std::int32_t valueKind, std::int64_t frameSteps);

}  // namespace aeolyx_engine_lib
