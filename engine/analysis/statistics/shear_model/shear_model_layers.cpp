// The shear model's layers read against a data frame: their columns, the
// column an extrapolation starts from, the wind-shear settings of a layer,
// and the bounds that plots and dialogs show.

#include <algorithm>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Turns the column choices and the basis stored in each layer into columns of the frame passed in,
// looked up anew on every call. GetLayerColumns is the root: the basis lookup picks its highest or
// lowest from that list, and MakeWindShearSettings takes its keys and adds the basis column if it
// is not among them. A layer index past the end gives an empty, null or column-free result. The
// comparing and syncing methods share one tolerance, so that rounding does not count as an edit.
// The plot methods put a finite height in place of the open end of the top layer.
constexpr double kTolerance = 1e-4;
// The lowest top a plot gets, in metres, and the whole answer for a model with at most one layer.
constexpr float kPlotTop = 200.0f;

bool AreEqual(float a, float b) { return utilities::AreAlmostEqual(a, b, kTolerance); }

// Drops lookups that found nothing and columns already listed, since two entries of a layer can
// lead to the same column. The order of first appearance is kept.
void AddOnce(CDataColumn* column, std::vector<CDataColumn*>& columns) {
  if (column != nullptr && std::find(columns.begin(), columns.end(), column) == columns.end()) {
    columns.push_back(column);
  }
}

}  // namespace

std::vector<CDataColumn*> CShearModel::GetLayerColumns(const CDataFrame& frame, std::size_t layer) const {
  if (layer >= m_aHeightLayers.size()) {
    return {};
  }
  const CHeightLayer& l = m_aHeightLayers[layer];
  const STypeSubtypeKey meanSpeed = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN);
  // With this flag set the layer's own entries are ignored and the height range alone decides.
  if (l.m_bAllColumns) {
    return GetColumnsInHeightRange(CDataFrameQuery(&frame).GetColumnsOfType(meanSpeed), l.m_fLowerHeight, l.m_fUpperHeight);
  }
  std::vector<CDataColumn*> columns;
  for (const CCalculationColumn& entry : l.m_aCalculationColumns) {
    switch (entry.m_iKind) {
      case CCalculationColumn::HIGHEST_IN_LAYER:
        // The height asked for is the layer's bound itself, which in an open-ended top layer is a
        // very large number and not the height of a sensor.
        AddOnce(CDataFrameQuery(&frame).FindColumnOfTypeAtHeight(meanSpeed, l.m_fUpperHeight), columns);
        break;
      case CCalculationColumn::LOWEST_IN_LAYER:
        AddOnce(CDataFrameQuery(&frame).FindColumnOfTypeAtHeight(meanSpeed, l.m_fLowerHeight), columns);
        break;
      case CCalculationColumn::NEAREST_TO_HEIGHT:
        AddOnce(CDataFrameQuery(&frame).FindColumnOfTypeAtHeight(meanSpeed, entry.m_fHeightInMetres), columns);
        break;
      case CCalculationColumn::SPECIFIC:
        // Found by ID alone; neither the type of the column nor its height is compared with the
        // layer here.
        AddOnce(frame.FindColumnByID(entry.m_idColumn), columns);
        break;
      default:
        break;
    }
  }
  return columns;
}

// Joins the columns of all layers from the bottom up. A column used by two layers appears once, at
// its first place.
std::vector<CDataColumn*> CShearModel::GetLayerColumns(const CDataFrame& frame) const {
  std::vector<CDataColumn*> columns;
  for (std::size_t i = 0; i < m_aHeightLayers.size(); ++i) {
    for (CDataColumn* column : GetLayerColumns(frame, i)) {
      AddOnce(column, columns);
    }
  }
  return columns;
}

