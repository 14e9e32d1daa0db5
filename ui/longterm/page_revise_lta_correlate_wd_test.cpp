/*
 * Checks the direction correlation page against the relation held by the adjustment's direction
 * algorithm, using a workbook built in memory. The fixture creates the workbook and one
 * adjustment, and each test opens a page on them, works its controls as a user would and reads the
 * result back through the page's getters. Expected table values are recomputed from the fitted
 * properties and the settings, so page and test share the same engine objects. Those objects have
 * to be read after the sector choice has been made.
 */
#include "ui/longterm/page_revise_lta_correlate_wd.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QRadioButton>

#include <cmath>

#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/grid_formatter.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_rose.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithmPropertiesConstantOffset;
using aeolyx_engine_lib::CMCPDivision;
using WDPage = CPageReviseLTACorrelateWD;

// The Campbell mast on the long modelled reference, both with directions.
class CorrelateDirectionPageTest : public ::testing::Test {
 protected:
  // The datasets must exist first, because the adjustment is created with the ID of the first one.
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    m_pAdjustment = &aeolyx_engine_lib::testing::AddAdjustment(m_workbook, m_workbook.m_apDatasets.front()->m_sDatasetID,
                                                                testing::kLongReferenceID);
  }
  // The page looks the adjustment up by ID and keeps a pointer to the workbook, so the returned
  // page must not outlive the fixture. Pending events are processed before a test touches the
  // controls.
  std::unique_ptr<WDPage> Open() {
    auto pPage = std::make_unique<WDPage>(&m_workbook, m_pAdjustment->GetID());
    pPage->resize(1200, 600);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    return pPage;
  }
  // The cast is to a reference, so a different kind of direction algorithm throws std::bad_cast
  // instead of yielding null.
  const CMCPAlgorithmPropertiesConstantOffset& Fitted() const {
    return dynamic_cast<const CMCPAlgorithmPropertiesConstantOffset&>(
        m_pAdjustment->m_pDirectionAlgorithm->GetProperties());
  }

  // Declared first, so the services are constructed before the workbook and destroyed after it.
  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

TEST_F(CorrelateDirectionPageTest, TheVeerOfEachSectorIsTheFittedOffsetOrTheOverallOneWithTooFewPoints) {
  auto pPage = Open();
  ASSERT_TRUE(m_pAdjustment->HasConcurrentData(5));
  auto& sectors = *FindControlAs<CComboBoxOfSectors>(*pPage, WDPage::kSectorsID);
  ASSERT_TRUE(sectors.isEnabled());
  sectors.SelectItemData(12);
  // Qt emits activated for a user's choice, not for a selection made in code, so the test emits it
  // to make the page react.
  emit sectors.activated(sectors.currentIndex());
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  const auto& settings = m_pAdjustment->m_pDirectionAlgorithm->GetSettings();
  ASSERT_EQ(settings.m_nDirectionSectors, 12u);
  const CMCPAlgorithmPropertiesConstantOffset& fitted = Fitted();
  const CGridFormatter& table = *pPage->GetTableFormatter();
  // Twelve sector rows plus the overall row at index 12.
  ASSERT_EQ(table.GetNumberOfRows(), 13);
  const auto text = [](float value) { return QString::number(static_cast<double>(value), 'f', 3); };
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const CMCPDivision division(12, i, 0, 0, false);
    const std::size_t points = fitted.GetDivisionData(division).GetCount();
    // A sector with exactly the minimum number of points still uses its own offset; one point
    // fewer gives the overall offset.
    const bool bOwn = static_cast<std::int64_t>(points) >= settings.m_nMinimumTimeStepsPerDivision;
    const float veer = bOwn ? fitted.GetFitFor(division).m_fOffset : fitted.GetOverallFit().m_fOffset;
    EXPECT_EQ(table.GetCellText(0, i), QString::number(points));
    EXPECT_EQ(table.GetCellText(1, i), text(veer));
    // Sectors are 30 degrees apart, so sector 3 with a veer of 5 shows 95.000. The sum is not
    // wrapped: sector 11 with a veer of 35 shows 365.000.
    EXPECT_EQ(table.GetCellText(2, i), text(veer + static_cast<float>(i) * 30.0f));
  }
  EXPECT_EQ(table.GetRowHeadingText(12, 0), "All");
  EXPECT_EQ(table.GetCellText(1, 12), text(fitted.GetOverallFit().m_fOffset));

  // The veer of each step, onsite minus reference, within [-180, 180).
  const auto& data = fitted.GetOverallData();
  // Must stop the test on a mismatch, as the loop indexes both arrays with the same k.
  ASSERT_EQ(pPage->GetVeer().size(), data.m_afTarget.size());
  for (std::size_t k = 0; k < data.m_afTarget.size(); k += 97) {
    const float veer = pPage->GetVeer()[k];
    EXPECT_GE(veer, -180.0f);
    EXPECT_LT(veer, 180.0f);
    // Compares modulo 360. Onsite 10 and reference 350 differ by -340 while the veer is 20; the
    // gap of 360 leaves a remainder of 0.
    EXPECT_NEAR(std::remainder(veer - (data.m_afTarget[k] - data.m_afReference[k]), 360.0f), 0.0f, 1e-3f);
  }
  // Data, the best fit line and its two copies 360 degrees apart, closing
  // at 360.
  ASSERT_EQ(pPage->GetDirectionPlot().GetSeriesCount(), 4u);
  EXPECT_EQ(pPage->GetDirectionPlot().GetSeriesLabel(1), "Best Fit Line");
  ASSERT_EQ(pPage->GetVeerPlot().GetSeriesCount(), 2u);
}

