// The tower-distortion unit on a small mast: pairs by height with their
// vane, the series behind the comparisons, and the lazy per-year and
// per-month results.
#include "engine/analysis/statistics/comparisons/tower_distortion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;
using CSensorPairData = CVizadivaTowerDistortion::CSensorPairData;

// 15 November 2019 to 14 January 2020 in ten-minute steps; three speeds at
// 80 m, two at 60 m 20 cm apart, a vane at 78 m.
class TowerDistortion : public ::testing::Test {
 protected:
  // 61 days of 144 steps make 8784: 16 days of November from the 15th, 31 of December and 14 of
  // January, so the data touches two years and three months.
  static constexpr std::uint64_t kSteps = 61 * 144;

  // The workbook owns the frame, so m_pFrame is a plain pointer that holds only as long as
  // m_workbook does. WS80c, WS60 and WS60b are given no values here, as the tests need them mainly
  // for pairing.
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2019-11-15T00:00:00Z", kSteps).m_pDataFrame.get();
    Floats a(kSteps, 8.0f);
    Floats b(kSteps, 7.5f);
    Floats d(kSteps);
    for (std::uint64_t i = 0; i < kSteps; ++i) {
      // The direction runs through 0, 5, ... 355 and starts again after 72 steps, so each day
      // meets every one of these 72 directions twice. Step 5, for example, points to 25 degrees.
      d[i] = static_cast<float>(i % 72) * 5.0f;
    }
    b[1] = -0.5f;  // a difference, no ratio
    b[2] = 0.0f;   // neither
    b[3] = MissingValue;
    d[4] = MissingValue;
    testing::AddColumn(*m_pFrame, "WS80a", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = a;
    testing::AddColumn(*m_pFrame, "WS80b", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = b;
    testing::AddColumn(*m_pFrame, "WS80c", 3, 1, 80.0f);
    testing::AddColumn(*m_pFrame, "WS60", 3, 1, 60.0f);
    testing::AddColumn(*m_pFrame, "WS60b", 3, 1, 60.2f);
    testing::AddColumn(*m_pFrame, "WD78", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = d;
    // Well below the 20 cm between the two 60 m booms, so that only the three speeds at 80 m pair
    // up until a test widens it.
    m_unit.m_fHeightToleranceInMetres = 0.1f;
    m_unit.m_pFilterCriteria = std::make_unique<CFilterCriteria>(m_workbook);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaTowerDistortion m_unit;
};

TEST_F(TowerDistortion, PairsAtOneHeightWithTheNearestVane) {
  m_unit.FindSensorPairs(*m_pFrame);
  // An assertion that ends the test, because the loop below indexes the pairs directly.
  ASSERT_EQ(m_unit.m_aSensorPairs.size(), 3u);
  const std::pair<const char*, const char*> expected[] = {{"WS80a", "WS80b"}, {"WS80a", "WS80c"},
                                                           {"WS80b", "WS80c"}};
  for (std::size_t p = 0; p < 3; ++p) {
    const CSensorPairData& pair = m_unit.m_aSensorPairs[p];
    EXPECT_EQ(pair.GetSpeedA(), TriKey("Mast", "", expected[p].first));
    EXPECT_EQ(pair.GetSpeedB(), TriKey("Mast", "", expected[p].second));
    EXPECT_EQ(pair.GetDirection(), TriKey("Mast", "", "WD78"));
    EXPECT_NE(pair.m_iColor, 0);
    // Finding pairs computes nothing: the three result lists stay empty until a result is asked
    // for.
    EXPECT_TRUE(pair.m_aWholePeriod.empty() && pair.m_aByYear.empty() && pair.m_aByYearAndMonth.empty());
  }
  EXPECT_NE(m_unit.m_aSensorPairs[0].m_iColor, m_unit.m_aSensorPairs[1].m_iColor);
  // A tolerance above the 20 cm: the 60 m booms as well.
  m_unit.m_fHeightToleranceInMetres = 0.3f;
  m_unit.FindSensorPairs(*m_pFrame);
  // Finding again replaces the list and does not add to it: 3 pairs at 80 m and 1 at 60 m make 4,
  // where adding would give 7. The pair at 60 m comes last.
  ASSERT_EQ(m_unit.m_aSensorPairs.size(), 4u);
  EXPECT_EQ(m_unit.m_aSensorPairs[3].GetSpeedA().m_sColumnID.substr(0, 4), "WS60");
  // A tolerance that is no number pairs nothing, rather than the frame's own.
  m_unit.m_fHeightToleranceInMetres = std::nanf("");
  m_unit.FindSensorPairs(*m_pFrame);
  EXPECT_TRUE(m_unit.m_aSensorPairs.empty());

  // Without a vane no pair; a single speed has none either.
  CWorkbook other;
  CDataFrame& noVane = *testing::AddDataset(other, "Other", "2020-01-01T00:00:00Z", 4).m_pDataFrame;
  testing::AddColumn(noVane, "A", 3, 1, 50.0f);
  testing::AddColumn(noVane, "B", 3, 1, 50.0f);
  m_unit.FindSensorPairs(noVane);
  EXPECT_TRUE(m_unit.m_aSensorPairs.empty());
  CDataFrame& single = *testing::AddDataset(other, "Single", "2020-01-01T00:00:00Z", 4).m_pDataFrame;
  testing::AddColumn(single, "A", 3, 1, 50.0f);
  testing::AddColumn(single, "D", 5, 1, 50.0f);
  m_unit.FindSensorPairs(single);
  EXPECT_TRUE(m_unit.m_aSensorPairs.empty());
}

TEST_F(TowerDistortion, SeriesBehindTheComparisons) {
  m_unit.FindSensorPairs(*m_pFrame);
  // The first request computes the result. Pair 0 is WS80a with WS80b, the two speeds whose values
  // SetUp wrote.
  const CVizadivaTowerDistortion::SPeriodResults* whole = m_unit.GetWholePeriodResult(m_workbook, 0);
  ASSERT_NE(whole, nullptr);
  EXPECT_TRUE(whole->m_sLabel.empty());
  // Steps 2 (B = 0), 3 (no B) and 4 (no direction) are left out; step 1
  // (B < 0) is a difference without a ratio.
  const std::size_t used = TowerDistortion::kSteps - 3;
  // 8784 - 3 = 8781. Step 2 is left out of the differences too, although 8.0 - 0.0 could be formed
  // there.
  ASSERT_EQ(whole->m_afDifferences.size(), used);
  EXPECT_EQ(whole->m_afDirections.size(), used);
  // The ratios have one value fewer than the differences, so the two lists do not share an index;
  // that is why the ratios come with a direction list of their own.
  EXPECT_EQ(whole->m_afRatios.size(), used - 1);
  EXPECT_EQ(whole->m_afRatioDirections.size(), used - 1);
  // Index 1 is still step 1 here: 8.0 - (-0.5) = 8.5, at 5 degrees.
  EXPECT_EQ(whole->m_afDifferences[1], 8.5f);
  EXPECT_EQ(whole->m_afDirections[1], 5.0f);
  EXPECT_EQ(whole->m_afRatios[1], 8.0f / 7.5f);
  // Among the ratios, step 0 is followed directly by step 5, since steps 1 to 4 give none; its
  // direction is 5 * 5 = 25 degrees.
  EXPECT_EQ(whole->m_afRatioDirections[1], 25.0f);  // step 5
  EXPECT_EQ(whole->m_RatioBySector.m_aBins.size(), 72u);
  // The stored comparisons still name the pair.
  EXPECT_EQ(whole->m_RatioBySector.GetComparisonText(), "WS80a to WS80b");
  // Copying a CVizadivaDifferenceBySector does not carry its labels over and would leave the text
  // as '' and '', so this fails if a result is stored through a plain copy.
  EXPECT_EQ(whole->m_DifferenceBySector.GetComparisonText(), "'WS80a' and 'WS80b'");
  const auto* years = m_unit.GetPeriodResults(m_workbook, 0, CVizadivaTowerDistortion::kByYear);
  ASSERT_EQ(years->size(), 2u);
  EXPECT_EQ(years->front().m_RatioBySector.GetComparisonText(), "WS80a to WS80b");
  // The ratio's total leaves out step 2 but still counts step 1 with its negative speed: 8784 - 3
  // = 8781.
  EXPECT_EQ(whole->m_RatioBySector.m_iTotalOccurrences, used);
  // The difference also counts step 2, where B is 0. Only steps 3 and 4, which lack a value, are
  // missing: 8782.
  EXPECT_EQ(whole->m_DifferenceBySector.m_iTotalOccurrences, TowerDistortion::kSteps - 2);
  // There are three pairs, so index 3 is the first one past the end and gives null from both
  // functions.
  EXPECT_EQ(m_unit.GetWholePeriodResult(m_workbook, 3), nullptr);
  EXPECT_EQ(m_unit.GetPeriodResults(m_workbook, 3, CVizadivaTowerDistortion::kByYear), nullptr);
}

TEST_F(TowerDistortion, PeriodsComputedOnceWithTheirLabels) {
  m_unit.FindSensorPairs(*m_pFrame);
  const auto* years = m_unit.GetPeriodResults(m_workbook, 0, CVizadivaTowerDistortion::kByYear);
  ASSERT_NE(years, nullptr);
  ASSERT_EQ(years->size(), 2u);
  EXPECT_EQ((*years)[0].m_sLabel, "2019");
  EXPECT_EQ((*years)[1].m_sLabel, "2020");
  // The special values of SetUp all lie on 15 November, so the later periods are complete: 14 days
  // of 144 steps give 2016 differences for 2020.
  EXPECT_EQ((*years)[1].m_afDifferences.size(), 14u * 144u);
  const auto* months = m_unit.GetPeriodResults(m_workbook, 0, CVizadivaTowerDistortion::kByYearAndMonth);
  ASSERT_EQ(months->size(), 3u);
  EXPECT_EQ((*months)[0].m_sLabel, "2019 Nov");
  EXPECT_EQ((*months)[1].m_sLabel, "2019 Dec");
  EXPECT_EQ((*months)[2].m_sLabel, "2020 Jan");
  EXPECT_EQ((*months)[1].m_afDifferences.size(), 31u * 144u);

  // Asked again: the kept lists, even after the data changed.
  m_pFrame->FindColumnByID("WS80a")->GetValuesForWriting(TestWriteKey()).assign(TowerDistortion::kSteps, 9.0f);
  // Compares the addresses, not the contents: the second request has to return the very same list.
  EXPECT_EQ(m_unit.GetPeriodResults(m_workbook, 0, CVizadivaTowerDistortion::kByYear), years);
  // Still 8.0 - 7.5. A new computation from the changed column would give 9.0 - 7.5 = 1.5.
  EXPECT_EQ(years->front().m_afDifferences[0], 0.5f);
  // A new key empties them; the same key keeps them.
  CSensorPairData& pair = m_unit.m_aSensorPairs[0];
  pair.SetDirection(TriKey("Mast", "", "WD78"));
  EXPECT_EQ(pair.m_aByYear.size(), 2u);
  pair.SetSpeedB(TriKey("Mast", "", "WS80c"));
  EXPECT_TRUE(pair.m_aByYear.empty() && pair.m_aByYearAndMonth.empty() && pair.m_aWholePeriod.empty());

  // A filter of December only keeps the December months.
  CFilterCriteria december(m_workbook);
  // The month is set without a year. Only one December lies in the data, so one month is left, and
  // it is labelled with the year it was found in.
  december.GetTimeCriterionForChange().SetMonth(12);
  m_unit.m_pFilterCriteria = std::make_unique<CFilterCriteria>(december);
  // Drops whatever the pair may have kept under the earlier filter, so that the next request has
  // to compute with the new one.
  m_unit.m_aSensorPairs[1].ResetResults();
  months = m_unit.GetPeriodResults(m_workbook, 1, CVizadivaTowerDistortion::kByYearAndMonth);
  ASSERT_EQ(months->size(), 1u);
  EXPECT_EQ(months->front().m_sLabel, "2019 Dec");
  // The whole period takes its label from the criterion, which names no year, hence "Dec" and not
  // "2019 Dec".
  EXPECT_EQ(m_unit.GetWholePeriodResult(m_workbook, 1)->m_sLabel, "Dec");
}

// The years and months computed side by side equal one thread's, in order.
TEST_F(TowerDistortion, EveryCoreGivesTheOneThreadPeriods) {
  m_unit.FindSensorPairs(*m_pFrame);
  // Copied before either unit has computed a period, so the copy has no finished lists to hand
  // back and must do its own work.
  CVizadivaTowerDistortion serial(m_unit);
  for (const std::int32_t kind : {CVizadivaTowerDistortion::kByYear, CVizadivaTowerDistortion::kByYearAndMonth}) {
    const auto* a = m_unit.GetPeriodResults(m_workbook, 0, kind);
    const std::vector<CVizadivaTowerDistortion::SPeriodResults>* b = nullptr;
    {
      // Lives only to the end of this block, so the next kind is again computed by m_unit without
      // it.
      const utilities::CPiecesStayOnThisThread oneThread;
      b = serial.GetPeriodResults(m_workbook, 0, kind);
    }
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_EQ(a->size(), b->size());
    // With a single period there would be nothing to run side by side and no order to get wrong.
    ASSERT_GE(a->size(), 2u);
    for (std::size_t k = 0; k < a->size(); ++k) {
      EXPECT_EQ((*a)[k].m_sLabel, (*b)[k].m_sLabel);
      // Exact equality without a tolerance: the threads may change neither a value nor its place
      // in the list.
      EXPECT_EQ((*a)[k].m_afDifferences, (*b)[k].m_afDifferences) << k;
      EXPECT_EQ((*a)[k].m_afRatios, (*b)[k].m_afRatios) << k;
      EXPECT_EQ((*a)[k].m_RatioBySector.m_iTotalOccurrences, (*b)[k].m_RatioBySector.m_iTotalOccurrences) << k;
      ASSERT_EQ((*a)[k].m_RatioBySector.m_aBins.size(), (*b)[k].m_RatioBySector.m_aBins.size());
    }
  }
}

TEST(TowerDistortionLabels, PeriodOfTheTimeCriterion) {
  struct SCase {
    std::vector<CYearMonth> m_aMonths;
    const char* m_sLabel;
  };
  // A part given as -1 is open and is left out of the label, so (2019, -1) gives "2019". No month,
  // or more than one, gives an empty label, even when the months follow each other.
  const SCase cases[] = {
      {{CYearMonth(2019, 3)}, "2019 Mar"}, {{CYearMonth(2019, -1)}, "2019"}, {{CYearMonth(-1, 12)}, "Dec"},
      {{CYearMonth(-1, -1)}, ""},          {{}, ""},
      {{CYearMonth(2019, 3), CYearMonth(2019, 4)}, ""},
  };
  for (const SCase& c : cases) {
    CFilterCriterionTime criterion;
    criterion.m_yearMonths.m_aMonths = c.m_aMonths;
    EXPECT_EQ(CVizadivaTowerDistortion::GetPeriodLabel(criterion), c.m_sLabel);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