// Returns null for a layer past the end, for a layer without columns when its highest or lowest is
// wanted, and for an unknown kind. Callers have to check.
CDataColumn* CShearModel::GetLayerBasisColumn(const CDataFrame& frame, std::size_t layer) const {
  if (layer >= m_aHeightLayers.size()) {
    return nullptr;
  }
  const CExtrapolationBasis& basis = m_aHeightLayers[layer].m_basis;
  const auto byHeight = [](const CDataColumn* a, const CDataColumn* b) {
    return a->GetHeightInMetres() < b->GetHeightInMetres();
  };
  switch (basis.m_iKind) {
    case CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN:
    case CExtrapolationBasis::LOWEST_CALCULATION_COLUMN: {
      const std::vector<CDataColumn*> columns = GetLayerColumns(frame, layer);
      // On an empty list max_element and min_element return the end iterator, which must not be
      // dereferenced.
      if (columns.empty()) {
        return nullptr;
      }
      // Of several columns at the same height both searches return the first, so the order of
      // GetLayerColumns decides between two sensors at 80 m.
      return basis.m_iKind == CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN
                 ? *std::max_element(columns.begin(), columns.end(), byHeight)
                 : *std::min_element(columns.begin(), columns.end(), byHeight);
    }
    case CExtrapolationBasis::PRIMARY_SPEED_COLUMN:
      return CDataFrameQuery(&frame).GetPrimaryColumn(ToCode(EMeasurementType::HWS));
    case CExtrapolationBasis::SPECIFIC:
      return frame.FindColumnByID(basis.m_idColumn);
    default:
      return nullptr;
  }
}

// The filter and the minimum speed belong to the whole model and are set before the layer is
// checked, so a layer past the end still gets them, only without columns.
CVizadivaSettingsWindShear CShearModel::MakeWindShearSettings(const CDataFrame& frame, std::size_t layer) const {
  CVizadivaSettingsWindShear settings(frame, ToCode(EMeasurementSubtype::MEAN), false);
  if (m_pFilterCriteria != nullptr) {
    // A copy, because the mode may be changed below and the model's own filter has to stay as the
    // user set it.
    CFilterCriteria filter(*m_pFilterCriteria);
    if (filter.m_concurrency.m_iMode == CConcurrencyRequirement::WITHIN_LAYERS) {
      // Each layer's profile is concurrent over its own columns already.
      filter.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
    }
    settings.m_FilterCriteria = filter;
  }
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors = m_minimumSpeed;
  settings.m_fMinSpeedTargetHeightInMetres = m_fSensorHeightInMetres;
  if (layer >= m_aHeightLayers.size()) {
    return settings;
  }
  const std::vector<CDataColumn*> columns = GetLayerColumns(frame, layer);
  settings.m_akColumnsFromWhichToCalculate = GetTriKeys(columns);
  settings.m_eShearAggregationMethod = ToCode(m_aHeightLayers[layer].m_eAggregationMethod);
  const std::int32_t basisKind = m_aHeightLayers[layer].m_basis.m_iKind;
  // The highest and lowest kinds choose from the calculation columns and so are queried already.
  // These two can name another column: a layer calculated from WS80 and WS60 with the basis WS40
  // needs WS40 as well.
  if (basisKind == CExtrapolationBasis::PRIMARY_SPEED_COLUMN || basisKind == CExtrapolationBasis::SPECIFIC) {
    const CDataColumn* basis = GetLayerBasisColumn(frame, layer);
    if (basis != nullptr && std::find(columns.begin(), columns.end(), basis) == columns.end()) {
      settings.m_akAdditionalColumnsToQuery = {basis->GetTriKey()};
    }
  }
  return settings;
}

// Passing both end iterators makes std::equal return false when the numbers of layers differ.
bool CShearModel::HaveSameLayerHeights(const CShearModel& other) const {
  return std::equal(m_aHeightLayers.begin(), m_aHeightLayers.end(), other.m_aHeightLayers.begin(),
                    other.m_aHeightLayers.end(), [](const CHeightLayer& a, const CHeightLayer& b) {
                      return AreEqual(a.m_fLowerHeight, b.m_fLowerHeight) &&
                             AreEqual(a.m_fUpperHeight, b.m_fUpperHeight);
                    });
}

