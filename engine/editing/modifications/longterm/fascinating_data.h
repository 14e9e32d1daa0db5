#pragma once
// The figures a long-term adjustment shows of its two sides, computed when
// first asked for and kept until the adjustment resets them: per side,
// per frame (own step or comparison step) and per period (all valid data
// or the data concurrent with the other side), the chains of valid data,
// the frame summary and the column figures; and the concurrent data of
// each quantity. The adjustment holds one tree over all data and one over
// its date restriction. Each holder is filled once under its own lock, so
// pool workers may read the tree while one of them fills a holder. A copy
// holds copies of every result made so far.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/longterm/concurrent_data.h"
#include "engine/analysis/statistics/longterm/data_frame_stats.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CLongTermAdjustment;
class CVizadivaMCPDiscontinuityTest;
class CVizadivaOnsiteVsAllOtherDatasets;
class CVizadivaOnsiteVsAllOtherDatasetsExtra;

// The figures of one column: speed (3) or temperature (6).
class CFascinatingData {
 public:
  CFascinatingData(bool restricted, std::int32_t side, std::int32_t frame, std::int32_t period, std::int32_t type)
      : m_bRestricted(restricted), m_iSide(side), m_iFrame(frame), m_iPeriod(period), m_iType(type) {}
  CFascinatingData(const CFascinatingData& other);
  CFascinatingData& operator=(const CFascinatingData&) = delete;
  virtual ~CFascinatingData();

  // The held distribution and monthly profile, made on the first request
  // and filled by the caller's function under the holder's lock.
  CVizadivaFrequencyByBin& GetFrequencyByBin(const std::function<void(CVizadivaFrequencyByBin&)>& fill);
  CVizadivaSingleMonthlyProfile& GetMonthlyProfile(const std::function<void(CVizadivaSingleMonthlyProfile&)>& fill);
  // The diurnal profile of the selection, in m/s for speed and degrees
  // Celsius for temperature.
  CVizadivaDiurnalProfile& GetDiurnalProfile(const CLongTermAdjustment& adjustment);
  void Reset();

  const bool m_bRestricted;
  const std::int32_t m_iSide;
  const std::int32_t m_iFrame;
  const std::int32_t m_iPeriod;
  const std::int32_t m_iType;
  std::unique_ptr<CVizadivaFrequencyByBin> m_pFrequency;
  std::unique_ptr<CVizadivaDiurnalProfile> m_pDiurnalProfile;
  std::unique_ptr<CVizadivaSingleMonthlyProfile> m_pMonthlyProfile;

 private:
  mutable std::mutex m_mutex;
};

// The figures of one period of one frame.
class CFascinatingDataByType {
 public:
  CFascinatingDataByType(bool restricted, std::int32_t side, std::int32_t frame, std::int32_t period);
  CFascinatingDataByType(const CFascinatingDataByType& other);
  CFascinatingDataByType& operator=(const CFascinatingDataByType&) = delete;
  virtual ~CFascinatingDataByType();

  // The frame's summary over the period's chains of its speed, direction
  // and temperature columns; made on the first request.
  const CDataFrameStats& GetDataFrameStats(const CLongTermAdjustment& adjustment);
  // The frequency of the side's direction by sector over the period's
  // direction steps; made again for another number of sectors.
  const CVizadivaFrequencyBySector& GetFrequencyBySector(const CLongTermAdjustment& adjustment, std::size_t sectors);
  // The held statistics by sector, made again and filled by the caller's
  // function when they hold another number of sectors.
  const CVizadivaStatisticsBySector& GetStatisticsBySector(
      std::size_t sectors, const std::function<void(CVizadivaStatisticsBySector&)>& fill);
  void Reset();

  const bool m_bRestricted;
  const std::int32_t m_iSide;
  const std::int32_t m_iFrame;
  const std::int32_t m_iPeriod;
  CFascinatingData m_speed;
  CFascinatingData m_temperature;
  std::unique_ptr<CVizadivaFrequencyBySector> m_pFrequencyBySector;
  std::unique_ptr<CVizadivaStatisticsBySector> m_pStatisticsBySector;

 private:
  mutable std::mutex m_mutex;
  std::unique_ptr<CDataFrameStats> m_pDataFrameStats;
};

// One frame of one side: the chains of valid data of each quantity and the
// two periods.
class CFascinatingDataCO {
 public:
  CFascinatingDataCO(bool restricted, std::int32_t side, std::int32_t frame);
  CFascinatingDataCO(const CFascinatingDataCO& other);
  CFascinatingDataCO& operator=(const CFascinatingDataCO&) = delete;
  virtual ~CFascinatingDataCO();

