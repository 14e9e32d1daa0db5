#pragma once
// A customer-specific sector breakdown of the time-series mean shear: the
// breakdown over all heights and, for every pair of two heights of the
// frame's generated shear columns, the same breakdown from the time series
// of exponents and roughness lengths of that pair; with its caboodle over
// the datasets of a workbook.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_sector.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsWindShear;
class CWorkbook;

class CVizadivaWindShearProfileBySectorValmerosa : public callbacks::CCallbackTransmitter {
 public:
  struct SVizadivaForHeightPair {
    virtual ~SVizadivaForHeightPair();

    CVizadivaWindShearProfileBySector m_BySector;
    float m_fUpperHeight = -1.0f;  // metres; -1 until computed
    float m_fLowerHeight = -1.0f;
  };

  CVizadivaWindShearProfileBySectorValmerosa() = default;
  CVizadivaWindShearProfileBySectorValmerosa(const CVizadivaWindShearProfileBySectorValmerosa& other);
  CVizadivaWindShearProfileBySectorValmerosa& operator=(const CVizadivaWindShearProfileBySectorValmerosa& other);
  ~CVizadivaWindShearProfileBySectorValmerosa() override;

  // On the time-series mean with the extra criteria enforced and no minimum
  // speed at the target height; one height pair per two-height combination
  // of the generated shear columns, in their order (none when the settings
  // ask for no combinations). Always true.
  bool Calculate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);

  CVizadivaWindShearProfileBySector m_BySector;
  std::vector<SVizadivaForHeightPair> m_aHeightPairs;
};

class CVizadivaWindShearProfileBySectorValmerosaCaboodle
    : public CVizadivaWindShearProfileCaboodleOf<CVizadivaWindShearProfileBySectorValmerosa> {
 public:
  ~CVizadivaWindShearProfileBySectorValmerosaCaboodle() override;

  // The datasets with their direction columns; true when a dataset was
  // found.
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                         const CVizadivaSettingsWindShear& settings);
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<DatasetDirection>& datasets,
                         const CVizadivaSettingsWindShear& settings);
};

}  // namespace aeolyx_engine_lib
