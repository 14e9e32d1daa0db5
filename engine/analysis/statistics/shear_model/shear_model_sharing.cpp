// Shear models of several datasets kept in step while the user edits them
// together, and the choices the editing offers.

#include <algorithm>
#include <cmath>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// The first model of a list is the source: the Share functions copy one group of settings from it
// to the others and return whether something changed, while the AllShare and HaveSame functions
// only compare with it. Calculation and extrapolation settings go layer by layer and reach only
// models with the same layer heights, so ShareLayerHeights has to run first where these differ.
// Both of those functions also take column IDs to drop from the first model before it is copied.
// The remaining functions read the current frames of datasets to find missing columns, the columns
// on offer and a height for a split.
constexpr float kNoSplitHeight = 100.0f;
// If the lowest of the datasets' top heights is under this, half of it is not offered as a split.
constexpr float kLowestSplitSensor = 20.0f;

bool Names(const std::vector<std::string>& columnIDs, const std::string& id) {
  return std::find(columnIDs.begin(), columnIDs.end(), id) != columnIDs.end();
}

// The others that share the first's bounds, each with the first.
template <typename FTake>
bool ShareLayerByLayer(const std::vector<CShearModel*>& models, FTake take) {
  bool changed = false;
  // Needs at least one model; both callers return early on an empty list.
  const CShearModel& first = *models.front();
  for (std::size_t m = 1; m < models.size(); ++m) {
    // Equal heights also mean equally many layers, which makes the index i below valid in the
    // first model too.
    if (!models[m]->HaveSameLayerHeights(first)) {
      continue;
    }
    std::vector<CShearModel::CHeightLayer>& layers = models[m]->GetHeightLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
      // The call stands on the left of the or, so that it still copies once changed is true.
      changed = take(layers[i], first.GetHeightLayers()[i]) || changed;
    }
  }
  return changed;
}

// The IDs that the current frame of at least one dataset lacks, each once,
// in the order found.
std::vector<std::string> GetColumnIDsMissingInFrames(const std::vector<std::string>& columnIDs,
                                                     const CWorkbook& workbook,
                                                     const std::vector<std::string>& datasetIDs) {
  std::vector<std::string> missing;
  for (const std::string& datasetID : datasetIDs) {
    const CDataFrame* frame = GetCurrentFrame(workbook, datasetID);
    // A dataset without a frame is not counted as lacking the columns; it has no say at all.
    if (frame == nullptr) {
      continue;
    }
    for (const std::string& id : columnIDs) {
      // The second test lists an ID once even if several datasets lack it.
      if (frame->FindColumnByID(id) == nullptr && !Names(missing, id)) {
        missing.push_back(id);
      }
    }
  }
  return missing;
}

}  // namespace

// Removes every entry with this ID, whatever its kind, and can leave the layer with fewer entries
// than before, or none. ShareCalculationSettings normalises the list afterwards.
bool CShearModel::CHeightLayer::RemoveColumnID(const std::string& columnID) {
  const auto removed = std::remove_if(m_aCalculationColumns.begin(), m_aCalculationColumns.end(),
                                      [&](const CCalculationColumn& c) { return c.m_idColumn == columnID; });
  // Has to be worked out before the erase, which invalidates the iterator.
  const bool changed = removed != m_aCalculationColumns.end();
  m_aCalculationColumns.erase(removed, m_aCalculationColumns.end());
  return changed;
}

// Only a SPECIFIC basis counts as naming the column. An ID left over under another kind is not a
// match.
bool CShearModel::CHeightLayer::DropBasisColumnID(const std::string& columnID) {
  if (m_basis.m_iKind != CExtrapolationBasis::SPECIFIC || m_basis.m_idColumn != columnID) {
    return false;
  }
  // ShareExtrapolationSettings passes the ID of this very basis by reference, so columnID changes
  // with this assignment and must not be read after it.
  m_basis = CExtrapolationBasis();
  return true;
}

