#pragma once
// How a dataset calculates wind shear and carries speeds vertically: the
// atmosphere above the site in contiguous height layers, each with the
// columns shear is calculated from, the aggregation over time steps and the
// start and method of an extrapolation; for the whole model the filter of
// the time steps used, a minimum speed and notes. Settings only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CVizadivaSettingsWindShear;
class CWorkbook;

class CShearModel {
 public:
  // One column a layer calculates shear from.
  class CCalculationColumn {
   public:
    // 0 the layer's highest visible speed column, 1 its lowest, 2 the
    // visible speed column nearest a height, 3 a specific column.
    enum EKind : std::int32_t { HIGHEST_IN_LAYER = 0, LOWEST_IN_LAYER = 1, NEAREST_TO_HEIGHT = 2, SPECIFIC = 3 };

    CCalculationColumn() = default;
    explicit CCalculationColumn(std::int32_t kind) : m_iKind(kind) {}
    virtual ~CCalculationColumn();
    bool operator==(const CCalculationColumn& other) const;

    std::int32_t m_iKind = HIGHEST_IN_LAYER;
    std::string m_idColumn;           // kind 3
    float m_fHeightInMetres = 50.0f;  // kind 2
  };

  // Where an extrapolation in a layer starts.
  class CExtrapolationBasis {
   public:
    // 0 the line of best fit, 1 the highest and 2 the lowest calculation
    // column, 3 the frame's primary speed column, 4 a specific column.
    enum EKind : std::int32_t {
      LINE_OF_BEST_FIT = 0,
      HIGHEST_CALCULATION_COLUMN = 1,
      LOWEST_CALCULATION_COLUMN = 2,
      PRIMARY_SPEED_COLUMN = 3,
      SPECIFIC = 4,
    };

    virtual ~CExtrapolationBasis();
    bool operator==(const CExtrapolationBasis&) const = default;

    std::int32_t m_iKind = PRIMARY_SPEED_COLUMN;
    std::string m_idColumn;  // kind 4
  };

  // One height layer: heights from its lower end up to (not including) its
  // upper end.
  class CHeightLayer {
   public:
    // 0 to 100 m, all visible speed columns, AP-mean, the primary speed
    // column as basis, the calculated shear parameter.
    CHeightLayer();
    virtual ~CHeightLayer();
    // Everything but the name; floats within the model's tolerance.
    bool operator==(const CHeightLayer& other) const;

    // Never fewer than two calculation columns: a missing first one is kind
    // 0, a missing second one the kind that the first is not.
    void NormaliseCalculationColumns();
    // Removes the calculation columns that name the column; true when any
    // did (shear_model_sharing.cpp).
    bool RemoveColumnID(const std::string& columnID);
    // A basis that names the column returns to the default basis; true when
    // it did.
    bool DropBasisColumnID(const std::string& columnID);

    float m_fLowerHeight = 0.0f;
    float m_fUpperHeight = 100.0f;
    bool m_bAllColumns = true;  // false: the calculation columns below
    std::vector<CCalculationColumn> m_aCalculationColumns;
    EShearAggregationMethod m_eAggregationMethod = EShearAggregationMethod::AGGREGATE_PROFILE_MEAN;
    CExtrapolationBasis m_basis;
    // 0 the calculated shear parameter, 1 adjusted by a percentage, 2 a
    // fixed parameter.
    std::int32_t m_iExtrapolationMethod = 0;
    float m_fAdjustmentPercent = 0.0f;
    float m_fFixedShearParameter = 0.14f;
    std::string m_sName;  // built from the bounds; not stored
  };

  // One layer over every height, no filter, a minimum speed of 4 m/s at the
  // sensor nearest 60 m.
  CShearModel();
  CShearModel(const CShearModel& other);
  CShearModel& operator=(const CShearModel& other);
  virtual ~CShearModel();

  // Layers, filters (both absent or equal), minimum speeds, sensor heights
  // and notes.
  bool operator==(const CShearModel& other) const;

