/*
 * Exercises the shear model and the free functions that work on several models at once. Save and
 * Load pass a model through a binary archive in memory, so the serialisation test can compare
 * whole models and also feed in hand-written or altered bytes. The other tests build models
 * directly, split their height layers, and check what the getters and comparisons report. The
 * sharing functions are tested on a list of model pointers in which the first model is the source,
 * and their results accumulate, so the order of calls within that test matters.
 */
#include "engine/model/workbook/shear_model.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// Calls the member save directly, so the bytes begin with the model's own schema number. The test
// of a newer schema relies on this when it overwrites the first byte.
std::string Save(const CShearModel& model) {
  std::ostringstream out;
  cereal::BinaryOutputArchive ar(out);
  model.save(ar);
  return out.str();
}

// Loads into a default-constructed model and lets an exception from load pass through, which is
// what the test of a newer schema expects.
CShearModel Load(const std::string& bytes) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  CShearModel model;
  model.load(ar);
  return model;
}

TEST(ShearModel, NewModelHasOneLayerOverEveryHeight) {
  const CShearModel model;
  ASSERT_EQ(model.GetHeightLayers().size(), 1u);
  const CShearModel::CHeightLayer& layer = model.GetHeightLayers().front();
  EXPECT_EQ(layer.m_fLowerHeight, 0.0f);
  // The upper bound of a million metres stands in for "no limit", so a height can be compared with
  // the top layer like with any other.
  EXPECT_EQ(layer.m_fUpperHeight, 1'000'000.0f);
  EXPECT_EQ(layer.m_sName, "<all heights>");
  EXPECT_TRUE(layer.m_bAllColumns);
  // Asserted rather than expected, because the next lines index both entries.
  ASSERT_EQ(layer.m_aCalculationColumns.size(), 2u);
  EXPECT_EQ(layer.m_aCalculationColumns[0].m_iKind, 0);
  EXPECT_EQ(layer.m_aCalculationColumns[1].m_iKind, 1);
  EXPECT_EQ(layer.m_aCalculationColumns[1].m_fHeightInMetres, 50.0f);
  EXPECT_EQ(layer.m_eAggregationMethod, EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  EXPECT_EQ(layer.m_basis.m_iKind, 3);
  EXPECT_EQ(layer.m_iExtrapolationMethod, 0);
  EXPECT_FLOAT_EQ(layer.m_fFixedShearParameter, 0.14f);
  EXPECT_TRUE(model.m_minimumSpeed.m_bIsSet);
  EXPECT_EQ(model.m_minimumSpeed.m_fValue, 4.0f);
  EXPECT_EQ(model.m_fSensorHeightInMetres, 60.0f);
  EXPECT_EQ(model.GetFilterCriteria(), nullptr);
}

// Each split cuts the top layer and leaves it open upward. With the default thickness the splits
// fall at 100 m, then 200 m, and only the last name carries the plus sign.
TEST(ShearModel, LayersSplitTheTopLayer) {
  CShearModel model;
  EXPECT_TRUE(model.AddHeightLayer());
  EXPECT_TRUE(model.AddHeightLayer());
  std::vector<std::string> names;
  for (const auto& layer : model.GetHeightLayers()) {
    names.push_back(layer.m_sName);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"0-100m", "100-200m", "200m+"}));
  // Two additions have made three layers, so seven more reach the limit of ten. A refused addition
  // leaves the layers unchanged.
  for (int i = 3; i < 10; ++i) {
    EXPECT_TRUE(model.AddHeightLayer());
  }
  EXPECT_FALSE(model.AddHeightLayer());  // the eleventh
  EXPECT_EQ(model.GetHeightLayers().size(), 10u);
  EXPECT_EQ(model.GetHeightLayers().back().m_sName, "900m+");
  EXPECT_EQ(model.GetHeightLayers()[9].m_fLowerHeight, 900.0f);
  EXPECT_EQ(model.GetHeightLayers()[8].m_sName, "800-900m");
}

