// Every long-term result on a reference that shares no hour with the mast,
// on one whose hours with the mast the workbook's long-term period leaves
// out, and on one without the speed the adjustment needs: no figure stands
// where nothing was counted, and the results say why no adjustment was
// made.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/longterm/page_revise_lta_correlate_tmp.h"
#include "ui/longterm/page_revise_lta_correlate_wd.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"
#include "ui/longterm/page_revise_lta_scaling_targets.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "ui/plots/plot_lta_resulting_shear.h"
#include "widgets/application_services.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

// As long as the catalogue's: it would widen a column of figures.
constexpr const char* kSentence =
    "No long-term adjustment was made: the reference shares no time step of valid wind speed with the onsite dataset.";

// What the reference lacks, and the lines of each table that then hold
// no number: the rows of LTA Results' summary, the columns of the table
// of references and of the Scaling Targets page's temperature fit.
struct SReferenceCase {
  const char* m_szName;
  const char* m_szStart;  // of the reference's hourly record
  bool m_bWithSpeed;
  std::vector<int> m_aSummaryRows;
  std::vector<int> m_aReferenceColumns;
  std::vector<int> m_aTemperatureFitColumns;
  std::vector<int> m_aReferenceZeros;  // columns of the table of references whose 0 is a figure
  bool m_bLongTermPeriodWithoutTheMast = false;  // the workbook's long-term period lets no mast day through
};

const SReferenceCase kCases[] = {
    // Three years from 2020: no hour of the mast's 2016.
    {"disjoint in time", "2020-01-01T00:00:00Z", true, {7, 8, 9, 10, 14}, {10, 11, 12, 14, 15, 16, 18, 19, 21},
     {1, 2, 3}, {9, 17, 20}},
    // Over the mast's days, with direction and temperature but no speed.
    {"without a speed", "2015-01-01T00:00:00Z", false, {6, 7, 8, 9, 10, 14}, {6, 7, 8, 10, 11, 12, 14, 15, 16}, {},
     // One concurrent day: its direction pair is too few for an R2, but
     // the reference's vector mean direction over it is a figure.
     {9, 17, 19, 20}},
    // Over the mast's days, but the workbook's long-term period, 2017,
    // lets none of them through.
    {"filtered to another year", "2015-01-01T00:00:00Z", true, {7, 8, 9, 10, 14},
     {10, 11, 12, 14, 15, 16, 18, 19, 21}, {1, 2, 3}, {9, 17, 20}, true},
};

void PrintTo(const SReferenceCase& c, std::ostream* os) { *os << c.m_szName; }

// The Campbell mast of 2016 on the case's long reference, in one scaling
// adjustment, ticked; the message catalogue's sentence of the reason
// stands in as the application installs it.
class NoConcurrentStep : public ::testing::TestWithParam<SReferenceCase> {
 protected:
  void SetUp() override {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::AddLongReference(m_workbook, GetParam().m_szStart);
    if (GetParam().m_bLongTermPeriodWithoutTheMast) {
      const aeolyx_engine_lib::CDateRange year = aeolyx_engine_lib::testing_support::R("2017-01-01T00:00:00Z", "2018-01-01T00:00:00Z");
      m_workbook.m_tLongTermDataStart = year.GetStart().m_tp;
      m_workbook.m_tLongTermDataEnd = year.GetEnd().m_tp;
    }
    if (!GetParam().m_bWithSpeed) {
      auto& columns = m_workbook.GetDataset(testing::kLongReferenceID)
                          ->m_pDataFrame->GetColumnSlotsForWriting(aeolyx_engine_lib::TestWriteKey());
      std::erase_if(columns, [](const auto& column) { return column->GetType() == 3; });
    }
    m_id = testing::AddAdjustmentOfTheMast(m_workbook);
    SetExceptionSentences([](const callbacks::general_exception& exception) {
      return std::string(exception.what()) == aeolyx_engine_lib::kNoConcurrentStepKey ? std::string(kSentence)
                                                                                      : std::string(exception.what());
    });
  }
  void TearDown() override { SetExceptionSentences({}); }

  CLongTermAdjustment& Adjustment() { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_id); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_id = 0;
};

// A figure where nothing was counted: 0 written as a measure, the -100 of
// a change or an uncertainty from nothing, an unset period.
bool IsFigureOfNothing(const QString& text) {
  static const QRegularExpression zero(QStringLiteral("^-?0(\\.0+)?( ?%)?$"));
  return zero.match(text.trimmed()).hasMatch() || text.contains(QStringLiteral("-100")) ||
         text.contains(QStringLiteral("invalid time span"));
}

bool HoldsDigit(const QString& text) {
  static const QRegularExpression digit(QStringLiteral("[0-9]"));
  return digit.match(text).hasMatch();
}

