// The shear model's edits of one layer and the queries the editor asks
// before it shares settings, checked against the model afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// Three layers: 0-40, 40-80, 80+.
CShearModel ThreeLayers() {
  // A fresh model already has one layer. The first call splits it at 40; the second passes no
  // height, so the 80 that the tests expect is the one AddHeightLayer picks by itself.
  CShearModel model;
  model.AddHeightLayer(40.0f);
  model.AddHeightLayer();
  return model;
}

// Lists lower and upper bound of each layer in turn, so an inner boundary appears twice, as in 0,
// 40, 40, 80. A neighbour that fails to follow an edit shows up as two unequal numbers in the
// middle.
std::vector<float> Bounds(const CShearModel& model) {
  std::vector<float> bounds;
  for (const CShearModel::CHeightLayer& layer : model.GetHeightLayers()) {
    bounds.push_back(layer.m_fLowerHeight);
    bounds.push_back(layer.m_fUpperHeight);
  }
  return bounds;
}

TEST(ShearModelEditing, LayerBoundsMoveTheNeighbours) {
  struct SCase {
    std::size_t layer;
    float lower;
    float upper;
    bool changed;
    std::vector<float> bounds;
    std::string names;
  };
  // The upper bound of the open-ended layer. It is stored as a plain number, while the name shows
  // it as a plus sign, as in 80m+.
  const float top = 1'000'000.0f;
  // The last case names layer 3 of three: an index past the end changes nothing and returns false.
  // In the case before it only the lower bound of the top layer moves, and layer 1 takes 100 as
  // its new end.
  const std::vector<SCase> cases = {
      // Within the tolerance: nothing moves.
      {1, 40.002f, 80.0f, false, {0, 40, 40, 80, 80, top}, "0-40m, 40-80m, 80m+"},
      // Beyond it: the layer below and above follow.
      {1, 45.0f, 90.0f, true, {0, 45, 45, 90, 90, top}, "0-45m, 45-90m, 90m+"},
      {0, 0.0f, 30.0f, true, {0, 30, 30, 80, 80, top}, "0-30m, 30-80m, 80m+"},
      {2, 100.0f, top, true, {0, 40, 40, 100, 100, top}, "0-40m, 40-100m, 100m+"},
      {3, 1.0f, 2.0f, false, {0, 40, 40, 80, 80, top}, "0-40m, 40-80m, 80m+"},
  };
  for (const SCase& c : cases) {
    CShearModel model = ThreeLayers();
    EXPECT_EQ(model.SetLayerBounds(c.layer, c.lower, c.upper), c.changed) << c.layer << " " << c.lower;
    // The bounds are compared exactly, so the edit to 40.002 must leave the stored 40 as it was
    // and not merely something close to it.
    EXPECT_EQ(Bounds(model), c.bounds) << c.layer << " " << c.lower;
    EXPECT_EQ(model.GetLayerNamesText(), c.names);
  }
  // A not-a-number always differs; the editor keeps it out of the model.
  CShearModel model = ThreeLayers();
  EXPECT_TRUE(model.SetLayerBounds(1, std::numeric_limits<float>::quiet_NaN(), 80.0f));
  // Layer 0 ends where layer 1 begins, so the value reaches the neighbour too. It needs isnan
  // because a not-a-number is unequal even to itself.
  EXPECT_TRUE(std::isnan(model.GetHeightLayers()[0].m_fUpperHeight));
}

// Removes each of the three positions from a fresh model and checks that the remaining layers
// still cover everything from 0 to the top without a gap.
TEST(ShearModelEditing, RemovedLayersCloseTheGap) {
  struct SCase {
    std::size_t layer;
    std::vector<float> bounds;
  };
  const float top = 1'000'000.0f;
  const std::vector<SCase> cases = {
      {0, {0, 80, 80, top}},  // the bottom: the new bottom starts at 0
      {1, {0, 80, 80, top}},  // a middle one: the layer below takes its end
      {2, {0, 40, 40, top}},  // the top: the layer below is open-ended
  };
  for (const SCase& c : cases) {
    CShearModel model = ThreeLayers();
    EXPECT_TRUE(model.RemoveHeightLayer(c.layer));
    EXPECT_EQ(Bounds(model), c.bounds) << c.layer;
  }
  CShearModel one;
  EXPECT_FALSE(one.RemoveHeightLayer(1));
  // The last layer may go as well, which leaves a model without layers. Code that reads the layers
  // therefore has to cope with an empty list.
  EXPECT_TRUE(one.RemoveHeightLayer(0));
  EXPECT_TRUE(one.GetHeightLayers().empty());
  EXPECT_EQ(ThreeLayers().GetLayerNamesText(), "0-40m, 40-80m, 80m+");
}