TEST(ShearModel, InitialisedForAFrame) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 6);
  // Must be set before the model is initialised, which reads the frame. The expected
  // TIME_SERIES_MEDIAN differs from the AGGREGATE_PROFILE_MEAN of a new model.
  frame.GetMetadataForWriting(TestWriteKey()).m_eSAMSpeed = 1;
  CShearModel model;
  model.InitialiseForDataFrame(frame);
  EXPECT_EQ(model.GetHeightLayers().front().m_eAggregationMethod, EShearAggregationMethod::TIME_SERIES_MEDIAN);
  ASSERT_NE(model.GetFilterCriteria(), nullptr);
  EXPECT_EQ(model.GetFilterCriteria()->m_concurrency.m_iMode, CConcurrencyRequirement::WITHIN_DATASETS);
  EXPECT_TRUE(model.GetFilterCriteria()->m_flagCriterion.m_bApply);
  // The range ends where the last step ends: six steps of ten minutes from 00:00 give 01:00, not
  // the 00:50 at which the last step begins.
  EXPECT_EQ(model.GetFilterCriteria()->GetTimeCriterion().m_dateRangeFilter.m_customRange.GetEnd().GetTicks(),
            T("2020-01-01T01:00").GetTicks());

  // The copy has a filter object of its own, yet compares equal, so equality looks at the filter's
  // content and not at its address.
  const CShearModel copy(model);
  EXPECT_TRUE(copy == model);
  EXPECT_NE(copy.GetFilterCriteria(), model.GetFilterCriteria());
  EXPECT_FALSE(copy == CShearModel());
}

TEST(ShearModel, BinaryRoundTripAndOlderSchemas) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 6);
  CShearModel model;
  model.InitialiseForDataFrame(frame);
  model.AddHeightLayer(80.0f);
  model.m_sNotes = "tower at the coast";
  // A value unlike the default, so that a load which skipped the field would make the comparison
  // fail.
  model.m_minimumSpeed.m_bIsSet = false;
  const std::string bytes = Save(model);
  const CShearModel loaded = Load(bytes);
  EXPECT_TRUE(loaded == model);
  EXPECT_EQ(loaded.GetHeightLayers()[0].m_sName, "0-80m");

  // Schema 0: the layers only (a layer of schema 0 carries one more text).
  std::ostringstream out;
  {
    // The archive stores neither names nor type tags, so the width and order of each value must
    // match what load reads. The first two values are the model's schema and the number of layers.
    // The later 2 is read back as the extrapolation method, and WS80 as the basis column.
    cereal::BinaryOutputArchive ar(out);
    ar(std::uint16_t{0}, std::uint64_t{1}, std::uint16_t{0}, 0.0f, 1'000'000.0f, std::uint8_t{0}, std::uint64_t{0},
       std::int32_t{1}, std::int32_t{2}, 5.0f, 0.2f, std::uint16_t{0}, std::int32_t{4}, std::string("WS80"),
       std::string("discarded"));
  }
  const CShearModel old = Load(out.str());
  ASSERT_EQ(old.GetHeightLayers().size(), 1u);
  EXPECT_FALSE(old.GetHeightLayers()[0].m_bAllColumns);
  EXPECT_EQ(old.GetHeightLayers()[0].m_basis.m_idColumn, "WS80");
  EXPECT_EQ(old.GetHeightLayers()[0].m_iExtrapolationMethod, 2);
  EXPECT_EQ(old.m_minimumSpeed.m_fValue, 4.0f);  // from the reset
  EXPECT_EQ(old.GetFilterCriteria(), nullptr);

  // The schema is a 16-bit number at the start, so on a little-endian machine changing byte 0 to 3
  // makes it schema 3, which load refuses.
  std::string newer = bytes;
  newer[0] = 3;
  EXPECT_THROW(Load(newer), callbacks::general_exception);
}