// Compares the contents and not the pointers, so an equal filter at another address is no change.
// Null means no filter, and passing it removes the present one.
bool CShearModel::SetFilterCriteria(const CFilterCriteria* filter) {
  if (filter == nullptr || m_pFilterCriteria == nullptr) {
    if (filter == nullptr && m_pFilterCriteria == nullptr) {
      return false;
    }
  } else if (*filter == *m_pFilterCriteria) {
    return false;
  }
  // The model keeps its own copy, so the caller's filter may change or go away later.
  m_pFilterCriteria = filter != nullptr ? std::make_unique<CFilterCriteria>(*filter) : nullptr;
  return true;
}

// False for an empty list and true for a single model, which has nothing to differ from.
bool AllShareCalculationSettings(const std::vector<CShearModel*>& models) {
  if (models.empty()) {
    return false;
  }
  const CShearModel& first = *models.front();
  return std::all_of(models.begin() + 1, models.end(), [&first](const CShearModel* model) {
    // The heights are compared first because the std::equal that follows assumes that both models
    // have equally many layers.
    return model->HaveSameLayerHeights(first) &&
           std::equal(model->GetHeightLayers().begin(), model->GetHeightLayers().end(),
                      first.GetHeightLayers().begin(),
                      [](const CShearModel::CHeightLayer& a, const CShearModel::CHeightLayer& b) {
                        return a.m_bAllColumns == b.m_bAllColumns &&
                               a.m_aCalculationColumns == b.m_aCalculationColumns &&
                               a.m_eAggregationMethod == b.m_eAggregationMethod;
                      });
  });
}

// The empty list is caught first, since begin() + 1 and front() are not valid on it.
bool AllShareExtrapolationSettings(const std::vector<CShearModel*>& models) {
  if (models.empty()) {
    return false;
  }
  const CShearModel& first = *models.front();
  return std::all_of(models.begin() + 1, models.end(),
                     [&first](const CShearModel* model) { return model->HaveSameExtrapolationSettings(first); });
}

// True for an empty list, unlike the AllShare functions: all_of then never runs the lambda, so
// front() is not reached.
bool HaveSameFilterAndMinimumSpeed(const std::vector<CShearModel*>& models) {
  return std::all_of(models.begin(), models.end(), [&models](const CShearModel* model) {
    const CShearModel& first = *models.front();
    const CFilterCriteria* a = model->GetFilterCriteria();
    const CFilterCriteria* b = first.GetFilterCriteria();
    // Two models without a filter match, but one without and one with a filter differ, whatever
    // the filter holds. The contents are compared only when both exist.
    const bool filtersEqual = a == nullptr || b == nullptr ? a == b : *a == *b;
    return filtersEqual && model->m_minimumSpeed == first.m_minimumSpeed &&
           utilities::AreAlmostEqual(model->m_fSensorHeightInMetres, first.m_fSensorHeightInMetres, 1e-4);
  });
}

bool ShareFilterAndMinimumSpeed(const std::vector<CShearModel*>& models) {
  bool changed = false;
  for (std::size_t m = 1; m < models.size(); ++m) {
    CShearModel& model = *models[m];
    // Called before the or, so that the filter is still copied when an earlier model has already
    // changed.
    changed = model.SetFilterCriteria(models.front()->GetFilterCriteria()) || changed;
    // An exact comparison, where HaveSameFilterAndMinimumSpeed allows a tolerance. A sensor height
    // of 60.004 beside 60 counts as the same there, but is copied and reported as a change here.
    if (model.m_minimumSpeed != models.front()->m_minimumSpeed ||
        model.m_fSensorHeightInMetres != models.front()->m_fSensorHeightInMetres) {
      model.m_minimumSpeed = models.front()->m_minimumSpeed;
      model.m_fSensorHeightInMetres = models.front()->m_fSensorHeightInMetres;
      changed = true;
    }
  }
  return changed;
}

// Makes the other models eligible for ShareCalculationSettings and ShareExtrapolationSettings,
// which skip a model whose heights differ. An empty list or a single model changes nothing.
bool ShareLayerHeights(const std::vector<CShearModel*>& models) {
  bool changed = false;
  for (std::size_t m = 1; m < models.size(); ++m) {
    changed = models[m]->SyncLayerHeightsFrom(*models.front()) || changed;
  }
  return changed;
}