// A layer starts with two calculation columns. Adding can go beyond that, but
// RemoveLastCalculationColumn stops at two.
TEST(ShearModelEditing, CalculationColumnsKeepTwoEntries) {
  CShearModel model;
  EXPECT_EQ(model.GetNumberOfCalculationColumns(0), 2u);
  // An index past the last layer counts as having no columns; it is not an error.
  EXPECT_EQ(model.GetNumberOfCalculationColumns(1), 0u);
  CShearModel::CCalculationColumn nearest(CShearModel::CCalculationColumn::NEAREST_TO_HEIGHT);
  nearest.m_fHeightInMetres = 60.0f;
  EXPECT_TRUE(model.SetCalculationColumn(0, 1, nearest));
  EXPECT_FALSE(model.SetCalculationColumn(0, 1, nearest));  // equal
  nearest.m_fHeightInMetres = 60.001f;
  EXPECT_FALSE(model.SetCalculationColumn(0, 1, nearest));  // within the tolerance
  // Index 2 is one past the two entries. Setting replaces an existing entry and does not append
  // one; that takes AddCalculationColumn.
  EXPECT_FALSE(model.SetCalculationColumn(0, 2, nearest));  // not in use
  EXPECT_FALSE(model.SetCalculationColumn(1, 0, nearest));
  EXPECT_TRUE(model.AddCalculationColumn(0, CShearModel::CCalculationColumn()));
  EXPECT_FALSE(model.AddCalculationColumn(1, CShearModel::CCalculationColumn()));
  EXPECT_EQ(model.GetNumberOfCalculationColumns(0), 3u);
  EXPECT_TRUE(model.RemoveLastCalculationColumn(0));
  EXPECT_TRUE(model.RemoveLastCalculationColumn(0));  // valid layer, but two stay
  EXPECT_EQ(model.GetNumberOfCalculationColumns(0), 2u);
  // The entry still holds 60 because the edit to 60.001 was refused, not stored quietly. It also
  // shows that the removal took the appended third entry and not this one.
  EXPECT_FLOAT_EQ(model.GetHeightLayers()[0].m_aCalculationColumns[1].m_fHeightInMetres, 60.0f);
  EXPECT_FALSE(model.RemoveLastCalculationColumn(1));
}

TEST(ShearModelEditing, ExtrapolationSettingsOfOneAndOfEveryLayer) {
  CShearModel model = ThreeLayers();
  // Starts from a method other than 0, so that the reset by the line of best fit can be seen.
  model.GetHeightLayers()[1].m_iExtrapolationMethod = 2;
  CShearModel::CExtrapolationBasis bestFit;
  bestFit.m_iKind = CShearModel::CExtrapolationBasis::LINE_OF_BEST_FIT;
  // The line of best fit resets the method.
  EXPECT_TRUE(model.SetExtrapolationBasis(1, bestFit));
  EXPECT_EQ(model.GetHeightLayers()[1].m_iExtrapolationMethod, 0);
  EXPECT_FALSE(model.SetExtrapolationBasis(1, bestFit));
  CShearModel::CExtrapolationBasis named;
  named.m_iKind = CShearModel::CExtrapolationBasis::SPECIFIC;
  named.m_idColumn = "WS80";
  EXPECT_TRUE(model.SetExtrapolationBasis(1, named));
  EXPECT_FALSE(model.SetExtrapolationBasis(3, named));

  EXPECT_TRUE(model.SetAdjustmentPercent(0, 5.0f));
  // The difference from 5 is within the tolerance, so the stored value stays at 5 and the next
  // call, with exactly 5, reports no change either.
  EXPECT_FALSE(model.SetAdjustmentPercent(0, 5.0002f));
  EXPECT_FALSE(model.SetAdjustmentPercent(0, 5.0f));
  EXPECT_FALSE(model.SetAdjustmentPercent(9, 5.0f));
  EXPECT_FALSE(model.SetFixedShearParameter(0, 0.14f));  // the default
  EXPECT_TRUE(model.SetFixedShearParameter(0, 0.2f));

  struct SCase {
    int layers;
    float percent;
    bool changed;
  };
  // The third case asks for 0.00001 percent, which is within the tolerance of what a fresh layer
  // holds, so no layer changes.
  for (const SCase c : {SCase{1, 5.0f, true}, SCase{3, 5.0f, true}, SCase{3, 0.00001f, false}}) {
    CShearModel all;
    // Counts from 1 because the new model already has its first layer.
    for (int i = 1; i < c.layers; ++i) {
      all.AddHeightLayer();
    }
    EXPECT_EQ(all.SetAdjustmentPercentForAllLayers(c.percent), c.changed) << c.layers << " " << c.percent;
    EXPECT_EQ(all.SetFixedShearParameterForAllLayers(0.3f), true);
    // The repeated call finds the value in every layer and reports no change, so the result tells
    // whether a layer was altered and not whether the call was valid.
    EXPECT_FALSE(all.SetFixedShearParameterForAllLayers(0.3f));
    EXPECT_TRUE(all.SetExtrapolationMethodForAllLayers(1));
    EXPECT_FALSE(all.SetExtrapolationMethodForAllLayers(1));
    for (const CShearModel::CHeightLayer& layer : all.GetHeightLayers()) {
      EXPECT_FLOAT_EQ(layer.m_fFixedShearParameter, 0.3f);
      EXPECT_EQ(layer.m_iExtrapolationMethod, 1);
    }
  }
}

