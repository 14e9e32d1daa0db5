#pragma once
// Everything a wind-veer analysis needs besides the data: the direction
// columns of the profile, the speed that weights each direction, the
// direction column and sector count of the breakdown by sector, the bin
// column and bins of the breakdown by bin, and the filter. Every veer unit
// keeps its own copy; held in memory only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CWorkbook;

class CVizadivaSettingsWindVeer {
 public:
  // The speed that weights each direction's vector.
  enum ESpeedWeighting : std::int32_t { ASSOCIATED_SPEED = 0, PRIMARY_SPEED = 1, NO_WEIGHTING = 2 };

  // The frame's filter with concurrency within datasets, every mean
  // direction column of the frame, weighting by the primary speed and the
  // primary direction column for the sectors.
  explicit CVizadivaSettingsWindVeer(const CDataFrame& frame);
  CVizadivaSettingsWindVeer(const CVizadivaSettingsWindVeer& other) = default;
  CVizadivaSettingsWindVeer& operator=(const CVizadivaSettingsWindVeer& other) = default;
  virtual ~CVizadivaSettingsWindVeer();

  // No direction columns, the primary speed as weight, empty direction and
  // bin keys, no sectors, concurrency within datasets. The bin settings and
  // the rest of the filter stay.
  void Reset();
  // The frame's mean direction columns in display order, and its primary
  // direction column for the sectors (unchanged when it has none).
  void SetDefaultColumns(const CDataFrame& frame);
  // The dataset's direction columns replaced by its keys among the given
  // ones, ordered by dataset; all replaced when the workbook has no such
  // dataset.
  void SetDirectionColumnsForDataset(const std::vector<TriKey>& keys, const CWorkbook& workbook,
                                     const std::string& datasetID);
  // The column that weights the direction column's vectors; null for no
  // weighting or a speed column that is not there.
  CDataColumn* GetWeightingSpeedColumn(const CDataFrame& frame, const CDataColumn& direction) const;

  // Every member equal (keys in order, the filters as filters compare).
  bool operator==(const CVizadivaSettingsWindVeer& other) const;

  std::vector<TriKey> m_akDirectionColumns;
  std::int32_t m_eSpeedWeighting = PRIMARY_SPEED;
  TriKey m_kWDColumn;  // its sectors divide the breakdown by sector
  std::uint64_t m_iSectors = 0;
  TriKey m_kBinColumn;  // its values divide the breakdown by bin
  CBinSettings m_BinSettings;
  CFilterCriteria m_FilterCriteria;
};

}  // namespace aeolyx_engine_lib
