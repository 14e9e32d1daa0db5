#pragma once
// Everything a wind-shear analysis needs besides the data: the speed
// columns of the profile, how the shear of many steps is aggregated, the
// filter with its optional veer and minimum-speed criteria, the direction
// and bin columns of the breakdowns, a displacement-height override and the
// two-height column combinations. Every shear unit keeps its own copy;
// held in memory only. The description identifies a generated shear column.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CWorkbook;

class CVizadivaSettingsWindShear {
 public:
  // The frame's default shear columns of the subtype (1 mean, 2 standard
  // deviation), its direction column, aggregation method, primary speed
  // height and filter; with `withCombinations` the two-height combinations
  // of its mean speed columns.
  CVizadivaSettingsWindShear(const CDataFrame& frame, std::int32_t subtype, bool withCombinations);
  // Across datasets (vizadiva_settings_wind_shear_workbook.cpp): the
  // workbook's filter, the default shear columns of each listed dataset's
  // current frame, and the height of the first dataset's primary speed
  // column (50 m without one) as the minimum-speed target.
  CVizadivaSettingsWindShear(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                             std::int32_t subtype);
  // Mean speeds of the datasets whose speeds stand at several heights, with
  // no columns chosen yet, the time-series mean, no minimum speed at the
  // target height, the filter and the enforce switch given.
  CVizadivaSettingsWindShear(const CWorkbook& workbook, const CFilterCriteria& filter, bool enforce);
  CVizadivaSettingsWindShear(const CVizadivaSettingsWindShear& other);
  CVizadivaSettingsWindShear& operator=(const CVizadivaSettingsWindShear& other);
  virtual ~CVizadivaSettingsWindShear();

  // Every member equal; floats within a relative 1e-4.
  bool operator==(const CVizadivaSettingsWindShear& other) const;

  // Both key lists, the direction and bin keys emptied, no sectors, no
  // combinations computed, a maximum veer of 100 degrees and an every-sensor
  // minimum of 3, the whole profile, the aggregate profile mean, a minimum
  // of 4 m/s at the sensor nearest 50 m, concurrency within datasets and no
  // displacement override. The subtype, bin settings, enforce switch, the
  // rest of the filter and the combinations stay.
  void ResetToDefaults();
  // The frame's columns of the keys (its default shear columns when none
  // is found) and the frame's defaults of the other members.
  void InitialiseFromDataFrame(const CDataFrame& frame, const std::vector<TriKey>& keys, bool withCombinations);

  // The frame's columns of m_akColumnsFromWhichToCalculate, selected, then
  // those of m_akAdditionalColumnsToQuery not yet listed, not selected.
  // Keys that name no column of the frame are skipped.
  std::vector<std::pair<CDataColumn*, bool>> GetColumnsWithSelection(const CDataFrame& frame) const;
  // The same with the frame's columns of the IDs as the selected part.
  std::vector<std::pair<CDataColumn*, bool>> GetColumnsWithSelection(const CDataFrame& frame,
                                                                     const std::vector<std::string>& columnIDs) const;
  // m_akColumnsFromWhichToCalculate, then the additional keys not yet in it.
  std::vector<TriKey> GetAllColumnKeys() const;
  void SetTwoHeightColumnCombinations(const std::vector<std::vector<std::string>>& combinations);
  bool IsMaxVeerEnforced() const { return m_bEnforceAdditionalFilterCriteria && m_ofMaxVeer.m_bIsSet; }

  // A copy of the filter with the veer limit when it is enforced, and the
  // minimum speed at the mean speed column nearest the target height
  // (converted from m/s into the frame's speed unit); without that column
  // and with the extra criteria enforced, the every-sensor minimum on each
  // profile column.
  CFilterCriteria BuildFilterCriteria(const CDataFrame& frame) const;

  // The same for datasets of the workbook: the veer limit of each listed
  // dataset, the minimum speed at each one's speed column nearest the
  // target height in its own unit, or the every-sensor minimum.
  CFilterCriteria BuildFilterCriteria(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs) const;
  // The dataset's profile columns become the keys of that dataset among the
  // given ones, the columns of other datasets staying, ordered by the
  // datasets' order in the workbook; all keys are replaced when the
  // workbook has no such dataset.
  void ReplaceDatasetColumns(const std::vector<TriKey>& keys, const CWorkbook& workbook, const std::string& datasetID);

  // One "name = value" item a line; the filter only when a frame is given.
  void Describe(const CDataFrame* frame, std::ostream& os) const;

  std::int32_t m_eColumnSubtype = ToCode(EMeasurementSubtype::MEAN);
  std::vector<TriKey> m_akColumnsFromWhichToCalculate;  // the profile's (selected) columns
  std::vector<TriKey> m_akAdditionalColumnsToQuery;     // shown, never fitted
  std::int32_t m_eShearAggregationMethod = ToCode(EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  TriKey m_kWDColumn;
  std::uint64_t m_iSectors = 0;
  TriKey m_kBinColumn;
  CBinSettings m_BinSettings;
  COptionalFloat m_ofMinSpeedMPSForTargetHeightSpeedSensors;
  float m_fMinSpeedTargetHeightInMetres = 0.0f;
  CFilterCriteria m_FilterCriteria;
  bool m_bCalculateTwoHeightColumnCombinations = false;
  bool m_bEnforceAdditionalFilterCriteria = false;
  COptionalFloat m_ofMaxVeer;              // degrees between the frame's direction sensors
  COptionalFloat m_ofEverySensorMinSpeed;  // every selected speed column at least this
  std::int32_t m_iSpecificHeightPair = -1;  // -1: the whole profile
  COptionalFloat m_ofDisplacementHeightOverride;  // metres
  // Column-ID lists of the two-height combinations; may be null.
  std::unique_ptr<std::vector<std::vector<std::string>>> m_paaTwoHeightColumnCombinations;

 private:
  // The minimum speed at the column, converted from m/s into the unit of
  // the frame's first speed column.
  void AddTargetHeightCriterion(const CDataFrame& frame, const CDataColumn* target, CFilterCriteria& filter) const;
};

}  // namespace aeolyx_engine_lib
