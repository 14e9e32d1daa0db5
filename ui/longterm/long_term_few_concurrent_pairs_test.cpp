// The Campbell mast of 2016 (ten-minute steps, two days) on an hourly
// three-year reference that keeps its speed at only one to six hours of
// the mast's, compared hour by hour: below four concurrent pairs no
// adjustment is made, and every window that would show or test one says
// why; from four on each shows its figures; a method that needs more
// (the speed sort, six) refuses below them in the same places.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/lta_summary_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "widgets/application_services.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

constexpr const char* kTooFewSentence = "No adjustment: too few concurrent steps.";
// The reference's hour (from its start, 2015-01-01) of the first hour
// kept: 02:00 on 10 January 2016, a day the mast records whole.
constexpr std::size_t kFirstKeptHour = (365 + 9) * 24 + 2;

class FewConcurrentPairs : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::AddLongReference(m_workbook);
    auto& speed = m_workbook.GetDataset(testing::kLongReferenceID)->m_pDataFrame->FindColumnByID("WS100")
                      ->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    for (std::size_t i = 0; i < speed.size(); ++i) {
      if (i < kFirstKeptHour || i >= kFirstKeptHour + GetParam()) {
        speed[i] = aeolyx_engine_lib::MissingValue;
      }
    }
    m_id = testing::AddAdjustmentOfTheMast(m_workbook);
    aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetTimeStepOfComparisonInMinutes(m_id, 60);
    SetExceptionSentences([](const callbacks::general_exception& exception) {
      return std::string(exception.what()) == aeolyx_engine_lib::kTooFewConcurrentStepsKey
                 ? std::string(kTooFewSentence)
                 : std::string(exception.what());
    });
  }
  void TearDown() override { SetExceptionSentences({}); }

  CLongTermAdjustment& Adjustment() { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_id); }
  bool Refused() const { return GetParam() < aeolyx_engine_lib::kLeastConcurrentPairs; }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_id = 0;
};

bool HasFigure(const QString& text) { return text.contains(QRegularExpression(QStringLiteral("[0-9]"))); }

TEST_P(FewConcurrentPairs, TheAdjustmentIsMadeFromFourPairsOn) {
  ASSERT_EQ(Adjustment().CountConcurrentPairs(3), GetParam());
  EXPECT_EQ(Adjustment().GetWhyNotAdjustable(), Refused() ? aeolyx_engine_lib::kTooFewConcurrentStepsKey : "");
}

// LTA Results: the adjustment's change says "Not made" and its hub-height
// speeds are empty, the note above the table says why; from four pairs the
// change is a percentage and the speeds are figures.
TEST_P(FewConcurrentPairs, TheLTAResultsSayWhy) {
  CDlgLTAAggregateResults dialog(m_workbook, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog.SelectEntry(0));
  QCoreApplication::processEvents();
  const auto& summary = *FindControlAs<CGridFormattedData>(dialog, CDlgLTAAggregateResults::kSpeedProjectionID);
  const QString change = summary.GetText(0, CGridFormatterLTASpeedProjectionSummary::kReasonRow);
  const QString hubSpeed = summary.GetText(0, CGridFormatterLTASpeedProjectionSummary::kFixedRows + 2);
  const auto& message = *FindControlAs<QLabel>(dialog, CDlgLTAAggregateResults::kMessageID);
  if (Refused()) {
    EXPECT_EQ(change, QString::fromLatin1(CGridFormatterLTAAdjustments::kNotMadeText));
    EXPECT_FALSE(HasFigure(hubSpeed)) << hubSpeed.toStdString();
    EXPECT_TRUE(message.isVisible());
    EXPECT_NE(message.text().indexOf(QString::fromLatin1(kTooFewSentence)), -1) << message.text().toStdString();
  } else {
    EXPECT_TRUE(change.endsWith(QLatin1Char('%'))) << change.toStdString();
    EXPECT_TRUE(HasFigure(hubSpeed)) << hubSpeed.toStdString();
    EXPECT_FALSE(message.isVisible()) << message.text().toStdString();
  }
}

// Two adjustments of the mast on the reference, both refused below four
// pairs: each line of reasons names its own adjustment (onsite and
// reference), so that the two read apart.
TEST_P(FewConcurrentPairs, TheLTAResultsReasonsNameTheirAdjustments) {
  const std::string mast = Adjustment().m_sTargetDatasetID;
  aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
  const std::int64_t other = changer.AddAdjustment(
      mast, aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET, testing::kLongReferenceID, 0));
  changer.SetAdjustmentSelected(other, true);
  changer.SetTimeStepOfComparisonInMinutes(other, 60);
  CDlgLTAAggregateResults dialog(m_workbook, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(dialog.SelectEntry(0));
  QCoreApplication::processEvents();
  const QStringList lines =
      FindControlAs<QLabel>(dialog, CDlgLTAAggregateResults::kMessageID)->text().split(QLatin1Char('\n'));
  if (!Refused()) {
    EXPECT_EQ(lines, QStringList{QString()});
    return;
  }
  ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_NE(lines[0], lines[1]);
  for (const std::int64_t id : {m_id, other}) {
    const QString name = QString::fromStdString(aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id)->GetDisplayName());
    EXPECT_EQ(lines.filter(name + QStringLiteral(": ")).size(), 1) << name.toStdString();
  }
}