  void Reset();
  // Reset, every layer aggregating like the frame's speed columns, and a
  // filter of the frame's time steps that requires concurrency within the
  // dataset.
  void InitialiseForDataFrame(const CDataFrame& frame);
  // Splits the top layer (at its lower end plus the thickness of the layer
  // below it, or `thickness` for a single layer); false at 10 layers.
  bool AddHeightLayer(float thickness = 100.0f);
  // "<all heights>" for one layer; otherwise "0-100m", "100-150m", "150m+".
  void UpdateLayerNames();

  // ---- Edits of one layer (shear_model.cpp) ----
  // Each answers false for an index that is not a layer. The float setters
  // keep the old value when the new one is within the model's tolerance,
  // and answer whether they changed anything.
  // The layers above move down, the layer below takes the removed one's
  // upper end, and the bottom layer starts at 0 again.
  bool RemoveHeightLayer(std::size_t layer);
  // A moved lower end is also the upper end of the layer below, a moved
  // upper end the lower end of the layer above.
  bool SetLayerBounds(std::size_t layer, float lowerHeight, float upperHeight);
  std::size_t GetNumberOfCalculationColumns(std::size_t layer) const;
  // Changes an entry in use only.
  bool SetCalculationColumn(std::size_t layer, std::size_t entry, const CCalculationColumn& column);
  bool AddCalculationColumn(std::size_t layer, const CCalculationColumn& column);
  // Keeps at least two entries.
  bool RemoveLastCalculationColumn(std::size_t layer);
  // The line of best fit uses the calculated shear parameter.
  bool SetExtrapolationBasis(std::size_t layer, const CExtrapolationBasis& basis);
  bool SetAdjustmentPercent(std::size_t layer, float percent);
  bool SetFixedShearParameter(std::size_t layer, float parameter);
  bool SetExtrapolationMethodForAllLayers(std::int32_t method);
  bool SetAdjustmentPercentForAllLayers(float percent);
  bool SetFixedShearParameterForAllLayers(float parameter);
  // The layer names joined by ", ".
  std::string GetLayerNamesText() const;

  const std::vector<CHeightLayer>& GetHeightLayers() const { return m_aHeightLayers; }
  // For the dialogs that edit the layers; UpdateLayerNames after bounds change.
  std::vector<CHeightLayer>& GetHeightLayers() { return m_aHeightLayers; }

  // ---- The layers in a frame (shear_model_layers.cpp) ----
  // With the all-columns switch the visible mean speed columns whose height
  // h satisfies lower <= h < upper; otherwise the column of each
  // calculation column (the mean speed column nearest the layer's upper
  // end, its lower end or the entry's height, or the named column), each
  // once. Empty for an index that is not a layer.
  std::vector<CDataColumn*> GetLayerColumns(const CDataFrame& frame, std::size_t layer) const;
  // The columns of every layer in layer order, each once.
  std::vector<CDataColumn*> GetLayerColumns(const CDataFrame& frame) const;
  // The column an extrapolation in the layer starts from: the highest or
  // lowest of its columns, the frame's primary speed column or the named
  // column; null for the line of best fit or when there is none.
  CDataColumn* GetLayerBasisColumn(const CDataFrame& frame, std::size_t layer) const;
  // Mean-speed shear settings of the frame without two-height combinations,
  // with the model's filter (concurrency within layers becomes within
  // datasets) and minimum speed, and for a layer index that layer's
  // columns and aggregation; a primary or named basis column outside the
  // layer's columns is queried as an additional column.
  CVizadivaSettingsWindShear MakeWindShearSettings(const CDataFrame& frame, std::size_t layer) const;

  // Same number of layers with equal bounds (relative 1e-4).
  bool HaveSameLayerHeights(const CShearModel& other) const;
  // Same bounds, adjustments and bases.
  bool HaveSameExtrapolationSettings(const CShearModel& other) const;
  // Takes the other's number of layers (new ones with the layer defaults)
  // and bounds; true when anything changed.
  bool SyncLayerHeightsFrom(const CShearModel& other);
  // 200 m for one layer; otherwise at least 200 m and the last layer's lower
  // end plus the larger of 50 m and half the thickness of the layer below.
  float GetPlotTopHeight() const;
  // Empty for one layer; otherwise the first lower end, the upper end of
  // every layer but the last, then GetPlotTopHeight.
  std::vector<float> GetLayerBoundaries() const;
  std::vector<std::pair<std::size_t, std::string>> GetLayerNames() const;
  const CFilterCriteria* GetFilterCriteria() const { return m_pFilterCriteria.get(); }
  // Keeps a copy of the filter, or none for null; true when that changed
  // the model's filter (shear_model_sharing.cpp).
  bool SetFilterCriteria(const CFilterCriteria* filter);

