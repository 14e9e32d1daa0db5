// Data recovery, flagged records, flag statistics and the summary tables of
// the three real logger files imported into one workbook: the generic and
// the Campbell mast (195 ten-minute steps, each channel missing the seven
// steps of the file's hour without stamps) and the NRG export (240 complete
// one-minute steps). Flag rules then flag the generic mast's 80 m speed
// above 10 m/s as "Icing" (75 steps) and its 60 m speed below 7 m/s as
// "Tower shading" (50 steps), both left out of calculations.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/flags/flag_statistics.h"
#include "engine/analysis/statistics/flags/flagged_records.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/workhorses/mean_of_monthly_means.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_execution.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/settings/shared_label_texts.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// Builds one workbook for the whole suite, imports the files and runs two flag rules on the
// generic mast, then lets each test generate its tables from that shared state. Expected counts
// are put together from the constants here, so a change to a test file or a rule limit shows up in
// many tests at once. The generic mast is the flagged one; the Campbell mast and the NRG export
// stay unflagged and serve where full counts are wanted. Tests may run in any order, so one that
// alters the workbook has to put it back.
constexpr std::int64_t kTableSteps = 195;
// The steps that hold a value: 195 less the 7 of kTableGap.
constexpr std::int64_t kTableValues = 188;
// Both ends are included, so indexes 2 to 8 are 7 steps. With step 2 at 15:50, the record starts
// at 15:30.
const CSegment kTableGap(2, 8);  // 15:50 to 16:50 of the first day
// No step carries both flags, which is why the tests may subtract kIced and kShaded one after the
// other without counting a step twice.
constexpr std::int64_t kIced = 75;
constexpr std::int64_t kShaded = 50;
const char* const kGeneric = "mast_10min_demo";
const char* const kCampbell = "toa5_mast_demo";
const char* const kNrg = "Tech Services test";

// Makes a rule with a single criterion whose limiting column is also the column to flag, so a step
// is flagged on account of its own value.
CFlagRuleDefinition Rule(const std::string& columnID, EComparison comparison, float limit, const std::string& flagID) {
  CFlagRuleDefinition rule;
  rule.m_sName = columnID;
  rule.m_idFlag = flagID;
  // The reference points into the rule's own vector and holds only until that vector grows, so
  // another criterion would have to be added after this one is filled in.
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_eComparison = comparison;
  criterion.m_fParameter1 = limit;
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", columnID));
  rule.SetColumnsToFlag({columnID});
  return rule;
}

class ImportedTables : public ::testing::Test {
 protected:
  // GoogleTest calls this once, before the first test of the suite, so the import and the flagging
  // are not repeated per test.
  static void SetUpTestSuite() {
    s_pWorkbook = std::make_unique<CWorkbook>();
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {testing::TestDataPath("generic/mast_10min_demo.csv"),
                         testing::TestDataPath("campbell/toa5_mast_demo.csv"),
                         testing::TestDataPath("nrg/004310_2022-03-17_06.10_000836_meas.txt")};
    AddDataToWorkbook(*s_pWorkbook, request, {});
    CDataFrame& generic = *s_pWorkbook->FindDataset(kGeneric)->m_pDataFrame;
    // Both rules run through this one changer, which goes out of scope at the end of the function,
    // before any test reads the frame.
    CDataFrameChangerComplete changer(generic);
    CModResultsExecuteFlagRules results;
    ExecuteFlagRules(changer, results, Rule("Spd80mN", EComparison::GREATER_THAN, 10.0f, "Icing"),
                     CFilterCriteria(generic), {}, "");
    ExecuteFlagRules(changer, results, Rule("Spd60mS", EComparison::LESS_THAN, 7.0f, "Tower shading"),
                     CFilterCriteria(generic), {}, "");
  }
  // Frees the workbook when the last test is done instead of leaving it to the destruction of
  // statics at program exit.
  static void TearDownTestSuite() { s_pWorkbook.reset(); }