bool HaveSameNotes(const std::vector<CShearModel*>& models) {
  return std::all_of(models.begin(), models.end(),
                     [&models](const CShearModel* model) { return model->m_sNotes == models.front()->m_sNotes; });
}

bool ShareNotes(const std::vector<CShearModel*>& models) {
  bool changed = false;
  // The first model is visited as well, but equals itself and so is never written.
  for (CShearModel* model : models) {
    if (model->m_sNotes != models.front()->m_sNotes) {
      model->m_sNotes = models.front()->m_sNotes;
      changed = true;
    }
  }
  return changed;
}

std::vector<std::string> GetSpecificColumnsMissingInDatasets(const CShearModel& model, std::size_t layer,
                                                             const CWorkbook& workbook,
                                                             const std::vector<std::string>& datasetIDs) {
  if (layer >= model.GetHeightLayers().size()) {
    return {};
  }
  std::vector<std::string> named;
  for (const CShearModel::CCalculationColumn& column : model.GetHeightLayers()[layer].m_aCalculationColumns) {
    // Only these entries name a column. The other kinds are resolved by height in whatever frame
    // is used, so they have no ID that could be missing.
    if (column.m_iKind == CShearModel::CCalculationColumn::SPECIFIC) {
      named.push_back(column.m_idColumn);
    }
  }
  return GetColumnIDsMissingInFrames(named, workbook, datasetIDs);
}

std::vector<std::string> GetBasisColumnMissingInDatasets(const CShearModel& model, std::size_t layer,
                                                         const CWorkbook& workbook,
                                                         const std::vector<std::string>& datasetIDs) {
  if (layer >= model.GetHeightLayers().size()) {
    return {};
  }
  const CShearModel::CExtrapolationBasis& basis = model.GetHeightLayers()[layer].m_basis;
  if (basis.m_iKind != CShearModel::CExtrapolationBasis::SPECIFIC) {
    return {};
  }
  return GetColumnIDsMissingInFrames({basis.m_idColumn}, workbook, datasetIDs);
}

// Edits the first model too: the listed columns are removed from its layers before the copy, so
// they do not reach the others. An empty list of IDs makes it a plain copy.
bool ShareCalculationSettings(const std::vector<CShearModel*>& models, const std::vector<std::string>& columnIDs) {
  if (models.empty()) {
    return false;
  }
  bool changed = false;
  for (CShearModel::CHeightLayer& layer : models.front()->GetHeightLayers()) {
    for (const std::string& id : columnIDs) {
      changed = layer.RemoveColumnID(id) || changed;
    }
    // Comes after the removals and before the copy, so that the other models receive the list in
    // its final form.
    layer.NormaliseCalculationColumns();
  }
  // Stands to the left of the or on purpose: with changed first, a removal in the first model
  // would skip the copying altogether.
  return ShareLayerByLayer(models, [](CShearModel::CHeightLayer& layer, const CShearModel::CHeightLayer& source) {
           // Worked out before the assignments, after which the two layers would always be equal.
           const bool differs = layer.m_bAllColumns != source.m_bAllColumns ||
                                !(layer.m_aCalculationColumns == source.m_aCalculationColumns) ||
                                layer.m_eAggregationMethod != source.m_eAggregationMethod;
           layer.m_bAllColumns = source.m_bAllColumns;
           layer.m_aCalculationColumns = source.m_aCalculationColumns;
           layer.m_eAggregationMethod = source.m_eAggregationMethod;
           return differs;
         }) ||
         changed;
}

