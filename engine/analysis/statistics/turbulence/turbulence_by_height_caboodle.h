#pragma once
// Turbulence by height for one dataset, or for every active dataset with
// turbulence data, run twice per dataset: over all speeds that pass the
// filter and within the 15 m/s band. The by-height table lists the levels
// of the all-speeds runs one dataset after the other and shows each
// sensor's IEC turbulence category from its 15 m/s result.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_by_height.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"

namespace aeolyx_engine_lib {

struct STurbulenceByHeightOfDataset {
  std::string m_idDataset;
  std::string m_sNickname;  // empty without the dataset's current frame
  std::int32_t m_iColor = 0;  // of the current frame; 0 without one
  CVizadivaTurbulenceByHeight m_AllSpeeds;
  CVizadivaTurbulenceByHeight m_AtFifteenMPS;
};

class CVizadivaTurbulenceByHeightCaboodle : public CVizadivaTurbulenceCaboodle {
 public:
  ~CVizadivaTurbulenceByHeightCaboodle() override;

  // One element per dataset: the settings' dataset when the workbook has
  // it, else the active datasets with turbulence data; each runs on all
  // the horizontal speed means of its current frame. With concurrency
  // across datasets every run sees only the steps common to all those
  // sensors that have a TI column.
  void Generate(const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings,
                const std::string& filterDescription);
  // Of the first element's all-speeds run; empty without elements.
  std::string GetFilterDescription() const;

  // Rows number the all-speeds levels of element 0, then of element 1...;
  // both answer -1 (all bits set) beyond the last level.
  std::size_t GetDatasetIndexOfRow(std::size_t row) const;
  std::size_t GetLevelIndexOfRow(std::size_t row) const;
  // The IEC category of the sensor of the all-speeds level from its mean TI
  // at 15 m/s, found by the speed column's key; empty when the element or
  // level does not exist or the sensor has no 15 m/s values.
  std::string GetTurbulenceCategoryText(std::size_t datasetIndex, std::size_t levelIndex) const;
  // The 15 m/s level of the same sensor as the all-speeds level, found by
  // the speed column's key: the 15 m/s run keeps no level for a sensor
  // without values in the band, so the indices differ from there on. Null
  // when there is none.
  const STurbulenceAtHeight* FindLevelAtFifteenMPS(std::size_t datasetIndex, std::size_t levelIndex) const;

  std::vector<STurbulenceByHeightOfDataset> m_aDatasets;

 private:
  // The element and level of a row; false beyond the last level.
  bool FindRow(std::size_t row, std::size_t& datasetIndex, std::size_t& levelIndex) const;
};

}  // namespace aeolyx_engine_lib
