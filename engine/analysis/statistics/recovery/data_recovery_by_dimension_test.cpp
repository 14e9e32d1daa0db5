/*
 * Checks the units that split data recovery by direction sector, by bins of a column and by
 * measurement height, against a synthetic mast whose step counts are known. Each test builds its
 * own mast and settings, runs Generate and compares the bins with totals worked out from the step
 * count, or with a direct count under an equivalent filter. Several tests run one unit twice or
 * more, so they also pin down what a refused run clears and what it leaves standing.
 */
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/analysis/statistics/recovery/data_recovery_test_helpers.h"
#include "engine/model/filters/data_recovery_count.h"
#include "engine/vocabulary/statistics/bin_settings.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CDataRecoveryMast;
using testing::kMastSteps;
using testing::kStepsPerDay;
using testing::Spd80Values;
using testing::Sum;

// Possible points count once per column and step, so two columns over the whole record give twice
// kMastSteps. That total is reached only if each step falls in exactly one sector.
TEST(DataRecoveryBySector, SectorsPartitionTheFilterOrNarrowItsOwnSector) {
  CDataRecoveryMast mast;
  CVizadivaSettings settings = mast.Settings({"Spd80", "Spd80b"});
  settings.m_kWDColumn = mast.Key("Dir");
  settings.m_iSectors = 4;
  CVizadivaDataRecoveryBySector unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  ASSERT_EQ(unit.m_aSectorBins.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Centres are spaced 360 / 4 = 90 degrees apart from north: 0, 90, 180 and 270.
    EXPECT_FLOAT_EQ(unit.m_aSectorBins[i].m_fSectorCentre, 90.0f * static_cast<float>(i));
    EXPECT_GT(unit.m_aSectorBins[i].m_nPossibleDataPoints, 0u);
  }
  EXPECT_EQ(Sum(unit.m_aSectorBins, &CVizadivaDataRecoveryBin::m_nPossibleDataPoints), 2 * kMastSteps);
  EXPECT_EQ(unit.m_OverallBin.m_nPossibleDataPoints, 2 * kMastSteps);

  // A sector the filter already asks for stays in every sector's filter;
  // the stored settings drop it.
  settings.m_FilterCriteria.AddDirectionSector(1, 4, mast.Key("Dir"));
  // The same unit runs again, so its earlier bins must be replaced and not added to.
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  // The filter's sector 1 and the bin's own sector must both hold. Bin 1 therefore equals the
  // overall count, and bin 0 asks for two sectors that share no step and gets zero.
  EXPECT_EQ(unit.m_aSectorBins[1].m_nPossibleDataPoints, unit.m_OverallBin.m_nPossibleDataPoints);
  EXPECT_EQ(Sum(unit.m_aSectorBins, &CVizadivaDataRecoveryBin::m_nPossibleDataPoints),
            unit.m_OverallBin.m_nPossibleDataPoints);
  EXPECT_EQ(unit.m_aSectorBins[0].m_nPossibleDataPoints, 0u);
  EXPECT_TRUE(unit.m_pSettings->m_FilterCriteria.m_sectorCriteria.m_aSectors.empty());

  // Three sectors are refused; the overall bin keeps the last run's counts.
  settings.m_iSectors = 3;
  // Read before the refused run, because the unit is reused and this run must not touch the
  // overall bin.
  const std::uint64_t overall = unit.m_OverallBin.m_nPossibleDataPoints;
  EXPECT_FALSE(unit.Generate(mast.m_workbook, settings));
  EXPECT_TRUE(unit.m_aSectorBins.empty());
  EXPECT_EQ(unit.m_OverallBin.m_nPossibleDataPoints, overall);
}

