/*
 * Checks layered wind-shear profiles against speeds that follow one exact power law, so that each
 * expected exponent and speed can be worked out by hand. The fixture builds a frame with speeds at
 * 40, 60 and 80 m and a shear model for it. The tests change the model's layers, generate a
 * composite and query it. A composite reads its own copy of the model, so every change to a layer
 * has to come before the Generate call that should see it.
 */
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <utility>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

constexpr std::size_t kSteps = 12;
constexpr float kAlpha = 0.2f;

class WindShearProfileCompositeOfFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2021-03-01T00:00:00Z", kTenMinutes, kSteps);
    // The tests look the columns up by the IDs made here, WS40, WS60 and WS80.
    for (const float height : {40.0f, 60.0f, 80.0f}) {
      CDataColumn& column = AddColumn(m_frame, "WS" + std::to_string(static_cast<int>(height)), 3, 1, height);
      for (std::size_t t = 0; t < kSteps; ++t) {
        // All three columns share the same factor at a given step, so their ratios depend on
        // height alone and a fit gives kAlpha at any step or mean. The factor runs from 2.0 to
        // 4.75 with a mean of 3.375, which puts the mean of WS80 at about 8.11.
        column.GetValuesForWriting(TestWriteKey())[t] = (2.0f + 0.25f * static_cast<float>(t)) * std::pow(height, kAlpha);
      }
    }
    // Comes after the columns are added, because the model is set up from what the frame holds. It
    // leaves one layer, anchored at 80 m.
    m_model.InitialiseForDataFrame(m_frame);
  }

  // A plain mean that would count missing values as speeds. The ID must name a column of the frame
  // that has values.
  float MeanSpeed(const std::string& id) const {
    const std::vector<float>& values = m_frame.FindColumnByID(id)->GetValues();
    return std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size());
  }

  // Gives a reference into m_model, so writing to it affects composites generated later and not
  // those that exist already. The layer must exist.
  CShearModel::CHeightLayer& Layer(std::size_t i) { return m_model.GetHeightLayers()[i]; }

  CDataFrame m_frame;
  CShearModel m_model;
};

TEST_F(WindShearProfileCompositeOfFrame, CarriesThePrimarySpeedWithTheAdjustedExponent) {
  struct SCase {
    std::int32_t adjustment;
    float percentage;
    float fixed;
    float exponent;
    bool adjusted;
  };
  // Method 0 keeps the fitted 0.2, method 1 changes it by the percentage (0.2 * 1.5 = 0.3) and
  // method 2 replaces it with the fixed value. Adjusted is judged by the resulting exponent and
  // not by the method: method 1 with 0 percent counts as unadjusted, while method 9 ends at 0 and
  // so counts as adjusted.
  const SCase cases[] = {
      {0, 0.0f, 0.14f, kAlpha, false},
      {1, 50.0f, 0.14f, 0.3f, true},
      {2, 0.0f, 5.0f, 3.0f, true},    // held at the steepest exponent
      {2, 0.0f, -4.0f, -1.0f, true},  // and at the flattest
      {1, 0.0f, 0.14f, kAlpha, false},
      {9, 0.0f, 0.14f, 0.0f, true},
  };
  const float v80 = MeanSpeed("WS80");
  for (const SCase& c : cases) {
    Layer(0).m_iExtrapolationMethod = c.adjustment;
    Layer(0).m_fAdjustmentPercent = c.percentage;
    Layer(0).m_fFixedShearParameter = c.fixed;
    CVizadivaWindShearProfileComposite composite;
    ASSERT_TRUE(composite.Generate(m_frame, m_model));
    ASSERT_EQ(composite.GetLayers().size(), 1u);
    ASSERT_NE(composite.GetLayers()[0].m_pAnchor, nullptr);
    EXPECT_FLOAT_EQ(composite.GetLayers()[0].m_pAnchor->first, 80.0f);
    EXPECT_NEAR(composite.GetLayerExponent(0), c.exponent, 1e-4f) << c.adjustment;
    EXPECT_NEAR(composite.GetExponentAtHeight(150.0f), c.exponent, 1e-4f);
    EXPECT_EQ(composite.IsLayerExponentAdjusted(0), c.adjusted) << c.adjustment;
    // Holds for method 9 as well: its exponent is 0, but the layer's profile has a fit.
    EXPECT_TRUE(composite.HasLayerExponent(0)) << c.adjustment;
    for (const float z : {10.0f, 80.0f, 120.0f}) {
      // At 80 m the ratio is 1, so the anchor speed comes back whatever the exponent. At 10 m with
      // exponent 0.3 the factor is 0.125^0.3, about 0.536, which takes 8.11 down to about 4.34.
      EXPECT_NEAR(composite.GetSpeedAtHeight(z), v80 * std::pow(z / 80.0f, c.exponent), 1e-3f) << z;
    }
  }
  // A default composite has no layers, so index 0 must be answered without touching the list.
  EXPECT_FLOAT_EQ(CVizadivaWindShearProfileComposite().GetLayerExponent(0), 0.0f);
  EXPECT_FALSE(CVizadivaWindShearProfileComposite().IsLayerExponentAdjusted(0));
  EXPECT_FALSE(CVizadivaWindShearProfileComposite().HasLayerExponent(0));
}