// The reference's directions and temperatures share every hour of the
// mast's: they do not make up for the speed, which is what is adjusted.
// Below four pairs of speed LTA Results neither offers a synthesis nor
// runs one when asked, and the entry says why; from four on it runs.
TEST_P(FewConcurrentPairs, TheLTAResultsSynthesizeFromFourPairsOfSpeedOnly) {
  ASSERT_GT(Adjustment().CountConcurrentPairs(5), aeolyx_engine_lib::kLeastConcurrentPairs);
  ASSERT_GT(Adjustment().CountConcurrentPairs(6), aeolyx_engine_lib::kLeastConcurrentPairs);
  const testing::SSynthesisOffer offer = testing::AskLTAResultsToSynthesize(m_workbook, m_id);
  EXPECT_EQ(offer.m_bThisShown, !Refused());
  EXPECT_EQ(offer.m_bAllEnabled, !Refused());
  EXPECT_EQ(offer.m_strMessage,
            Refused() ? QString::fromLatin1(kTooFewSentence) : QString("This adjustment is ready to synthesize."));
  EXPECT_EQ(Adjustment().m_pScaledFrame == nullptr, Refused());
  EXPECT_EQ(Adjustment().m_extrapolationResults.m_aRows.empty(), Refused());
  EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());
}

// Both runs refuse by themselves below four pairs of speed, whatever the
// directions and temperatures share, say why and write nothing: the
// scaling (which would give the measured speeds as adjusted ones) and the
// extension.
TEST_P(FewConcurrentPairs, TheEngineRefusesBothRunsBelowFourPairsOfSpeed) {
  const auto told = [](const callbacks::CQuietReceiver& receiver) {
    const std::vector<callbacks::general_exception> reports = receiver.GetExceptions();
    return std::any_of(reports.begin(), reports.end(), [](const callbacks::general_exception& report) {
      return std::string(report.what()) == aeolyx_engine_lib::kTooFewConcurrentStepsKey;
    });
  };
  const auto scaling = std::make_shared<callbacks::CQuietReceiver>();
  EXPECT_EQ(aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook, scaling).RunAdjustment(m_id),
            Refused() ? CLongTermAdjustment::kScalingNotAdjustable : CLongTermAdjustment::kScalingDone);
  EXPECT_EQ(told(*scaling), Refused());
  EXPECT_EQ(Adjustment().m_pScaledFrame == nullptr, Refused());
  EXPECT_EQ(Adjustment().m_pNewColumns == nullptr, Refused());
  EXPECT_EQ(Adjustment().m_extrapolationResults.m_aRows.empty(), Refused());

  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  ASSERT_TRUE(Adjustment().m_requestedExtendedDateRange.IsValid());
  const auto extension = std::make_shared<callbacks::CQuietReceiver>();
  EXPECT_EQ(aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook, extension).SynthesizeData(m_id), !Refused());
  EXPECT_EQ(told(*extension), Refused());
  EXPECT_EQ(Adjustment().m_outputs.m_pExtendedDataset == nullptr, Refused());
  EXPECT_EQ(Adjustment().m_outputs.m_mapAlgorithmDescriptions.empty(), Refused());
}

// The table of references: no speed after the adjustment and no change
// below four pairs.
TEST_P(FewConcurrentPairs, TheTableOfReferencesPredictsFromFourPairs) {
  CPageReviseLTAOnsiteVsReference page(&m_workbook, m_id);
  const CGridFormattedData& table = testing::ShowTableOfReferences(page);
  ASSERT_EQ(table.GetNumberOfRows(), 1);
  EXPECT_EQ(table.GetText(9, 0), QString::number(GetParam()));
  for (const int col : {14, 15}) {
    EXPECT_EQ(HasFigure(table.GetText(col, 0)), !Refused()) << col << ": " << table.GetText(col, 0).toStdString();
  }
  // The reference's speed covers a few hours, no two years: its
  // inter-annual variability is not known, nor then the uncertainty that
  // is proportional to it (never a certain 0.00 %).
  EXPECT_TRUE(table.GetText(7, 0).isEmpty()) << table.GetText(7, 0).toStdString();
  EXPECT_TRUE(table.GetText(16, 0).isEmpty()) << table.GetText(16, 0).toStdString();
}

