#pragma once
// What the test of one anemometer against another on the same mast needs:
// the dataset, the primary, control and direction columns, the direction
// sector the booms leave undisturbed, an optional minimum temperature, the
// filter, the fewest points each speed bin must hold and the training and
// verification periods with the rules that place and shorten them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;

class CVizadivaSettingsInSituComparisonOfAnemometers {
 public:
  // Eight weeks in ticks of 100 ns.
  static constexpr std::int64_t kDefaultPeriodTicks = 56LL * 864000000000LL;

  // The workbook's filter, and both periods placed in its range over the
  // active datasets.
  explicit CVizadivaSettingsInSituComparisonOfAnemometers(const CWorkbook& workbook);
  CVizadivaSettingsInSituComparisonOfAnemometers(const CVizadivaSettingsInSituComparisonOfAnemometers&) = default;
  CVizadivaSettingsInSituComparisonOfAnemometers& operator=(const CVizadivaSettingsInSituComparisonOfAnemometers&) =
      default;
  virtual ~CVizadivaSettingsInSituComparisonOfAnemometers();

  // For a newly chosen dataset: keys that are not the frame's become its
  // first and second speed columns and its highest vane, the sector is
  // centred on the booms, the periods placed afresh, and the temperature
  // requirement kept only when the frame measures temperature.
  void ConfigureForDataFrame(const CDataFrame& frame);
  // A sector 30 degrees wide around the mean of the two anemometers' boom
  // orientations; nothing changes unless both are columns of the frame.
  void SetSectorFromBooms(const CDataFrame& frame);
  // Both periods in the filter's range on the frame or, with `m_bMovePeriods`
  // and a frame in a workbook, in the span of the three columns' valid data.
  void ResetPeriods(const CDataFrame& frame, const CFilterCriteria& filter);
  // Training: the first eight weeks of the range; verification: the last
  // eight. A range of eight weeks or less gives both the whole range.
  void SetPeriodsFromRange(const CDateRange& range);

  // Primary, control, direction.
  std::vector<TriKey> GetColumnKeys() const;
  // The filter with the direction sector added; it wraps through north
  // when the start is above the end.
  CFilterCriteria GetDirectionCriteria() const;
  // The sector, the period and, when the frame measures temperature, the
  // temperature requirement on its primary temperature column.
  CFilterCriteria GetTrainingCriteria(const CDataFrame& frame) const;
  CFilterCriteria GetVerificationCriteria(const CDataFrame& frame) const;

  // One whole day off the training period's end (the verification
  // period's start). A period with a part day loses the part, never
  // growing past its ends; a period of no length stays. Always true.
  bool ShortenTrainingPeriod();
  bool ShortenVerificationPeriod();

  std::string m_idDataset;
  TriKey m_kPrimary;
  TriKey m_kControl;
  TriKey m_kDirection;
  float m_fSectorStart = 345.0f;                      // included
  float m_fSectorEnd = 15.0f;                         // excluded; clockwise from the start
  COptionalFloat m_ofMinimumTemperature{2.0f, true};  // in the column's own units
  CFilterCriteria m_Filter;
  std::uint64_t m_nMinimumPointsPerBin = 3;
  bool m_bMovePeriods = false;
  CDateRange m_TrainingPeriod;
  CDateRange m_VerificationPeriod;

 private:
  CFilterCriteria GetPeriodCriteria(const CDataFrame& frame, const CDateRange& period) const;
};

}  // namespace aeolyx_engine_lib
