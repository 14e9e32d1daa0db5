/*
 * Keeps the height layers of a shear model contiguous while they are added, removed and moved, and
 * writes and reads the whole model as a binary archive. Edits go through the model by layer index;
 * those that move a bound also correct the neighbouring layer and then rebuild the layer names,
 * which are derived from the bounds. Construction and loading both start from Reset. The archive
 * carries no field names, so the saving and loading code must keep the same order and widths, and
 * a new field needs a new schema number.
 */
#include "engine/model/workbook/shear_model.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <stdexcept>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"

namespace aeolyx_engine_lib {
namespace {

constexpr double kShearTolerance = 1e-4;
constexpr std::size_t kMaximumLayers = 10;
// Upper end given to the top layer, in place of "no limit"; its name shows only the lower end.
constexpr float kTopOfModel = 1'000'000.0f;

bool AreEqual(float a, float b) { return utilities::AreAlmostEqual(a, b, kShearTolerance); }

std::string HeightText(float height) { return utilities::FormatSignificantValue(height, 3); }

// The column count goes before the columns because the reader has no other way to know where they
// end. The layer name is left out.
void SaveLayer(cereal::BinaryOutputArchive& ar, const CShearModel::CHeightLayer& layer) {
  ar(std::uint16_t{1}, layer.m_fLowerHeight, layer.m_fUpperHeight, static_cast<std::uint8_t>(layer.m_bAllColumns),
     static_cast<std::uint64_t>(layer.m_aCalculationColumns.size()));
  for (const CShearModel::CCalculationColumn& column : layer.m_aCalculationColumns) {
    ar(std::uint16_t{0}, column.m_iKind, column.m_idColumn, column.m_fHeightInMetres);
  }
  ar(static_cast<std::int32_t>(layer.m_eAggregationMethod), layer.m_iExtrapolationMethod, layer.m_fAdjustmentPercent,
     layer.m_fFixedShearParameter, std::uint16_t{0}, layer.m_basis.m_iKind, layer.m_basis.m_idColumn);
}

// The layer, calculation-column and basis schemas are read and not checked.
void LoadLayer(cereal::BinaryInputArchive& ar, CShearModel::CHeightLayer& layer) {
  std::uint16_t schema = 0;
  std::uint8_t allColumns = 0;
  std::uint64_t count = 0;
  ar(schema, layer.m_fLowerHeight, layer.m_fUpperHeight, allColumns, count);
  layer.m_bAllColumns = allColumns != 0;
  // A new layer already holds the two default columns; without this the stored ones would be added
  // behind them.
  layer.m_aCalculationColumns.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    CShearModel::CCalculationColumn& column = layer.m_aCalculationColumns.emplace_back();
    std::uint16_t columnSchema = 0;
    ar(columnSchema, column.m_iKind, column.m_idColumn, column.m_fHeightInMetres);
  }
  utilities::LoadEnum(ar, layer.m_eAggregationMethod);
  std::uint16_t basisSchema = 0;
  ar(layer.m_iExtrapolationMethod, layer.m_fAdjustmentPercent, layer.m_fFixedShearParameter, basisSchema,
     layer.m_basis.m_iKind, layer.m_basis.m_idColumn);
  // A layer of schema 0 ends with one more string. It has to be read although it is not used, or
  // whatever follows would be read from the wrong byte.
  if (schema == 0) {
    std::string discarded;
    ar(discarded);
  }
}

}  // namespace

CShearModel::CCalculationColumn::~CCalculationColumn() = default;

// Compares the ID and the height whatever the kind, so two "highest in layer" entries with heights
// 50 and 80 are different.
bool CShearModel::CCalculationColumn::operator==(const CCalculationColumn& other) const {
  return m_iKind == other.m_iKind && m_idColumn == other.m_idColumn &&
         AreEqual(m_fHeightInMetres, other.m_fHeightInMetres);
}

CShearModel::CExtrapolationBasis::~CExtrapolationBasis() = default;

CShearModel::CHeightLayer::CHeightLayer() { NormaliseCalculationColumns(); }

CShearModel::CHeightLayer::~CHeightLayer() = default;

bool CShearModel::CHeightLayer::operator==(const CHeightLayer& other) const {
  return AreEqual(m_fLowerHeight, other.m_fLowerHeight) && AreEqual(m_fUpperHeight, other.m_fUpperHeight) &&
         m_bAllColumns == other.m_bAllColumns && m_aCalculationColumns == other.m_aCalculationColumns &&
         m_eAggregationMethod == other.m_eAggregationMethod && m_iExtrapolationMethod == other.m_iExtrapolationMethod &&
         AreEqual(m_fAdjustmentPercent, other.m_fAdjustmentPercent) &&
         AreEqual(m_fFixedShearParameter, other.m_fFixedShearParameter) && m_basis == other.m_basis;
}