  // Checks before each test that the import reached the last of the three files. A fatal failure
  // here keeps the test body from running.
  void SetUp() override { ASSERT_NE(s_pWorkbook->FindDataset(kNrg), nullptr); }

  static const CWorkbook& Workbook() { return *s_pWorkbook; }
  // Gives a reference into the shared workbook, so it must not outlive the suite. The dataset has
  // to exist, as the result of the lookup is dereferenced at once.
  static const CDataFrame& Frame(const char* datasetID) { return *Workbook().GetDataset(datasetID)->m_pDataFrame; }
  static TriKey Key(const char* datasetID, const std::string& columnID) { return TriKey(datasetID, "", columnID); }

  static inline std::unique_ptr<CWorkbook> s_pWorkbook;
};

// Segments, gaps, possible and valid steps of a row.
struct SFigures {
  // Segments and gaps alternate, so their counts differ by one at most: a gap in the middle gives
  // 2 and 1, a complete column 1 and 0, a column that starts valid and ends in a gap equal counts.
  std::size_t m_nSegments;
  std::size_t m_nGaps;
  // Possible steps include those in gaps, valid ones do not, so recovery is valid over possible,
  // as in 188 / 195.
  std::uint64_t m_nPossible;
  std::int64_t m_nValid;
};

void ExpectFigures(const CDataCoverageInfo& row, const SFigures& expected) {
  // Adds the row's label to any failure below, since the function is called for several rows.
  SCOPED_TRACE(row.m_sLabel);
  EXPECT_TRUE(row.m_bValid);
  EXPECT_EQ(row.m_Chain.GetSegmentCount(), expected.m_nSegments);
  EXPECT_EQ(row.m_GapChain.GetSegmentCount(), expected.m_nGaps);
  EXPECT_EQ(row.GetPossibleCount(), expected.m_nPossible);
  EXPECT_EQ(row.m_Chain.GetNumberOfTimeSteps(), expected.m_nValid);
}

TEST_F(ImportedTables, RecoveryOfTheThreeFiles) {
  // The coverage rows come in the order of these keys, not in the order of import: Campbell is row
  // 0 although the generic file was read first.
  const std::vector<TriKey> keys = {Key(kCampbell, "Spd80mN"), Key(kGeneric, "Dir78mS"),
                                    Key(kNrg, "Ch2_Anem_85.00m_S_Avg")};
  CVizadivaDataRecoveryStats unit;
  unit.Generate(Workbook(), keys, CFilterCriteria(Workbook()), false);
  ASSERT_EQ(unit.m_aCoverage.size(), 3u);
  // Three datasets: each label starts with its dataset's nickname.
  EXPECT_EQ(unit.m_aCoverage[0].m_sLabel.rfind(Frame(kCampbell).GetMetadata().m_sNickname, 0), 0u);
  EXPECT_EQ(unit.m_aCoverage[1].m_iColor, static_cast<std::int32_t>(Frame(kGeneric).GetMetadata().m_crColor));
  // The hour without stamps is the one gap of each mast; 188 of 195 steps
  // (96.41 %).
  ExpectFigures(unit.m_aCoverage[0], {2, 1, kTableSteps, kTableValues});
  // The counts alone would also fit a gap elsewhere, so its exact position is compared as well.
  EXPECT_EQ(unit.m_aCoverage[0].m_GapChain.GetSegments(), std::vector<CSegment>{kTableGap});
  ExpectFigures(unit.m_aCoverage[1], {2, 1, kTableSteps, kTableValues});
  ExpectFigures(unit.m_aCoverage[2], {1, 0, 240, 240});
  // Without a date restriction in the filter the unit has no date range, unlike in the evening
  // case of the next test.
  EXPECT_FALSE(unit.m_DateRange.GetStart().IsValid());

  // Together, the files' periods (2016 and 2022) share no step.
  for (const std::int32_t mode : {CConcurrencyRequirement::WITHIN_DATASETS, CConcurrencyRequirement::ACROSS_DATASETS}) {
    // A fresh filter for each mode, while the unit is reused: Generate must replace the earlier
    // rows, not add to them.
    CFilterCriteria together(Workbook());
    together.m_concurrency.m_iMode = mode;
    unit.Generate(Workbook(), keys, together, false);
    for (const CDataCoverageInfo& row : unit.m_aCoverage) {
      // The two masts do overlap in January 2016; it is the NRG key that empties the rows.
      // WITHIN_DATASETS is expected to do so too, although each dataset supplies just one key
      // here.
      EXPECT_EQ(row.m_Chain.GetNumberOfTimeSteps(), 0) << mode;
    }
  }
}