TEST_F(WindShearProfileCompositeOfFrame, EachLayerUsesItsOwnColumnsAndAnchor) {
  // Splits the single layer at 70 m: 40 and 60 m fall below, 80 m above. Layer(1) exists only from
  // here on.
  ASSERT_TRUE(m_model.AddHeightLayer(70.0f));
  // Anchoring on 40 m means the 60 m speed checked below has to be carried there: about 7.06 *
  // 1.5^0.2 = 7.65, the mean of WS60.
  Layer(0).m_basis.m_iKind = CShearModel::CExtrapolationBasis::LOWEST_CALCULATION_COLUMN;
  Layer(1).m_basis.m_iKind = CShearModel::CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN;
  CVizadivaWindShearProfileComposite composite;
  ASSERT_TRUE(composite.Generate(m_frame, m_model));
  ASSERT_EQ(composite.GetLayers().size(), 2u);
  EXPECT_EQ(composite.GetMeasurements().size(), 3u);  // 40 and 60 m, then 80 m
  // The shared edge belongs to the lower layer, and a height far above the sensors still gets the
  // last one.
  EXPECT_EQ(composite.GetLayerOfHeight(70.0f), 0u);
  EXPECT_EQ(composite.GetLayerOfHeight(5000.0f), 1u);
  // The lower layer carries 40 m upwards with the shear of 40 and 60 m.
  EXPECT_NEAR(composite.GetSpeedAtHeight(60.0f), MeanSpeed("WS60"), 1e-3f);
  // The upper layer measures one height: no shear, the 80 m speed
  // throughout, and no exponent of its own.
  EXPECT_FLOAT_EQ(composite.GetLayerExponent(1), 0.0f);
  EXPECT_TRUE(composite.HasLayerExponent(0));
  EXPECT_FALSE(composite.HasLayerExponent(1));
  EXPECT_NEAR(composite.GetSpeedAtHeight(150.0f), MeanSpeed("WS80"), 1e-4f);

  std::vector<float> heights;
  std::vector<float> speeds;
  ASSERT_TRUE(composite.GetCurve(200.0f, heights, speeds));
  ASSERT_EQ(heights.size(), 201u);
  EXPECT_FLOAT_EQ(heights.front(), 0.1f);
  EXPECT_FLOAT_EQ(heights.back(), 200.0f);
  EXPECT_FLOAT_EQ(speeds.back(), composite.GetSpeedAtHeight(200.0f));

  // The anchor is held by a unique_ptr, so a copied layer needs an anchor of its own. The
  // addresses must differ while the speeds agree.
  const CVizadivaWindShearProfileComposite copy(composite);
  ASSERT_NE(copy.GetLayers()[1].m_pAnchor, nullptr);
  EXPECT_NE(copy.GetLayers()[1].m_pAnchor, composite.GetLayers()[1].m_pAnchor);
  EXPECT_FLOAT_EQ(copy.GetSpeedAtHeight(150.0f), composite.GetSpeedAtHeight(150.0f));

  // A fixed exponent is the layer's own, fit or no fit; a percentage of no
  // fit is none.
  for (const auto& [method, has] : {std::pair{2, true}, std::pair{1, false}}) {
    // The fixed value is set in both passes, so the false expected for method 1 shows that it
    // counts under method 2 only.
    Layer(1).m_iExtrapolationMethod = method;
    Layer(1).m_fFixedShearParameter = 0.1f;
    CVizadivaWindShearProfileComposite adjusted;
    adjusted.Generate(m_frame, m_model);
    EXPECT_EQ(adjusted.HasLayerExponent(1), has) << method;
  }
}