// The bin column only decides where the edges lie. The recovery counted is that of Spd80, so the
// overall bin has the same valid count in every case, even when the bin column holds no value.
TEST(DataRecoveryByBin, AutomaticBinsOfTheBinColumn) {
  CDataRecoveryMast mast;
  CDataColumn& empty = testing::AddColumn(mast.m_frame, "Empty", 6, 1);
  // One missing value per step keeps the column as long as the record while leaving it no range to
  // derive bins from.
  empty.GetValuesForWriting(TestWriteKey()).assign(kMastSteps, MissingValue);
  struct SCase {
    const char* m_sBinColumn;
    float m_fMinimum, m_fMaximum;
  };
  // Directions 0 to 359, a complete column of ones, a column without values.
  const SCase cases[] = {{"Dir", 0.0f, 359.0f}, {"Spd80b", 1.0f, 1.0f}, {"Empty", 0.0f, 0.0f}};
  // The last two cases have a range of zero width, where the edges must still come out as the
  // shared function gives them for equal limits.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sBinColumn);
    CVizadivaSettings settings = mast.Settings({"Spd80"});
    settings.m_kBinColumn = mast.Key(c.m_sBinColumn);
    settings.m_BinSettings.m_fBinWidth = COptionalFloat(1.0f, true);  // never used here
    CVizadivaDataRecoveryByBin unit;
    ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
    std::vector<float> edges;
    // The expected edges use default bin settings, so a unit that took up the width set above
    // would not match them. Both sides call the same function, which is why the floats can be
    // compared exactly.
    CalculateBinEdges(c.m_fMinimum, c.m_fMaximum, 40, 70, CBinSettings(), edges);
    EXPECT_EQ(unit.m_afBinEdges, edges);
    ASSERT_EQ(unit.m_aBins.size() + 1, edges.size());
    EXPECT_EQ(unit.m_sBinColumnLabel, mast.m_frame.FindColumnByID(c.m_sBinColumn)->GetLabel(false));
    EXPECT_EQ(unit.m_OverallBin.m_nValidDataPoints, Spd80Values(0, kMastSteps));
    EXPECT_FLOAT_EQ(unit.m_afColumnHeights[0], 80.0f);
  }
  // Bins of every direction cover the whole filter.
  CVizadivaSettings settings = mast.Settings({"Spd80"});
  settings.m_kBinColumn = mast.Key("Dir");
  CVizadivaDataRecoveryByBin unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  // With one counted column the sum is kMastSteps only if each direction lands in one bin: a
  // reading on an edge must not count twice, nor the highest one drop out.
  EXPECT_EQ(Sum(unit.m_aBins, &CVizadivaDataRecoveryBin::m_nPossibleDataPoints), kMastSteps);
  settings.m_kBinColumn = mast.Key("nowhere");
  EXPECT_FALSE(unit.Generate(mast.m_workbook, settings));
  // The dataset and the column exist here and only the revision does not, so falling back to the
  // current frame would wrongly succeed.
  settings.m_kBinColumn = TriKey("Mast", "rev-none", "Dir");
  EXPECT_FALSE(unit.Generate(mast.m_workbook, settings));
}

// Each sector and bin counts as its condition alone gives it, also where
// the column the condition reads carries a flag the filter leaves out.
TEST(DataRecoveryBySectorAndBin, EachBinCountsAsItsConditionAlone) {
  CDataRecoveryMast mast;
  // The segment includes both ends, so it flags steps 144 to 287, the whole second day. Spd60 is
  // iced on the first day, so the two flags hit different days and their effects can be told apart
  // in the sum at the end.
  mast.m_frame.FindColumnByID("Dir")
      ->GetFlaggedSegmentsForWriting(TestWriteKey())
      .SetChain("Icing", CSegmentChain(mast.m_frame, CSegment(kStepsPerDay, 2 * kStepsPerDay - 1)));
  CVizadivaSettings settings = mast.Settings({"Spd80", "Spd60"});
  settings.m_FilterCriteria.m_flagCriterion = CFilterCriterionFlag(mast.m_workbook);
  settings.m_kWDColumn = mast.Key("Dir");
  settings.m_iSectors = 8;
  // Sectors and bins read the same flagged column, so both kinds of condition meet the iced day.
  settings.m_kBinColumn = mast.Key("Dir");
  CVizadivaDataRecoveryBySector bySector;
  CVizadivaDataRecoveryByBin byBin;
  ASSERT_TRUE(bySector.Generate(mast.m_workbook, settings));
  ASSERT_TRUE(byBin.Generate(mast.m_workbook, settings));
  // Counts the same two columns with the same chosen flags directly under a given filter, which
  // gives a reference that does not pass through the units.
  const auto expectCounts = [&](const CFilterCriteria& filter, const CVizadivaDataRecoveryBin& bin) {
    std::uint64_t possible = 0;
    std::uint64_t valid = 0;
    std::vector<std::uint64_t> byColumn;
    CountDataRecovery(mast.m_frame, {"Spd80", "Spd60"}, settings.m_aidSelectedFlags, filter, possible, valid, byColumn);
    EXPECT_EQ(bin.m_nPossibleDataPoints, possible);
    EXPECT_EQ(bin.m_nValidDataPoints, valid);
  };
  for (std::uint64_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // A fresh copy for each sector; adding to one shared filter would pile up conditions that
    // exclude each other.
    CFilterCriteria filter(settings.m_FilterCriteria);
    filter.AddDirectionSector(i, 8, mast.Key("Dir"));
    expectCounts(filter, bySector.m_aSectorBins[i]);
  }
  for (std::size_t i = 0; i < byBin.m_aBins.size(); ++i) {
    SCOPED_TRACE(i);
    CFilterCriteria filter(settings.m_FilterCriteria);
    // Neighbouring bins share an edge value, so the limits must be treated here exactly as the
    // unit treats them for the counts to agree.
    filter.AddDataCriterionBetween(mast.Key("Dir"), byBin.m_afBinEdges[i], byBin.m_afBinEdges[i + 1], true);
    expectCounts(filter, byBin.m_aBins[i]);
  }
  // The filter's flags leave Spd60's iced first day out of every column's
  // valid points, and the direction's iced second day too: an iced reading
  // of the column the sectors read selects no step.
  EXPECT_EQ(Sum(bySector.m_aSectorBins, &CVizadivaDataRecoveryBin::m_nValidDataPoints),
            Spd80Values(0, kMastSteps) - Spd80Values(0, 2 * kStepsPerDay) + kMastSteps - 2 * kStepsPerDay);
}