// A basis that names one of the listed columns goes back to the default in the first model, and
// the others then take over that default.
bool ShareExtrapolationSettings(const std::vector<CShearModel*>& models, const std::vector<std::string>& columnIDs) {
  if (models.empty()) {
    return false;
  }
  bool changed = false;
  for (CShearModel::CHeightLayer& layer : models.front()->GetHeightLayers()) {
    if (layer.m_basis.m_iKind == CShearModel::CExtrapolationBasis::SPECIFIC && Names(columnIDs, layer.m_basis.m_idColumn)) {
      changed = layer.DropBasisColumnID(layer.m_basis.m_idColumn) || changed;
    }
  }
  return ShareLayerByLayer(models, [](CShearModel::CHeightLayer& layer, const CShearModel::CHeightLayer& source) {
           // Differences within the tolerance are not reported, though the assignments below still
           // copy the exact values.
           const bool differs = layer.m_iExtrapolationMethod != source.m_iExtrapolationMethod ||
                                !utilities::AreAlmostEqual(layer.m_fAdjustmentPercent, source.m_fAdjustmentPercent,
                                                           1e-4) ||
                                !utilities::AreAlmostEqual(layer.m_fFixedShearParameter,
                                                           source.m_fFixedShearParameter, 1e-4) ||
                                !(layer.m_basis == source.m_basis);
           layer.m_iExtrapolationMethod = source.m_iExtrapolationMethod;
           layer.m_fAdjustmentPercent = source.m_fAdjustmentPercent;
           layer.m_fFixedShearParameter = source.m_fFixedShearParameter;
           layer.m_basis = source.m_basis;
           return differs;
         }) ||
         changed;
}

// The three kinds chosen by height are offered in any case. A named column is offered only if
// every dataset has it as a mean wind speed: with WS80 and WS60 in one dataset and only WS60 in
// the other, WS60 alone is added.
std::vector<CShearModel::CCalculationColumn> GetCalculationColumnChoices(const CWorkbook& workbook,
                                                                         const std::vector<std::string>& datasetIDs) {
  std::vector<CShearModel::CCalculationColumn> choices = {
      CShearModel::CCalculationColumn(CShearModel::CCalculationColumn::HIGHEST_IN_LAYER),
      CShearModel::CCalculationColumn(CShearModel::CCalculationColumn::LOWEST_IN_LAYER),
      CShearModel::CCalculationColumn(CShearModel::CCalculationColumn::NEAREST_TO_HEIGHT)};
  std::vector<std::vector<std::string>> idsByDataset;
  for (const std::string& datasetID : datasetIDs) {
    const CDataFrame* frame = GetCurrentFrame(workbook, datasetID);
    // A dataset without a frame adds an empty list, which rules out all named columns. The
    // searches for missing columns skip such a dataset instead.
    idsByDataset.push_back(frame != nullptr ? GetColumnIDs(CDataFrameQuery(frame).GetColumnsOfTypeAndSubtype(
                                                  ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN),
                                                  EColumnSortOrder::NONE))
                                            : std::vector<std::string>{});
  }
  if (idsByDataset.empty()) {
    return choices;
  }
  // Going through the first dataset is enough, since a column common to all must be in it. Its
  // order becomes the order of the choices.
  for (const std::string& id : idsByDataset.front()) {
    if (std::all_of(idsByDataset.begin() + 1, idsByDataset.end(),
                    [&id](const std::vector<std::string>& ids) { return Names(ids, id); })) {
      CShearModel::CCalculationColumn& choice =
          choices.emplace_back(CShearModel::CCalculationColumn::SPECIFIC);
      choice.m_idColumn = id;
    }
  }
  return choices;
}

// Half the height of the lowest mast top, so that the split lies within the range of every dataset
// with a frame. Tops of 120 and 80 m give 40.
float GetDefaultSplitHeight(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs) {
  bool found = false;
  float lowest = 0.0f;
  for (const std::string& datasetID : datasetIDs) {
    if (const CDataFrame* frame = GetCurrentFrame(workbook, datasetID)) {
      const float highest = CDataFrameQuery(frame).GetMaximumHeightInMetres();
      // The flag is needed because lowest starts at 0, which would win every comparison.
      lowest = found ? std::min(lowest, highest) : highest;
      found = true;
    }
  }
  // Without a frame, or with a lowest top of 19 m, the fixed height is returned. A top of exactly
  // 20 m still gives a split at 10.
  if (!found || lowest < kLowestSplitSensor) {
    return kNoSplitHeight;
  }
  return static_cast<float>(utilities::RoundToDecimals(lowest / 2.0, 0));
}

}  // namespace aeolyx_engine_lib