TEST_F(CorrelateDirectionPageTest, ThePlotTypeAndThePolarChoiceShowOnePlot) {
  auto pPage = Open();
  struct SCase {
    int m_nType;
    int m_nRadio;
    bool m_bDirection;
    bool m_bVeer;
    bool m_bRose;
  };
  // The cases share one page, so each starts from the state the previous one left.
  for (const SCase& c : {SCase{0, WDPage::kCartesianID, true, false, false}, SCase{1, WDPage::kCartesianID, false, true, false},
                         SCase{1, WDPage::kPolarID, false, false, true}}) {
    SCOPED_TRACE(c.m_nType * 10 + (c.m_nRadio == WDPage::kPolarID));
    auto& type = *FindControlAs<CComboBoxOfIntegers>(*pPage, WDPage::kPlotTypeID);
    type.SelectItemData(c.m_nType);
    emit type.activated(type.currentIndex());
    auto& radio = *FindControlAs<QRadioButton>(*pPage, c.m_nRadio);
    // The polar choice applies to veer only, so both buttons are disabled for type 0 and the click
    // is skipped there.
    EXPECT_EQ(radio.isEnabled(), c.m_nType == 1);
    if (radio.isEnabled()) {
      radio.click();
    }
    EXPECT_EQ(pPage->GetDirectionPlot().isVisibleTo(pPage.get()), c.m_bDirection);
    EXPECT_EQ(pPage->GetVeerPlot().isVisibleTo(pPage.get()), c.m_bVeer);
    EXPECT_EQ(pPage->GetVeerRose().isVisibleTo(pPage.get()), c.m_bRose);
  }
}

TEST_F(CorrelateDirectionPageTest, WithoutTheAdjustmentTheSettingsAreDisabledAndNothingIsShown) {
  // Built directly because Open always passes the fixture adjustment's ID; no adjustment is
  // expected under 999.
  auto pPage = std::make_unique<WDPage>(&m_workbook, 999);
  pPage->show();
  pPage->OnSetActive();
  EXPECT_FALSE(FindControl(*pPage, WDPage::kSectorsID)->isEnabled());
  EXPECT_FALSE(FindControl(*pPage, WDPage::kTableID)->isVisibleTo(pPage.get()));
  EXPECT_FALSE(pPage->GetDirectionPlot().isVisibleTo(pPage.get()));
}

}  // namespace
}  // namespace ui