  // "shear properties": u16 schema 2, the layers (u64 count; each u16 schema
  // 1, bounds, all-columns switch, calculation columns, aggregation,
  // extrapolation method, percentage, fixed parameter and basis), the filter
  // as an owned pointer, the minimum speed, the sensor height and the notes.
  // Reading starts from Reset; parts an older schema lacks keep its values.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  COptionalFloat m_minimumSpeed;  // m/s, tested at the speed sensor nearest the height
  float m_fSensorHeightInMetres = 60.0f;
  std::string m_sNotes;

 private:
  std::vector<CHeightLayer> m_aHeightLayers;  // 1 to 10, contiguous from 0
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;
};

// Models of several datasets edited together (shear_model_sharing.cpp). The
// first model is the reference; the others take its settings.

// False for no model; otherwise every other model has the first's layer
// bounds and, layer by layer, its all-columns switch, calculation columns
// and aggregation method.
bool AllShareCalculationSettings(const std::vector<CShearModel*>& models);
// False for no model; otherwise every other model has the first's bounds,
// adjustments and bases.
bool AllShareExtrapolationSettings(const std::vector<CShearModel*>& models);
// Every model has the first's filter (both none, or equal), minimum speed
// and sensor height (relative 1e-4); true for at most one model.
bool HaveSameFilterAndMinimumSpeed(const std::vector<CShearModel*>& models);
// The first model's filter (or none), minimum speed and sensor height go to
// the others; true when anything changed.
bool ShareFilterAndMinimumSpeed(const std::vector<CShearModel*>& models);
// The first model's number of layers and their bounds go to the others.
bool ShareLayerHeights(const std::vector<CShearModel*>& models);
// Every model has the first's notes; true for at most one model.
bool HaveSameNotes(const std::vector<CShearModel*>& models);
// The first model's notes go to the others.
bool ShareNotes(const std::vector<CShearModel*>& models);
// The IDs the layer's specific calculation columns name that the current
// frame of at least one listed dataset lacks, each once, in the order found
// (datasets without a frame are skipped); empty for an index that is not a
// layer.
std::vector<std::string> GetSpecificColumnsMissingInDatasets(const CShearModel& model, std::size_t layer,
                                                             const CWorkbook& workbook,
                                                             const std::vector<std::string>& datasetIDs);
// The same for the column of a specific extrapolation basis.
std::vector<std::string> GetBasisColumnMissingInDatasets(const CShearModel& model, std::size_t layer,
                                                         const CWorkbook& workbook,
                                                         const std::vector<std::string>& datasetIDs);
// The first model's calculation columns that name one of the columns (those
// not every dataset has) are removed; then each other model with the first's
// bounds takes, layer by layer, its all-columns switch, calculation columns
// and aggregation method.
bool ShareCalculationSettings(const std::vector<CShearModel*>& models, const std::vector<std::string>& columnIDs);
// The first model's bases that name one of the columns return to the
// default; then each other model with the first's bounds takes, layer by
// layer, its adjustment and basis.
bool ShareExtrapolationSettings(const std::vector<CShearModel*>& models, const std::vector<std::string>& columnIDs);
// The highest, lowest and nearest-to-a-height choices (50 m), then a named
// choice for each mean speed column that every listed dataset has, in the
// first dataset's column order.
std::vector<CShearModel::CCalculationColumn> GetCalculationColumnChoices(const CWorkbook& workbook,
                                                                         const std::vector<std::string>& datasetIDs);
// Half (to whole metres) of the lowest of the datasets' highest sensors when
// that is at least 20 m; otherwise, and without datasets, 100 m.
float GetDefaultSplitHeight(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs);

}  // namespace aeolyx_engine_lib
