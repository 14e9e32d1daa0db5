/*
 * Checks that the measured target and its extension are compared only when an up-to-date extension
 * exists, and that the figures of both sides then agree. The fixture builds a workbook with a
 * constant speed, and Extend creates the extension, so a test decides for itself whether there is
 * anything to compare. With one constant speed the expected means are known exactly, and the
 * counts show how many extended steps hold values. The last part of the second test alters the
 * extended column's units, so it has to come after the checks that need matching units.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

// Four days of ten-minute target speeds of 36 km/h against hourly
// reference speeds, extended over six days from 30 April with the
// measured values copied in over the four days.
class ExtensionComparisons : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pAdjustment = testing::AddSpeedPair(m_workbook, [](std::size_t) { return 36.0f; }).m_pAdjustment;
  }

  // The order matters: the dataset must exist before values are copied into it, and the statistics
  // are updated last because a comparison is refused while they are out of date.
  void Extend() {
    const CDataFrame& target =
        *m_pAdjustment->GetDataFrame(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME);
    CMCPOutputs& outputs = m_pAdjustment->m_outputs;
    outputs.CreateExtendedDataset(target, CDateRange(T("2020-04-30T00:00:00Z"), T("2020-05-06T00:00:00Z")),
                                  *m_pAdjustment);
    // The steps are hourly and the last index is included, so 0 to 95 gives 96 steps, or four full
    // days.
    outputs.CopyMeasuredValues(3, target, "WS", CSegmentChain(target, CSegment(0, 4 * 24 - 1)));
    outputs.UpdateStatistics(*m_pAdjustment);
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

TEST_F(ExtensionComparisons, NothingBeforeTheExtension) {
  CVizadivaDiurnalProfile measured;
  CVizadivaDiurnalProfile extended;
  // Only SetUp has run, so HasResultsToCompare is false and both calculations return before
  // filling anything.
  EXPECT_FALSE(m_pAdjustment->CalculateDiurnalProfiles(measured, extended));
  CVizadivaFrequencyByBin measuredBins;
  CVizadivaFrequencyByBin extendedBins;
  EXPECT_FALSE(m_pAdjustment->CalculateFrequencyDistributions(measuredBins, extendedBins));
}

// Both sides in m/s; the extension's distribution on the measured bins.
TEST_F(ExtensionComparisons, MeasuredAgainstExtended) {
  Extend();
  CVizadivaDiurnalProfile measured;
  CVizadivaDiurnalProfile extended;
  ASSERT_TRUE(m_pAdjustment->CalculateDiurnalProfiles(measured, extended));
  // 36 km/h divided by 3.6 is 10 m/s, so this also shows that the conversion took place.
  EXPECT_NEAR(measured.m_aHours[5].m_fMean, 10.0f, 1e-4f);
  EXPECT_NEAR(extended.m_aHours[5].m_fMean, 10.0f, 1e-4f);
  // Each of the four copied days holds this hour once. The two further days of the extension add
  // nothing to the count.
  EXPECT_EQ(extended.m_aHours[5].m_nCount, 4u);
  CVizadivaSingleMonthlyProfile measuredMonths;
  CVizadivaSingleMonthlyProfile extendedMonths;
  ASSERT_TRUE(m_pAdjustment->CalculateMonthlyProfiles(measuredMonths, extendedMonths));
  EXPECT_NEAR(extendedMonths.m_aMonths[4].m_fMean, 10.0f, 1e-4f);

  CVizadivaFrequencyByBin measuredBins;
  CVizadivaFrequencyByBin extendedBins;
  ASSERT_TRUE(m_pAdjustment->CalculateFrequencyDistributions(measuredBins, extendedBins));
  ASSERT_GE(measuredBins.m_afEdges.size(), 2u);
  EXPECT_EQ(extendedBins.m_afEdges, measuredBins.m_afEdges);
  // Values outside the edges are added back, so the sum covers each extended value wherever the
  // measured edges lie: 4 days of 24 hours make 96.
  EXPECT_EQ(std::accumulate(extendedBins.m_anCounts.begin(), extendedBins.m_anCounts.end(), std::uint64_t{0}) +
                extendedBins.m_nOutside,
            4u * 24u);
  EXPECT_EQ(extendedBins.m_Weibull.m_fK, 2.0f);
  EXPECT_EQ(extendedBins.m_iUnits, measuredBins.m_iUnits);

  // The comparison page's date range narrows neither side.
  m_pAdjustment->SetComparisonDateRange(CDateRange(T("2020-05-01T00:00:00Z"), T("2020-05-02T00:00:00Z")));
  // Passing true switches the restriction on while keeping the range just set; the one day would
  // leave 24 values if it applied. The result objects are reused, so counts that piled up over
  // calls would give 192 instead of 96.
  m_pAdjustment->m_comparisonDateRange = COptionalDateRange(m_pAdjustment->m_comparisonDateRange.GetRange(), true);
  ASSERT_TRUE(m_pAdjustment->CalculateFrequencyDistributions(measuredBins, extendedBins));
  EXPECT_EQ(std::accumulate(extendedBins.m_anCounts.begin(), extendedBins.m_anCounts.end(), std::uint64_t{0}) +
                extendedBins.m_nOutside,
            4u * 24u);

  // An extension in other units than the target's is not compared.
  m_pAdjustment->m_outputs.m_pExtendedDataset->m_pDataFrame->FindColumnByID("Extended speed - LLS")
      ->GetUnitsForWriting(TestWriteKey())
      .m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  // Only the extended column's unit code was changed, to m/s against the target's km/h, and that
  // alone is enough for a refusal.
  EXPECT_FALSE(m_pAdjustment->CalculateFrequencyDistributions(measuredBins, extendedBins));
}

}  // namespace
}  // namespace aeolyx_engine_lib
