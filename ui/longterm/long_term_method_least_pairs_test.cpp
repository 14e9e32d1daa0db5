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

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"
#include "engine/editing/mcp_algorithms/mcp_results_aggregate.h"
#include "engine/editing/mcp_algorithms/mcp_scorecard.h"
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

// Every place that offers the adjustment's one speed method, against the
// engine's reason (`why`, empty where it is offered): Synthesize Data's
// extension and its line, Correlate Speed's test button and its tip, Test
// Algorithm Performance's Run, and Test MCP Uncertainty's Start and
// warning.
void ExpectEveryPlaceOffersOrRefuses(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t id, const std::string& why) {
  const bool made = why.empty();
  {
    CPageReviseLTASynthesizeData page(&workbook, id);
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
    CPageReviseLTACorrelateHWS page(&workbook, id);
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
    const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
    EXPECT_EQ(test.isEnabled(), made);
    EXPECT_EQ(test.toolTip().toStdString(), made ? std::string() : MarkedSentence(why));
  }
  {
    CDlgMCPAlgorithmPerformanceTest dialog(workbook, id, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(FindControlAs<QPushButton>(dialog, CDlgMCPAlgorithmPerformanceTest::kRunID)->isEnabled(), made);
  }
  CDlgLTAMCPUncertaintyTest dialog(workbook, id, nullptr);
  dialog.show();
  QCoreApplication::processEvents();
  if (!made) {
    EXPECT_FALSE(FindControlAs<QPushButton>(dialog, CDlgLTAMCPUncertaintyTest::kStartID)->isEnabled());
    EXPECT_EQ(FindControlAs<QLabel>(dialog, CDlgLTAMCPUncertaintyTest::kWarningTextID)->text().toStdString(),
              MarkedSentence(why));
  }
}

// A test of one method of the table (the first of the parameters, its
// row) whose sentences are marked.
template <typename TSecond>
class CMethodTest : public ::testing::TestWithParam<std::tuple<std::size_t, TSecond>> {
 protected:
  void SetUp() override {
    SetExceptionSentences(
        [](const callbacks::general_exception& exception) { return MarkedSentence(exception.what()); });
  }
  void TearDown() override { SetExceptionSentences({}); }

  const SMCPMethod& Method() const { return aeolyx_engine_lib::kMCPMethods[std::get<0>(this->GetParam())]; }
  TSecond Second() const { return std::get<1>(this->GetParam()); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
};

// The test of this kind run in the window, waited for to its end.
void RunPerformanceTest(CDlgMCPAlgorithmPerformanceTest& dialog, aeolyx_engine_lib::EMCPPerformanceTestType type) {
  auto* pKind = FindControlAs<CComboBoxOfIntegers>(dialog, CDlgMCPAlgorithmPerformanceTest::kTestKindID);
  ASSERT_TRUE(pKind->SelectItemData(static_cast<int>(type)));
  emit pKind->activated(pKind->currentIndex());
  QCoreApplication::processEvents();
  ASSERT_TRUE(FindControlAs<QPushButton>(dialog, CDlgMCPAlgorithmPerformanceTest::kRunID)->isEnabled())
      << dialog.GetWorkhorse().m_inputs.m_sStatusMessage;
  dialog.OnRunTest();
  ASSERT_TRUE(testing::HandleEventsUntil([&dialog] { return !dialog.IsTestRunning(); })) << "the test's end";
}

// The method's row of the table, and whether the reference keeps its
// least pairs (or one fewer).
class MethodLeastPairs : public CMethodTest<bool> {
 protected:
  bool AtLeast() const { return Second(); }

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
    ExpectEveryPlaceOffersOrRefuses(m_workbook, m_id, why);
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
  const auto& label = *FindControlAs<QLabel>(dialog, CDlgMCPAlgorithmPerformanceTest::kWarningTextID);
  // The whole record trains at its least or more: tested, nothing refused.
  RunPerformanceTest(dialog, aeolyx_engine_lib::EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  const aeolyx_engine_lib::CMCPAlgorithm& method = *Adjustment().m_apSpeedAlgorithms[0];
  ASSERT_NE(method.GetTestResults(), nullptr);
  EXPECT_TRUE(method.GetTestResults()->m_aResults[0].m_bCompleted);
  EXPECT_TRUE(method.GetTestResults()->m_aResults[0].m_sRefusalKey.empty());
  EXPECT_EQ(label.text().indexOf("training periods refused"), -1) << label.text().toStdString();

  RunPerformanceTest(dialog, aeolyx_engine_lib::EMCPPerformanceTestType::RANDOM_HALF_50);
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
// reference anemometer that recorded nothing): enough pairs, but a
// reference without spread, of which no relation is made. Synthesize
// Data's extension, Correlate Speed's test, Test Algorithm Performance and
// Test MCP Uncertainty refuse with that reason, and the panel says so. The
// same hours of speeds above 0 are offered.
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
    const std::string why = zero ? std::string(aeolyx_engine_lib::kReferenceWithoutSpreadKey) : std::string();
    EXPECT_EQ(adjustment.GetWhyNotAdjustable(), why);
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
                zero ? QStringLiteral("The reference has one speed at every concurrent point (30)")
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
    // The temperature's pairs, not the speed's (of which a relation was made).
    const std::string tooFew =
        aeolyx_engine_lib::GetRelationPairsReasons(ToCode(EMeasurementType::TMP)).m_szTooFew;
    EXPECT_EQ(tooFew, "WARNING_LTA_TOO_FEW_CONCURRENT_TEMPERATURE_STEPS");
    EXPECT_EQ(line, made ? std::string() : "No extended temperature: " + MarkedSentence(tooFew));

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
      EXPECT_EQ(summary.GetCellTooltip(extended, steps).toStdString(), MarkedSentence(tooFew));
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

// The onsite anemometer of the adjustment stuck at `speed` wherever it
// recorded.
void StickOnsiteSpeed(aeolyx_engine_lib::CWorkbook& workbook, CLongTermAdjustment& adjustment, float speed) {
  aeolyx_engine_lib::CDataColumn* onsite =
      adjustment.GetTargetColumn(ToCode(EMeasurementType::HWS), CLongTermAdjustment::OWN_FRAME);
  ASSERT_NE(onsite, nullptr);
  std::vector<float>& values = onsite->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
  std::replace_if(values.begin(), values.end(), [](float v) { return v != aeolyx_engine_lib::MissingValue; }, speed);
  aeolyx_engine_lib::CDataset& mast = *workbook.GetDataset(adjustment.GetTargetDatasetID());
  { aeolyx_engine_lib::CDataFrameChangerComplete finish(*mast.m_pDataFrame); }
  // Its frame on the comparison step is made again of the stuck speeds.
  mast.m_lstResampledDataFrames.clear();
  adjustment.FlushCaches();
}

// Kinds of nothing: a reference of one speed over 30 shared hours
// (constant, or calm), the onsite anemometer stuck at one speed, and three
// shared hours.
enum class ENothing { CONSTANT_REFERENCE, CALM_REFERENCE, CONSTANT_ONSITE, TOO_FEW_PAIRS };
constexpr const char* kNothingNames[] = {"ConstantReference", "CalmReference", "ConstantOnsite", "TooFewPairs"};

class MethodOfNothing : public CMethodTest<std::size_t> {
 protected:
  ENothing Nothing() const { return static_cast<ENothing>(Second()); }
};

// Every method of the table chosen for the extension, over each kind of
// nothing: every place that offers it (Synthesize Data's extension, the
// method's panel and test in Correlate Speed, Test Algorithm Performance,
// Test MCP Uncertainty) refuses it with one reason, the engine's, and
// draws no curve of it: of a reference without spread the reason of no
// spread, of three pairs that of too few. A stuck onsite anemometer
// beside a reference that varies is refused with the method's own reason
// (a Weibull distribution of one speed has no solution) or offered and
// extended.
TEST_P(MethodOfNothing, EveryPlaceRefusesWithTheEnginesReason) {
  if (Method().m_eSettingsKind == aeolyx_engine_lib::EMCPSettingsKind::CONSTANT_OFFSET) {
    GTEST_SKIP() << "a direction method";
  }
  const ENothing nothing = Nothing();
  const std::size_t hours = nothing == ENothing::TOO_FEW_PAIRS ? 3 : 30;
  AddMastAndReference(m_workbook, "WS100", hours,
                      nothing == ENothing::CONSTANT_REFERENCE ? std::optional<float>(5.0f)
                      : nothing == ENothing::CALM_REFERENCE   ? std::optional<float>(0.0f)
                                                              : std::nullopt);
  const std::int64_t id = testing::AddAdjustmentOfTheMast(m_workbook);
  aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
  changer.SetTimeStepOfComparisonInMinutes(id, 60);
  changer.AddSpeedAlgorithm(id, aeolyx_engine_lib::CreateMCPAlgorithm(Method().m_eAlgorithm));
  CLongTermAdjustment& adjustment = *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id);
  while (adjustment.m_apSpeedAlgorithms.size() > 1) {
    ASSERT_TRUE(changer.RemoveSpeedAlgorithm(id, 0));
  }
  changer.SetHWSAlgorithmForSynthesis(id, 0);
  changer.SetDateRangeExtended(id, CLongTermAdjustment::EXTENSION_BY_MCP);
  const std::int32_t speedType = ToCode(EMeasurementType::HWS);
  if (nothing == ENothing::CONSTANT_ONSITE) {
    StickOnsiteSpeed(m_workbook, adjustment, 8.0f);
  }
  adjustment.FlushCaches();
  ASSERT_EQ(adjustment.CountConcurrentPairs(speedType), hours);
  const std::string why = adjustment.GetWhyNotSynthesizable();
  switch (nothing) {
    case ENothing::CONSTANT_REFERENCE:
    case ENothing::CALM_REFERENCE:
      EXPECT_EQ(why, aeolyx_engine_lib::kReferenceWithoutSpreadKey);
      EXPECT_EQ(adjustment.GetWhyNotAdjustable(), why);
      break;
    case ENothing::CONSTANT_ONSITE:
      EXPECT_EQ(adjustment.GetWhyNotAdjustable(), "");
      if (!why.empty()) {
        EXPECT_EQ(why, aeolyx_engine_lib::GetMCPNotFittedKey(Method().m_eAlgorithm));
      }
      EXPECT_EQ(why.empty(), Method().m_eAlgorithm != EMCPAlgorithm::WEIBULL_FIT);
      break;
    case ENothing::TOO_FEW_PAIRS:
      EXPECT_EQ(why, aeolyx_engine_lib::kTooFewConcurrentStepsKey);
      break;
  }
  ExpectEveryPlaceOffersOrRefuses(m_workbook, id, why);
  // The method's panel draws no curve of a relation not made, nor an
  // equation in its legend.
  CPageReviseLTACorrelateHWS page(&m_workbook, id);
  page.show();
  page.OnSetActive();
  QCoreApplication::processEvents();
  ASSERT_EQ(page.GetPanels().size(), 1u);
  if (auto* panel = dynamic_cast<CDlgMCPAlgorithmSettingsSimpleCurveFit*>(page.GetPanels()[0].get())) {
    EXPECT_EQ(panel->HasTooFewPointsForAFit(), !why.empty());
  }
}

// Four methods of which one cannot be fitted (Weibull Fit of an onsite
// anemometer stuck at 8 m/s: a distribution of one speed has no solution):
// the other three are tested, by Correlate Speed's Test button and Test
// Algorithm Performance, and the fourth is named with its reason there,
// before the test and after it, and given no figure: the scorecard holds
// the other three.
TEST(AlgorithmPerformanceOfFourMethods, OneThatCannotBeFittedIsNamedAndTheOthersAreTested) {
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  SetExceptionSentences([](const callbacks::general_exception& exception) { return MarkedSentence(exception.what()); });
  aeolyx_engine_lib::CWorkbook workbook;
  AddMastAndReference(workbook, "WS100", 30);
  const std::int64_t id = testing::AddAdjustmentOfTheMast(workbook);
  aeolyx_engine_lib::CWorkbookChangerLTA changer(workbook);
  changer.SetTimeStepOfComparisonInMinutes(id, 60);
  CLongTermAdjustment& adjustment = *aeolyx_engine_lib::FindLongTermAdjustment(workbook, id);
  const std::size_t before = adjustment.m_apSpeedAlgorithms.size();
  for (const EMCPAlgorithm method : {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES,
                                     EMCPAlgorithm::WEIBULL_FIT, EMCPAlgorithm::VARIANCE_RATIO}) {
    changer.AddSpeedAlgorithm(id, aeolyx_engine_lib::CreateMCPAlgorithm(method));
  }
  for (std::size_t i = 0; i < before; ++i) {
    ASSERT_TRUE(changer.RemoveSpeedAlgorithm(id, 0));
  }
  ASSERT_EQ(adjustment.m_apSpeedAlgorithms.size(), 4u);
  StickOnsiteSpeed(workbook, adjustment, 8.0f);
  const std::string why = aeolyx_engine_lib::GetMCPNotFittedKey(EMCPAlgorithm::WEIBULL_FIT);
  EXPECT_EQ(adjustment.GetWhyNotTestable(), "");
  EXPECT_EQ(adjustment.GetWhyAlgorithmsNotTested(), (std::vector<std::string>{"", "", why, ""}));
  const std::string line = adjustment.m_apSpeedAlgorithms[2]->GetAbbreviation() + " is not tested: " + MarkedSentence(why);
  {
    CPageReviseLTACorrelateHWS page(&workbook, id);
    page.show();
    page.OnSetActive();
    QCoreApplication::processEvents();
    const QPushButton& test = *FindControlAs<QPushButton>(page, CPageReviseLTACorrelateHWS::kTestID);
    EXPECT_TRUE(test.isEnabled());
    EXPECT_EQ(test.toolTip().toStdString(), line);
  }
  CDlgMCPAlgorithmPerformanceTest dialog(workbook, id, nullptr);
  dialog.resize(1400, 820);
  dialog.show();
  QCoreApplication::processEvents();
  const auto& warning = *FindControlAs<QLabel>(dialog, CDlgMCPAlgorithmPerformanceTest::kWarningTextID);
  EXPECT_EQ(warning.text().toStdString(), line);
  RunPerformanceTest(dialog, aeolyx_engine_lib::EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD);
  if (::testing::Test::HasFatalFailure()) {
    return;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto* pResults = adjustment.m_apSpeedAlgorithms[i]->GetTestResults();
    ASSERT_NE(pResults, nullptr);
    ASSERT_FALSE(pResults->m_aResults.empty());
    EXPECT_EQ(pResults->GetCompletedTestIndices().empty(), i == 2);
    EXPECT_EQ(pResults->m_aResults[0].m_sRefusalKey, i == 2 ? why : std::string());
  }
  EXPECT_EQ(warning.text().toStdString(), line);
  // The scorecard's methods: the three tested.
  EXPECT_EQ(aeolyx_engine_lib::GetTestedAlgorithmIndices(adjustment), (std::vector<std::size_t>{0, 1, 3}));
  SetExceptionSentences({});
}

INSTANTIATE_TEST_SUITE_P(
    Methods, MethodOfNothing,
    ::testing::Combine(::testing::Range<std::size_t>(0, aeolyx_engine_lib::kMCPMethods.size()),
                       ::testing::Range<std::size_t>(0, std::size(kNothingNames))),
    [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
      return aeolyx_engine_lib::GetMCPAlgorithmName(aeolyx_engine_lib::kMCPMethods[std::get<0>(info.param)].m_eAlgorithm) +
             "_" + kNothingNames[std::get<1>(info.param)];
    });

}  // namespace
}  // namespace ui