TEST_F(ImportedTables, RecoveryOfTheFlaggedMastByConcurrency) {
  const std::vector<std::string> ids = {"Spd80mN", "Spd60mS", "Dir78mS"};
  // 188 - 75 - 50 = 63 steps at which all three columns are valid. The vane has no flags and takes
  // nothing away.
  const std::int64_t common = kTableValues - kIced - kShaded;
  const struct {
    std::int32_t m_iMode;
    // In the order of ids: 113, 138 and 188 when the columns do not restrict each other, 63 for
    // each when they do.
    std::int64_t m_nValid[3];
  } cases[] = {
      {CConcurrencyRequirement::NONE, {kTableValues - kIced, kTableValues - kShaded, kTableValues}},
      {CConcurrencyRequirement::WITHIN_LAYERS, {kTableValues - kIced, kTableValues - kShaded, kTableValues}},
      {CConcurrencyRequirement::WITHIN_DATASETS, {common, common, common}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_iMode);
    CFilterCriteria filter(Frame(kGeneric));
    filter.m_concurrency.m_iMode = c.m_iMode;
    CVizadivaDataRecoveryStats unit;
    unit.Generate(Frame(kGeneric), ids, filter);
    ASSERT_EQ(unit.m_aCoverage.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // Concurrency lowers the valid steps but not the possible ones, so the iced speed stands at
      // 113 of 195, about 58 %, when no concurrency is asked for.
      EXPECT_EQ(unit.m_aCoverage[i].GetPossibleCount(), static_cast<std::uint64_t>(kTableSteps));
      EXPECT_EQ(unit.m_aCoverage[i].m_Chain.GetNumberOfTimeSteps(), c.m_nValid[i]) << ids[i];
    }
  }
  // Every column of the frame; the iced steps split the 80 m speed, which
  // ends iced.
  CVizadivaDataRecoveryStats unit;
  unit.Generate(Frame(kGeneric), CFilterCriteria(Frame(kGeneric)));
  ASSERT_EQ(unit.m_aCoverage.size(), Frame(kGeneric).GetColumnIDs().size());
  const std::vector<std::string> all = Frame(kGeneric).GetColumnIDs();
  // Rows follow the order of GetColumnIDs, so a column's position in that list is its row. The
  // name must be in the list, or the index would lie past the last row.
  ExpectFigures(unit.m_aCoverage[std::find(all.begin(), all.end(), "Spd80mN") - all.begin()],
                {6, 6, kTableSteps, kTableValues - kIced});

  // 16:00 to midnight of the first day: 48 possible steps, six of them in
  // the gap.
  CFilterCriteria evening(Frame(kGeneric));
  // The end is exclusive: 8 hours of 6 steps each make 48, from step 3 to step 50.
  evening.GetTimeCriterionForChange().RestrictToDateRange(
      CDateRange(testing::T("2016-01-09T16:00:00"), testing::T("2016-01-10T00:00:00")));
  unit.Generate(Frame(kGeneric), ids, evening);
  EXPECT_TRUE(unit.m_DateRange == CDateRange(testing::T("2016-01-09T16:00:00"), testing::T("2016-01-10T00:00:00")));
  // The range begins inside the gap: steps 3 to 8 are missing and steps 9 to 50 form the one
  // segment of 42.
  ExpectFigures(unit.m_aCoverage[2], {1, 1, 48, 42});
  // Three of the 42 steps are iced.
  EXPECT_EQ(unit.m_aCoverage[0].m_Chain.GetNumberOfTimeSteps(), 39);
  EXPECT_EQ(unit.m_aCoverage[1].m_Chain.GetNumberOfTimeSteps(), 42 - 15);
  evening.m_concurrency.m_iMode = CConcurrencyRequirement::ACROSS_DATASETS;
  unit.Generate(Frame(kGeneric), ids, evening);
  // The date range set above still applies, as only the mode was changed: 42 - 3 iced - 15 shaded
  // = 24.
  EXPECT_EQ(unit.m_aCoverage[1].m_Chain.GetNumberOfTimeSteps(), 24);
}

