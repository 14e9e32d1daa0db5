/*
 * Exercises the view's generated shear and veer columns on small frames whose readings have
 * answers that can be worked out by hand. The shear tests share a fixture with three speeds and
 * settings for a chosen height pair; they compare values, column addresses and the number of sets
 * in the container to tell a reused set from a new one. The veer test runs a table of vane layouts
 * and checks which of them yield the frame's own column, a generated one or null. Clearing the
 * caches destroys generated columns, so values needed afterwards are copied first.
 */
#include "engine/views/data_frame_spy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Speeds at 40, 60 and 80 m over two steps: exponent 0.1 between 40 and
// 60 m, 0.3 between 60 and 80 m.
class SpyShearColumn : public ::testing::Test {
 protected:
  // The speeds come to about 5.00, 5.21 and 5.68: each upper speed is the one below it times the
  // height ratio raised to the exponent wanted for that pair.
  SpyShearColumn() {
    testing::SetGrid(m_frame, "2021-03-01T00:00:00Z", testing::kTenMinutes, 2);
    const float v40 = 5.0f;
    const float v60 = v40 * std::pow(1.5f, 0.1f);
    const float v80 = v60 * std::pow(80.0f / 60.0f, 0.3f);
    Add("WS40", 40.0f, v40);
    Add("WS60", 60.0f, v60);
    Add("WS80", 80.0f, v80);
  }

  void Add(const std::string& id, float height, float value) {
    CDataColumn& column = AddColumn(m_frame, id, ToCode(EMeasurementType::HWS), 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    // Doubling all three speeds at the second step leaves their ratios alone, so both steps must
    // give the same exponent.
    column.GetValuesForWriting(TestWriteKey()) = {value, 2.0f * value};
    m_akSpeeds.push_back(column.GetTriKey());
  }

  // Pair 0 is 40 with 60 m and pair 1 is 60 with 80 m, in the order the combinations are set
  // below; -1 asks for the whole profile. The displacement height is overridden with 0 so that the
  // exponents follow from the sensor heights alone.
  CVizadivaSettingsWindShear Settings(std::int32_t heightPair) const {
    CVizadivaSettingsWindShear settings(m_frame, 1, false);
    settings.m_akColumnsFromWhichToCalculate = m_akSpeeds;
    settings.m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::NONE;
    settings.m_ofDisplacementHeightOverride = COptionalFloat(0.0f, true);
    settings.m_bCalculateTwoHeightColumnCombinations = true;
    settings.SetTwoHeightColumnCombinations({{"WS40", "WS60"}, {"WS60", "WS80"}});
    settings.m_iSpecificHeightPair = heightPair;
    return settings;
  }

  // After a clear, the container handed out here has no entries, so the count then reads 0.
  std::size_t ShearSets() { return m_frame.GetSpy().GetGingerbreadColumnContainer().GetShearEntries().size(); }

  CDataFrame m_frame;
  std::vector<TriKey> m_akSpeeds;
};

TEST_F(SpyShearColumn, ServesTheExponentOrRoughnessOfTheSettingsHeightPair) {
  // The whole profile's least-squares exponent of ln v against ln z.
  const double x[] = {std::log(40.0), std::log(60.0), std::log(80.0)};
  // These are the logarithms of the fixture's speeds, written out from the two exponents instead
  // of read from the frame. The fitted slope is about 0.178, between 0.1 and 0.3, so a mix-up of
  // profile and pair would show.
  const double y[] = {std::log(5.0), std::log(5.0) + 0.1 * std::log(1.5),
                      std::log(5.0) + 0.1 * std::log(1.5) + 0.3 * std::log(80.0 / 60.0)};
  const double mx = (x[0] + x[1] + x[2]) / 3.0;
  const double my = (y[0] + y[1] + y[2]) / 3.0;
  double sxy = 0.0;
  double sxx = 0.0;
  for (int i = 0; i < 3; ++i) {
    sxy += (x[i] - mx) * (y[i] - my);
    sxx += (x[i] - mx) * (x[i] - mx);
  }
  // Index 2 lies past the two pairs and is expected to give the whole profile's exponent, as -1
  // does.
  const struct {
    std::int32_t heightPair;
    double exponent;
  } cases[] = {{-1, sxy / sxx}, {0, 0.1}, {1, 0.3}, {2, sxy / sxx}};
  const CDataFrameSpy& spy = m_frame.GetSpy();
  for (const auto& c : cases) {
    const CDataColumn& exponent = spy.GetShearColumn(1, Settings(c.heightPair));
    const CDataColumn& roughness = spy.GetShearColumn(2, Settings(c.heightPair));
    EXPECT_EQ(exponent.GetID(), "Power Law Exponent") << c.heightPair;
    EXPECT_EQ(exponent.GetSubtype(), ToCode(EMeasurementSubtype::MEAN)) << c.heightPair;
    EXPECT_EQ(roughness.GetID(), "Surface Roughness") << c.heightPair;
    EXPECT_NE(&exponent, &roughness);
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_NEAR(exponent.GetValues()[i], c.exponent, 1e-5) << c.heightPair << " step " << i;
    }
  }
  // One set serves every height pair of the same settings.
  EXPECT_EQ(ShearSets(), 1u);
}

