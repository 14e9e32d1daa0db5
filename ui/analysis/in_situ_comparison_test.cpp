/*
 * Drives the in situ comparison window through its combos, edits and check box as a user would,
 * and compares what it shows with the engine's comparison run directly on the same workbook. The
 * fixture owns the workbook and borrows its first data frame. A test that needs boom orientations
 * writes them into that frame before it opens the window. The derived fixture goes further and
 * sets up a run that succeeds, so that its tests can read the table, the plots, the warnings and
 * the coverage. Tests without a fixture cover the period text and an empty workbook.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/in_situ_comparison_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/data_coverage.h"
#include "plotting/diagrams/booms_and_valid_sector_diagram.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_test_helpers.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_in_situ_comparison.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/cut_texts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers;
using aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::kTicksPerDay;
using InSituWindow = CDlgAnalyzeInSituComparison;

// Opening the window is a step of its own, not part of SetUp, so that a test can change the frame
// between the import and the opening.
class InSituOnTheMast : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    // A borrowed pointer into the workbook's first dataset. It holds only as long as m_workbook
    // keeps that dataset.
    m_pFrame = m_workbook.m_apDatasets.front()->m_pDataFrame.get();
  }
  void Open() {
    m_pWindow = testing::MakeRefreshedWindow<InSituWindow>(IDD_ANALYZE_IN_SITU_COMPARISON, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  void SetBoom(const std::string& columnID, float degrees) { testing::SetBoomOrientation(*m_pFrame, columnID, degrees); }
  // The entry of the combo that names the column.
  static int EntryOf(const CComboBoxOfColumns& combo, const std::string& columnID) {
    // Relies on item n of the combo and option n of GetOptions describing the same entry.
    for (int n = 0; n < combo.count(); ++n) {
      const CComboBoxOfColumns::CColumnOption& option = combo.GetOptions().at(static_cast<std::size_t>(n));
      // An entry without a column key names no column and is passed over, so the key is tested
      // before its ID is read.
      if (option.GetColumnKey() != nullptr && option.GetColumnKey()->m_sColumnID == columnID) {
        return n;
      }
    }
    // No entry names the column. In Qt, -1 is also the index of a combo with nothing selected.
    return -1;
  }
  // Empties the edit first, because key clicks add to the text already there. The keys arrive one
  // at a time, so typing "100" takes the edit through "1" and "10", and the settings are
  // meaningful only after the last key.
  void Type(int nEdit, const char* szText) {
    QLineEdit& edit = *m_pWindow->GetEdit(nEdit);
    edit.clear();
    QTest::keyClicks(&edit, szText);
  }
  // Reads the sector from the window's settings, not from the edits, so a test can tell a value
  // that was taken over from one that merely stands in the edit.
  float SectorStart() const { return m_pWindow->GetSettings()->m_fSectorStart; }
  float SectorEnd() const { return m_pWindow->GetSettings()->m_fSectorEnd; }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  // Declared after the workbook and therefore destroyed before it, so the window does not outlive
  // the data it was opened on.
  std::unique_ptr<InSituWindow> m_pWindow;
};

// A new anemometer of either role brings the sector of the two booms back,
// written into the edits; another vane leaves the typed sector.
TEST_F(InSituOnTheMast, AnotherAnemometerResetsTheSectorFromTheBooms) {
  // The orientations are in the frame before Open. Both expected sectors are 30 degrees wide about
  // the middle of the two booms: 80 and 100 give 90 plus and minus 15, which is 75 to 105; 350 and
  // 30 give 10 plus and minus 15, which passes through north as 355 to 25.
  SetBoom("Spd80mN", 350.0f);
  SetBoom("Spd80mS", 30.0f);
  SetBoom("Spd60mN", 80.0f);
  SetBoom("Spd60mS", 100.0f);
  Open();
  const struct {
    const char* m_szPrimary;
    const char* m_szControl;
    float m_fStart;
    float m_fEnd;
  } cases[] = {{"Spd60mN", "Spd60mS", 75.0f, 105.0f}, {"Spd80mN", "Spd80mS", 355.0f, 25.0f}};
  // The second round moves both roles from the 60 m pair to the 80 m pair, so the sector of the
  // first round must be replaced, not just filled in once.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szPrimary);
    // Between these two choices the window holds a mixed pair, so the sector is checked only after
    // both roles are set.
    testing::Choose(*m_pWindow->GetPrimaryCombo(), EntryOf(*m_pWindow->GetPrimaryCombo(), c.m_szPrimary));
    testing::Choose(*m_pWindow->GetControlCombo(), EntryOf(*m_pWindow->GetControlCombo(), c.m_szControl));
    EXPECT_NEAR(SectorStart(), c.m_fStart, 1e-3f);
    EXPECT_NEAR(SectorEnd(), c.m_fEnd, 1e-3f);
    EXPECT_NEAR(m_pWindow->GetEdit(IDC_IN_SITU_SECTOR_FROM)->text().toFloat(), c.m_fStart, 1e-3f);
    EXPECT_NEAR(m_pWindow->GetEdit(IDC_IN_SITU_SECTOR_TO)->text().toFloat(), c.m_fEnd, 1e-3f);
    // The diagram must follow the choice too. Its first boom is the primary anemometer's, named by
    // the column's label.
    const auto& booms = m_pWindow->GetDiagram()->m_aBooms;
    ASSERT_EQ(booms.size(), 2u);
    EXPECT_EQ(booms[0].m_sLabel, m_pFrame->FindColumnByID(c.m_szPrimary)->GetLabel(false));
    // The second sector begins where the first one ends, so in the wrapping case the two start at
    // 355 and at 25.
    const auto& sectors = m_pWindow->GetDiagram()->m_aSectors;
    ASSERT_EQ(sectors.size(), 2u);
    EXPECT_NEAR(sectors[0].m_fStartDirection, c.m_fStart, 1e-3f);
    EXPECT_NEAR(sectors[1].m_fStartDirection, c.m_fEnd, 1e-3f);
  }
  Type(IDC_IN_SITU_SECTOR_FROM, "100");
  Type(IDC_IN_SITU_SECTOR_TO, "200");
  // The last entry of the direction combo serves as the other vane. It is chosen after typing, so
  // a reset would replace 100 and 200.
  testing::Choose(*m_pWindow->GetDirectionCombo(), m_pWindow->GetDirectionCombo()->count() - 1);
  EXPECT_EQ(SectorStart(), 100.0f);
  EXPECT_EQ(SectorEnd(), 200.0f);
  // Type empties the edit before it sends the "x", so the setting has to stay at 200 through an
  // empty text as well as an unreadable one.
  Type(IDC_IN_SITU_SECTOR_TO, "x");
  EXPECT_EQ(SectorEnd(), 200.0f) << "an unreadable number is refused";
}

TEST(InSituComparisonWindow, APeriodTextCountsItsDaysAndSaysDayForOne) {
  // The periods share one start and differ only in their length in ticks, so the day count is the
  // only thing that varies on purpose.
  const std::int64_t start = aeolyx_engine_lib::testing::T("2016-09-01T00:00").GetTicks();
  const struct {
    std::int64_t m_nTicks;
    const char* m_szEnd;
  } cases[] = {{kTicksPerDay, " (1 day)"},
               {2 * kTicksPerDay, " (2 days)"},
               {0, " (0 days)"},
               {kTicksPerDay + kTicksPerDay / 2, " (1.5 days)"},
               {1200 * kTicksPerDay, " (1,200 days)"}};
  // The singular goes with exactly one day: 0 and 1.5 both take "days". The 1,200 case also fixes
  // the thousands separator.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szEnd);
    const CDateRange period(SDateTime::FromTicks(start), SDateTime::FromTicks(start + c.m_nTicks));
    const std::string text = InSituWindow::FormatPeriodText(period);
    // The text must be longer than its ending, which means that something stands before the day
    // count. It also keeps the unsigned subtraction in the next check from wrapping round.
    ASSERT_GT(text.size(), std::string(c.m_szEnd).size());
    EXPECT_EQ(text.substr(text.size() - std::string(c.m_szEnd).size()), c.m_szEnd);
  }
}

// A sector around the file's winds, one point per bin and no temperature
// requirement: the test runs on the file's day and a half.
class InSituTestRun : public InSituOnTheMast {
 protected:
  // The order matters: the base imports the workbook, Open builds the window on it, and only then
  // are there edits to type into.
  void SetUp() override {
    InSituOnTheMast::SetUp();
    Open();
    Type(IDC_IN_SITU_SECTOR_FROM, "60");
    Type(IDC_IN_SITU_SECTOR_TO, "160");
    Type(IDC_IN_SITU_MINIMUM_POINTS, "1");
    // The mast stood below freezing point.
    m_pWindow->GetTemperatureCheck()->click();
  }
};

TEST_F(InSituTestRun, TheTableLineAndWarningsReadAsTheTestRunDirectly) {
  CVizadivaInSituComparisonOfAnemometers unit;
  // The unit gets a copy of the window's settings, so fitting the periods below changes the copy
  // and leaves the window alone.
  unit.m_pSettings = std::make_unique<CVizadivaSettingsInSituComparisonOfAnemometers>(*m_pWindow->GetSettings());
  // The periods are fitted to the workbook before Compute, which reads the same settings.
  unit.AdjustPeriods(m_workbook, *unit.m_pSettings);
  const bool bRan = unit.m_Results.Compute(m_workbook, *unit.m_pSettings, {});
  // The window and the direct run must first agree on whether there is a result at all; only then
  // is success itself demanded, with the engine's own text as the message.
  ASSERT_EQ(m_pWindow->HasTestRun(), bRan);
  ASSERT_TRUE(bRan) << unit.m_Results.GetResultText();
  testing::ExpectGridReads(*m_pWindow->GetResultsGrid(), CGridFormatterInSituComparisonResults(unit));
  EXPECT_TRUE(m_pWindow->GetResultsGrid()->isVisible());
  EXPECT_EQ(m_pWindow->GetWarningText()->text().toStdString(), unit.GetWarningsText());
  // The warning line shows exactly when the run raised at least one warning. A day and a half of
  // data is sure to raise the one about the measurement period.
  EXPECT_EQ(m_pWindow->GetWarningText()->isVisible(), !unit.m_Results.m_aiWarnings.empty());
  EXPECT_NE(unit.GetWarningsText().find("Measurement period shorter than 4 weeks"), std::string::npos);

  const aeolyx_engine_lib::CRegressionResultsLLS& line = unit.m_Results.m_Regression;
  ASSERT_TRUE(line.m_bValid);
  // The line starts at x = 0 unless it would be below zero there while rising; then it starts
  // where it crosses zero. A slope of 1.0 with an intercept of -0.5 starts at x = 0.5 and y = 0,
  // and an intercept of 0.3 starts at x = 0 and y = 0.3.
  const float x0 = line.m_fIntercept < 0.0f && line.m_fSlope > 0.0f ? -line.m_fIntercept / line.m_fSlope : 0.0f;
  EXPECT_EQ(m_pWindow->GetFitLineX(), (std::vector<float>{x0, 13.0f}));
  ASSERT_EQ(m_pWindow->GetFitLineY().size(), 2u);
  EXPECT_FLOAT_EQ(m_pWindow->GetFitLineY()[0], line.m_fSlope * x0 + line.m_fIntercept);
  EXPECT_FLOAT_EQ(m_pWindow->GetFitLineY()[1], line.m_fSlope * 13.0f + line.m_fIntercept);
  const plotting::MPlotCurvilinear& training = *m_pWindow->GetTrainingPlot();
  ASSERT_EQ(training.GetSeriesCount(), 2u);
  // The control anemometer is on the x axis and the primary one on the y axis, the same way round
  // as the fit that is checked above.
  EXPECT_EQ(training.GetXValueList(0), unit.m_Results.m_afTrainingControl);
  EXPECT_EQ(training.GetYValueList(0), unit.m_Results.m_afTrainingPrimary);
  const plotting::MPlotCurvilinear& verification = *m_pWindow->GetVerificationPlot();
  ASSERT_EQ(verification.GetSeriesCount(), 1u);
  EXPECT_EQ(verification.GetYValueList(0), unit.m_Results.m_afVerificationEstimate);
}

// The coverage of the three columns overall and in each period, with the
// periods themselves as rows of the overall view.
TEST_F(InSituTestRun, TheCoverageShowsTheColumnsOverallAndInEachPeriod) {
  // Taken from the unit the window ran, because the periods compared below are those of the run.
  const CVizadivaSettingsInSituComparisonOfAnemometers& run = *m_pWindow->GetUnit().m_pSettings;
  std::vector<std::string> labels;
  // The order of the keys is the order of the coverage rows, so the labels are collected in it and
  // compared as a list.
  for (const TriKey& key : run.GetColumnKeys()) {
    labels.push_back(m_workbook.GetDataColumn(key)->GetLabel(false));
  }
  ASSERT_EQ(labels.size(), 3u);
  const auto names = [](const plotting::CDataCoverage& viewer) {
    std::vector<std::string> rows;
    for (const auto& upRow : viewer.GetRows()) {
      rows.push_back(upRow->m_sName);
    }
    return rows;
  };
  std::vector<std::string> overall = labels;
  overall.push_back("Training period");
  overall.push_back("Verification period");
  EXPECT_EQ(names(*m_pWindow->GetOverallCoverage()), overall);
  EXPECT_EQ(names(*m_pWindow->GetTrainingCoverage()), labels);
  EXPECT_EQ(names(*m_pWindow->GetVerificationCoverage()), labels);
  const auto& trainingRows = m_pWindow->GetTrainingCoverage()->GetRows();
  EXPECT_EQ(trainingRows.front()->m_drRowRange.GetStart().GetTicks(), run.m_TrainingPeriod.GetStart().GetTicks());
  EXPECT_EQ(trainingRows.front()->m_drRowRange.GetEnd().GetTicks(), run.m_TrainingPeriod.GetEnd().GetTicks());
  // Searching backwards from position 0 can match only at the start, so this asks whether the
  // title begins with these words; the rest of it is left open.
  EXPECT_EQ(m_pWindow->GetTrainingPlot()->GetTitle().rfind("Training Period ", 0), 0u);
}

// At the size of the program's pane, in the program's font: every heading
// of the results table (a merged one across its columns) and both plots'
// titles are drawn whole.
TEST_F(InSituTestRun, TheTableHeadingsAndPlotTitlesAreWholeInTheProgramsFont) {
  // The guard stands before the resize, so the layout that follows is made while the program's
  // font is in force.
  const testing::CProgramFontGuard font;
  m_pWindow->resize(1400, 825);
  // Lets the pending resize and layout events run; headings measured before that would have the
  // old widths.
  QApplication::processEvents();
  ASSERT_TRUE(m_pWindow->GetResultsGrid()->isVisible());
  EXPECT_EQ(testing::CutHeadings(*m_pWindow->GetResultsGrid()), std::vector<std::string>{});
  for (plotting::MPlotCurvilinear* pPlot : {m_pWindow->GetTrainingPlot(), m_pWindow->GetVerificationPlot()}) {
    // The plot draws into a context that records its calls, and the title must be found there as a
    // whole text.
    platform::CRecordingDC dc;
    pPlot->Draw(dc);
    EXPECT_NE(plotting::testing::FindText(dc, pPlot->GetTitle()), nullptr)
        << pPlot->GetTitle() << " at " << pPlot->width() << " px";
  }
}

TEST_F(InSituOnTheMast, TheTemperatureOptionNeedsATemperatureColumn) {
  Open();
  QCheckBox& check = *m_pWindow->GetTemperatureCheck();
  EXPECT_TRUE(check.isEnabled()) << "the mast measures temperature";
  EXPECT_TRUE(check.isChecked());
  // A value is typed while the option is still on, so that switching it off can be seen to disable
  // the edit without losing the "5", while the setting itself is cleared.
  Type(IDC_IN_SITU_TEMPERATURE, "5");
  check.click();
  EXPECT_FALSE(m_pWindow->GetEdit(IDC_IN_SITU_TEMPERATURE)->isEnabled());
  EXPECT_EQ(m_pWindow->GetEdit(IDC_IN_SITU_TEMPERATURE)->text(), "5") << "off keeps the value";
  EXPECT_FALSE(m_pWindow->GetSettings()->m_ofMinimumTemperature.m_bIsSet);

  // A second workbook with two anemometers and a vane but no temperature. The option must then be
  // off from the start, and so must its edit and its setting.
  CWorkbook bare;
  aeolyx_engine_lib::CDataset& dataset = aeolyx_engine_lib::testing::AddDataset(bare, "Bare", "2020-01-01T00:00:00Z", 288);
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "A", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "B", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "D", 5, 1, 78.0f);
  auto pBare = testing::MakeRefreshedWindow<InSituWindow>(IDD_ANALYZE_IN_SITU_COMPARISON, bare);
  ASSERT_NE(pBare, nullptr);
  EXPECT_FALSE(pBare->GetTemperatureCheck()->isEnabled());
  EXPECT_FALSE(pBare->GetEdit(IDC_IN_SITU_TEMPERATURE)->isEnabled());
  EXPECT_FALSE(pBare->GetSettings()->m_ofMinimumTemperature.m_bIsSet);
}

TEST(InSituComparisonWindow, WithoutDataItShowsNoResults) {
  // An empty workbook still gives a window. Its text says there are no results, but the line stays
  // hidden like the table, and there is no fit line to draw.
  CWorkbook empty;
  auto pWindow = testing::MakeRefreshedWindow<InSituWindow>(IDD_ANALYZE_IN_SITU_COMPARISON, empty);
  ASSERT_NE(pWindow, nullptr);
  EXPECT_FALSE(pWindow->HasTestRun());
  EXPECT_EQ(pWindow->GetWarningText()->text().toStdString(), "<no results>");
  EXPECT_FALSE(pWindow->GetWarningText()->isVisible());
  EXPECT_FALSE(pWindow->GetResultsGrid()->isVisible());
  EXPECT_TRUE(pWindow->GetFitLineX().empty());
}

}  // namespace
}  // namespace ui