TEST(ShearModelEditing, ColumnsMissingInDatasetsAndNotes) {
  CWorkbook workbook;
  CDataFrame& mast = *AddDataset(workbook, "Mast", "2020-01-01T00:00", 2).m_pDataFrame;
  CDataFrame& lidar = *AddDataset(workbook, "Lidar", "2020-01-01T00:00", 2).m_pDataFrame;
  // The dataset stays in the workbook but has no frame, which is a different case from the unknown
  // ID "Missing" below.
  AddDataset(workbook, "Empty", "2020-01-01T00:00", 2).m_pDataFrame.reset();
  AddColumn(mast, "WS80", 3, 1, 80.0f);
  AddColumn(mast, "WS60", 3, 1, 60.0f);
  AddColumn(mast, "WS40", 3, 1, 40.0f);
  AddColumn(lidar, "WS60", 3, 1, 60.0f);

  CShearModel model;
  CShearModel::CHeightLayer& layer = model.GetHeightLayers()[0];
  for (const char* id : {"WS80", "WS60", "WS40"}) {
    // These follow the two entries of a fresh layer. Those two are not SPECIFIC, or their IDs
    // would turn up among the missing ones.
    layer.m_aCalculationColumns.emplace_back(CShearModel::CCalculationColumn::SPECIFIC).m_idColumn = id;
  }
  layer.m_basis.m_iKind = CShearModel::CExtrapolationBasis::SPECIFIC;
  layer.m_basis.m_idColumn = "WS40";
  // Datasets without a frame and unknown ones are skipped.
  const std::vector<std::string> datasets = {"Empty", "Missing", "Mast", "Lidar"};
  // Mast has all three columns and Lidar has only WS60, so WS80 and WS40 are missing, in the order
  // in which the layer names them.
  EXPECT_EQ(GetSpecificColumnsMissingInDatasets(model, 0, workbook, datasets),
            (std::vector<std::string>{"WS80", "WS40"}));
  EXPECT_EQ(GetBasisColumnMissingInDatasets(model, 0, workbook, datasets), (std::vector<std::string>{"WS40"}));
  EXPECT_TRUE(GetSpecificColumnsMissingInDatasets(model, 0, workbook, {"Mast", "Empty"}).empty());
  EXPECT_TRUE(GetSpecificColumnsMissingInDatasets(model, 1, workbook, datasets).empty());
  // The basis keeps the ID WS40, but with this kind the ID is not used, so nothing can be missing.
  layer.m_basis.m_iKind = CShearModel::CExtrapolationBasis::PRIMARY_SPEED_COLUMN;
  EXPECT_TRUE(GetBasisColumnMissingInDatasets(model, 0, workbook, datasets).empty());

  CShearModel other;
  EXPECT_TRUE(HaveSameFilterAndMinimumSpeed({&model, &other}));
  // The difference of 0.004 is larger than 1e-4, yet only about 0.00007 of 60. The match therefore
  // depends on a tolerance that grows with the values compared.
  other.m_fSensorHeightInMetres = 60.004f;  // within the tolerance
  EXPECT_TRUE(HaveSameFilterAndMinimumSpeed({&model, &other}));
  other.m_minimumSpeed.m_bIsSet = false;
  EXPECT_FALSE(HaveSameFilterAndMinimumSpeed({&model, &other}));
  EXPECT_TRUE(ShareFilterAndMinimumSpeed({&model, &other}));
  EXPECT_TRUE(HaveSameFilterAndMinimumSpeed({&model, &other}));
  other.m_sNotes = "other";
  std::vector<CShearModel*> models = {&model, &other};
  EXPECT_TRUE(HaveSameNotes({&model}));
  EXPECT_FALSE(HaveSameNotes(models));
  EXPECT_TRUE(ShareNotes(models));
  // The first model wins even when its notes are empty: the text of the other one is lost.
  EXPECT_TRUE(other.m_sNotes.empty());
  EXPECT_FALSE(ShareNotes(models));
}

}  // namespace