TEST_F(ImportedTables, FlaggedRecordsAndFlagStatistics) {
  CVizadivaSettings settings(*Workbook().GetDataset(kGeneric));
  CVizadivaFlaggedRecords records;
  ASSERT_TRUE(records.Generate(Workbook(), settings));
  // The order gives the second index of m_counts below: 0 is unflagged, 1 is "Icing", 2 is "Tower
  // shading".
  EXPECT_EQ(records.m_asFlagIDs, (std::vector<std::string>{kUnflaggedDataFlagID, "Icing", "Tower shading"}));
  // Finds a column's row by its label. When there is none, it returns the number of columns, one
  // past the last row, which is what the check below rules out.
  const auto row = [&records](const std::string& label) {
    const auto found = std::find_if(records.m_aColumns.begin(), records.m_aColumns.end(),
                                    [&label](const auto& column) { return column.m_sLabel == label; });
    return static_cast<std::size_t>(found - records.m_aColumns.begin());
  };
  const std::size_t speed80 = row(Frame(kGeneric).FindColumnByID("Spd80mN")->GetLabel(false));
  const std::size_t speed60 = row(Frame(kGeneric).FindColumnByID("Spd60mS")->GetLabel(false));
  ASSERT_LT(speed60, records.m_aColumns.size());
  // Only steps with a value are counted: 113 unflagged and 75 iced make 188, without the 7 missing
  // ones.
  EXPECT_EQ(records.m_counts(speed80, 0), kTableValues - kIced);
  EXPECT_EQ(records.m_counts(speed80, 1), kIced);
  EXPECT_EQ(records.m_counts(speed80, 2), 0);
  EXPECT_EQ(records.m_counts(speed60, 0), kTableValues - kShaded);
  EXPECT_EQ(records.m_counts(speed60, 2), kShaded);

  // The record lies in January 2016. "Tower shading", on another column
  // only, is listed by month with zeros and left out by year.
  const TriKey key = Key(kGeneric, "Spd80mN");
  const CFilterCriteria filter(Frame(kGeneric));
  CVizadivaMonthlyFlagStatistics monthly;
  // With the last argument false, January 2016 is the only row although the flags without steps
  // keep their column.
  ASSERT_TRUE(monthly.Generate(Workbook(), key, filter, false));
  EXPECT_EQ(monthly.m_aiRowYears, std::vector<std::int64_t>{2016});
  EXPECT_EQ(monthly.m_aiRowMonths, std::vector<std::int64_t>{1});
  EXPECT_EQ(monthly.m_asFlagIDs, records.m_asFlagIDs);
  EXPECT_EQ(monthly.m_Counts(0, 0), kTableValues - kIced);
  EXPECT_EQ(monthly.m_Counts(0, 1), kIced);
  EXPECT_EQ(monthly.m_Counts(0, 2), 0);
  // One total per flag, in the order of m_asFlagIDs. With a single month they equal row 0.
  EXPECT_EQ(monthly.m_anFlagTotals, (std::vector<std::uint64_t>{kTableValues - kIced, kIced, 0}));
  ASSERT_TRUE(monthly.Generate(Workbook(), key, filter, true));
  EXPECT_EQ(monthly.m_Counts(0, 1), kIced);
  // With the last argument true there is also a second row, which holds 0 as the record has no
  // data outside January.
  EXPECT_EQ(monthly.m_Counts(1, 1), 0);
  CVizadivaAnnualFlagStatistics annual;
  ASSERT_TRUE(annual.Generate(Workbook(), key, filter));
  EXPECT_EQ(annual.m_aiRowYears, std::vector<std::int64_t>{2016});
  // The flag without steps has no column here, so an index into the annual counts need not mean
  // the same flag as in the monthly ones. "Icing" keeps index 1 because the flag left out comes
  // after it.
  EXPECT_EQ(annual.m_asFlagIDs, (std::vector<std::string>{kUnflaggedDataFlagID, "Icing"}));
  EXPECT_EQ(annual.m_Counts(0, 1), kIced);
}

