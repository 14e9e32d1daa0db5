#include "ui/longterm/page_revise_lta_scaling_targets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/editing/modifications/longterm/zk_pathway_inputs.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using TargetsPage = CPageReviseLTAScalingTargets;

// Least squares of y on x, independent of the engine's fit.
struct SLine {
  double m_fSlope = 0.0;
  double m_fIntercept = 0.0;
};
SLine FitLine(const plotting::MPlotCurvilinear& plot, std::size_t series, bool bThroughZero) {
  double sx = 0.0;
  double sy = 0.0;
  double sxx = 0.0;
  double sxy = 0.0;
  const std::size_t n = plot.GetXValueList(series).size();
  for (std::size_t j = 0; j < n; ++j) {
    const double x = plot.GetXValue(series, j);
    const double y = plot.GetYValue(series, j);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  if (bThroughZero) {
    return {sxy / sxx, 0.0};
  }
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  return {slope, (sy - slope * sx) / n};
}

// The Campbell mast on the long modelled reference: concurrent speed and
// temperature.
class ScalingTargetsPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    std::string mastID;
    for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
      if (id != testing::kLongReferenceID) {
        mastID = id;
      }
    }
    m_nID = aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).AddAdjustment(
        mastID, aeolyx_engine_lib::CReferenceOption(aeolyx_engine_lib::EReferenceOption::DATASET,
                                                    testing::kLongReferenceID, 0));
    m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  }
  CLongTermAdjustment& Adjustment() { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_nID); }
  std::unique_ptr<TargetsPage> Open() {
    auto pPage = std::make_unique<TargetsPage>(&m_workbook, m_nID);
    pPage->resize(1200, 700);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    return pPage;
  }
  template <class T>
  static T& Control(const TargetsPage& page, int nID) {
    T* pControl = FindControlAs<T>(page, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return *pControl;
  }
  static void Type(const TargetsPage& page, int nID, const QString& text) {
    QLineEdit& edit = Control<QLineEdit>(page, nID);
    edit.setText(text);
    emit edit.textEdited(text);
  }
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_nID = 0;
};