// The cells of one grid as shown: none is a figure of nothing, those that
// the adjustment would give hold no number at all, and the reason stands
// where it is expected.
struct SGridSweep {
  const char* m_szName;
  bool m_bByRow;  // the adjustment's figures go down a column (by row), or along a row
  std::vector<int> m_aNoNumber;  // rows (or columns) of the adjustment's own figures
  int m_iReason;                 // the row (or column) that gives the reason; -1 for none
  std::vector<int> m_aZeros;     // lines whose 0 is a figure: counts of steps, a displacement height
  const char* m_szReason = kSentence;  // the reason's cell as shown
};

void Sweep(const CGridFormattedData& grid, const SGridSweep& sweep) {
  SCOPED_TRACE(sweep.m_szName);
  ASSERT_GT(grid.GetNumberOfRows(), 0);
  ASSERT_GT(grid.GetNumberOfColumns(), 0);
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    for (int col = 0; col < grid.GetNumberOfColumns(); ++col) {
      const QString text = grid.GetText(col, row);
      const int line = sweep.m_bByRow ? row : col;
      const bool zero = std::find(sweep.m_aZeros.begin(), sweep.m_aZeros.end(), line) != sweep.m_aZeros.end();
      EXPECT_FALSE(!zero && IsFigureOfNothing(text)) << col << "," << row << ": " << text.toStdString();
      if (line == sweep.m_iReason) {
        EXPECT_EQ(text, QString::fromLatin1(sweep.m_szReason)) << col << "," << row;
      } else if (std::find(sweep.m_aNoNumber.begin(), sweep.m_aNoNumber.end(), line) != sweep.m_aNoNumber.end()) {
        EXPECT_FALSE(HoldsDigit(text)) << col << "," << row << ": " << text.toStdString();
      }
    }
  }
}