TEST_F(ImportedTables, WorkbookAndMonitoringLocationSummaries) {
  // The import tells each mast's kind, so each is a monitoring location:
  // the two up to 80 m tubular, the NRG mast's 85 m lattice.
  EXPECT_EQ(Frame(kGeneric).GetMetadata().m_eStationType, static_cast<std::int32_t>(EDatasetType::TMT));
  EXPECT_EQ(Frame(kCampbell).GetMetadata().m_eStationType, static_cast<std::int32_t>(EDatasetType::TMT));
  EXPECT_EQ(Frame(kNrg).GetMetadata().m_eStationType, static_cast<std::int32_t>(EDatasetType::LMT));
  CVizadivaWRADatasetsSummary locations;
  ASSERT_TRUE(locations.Generate(Workbook(), CVizadivaSettings()));
  ASSERT_EQ(locations.m_aRows.size(), 3u);
  // A dataset of another kind is none.
  const auto typeOf = [](const char* id) -> std::int32_t& {
    return s_pWorkbook->FindDataset(id)->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_eStationType;
  };
  typeOf(kCampbell) = static_cast<std::int32_t>(EDatasetType::OTHER);
  ASSERT_TRUE(locations.Generate(Workbook(), CVizadivaSettings()));
  // The type is put back before the rows are looked at, because an ASSERT that fails there returns
  // from the test at once and later tests would see the Campbell mast as another kind.
  typeOf(kCampbell) = static_cast<std::int32_t>(EDatasetType::TMT);
  // With the Campbell mast left out, the generic mast is row 0 and the NRG mast moves up to row 1.
  ASSERT_EQ(locations.m_aRows.size(), 2u);
  const auto& mast = locations.m_aRows[0];
  // One height per speed column, not per level, so the two booms list each height twice.
  EXPECT_EQ(mast.m_afSpeedHeights, (std::vector<float>{80.0f, 80.0f, 60.0f, 60.0f, 40.0f, 40.0f}));
  EXPECT_EQ(mast.m_afDirectionHeights, (std::vector<float>{78.0f, 58.0f, 38.0f}));
  EXPECT_EQ(mast.m_afTemperatureHeights, std::vector<float>{2.0f});
  EXPECT_TRUE(mast.m_afPressureHeights.empty());  // "P2m" is read as no known type
  // The vanes sit 2 m below the speeds, at 78, 58 and 38 m against 80, 60 and 40 m.
  EXPECT_FALSE(mast.m_bSameSpeedAndDirectionHeights);
  const auto& nrg = locations.m_aRows[1];
  EXPECT_EQ(nrg.m_idDataset, kNrg);
  EXPECT_EQ(nrg.m_afSpeedHeights.front(), 85.0f);
  EXPECT_EQ(nrg.m_afDirectionHeights, std::vector<float>{10.0f});
  EXPECT_EQ(nrg.m_afTemperatureHeights, std::vector<float>{40.0f});

  CVizadivaWorkbookSummary summary;
  ASSERT_TRUE(summary.Generate(Workbook(), CVizadivaSettings()));
  ASSERT_EQ(summary.m_aRows.size(), 3u);
  // The file's columns and the automatic ones (a turbulence intensity and a
  // power density per speed, the air density) at every step.
  EXPECT_EQ(summary.m_aRows[0].m_nDataPoints, (29 + 13) * kTableSteps);
  EXPECT_EQ(summary.m_aRows[1].m_nDataPoints, (31 + 13) * kTableSteps);
  EXPECT_EQ(summary.m_aRows[2].m_nDataPoints, (63 + 9) * 240);
  // 1950 minutes over a year of 365.24 days, about 0.0037.
  EXPECT_FLOAT_EQ(summary.m_aRows[1].m_fYears, static_cast<float>(kTableSteps * 10.0 / (24 * 60 * 365.24)));
  // 86 * 195 + 72 * 240 = 16770 + 17280 = 34050, the sum of the three rows.
  EXPECT_EQ(summary.m_nTotalDataPoints, (44 + 42) * kTableSteps + 72 * 240);
}