// A caller reading one parameter only has a set made that fits it alone,
// for the whole profile and each height pair, with the values a full set
// gives; that set serves it again, and never a caller of the other one.
TEST_F(SpyShearColumn, ASetFittedForOneParameterHoldsTheFullSetsValues) {
  // Each round needs a container without sets for its counts of 1 and 2 to hold, hence the clear
  // before the inner loop and again at the end of each round.
  for (const std::int32_t selector : {1, 2}) {
    SCOPED_TRACE(selector);
    CDataFrameSpy& spy = m_frame.GetSpy();
    spy.ClearCaches();
    for (const std::int32_t heightPair : {-1, 0, 1}) {
      const CDataColumn& alone = spy.GetShearColumn(selector, Settings(heightPair), true);
      ASSERT_EQ(ShearSets(), 1u);
      // Comparing addresses shows that the same set answered again; equal values alone would not
      // tell it from a second fit.
      EXPECT_EQ(&spy.GetShearColumn(selector, Settings(heightPair), true), &alone);
      const std::vector<float> values = alone.GetValues();
      EXPECT_NE(values[0], MissingValue);
      // Without the third argument both parameters are wanted, which the lone set cannot supply,
      // so this call adds the second set. Its values must match those of the lone fit exactly.
      EXPECT_EQ(spy.GetShearColumn(selector, Settings(heightPair)).GetValues(), values);
      ASSERT_EQ(ShearSets(), 2u);
      // The lone set was not fitted for the other parameter: the full set
      // serves it.
      const SShearParameterColumns& lone =
          spy.GetGingerbreadColumnContainer().GetShearEntries().front()->GetPairForHeightPair(heightPair);
      // The lone set was made first and so stands at the front of the entries. Its other column
      // exists but holds the missing value at both steps.
      const CDataColumn& unfitted = selector == 1 ? lone.m_columnSurfaceRoughness : lone.m_columnPowerLawExponent;
      EXPECT_EQ(unfitted.GetValues(), std::vector<float>(2, MissingValue));
      // 3 - selector swaps 1 and 2. Asking for the other parameter alone must find the full set
      // and not add a third.
      EXPECT_EQ(&spy.GetShearColumn(3 - selector, Settings(heightPair), true),
                &spy.GetShearColumn(3 - selector, Settings(heightPair)));
      EXPECT_EQ(ShearSets(), 2u);
      spy.ClearCaches();
    }
  }
}

TEST_F(SpyShearColumn, IsMadeOnceAndRebuiltAfterTheCachesAreCleared) {
  CDataFrameSpy& spy = m_frame.GetSpy();
  const CDataColumn& first = spy.GetShearColumn(1, Settings(-1));
  EXPECT_EQ(&spy.GetShearColumn(1, Settings(-1)), &first);
  EXPECT_EQ(ShearSets(), 1u);
  const std::vector<float> values = first.GetValues();
  spy.ClearCaches();  // `first` goes with the set
  EXPECT_EQ(ShearSets(), 0u);
  // The rebuilt column is compared by value with the copy taken before the clear, since the
  // reference to the first one is no longer valid.
  EXPECT_EQ(spy.GetShearColumn(1, Settings(-1)).GetValues(), values);
  EXPECT_EQ(ShearSets(), 1u);
}

