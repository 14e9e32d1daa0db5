// Observed vertical patterns: values carried between heights with the
// shear, veer and temperature gradient of their day of the year and hour.
#include "engine/analysis/statistics/gapfill/vizadiva_observed_patterns.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

constexpr STypeSubtypeKey kSpeed{3, 1};
constexpr STypeSubtypeKey kSpeedSD{3, 2};
constexpr STypeSubtypeKey kDirection{5, 1};
constexpr STypeSubtypeKey kTemperature{6, 1};

// A year of hours at 40 and 80 m (temperatures at 2 and 80 m): speeds with
// an exponent of 0.2, their spreads with 0.1, a veer of 20 degrees per
// 100 m through north and a gradient of -0.65 degrees per 100 m.
class CPatternMast {
 public:
  CPatternMast() {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    testing::SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, 8760);
    for (const float height : {40.0f, 80.0f}) {
      const std::string h = std::to_string(static_cast<int>(height));
      CDataColumn& speed = AddColumn(*m_pFrame, "WS" + h, 3, 1, height);
      CDataColumn& spread = AddColumn(*m_pFrame, "SD" + h, 3, 2, height);
      testing::Link(speed, spread, LINK_TO_STATISTIC);
      CDataColumn& direction = AddColumn(*m_pFrame, "WD" + h, 5, 1, height);
      for (std::size_t t = 0; t < 8760; ++t) {
        const float strength = 1.0f + 0.5f * std::sin(0.37f * static_cast<float>(t));
        speed.GetValuesForWriting(TestWriteKey())[t] = strength * 2.0f * std::pow(height, 0.2f);
        spread.GetValuesForWriting(TestWriteKey())[t] = strength * 0.3f * std::pow(height, 0.1f);
        direction.GetValuesForWriting(TestWriteKey())[t] = height < 50.0f ? 355.0f : 3.0f;
      }
    }
    CDataColumn& low = AddColumn(*m_pFrame, "T2", 6, 1, 2.0f);
    CDataColumn& high = AddColumn(*m_pFrame, "T80", 6, 1, 80.0f);
    for (std::size_t t = 0; t < 8760; ++t) {
      low.GetValuesForWriting(TestWriteKey())[t] = 10.0f + std::sin(0.1f * static_cast<float>(t));
      high.GetValuesForWriting(TestWriteKey())[t] = low.GetValues()[t] - 0.78f * 0.65f;
    }
    m_settings.m_asPatternReferenceColumns = {"WS40", "WS80", "WD40", "WD80", "T2", "T80"};
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame;
  CModSettingsReconstruction m_settings;
};

TEST(VizadivaObservedPatterns, CarriesEachKindWithItsPattern) {
  const CPatternMast mast;
  CVizadivaObservedPatterns powerLaw(*mast.m_pFrame, mast.m_settings, 1);
  float out = -1.0f;
  ASSERT_TRUE(powerLaw.GetValueAtHeight(kSpeed, 10.0f, 40.0f, 80.0f, 0.0f, 100, 12, out));
  EXPECT_NEAR(out, 10.0f * std::pow(2.0f, 0.2f), 1e-3f);
  ASSERT_TRUE(powerLaw.GetValueAtHeight(kSpeedSD, 1.0f, 80.0f, 40.0f, 0.0f, 1, 0, out));
  EXPECT_NEAR(out, std::pow(0.5f, 0.1f), 1e-4f);
  ASSERT_TRUE(powerLaw.GetValueAtHeight(kDirection, 355.0f, 40.0f, 80.0f, 0.0f, 365, 23, out));
  EXPECT_NEAR(out, 3.0f, 1e-3f);  // through north
  ASSERT_TRUE(powerLaw.GetValueAtHeight(kTemperature, 12.0f, 2.0f, 80.0f, 0.0f, 200, 3, out));
  EXPECT_NEAR(out, 12.0f - 0.78f * 0.65f, 1e-4f);
  // At or below the displacement height the value passes unchanged.
  ASSERT_TRUE(powerLaw.GetSpeedAtHeight(7.0f, 40.0f, 80.0f, 85.0f, 100, 12, out));
  EXPECT_FLOAT_EQ(out, 7.0f);

  // With the log law the mean speed follows the cell's roughness length;
  // the spreads keep the power law.
  CVizadivaObservedPatterns logLaw(*mast.m_pFrame, mast.m_settings, 0);
  const float b = (std::pow(80.0f, 0.2f) - std::pow(40.0f, 0.2f)) / std::log(2.0f);
  const float z0 = 40.0f * std::exp(-std::pow(40.0f, 0.2f) / b);
  ASSERT_TRUE(logLaw.GetSpeedAtHeight(10.0f, 40.0f, 60.0f, 0.0f, 100, 12, out));
  EXPECT_NEAR(out, ExtrapolateSpeedByLogLaw(z0, 10.0f, 40.0f, 60.0f, 0.0f), 1e-3f);
  ASSERT_TRUE(logLaw.GetValueAtHeight(kSpeedSD, 1.0f, 80.0f, 40.0f, 0.0f, 1, 0, out));
  EXPECT_NEAR(out, std::pow(0.5f, 0.1f), 1e-4f);

  callbacks::CTextReport report;
  logLaw.WriteShearTable(report, 1);
  EXPECT_EQ(report.GetLines()[5].second, "Surface roughness (m) by day of year and hour of day:");
}

TEST(VizadivaObservedPatterns, NoPatternGivesFalse) {
  const CPatternMast mast;
  CVizadivaObservedPatterns patterns(*mast.m_pFrame, mast.m_settings, 1);
  float out = 5.0f;
  EXPECT_FALSE(patterns.GetValueAtHeight(kSpeed, 10.0f, 40.0f, 80.0f, 0.0f, 366, 0, out));
  EXPECT_EQ(out, 0.0f);
  EXPECT_FALSE(patterns.GetValueAtHeight(kDirection, 10.0f, 40.0f, 80.0f, 0.0f, 10, 24, out));
  EXPECT_FALSE(patterns.GetValueAtHeight(STypeSubtypeKey{7, 1}, 10.0f, 40.0f, 80.0f, 0.0f, 10, 5, out));

  // A single temperature height has no gradient to offer.
  CModSettingsReconstruction oneHeight = mast.m_settings;
  oneHeight.m_asPatternReferenceColumns = {"T80"};
  CVizadivaObservedPatterns single(*mast.m_pFrame, oneHeight, 1);
  EXPECT_FALSE(single.GetValueAtHeight(kTemperature, 12.0f, 2.0f, 80.0f, 0.0f, 200, 3, out));
  EXPECT_EQ(out, MissingValue);
  EXPECT_FALSE(single.BuildSpeedShearTable());  // no speed among the references
}

}  // namespace
}  // namespace aeolyx_engine_lib