TEST_F(ImportedTables, ColumnEnvironmentAndChannelSummaries) {
  CVizadivaSettings settings(*Workbook().GetDataset(kNrg));
  CVizadivaDataColumns columns;
  ASSERT_TRUE(columns.Generate(Workbook(), settings));
  const auto& speed = columns.m_aRows.front();
  EXPECT_EQ(speed.m_Stats.m_nCount, 240u);
  EXPECT_FLOAT_EQ(speed.m_Stats.m_fMean, 0.139f);
  // The colour here is that of the measurement type, whereas the recovery rows above take their
  // dataset's colour.
  EXPECT_EQ(speed.m_iColor, static_cast<std::int32_t>(GetMeasurementTypeColor(EMeasurementType::HWS)));

  CVizadivaEnvironmentalSummary environment;
  ASSERT_TRUE(environment.Generate(Workbook(), settings));
  EXPECT_EQ(environment.m_Temperature.m_kColumn.m_sColumnID, "Ch13_Analog_40.00m_N_Avg_C");
  EXPECT_EQ(environment.m_Temperature.m_Stats.m_nCount, 240u);
  EXPECT_FLOAT_EQ(environment.m_Temperature.m_fHeight, 40.0f);
  // The export has no humidity column, so the key stays empty, yet the entry still carries its
  // unit.
  EXPECT_TRUE(environment.m_Humidity.m_kColumn.m_sColumnID.empty());
  EXPECT_EQ(environment.m_Humidity.m_iUnits, ToCode(EUnit::PERCENT));

  // The export's sensor table: serial numbers and slopes, a vane offset.
  CVizadivaDataChannelSummary channels;
  ASSERT_TRUE(channels.Generate(Workbook(), settings));
  EXPECT_TRUE(channels.m_bHasCalibration);
  EXPECT_TRUE(channels.m_bHasBoomOrientations);
  EXPECT_EQ(channels.m_aChannels.front().m_sSerialNumber, "2020-02-09");
  EXPECT_FLOAT_EQ(channels.m_aChannels.front().m_fScale, 0.0935f);
  // The text has five decimals, so 0.0935 gains a trailing zero.
  EXPECT_EQ(channels.GetScaleText(0), "0.09350");
  // The masts' files carry no calibration.
  CVizadivaDataChannelSummary mast;
  ASSERT_TRUE(mast.Generate(Workbook(), CVizadivaSettings(*Workbook().GetDataset(kCampbell))));
  EXPECT_FALSE(mast.m_bHasCalibration);
  // Without calibration the scale text is empty, not a formatted default value.
  EXPECT_EQ(mast.GetScaleText(0), "");
}