TEST(SpyVeerColumn, IsTheFramesShearDirectionOrTheGeneratedVeerOfTwoHeights) {
  const struct {
    const char* name;
    std::vector<float> vaneHeights;  // vanes read 200 degrees at the lowest, 10 more at each further one
    bool shearDirection;             // the frame holds a shear-direction column
    bool generated;
  } cases[] = {
      {"vanes at 40 and 80 m", {40.0f, 80.0f}, false, true},
      {"one vane", {40.0f}, false, false},
      {"two vanes at one height", {80.0f, 80.0f}, false, false},
      {"no vane", {}, false, false},
      {"a shear-direction column", {40.0f, 80.0f}, true, false},
  };
  for (const auto& c : cases) {
    CDataFrame frame;
    testing::SetGrid(frame, "2021-03-01T00:00:00Z", testing::kTenMinutes, 3);
    AddColumn(frame, "WS80", ToCode(EMeasurementType::HWS), 1, 80.0f);
    float reading = 200.0f;
    for (std::size_t i = 0; i < c.vaneHeights.size(); ++i) {
      // The lowest vane loses its third step. With vanes at 40 and 80 m that leaves a single
      // reading there, too few for a veer.
      AddColumn(frame, "WD" + std::to_string(i), ToCode(EMeasurementType::WD), 1, c.vaneHeights[i])
          .GetValuesForWriting(TestWriteKey()) = {reading, reading, i == 0 ? MissingValue : reading};
      reading += 10.0f;
    }
    const CDataColumn* own =
        c.shearDirection ? &AddColumn(frame, "Veer", ToCode(EMeasurementType::SHEAR_DIR), 1) : nullptr;

    const CDataColumn* veer = frame.GetSpy().GetVeerColumn();
    const auto& entries = frame.GetSpy().GetGingerbreadColumnContainer().GetVeerEntries();
    if (own != nullptr) {
      EXPECT_EQ(veer, own) << c.name;
      EXPECT_TRUE(entries.empty()) << c.name;
      continue;
    }
    // Covers one vane, two vanes at one height and no vane: the answer is null and no entry is
    // left behind in the container.
    if (!c.generated) {
      EXPECT_EQ(veer, nullptr) << c.name;
      EXPECT_TRUE(entries.empty()) << c.name;
      continue;
    }
    ASSERT_NE(veer, nullptr) << c.name;
    EXPECT_EQ(veer->GetID(), "Wind Veer Rate") << c.name;
    EXPECT_EQ(veer->GetType(), ToCode(EMeasurementType::SHEAR_DIR)) << c.name;
    EXPECT_EQ(veer->GetDataFrame(), &frame) << c.name;
    // The frame still holds just WS80 and its vanes, 3 slots for the layout at 40 and 80 m; the
    // generated column knows its frame without being one of its slots.
    EXPECT_EQ(frame.GetColumnSlots().size(), 1 + c.vaneHeights.size()) << c.name;  // not listed
    // 10 degrees over 40 m; one vane alone gives no veer.
    ASSERT_EQ(veer->GetValues().size(), 3u) << c.name;
    // The vanes read 200 and 210 degrees, so the wind turns 0.25 degrees per metre; the expected
    // 25 is that rate over 100 m.
    EXPECT_NEAR(veer->GetValues()[0], 25.0f, 1e-3f) << c.name;
    EXPECT_NEAR(veer->GetValues()[1], 25.0f, 1e-3f) << c.name;
    EXPECT_EQ(veer->GetValues()[2], MissingValue) << c.name;
    // Served from the container until its caches go.
    EXPECT_EQ(frame.GetSpy().GetVeerColumn(), veer) << c.name;
    EXPECT_EQ(entries.size(), 1u) << c.name;
    frame.GetSpy().ClearCaches();
    // The container is asked for anew, because `entries` is a reference obtained before the clear.
    // For the same reason `veer` is not used again.
    EXPECT_TRUE(frame.GetSpy().GetGingerbreadColumnContainer().GetVeerEntries().empty()) << c.name;
    ASSERT_NE(frame.GetSpy().GetVeerColumn(), nullptr) << c.name;
    EXPECT_EQ(frame.GetSpy().GetGingerbreadColumnContainer().GetVeerEntries().size(), 1u) << c.name;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
