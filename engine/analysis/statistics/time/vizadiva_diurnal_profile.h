#pragma once
// The statistics of one column for each hour of the day (0 to 23) under a
// filter: the data of the diurnal-profile window, its plots and tables and
// the profiles by month, by year and across datasets. The hours are read on
// the wall clock of the workbook's first dataset; a column whose grid has
// no time stamp at every top of the hour is taken from a resampled copy of
// its frame.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;

class CVizadivaDiurnalProfile : public CVizadiva, public CVizadivaUnitBase {
 public:
  static constexpr std::size_t kHours = 24;
  // What an hour without values reports as its mean.
  static constexpr float kNoMean = -999999.0f;

  CVizadivaDiurnalProfile();
  CVizadivaDiurnalProfile(const CVizadivaDiurnalProfile&) = default;
  CVizadivaDiurnalProfile& operator=(const CVizadivaDiurnalProfile&) = default;
  ~CVizadivaDiurnalProfile() override;

  // The column with the ID in the frame, or in its dataset's frame
  // resampled to an hour-aligned grid when the frame's grid is coarser than
  // hourly or not hour-aligned. False when cancelled before the start, when
  // a needed resampled frame or the column is missing.
  bool Calculate(CDataFrame& frame, const std::string& columnID, const CFilterCriteria& filter);
  // The keyed dataset revision's frame; false when the dataset or revision
  // is unknown.
  bool CalculateByKey(const CWorkbook& workbook, const TriKey& key, const CFilterCriteria& filter);
  // By key for a column of a workbook's dataset; a loose frame only on an
  // hour-aligned grid.
  bool CalculateForColumn(const CDataColumn* column, const CFilterCriteria& filter);
  // The 24 hours of a column whose frame is on an hour-aligned grid (on
  // any other grid every hour is empty). False, changing nothing, for no
  // column, no frame or a step above one hour. A cancel request during the
  // hours still lets all of them be computed, but leaves the unit dirty.
  bool CalculateHours(const CDataColumn* column, const CFilterCriteria& filter);

  void Reset();
  // The statistics into the units code; the label is emptied.
  void ConvertUnits(std::int32_t units);

  // Each hour's mean, kNoMean for an hour without values.
  std::vector<float> GetHourlyMeans() const;
  // The hours' means weighted by their counts; 0 without values.
  float GetCountWeightedMean() const;

  std::string m_sText;  // free for the owner; never filled here
  std::array<CStatsDataColumn, kHours> m_aHours;
  std::string m_sLabel;  // with the frame's name
  std::int32_t m_nColor = 0;
  std::int32_t m_eMeasurementType = 0;
  std::int32_t m_eStatisticSubtype = 0;
};

}  // namespace aeolyx_engine_lib
