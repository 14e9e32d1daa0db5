#include "grids/formatters/rsd_extrapolation_trials_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/editing/modifications/extrapolation/rsd_extrapolation_trials.h"
#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaRSDComparisonExtrapolationTrials;
using aeolyx_engine_lib::TriKey;
using CTrials = CVizadivaRSDComparisonExtrapolationTrials;
using testing::SCellCase;

constexpr char kMast[] = "mast_10min_demo";
constexpr char kDevice[] = "toa5_mast_demo";

CTrials::STrialSettings Trial(const char* dataset, const char* column, const char* shearDataset,
                              std::vector<std::string> shearColumns) {
  CTrials::STrialSettings trial;
  trial.m_bChanged = true;
  trial.m_kSourceColumn = TriKey(dataset, "", column);
  trial.m_idShearSourceDataset = shearDataset;
  trial.m_asShearSourceColumnIDs = std::move(shearColumns);
  return trial;
}

QString Fixed(float value, int decimals) {
  return QString::fromStdString(utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, true));
}

// Trials on the two imported demo masts, extrapolated to 57.5 m: the
// mast's 40 m speed with the device's shear, the device's south speed
// with the mast's, and the mast's 60 m speed with two of the device's
// heights. Set up first; extrapolated by Extrapolate.
class RSDExtrapolationTrialsTable : public testing::CFormattedGridTest {
 protected:
  // `noStep`: a condition on the mast's speed that no value meets.
  void SetUpTrials(bool noStep = false) {
    ASSERT_NO_FATAL_FAILURE(aeolyx_engine_lib::testing::AddDemoMasts(m_workbook));
    m_comparison.m_RSDDataset.m_idDataset = kDevice;
    m_comparison.m_ReferenceDataset.m_idDataset = kMast;
    m_comparison.m_akColumns = {TriKey(kDevice, "", "Spd80mN"), TriKey(kMast, "", "Spd80mN")};
    m_pFilter = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*m_workbook.FindDataset(kMast)->m_pDataFrame);
    if (noStep) {
      m_pFilter->AddDataCriterionAtLeast(TriKey(kMast, "", "Spd80mN"), 500.0f);
    }
    std::vector<CTrials::STrialSettings> settings = {
        Trial(kMast, "Spd40mN", kDevice, {"Spd40mN", "Spd60mN", "Spd80mN"}),
        Trial(kDevice, "Spd40mS", kMast, {"Spd40mS", "Spd60mS", "Spd80mS"}),
        Trial(kMast, "Spd60mN", kDevice, {"Spd40mS", "Spd80mS"}),
    };
    m_trials.UpdateTrials(m_workbook, m_comparison, *m_pFilter, settings, 57.5f);
    ASSERT_EQ(m_trials.GetTrials().size(), 3u);
  }
  void Extrapolate() {
    ASSERT_TRUE(m_trials.RunTrials(m_workbook, m_comparison, *m_pFilter));
    for (const CTrials::CTrialInfo& trial : m_trials.GetTrials()) {
      ASSERT_TRUE(trial.IsSuccessful()) << trial.m_sName;
    }
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::SRSDComparisonSettings m_comparison;
  std::unique_ptr<aeolyx_engine_lib::CFilterCriteria> m_pFilter;
  CTrials m_trials;
};

// Every cell of every trial is the unit's figure in the table's form, in
// the unit's order. Before the extrapolation a trial shows its source
// rows and its target height, with neither an extrapolated mean nor time
// steps; after it, both.
TEST_F(RSDExtrapolationTrialsTable, EachTrialColumnShowsTheUnitsFigures) {
  ASSERT_NO_FATAL_FAILURE(SetUpTrials());
  const char* const sourceHeights[] = {"40", "40", "60"};
  for (const bool extrapolated : {false, true}) {
    SCOPED_TRACE(extrapolated ? "extrapolated" : "set up");
    if (extrapolated) {
      ASSERT_NO_FATAL_FAILURE(Extrapolate());
    }
    CGridFormatterRSDComparisonExtrapolationTrials formatter(m_trials, 2, 4);
    Grid().DisplayFormatter(formatter, false);
    ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
    ASSERT_EQ(Grid().GetNumberOfRows(), 8);
    for (int col = 0; col < 3; ++col) {
      const CTrials::CTrialInfo& trial = m_trials.GetTrials()[static_cast<std::size_t>(col)];
      SCOPED_TRACE(col);
      EXPECT_EQ(Grid().GetText(col, -1).toStdString(), "Trial " + std::to_string(col + 1));
      EXPECT_EQ(Grid().GetText(col, 0).toStdString(), trial.m_sSourceLabel);
      EXPECT_EQ(Grid().GetText(col, 1).toStdString(), sourceHeights[col]);
      EXPECT_EQ(Grid().GetText(col, 2), Fixed(trial.m_SourceStatistics.m_fMean, 2));
      EXPECT_EQ(Grid().GetText(col, 3), GetCountText(trial.m_SourceStatistics.m_nCount));
      EXPECT_GT(trial.m_SourceStatistics.m_nCount, 0u);
      EXPECT_EQ(Grid().GetText(col, 4), Fixed(trial.m_fOverallShear, 4));
      EXPECT_EQ(Grid().GetText(col, 5), QStringLiteral("57.5"));
      EXPECT_EQ(Grid().GetText(col, 6), extrapolated ? Fixed(trial.m_ResultStatistics.m_fMean, 2) : QString());
      EXPECT_EQ(Grid().GetText(col, 7),
                extrapolated ? GetCountText(trial.m_ResultStatistics.m_nCount) : QString());
      EXPECT_NE(Grid().GetText(col, 6), Grid().GetText(col, 2));
    }
  }
  // The labels carry the dataset, so the two masts' 40 m sensors are told
  // apart.
  EXPECT_NE(Grid().GetText(0, 0), Grid().GetText(1, 0));
}