// Each plot shows all concurrent pairs and the engine's overall line, which
// is the least-squares line of those pairs; forcing zero intercept, the
// line of the same pairs through the origin.
TEST_F(ScalingTargetsPageTest, BothRegressionsAreTheLeastSquaresLinesOfTheConcurrentPairs) {
  auto pPage = Open();
  const struct {
    const char* m_sWhat;
    const plotting::MPlotCurvilinear& m_plot;
    int m_nZeroInterceptID;
    const aeolyx_engine_lib::CMCPAlgorithm& m_algorithm;
  } cases[] = {
      {"speed", pPage->GetSpeedPlot(), TargetsPage::kSpeedZeroInterceptID, Adjustment().m_zkSpeedAlgorithm},
      {"temperature", pPage->GetTemperaturePlot(), TargetsPage::kTemperatureZeroInterceptID,
       Adjustment().m_zkTemperatureAlgorithm},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    for (const bool bThroughZero : {false, true}) {
      if (bThroughZero) {
        Control<QCheckBox>(*pPage, c.m_nZeroInterceptID).click();
      }
      ASSERT_EQ(c.m_plot.GetSeriesCount(), 2u);
      const std::size_t n = c.m_plot.GetXValueList(0).size();
      ASSERT_GT(n, 10u);
      EXPECT_EQ(n, c.m_algorithm.GetProperties().GetNumberOfDataPoints());
      const SLine expected = FitLine(c.m_plot, 0, bThroughZero);
      ASSERT_EQ(c.m_plot.GetXValueList(1).size(), 2u);
      for (std::size_t j = 0; j < 2; ++j) {
        const double x = c.m_plot.GetXValue(1, j);
        EXPECT_NEAR(c.m_plot.GetYValue(1, j), expected.m_fSlope * x + expected.m_fIntercept,
                    1e-3 * (1.0 + std::fabs(x)));
      }
      EXPECT_EQ(c.m_plot.GetSeriesLabel(1), c.m_algorithm.GetProperties().GetOverallEquationText());
    }
  }
  EXPECT_TRUE(Adjustment().m_pPathwayInputs->m_speedSettings.m_bForceZeroIntercept);
  EXPECT_TRUE(Adjustment().m_pPathwayInputs->m_temperatureSettings.m_bForceZeroIntercept);
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// Off, the edit is greyed and shows the target the method computes; on, the
// value is kept and typing stores each number without rewriting the text;
// off again, the switch goes and the value stays.
// A comparison step as long as the record leaves too few pairs for a fit:
// the plot shows the pairs without a line or an equation, and the page
// says why it is not adjusted. With one pair the long-term speed stays the
// concurrent one instead of falling to 0; with none no adjustment is made,
// so there is no long-term speed and no target to show.
TEST_F(ScalingTargetsPageTest, WithoutAFitNoLineAndNoTargetOfZero) {
  // A step as long as the record gives no pair; a day, the mast's one.
  for (const std::int32_t nMinutes : {4 * 525600, 1440}) {
    SCOPED_TRACE(nMinutes);
    aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetTimeStepOfComparisonInMinutes(m_nID, nMinutes);
    auto pPage = Open();
    const auto* pLinear = dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear*>(
        &Adjustment().m_zkSpeedAlgorithm.GetProperties());
    ASSERT_NE(pLinear, nullptr);
    ASSERT_FALSE(pLinear->GetOverallFit().m_regression.m_bValid);
    EXPECT_EQ(pPage->GetSpeedPlot().GetSeriesCount(), 1u) << "the pairs alone";
    const aeolyx_engine_lib::SLTAStatsPackage& package = Adjustment().GetZKLTAStats().m_package;
    // No pair, or one: too few for an adjustment either way, and the note
    // says which.
    const bool bPair = nMinutes == 1440;
    EXPECT_GT(package.m_targetConcurrentSpeed.GetMoMM(true), 0.0f);
    const QLabel& note = Control<QLabel>(*pPage, TargetsPage::kNotReadyID);
    EXPECT_TRUE(note.isVisible());
    const char* szReason =
        bPair ? aeolyx_engine_lib::kTooFewConcurrentStepsKey : aeolyx_engine_lib::kNoConcurrentStepKey;
    EXPECT_EQ(Adjustment().GetZKLTAStats().m_sNotAdjustedKey, szReason);
    EXPECT_EQ(package.m_targetLongTermSpeed.m_nCount, 0u);
    EXPECT_TRUE(Control<QLineEdit>(*pPage, TargetsPage::kTargetSpeedID).text().isEmpty());
    EXPECT_NE(note.text().indexOf(szReason), -1) << note.text().toStdString();
    EXPECT_NE(note.text().indexOf("for a temperature fit"), -1) << note.text().toStdString();
    // Nor can a target of the user's stand in for the adjustment.
    EXPECT_FALSE(Control<QCheckBox>(*pPage, TargetsPage::kForceSpeedID).isEnabled());
  }
}

TEST_F(ScalingTargetsPageTest, ATargetOverrideSwitchedOnTypedAndOff) {
  auto pPage = Open();
  const struct {
    const char* m_sWhat;
    int m_nBoxID;
    int m_nEditID;
    aeolyx_engine_lib::COptionalFloat aeolyx_engine_lib::CZKPathwayInputs::*m_target;
    const char* m_szTyped;
    float m_fTyped;
    const char* m_szNearlyEqual;
  } cases[] = {
      {"speed", TargetsPage::kForceSpeedID, TargetsPage::kTargetSpeedID, &aeolyx_engine_lib::CZKPathwayInputs::m_speedTargetOverride,
       "7.5", 7.5f, "7.50005"},
      {"temperature", TargetsPage::kForceTemperatureID, TargetsPage::kTargetTemperatureID,
       &aeolyx_engine_lib::CZKPathwayInputs::m_temperatureTargetOverride, "12", 12.0f, "12.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sWhat);
    QLineEdit& edit = Control<QLineEdit>(*pPage, c.m_nEditID);
    const aeolyx_engine_lib::COptionalFloat& stored = (*Adjustment().m_pPathwayInputs).*c.m_target;
    EXPECT_FALSE(edit.isEnabled());
    const float computed = stored.m_fValue;
    ASSERT_TRUE(std::isfinite(computed));
    EXPECT_NE(computed, -999999.0f);
    EXPECT_FLOAT_EQ(edit.text().toFloat(), computed);

    Control<QCheckBox>(*pPage, c.m_nBoxID).click();
    EXPECT_TRUE(stored.m_bIsSet);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_FLOAT_EQ(stored.m_fValue, computed);

    Type(*pPage, c.m_nEditID, c.m_szTyped);
    EXPECT_EQ(stored.m_fValue, c.m_fTyped);
    // Within the setter's tolerance nothing is stored, and the text the
    // user typed stays.
    Type(*pPage, c.m_nEditID, c.m_szNearlyEqual);
    EXPECT_EQ(stored.m_fValue, c.m_fTyped);
    EXPECT_EQ(edit.text(), QString(c.m_szNearlyEqual));

    Control<QCheckBox>(*pPage, c.m_nBoxID).click();
    EXPECT_FALSE(stored.m_bIsSet);
    EXPECT_FALSE(edit.isEnabled());
  }
}

// A switched-on target typed without a number in its range is never
// stored: the target in force stays, and the page says which field and
// what it needs; a stored target without a number (from a file) still
// keeps the adjustment from scaling and is named.
TEST_F(ScalingTargetsPageTest, ATargetWithoutANumberIsExplainedAndNeverStored) {
  auto pPage = Open();
  Control<QCheckBox>(*pPage, TargetsPage::kForceSpeedID).click();
  QLabel& notReady = Control<QLabel>(*pPage, TargetsPage::kNotReadyID);
  QLabel& rule = Control<QLabel>(*pPage, TargetsPage::kStatusID);
  Type(*pPage, TargetsPage::kTargetSpeedID, "7.5");
  ASSERT_EQ(Adjustment().m_pPathwayInputs->m_speedTargetOverride.m_fValue, 7.5f);
  EXPECT_FALSE(notReady.isVisible());
  for (const char* text : {"abc", "", "nan", "-1"}) {
    Type(*pPage, TargetsPage::kTargetSpeedID, text);
    EXPECT_EQ(Adjustment().m_pPathwayInputs->m_speedTargetOverride.m_fValue, 7.5f) << text;
    EXPECT_FALSE(notReady.isVisible()) << text;
    EXPECT_TRUE(rule.isVisible()) << text;
    EXPECT_NE(rule.text().indexOf("Force LTA speed to"), -1) << text;
  }
  Type(*pPage, TargetsPage::kTargetSpeedID, "7");
  EXPECT_EQ(Adjustment().m_pPathwayInputs->m_speedTargetOverride.m_fValue, 7.0f);
  EXPECT_FALSE(rule.isVisible());
  // A target of 0 is no target: the page says the speeds stay unscaled,
  // and its table shows no scaled speed (no 0 and no -100 %) where a
  // target of 7 shows 7.
  const CGridFormattedData& results = Control<CGridFormattedData>(*pPage, TargetsPage::kResultsTableID);
  ASSERT_EQ(results.GetNumberOfRows(), 7);
  EXPECT_EQ(results.GetText(1, 3).toStdString(), "7.000");
  EXPECT_NE(results.GetText(2, 3), QString());
  Type(*pPage, TargetsPage::kTargetSpeedID, "0");
  EXPECT_TRUE(notReady.isVisible());
  EXPECT_NE(notReady.text().indexOf("target speed of 0"), -1) << notReady.text().toStdString();
  EXPECT_EQ(results.GetText(1, 3), QString());
  EXPECT_EQ(results.GetText(2, 3), QString());
  EXPECT_NE(results.GetText(3, 3), QString()) << "the steps of the figures stay";
  EXPECT_NE(results.GetText(1, 2), QString()) << "the concurrent speed stays";
  Type(*pPage, TargetsPage::kTargetSpeedID, "7");
  EXPECT_FALSE(notReady.isVisible());
  EXPECT_EQ(results.GetText(1, 3).toStdString(), "7.000");

  {
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    changer.SetZKOverrideLTATargetHWSValue(Adjustment().GetID(), std::numeric_limits<float>::quiet_NaN());
  }
  pPage->UpdateControls();
  EXPECT_FALSE(Adjustment().IsReadyForScaling());
  EXPECT_TRUE(notReady.isVisible());
  EXPECT_NE(notReady.text().indexOf("target speed"), -1);
}

// Unchecking the cutoff keeps the stored speed and greys its edit; checking
// it again stores the edit's text.
TEST_F(ScalingTargetsPageTest, TheCutoffSpeedIsKeptWhileSwitchedOff) {
  auto pPage = Open();
  QCheckBox& cutoff = Control<QCheckBox>(*pPage, TargetsPage::kCutoffID);
  QLineEdit& speed = Control<QLineEdit>(*pPage, TargetsPage::kCutoffSpeedID);
  const auto& settings = Adjustment().m_pPathwayInputs->m_speedSettings;
  if (!cutoff.isChecked()) {
    cutoff.click();
  }
  EXPECT_TRUE(speed.isEnabled());
  Type(*pPage, TargetsPage::kCutoffSpeedID, "5.5");
  EXPECT_EQ(settings.m_fCutoffSpeed, 5.5f);
  cutoff.click();
  EXPECT_FALSE(settings.m_bUseCutoff);
  EXPECT_EQ(settings.m_fCutoffSpeed, 5.5f);
  EXPECT_FALSE(speed.isEnabled());
  speed.setText("6");
  cutoff.click();
  EXPECT_TRUE(settings.m_bUseCutoff);
  EXPECT_EQ(settings.m_fCutoffSpeed, 6.0f);
}

// Without scaling inputs the switches read off, the edits stay greyed and
// the targets, missing, show none; nothing is written.
TEST_F(ScalingTargetsPageTest, AnAdjustmentWithoutScalingInputsReadsTheMissingValue) {
  Adjustment().m_pPathwayInputs.reset();
  auto pPage = Open();
  for (const int nEditID : {TargetsPage::kTargetSpeedID, TargetsPage::kTargetTemperatureID}) {
    SCOPED_TRACE(nEditID);
    EXPECT_TRUE(Control<QLineEdit>(*pPage, nEditID).text().isEmpty());
    EXPECT_FALSE(Control<QLineEdit>(*pPage, nEditID).isEnabled());
  }
  EXPECT_FALSE(Control<QCheckBox>(*pPage, TargetsPage::kForceSpeedID).isChecked());
  EXPECT_FALSE(Control<QCheckBox>(*pPage, TargetsPage::kForceTemperatureID).isChecked());
  Control<QCheckBox>(*pPage, TargetsPage::kForceSpeedID).click();
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

}  // namespace
}  // namespace ui