  // The steps at which the frame's column of the quantity passes the
  // workbook's filter for the frame (within the adjustment's restriction
  // in the restricted tree); empty on the frame's grid without the
  // column; null without the frame.
  const CSegmentChain* GetSpeedChain(const CLongTermAdjustment& adjustment);
  const CSegmentChain* GetDirectionChain(const CLongTermAdjustment& adjustment);
  const CSegmentChain* GetTemperatureChain(const CLongTermAdjustment& adjustment);
  // An empty chain on the frame's grid, for the periods that have no
  // chain of their own; null without the frame.
  const CSegmentChain* GetPlaceholderChain(const CLongTermAdjustment& adjustment);
  void Reset();

  const bool m_bRestricted;
  const std::int32_t m_iSide;
  const std::int32_t m_iFrame;
  std::array<CFascinatingDataByType, 2> m_periods;  // all valid data, concurrent data

 private:
  const CSegmentChain* GetChain(const CLongTermAdjustment& adjustment, std::size_t slot, std::int32_t type);

  mutable std::mutex m_mutex;
  std::array<std::unique_ptr<CSegmentChain>, 4> m_apChains;  // speed, direction, temperature, placeholder
};

// One side: its own frame and the comparison frame.
class CFascinatingDataOP {
 public:
  CFascinatingDataOP(bool restricted, std::int32_t side);
  CFascinatingDataOP(const CFascinatingDataOP& other) = default;
  CFascinatingDataOP& operator=(const CFascinatingDataOP&) = delete;
  virtual ~CFascinatingDataOP();

  const bool m_bRestricted;
  const std::int32_t m_iSide;
  std::array<CFascinatingDataCO, 2> m_frames;
};

class CFascinatingDataAS {
 public:
  explicit CFascinatingDataAS(bool restricted);
  CFascinatingDataAS(const CFascinatingDataAS& other);
  CFascinatingDataAS& operator=(const CFascinatingDataAS&) = delete;
  virtual ~CFascinatingDataAS();

  // The concurrent data of speed (3), direction (5) or temperature (6, and
  // any other type: speed); made again when its chain's step, in whole
  // minutes, is no longer the adjustment's comparison step. The object
  // stays valid until the next reset or rebuild.
  const CConcurrentData& GetConcurrentData(const CLongTermAdjustment& adjustment, std::int32_t type);
  // New concurrent data for the adjustment: empty unless the adjustment is
  // valid and both columns exist on the comparison grid.
  std::unique_ptr<CConcurrentData> MakeConcurrentData(const CLongTermAdjustment& adjustment, std::int32_t type) const;
  // The chain of a selection: period 0 the valid data of the quantity,
  // period 1 on the comparison frame the concurrent data, any other
  // period-1 selection the placeholder.
  const CSegmentChain* GetChain(const CLongTermAdjustment& adjustment, std::int32_t side, std::int32_t frame,
                                std::int32_t period, std::int32_t type);
  CFascinatingDataByType& GetByType(std::int32_t side, std::int32_t frame, std::int32_t period);
  // The concurrent data go and every side is reset.
  void ResetData();

  // The discontinuity test of the adjustment's target over this tree's
  // period, run on the first request with the user's minimum coverage.
  CVizadivaMCPDiscontinuityTest& GetDiscontinuityTest(const CLongTermAdjustment& adjustment);
  // The comparisons of the onsite dataset with every other long-term
  // reference, made on the first request; the extra one again for another
  // number of sectors.
  const CVizadivaOnsiteVsAllOtherDatasets& GetOnsiteVsAllOtherDatasets(const CLongTermAdjustment& adjustment);
  const CVizadivaOnsiteVsAllOtherDatasetsExtra& GetOnsiteVsAllOtherDatasetsExtra(const CLongTermAdjustment& adjustment,
                                                                                std::size_t sectors);
  // The test and the comparisons with the other datasets go.
  void ResetTests();

  const bool m_bRestricted;
  CDateRange m_range;  // the restriction, set by the adjustment
  std::array<CFascinatingDataOP, 2> m_sides;

 private:
  mutable std::mutex m_mutex;
  std::array<std::unique_ptr<CConcurrentData>, 3> m_apConcurrent;  // speed, direction, temperature
  // Not copied: a copy makes them again on request.
  mutable std::mutex m_testsMutex;
  std::unique_ptr<CVizadivaMCPDiscontinuityTest> m_pDiscontinuityTest;
  std::unique_ptr<CVizadivaOnsiteVsAllOtherDatasets> m_pOnsiteVsOthers;
  std::unique_ptr<CVizadivaOnsiteVsAllOtherDatasetsExtra> m_pOnsiteVsOthersExtra;
};

}  // namespace aeolyx_engine_lib