// Five columns give three levels: Spd60 at 60, Dir at 78, and Spd80 with Spd80b at 80. Batt
// belongs to no level. 78 and 80 differ by about 2.5 percent, far beyond the 1e-4 tolerance, so
// they stay apart.
TEST(DataRecoveryByHeight, LevelsWithinTheToleranceAscending) {
  CDataRecoveryMast mast;
  CVizadivaSettings settings = mast.Settings({"Spd80", "Batt", "Dir", "Spd60", "Spd80b"});
  // The filter's own flags would leave the icing out; the unit counts by
  // the chosen flags alone.
  settings.m_FilterCriteria.m_flagCriterion.m_bApply = true;
  settings.m_aidSelectedFlags = {kUnflaggedDataFlagID, "Icing"};
  CVizadivaDataRecoveryByHeight unit;
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  ASSERT_EQ(unit.m_aHeightBins.size(), 3u);
  EXPECT_FLOAT_EQ(unit.m_aHeightBins[0].first, 60.0f);
  EXPECT_FLOAT_EQ(unit.m_aHeightBins[1].first, 78.0f);
  EXPECT_FLOAT_EQ(unit.m_aHeightBins[2].first, 80.0f);
  // Spd60 has a value at every step, so with icing among the chosen flags its iced day counts as
  // valid too.
  EXPECT_EQ(unit.m_aHeightBins[0].second.m_nValidDataPoints, kMastSteps);
  const CVizadivaDataRecoveryBin& eighty = unit.m_aHeightBins[2].second;
  // Only the level's own two columns count here, not the five of the settings.
  EXPECT_EQ(eighty.m_nPossibleDataPoints, 2 * kMastSteps);
  ASSERT_EQ(eighty.m_aColumns.size(), 2u);
  // Within a level the columns keep the order of the settings' keys, so Spd80 comes first.
  EXPECT_EQ(eighty.m_aColumns[1].m_kColumn, mast.Key("Spd80b"));
  EXPECT_FALSE(unit.m_sHeightUnits.empty());

  settings.m_aidSelectedFlags = {kUnflaggedDataFlagID};
  ASSERT_TRUE(unit.Generate(mast.m_workbook, settings));
  // Without icing among the chosen flags the iced day drops out: 12528 - 144 = 12384 valid points.
  EXPECT_EQ(unit.m_aHeightBins[0].second.m_nValidDataPoints, kMastSteps - kStepsPerDay);
  // Only a battery voltage: no level.
  EXPECT_FALSE(unit.Generate(mast.m_workbook, mast.Settings({"Batt"})));
  // The unit held three levels from the run before, so a refused run must empty the list.
  EXPECT_TRUE(unit.m_aHeightBins.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