// Lists of two or more are left alone. A single highest entry gets a lowest one behind it; a
// single entry of another kind, such as a specific column, gets a highest one.
void CShearModel::CHeightLayer::NormaliseCalculationColumns() {
  if (m_aCalculationColumns.empty()) {
    m_aCalculationColumns.emplace_back(CCalculationColumn::HIGHEST_IN_LAYER);
    m_aCalculationColumns.emplace_back(CCalculationColumn::LOWEST_IN_LAYER);
  } else if (m_aCalculationColumns.size() == 1) {
    const bool firstIsHighest = m_aCalculationColumns.front().m_iKind == CCalculationColumn::HIGHEST_IN_LAYER;
    m_aCalculationColumns.emplace_back(firstIsHighest ? CCalculationColumn::LOWEST_IN_LAYER
                                                      : CCalculationColumn::HIGHEST_IN_LAYER);
  }
}

CShearModel::CShearModel() { Reset(); }

// The filter is owned, so the copy gets its own. A new member has to be added here, to the
// assignment and to the comparison, since none of them is generated.
CShearModel::CShearModel(const CShearModel& other)
    : m_minimumSpeed(other.m_minimumSpeed),
      m_fSensorHeightInMetres(other.m_fSensorHeightInMetres),
      m_sNotes(other.m_sNotes),
      m_aHeightLayers(other.m_aHeightLayers),
      m_pFilterCriteria(other.m_pFilterCriteria != nullptr ? std::make_unique<CFilterCriteria>(*other.m_pFilterCriteria)
                                                           : nullptr) {}

// The copy is made first and then swapped in, so if copying throws, this model keeps its old
// state.
CShearModel& CShearModel::operator=(const CShearModel& other) {
  if (&other != this) {
    CShearModel copy(other);
    std::swap(m_minimumSpeed, copy.m_minimumSpeed);
    std::swap(m_fSensorHeightInMetres, copy.m_fSensorHeightInMetres);
    m_sNotes.swap(copy.m_sNotes);
    m_aHeightLayers.swap(copy.m_aHeightLayers);
    m_pFilterCriteria.swap(copy.m_pFilterCriteria);
  }
  return *this;
}

// Defined here, where CFilterCriteria is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
CShearModel::~CShearModel() = default;

// With a filter missing on either side the pointers are compared, which is true only when both are
// null; otherwise the contents decide.
bool CShearModel::operator==(const CShearModel& other) const {
  const bool filtersEqual = m_pFilterCriteria == nullptr || other.m_pFilterCriteria == nullptr
                                ? m_pFilterCriteria == other.m_pFilterCriteria
                                : *m_pFilterCriteria == *other.m_pFilterCriteria;
  return m_aHeightLayers == other.m_aHeightLayers && filtersEqual && m_minimumSpeed == other.m_minimumSpeed &&
         AreEqual(m_fSensorHeightInMetres, other.m_fSensorHeightInMetres) && m_sNotes == other.m_sNotes;
}

// The layers must be cleared first, so that AddHeightLayer finds none and makes a default layer
// from 0 up to the top of the model. The notes are not touched.
void CShearModel::Reset() {
  m_aHeightLayers.clear();
  AddHeightLayer(100.0f);
  m_pFilterCriteria.reset();
  m_minimumSpeed.SetValue(4.0f);
  m_fSensorHeightInMetres = 60.0f;
}

void CShearModel::InitialiseForDataFrame(const CDataFrame& frame) {
  Reset();
  for (CHeightLayer& layer : m_aHeightLayers) {
    // The cast carries the frame's method over by its number, so the values of both settings have
    // to correspond.
    layer.m_eAggregationMethod = static_cast<EShearAggregationMethod>(frame.GetMetadata().m_eSAMSpeed);
  }
  m_pFilterCriteria = std::make_unique<CFilterCriteria>(frame);
  // Set after construction, so that it replaces whatever mode the filter took from the frame.
  m_pFilterCriteria->m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
}

// One layer and a thickness of 100 give 0-100 and 100 to the top. Another call ignores the
// thickness and repeats the 100 m of the layer below the top: 0-100, 100-200 and 200 to the top.
// The new layer inherits the settings of the layer it was split from.
bool CShearModel::AddHeightLayer(float thickness) {
  if (m_aHeightLayers.size() >= kMaximumLayers) {
    return false;
  }
  CHeightLayer layer;
  if (!m_aHeightLayers.empty()) {
    CHeightLayer& top = m_aHeightLayers.back();
    const std::size_t count = m_aHeightLayers.size();
    const float step =
        count >= 2 ? m_aHeightLayers[count - 2].m_fUpperHeight - m_aHeightLayers[count - 2].m_fLowerHeight : thickness;
    const float split = top.m_fLowerHeight + step;
    top.m_fUpperHeight = split;
    // Copied before push_back, which may move the vector's elements and leave the reference to the
    // top layer dangling.
    layer = top;
    layer.m_fLowerHeight = split;
  }
  layer.m_fUpperHeight = kTopOfModel;
  m_aHeightLayers.push_back(std::move(layer));
  UpdateLayerNames();
  return true;
}