TEST_F(ImportedTables, MonthlyMeansOfTheMast) {
  CVizadivaKestranMeanByMonth unit;
  ASSERT_TRUE(unit.Generate(Workbook(), CVizadivaSettings(*Workbook().GetDataset(kCampbell))));
  // Speeds, temperature, humidity and the barometer "P2m", whose units row
  // says "Millibars".
  ASSERT_EQ(unit.m_aGroups.size(), 4u);
  // m_iLast is inclusive: the speeds are columns 0 to 5. Temperature, humidity and pressure take
  // one column each, which makes the 9 columns checked below.
  EXPECT_EQ(unit.m_aGroups[0].m_iLast, 5);
  EXPECT_EQ(unit.m_aGroups[3].m_sHeading, "Pressure (mbar)");
  EXPECT_EQ(unit.m_iStartYear, 2016);
  // The month is zero-based here, so 0 is January, while the monthly flag statistics number
  // January as 1.
  EXPECT_EQ(unit.m_iStartMonth, 0);
  ASSERT_EQ(unit.m_aColumns.size(), 9u);
  EXPECT_FLOAT_EQ(unit.m_aColumns[8].m_fHeightInMetres, 2.0f);
  EXPECT_FLOAT_EQ(unit.m_aColumns[0].m_fHeightInMetres, 80.0f);
  ASSERT_EQ(unit.m_aColumns[0].m_aMonths.size(), 1u);
  // The mean of the file's 80 m speed.
  EXPECT_NEAR(unit.m_aColumns[0].m_aMonths[0].m_fMean, 9.5647766f, 1e-5f);
  // The flag rules ran on the generic mast only, so this one keeps all 188 values.
  EXPECT_EQ(unit.m_aColumns[0].m_Overall.m_nCount, static_cast<std::uint64_t>(kTableValues));
}

// The mast's 78 m vane over its one month (January 2016): the plain mean
// of its degrees is 181.9, the direction of its wind vectors (lengths from
// the 80 m speed) 214.1; the mean of monthly means of one month is that
// month's vector mean.
TEST_F(ImportedTables, DirectionsOfTheMastAreAveragedAsVectors) {
  const CDataFrame& frame = Frame(kCampbell);
  const CDataColumn& direction = *frame.FindColumnByID("Dir78mS");
  // The associated speed gives each direction its vector length. Without it the vectors could not
  // be weighted by speed and the expected 214.12 would not hold.
  ASSERT_NE(direction.GetAssociatedColumn(), nullptr);
  EXPECT_EQ(direction.GetAssociatedColumn()->GetID(), "Spd80mN");
  const CFilterCriteria filter(frame);
  const std::shared_ptr<CStatsDataColumn> stats = CDataColumn::ComputeStats(direction, filter, true, {});
  EXPECT_EQ(stats->m_nCount, static_cast<std::uint64_t>(kTableValues));
  // A plain mean fails for angles on either side of north: 350 and 10 degrees give 180, their
  // vectors 0. The tolerance of 0.01 keeps the plain mean of 181.9 well out.
  EXPECT_NEAR(stats->m_fMean, 214.12f, 0.01f);
  // The two settings of the argument may weigh months differently, but with one month both must
  // return that month's mean.
  EXPECT_NEAR(stats->GetMoMM(true), 214.12f, 0.01f);
  EXPECT_NEAR(stats->GetMoMM(false), 214.12f, 0.01f);
  EXPECT_NEAR(GetColumnMeanOfMonthlyMeans(direction, filter, true), 214.12f, 0.01f);
  // Reaches the same mean through the workbook and a key instead of through the column, so both
  // ways have to average directions as vectors.
  EXPECT_NEAR(GetMeanOfMonthlyMeansForKey(Workbook(), Key(kCampbell, "Dir78mS"), filter, false), 214.12f, 0.01f);
  CVizadivaSingleMonthlyProfile profile;
  ASSERT_TRUE(profile.Calculate(frame, "Dir78mS", filter));
  // The profile works out its own monthly means; index 0 is January, the one month with data. The
  // weighted and unweighted means below then have a single value to average.
  EXPECT_NEAR(profile.GetMonthlyMeans()[0], 214.12f, 0.01f);
  EXPECT_NEAR(profile.GetCountWeightedMean(), 214.12f, 0.01f);
  EXPECT_NEAR(profile.GetMeanOfMonthlyMeans(true), 214.12f, 0.01f);
  EXPECT_NEAR(profile.GetMeanOfMonthlyMeans(false), 214.12f, 0.01f);
}

}  // namespace
}  // namespace aeolyx_engine_lib