// LTA Results: the speed projection summary (its regression, long-term
// speed, adjustment and hub-height speed rows) and the validation
// spreadsheet that the report takes (regression, long-term speed and
// hub-height speed columns) give no figure of the adjustment; the
// adjustment's cell says it was not made, its tooltip and the window's
// wrapping note above the table say why, so that at the window's opening
// size the column of figures stays in view; the period that is not is
// "n/a".
TEST_P(NoConcurrentStep, TheLTAResultsGiveNoFigureOfAnAdjustmentNotMade) {
  ASSERT_FALSE(Adjustment().HasConcurrentData(3));
  CDlgLTAAggregateResults dialog(m_workbook, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  const aeolyx_engine_lib::SLongTermAdjustmentStats& stats = Adjustment().GetZKLTAStats();
  EXPECT_EQ(stats.m_sNotAdjustedKey, aeolyx_engine_lib::kNoConcurrentStepKey);
  const std::size_t heights = stats.m_package.m_afHeights.size();
  ASSERT_GT(heights, 0u);

  ASSERT_TRUE(dialog.SelectEntry(0));
  QCoreApplication::processEvents();
  const auto& summary = *FindControlAs<CGridFormattedData>(dialog, CDlgLTAAggregateResults::kSpeedProjectionID);
  std::vector<int> summaryRows = GetParam().m_aSummaryRows;
  std::vector<int> validationColumns{10, 12, 19};
  for (std::size_t k = 0; k < heights; ++k) {
    summaryRows.push_back(18 + 3 * static_cast<int>(k) + 2);
    validationColumns.push_back(CGridFormatterLTAValidationSpreadsheet::kFixedColumns + 3 * static_cast<int>(k) + 2);
  }
  const char* kNotMade = CGridFormatterLTAAdjustments::kNotMadeText;
  Sweep(summary, {"speed projection summary", true, summaryRows, CGridFormatterLTASpeedProjectionSummary::kReasonRow,
                  {}, kNotMade});
  if (GetParam().m_bWithSpeed) {
    EXPECT_EQ(summary.GetText(0, 3), QStringLiteral("n/a")) << "no concurrent period";
  }
  const auto reasonShown = [&](int nGridID, int col, int row) {
    const auto& message = *FindControlAs<QLabel>(dialog, CDlgLTAAggregateResults::kMessageID);
    EXPECT_TRUE(message.isVisible());
    EXPECT_TRUE(message.wordWrap());
    EXPECT_NE(message.text().indexOf(QString::fromLatin1(kSentence)), -1) << message.text().toStdString();
    EXPECT_EQ(dialog.GetShownFormatter(nGridID)->GetCellTooltip(col, row), QString::fromLatin1(kSentence));
  };
  reasonShown(CDlgLTAAggregateResults::kSpeedProjectionID, 0, CGridFormatterLTASpeedProjectionSummary::kReasonRow);
  // The sentence would widen the column of figures past the view, whose
  // centred figures then stand out of it.
  EXPECT_LT(summary.GetColumnWidth(0), QFontMetrics(summary.font()).horizontalAdvance(QString::fromLatin1(kSentence)));
  EXPECT_LT(summary.GetColumnWidth(-1) + summary.GetColumnWidth(0) / 2, summary.width()) << "the figures are in view";

  ASSERT_TRUE(dialog.SelectEntry(1));
  QCoreApplication::processEvents();
  const auto& validation = *FindControlAs<CGridFormattedData>(dialog, CDlgLTAAggregateResults::kValidationID);
  Sweep(validation, {"validation spreadsheet", false, validationColumns,
                     CGridFormatterLTAValidationSpreadsheet::kReasonColumn, {21}, kNotMade});
  reasonShown(CDlgLTAAggregateResults::kValidationID, CGridFormatterLTAValidationSpreadsheet::kReasonColumn, 0);

  // The shear profile graph draws no point of the adjustment.
  std::vector<float> pointHeights;
  std::vector<float> pointSpeeds;
  EXPECT_FALSE(Adjustment().GetLongTermSpeedsAtHeights(pointHeights, pointSpeeds));
  EXPECT_TRUE(pointSpeeds.empty());
  ASSERT_TRUE(dialog.SelectEntry(2));
  QCoreApplication::processEvents();
  const auto& shear = *FindControlAs<CPlotLTAResultingShear>(dialog, CDlgLTAAggregateResults::kShearPlotID);
  for (std::size_t i = 0; i < shear.GetSeriesCount(); ++i) {
    EXPECT_TRUE(shear.GetXValueList(i).empty()) << i;
  }

  // No target speed is taken from the adjustment not made.
  Adjustment().RecalculateScalingTargets();
  EXPECT_EQ(Adjustment().m_pPathwayInputs->m_speedTargetOverride.m_fValue, -999999.0f);
}

// The Long Term Adjustments window's comparison of the onsite dataset with
// every reference: the regression, the onsite speed after adjustment, its
// change, the MCP uncertainty and the concurrent direction are empty for
// the reference of no concurrent step; its own properties stay.
TEST_P(NoConcurrentStep, TheOnsiteAgainstReferenceTableGivesNoFigureOfAnAdjustmentNotMade) {
  CPageReviseLTAOnsiteVsReference page(&m_workbook, m_id);
  const CGridFormattedData& table = testing::ShowTableOfReferences(page);
  ASSERT_EQ(table.GetNumberOfRows(), 1);
  Sweep(table, {"onsite against reference", false, GetParam().m_aReferenceColumns, -1, GetParam().m_aReferenceZeros});
  EXPECT_EQ(table.GetText(9, 0), QStringLiteral("0")) << "the count of concurrent steps is a count";
  EXPECT_TRUE(HoldsDigit(table.GetText(0, 0))) << "the reference's own period stays";
}

// The Scaling Targets page: the fits' tables and the long-term table give
// no figure of nothing (their step counts are counts), the target speed
// shows none, and the page says why no adjustment was made.
TEST_P(NoConcurrentStep, TheScalingTargetsPageGivesNoTargetOfAnAdjustmentNotMade) {
  CPageReviseLTAScalingTargets page(&m_workbook, m_id);
  page.resize(1200, 700);
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  const SGridSweep sweeps[] = {
      {"speed fit", false, {1, 2, 3}, -1, {0}},
      {"temperature fit", false, GetParam().m_aTemperatureFitColumns, -1, {0}},
      {"long-term figures", false, {}, -1, {3}},
  };
  const int grids[] = {CPageReviseLTAScalingTargets::kSpeedTableID, CPageReviseLTAScalingTargets::kTemperatureTableID,
                       CPageReviseLTAScalingTargets::kResultsTableID};
  for (std::size_t i = 0; i < std::size(grids); ++i) {
    const auto& grid = *FindControlAs<CGridFormattedData>(page, grids[i]);
    if (grid.GetNumberOfRows() > 0) {
      Sweep(grid, sweeps[i]);
    }
  }
  EXPECT_TRUE(FindControlAs<QLineEdit>(page, CPageReviseLTAScalingTargets::kTargetSpeedID)->text().isEmpty());
  const QString note = FindControlAs<QLabel>(page, CPageReviseLTAScalingTargets::kNotReadyID)->text();
  EXPECT_NE(note.indexOf(QString::fromLatin1(kSentence)), -1) << note.toStdString();
}

// No synthesis is offered or run: directions and temperatures shared
// without the speed, which is what is adjusted, make no adjustment. LTA
// Results' entry says why, Synthesize Data's Extend refuses with the
// reason, and the engine refuses both runs by itself, writing nothing.
TEST_P(NoConcurrentStep, NoSynthesisIsOfferedOrRun) {
  if (!GetParam().m_bWithSpeed) {
    ASSERT_TRUE(Adjustment().HasConcurrentData(5) && Adjustment().HasConcurrentData(6));
  }
  const bool bOtherPairs = Adjustment().HasConcurrentData(5) || Adjustment().HasConcurrentData(6);
  const testing::SSynthesisOffer offer = testing::AskLTAResultsToSynthesize(m_workbook, m_id);
  EXPECT_FALSE(offer.m_bThisShown);
  EXPECT_FALSE(offer.m_bAllEnabled);
  EXPECT_EQ(offer.m_strMessage,
            bOtherPairs ? QString::fromLatin1(kSentence)
                        : QString("This adjustment is not ready to synthesize because it contains no concurrent data."));
  EXPECT_EQ(Adjustment().m_pScaledFrame, nullptr);
  EXPECT_TRUE(Adjustment().m_extrapolationResults.m_aRows.empty());
  const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  EXPECT_EQ(aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook, receiver).RunAdjustment(m_id),
            CLongTermAdjustment::kScalingNotAdjustable);
  EXPECT_EQ(Adjustment().m_pScaledFrame, nullptr);
  EXPECT_EQ(Adjustment().m_pNewColumns, nullptr);
  const std::vector<callbacks::general_exception> reports = receiver->GetExceptions();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(std::string(reports.front().what()), aeolyx_engine_lib::kNoConcurrentStepKey);

  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  CPageReviseLTASynthesizeData page(&m_workbook, m_id);
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  EXPECT_FALSE(FindControlAs<QPushButton>(page, CPageReviseLTASynthesizeData::kExtendID)->isEnabled());
  page.OnExtendOnsiteDataset();
  EXPECT_FALSE(page.IsExtended());
  if (bOtherPairs) {
    EXPECT_EQ(FindControlAs<QLabel>(page, CPageReviseLTASynthesizeData::kMessageID)->text(), QString::fromLatin1(kSentence));
  }
}