// Must run after any change of bounds or of the number of layers, as nothing else refreshes the
// names.
void CShearModel::UpdateLayerNames() {
  const std::size_t count = m_aHeightLayers.size();
  for (std::size_t i = 0; i < count; ++i) {
    CHeightLayer& layer = m_aHeightLayers[i];
    // Tested first, because a single layer is both the bottom and the top one.
    if (count == 1) {
      layer.m_sName = "<all heights>";
    } else if (i == 0) {
      layer.m_sName = "0-" + HeightText(layer.m_fUpperHeight) + "m";
    } else if (i + 1 == count) {
      layer.m_sName = HeightText(layer.m_fLowerHeight) + "m+";
    } else {
      layer.m_sName = HeightText(layer.m_fLowerHeight) + "-" + HeightText(layer.m_fUpperHeight) + "m";
    }
  }
}

namespace {

// The float setters' rule: a value within the tolerance keeps the old one.
bool SetFloat(float& target, float value) {
  if (AreEqual(target, value)) {
    return false;
  }
  target = value;
  return true;
}

}  // namespace

// With 0-100, 100-150 and 150 to the top, removing the middle layer gives 0-150 and 150 to the
// top; removing the bottom one gives 0-150 and 150 to the top as well, this time by lowering the
// next layer to 0.
bool CShearModel::RemoveHeightLayer(std::size_t layer) {
  if (layer >= m_aHeightLayers.size()) {
    return false;
  }
  // Read before the erase, after which this index belongs to the layer above or to none.
  const float removedUpper = m_aHeightLayers[layer].m_fUpperHeight;
  m_aHeightLayers.erase(m_aHeightLayers.begin() + static_cast<std::ptrdiff_t>(layer));
  if (!m_aHeightLayers.empty()) {
    m_aHeightLayers.front().m_fLowerHeight = 0.0f;
  }
  if (layer > 0) {
    m_aHeightLayers[layer - 1].m_fUpperHeight = removedUpper;
  }
  UpdateLayerNames();
  return true;
}

// The two ends are handled separately, and a neighbour moves only if the end it shares did.
// Setting the middle of 0-100, 100-150 and 150 to the top to 80-150 changes the bottom layer to
// 0-80 and leaves the top one alone.
bool CShearModel::SetLayerBounds(std::size_t layer, float lowerHeight, float upperHeight) {
  if (layer >= m_aHeightLayers.size()) {
    return false;
  }
  bool changed = false;
  if (SetFloat(m_aHeightLayers[layer].m_fLowerHeight, lowerHeight)) {
    if (layer > 0) {
      m_aHeightLayers[layer - 1].m_fUpperHeight = lowerHeight;
    }
    changed = true;
  }
  if (SetFloat(m_aHeightLayers[layer].m_fUpperHeight, upperHeight)) {
    if (layer + 1 < m_aHeightLayers.size()) {
      m_aHeightLayers[layer + 1].m_fLowerHeight = upperHeight;
    }
    changed = true;
  }
  if (changed) {
    UpdateLayerNames();
  }
  return changed;
}

std::size_t CShearModel::GetNumberOfCalculationColumns(std::size_t layer) const {
  return layer < m_aHeightLayers.size() ? m_aHeightLayers[layer].m_aCalculationColumns.size() : 0;
}

// False means either a bad index or an entry already equal to the new one, so it does not by
// itself signal an error.
bool CShearModel::SetCalculationColumn(std::size_t layer, std::size_t entry, const CCalculationColumn& column) {
  if (layer >= m_aHeightLayers.size() || entry >= m_aHeightLayers[layer].m_aCalculationColumns.size()) {
    return false;
  }
  CCalculationColumn& target = m_aHeightLayers[layer].m_aCalculationColumns[entry];
  if (target == column) {
    return false;
  }
  target.m_iKind = column.m_iKind;
  target.m_idColumn = column.m_idColumn;
  target.m_fHeightInMetres = column.m_fHeightInMetres;
  return true;
}

// Appends without looking for duplicates.
bool CShearModel::AddCalculationColumn(std::size_t layer, const CCalculationColumn& column) {
  if (layer >= m_aHeightLayers.size()) {
    return false;
  }
  m_aHeightLayers[layer].m_aCalculationColumns.push_back(column);
  return true;
}

