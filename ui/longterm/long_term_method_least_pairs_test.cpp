// Each MCP method of the table chosen for the extension of the Campbell
// mast (ten-minute steps) on an hourly reference that keeps its speed at
// the method's least concurrent hours, or one fewer, compared hour by hour:
// below its least no relation of the method is made (the Weibull fit would
// extend by the identity below a division's least, 24 hourly pairs), and
// every place that offers it refuses with the method's reason; at its least
// each offers it and the extension is made. The extended record keeps no
// temperature of which no relation was made, and its summary says why.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/mcp_before_and_after_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/longterm/dlg_lta_mcp_uncertainty_test.h"
#include "ui/longterm/dlg_mcp_algorithm_settings_curve_fit.h"
#include "ui/longterm/dlg_mcp_algorithm_performance_test.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/mcp_test_dialogs_test_helpers.h"
#include "ui/longterm/page_revise_lta_correlate_hws.h"
#include "ui/longterm/page_revise_lta_synthesize_data.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/application_services.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::EMCPAlgorithm;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SMCPMethod;
using aeolyx_engine_lib::ToCode;

// The reference's hour (from its start, 2015-01-01) of the first hour
// kept: 17:00 on 9 January 2016, from which the mast records a day and more.
constexpr std::size_t kFirstHourOfTheMastsDay = (365 + 8) * 24 + 17;
// Comparison hour by hour: the speed methods' least per division is a day.
constexpr std::int64_t kHourlyLeastPerDivision = 24;

// The sentence of a key, marked so that a test tells it from other texts.
std::string MarkedSentence(const std::string& key) { return "<" + key + ">"; }

// The Campbell mast and the hourly reference, whose column keeps its
// values at the `hours` hours from kFirstHourOfTheMastsDay only, each
// replaced by `value` when one is given.
void AddMastAndReference(aeolyx_engine_lib::CWorkbook& workbook, const char* column, std::size_t hours,
                         std::optional<float> value = std::nullopt) {
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  testing::AddLongReference(workbook);
  auto& values = workbook.GetDataset(testing::kLongReferenceID)
                     ->m_pDataFrame->FindColumnByID(column)
                     ->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i < kFirstHourOfTheMastsDay || i >= kFirstHourOfTheMastsDay + hours) {
      values[i] = aeolyx_engine_lib::MissingValue;
    } else if (value) {
      values[i] = *value;
    }
  }
}

// The method's row of the table, and whether the reference keeps its
// least pairs (or one fewer).
class MethodLeastPairs : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {
 protected:
  void SetUp() override {
    SetExceptionSentences(
        [](const callbacks::general_exception& exception) { return MarkedSentence(exception.what()); });
  }
  void TearDown() override { SetExceptionSentences({}); }

  const SMCPMethod& Method() const { return aeolyx_engine_lib::kMCPMethods[std::get<0>(GetParam())]; }
  bool AtLeast() const { return std::get<1>(GetParam()); }

  // The mast on the reference whose speed is kept at `pairs` hours, the
  // method the adjustment's only speed algorithm, extending by MCP.
  void MakeAdjustment(std::size_t pairs) {
    AddMastAndReference(m_workbook, "WS100", pairs);
    m_id = testing::AddAdjustmentOfTheMast(m_workbook);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    changer.SetTimeStepOfComparisonInMinutes(m_id, 60);
    changer.AddSpeedAlgorithm(m_id, aeolyx_engine_lib::CreateMCPAlgorithm(Method().m_eAlgorithm));
    while (Adjustment().m_apSpeedAlgorithms.size() > 1) {
      ASSERT_TRUE(changer.RemoveSpeedAlgorithm(m_id, 0));
    }
    changer.SetHWSAlgorithmForSynthesis(m_id, 0);
    ASSERT_EQ(Adjustment().m_apSpeedAlgorithms[0]->GetAlgorithmType(), Method().m_eAlgorithm);
    changer.SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  }

  CLongTermAdjustment& Adjustment() { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_id); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_id = 0;
};

