#pragma once
// The long-term patterns window's units that repeat one analysis for every
// calendar year of the record and once over all years: the frequency rose,
// the diurnal profile and the frequency distribution by year. A year
// without data keeps its element, empty.

#include <cstdint>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CVizadivaSettings;
class CWorkbook;
class TriKey;

class CVizadivaFrequencyBySectorAndYear : public CVizadiva {
 public:
  ~CVizadivaFrequencyBySectorAndYear() override;

  // The direction column's years on the filter's grid; unchanged when the
  // key finds no column.
  void Generate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& direction,
                std::int64_t sectors);

  std::vector<CVizadivaFrequencyBySector> m_aYears;  // element i is the first year + i
  CVizadivaFrequencyBySector m_AllYears;
  std::int64_t m_iFirstYear = 0;
};

class CVizadivaDiurnalProfileByYear {
 public:
  virtual ~CVizadivaDiurnalProfileByYear();

  // The settings' value column over the years of its own frame; false when
  // its dataset, revision or frame is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<CVizadivaDiurnalProfile> m_aYears;
  CVizadivaDiurnalProfile m_AllYears;
  std::int64_t m_iFirstYear = 0;
};

class CVizadivaFrequencyByBinAndYear {
 public:
  virtual ~CVizadivaFrequencyByBinAndYear();

  // The value column binned over all years by the settings' bins, then
  // each year of the bin column's frame on those edges, so that the years
  // line up bin for bin. False when the bin column, its dataset, revision
  // or frame is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<CVizadivaFrequencyByBin> m_aYears;
  CVizadivaFrequencyByBin m_AllYears;
  std::int64_t m_iFirstYear = 0;
  std::int32_t m_iMinBinCount = 40;
  std::int32_t m_iMaxBinCount = 80;
};

}  // namespace aeolyx_engine_lib
