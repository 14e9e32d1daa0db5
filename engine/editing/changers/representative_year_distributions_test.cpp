#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/workhorses/workhorse_downsample.h"
#include "engine/editing/changers/representative_year_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::Quantile;
using testing::SetGrid;

// A source of two hourly years whose speed is spread evenly over 0 to 10
// m/s (a low-discrepancy sequence), and a generated year whose speed lies
// between 2 and 4 m/s, most of it near 2.
class DistributionMatch : public ::testing::Test {
 protected:
  DistributionMatch() {
    m_pSource = testing::AddDataset(m_workbook, "S", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pSource, "2019-01-01T00:00:00Z", kMicrosecondsPerHour, 2 * 8760);
    std::vector<float>& source = AddColumn(*m_pSource, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < source.size(); ++t) {
      source[t] = 10.0f * static_cast<float>(std::fmod(0.6180339887 * static_cast<double>(t), 1.0));
    }
    AddColumn(*m_pSource, "WD", 5, 1, 48.0f);

    m_pTarget = testing::AddDataset(m_workbook, "T", nullptr, 0).m_pDataFrame.get();
    SetGrid(*m_pTarget, "2025-01-01T00:00:00Z", kMicrosecondsPerHour, 8760);
    std::vector<float>& target = AddColumn(*m_pTarget, "WS", 3, 1, 50.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < target.size(); ++t) {
      const auto u = static_cast<float>(std::fmod(0.7548776662 * static_cast<double>(t), 1.0));
      target[t] = 2.0f + 2.0f * u * u;
    }
    std::vector<float>& direction = AddColumn(*m_pTarget, "WD", 5, 1, 48.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t t = 0; t < direction.size(); ++t) {
      direction[t] = static_cast<float>(t % 360);
    }
  }

  CWorkbook m_workbook;
  CDataFrame* m_pSource = nullptr;
  CDataFrame* m_pTarget = nullptr;
};

TEST_F(DistributionMatch, GivesTheGeneratedValuesTheSourcesQuantilesInTheirOrder) {
  const std::vector<float> generated = m_pTarget->FindColumnByID("WS")->GetValues();
  const std::vector<float> directions = m_pTarget->FindColumnByID("WD")->GetValues();
  CVizadivaSettingsRepresentativeYear settings(*m_pSource);
  settings.m_aidColumns = {"WS", "WD", "Elsewhere"};
  CWorkhorseDownsample().MatchDistributionsToSource(*m_pSource, settings, *m_pTarget);

  const std::vector<float>& mapped = m_pTarget->FindColumnByID("WS")->GetValues();
  ASSERT_EQ(mapped.size(), generated.size());
  // The source is even over 0 to 10: its quantile q is 10 q, within a bin.
  for (const float q : {0.05f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 0.95f}) {
    EXPECT_NEAR(Quantile(mapped, q), 10.0f * q, 0.4f) << q;
  }
  // Equal quantiles keep the order of the generated values.
  for (std::size_t t = 1; t < generated.size(); ++t) {
    if (generated[t - 1] < generated[t]) {
      EXPECT_LE(mapped[t - 1], mapped[t]) << t;
    }
  }
  // Mean directions are not mapped.
  EXPECT_EQ(m_pTarget->FindColumnByID("WD")->GetValues(), directions);
}

TEST_F(DistributionMatch, KeepsTheMappedValuesWithinTheRecordsRange) {
  // A record of 0.3 to 9.7 m/s: its bins round out to whole edges, and the
  // lowest and highest generated values must still lie inside what was measured.
  std::vector<float>& source = m_pSource->FindColumnByID("WS")->GetValuesForWriting(TestWriteKey());
  for (std::size_t t = 0; t < source.size(); ++t) {
    source[t] = 0.3f + 9.4f * static_cast<float>(std::fmod(0.6180339887 * static_cast<double>(t), 1.0));
  }
  const auto [sourceLeast, sourceMost] = std::minmax_element(source.begin(), source.end());
  CVizadivaSettingsRepresentativeYear settings(*m_pSource);
  settings.m_aidColumns = {"WS"};
  CWorkhorseDownsample().MatchDistributionsToSource(*m_pSource, settings, *m_pTarget);

  const std::vector<float>& mapped = m_pTarget->FindColumnByID("WS")->GetValues();
  const auto [least, most] = std::minmax_element(mapped.begin(), mapped.end());
  EXPECT_GE(*least, *sourceLeast);
  EXPECT_LE(*most, *sourceMost);
  EXPECT_NEAR(*least, *sourceLeast, 0.2f);
  EXPECT_NEAR(*most, *sourceMost, 0.2f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