// Synthesize Data's extension, Correlate Speed's test, Test Algorithm
// Performance and Test MCP Uncertainty: each refuses one pair below the
// method's least with the method's reason (any relation's below four) and
// offers the method at its least, where the extension is made.
TEST_P(MethodLeastPairs, EveryPlaceOffersTheMethodFromItsLeastPairs) {
  // The constant offset relates directions: Correlate Direction's.
  if (Method().m_eSettingsKind == aeolyx_engine_lib::EMCPSettingsKind::CONSTANT_OFFSET) {
    GTEST_SKIP() << "a direction method";
  }
  const std::size_t least = aeolyx_engine_lib::GetMCPAlgorithmLeastPairs(Method().m_eAlgorithm, kHourlyLeastPerDivision);
  {
    const std::size_t pairs = AtLeast() ? least : least - 1;
    MakeAdjustment(pairs);
    ASSERT_EQ(Adjustment().CountConcurrentPairs(ToCode(EMeasurementType::HWS)), pairs);
    ASSERT_EQ(Adjustment().GetSpeedLeastPerDivision(), kHourlyLeastPerDivision);
    const bool made = pairs >= least;
    const std::string why = made ? std::string()
                            : pairs < aeolyx_engine_lib::kLeastPairsOfARelation
                                ? std::string(aeolyx_engine_lib::kTooFewConcurrentStepsKey)
                                : aeolyx_engine_lib::GetMCPTooFewPairsKey(Method().m_eAlgorithm);
    ASSERT_EQ(why.empty(), made);
    EXPECT_EQ(Adjustment().GetWhyNotSynthesizable(), why);
    {
      CPageReviseLTASynthesizeData page(&m_workbook, m_id);
      page.show();
      page.OnSetActive();
      QCoreApplication::processEvents();
      EXPECT_EQ(FindControlAs<QPushButton>(page, CPageReviseLTASynthesizeData::kExtendID)->isEnabled(), made);
      const auto& message = *FindControlAs<QLabel>(page, CPageReviseLTASynthesizeData::kMessageID);
      if (!made) {
        EXPECT_EQ(message.text().toStdString(), MarkedSentence(why));
      }
      page.OnExtendOnsiteDataset();
      EXPECT_EQ(page.IsExtended(), made);
    }
    {
      CPageReviseLTACorrelateHWS page(&m_workbook, m_id);
      page.show();
      page.OnSetActive();
      QCoreApplication::processEvents();
      const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
      EXPECT_EQ(test.isEnabled(), made);
      EXPECT_EQ(test.toolTip().toStdString(), made ? std::string() : MarkedSentence(why));
    }
    {
      CDlgMCPAlgorithmPerformanceTest dialog(m_workbook, m_id, nullptr);
      dialog.show();
      QCoreApplication::processEvents();
      EXPECT_EQ(FindControlAs<QPushButton>(dialog, CDlgMCPAlgorithmPerformanceTest::kRunID)->isEnabled(), made);
    }
    CDlgLTAMCPUncertaintyTest dialog(m_workbook, m_id, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    if (!made) {
      EXPECT_FALSE(FindControlAs<QPushButton>(dialog, CDlgLTAMCPUncertaintyTest::kStartID)->isEnabled());
      EXPECT_EQ(FindControlAs<QLabel>(dialog, CDlgLTAMCPUncertaintyTest::kWarningTextID)->text().toStdString(),
                MarkedSentence(why));
    }
  }
}

// A record at the method's least (and at least six pairs, of which a
// random half can train): Test Algorithm Performance of the whole record
// tests the method, but a random half trains on fewer pairs, and no
// figure rests on a relation not made: the engine refuses each half that
// trains on fewer than the method's least with the method's reason (any
// relation's below four), the scorecard holds none of them, and the window
// says how many and why. The training pairs are counted by fitting a copy
// of the method on each scenario's training period.
TEST_P(MethodLeastPairs, PerformanceTestRefusesEachTrainingHalfBelowTheLeast) {
  if (Method().m_eSettingsKind == aeolyx_engine_lib::EMCPSettingsKind::CONSTANT_OFFSET || !AtLeast()) {
    GTEST_SKIP() << "a direction method, or a record the whole test refuses";
  }
  const std::size_t least = aeolyx_engine_lib::GetMCPAlgorithmLeastPairs(Method().m_eAlgorithm, kHourlyLeastPerDivision);
  MakeAdjustment(std::max<std::size_t>(least, 6));
  CDlgMCPAlgorithmPerformanceTest dialog(m_workbook, m_id, nullptr);
  dialog.resize(1400, 820);
  dialog.show();
  QCoreApplication::processEvents();
  const auto run = [&dialog](aeolyx_engine_lib::EMCPPerformanceTestType type) {
    auto* pKind = FindControlAs<CComboBoxOfIntegers>(dialog, CDlgMCPAlgorithmPerformanceTest::kTestKindID);
    ASSERT_TRUE(pKind->SelectItemData(static_cast<int>(type)));
    emit pKind->activated(pKind->currentIndex());
    QCoreApplication::processEvents();
    ASSERT_TRUE(FindControlAs<QPushButton>(dialog, CDlgMCPAlgorithmPerformanceTest::kRunID)->isEnabled())
        << dialog.GetWorkhorse().m_inputs.m_sStatusMessage;
    dialog.OnRunTest();
    ASSERT_TRUE(testing::HandleEventsUntil([&dialog] { return !dialog.IsTestRunning(); })) << "the test's end";
  };
  const auto& label = *FindControlAs<QLabel>(dialog, CDlgMCPAlgorithmPerformanceTest::kWarningTextID);
  // The whole record trains at its least or more: tested, nothing refused.
  run(aeolyx_engine_lib::EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  const aeolyx_engine_lib::CMCPAlgorithm& method = *Adjustment().m_apSpeedAlgorithms[0];
  ASSERT_NE(method.GetTestResults(), nullptr);
  EXPECT_TRUE(method.GetTestResults()->m_aResults[0].m_bCompleted);
  EXPECT_TRUE(method.GetTestResults()->m_aResults[0].m_sRefusalKey.empty());
  EXPECT_EQ(label.text().indexOf("training periods refused"), -1) << label.text().toStdString();

  run(aeolyx_engine_lib::EMCPPerformanceTestType::RANDOM_HALF_50);
  const auto& inputs = dialog.GetWorkhorse().m_inputs;
  const auto* pResults = method.GetTestResults();
  ASSERT_NE(pResults, nullptr);
  ASSERT_FALSE(inputs.m_aScenarios.empty());
  ASSERT_EQ(pResults->m_aResults.size(), inputs.m_aScenarios.size());
  const std::string own = aeolyx_engine_lib::GetMCPTooFewPairsKey(Method().m_eAlgorithm);
  std::size_t refused = 0;
  for (std::size_t i = 0; i < inputs.m_aScenarios.size(); ++i) {
    const auto& results = pResults->m_aResults[i];
    const std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithm> copy = method.Clone();
    const auto properties = copy->GetProperties().Clone();
    copy->Fit(m_workbook, *properties, inputs.m_aScenarios[i].m_trainingPeriod);
    const std::vector<float>& references = properties->GetOverallData().m_afReference;
    const std::size_t trained =
        std::max(aeolyx_engine_lib::CountMCPPairsOfRelation(Method().m_eAlgorithm, references),
                 aeolyx_engine_lib::kLeastPairsOfARelation);
    SCOPED_TRACE(::testing::Message() << "scenario " << i << ", " << references.size() << " training pairs, "
                                      << trained << " of the relation, of " << least);
    // Any relation's reason below four training pairs, the method's below
    // its own least of those its relation is made from.
    const std::string why = references.empty() ? std::string(aeolyx_engine_lib::kNoConcurrentStepKey)
                            : references.size() < aeolyx_engine_lib::kLeastPairsOfARelation
                                ? std::string(aeolyx_engine_lib::kTooFewConcurrentStepsKey)
                            : trained >= least ? std::string()
                                               : own;
    EXPECT_EQ(results.m_sRefusalKey, why);
    EXPECT_EQ(results.m_bCompleted, why.empty());
    refused += why.empty() ? 0 : 1;
  }
  EXPECT_GT(refused, 0u);
  EXPECT_EQ(pResults->GetCompletedTestIndices().size(), inputs.m_aScenarios.size() - refused);
  const std::string text = label.text().toStdString();
  EXPECT_TRUE(label.isVisibleTo(&dialog));
  EXPECT_NE(text.find(method.GetAbbreviation() + ": " + std::to_string(refused) + " of " +
                      std::to_string(inputs.m_aScenarios.size()) + " training periods refused, no figure of them: " +
                      MarkedSentence(pResults->GetRefusals().second)),
            std::string::npos)
      << text;
}

INSTANTIATE_TEST_SUITE_P(
    Methods, MethodLeastPairs,
    ::testing::Combine(::testing::Range<std::size_t>(0, aeolyx_engine_lib::kMCPMethods.size()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& info) {
      return aeolyx_engine_lib::GetMCPAlgorithmName(aeolyx_engine_lib::kMCPMethods[std::get<0>(info.param)].m_eAlgorithm) +
             (std::get<1>(info.param) ? "_AtItsLeast" : "_OneFewer");
    });

// Weibull Fit of 30 shared hours whose reference speeds all read 0 (a
// reference anemometer that recorded nothing): enough pairs, but no
// reference distribution to fit, and no relation made. Synthesize Data's
// extension, Correlate Speed's test, Test Algorithm Performance and Test
// MCP Uncertainty refuse with the method's own reason, asked of the fit.
// The same hours of speeds above 0 are offered.
TEST(WeibullFitOfNoDistribution, EveryPlaceRefusesWithTheMethodsReason) {
  for (const bool zero : {true, false}) {
    SCOPED_TRACE(zero ? "a reference of 0" : "a reference above 0");
    testing::CTestApplicationServices services;
    testing::CMemoryProfileApplication profile{""};
    SetExceptionSentences(
        [](const callbacks::general_exception& exception) { return MarkedSentence(exception.what()); });
    aeolyx_engine_lib::CWorkbook workbook;
    constexpr std::size_t kHours = 30;
    AddMastAndReference(workbook, "WS100", kHours, zero ? std::optional<float>(0.0f) : std::nullopt);
    const std::int64_t id = testing::AddAdjustmentOfTheMast(workbook);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
    changer.SetTimeStepOfComparisonInMinutes(id, 60);
    changer.AddSpeedAlgorithm(id, aeolyx_engine_lib::CreateMCPAlgorithm(EMCPAlgorithm::WEIBULL_FIT));
    CLongTermAdjustment& adjustment = *aeolyx_engine_lib::FindLongTermAdjustment(workbook, id);
    while (adjustment.m_apSpeedAlgorithms.size() > 1) {
      ASSERT_TRUE(changer.RemoveSpeedAlgorithm(id, 0));
    }
    changer.SetHWSAlgorithmForSynthesis(id, 0);
    changer.SetDateRangeExtended(id, CLongTermAdjustment::EXTENSION_BY_MCP);
    ASSERT_EQ(adjustment.CountConcurrentPairs(ToCode(EMeasurementType::HWS)), kHours);
    const std::string why = zero ? aeolyx_engine_lib::GetMCPNotFittedKey(EMCPAlgorithm::WEIBULL_FIT) : std::string();
    EXPECT_EQ(adjustment.GetWhyNotAdjustable(), "");
    EXPECT_EQ(adjustment.GetWhyNotSynthesizable(), why);
    {
      CPageReviseLTASynthesizeData page(&workbook, id);
      page.show();
      page.OnSetActive();
      QCoreApplication::processEvents();
      EXPECT_EQ(FindControlAs<QPushButton>(page, CPageReviseLTASynthesizeData::kExtendID)->isEnabled(), !zero);
      EXPECT_EQ(FindControlAs<QLabel>(page, CPageReviseLTASynthesizeData::kMessageID)->text().toStdString(),
                zero ? MarkedSentence(why) : std::string());
      page.OnExtendOnsiteDataset();
      EXPECT_EQ(page.IsExtended(), !zero);
    }
    {
      CPageReviseLTACorrelateHWS page(&workbook, id);
      page.show();
      page.OnSetActive();
      QCoreApplication::processEvents();
      const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
      EXPECT_EQ(test.isEnabled(), !zero);
      EXPECT_EQ(test.toolTip().toStdString(), zero ? MarkedSentence(why) : std::string());
      // The method's panel draws no curve of it, nor an equation, and says
      // why: the points are enough, their fit was not made.
      ASSERT_EQ(page.GetPanels().size(), 1u);
      auto& panel = dynamic_cast<CDlgMCPAlgorithmSettingsSimpleCurveFit&>(*page.GetPanels()[0]);
      EXPECT_EQ(panel.HasTooFewPointsForAFit(), zero);
      EXPECT_EQ(FindControlAs<QLabel>(panel, CDlgMCPAlgorithmSettingsSimpleCurveFit::kMinimumPointsID)->text(),
                zero ? QStringLiteral("The concurrent points could not be fitted (30)")
                     : QStringLiteral("Requiring 24 points per division"));
    }
    {
      CDlgMCPAlgorithmPerformanceTest dialog(workbook, id, nullptr);
      dialog.show();
      QCoreApplication::processEvents();
      EXPECT_EQ(FindControlAs<QPushButton>(dialog, CDlgMCPAlgorithmPerformanceTest::kRunID)->isEnabled(), !zero);
      if (zero) {
        EXPECT_EQ(
            FindControlAs<QLabel>(dialog, CDlgMCPAlgorithmPerformanceTest::kWarningTextID)->text().toStdString(),
            MarkedSentence(why));
      }
    }
    {
      CDlgLTAMCPUncertaintyTest dialog(workbook, id, nullptr);
      dialog.show();
      QCoreApplication::processEvents();
      EXPECT_EQ(FindControlAs<QPushButton>(dialog, CDlgLTAMCPUncertaintyTest::kStartID)->isEnabled(), !zero);
      if (zero) {
        EXPECT_EQ(FindControlAs<QLabel>(dialog, CDlgLTAMCPUncertaintyTest::kWarningTextID)->text().toStdString(),
                  MarkedSentence(why));
      }
    }
    SetExceptionSentences({});
  }
}

// Two temperature pairs beside a day of speed pairs: the extension keeps
// no temperature (the mast's own hours would read as the site's long-term
// temperature), the summary's extended temperature says "Not extended"
// with the reason in its tip, and no LCA factor of temperature stands; the
// page's line names the temperature and the reason. Four pairs extend it.
TEST(ExtendedTemperature, NoneOfTooFewPairs) {
  for (const std::size_t temperatures : {2u, 4u}) {
    SCOPED_TRACE(temperatures);
    testing::CTestApplicationServices services;
    testing::CMemoryProfileApplication profile{""};
    SetExceptionSentences(
        [](const callbacks::general_exception& exception) { return MarkedSentence(exception.what()); });
    aeolyx_engine_lib::CWorkbook workbook;
    AddMastAndReference(workbook, "T2", temperatures);
    const std::int64_t id = testing::AddAdjustmentOfTheMast(workbook);
    aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
    changer.SetTimeStepOfComparisonInMinutes(id, 60);
    changer.SetDateRangeExtended(id, CLongTermAdjustment::EXTENSION_BY_MCP);
    CLongTermAdjustment& adjustment = *aeolyx_engine_lib::FindLongTermAdjustment(workbook, id);
    const int type = ToCode(EMeasurementType::TMP);
    ASSERT_EQ(adjustment.CountConcurrentPairs(type), temperatures);
    ASSERT_NE(adjustment.GetTargetColumn(type, CLongTermAdjustment::COMPARISON_FRAME), nullptr);
    const bool made = temperatures >= aeolyx_engine_lib::kLeastPairsOfARelation;

    CPageReviseLTASynthesizeData page(&workbook, id);
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
    page.OnExtendOnsiteDataset();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.IsExtended());
    EXPECT_EQ(adjustment.m_outputs.GetExtendedColumnID(type).empty(), !made);
    const std::string line = FindControlAs<QLabel>(page, CPageReviseLTASynthesizeData::kMessageID)->text().toStdString();
    EXPECT_EQ(line, made ? std::string()
                         : "No extended temperature: " + MarkedSentence(aeolyx_engine_lib::kTooFewConcurrentStepsKey));

    // The summary's temperature rows: its time steps (headed "Temp."), mean,
    // MoMM and LCA factor.
    CGridFormatterMCPDatasetBeforeAfter summary(adjustment);
    int steps = -1;
    for (int row = 0; row < summary.GetNumberOfRows(); ++row) {
      if (summary.GetRowHeadingText(row, 0).startsWith(QStringLiteral("Temp."))) {
        steps = row;
      }
    }
    ASSERT_GE(steps, 0);
    ASSERT_EQ(summary.GetRowHeadingText(steps + 3, 1), QStringLiteral("LCA factor"));
    ASSERT_EQ(summary.GetNumberOfColumns(), 3);
    const int extended = 2;
    const QString notExtended = QString::fromLatin1(CGridFormatterMCPDatasetBeforeAfter::kNotExtendedText);
    if (made) {
      EXPECT_NE(summary.GetCellText(extended, steps), notExtended);
      EXPECT_FALSE(summary.GetCellText(extended, steps + 1).isEmpty());
      EXPECT_FALSE(summary.GetCellText(0, steps + 3).isEmpty());
    } else {
      EXPECT_EQ(summary.GetCellText(extended, steps), notExtended);
      EXPECT_EQ(summary.GetCellTooltip(extended, steps).toStdString(),
                MarkedSentence(aeolyx_engine_lib::kTooFewConcurrentStepsKey));
      EXPECT_TRUE(summary.GetCellText(extended, steps + 1).isEmpty());
      EXPECT_TRUE(summary.GetCellText(extended, steps + 2).isEmpty());
      EXPECT_TRUE(summary.GetCellText(0, steps + 3).isEmpty());
      // The measured temperature stays in the other columns.
      EXPECT_FALSE(summary.GetCellText(0, steps + 1).isEmpty());
    }
    // The speed is extended either way.
    EXPECT_FALSE(adjustment.m_outputs.GetExtendedColumnID(ToCode(EMeasurementType::HWS)).empty());
    SetExceptionSentences({});
  }
}

}  // namespace
}  // namespace ui