// Correlate Speed's performance test, the test itself, Synthesize Data's
// extension and Test MCP Uncertainty refuse below four pairs and say why.
TEST_P(FewConcurrentPairs, TheTestsRefuseAndSayWhy) {
  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  {
    CPageReviseLTACorrelateHWS page(&m_workbook, m_id);
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
    const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
    EXPECT_EQ(test.isEnabled(), !Refused());
    EXPECT_EQ(test.toolTip(), Refused() ? QString::fromLatin1(kTooFewSentence) : QString());
  }
  {
    // Nor does Synthesize Data offer to extend: the engine would refuse.
    CPageReviseLTASynthesizeData page(&m_workbook, m_id);
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
    EXPECT_EQ(FindControlAs<QPushButton>(page, CPageReviseLTASynthesizeData::kExtendID)->isEnabled(), !Refused());
    const auto& message = *FindControlAs<QLabel>(page, CPageReviseLTASynthesizeData::kMessageID);
    EXPECT_EQ(message.text() == QString::fromLatin1(kTooFewSentence), Refused()) << message.text().toStdString();
    if (Refused()) {
      // Asked for all the same, it refuses with the same reason.
      page.OnExtendOnsiteDataset();
      EXPECT_FALSE(page.IsExtended());
      EXPECT_EQ(message.text(), QString::fromLatin1(kTooFewSentence));
    }
  }
  {
    CDlgMCPAlgorithmPerformanceTest dialog(m_workbook, m_id, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    const auto& run = *FindControlAs<QPushButton>(dialog, CDlgMCPAlgorithmPerformanceTest::kRunID);
    const auto& warning = *FindControlAs<QLabel>(dialog, CDlgMCPAlgorithmPerformanceTest::kWarningTextID);
    EXPECT_EQ(run.isEnabled(), !Refused());
    if (Refused()) {
      EXPECT_TRUE(warning.isVisibleTo(&dialog));
      EXPECT_EQ(warning.text(), QString::fromLatin1(kTooFewSentence));
      dialog.OnRunTest();
      EXPECT_FALSE(Adjustment().HasCompletedTestResults(0)) << "no errors of one comparison";
    }
  }
  CDlgLTAMCPUncertaintyTest dialog(m_workbook, m_id, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  const auto& start = *FindControlAs<QPushButton>(dialog, CDlgLTAMCPUncertaintyTest::kStartID);
  EXPECT_EQ(start.isEnabled(), !Refused());
  if (Refused()) {
    const auto& warning = *FindControlAs<QLabel>(dialog, CDlgLTAMCPUncertaintyTest::kWarningTextID);
    EXPECT_TRUE(warning.isVisibleTo(&dialog));
    EXPECT_EQ(warning.text(), QString::fromLatin1(kTooFewSentence));
    dialog.OnStartTest();
    EXPECT_FALSE(dialog.IsRunning());
  }
}

// The speed sort chosen for the extension: from four pairs the adjustment
// is made, but below its own six the speed sort's relation is not. The
// extension and the uncertainty test refuse with the method's reason,
// which Synthesize Data gives; the performance test tests the other
// algorithms, and Correlate Speed's test button names the speed sort with
// its reason.
TEST_P(FewConcurrentPairs, TheSpeedSortExtendsFromItsOwnLeastPairs) {
  aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
  changer.AddSpeedAlgorithm(m_id, aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::SPEEDSORT));
  changer.SetHWSAlgorithmForSynthesis(m_id, static_cast<std::int64_t>(Adjustment().m_apSpeedAlgorithms.size()) - 1);
  changer.SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  const bool refused = GetParam() < aeolyx_engine_lib::kLeastPairsOfSpeedSort;
  const std::string why = Refused()  ? aeolyx_engine_lib::kTooFewConcurrentStepsKey
                          : refused ? aeolyx_engine_lib::GetMCPTooFewPairsKey(aeolyx_engine_lib::EMCPAlgorithm::SPEEDSORT)
                                    : "";
  const bool othersTested = refused && !Refused();
  EXPECT_EQ(Adjustment().GetWhyNotSynthesizable(), why);
  EXPECT_EQ(Adjustment().GetWhyNotTestable(), othersTested ? std::string() : why);
  {
    CPageReviseLTASynthesizeData page(&m_workbook, m_id);
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
    EXPECT_EQ(FindControlAs<QPushButton>(page, CPageReviseLTASynthesizeData::kExtendID)->isEnabled(), !refused);
    const auto& message = *FindControlAs<QLabel>(page, CPageReviseLTASynthesizeData::kMessageID);
    if (refused) {
      page.OnExtendOnsiteDataset();
      EXPECT_FALSE(page.IsExtended());
      EXPECT_EQ(message.text(), QString::fromStdString(Refused() ? std::string(kTooFewSentence) : why));
    }
  }
  CPageReviseLTACorrelateHWS page(&m_workbook, m_id);
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
  EXPECT_EQ(test.isEnabled(), !Refused());
  EXPECT_EQ(test.toolTip().isEmpty(), !refused) << test.toolTip().toStdString();
  if (othersTested) {
    EXPECT_TRUE(test.toolTip().startsWith(
        QString::fromStdString(Adjustment().m_apSpeedAlgorithms.back()->GetAbbreviation() + " is not tested: ")))
        << test.toolTip().toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, FewConcurrentPairs, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::to_string(info.param) + "Pairs";
                         });

}  // namespace
}  // namespace ui