TEST(ShearModel, LayerBoundsForPlotsAndSharing) {
  struct SCase {
    std::vector<float> thicknesses;  // of each layer added to the first
    float plotTop;
    std::vector<float> boundaries;
  };
  // The expected tops agree with the larger of 200 m and one and a half times the highest split:
  // 60 gives 90 and so 200, while 150 gives 225. A single layer has no boundaries to draw.
  const SCase cases[] = {
      {{}, 200.0f, {}},
      {{60.0f}, 200.0f, {0.0f, 60.0f, 200.0f}},
      {{150.0f}, 225.0f, {0.0f, 150.0f, 225.0f}},
      {{40.0f, 60.0f}, 200.0f, {0.0f, 40.0f, 100.0f, 200.0f}},
  };
  for (const SCase& c : cases) {
    CShearModel model;
    for (const float thickness : c.thicknesses) {
      model.AddHeightLayer(thickness);
    }
    if (c.thicknesses.size() == 2) {
      // Both sides of the shared split are written, so the layers meet at 100 m with neither gap
      // nor overlap.
      model.GetHeightLayers()[1].m_fUpperHeight = 100.0f;  // 0-40, 40-100, 100 m upward
      model.GetHeightLayers()[2].m_fLowerHeight = 100.0f;
    }
    EXPECT_FLOAT_EQ(model.GetPlotTopHeight(), c.plotTop);
    EXPECT_EQ(model.GetLayerBoundaries(), c.boundaries);
    EXPECT_EQ(model.GetLayerNames().size(), c.thicknesses.size() + 1);
  }

  CShearModel reference;
  reference.AddHeightLayer(60.0f);
  CShearModel other;
  EXPECT_FALSE(other.HaveSameLayerHeights(reference));
  // The answer tells whether anything changed: true for the first sync, false below once the
  // heights agree. The layer names follow the new heights.
  EXPECT_TRUE(other.SyncLayerHeightsFrom(reference));
  EXPECT_TRUE(other.HaveSameLayerHeights(reference));
  EXPECT_EQ(other.GetLayerNames()[1].second, "60m+");
  EXPECT_FALSE(other.SyncLayerHeightsFrom(reference));
  EXPECT_TRUE(other.HaveSameExtrapolationSettings(reference));
  // The adjustment belongs to the extrapolation settings alone, so the layer heights still count
  // as the same.
  other.GetHeightLayers()[1].m_fAdjustmentPercent = 10.0f;
  EXPECT_FALSE(other.HaveSameExtrapolationSettings(reference));
  EXPECT_TRUE(other.HaveSameLayerHeights(reference));
}

// The models are changed in place through their pointers, and each step starts from what the one
// before left behind.
TEST(ShearModel, ModelsOfSeveralDatasetsTakeTheFirstOnesSettings) {
  CShearModel first;
  first.AddHeightLayer(60.0f);
  CShearModel::CHeightLayer& firstLower = first.GetHeightLayers()[0];
  firstLower.m_bAllColumns = false;
  firstLower.m_aCalculationColumns.push_back(CShearModel::CCalculationColumn(3));
  firstLower.m_aCalculationColumns.back().m_idColumn = "WS58";
  firstLower.m_basis.m_iKind = 4;
  firstLower.m_basis.m_idColumn = "WS58";
  firstLower.m_iExtrapolationMethod = 1;
  firstLower.m_fAdjustmentPercent = 20.0f;
  CFilterCriteria filter;
  filter.m_concurrency.m_iMode = 2;
  first.SetFilterCriteria(&filter);
  first.m_minimumSpeed.m_fValue = 3.0f;

  CShearModel same;
  same.AddHeightLayer(60.0f);
  CShearModel single;  // one layer: not in step with the first
  std::vector<CShearModel*> models = {&first, &same, &single};
  EXPECT_FALSE(AllShareCalculationSettings(models));
  // An empty list counts as not sharing, rather than as trivially in agreement.
  EXPECT_FALSE(AllShareCalculationSettings({}));
  EXPECT_FALSE(AllShareExtrapolationSettings({}));

  // WS58 is not in every dataset: the first model drops it before sharing.
  EXPECT_TRUE(ShareCalculationSettings(models, {"WS58"}));
  // The two default columns remain after WS58, the third, is dropped from the source model itself.
  EXPECT_EQ(first.GetHeightLayers()[0].m_aCalculationColumns.size(), 2u);
  EXPECT_FALSE(same.GetHeightLayers()[0].m_bAllColumns);
  // Calculation settings go only to models whose layers match the first one's, so the model with
  // one layer is passed over.
  EXPECT_EQ(single.GetHeightLayers().size(), 1u);
  EXPECT_TRUE(single.GetHeightLayers()[0].m_bAllColumns);  // left untouched
  EXPECT_TRUE(ShareExtrapolationSettings(models, {"WS58"}));
  // A basis on a column that is not common to the datasets falls back to kind 3, the kind of a new
  // model, and its column ID is cleared.
  EXPECT_EQ(first.GetHeightLayers()[0].m_basis.m_iKind, 3);
  EXPECT_TRUE(first.GetHeightLayers()[0].m_basis.m_idColumn.empty());
  EXPECT_FLOAT_EQ(same.GetHeightLayers()[0].m_fAdjustmentPercent, 20.0f);
  // Nothing is left to change, so the second call answers false.
  EXPECT_FALSE(ShareExtrapolationSettings(models, {}));

  EXPECT_TRUE(ShareLayerHeights(models));
  EXPECT_TRUE(AllShareCalculationSettings({&first, &same}));
  EXPECT_TRUE(AllShareExtrapolationSettings({&first, &same}));
  EXPECT_FALSE(ShareLayerHeights(models));

  // The filter and minimum speed do not depend on the layers, and they reach every model in the
  // list.
  EXPECT_TRUE(ShareFilterAndMinimumSpeed(models));
  ASSERT_NE(single.GetFilterCriteria(), nullptr);
  EXPECT_EQ(single.GetFilterCriteria()->m_concurrency.m_iMode, 2);
  EXPECT_FLOAT_EQ(same.m_minimumSpeed.m_fValue, 3.0f);
  EXPECT_FALSE(ShareFilterAndMinimumSpeed(models));
  // The lack of a filter is shared too: the other models lose theirs.
  first.SetFilterCriteria(nullptr);
  EXPECT_TRUE(ShareFilterAndMinimumSpeed(models));
  EXPECT_EQ(same.GetFilterCriteria(), nullptr);
}

