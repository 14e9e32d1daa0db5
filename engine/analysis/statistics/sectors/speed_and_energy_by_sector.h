#pragma once
// One horizontal wind speed split by the direction sectors of a direction
// column: per sector and for all sectors together the possible and valid
// steps, the mean speed, the mean wind power density and the sector's share
// of the wind energy. The numbers behind the wind-rose window's
// speed-and-energy table and its frequency-and-energy rose. The energy comes
// from the speed column's own power-density column, so air density and
// units are settled there.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

class CVizadivaSpeedAndEnergyBySector : public CVizadiva {
 public:
  class CFascinatingData {
   public:
    CFascinatingData();
    CFascinatingData(const CFascinatingData&) = default;
    CFascinatingData& operator=(const CFascinatingData&) = default;
    virtual ~CFascinatingData();

    // Valid speeds of the sector; the possible count is the steps whose
    // direction lies in the sector.
    CStatsDataColumn m_SpeedStats;
    CStatsDataColumn m_WPDStats;
    float m_fEnergyPercent = 0.0f;
  };

  CVizadivaSpeedAndEnergyBySector();
  ~CVizadivaSpeedAndEnergyBySector() override;

  // True when the results are up to date for these inputs. False, with the
  // unit reset, for 0 or more than 360 sectors, a speed key that names no
  // mean horizontal speed, or a direction key that names no mean direction,
  // and for columns not on the filter's grid (no resampled frame can be made).
  // Equal inputs on a clean unit reuse the results.
  bool Calculate(const CWorkbook& workbook, const CFilterCriteria& filter, const TriKey& speedKey,
                 const TriKey& directionKey, std::size_t sectors);
  // Forgets the results and the inputs; the column texts stay.
  void Reset();
  // `sectors` records with reset statistics; energy shares of records that
  // stay are kept.
  void SetNumberOfSectors(std::size_t sectors);

  // The sector's valid speeds in percent of all sectors' valid speeds; an
  // index past the sectors reads the all-sectors record.
  float GetFrequency(std::size_t sector) const;
  std::vector<float> GetFrequencies() const;
  std::vector<float> GetEnergyPercents() const;
  // The other unit's records, filter and texts; not its inputs, so this
  // unit computes afresh on its next run.
  void CopyResultsFrom(const CVizadivaSpeedAndEnergyBySector& other);

  std::vector<CFascinatingData> m_aSectorData;  // sector 0 (centred on north) first
  CFascinatingData m_AllData;                   // the "All data" row
  std::string m_sSpeedColumnID;
  // What the column lists call the speed column, for the rose's title.
  std::string m_sSpeedLabel;  // without the dataset's name
  std::string m_sSpeedUnits;
  std::string m_sDirectionLabel;  // without the dataset's name; empty when not found
  bool m_bResultsValid = false;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;  // the filter of the last complete run
  std::string m_sDescription;                          // printed under the rose's title
  // A result of one period of a rose by period: its name ("2019 'WS80'")
  // and the period.
  std::string m_sName;
  CDateRange m_DateRange;
  TriKey m_kSpeedColumn;
  TriKey m_kDirectionColumn;
  std::uint64_t m_iSectors = 0;
};

}  // namespace aeolyx_engine_lib