bool CShearModel::HaveSameExtrapolationSettings(const CShearModel& other) const {
  // Has to come first: the std::equal after it gets no end for the second range and relies on
  // equal layer counts.
  return HaveSameLayerHeights(other) &&
         std::equal(m_aHeightLayers.begin(), m_aHeightLayers.end(), other.m_aHeightLayers.begin(),
                    [](const CHeightLayer& a, const CHeightLayer& b) {
                      return a.m_iExtrapolationMethod == b.m_iExtrapolationMethod &&
                             AreEqual(a.m_fAdjustmentPercent, b.m_fAdjustmentPercent) &&
                             AreEqual(a.m_fFixedShearParameter, b.m_fFixedShearParameter) && a.m_basis == b.m_basis;
                    });
}

// Layers are matched by index and keep their columns and extrapolation settings; only the bounds
// are taken over. Going from one layer to three adds two default layers, which then get the
// source's bounds, and going back drops the upper ones.
bool CShearModel::SyncLayerHeightsFrom(const CShearModel& other) {
  bool changed = m_aHeightLayers.size() != other.m_aHeightLayers.size();
  m_aHeightLayers.resize(other.m_aHeightLayers.size());
  for (std::size_t i = 0; i < m_aHeightLayers.size(); ++i) {
    CHeightLayer& layer = m_aHeightLayers[i];
    const CHeightLayer& source = other.m_aHeightLayers[i];
    if (!AreEqual(layer.m_fLowerHeight, source.m_fLowerHeight)) {
      layer.m_fLowerHeight = source.m_fLowerHeight;
      changed = true;
    }
    if (!AreEqual(layer.m_fUpperHeight, source.m_fUpperHeight)) {
      layer.m_fUpperHeight = source.m_fUpperHeight;
      changed = true;
    }
  }
  if (changed) {
    // The names are made from the bounds, as in 40-80m, and would be out of date otherwise.
    UpdateLayerNames();
  }
  return changed;
}

float CShearModel::GetPlotTopHeight() const {
  const std::size_t count = m_aHeightLayers.size();
  // Besides giving the fixed top, this keeps count - 2 below from wrapping around for zero or one
  // layer.
  if (count <= 1) {
    return kPlotTop;
  }
  const CHeightLayer& below = m_aHeightLayers[count - 2];
  // Half the thickness of the layer below, but at least 50 m. For 0-40, 40-80 and 80+ that is 50,
  // and 80 + 50 stays under the floor of 200. For 0-40, 40-180 and 180+ it is 70, which gives 250.
  const float margin = std::max(50.0f, 0.5f * (below.m_fUpperHeight - below.m_fLowerHeight));
  return std::max(kPlotTop, m_aHeightLayers.back().m_fLowerHeight + margin);
}

std::vector<float> CShearModel::GetLayerBoundaries() const {
  if (m_aHeightLayers.size() <= 1) {
    return {};
  }
  std::vector<float> boundaries = {m_aHeightLayers.front().m_fLowerHeight};
  // Stops before the top layer, whose stored end is far too high to draw. The layers 0-40, 40-80
  // and 80+ give 0, 40, 80 and 200.
  for (std::size_t i = 0; i + 1 < m_aHeightLayers.size(); ++i) {
    boundaries.push_back(m_aHeightLayers[i].m_fUpperHeight);
  }
  boundaries.push_back(GetPlotTopHeight());
  return boundaries;
}

std::vector<std::pair<std::size_t, std::string>> CShearModel::GetLayerNames() const {
  std::vector<std::pair<std::size_t, std::string>> names;
  for (std::size_t i = 0; i < m_aHeightLayers.size(); ++i) {
    names.emplace_back(i, m_aHeightLayers[i].m_sName);
  }
  return names;
}

}  // namespace aeolyx_engine_lib
