/*
 * Runs the tower distortion window on an imported mast file and checks its lists, tables and
 * plots. For the expected figures most of the comparisons use a second unit, which computes from
 * the same frame with the window's tolerance and a copy of its filter. The tests choose pairs,
 * displays and formats through the window's controls, and then read the grids or the plots'
 * series. The second unit takes the settings as they stand when it is made, so a test changes the
 * tolerance before it asks for one. The last test opens the window twice to see its options kept.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRadioButton>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/tower_distortion_factors_table.h"
#include "grids/formatters/tower_distortion_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/window_messages.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/plot_polar_scatter.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_tower_distortion.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/smart_edit.h"
#include "ui/plots/plot_ratio_by_sector.h"
#include "ui/plots/plot_ratio_by_sector_aggregated.h"
#include "ui/plots/plot_ratio_by_sector_rose.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CVizadivaTowerDistortion;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using TowerWindow = CDlgAnalyzeTowerDistortion;

// The real mast: speeds in pairs at 80, 60 and 40 m, vanes at 78, 58 and
// 38 m.
class TowerDistortionOnTheMast : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    // A plain pointer into the workbook, which owns the frame; it stays good while the dataset
    // does.
    m_pFrame = m_workbook.m_apDatasets.front()->m_pDataFrame.get();
    Open();
  }
  void Open() {
    m_pWindow = testing::MakeRefreshedWindow<TowerWindow>(IDD_ANALYZE_TOWER_DISTORTION, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  float Height(const TriKey& key) const { return m_pFrame->GetSpy().GetColumnHeightInMetres(key.m_sColumnID); }
  // The unit run here on the frame with the window's filter and tolerance.
  std::unique_ptr<CVizadivaTowerDistortion> DirectUnit() const {
    // The tolerance has to be set before FindSensorPairs, which pairs the speeds by it. The filter
    // is copied, so a later change to the window's filter does not reach this unit.
    auto upUnit = std::make_unique<CVizadivaTowerDistortion>();
    upUnit->m_idDataset = m_workbook.m_apDatasets.front()->m_sDatasetID;
    upUnit->m_fHeightToleranceInMetres = m_pWindow->GetUnit().m_fHeightToleranceInMetres;
    upUnit->m_pFilterCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*m_pWindow->GetFilterCriteria());
    upUnit->FindSensorPairs(*m_pFrame);
    return upUnit;
  }
  // Item 0 of the list is "All", so pair 0 is item 1.
  void ChoosePair(int nPair) { testing::Choose(*m_pWindow->GetSensorPairCombo(), nPair + 1); }
  void ChooseDisplay(int nDisplay) { testing::Choose(*m_pWindow->GetDisplayCombo(), nDisplay); }
  void TypeTolerance(const char* szText) { m_pWindow->GetToleranceEdit()->SetTextImmediately(szText); }
  // Changes the frame directly and not through the window, whose marks stay as they are until it
  // fills again.
  void SetBoom(const std::string& columnID, float degrees) { testing::SetBoomOrientation(*m_pFrame, columnID, degrees); }

  // Stands before the window so that it outlives it when the members are destroyed in reverse
  // order.
  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  std::unique_ptr<TowerWindow> m_pWindow;
};

TEST_F(TowerDistortionOnTheMast, PairsTheSpeedsWithinTheToleranceStartingFromTheFramesOwn) {
  const float fOwn = m_pFrame->GetMetadata().m_fColocationThreshold;
  EXPECT_EQ(m_pWindow->GetUnit().m_fHeightToleranceInMetres, fOwn);
  // Compared exactly, so the text in the box has to carry enough digits to give back the same
  // float.
  EXPECT_EQ(m_pWindow->GetToleranceEdit()->text().toFloat(), fOwn);
  // Six speeds make 6 * 5 / 2 = 15 pairs at most. Within 1 m only the two at each height pair up,
  // which gives 3. Within 25 m each neighbouring pair of heights adds 2 * 2, so 3 + 8 = 11. Within
  // 45 m the top and bottom heights add the last 4. The cases build on one another: the two bad
  // entries at the end expect what "45" left.
  const struct {
    const char* m_szTolerance;
    std::size_t m_nPairs;  // of the six speeds at three heights 20 m apart
    float m_fWidestSpan;
  } cases[] = {{"1", 3, 0.0f}, {"25", 11, 20.0f}, {"45", 15, 40.0f},
               // No number: the pairs of the last tolerance stay.
               {"no number", 15, 40.0f}, {"-1", 15, 40.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szTolerance);
    TypeTolerance(c.m_szTolerance);
    const auto& pairs = m_pWindow->GetUnit().m_aSensorPairs;
    ASSERT_EQ(pairs.size(), c.m_nPairs);
    // One more than the pairs, for the "All" entry.
    ASSERT_EQ(m_pWindow->GetSensorPairCombo()->count(), static_cast<int>(c.m_nPairs) + 1);
    EXPECT_EQ(m_pWindow->GetSensorPairCombo()->itemText(0).toStdString(), "All");
    float fWidest = 0.0f;
    for (std::size_t n = 0; n < pairs.size(); ++n) {
      // The widest span shows which heights were paired, which the number of pairs alone does not.
      fWidest = std::max(fWidest, std::abs(Height(pairs[n].GetSpeedA()) - Height(pairs[n].GetSpeedB())));
      // The list has to follow the order of the unit's pairs, because a selection is turned back
      // into a pair by its position.
      const std::string expected = m_workbook.GetDataColumn(pairs[n].GetSpeedA())->GetLabel(false) + " | " +
                                   m_workbook.GetDataColumn(pairs[n].GetSpeedB())->GetLabel(false);
      EXPECT_EQ(m_pWindow->GetSensorPairCombo()->itemText(static_cast<int>(n) + 1).toStdString(), expected);
    }
    EXPECT_FLOAT_EQ(fWidest, c.m_fWidestSpan);
  }
}

TEST_F(TowerDistortionOnTheMast, TowerShadedDataAlwaysTakePart) {
  const std::string shading = m_pFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading;
  ASSERT_FALSE(shading.empty());
  aeolyx_engine_lib::CFilterCriteria& criteria = *m_pWindow->GetFilterCriteria();
  EXPECT_TRUE(criteria.m_flagCriterion.m_setSelectedFlagIDs.contains(shading));
  // The user takes them out; the next refresh takes them in again.
  criteria.m_flagCriterion.m_setSelectedFlagIDs.erase(shading);
  // The flag is moved and not just dropped, so the refresh has two things to do: select it again
  // and lift the exclusion.
  criteria.m_flagCriterion.m_setExcludedFlagIDs.insert(shading);
  // The expectations follow directly, so the refresh must be done by the time this call returns.
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  // Both are checked: the criteria the window shows and those the unit computes with.
  for (const aeolyx_engine_lib::CFilterCriteria* pCriteria :
       {m_pWindow->GetFilterCriteria(), m_pWindow->GetUnit().m_pFilterCriteria.get()}) {
    ASSERT_NE(pCriteria, nullptr);
    EXPECT_TRUE(pCriteria->m_flagCriterion.m_setSelectedFlagIDs.contains(shading));
    EXPECT_FALSE(pCriteria->m_flagCriterion.m_setExcludedFlagIDs.contains(shading));
  }
}

// The results of the mast's three pairs of speeds at one height: with
// data, the 188 steps the file gives each pair with its vane (counted from
// it apart) and the factors of the unit run directly; under a filter that
// lets no step through, no factor of any pair.
TEST_F(TowerDistortionOnTheMast, AFilterOfNoStepGivesNoFactor) {
  // The same grid is read before and after the filter changes; the window puts new contents into
  // it.
  const CGridFormattedData& grid = *m_pWindow->GetResultsGrid();
  ASSERT_EQ(grid.GetNumberOfRows(), 3);
  // Made before the filter is changed below, so it computes with the data present.
  const std::unique_ptr<CVizadivaTowerDistortion> upUnit = DirectUnit();
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    const CVizadivaTowerDistortion::SPeriodResults* pWhole =
        upUnit->GetWholePeriodResult(m_workbook, static_cast<std::size_t>(row));
    ASSERT_NE(pWhole, nullptr) << row;
    // GetText takes the column first: 0 is the number of steps, 1 the distortion factor and 2 the
    // scatter factor, both with three decimals.
    EXPECT_EQ(grid.GetText(0, row), QStringLiteral("188")) << row;
    EXPECT_EQ(grid.GetText(1, row), GetFixedNumberText(pWhole->m_RatioBySector.m_fTowerDistortionFactor, 3)) << row;
    EXPECT_EQ(grid.GetText(2, row), GetFixedNumberText(pWhole->m_RatioBySector.m_fScatterFactor, 3)) << row;
    // Makes sure that the comparison above is not between two texts of zero.
    EXPECT_GT(pWhole->m_RatioBySector.m_fTowerDistortionFactor, 0.0f) << row;
  }

  testing::FilterToAYearOfNoRecord(*m_pWindow);
  // The pairs come from the sensors and not from the data let through, so the rows stay. The count
  // reads 0, while the factors are blank, not "0.000".
  ASSERT_EQ(grid.GetNumberOfRows(), 3);
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    EXPECT_EQ(grid.GetText(0, row), QStringLiteral("0")) << row;
    EXPECT_EQ(grid.GetText(1, row), QString()) << row;
    EXPECT_EQ(grid.GetText(2, row), QString()) << row;
  }
}

// All pairs: the results list and the tables of all pairs against the unit
// run directly.
TEST_F(TowerDistortionOnTheMast, TheAllPairsTablesReadAsTheUnitRunDirectly) {
  // Typed before DirectUnit, which copies the tolerance. The pairs then span neighbouring heights
  // too and the tables get eleven entries.
  TypeTolerance("25");
  const std::unique_ptr<CVizadivaTowerDistortion> upUnit = DirectUnit();
  ASSERT_EQ(upUnit->m_aSensorPairs.size(), 11u);
  CGridFormatterTowerDistortion results;
  // Built with the same arguments as the window's own tables, since the texts are compared cell by
  // cell.
  CGridFormatterRatioBySectorMultiple ratios(1, CGridFormatterRatioBySectorMultiple::kSummaryRows, 3);
  CGridFormatterDifferenceBySectorMultiple differences(1, CGridFormatterDifferenceBySectorMultiple::kSummaryRows, 3);
  for (std::size_t n = 0; n < upUnit->m_aSensorPairs.size(); ++n) {
    const CVizadivaTowerDistortion::SPeriodResults* pWhole = upUnit->GetWholePeriodResult(m_workbook, n);
    ASSERT_NE(pWhole, nullptr) << n;
    results.SetRatio(n, pWhole->m_RatioBySector);
    ratios.AddUnit(pWhole->m_RatioBySector);
    differences.AddUnit(pWhole->m_DifferenceBySector);
  }
  EXPECT_TRUE(m_pWindow->GetResultsGrid()->isVisible());
  testing::ExpectGridReads(*m_pWindow->GetResultsGrid(), results);
  // The list of results is there in the graphical format too, while the sector tables need the
  // tabular one.
  m_pWindow->GetButton(IDC_FORMAT_TABULAR)->click();
  EXPECT_TRUE(m_pWindow->GetSectorGrid(TowerWindow::RATIO_ALL)->isVisible());
  testing::ExpectGridReads(*m_pWindow->GetSectorGrid(TowerWindow::RATIO_ALL), ratios);
  // Changing the metric swaps the visible table, so the ratios must go as the differences appear.
  m_pWindow->GetButton(IDC_TD_DIFFERENCE)->click();
  EXPECT_TRUE(m_pWindow->GetSectorGrid(TowerWindow::DIFFERENCE_ALL)->isVisible());
  EXPECT_FALSE(m_pWindow->GetSectorGrid(TowerWindow::RATIO_ALL)->isVisible());
  testing::ExpectGridReads(*m_pWindow->GetSectorGrid(TowerWindow::DIFFERENCE_ALL), differences);
  m_pWindow->GetButton(IDC_FORMAT_GRAPHICAL)->click();
  EXPECT_EQ(m_pWindow->GetSectorPlot()->GetCurvilinearPlot().GetSeriesCount(), 11u)
      << "one median line per pair";
  // The display and the vane are choices for a single pair, so both lists are off while all pairs
  // are shown.
  EXPECT_FALSE(m_pWindow->GetDisplayCombo()->isEnabled());
  EXPECT_FALSE(m_pWindow->GetDirectionCombo()->isEnabled());
  // The rose draws the pairs' lines in their colours.
  m_pWindow->GetButton(IDC_TD_SHAPE_POLAR)->click();
  ASSERT_TRUE(m_pWindow->GetRose()->isVisible());
  const QImage rose = m_pWindow->GetRose()->grab().toImage();
  // White, black and grey have no saturation, so the background, the grid and the text in those
  // colours do not count. Only coloured lines can bring the total above the threshold; the test
  // says nothing about their shape.
  int nColoured = 0;
  for (int y = 0; y < rose.height(); ++y) {
    for (int x = 0; x < rose.width(); ++x) {
      nColoured += QColor(rose.pixel(x, y)).hsvSaturation() > 90 ? 1 : 0;
    }
  }
  EXPECT_GT(nColoured, 1000);
}

// One pair: each display's table against the unit's period results, and
// the sector plot against the plot filled from them.
TEST_F(TowerDistortionOnTheMast, EachDisplayOfOnePairReadsAsTheUnitRunDirectly) {
  // Made once for all cases, as neither the tolerance nor the filter changes in this test.
  const std::unique_ptr<CVizadivaTowerDistortion> upUnit = DirectUnit();
  ASSERT_FALSE(upUnit->m_aSensorPairs.empty());
  ChoosePair(0);
  EXPECT_TRUE(m_pWindow->GetDisplayCombo()->isEnabled());
  EXPECT_FALSE(m_pWindow->GetResultsGrid()->isVisible());
  // Kind 0 is the whole period, where the list of periods has a single entry. The other kinds give
  // one entry for each month or year, and each display is paired with the kind that it needs.
  const struct {
    int m_nDisplay;
    int m_nMetric;
    std::int32_t m_nKind;
  } cases[] = {{TowerWindow::STATS_BY_SECTOR, TowerWindow::RATIO, 0},
               {TowerWindow::STATS_BY_SECTOR, TowerWindow::DIFFERENCE, 0},
               {TowerWindow::MEDIAN_PER_MONTH, TowerWindow::RATIO, CVizadivaTowerDistortion::kByYearAndMonth},
               {TowerWindow::MEDIAN_PER_YEAR, TowerWindow::DIFFERENCE, CVizadivaTowerDistortion::kByYear}};
  for (const auto& c : cases) {
    // Puts both numbers into one: display 2 with metric 1 would read 21 in a failure message.
    SCOPED_TRACE(c.m_nDisplay * 10 + c.m_nMetric);
    m_pWindow->GetButton(c.m_nMetric == TowerWindow::RATIO ? IDC_TD_RATIO : IDC_TD_DIFFERENCE)->click();
    ChooseDisplay(c.m_nDisplay);
    const std::vector<CVizadivaTowerDistortion::SPeriodResults>& periods =
        *upUnit->GetPeriodResults(m_workbook, 0, c.m_nKind);
    ASSERT_FALSE(periods.empty());
    m_pWindow->GetButton(IDC_FORMAT_TABULAR)->click();
    const bool bRatio = c.m_nMetric == TowerWindow::RATIO;
    const CGridFormattedData& grid =
        *m_pWindow->GetSectorGrid(bRatio ? TowerWindow::RATIO_ONE : TowerWindow::DIFFERENCE_ONE);
    EXPECT_TRUE(grid.isVisible());
    if (bRatio) {
      testing::ExpectGridReads(grid, CGridFormatterRatioBySector(periods, c.m_nKind == 0, "Ratio"));
    } else {
      testing::ExpectGridReads(grid, CGridFormatterDifferenceBySector(periods, c.m_nKind == 0, "Difference"));
    }
    m_pWindow->GetButton(IDC_FORMAT_GRAPHICAL)->click();
    // The combined style is chosen so that the sector plot is the one on view.
    m_pWindow->GetButton(IDC_TD_STYLE_COMBINED)->click();
    EXPECT_TRUE(m_pWindow->GetSectorPlot()->isVisible());
    // Filled by the same calls the window makes for the whole period or for a list of periods, so
    // the series should come in the same order.
    CPlotRatioBySector expected;
    const auto color = static_cast<platform::ColorRef>(upUnit->m_aSensorPairs[0].m_iColor);
    if (c.m_nKind == 0 && bRatio) {
      expected.SetData(periods.front().m_RatioBySector, color, true);
    } else if (c.m_nKind == 0) {
      expected.SetDifferenceData(periods.front().m_DifferenceBySector, color);
    } else {
      for (const auto& period : periods) {
        if (bRatio) {
          // The window gives each period its own colour, while the pair's colour is used here.
          // That makes no difference, because only the number of series and their y values are
          // compared.
          expected.AddRatioSeries(period.m_RatioBySector, color, period.m_sLabel);
        } else {
          expected.AddDifferenceSeries(period.m_DifferenceBySector, color, period.m_sLabel);
        }
      }
    }
    const plotting::MPlotCurvilinear& shown = m_pWindow->GetSectorPlot()->GetCurvilinearPlot();
    // Fatal if it fails, because the loop below uses one plot's indices on the other.
    ASSERT_EQ(shown.GetSeriesCount(), expected.GetCurvilinearPlot().GetSeriesCount());
    for (std::size_t n = 0; n < shown.GetSeriesCount(); ++n) {
      EXPECT_EQ(shown.GetYValueList(n), expected.GetCurvilinearPlot().GetYValueList(n)) << n;
    }
  }
}

TEST_F(TowerDistortionOnTheMast, TheScatterDisplaysAreAlwaysDrawn) {
  ChoosePair(0);
  // Set once and left on for all cases: a scatter has no table, so its plot has to appear even in
  // the tabular format.
  m_pWindow->GetButton(IDC_FORMAT_TABULAR)->click();
  // The widgets are looked up once, before the loop; the window shows and hides the same ones
  // throughout.
  const struct {
    int m_nDisplay;
    int m_nShape;
    QWidget* m_pShown;
  } cases[] = {
      {TowerWindow::SCATTER, TowerWindow::CARTESIAN, m_pWindow->GetScatterPlot()},
      {TowerWindow::SCATTER, TowerWindow::POLAR, m_pWindow->GetPolarScatterPlot()},
      {TowerWindow::SCATTER_PER_YEAR, TowerWindow::CARTESIAN, m_pWindow->GetAggregatedPlot()},
      {TowerWindow::SCATTER_PER_MONTH, TowerWindow::POLAR, m_pWindow->GetAggregatedPlot()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nDisplay * 10 + c.m_nShape);
    m_pWindow->GetButton(c.m_nShape == TowerWindow::POLAR ? IDC_TD_SHAPE_POLAR : IDC_TD_SHAPE_CARTESIAN)->click();
    ChooseDisplay(c.m_nDisplay);
    EXPECT_TRUE(c.m_pShown->isVisible());
    // Looks at all of the sector tables, so that none left from another display remains beside the
    // plot.
    for (int nGrid = 0; nGrid < TowerWindow::kSectorGrids; ++nGrid) {
      EXPECT_FALSE(m_pWindow->GetSectorGrid(nGrid)->isVisible()) << nGrid;
    }
  }
  // A scatter display left over from a pair shows only the results list.
  ChoosePair(TowerWindow::kAllPairs);
  EXPECT_TRUE(m_pWindow->GetResultsGrid()->isVisible());
  // The element type is spelled out because the pointers are of different classes and share only
  // the QWidget base.
  for (QWidget* pPlot : std::initializer_list<QWidget*>{
           m_pWindow->GetSectorPlot(), m_pWindow->GetRose(), m_pWindow->GetScatterPlot(),
           m_pWindow->GetPolarScatterPlot(), m_pWindow->GetAggregatedPlot(), m_pWindow->GetAggregatedRose()}) {
    EXPECT_FALSE(pPlot->isVisible());
  }
}

// A sensor whose boom points to 90 degrees is shaded at 270, one at 200
// degrees at 20; without booms nothing is marked.
TEST_F(TowerDistortionOnTheMast, MarksEachSensorsShadowOppositeItsBoom) {
  const CVizadivaTowerDistortion::CSensorPairData& pair = m_pWindow->GetUnit().m_aSensorPairs.at(0);
  // The keys are copied, so they stay usable whatever the window does with its pairs in the fills
  // below.
  const TriKey first = pair.GetSpeedA();
  const TriKey second = pair.GetSpeedB();
  ChoosePair(0);
  EXPECT_TRUE(m_pWindow->GetSectorPlot()->GetCurvilinearPlot().m_xCustomLabels.empty()) << "no booms yet";
  EXPECT_TRUE(m_pWindow->GetRose()->GetRose().GetCustomDirectionLabels().empty());

  SetBoom(first.m_sColumnID, 90.0f);
  SetBoom(second.m_sColumnID, 200.0f);
  // The new booms are not seen until the window fills again. Changing to another display and back
  // brings that about and ends with the sector plot filled.
  ChooseDisplay(TowerWindow::SCATTER);
  ChooseDisplay(TowerWindow::STATS_BY_SECTOR);
  const std::string firstText = "'" + m_workbook.GetDataColumn(first)->GetLabel(false) + "' shaded";
  const std::string secondText = "'" + m_workbook.GetDataColumn(second)->GetLabel(false) + "' shaded";
  const auto& lines = m_pWindow->GetSectorPlot()->GetCurvilinearPlot().m_xCustomLabels;
  // Two marks, although the window has filled more than once since the booms were set: each fill
  // clears the old ones first.
  ASSERT_EQ(lines.size(), 2u);
  // The marks are kept in order of position and not in the order they were added. The first
  // sensor's, at 270, goes in first but reads second, after the one at 20.
  EXPECT_FLOAT_EQ(lines[0].fValue, 20.0f);
  EXPECT_EQ(lines[0].text, secondText);
  EXPECT_FLOAT_EQ(lines[1].fValue, 270.0f);
  EXPECT_EQ(lines[1].text, firstText);
  const auto& directions = m_pWindow->GetRose()->GetRose().GetCustomDirectionLabels();
  ASSERT_EQ(directions.size(), 2u);
  EXPECT_FLOAT_EQ(directions[0].fPosition, 20.0f);
  EXPECT_FLOAT_EQ(directions[1].fPosition, 270.0f);
  EXPECT_EQ(directions[1].strText, firstText);
  ChooseDisplay(TowerWindow::SCATTER);
  // One fill serves both shapes, so the two scatter plots have their marks whichever is on view.
  // The reference line for agreement lies on the other axis and is not among them.
  EXPECT_EQ(m_pWindow->GetPolarScatterPlot()->GetCustomDirectionLabels().size(), 2u);
  EXPECT_EQ(m_pWindow->GetScatterPlot()->GetCurvilinearPlot().m_xCustomLabels.size(), 2u);
}

// Another pair adopts the vane shown and is computed once; the other pairs
// keep their vanes.
TEST_F(TowerDistortionOnTheMast, SwitchingPairsKeepsTheVaneShownAndComputesOnce) {
  ChoosePair(0);
  CComboBoxOfColumns& vanes = *m_pWindow->GetDirectionCombo();
  ASSERT_GE(vanes.count(), 2);
  // The vane of pair 1, not of the selected pair 0. The vane picked below must differ from it, or
  // pair 1 could not be seen to change.
  const TriKey own = m_pWindow->GetUnit().m_aSensorPairs.at(1).GetDirection();
  int nOther = 0;
  // The list gives the key only of its current item, so the loop moves through the items to read
  // them. The choice itself is made afterwards through Choose.
  for (int n = 0; n < vanes.count(); ++n) {
    vanes.setCurrentIndex(n);
    if (!(vanes.GetSelectedColumnKey() == own)) {
      nOther = n;
      break;
    }
  }
  testing::Choose(vanes, nOther);
  const TriKey chosen = vanes.GetSelectedColumnKey();
  // Also catches a search that found no other vane and left nOther at 0.
  ASSERT_FALSE(chosen == own);
  EXPECT_EQ(m_pWindow->GetUnit().m_aSensorPairs.at(0).GetDirection(), chosen);
  // Read after the vane was chosen, so the fill that choice caused is not counted with the change
  // of pair.
  const int nFills = m_pWindow->GetFillCount();
  ChoosePair(1);
  // Exactly one more: taking over the vane and showing the pair must happen in the same fill.
  EXPECT_EQ(m_pWindow->GetFillCount(), nFills + 1);
  EXPECT_EQ(m_pWindow->GetUnit().m_aSensorPairs.at(1).GetDirection(), chosen);
  EXPECT_EQ(vanes.GetSelectedColumnKey(), chosen);
  EXPECT_FALSE(m_pWindow->GetUnit().m_aSensorPairs.at(1).m_aWholePeriod.empty()) << "computed for the new vane";
}

TEST(TowerDistortionWindow, KeepsItsDisplayOptionsForTheNextTime) {
  // Created before both windows and kept to the end, because its profile carries the options from
  // the first window to the second.
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  {
    // Lives only inside this block, so the options are read after the first window has gone.
    auto pWindow = testing::MakeRefreshedWindow<TowerWindow>(IDD_ANALYZE_TOWER_DISTORTION, workbook);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetShape(), TowerWindow::CARTESIAN) << "the defaults without a profile entry";
    EXPECT_EQ(pWindow->GetMetric(), TowerWindow::RATIO);
    for (const int nID : {IDC_FORMAT_TABULAR, IDC_TD_SHAPE_POLAR, IDC_TD_DIFFERENCE, IDC_TD_STYLE_SEPARATE}) {
      // QAbstractButton::click does nothing on a disabled button, and some of these may be
      // disabled in the window's present state.
      pWindow->GetButton(nID)->setEnabled(true);
      pWindow->GetButton(nID)->click();
    }
  }
  // Each number stands for a place in the entry's name: 0 for the first word of the choice, 1 for
  // the second. So 1 is tabular, 0 is polar, 1 is the difference and 1 is separate.
  const struct {
    const char* m_szName;
    int m_nValue;
  } stored[] = {{"FormatGraphicalOrTabular", 1},
                {"ShapePolarOrCartesian", 0},
                {"MetricRatioOrDifference", 1},
                {"StyleCombinedOrSeparate", 1}};
  for (const auto& entry : stored) {
    // The fallback of -1 matches none of the expected values, so an entry that was not written
    // fails.
    EXPECT_EQ(services.Profile().ReadProfileInt("TowerDistortionAnalysis", entry.m_szName, -1), entry.m_nValue)
        << entry.m_szName;
  }
  auto pAgain = testing::MakeRefreshedWindow<TowerWindow>(IDD_ANALYZE_TOWER_DISTORTION, workbook);
  ASSERT_NE(pAgain, nullptr);
  EXPECT_EQ(pAgain->GetFormat(), CDlgAnalyze::TABULAR);
  EXPECT_EQ(pAgain->GetShape(), TowerWindow::POLAR);
  EXPECT_EQ(pAgain->GetMetric(), TowerWindow::DIFFERENCE);
  EXPECT_EQ(pAgain->GetStyle(), TowerWindow::SEPARATE);
  // The buttons are checked as well as the values, since an option could be restored without its
  // button showing it.
  EXPECT_TRUE(pAgain->GetButton(IDC_TD_SHAPE_POLAR)->isChecked());
  EXPECT_TRUE(pAgain->GetButton(IDC_TD_DIFFERENCE)->isChecked());
}

}  // namespace
}  // namespace ui
