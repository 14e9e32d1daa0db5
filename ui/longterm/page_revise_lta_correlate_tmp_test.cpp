/*
 * Drives the page through its own combos against a workbook with one adjustment and checks that
 * new division counts are stored, refitted and shown. The fixture builds mast, reference and
 * adjustment before each test; Open then brings up the page on them. Widgets are found by control
 * ID, and the test emits activated itself, because selecting an item in code does not.
 */
#include "ui/longterm/page_revise_lta_correlate_tmp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/mcp_algorithm_tables.h"
#include "plotting/plot_curvilinear.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear;
using aeolyx_engine_lib::CMCPAlgorithmSettingsLinear;
using TMPPage = CPageReviseLTACorrelateTMP;

// The Campbell mast on the long modelled reference, both with temperatures
// and directions.
class CorrelateTemperaturePageTest : public ::testing::Test {
 protected:
  // The adjustment is made from the front dataset, so the workbook has to be filled before
  // AddAdjustment is called.
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    m_pAdjustment = &aeolyx_engine_lib::testing::AddAdjustment(m_workbook, m_workbook.m_apDatasets.front()->m_sDatasetID,
                                                                testing::kLongReferenceID);
  }
  // The page is activated and pending events are processed before it is returned, since the test
  // reads combos, table and plots straight away.
  std::unique_ptr<TMPPage> Open() {
    auto pPage = std::make_unique<TMPPage>(&m_workbook, m_pAdjustment->GetID());
    pPage->resize(1200, 600);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    return pPage;
  }
  // Declared first, so the services exist before the workbook is built and are destroyed after it.
  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// Each cell of the page's table as a table of the engine's own fit shows it.
void ExpectTableOfTheFit(const CGridFormatter& shown, const CLongTermAdjustment& adjustment) {
  const auto& settings = dynamic_cast<const CMCPAlgorithmSettingsLinear&>(adjustment.m_pTemperatureAlgorithm->GetSettings());
  const auto& properties =
      dynamic_cast<const CMCPAlgorithmPropertiesLinear&>(adjustment.m_pTemperatureAlgorithm->GetProperties());
  // Built from the adjustment's live settings and properties, whereas the page's table reads
  // copies, so a copy left over from an earlier fit would show up as a difference.
  const CGridFormatterMCPLinear expected(settings, properties);
  // Stops here on a different row count, before the loops ask the shown table for rows it may not
  // have.
  ASSERT_EQ(shown.GetNumberOfRows(), expected.GetNumberOfRows());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(shown.GetCellText(col, row), expected.GetCellText(col, row));
    }
  }
}

TEST_F(CorrelateTemperaturePageTest, DivisionCountsAreStoredRefittedAndShownPerSector) {
  auto pPage = Open();
  ASSERT_TRUE(m_pAdjustment->HasConcurrentData(6));
  // One sector: the sector itself is shown, with the fitted line.
  const auto& sector = *FindControlAs<CComboBoxOfIntegers>(*pPage, TMPPage::kSectorID);
  EXPECT_EQ(sector.count(), 2);
  EXPECT_EQ(pPage->GetSelectedSector(), 0);
  EXPECT_FALSE(sector.isEnabled());
  EXPECT_TRUE(pPage->GetPlot().isVisibleTo(pPage.get()));
  EXPECT_EQ(pPage->GetPlot().GetSeriesCount(), 2u);
  ASSERT_NE(pPage->GetTableFormatter(), nullptr);
  // An ASSERT inside the helper only returns from the helper; this macro carries the failure on to
  // the test.
  ASSERT_NO_FATAL_FAILURE(ExpectTableOfTheFit(*pPage->GetTableFormatter(), *m_pAdjustment));

  auto& sectors = *FindControlAs<CComboBoxOfSectors>(*pPage, TMPPage::kSectorCountID);
  ASSERT_TRUE(sectors.isEnabled());
  sectors.SelectItemData(8);
  emit sectors.activated(sectors.currentIndex());
  auto& years = *FindControlAs<CComboBoxOfIntegers>(*pPage, TMPPage::kYearCountID);
  years.SelectItemData(4);
  // Saving reads both count combos, so the second change has to keep the 8 sectors stored by the
  // first.
  emit years.activated(years.currentIndex());
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  const auto& settings = m_pAdjustment->m_pTemperatureAlgorithm->GetSettings();
  EXPECT_EQ(settings.m_nDirectionSectors, 8u);
  EXPECT_EQ(settings.m_nYearDivisions, 4u);
  // "<all sectors>" and eight sectors, all shown as small plots.
  EXPECT_EQ(sector.count(), 9);
  EXPECT_EQ(pPage->GetSelectedSector(), -1);
  EXPECT_EQ(FindControlAs<CComboBoxOfIntegers>(*pPage, TMPPage::kYearID)->count(), 4);
  EXPECT_FALSE(pPage->GetPlot().isVisibleTo(pPage.get()));
  ASSERT_EQ(pPage->GetSectorPlots().size(), 8u);
  // A sector of pairs shows them with its line (its own or, of too few
  // steps, that of all data); one of no pair draws no line.
  int nEmpty = 0;
  for (const auto& pPlot : pPage->GetSectorPlots()) {
    const auto& plot = static_cast<const plotting::MPlotCurvilinear&>(*pPlot);
    ASSERT_GE(plot.GetSeriesCount(), 1u);
    // Series 0 is the markers, so an empty list of x values means a sector without pairs.
    const bool bPairs = !plot.GetXValueList(0).empty();
    nEmpty += bPairs ? 0 : 1;
    EXPECT_EQ(plot.GetSeriesCount(), bPairs ? 2u : 1u) << plot.GetTitle();
  }
  // With eight empty sectors the loop above would pass without a single line having been checked.
  EXPECT_LT(nEmpty, 8) << "some sectors hold pairs";
  ASSERT_NO_FATAL_FAILURE(ExpectTableOfTheFit(*pPage->GetTableFormatter(), *m_pAdjustment));
}

}  // namespace
}  // namespace ui
