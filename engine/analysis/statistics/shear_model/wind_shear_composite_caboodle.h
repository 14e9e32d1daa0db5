#pragma once
// The composite wind-shear profiles of several datasets side by side, each
// from a shear model given for its dataset, with the dataset's colour (light
// grey when it is not highlighted) and a light tint of it. With a model
// filter that asks for concurrency across datasets every composite sees the
// steps at which the models' columns of all the datasets pass it together.

#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/workbook/shear_model.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;

class CVizadivaWindShearProfileCompositeCaboodle : public callbacks::CCallbackTransmitter {
 public:
  using ModelOfDataset = std::pair<std::string, CShearModel>;

  ~CVizadivaWindShearProfileCompositeCaboodle() override;

  // The frame's own dataset and its shear model (made for the frame when it
  // has none yet); false without a dataset in a workbook.
  bool GenerateVizadivas(CDataFrame& frame);
  // Every model highlighted.
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<ModelOfDataset>& models);
  // One entry per model in order (missing flags count as highlighted); an
  // unknown dataset keeps an entry with no name and a default composite.
  // False always: the entries hold the results.
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<ModelOfDataset>& models,
                         const std::vector<bool>& highlighted);

  // The layer boundaries that every entry with layer boundaries shares
  // (each within a relative 1e-4); empty at the first difference.
  std::vector<float> GetCommonLayerBoundaries() const;

  std::vector<SCaboodleEntry<CVizadivaWindShearProfileComposite>> m_aVizadivas;
  std::string m_sLabel;
};

}  // namespace aeolyx_engine_lib
