/*
 * Builds one composite wind-shear profile per dataset and finds the layer boundaries they have in
 * common. The two shorter GenerateVizadivas overloads lead to the third, which walks the models in
 * order and adds an entry to m_aVizadivas for each. If a model's filter asks for concurrency
 * across datasets, the column keys of all models are gathered before the loop and narrow that
 * model's filter inside it. GetCommonLayerBoundaries works on the entries, so it is empty until
 * something has been generated.
 */
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"

#include <algorithm>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kDimmedColor = 0xC0C0C0;
constexpr float kBoundaryTolerance = 1e-4f;

bool AsksForConcurrencyAcrossDatasets(const CShearModel& model) {
  return model.GetFilterCriteria() != nullptr &&
         model.GetFilterCriteria()->m_concurrency.m_iMode == CConcurrencyRequirement::ACROSS_DATASETS;
}

// Null for an unknown dataset as well as for one without a frame. The frame still belongs to the
// dataset, so the pointer must not outlive it.
const CDataFrame* GetCompositeCurrentFrame(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
}

// The keys of the columns every model uses in its dataset's frame, each once.
std::vector<TriKey> GetLayerColumnKeys(const CWorkbook& workbook,
                                       const std::vector<CVizadivaWindShearProfileCompositeCaboodle::ModelOfDataset>& models) {
  std::vector<TriKey> keys;
  for (const auto& [id, model] : models) {
    if (const CDataFrame* frame = GetCompositeCurrentFrame(workbook, id)) {
      for (const CDataColumn* column : model.GetLayerColumns(*frame)) {
        const TriKey key = column->GetTriKey();
        // The linear search keeps the keys in the order they are first met.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
          keys.push_back(key);
        }
      }
    }
  }
  return keys;
}

}  // namespace

CVizadivaWindShearProfileCompositeCaboodle::~CVizadivaWindShearProfileCompositeCaboodle() = default;

bool CVizadivaWindShearProfileCompositeCaboodle::GenerateVizadivas(CDataFrame& frame) {
  const CDataset* dataset = frame.GetDataset();
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return false;
  }
  return GenerateVizadivas(*dataset->m_pWorkbook, {{dataset->m_sDatasetID, frame.GetShearModel()}});
}

bool CVizadivaWindShearProfileCompositeCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                                   const std::vector<ModelOfDataset>& models) {
  return GenerateVizadivas(workbook, models, std::vector<bool>(models.size(), true));
}

bool CVizadivaWindShearProfileCompositeCaboodle::GenerateVizadivas(const CWorkbook& workbook,
                                                                   const std::vector<ModelOfDataset>& models,
                                                                   const std::vector<bool>& highlighted) {
  std::vector<bool> flags = highlighted;
  // With three models and the single flag false this gives false, true, true, so the loop can
  // index flags by model.
  flags.resize(models.size(), true);
  // One asking model is enough to collect the keys, and they then include the columns of models
  // that do not ask.
  const bool together = std::any_of(models.begin(), models.end(), [](const ModelOfDataset& m) {
    return AsksForConcurrencyAcrossDatasets(m.second);
  });
  const std::vector<TriKey> keys = together ? GetLayerColumnKeys(workbook, models) : std::vector<TriKey>();

  callbacks::CProgressTask progress(GetReceiver(), "Analyzing shear", models.size(),
                                    callbacks::kDefaultProgressIntervalMs);
  for (std::size_t i = 0; i < models.size(); ++i) {
    const auto& [id, model] = models[i];
    const CDataFrame* frame = GetCompositeCurrentFrame(workbook, id);
    SCaboodleEntry<CVizadivaWindShearProfileComposite>& entry = m_aVizadivas.emplace_back();
    entry.m_sDatasetID = id;
    entry.m_sName = frame != nullptr ? frame->GetMetadata().m_sNickname : std::string();
    ReportStatus("Analyzing shear: '" + entry.m_sName + "'", false);
    const std::uint32_t color = frame != nullptr ? frame->GetMetadata().m_crColor : 0;
    entry.m_crColor = flags[i] ? color : kDimmedColor;
    // The tint comes from the dataset's own colour even when the entry itself is dimmed.
    entry.m_crLightColor = GetCaboodleLightColor(color);
    if (frame != nullptr) {
      // Works on a copy, because the narrowed filter must not reach the caller's model.
      CShearModel own(model);
      if (AsksForConcurrencyAcrossDatasets(own)) {
        // The steps at which the columns of all the models pass the filter.
        CFilterCriteria shared(*own.GetFilterCriteria());
        // The common steps need a time grid; without a usable one the frame's is taken. This
        // changes shared alone: restricted starts again from the model's own criteria.
        if (!IsUsableGrid(shared.GetTimeContext())) {
          shared.SetTimeContext(*frame);
        }
        const CSegmentChain common = GetFilteredSegmentChainForKeys(workbook, keys, shared, GetReceiver());
        CFilterCriteria restricted(*own.GetFilterCriteria());
        restricted.AndSegmentChain(common);
        own.SetFilterCriteria(&restricted);
      }
      entry.m_Vizadiva.Generate(*frame, own);
    }
    progress.Step();
  }
  return false;
}

// Entries without boundaries are passed over. The others are compared with the first that has
// some, not with their neighbour, so small differences cannot add up along the list.
std::vector<float> CVizadivaWindShearProfileCompositeCaboodle::GetCommonLayerBoundaries() const {
  std::vector<float> reference;
  for (const auto& entry : m_aVizadivas) {
    const std::vector<float> boundaries = entry.m_Vizadiva.GetShearModel().GetLayerBoundaries();
    if (boundaries.empty()) {
      continue;
    }
    if (reference.empty()) {
      reference = boundaries;
    } else if (!utilities::AreEqualWithinTolerance(boundaries, reference, kBoundaryTolerance)) {
      return {};
    }
  }
  return reference;
}

}  // namespace aeolyx_engine_lib
