#pragma once
// Data recovery of a set of columns split by something other than time: by
// direction sector of a direction column, by bins of one column's values,
// and by measurement height. Sector and bin counts come from copies of the
// settings' filter narrowed to the sector or bin, beside an overall bin
// counted with the filter itself; each height level counts only its own
// columns.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery.h"

namespace aeolyx_engine_lib {

class CVizadivaDataRecoveryBySector : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryBySector() = default;
  ~CVizadivaDataRecoveryBySector() override;

  // The settings' sectors (more than three) of their direction column over
  // the current frame of the first key's dataset; false otherwise. Sector
  // conditions of the filter stay in every sector's filter; the stored
  // settings have none.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // Empties the sector list.
  void Reset();

  std::vector<CVizadivaDataRecoveryBySectorBin> m_aSectorBins;  // sector 0 centred on north first
  CVizadivaDataRecoveryBin m_OverallBin;
  CDataRecoveryColumnInfo m_aColumnInfo;
};

class CVizadivaDataRecoveryByBin : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByBin() = default;
  ~CVizadivaDataRecoveryByBin() override;

  // Automatic bins (40 to 70 of them) over the range of the bin column's
  // values under the filter, in the frame of the bin column's key (its
  // revision included); the user's bin settings are not used. A direction
  // bin column gets bins through north. False without a bin column, keys
  // or that frame.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<float> m_afBinEdges;  // ascending, one more than the bins
  std::vector<CVizadivaDataRecoveryBin> m_aBins;
  CVizadivaDataRecoveryBin m_OverallBin;
  std::vector<std::string> m_asColumnLabels;
  std::vector<float> m_afColumnHeights;  // as stored, in the frame's height units
  std::string m_sBinColumnLabel;
  std::string m_sBinColumnUnits;
};

class CVizadivaDataRecoveryByHeight : public CVizadivaDataRecovery {
 public:
  CVizadivaDataRecoveryByHeight() = default;
  ~CVizadivaDataRecoveryByHeight() override;

  // The columns of the types measured at a height, in levels of heights
  // equal within a relative 1e-4 of the height of the level's first column,
  // ascending (levels of heights that do not convert last); the filter's
  // own flag part is off, the chosen flags alone decide. False without
  // keys, frame or level.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::vector<std::pair<float, CVizadivaDataRecoveryBin>> m_aHeightBins;  // height in metres, its bin
};

}  // namespace aeolyx_engine_lib
