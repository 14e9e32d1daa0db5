#pragma once
// Data recovery of a set of columns split in time: by hour of the day, by
// calendar month (over all years, or the one chosen year), and by month of
// the analysed frame's own period. Each bin is counted with a copy of the
// settings' filter narrowed to the bin; the overall bin with the filter
// itself, so bins that leave steps out never add up to it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery.h"

namespace aeolyx_engine_lib {

class CVizadivaDataRecoveryByHour : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByHour();
  CVizadivaDataRecoveryByHour(const CVizadivaDataRecoveryByHour&) = default;
  CVizadivaDataRecoveryByHour& operator=(const CVizadivaDataRecoveryByHour&) = default;
  ~CVizadivaDataRecoveryByHour() override;

  // The current frame of the first key's dataset; false without keys,
  // dataset or frame (the hour bins then stay zero, the rest as it was).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // Zeroes the 24 hour bins.
  void Reset();

  std::vector<CVizadivaDataRecoveryBin> m_aHourBins;  // 24, hour h of the day at h
  CVizadivaDataRecoveryBin m_OverallBin;
  CDataRecoveryColumnInfo m_aColumnInfo;
};

class CVizadivaDataRecoveryByMonth : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByMonth();
  CVizadivaDataRecoveryByMonth(const CVizadivaDataRecoveryByMonth&) = default;
  CVizadivaDataRecoveryByMonth& operator=(const CVizadivaDataRecoveryByMonth&) = default;
  ~CVizadivaDataRecoveryByMonth() override;

  // As the hour unit; a single chosen year keeps applying to every month.
  // The stored settings select any month.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // Zeroes the 12 month bins and the overall bin.
  void Reset();

  std::vector<CVizadivaDataRecoveryBin> m_aMonthBins;  // 12, January first
  CVizadivaDataRecoveryBin m_OverallBin;
  CDataRecoveryColumnInfo m_aColumnInfo;
};

class CVizadivaDataRecoveryByMonthOfDataSet : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByMonthOfDataSet() = default;
  ~CVizadivaDataRecoveryByMonthOfDataSet() override;

  // One bin per calendar month the frame's period touches, each counted
  // under the settings' filter with that year and month; false without
  // keys or when none names a column of the frame. The stored settings
  // (only for a frame of a workbook's dataset) have no time selection.
  bool Generate(const CDataFrame& frame, const CVizadivaSettings& settings);

  std::vector<CVizadivaDataRecoveryBin> m_aMonthBins;  // bin 0: the month the period starts in
  CVizadivaDataRecoveryBin m_OverallBin;
  std::uint64_t m_nFirstMonth = 0;  // 0 January
  std::uint64_t m_nFirstYear = 0;
  std::vector<std::string> m_asColumnLabels;
  std::vector<float> m_afColumnHeights;  // as stored, in the frame's height units
};

}  // namespace aeolyx_engine_lib