// The MCP pages of an adjustment that extends the mast: every table of the
// speed, direction and temperature fits gives no fit where no pair was
// counted (each table's first column counts the pairs).
template <class TPage>
void SweepMCPPage(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t id, const char* szName) {
  SCOPED_TRACE(szName);
  TPage page(&workbook, id);
  page.resize(1200, 600);
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  // The grids declare no meta-object of their own: found as widgets.
  int tables = 0;
  for (const QWidget* pChild : page.template findChildren<QWidget*>()) {
    const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild);
    if (pGrid != nullptr && pGrid->GetNumberOfRows() > 0) {
      ++tables;
      Sweep(*pGrid, {"fit table", false, {}, -1, {0}});
    }
  }
  EXPECT_GT(tables, 0);
}

TEST_P(NoConcurrentStep, TheMCPPagesGiveNoFitOfNoPair) {
  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  SweepMCPPage<CPageReviseLTACorrelateHWS>(m_workbook, m_id, "Correlate Speed");
  SweepMCPPage<CPageReviseLTACorrelateWD>(m_workbook, m_id, "Correlate Direction");
  SweepMCPPage<CPageReviseLTACorrelateTMP>(m_workbook, m_id, "Correlate Temperature");
  SweepMCPPage<CPageReviseLTASynthesizeData>(m_workbook, m_id, "Synthesize Data");
  // Nor is there a performance test of no pair: the button says why.
  CPageReviseLTACorrelateHWS page(&m_workbook, m_id);
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
  EXPECT_FALSE(test.isEnabled());
  EXPECT_EQ(test.toolTip(), QString::fromLatin1(kSentence));
}

// Test MCP Uncertainty has no relation to resample: it says why and does
// not start, where every iteration would keep the measured record and
// report a spread of 0.
TEST_P(NoConcurrentStep, TheUncertaintyTestSaysWhyAndDoesNotStart) {
  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  CDlgLTAMCPUncertaintyTest dialog(m_workbook, m_id, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  const auto& warning = *FindControlAs<QLabel>(dialog, CDlgLTAMCPUncertaintyTest::kWarningTextID);
  EXPECT_TRUE(warning.isVisibleTo(&dialog));
  EXPECT_EQ(warning.text(), QString::fromLatin1(kSentence));
  auto& start = *FindControlAs<QPushButton>(dialog, CDlgLTAMCPUncertaintyTest::kStartID);
  EXPECT_FALSE(start.isEnabled());
  dialog.OnStartTest();
  EXPECT_FALSE(dialog.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(References, NoConcurrentStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SReferenceCase>& info) {
                           return std::string(!info.param.m_bWithSpeed                   ? "WithoutASpeed"
                                              : info.param.m_bLongTermPeriodWithoutTheMast ? "FilteredToAnotherYear"
                                                                                           : "DisjointInTime");
                         });

}  // namespace
}  // namespace ui