// True says that the layer exists, not that an entry went: with two entries left nothing is
// removed.
bool CShearModel::RemoveLastCalculationColumn(std::size_t layer) {
  if (layer >= m_aHeightLayers.size()) {
    return false;
  }
  std::vector<CCalculationColumn>& columns = m_aHeightLayers[layer].m_aCalculationColumns;
  if (columns.size() > 2) {
    columns.pop_back();
  }
  return true;
}

bool CShearModel::SetExtrapolationBasis(std::size_t layer, const CExtrapolationBasis& basis) {
  if (layer >= m_aHeightLayers.size()) {
    return false;
  }
  CHeightLayer& target = m_aHeightLayers[layer];
  bool changed = false;
  if (!(target.m_basis == basis)) {
    target.m_basis.m_iKind = basis.m_iKind;
    target.m_basis.m_idColumn = basis.m_idColumn;
    changed = true;
  }
  // Checked even when the basis did not change, so a layer already on the line of best fit with
  // method 1 still goes back to 0 and reports a change.
  if (basis.m_iKind == CExtrapolationBasis::LINE_OF_BEST_FIT && target.m_iExtrapolationMethod != 0) {
    target.m_iExtrapolationMethod = 0;
    changed = true;
  }
  return changed;
}

// The index is tested first, and && then keeps an index that is not a layer from reaching the
// vector.
bool CShearModel::SetAdjustmentPercent(std::size_t layer, float percent) {
  return layer < m_aHeightLayers.size() && SetFloat(m_aHeightLayers[layer].m_fAdjustmentPercent, percent);
}

bool CShearModel::SetFixedShearParameter(std::size_t layer, float parameter) {
  return layer < m_aHeightLayers.size() && SetFloat(m_aHeightLayers[layer].m_fFixedShearParameter, parameter);
}

bool CShearModel::SetExtrapolationMethodForAllLayers(std::int32_t method) {
  bool changed = false;
  for (CHeightLayer& layer : m_aHeightLayers) {
    // Compared before the assignment below, which would otherwise hide the difference. The
    // assignment is a statement of its own, so it runs for every layer.
    changed = changed || layer.m_iExtrapolationMethod != method;
    layer.m_iExtrapolationMethod = method;
  }
  return changed;
}

bool CShearModel::SetAdjustmentPercentForAllLayers(float percent) {
  bool changed = false;
  for (std::size_t i = 0; i < m_aHeightLayers.size(); ++i) {
    // The setter stands left of || so that it runs for every layer; the other way round, the loop
    // would stop setting values after the first change.
    changed = SetAdjustmentPercent(i, percent) || changed;
  }
  return changed;
}

bool CShearModel::SetFixedShearParameterForAllLayers(float parameter) {
  bool changed = false;
  for (std::size_t i = 0; i < m_aHeightLayers.size(); ++i) {
    // The call comes first here too, so that no layer is skipped once one has changed.
    changed = SetFixedShearParameter(i, parameter) || changed;
  }
  return changed;
}

std::string CShearModel::GetLayerNamesText() const {
  std::string text;
  for (const CHeightLayer& layer : m_aHeightLayers) {
    text += (text.empty() ? "" : ", ") + layer.m_sName;
  }
  return text;
}

// Everything after the layers depends on the schema number in load: the filter, minimum speed and
// sensor height from 1, the notes from 2.
void CShearModel::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{2}, static_cast<std::uint64_t>(m_aHeightLayers.size()));
  for (const CHeightLayer& layer : m_aHeightLayers) {
    SaveLayer(ar, layer);
  }
  SaveOptionalFilterCriteria(ar, m_pFilterCriteria.get());
  m_minimumSpeed.save(ar);
  ar(m_fSensorHeightInMetres, m_sNotes);
}

// Reads into a local model and assigns it at the end, so a read that throws leaves this model as
// it was.
void CShearModel::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, 2, "shear properties");
  CShearModel loaded;
  std::uint64_t count = 0;
  ar(count);
  // Drops the layer that the constructor made; it would otherwise stay below the stored ones.
  loaded.m_aHeightLayers.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    LoadLayer(ar, loaded.m_aHeightLayers.emplace_back());
  }
  // A schema 0 archive ends after the layers, so the model keeps no filter, a minimum speed of 4
  // and a sensor height of 60.
  if (schema >= 1) {
    loaded.m_pFilterCriteria = LoadOptionalFilterCriteria(ar, "CShearModel::load");
    loaded.m_minimumSpeed.load(ar);
    ar(loaded.m_fSensorHeightInMetres);
  }
  if (schema >= 2) {
    ar(loaded.m_sNotes);
  }
  // The names are not in the archive and have to be rebuilt from the bounds just read.
  loaded.UpdateLayerNames();
  *this = loaded;
}

}  // namespace aeolyx_engine_lib
