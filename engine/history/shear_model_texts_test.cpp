// Shear models in words over a small mast: the one-line history texts of
// models that keep, rename or change their layers, the full text layer by
// layer, and the summaries of one and of several layers.
#include "engine/history/shear_model_texts.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Gives each test its own frame with three speed columns at 80, 60 and 40 m. The frame's own model
// is the "before" side of the history texts, so a test that needs another starting model has to
// write it into m_frame first.
class ShearModelTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // 144 steps of ten minutes make 1440 minutes, which is one full day.
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 144);
    for (const auto& [id, height] : {std::pair{"Spd 80", 80.0f}, {"Spd 60", 60.0f}, {"Spd 40", 40.0f}}) {
      testing::AddColumn(m_frame, id, 3, 1, height);
    }
  }
  // Initialising comes first because it sets up the model from the frame's columns; layers are
  // then added until the count is reached. The loop never removes a layer, so a request below what
  // initialising gives would return more layers than asked for. The tests count on 1 giving a
  // single layer.
  CModSettingsShearModel SettingsWithLayers(std::size_t layers) const {
    CModSettingsShearModel settings;
    settings.m_shearModel.InitialiseForDataFrame(m_frame);
    while (settings.m_shearModel.GetHeightLayers().size() < layers) {
      settings.m_shearModel.AddHeightLayer(50.0f);
    }
    // Runs after the last layer is added, because the expected texts are built from m_sName of the
    // finished layers.
    settings.m_shearModel.UpdateLayerNames();
    return settings;
  }

  // Declared before the frame, so it is constructed first and destroyed last.
  testing::CHistoryTestPreferences m_preferences;
  CDataFrame m_frame;
};

TEST_F(ShearModelTexts, OneLineHistoryTexts) {
  EXPECT_EQ(DescribeShearModel(m_frame, nullptr, true), "Modified shear model");
  const CModSettingsShearModel one = SettingsWithLayers(1);
  // One layer against the frame's single layer is no change worth naming, so the text is the same
  // as without settings.
  EXPECT_EQ(DescribeShearModel(m_frame, &one, false), "Modified shear model");
  const CModSettingsShearModel three = SettingsWithLayers(3);
  const auto& layers = three.m_shearModel.GetHeightLayers();
  // The frame still has one layer here, so the text names both counts. The layers follow from the
  // highest index to the lowest: 2, 1, 0.
  EXPECT_EQ(DescribeShearModel(m_frame, &three, false),
            "Modified shear model from a single layer to 3 layers: " + layers[2].m_sName + ", " + layers[1].m_sName +
                " and " + layers[0].m_sName);

  // A reference into the frame: the assignment below changes the model that the next descriptions
  // compare with, from one layer to two.
  CShearModel& before = m_frame.GetShearModel();
  before = SettingsWithLayers(2).m_shearModel;
  CModSettingsShearModel renamed = SettingsWithLayers(2);
  // The count stays at 2 and just a name differs, so the expected text drops the "from" part but
  // still lists the layers.
  renamed.m_shearModel.GetHeightLayers()[1].m_sName = "upper";
  EXPECT_EQ(DescribeShearModel(m_frame, &renamed, false),
            "Modified shear model to 2 layers: upper and " + renamed.m_shearModel.GetHeightLayers()[0].m_sName);
  // Going down from 2 layers to 1 gives both counts but no layer name.
  EXPECT_EQ(DescribeShearModel(m_frame, &one, false), "Modified shear model from 2 layers to a single layer");
}

TEST_F(ShearModelTexts, FullTextAndSummaries) {
  CModSettingsShearModel settings = SettingsWithLayers(2);
  CShearModel& model = settings.m_shearModel;
  auto& lower = model.GetHeightLayers()[0];
  auto& upper = model.GetHeightLayers()[1];
  // Method 1 gives the texts of the observed exponent with its adjustment, method 2 below those of
  // the fixed exponent. The two layers thus cover both wordings.
  lower.m_iExtrapolationMethod = 1;
  lower.m_fAdjustmentPercent = -2.5f;
  // With this flag off, the layer works from the two entries set below. The second one's height of
  // 41 shows up in the full text as "(nearest 41m)".
  lower.m_bAllColumns = false;
  lower.m_aCalculationColumns = {CShearModel::CCalculationColumn(CShearModel::CCalculationColumn::HIGHEST_IN_LAYER),
                                 CShearModel::CCalculationColumn(CShearModel::CCalculationColumn::NEAREST_TO_HEIGHT)};
  lower.m_aCalculationColumns[1].m_fHeightInMetres = 41.0f;
  lower.m_basis.m_iKind = CShearModel::CExtrapolationBasis::LINE_OF_BEST_FIT;
  upper.m_iExtrapolationMethod = 2;
  upper.m_fFixedShearParameter = 0.2f;
  model.m_sNotes = "Höhe";

  EXPECT_EQ(GetLayerExponentMethodText(model, 0), "observed shear exponent -2.5%");
  EXPECT_EQ(GetLayerExponentMethodText(model, 1), "fixed shear exponent of 0.200");
  EXPECT_EQ(GetLayerAdjustmentText(model, 1), "fixed 0.200");
  EXPECT_EQ(GetLayerExponentValueText(0.143f, model, 0), "0.143 (observed value -2.5%)");
  EXPECT_EQ(GetLayerExponentValueText(0.2f, model, 1), "0.200 (fixed)");
  EXPECT_EQ(GetLayerExtrapolationSourceText(model, 0, m_frame), "<line of best fit>");
  // Index 5 is past the two layers. The source text then falls back to the line of best fit and
  // the method text to an empty string.
  EXPECT_EQ(GetLayerExtrapolationSourceText(model, 5, m_frame), "<line of best fit>");
  EXPECT_EQ(GetLayerExponentMethodText(model, 5), "");

  const std::string full = GetShearModelText(model, m_frame, false);
  // Position 0 proves that the upper layer opens the text, so the last layer comes first.
  EXPECT_EQ(full.find("  " + upper.m_sName + " : use fixed shear exponent of 0.200\n"), 0u) << full;
  EXPECT_NE(full.find("\n  " + lower.m_sName + " : use observed shear exponent -2.5%\n"
                      "        calculate shear exponent from: "),
            std::string::npos)
      << full;
  EXPECT_NE(full.find("(nearest 41m)\n        extrapolate from: <line of best fit>\n\n"), std::string::npos) << full;
  EXPECT_TRUE(full.ends_with("\n        notes: 'Höhe'\n")) << full;

  const std::string summary = GetShearModelText(model, m_frame, true);
  // The summary runs the other way from the full text: lower layer first, then upper.
  EXPECT_NE(summary.find(" | -2.5% for " + lower.m_sName + ", fixed 0.200 for " + upper.m_sName), std::string::npos)
      << summary;
  EXPECT_EQ(summary.find("'"), 0u) << "no date part: the filter spans the frame";

  const CModSettingsShearModel single = SettingsWithLayers(1);
  // A single layer with the plain observed exponent has no adjustment to show, so the summary is
  // its columns text and nothing more.
  EXPECT_EQ(GetShearModelText(single.m_shearModel, m_frame, true), GetLayerColumnsText(single.m_shearModel, 0, m_frame));
  EXPECT_EQ(GetLayerColumnsText(single.m_shearModel, 0, m_frame).find("'Spd"), 0u);
  EXPECT_NE(GetLayerColumnsText(single.m_shearModel, 0, m_frame).find("' / '"), std::string::npos);
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