TEST_F(WindShearProfileCompositeOfFrame, ALayerWithoutAMeasuredAnchorIsInvalid) {
  // The lower layer (40 and 60 m) is anchored on a named column: one the
  // frame lacks, then 80 m without a single value. Neither may carry 0 m/s
  // to every height of the layer.
  ASSERT_TRUE(m_model.AddHeightLayer(70.0f));
  Layer(1).m_basis.m_iKind = CShearModel::CExtrapolationBasis::HIGHEST_CALCULATION_COLUMN;
  // Generates from the model and frame as they stand at each call. Generate reports failure for
  // the whole composite, yet the upper layer may still be valid, and the curve is still produced
  // with the missing value marking the lower layer.
  const auto expectInvalidLowerLayer = [this](bool upperValid) {
    CVizadivaWindShearProfileComposite composite;
    EXPECT_FALSE(composite.Generate(m_frame, m_model));
    EXPECT_EQ(composite.GetLayers()[0].m_pAnchor, nullptr);
    EXPECT_FALSE(composite.IsLayerValid(0));
    EXPECT_EQ(composite.IsLayerValid(1), upperValid);
    EXPECT_FLOAT_EQ(composite.GetSpeedAtHeight(50.0f), MissingValue);
    std::vector<float> heights;
    std::vector<float> speeds;
    ASSERT_TRUE(composite.GetCurve(200.0f, heights, speeds));
    EXPECT_FLOAT_EQ(speeds.front(), MissingValue);
  };
  Layer(0).m_basis.m_iKind = CShearModel::CExtrapolationBasis::SPECIFIC;
  Layer(0).m_basis.m_idColumn = "Gone";
  expectInvalidLowerLayer(true);

  // The line of best fit needs no basis: the fitted law itself.
  Layer(0).m_basis.m_iKind = CShearModel::CExtrapolationBasis::LINE_OF_BEST_FIT;
  // All measured speeds lie on the power law, so the fitted law passes through the 60 m mean
  // without an anchor.
  CVizadivaWindShearProfileComposite composite;
  ASSERT_TRUE(composite.Generate(m_frame, m_model));
  EXPECT_TRUE(composite.IsLayerValid(0));
  EXPECT_FALSE(composite.IsLayerValid(2));  // not a layer
  EXPECT_NEAR(composite.GetSpeedAtHeight(60.0f), MeanSpeed("WS60"), 1e-3f);

  Layer(0).m_basis.m_iKind = CShearModel::CExtrapolationBasis::SPECIFIC;
  Layer(0).m_basis.m_idColumn = "WS80";
  // The column keeps its length, so it still fits the frame's time steps and lacks only its
  // values.
  m_frame.FindColumnByID("WS80")->GetValuesForWriting(TestWriteKey()).assign(kSteps, MissingValue);
  // Earlier Generate calls have already read WS80, so the cache is cleared before the next one has
  // to see the emptied column.
  m_frame.ClearCache(1);
  expectInvalidLowerLayer(false);  // 80 m anchors neither layer

  std::vector<float> heights;
  std::vector<float> speeds;
  EXPECT_FALSE(CVizadivaWindShearProfileComposite().GetCurve(200.0f, heights, speeds));
  // Without layers the speed is 0, whereas a layer that exists but is not valid gives the missing
  // value, as at 50 m above.
  EXPECT_FLOAT_EQ(CVizadivaWindShearProfileComposite().GetSpeedAtHeight(80.0f), 0.0f);
}

TEST_F(WindShearProfileCompositeOfFrame, ModelLayersResolveTheirColumns) {
  ASSERT_TRUE(m_model.AddHeightLayer(55.0f));
  EXPECT_EQ(GetColumnIDs(m_model.GetLayerColumns(m_frame, 0)), (std::vector<std::string>{"WS40"}));
  EXPECT_EQ(GetColumnIDs(m_model.GetLayerColumns(m_frame, 1)), (std::vector<std::string>{"WS60", "WS80"}));
  // An index that is not a layer gives an empty list; leaving the index out gives the columns of
  // both layers.
  EXPECT_TRUE(m_model.GetLayerColumns(m_frame, 2).empty());
  EXPECT_EQ(m_model.GetLayerColumns(m_frame).size(), 3u);

  // Chosen columns: the speed nearest the layer's top, its bottom, 58 m
  // (60 m again, listed once) and a named one.
  CShearModel::CHeightLayer& lower = Layer(0);
  lower.m_bAllColumns = false;
  lower.m_aCalculationColumns = {CShearModel::CCalculationColumn(0), CShearModel::CCalculationColumn(1),
                                 CShearModel::CCalculationColumn(2), CShearModel::CCalculationColumn(3)};
  lower.m_aCalculationColumns[2].m_fHeightInMetres = 58.0f;
  lower.m_aCalculationColumns[3].m_idColumn = "WS80";
  // The top is 55 m, so 60 m (5 m away) beats 40 m (15 m away) although it lies outside the layer.
  // The result keeps the order of the choices, not of the heights.
  EXPECT_EQ(GetColumnIDs(m_model.GetLayerColumns(m_frame, 0)), (std::vector<std::string>{"WS60", "WS40", "WS80"}));

  // The primary column (80 m) outside the layer is queried but not fitted.
  CVizadivaSettingsWindShear settings = m_model.MakeWindShearSettings(m_frame, 1);
  EXPECT_EQ(settings.m_akColumnsFromWhichToCalculate.size(), 2u);
  EXPECT_TRUE(settings.m_akAdditionalColumnsToQuery.empty());  // 80 m is in the layer
  settings = m_model.MakeWindShearSettings(m_frame, 0);
  EXPECT_TRUE(settings.m_akAdditionalColumnsToQuery.empty());  // ... and in this one too
  // Without the named WS80 the layer is fitted on 60 and 40 m only, so the primary column has to
  // be requested separately. The settings are made anew because the earlier ones do not follow the
  // model.
  lower.m_aCalculationColumns.pop_back();
  settings = m_model.MakeWindShearSettings(m_frame, 0);
  ASSERT_EQ(settings.m_akAdditionalColumnsToQuery.size(), 1u);
  EXPECT_EQ(settings.m_akAdditionalColumnsToQuery[0].m_sColumnID, "WS80");
  EXPECT_FLOAT_EQ(settings.m_fMinSpeedTargetHeightInMetres, 60.0f);  // the model's sensor height
}

}  // namespace
}  // namespace aeolyx_engine_lib
