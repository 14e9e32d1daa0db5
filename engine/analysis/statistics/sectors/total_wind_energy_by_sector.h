#pragma once
// For every mean horizontal wind speed of one dataset, the share of its wind
// energy that comes from each direction sector: the energy rose of the
// wind-rose window and of the report. The energy of a sector is the sum of
// the speed column's own power density over the selected steps whose
// direction lies in the sector, so air density and units are settled by
// that column; this unit only adds and normalises.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

class CVizadivaTotalWindEnergyBySector : public CVizadiva {
 public:
  // One speed column's rose.
  class CVizadivaTotalWindEnergyBySectorObject {
   public:
    CVizadivaTotalWindEnergyBySectorObject() = default;
    CVizadivaTotalWindEnergyBySectorObject(const CVizadivaTotalWindEnergyBySectorObject&) = default;
    CVizadivaTotalWindEnergyBySectorObject(CVizadivaTotalWindEnergyBySectorObject&&) = default;
    CVizadivaTotalWindEnergyBySectorObject& operator=(const CVizadivaTotalWindEnergyBySectorObject&) = default;
    CVizadivaTotalWindEnergyBySectorObject& operator=(CVizadivaTotalWindEnergyBySectorObject&&) = default;
    virtual ~CVizadivaTotalWindEnergyBySectorObject();

    TriKey m_kColumn;            // the speed column
    std::string m_sWPDColumnID;  // its power-density column, the series label
    // Per sector, sector 0 (centred on north) first: percent of the
    // column's energy over all sectors; they add up to 100 or are all 0.
    std::vector<float> m_afEnergyPercentBySector;
    std::int32_t m_iColor = 0;  // the speed column's display colour
  };

  CVizadivaTotalWindEnergyBySector();
  ~CVizadivaTotalWindEnergyBySector() override;

  // The roses of the dataset's visible mean speeds that have a power-density
  // column, in the frame's display order. False, keeping everything, when
  // the dataset is missing; false without entries or stored inputs when a
  // column's sectors cannot be made (the direction key names no column,
  // more than 360 sectors, a column off the filter's grid). Equal inputs
  // (the dataset included) on a clean unit reuse the results.
  bool Generate(const CWorkbook& workbook, const std::string& datasetID, const CFilterCriteria& filter,
                const TriKey& directionKey, std::uint64_t sectors);
  // Forgets the results and the inputs; the filter description and the
  // dirty flag stay.
  void Reset();
  // The first entry of the column (all three texts equal); -1 when none.
  std::int32_t GetObjectIndex(const TriKey& column) const;
  // The other unit's entries and a copy of its filter (none when it has
  // none); the direction key, sector count, description, dirty flag and
  // receiver stay this unit's.
  CVizadivaTotalWindEnergyBySector& operator=(const CVizadivaTotalWindEnergyBySector& other);

  std::vector<CVizadivaTotalWindEnergyBySectorObject> m_aObjects;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;  // the filter of the last computation
  TriKey m_kWDColumn;
  std::uint64_t m_iSectors = 0;
  std::string m_sFilterDescription;  // shown under the rose's title

 private:
  // The dataset of the last computation: another dataset's roses must never
  // pass for this one's.
  std::string m_sDatasetID;
};

}  // namespace aeolyx_engine_lib