TEST(ShearModel, ChoicesAndSplitHeightOfDatasets) {
  CWorkbook workbook;
  CDataFrame& mast = *AddDataset(workbook, "Mast", "2020-01-01T00:00", 2).m_pDataFrame;
  CDataFrame& lidar = *AddDataset(workbook, "Lidar", "2020-01-01T00:00", 2).m_pDataFrame;
  CDataFrame& low = *AddDataset(workbook, "Low", "2020-01-01T00:00", 2).m_pDataFrame;
  // Mast lists its speeds from the top down and Lidar from the bottom up, which makes the order of
  // the choices below meaningful.
  for (const auto& [id, height] : {std::pair{"WS80", 80.0f}, std::pair{"WS60", 60.0f}, std::pair{"WS40", 40.0f}}) {
    AddColumn(mast, id, 3, 1, height);
  }
  AddColumn(mast, "WD80", 5, 1, 80.0f);
  AddColumn(lidar, "WS40", 3, 1, 40.0f);
  AddColumn(lidar, "WS60", 3, 1, 60.0f);
  AddColumn(low, "WS15", 3, 1, 15.0f);

  const std::vector<CShearModel::CCalculationColumn> choices = GetCalculationColumnChoices(workbook, {"Mast", "Lidar"});
  // Three general choices come first, then the two speed columns found in both datasets. WS80
  // exists only in Mast, and WD80 is of another measurement type.
  ASSERT_EQ(choices.size(), 5u);
  EXPECT_EQ(choices[2].m_iKind, 2);
  EXPECT_FLOAT_EQ(choices[2].m_fHeightInMetres, 50.0f);
  EXPECT_EQ(choices[3].m_idColumn, "WS60");  // in the first dataset's order
  EXPECT_EQ(choices[4].m_idColumn, "WS40");
  // A dataset that cannot be found has no columns in common with the others, so only the general
  // choices remain.
  EXPECT_EQ(GetCalculationColumnChoices(workbook, {"Mast", "Missing"}).size(), 3u);

  // With the lowest common speed at 40 m the split is 30 m. A lowest speed at 15 m, or no dataset
  // at all, gives 100 m.
  EXPECT_FLOAT_EQ(GetDefaultSplitHeight(workbook, {"Mast", "Lidar"}), 30.0f);
  EXPECT_FLOAT_EQ(GetDefaultSplitHeight(workbook, {"Low"}), 100.0f);
  EXPECT_FLOAT_EQ(GetDefaultSplitHeight(workbook, {"Missing"}), 100.0f);
}

}  // namespace