// Under a filter no step passes, a trial of no step has no mean and no
// shear to show: blank, where 0.000 would read as a flat profile.
TEST_F(RSDExtrapolationTrialsTable, TrialsOfNoStepShowNoShear) {
  ASSERT_NO_FATAL_FAILURE(SetUpTrials(true));
  CGridFormatterRSDComparisonExtrapolationTrials formatter(m_trials, 2, 4);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 3);
  for (int col = 0; col < 3; ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(m_trials.GetTrials()[static_cast<std::size_t>(col)].m_SourceStatistics.m_nCount, 0u);
    EXPECT_EQ(Grid().GetText(col, 2), QString());
    EXPECT_EQ(Grid().GetText(col, 3), QStringLiteral("0"));
    EXPECT_EQ(Grid().GetText(col, 4), QString());
  }
}

// Headings, groups over their rows, widths, alignment and the darker
// second group, through the grid and in the text and HTML forms.
TEST_F(RSDExtrapolationTrialsTable, HeadingsGroupsAndShading) {
  ASSERT_NO_FATAL_FAILURE(SetUpTrials());
  ASSERT_NO_FATAL_FAILURE(Extrapolate());
  CGridFormatterRSDComparisonExtrapolationTrials formatter(m_trials, 3, 3);
  Grid().DisplayFormatter(formatter, false);
  ExpectTexts({{-2, -1, "Value"}, {-1, -1, "Value"}, {-2, 0, "Extrapolate from"}, {-1, 0, "Sensor"},
               {-1, 1, "Height (m)"}, {-1, 2, "Mean (m/s)"}, {-1, 3, "Time steps"}, {-1, 4, "Overall shear"},
               {-2, 5, "Extrapolate to"}, {-1, 5, "Height (m)"}, {-1, 6, "Mean (m/s)"}, {-1, 7, "Time steps"}});
  EXPECT_EQ(formatter.GetRowHeadingText(3, 0), QString());
  EXPECT_EQ(formatter.GetRowHeadingText(8, 1), QString());
  EXPECT_EQ(formatter.GetCellText(3, 0), QString());
  std::vector<SCellRange> ranges;
  formatter.GetMergedCells(ranges);
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].m_iStartRow, 0);
  EXPECT_EQ(ranges[0].m_iEndRow, 4);
  EXPECT_EQ(ranges[1].m_iStartRow, 5);
  EXPECT_EQ(ranges[1].m_iEndRow, 7);
  ExpectWidths({{-2, 150}, {-1, 80}, {0, 150}, {2, 150}});
  struct SAlignCase {
    int col;
    int row;
    int flags;
  };
  for (const SAlignCase& c : std::vector<SAlignCase>{{0, 0, 1}, {1, 0, 1}, {0, 1, 34}, {2, 7, 34}, {0, -1, 36},
                                                     {-1, 3, 36}, {-2, 5, 36}}) {
    EXPECT_EQ(formatter.GetAlignment(c.col, c.row), c.flags) << c.col << ", " << c.row;
  }
  ExpectColors({{0, 0, testing::kBlackText, testing::kWhiteCell},
                {1, 4, testing::kBlackText, testing::kWhiteCell},
                {0, 5, testing::kBlackText, testing::kShadedCell},
                {2, 7, testing::kBlackText, testing::kShadedCell}});

  const QStringList lines = Grid().GetTableText(false).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[0], QStringLiteral("Value\tValue\tTrial 1\tTrial 2\tTrial 3"));
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("Extrapolate to\tHeight (m)\t57.5\t57.5\t57.5")))
      << lines[6].toStdString();
  const std::string html = formatter.GetHTMLTable(8);
  EXPECT_NE(html.find("rowspan='5'"), std::string::npos);
  EXPECT_NE(html.find("rowspan='3'"), std::string::npos);
  EXPECT_NE(html.find(">Trial 3<"), std::string::npos);
}

// A unit without trials: the eight row headings and no data column.
TEST_F(RSDExtrapolationTrialsTable, NoTrialsGivesTheRowHeadingsAlone) {
  const CTrials trials;
  CGridFormatterRSDComparisonExtrapolationTrials formatter(trials, 3, 3);
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetNumberOfColumns(), 0);
  ASSERT_EQ(Grid().GetNumberOfRows(), 8);
  ExpectTexts({{-1, 0, "Sensor"}, {-1, 7, "Time steps"}, {-2, 5, "Extrapolate to"}});
  EXPECT_EQ(formatter.GetColumnHeadingText(0, 0), QString());
}

}  // namespace
}  // namespace ui
