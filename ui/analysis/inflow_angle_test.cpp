/*
 * Exercises the inflow angle window on the real mast, to which the fixture adds three vertical
 * speeds computed from the top anemometer. The tests choose sensor pairs, bins, quantity and
 * format through the window's controls, rebuild the settings those choices stand for, run the
 * engine's units on them directly and compare tables and plots. The window's count of calculations
 * tells a choice that recalculates from one that only redisplays. The last test does without the
 * added columns and then without any dataset.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "engine/views/data_frame_spy.h"
#include "grids/formatters/inflow_angle_tables.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot.h"
#include "plotting/plot_with_legend.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_inflow_angle.h"
#include "ui/analysis/grid_test_helpers.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "ui/plots/plot_inflow_angle_by_period.h"
#include "ui/plots/plot_inflow_angle_rose.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CVizadivaSettingsInflowAngle;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using InflowWindow = CDlgAnalyzeInflowAngle;

// The real mast (speeds at 80, 60 and 40 m) with three vertical speeds
// made from its top speed: at 75 and 85 m, both nearest the 80 m level,
// and at 45 m, nearest 40 m.
class InflowAngleOnTheMast : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pFrame = m_workbook.m_apDatasets.front()->m_pDataFrame.get();
    const CDataColumn* pTop = nullptr;
    // Stops at the first mean horizontal speed above 70 m, which on this mast means the 80 m
    // level. Type and subtype are both tested, because only the mean of a speed will do as a
    // source.
    for (const auto& upColumn : m_pFrame->GetColumnSlots()) {
      if (upColumn->GetType() == ToCode(EMeasurementType::HWS) && upColumn->GetSubtype() == 1 &&
          m_pFrame->GetSpy().GetColumnHeightInMetres(upColumn->GetID()) > 70.0f) {
        pTop = upColumn.get();
        break;
      }
    }
    ASSERT_NE(pTop, nullptr);
    // A copy, so the loop below does not lean on the source column while it adds further columns
    // to the same frame.
    const std::vector<float> top = pTop->GetValues();
    const struct {
      const char* m_szID;
      float m_fHeight;
      float m_fSlope;
    } verticals[] = {{"VS75", 75.0f, 0.03f}, {"VS85", 85.0f, -0.02f}, {"VS45", 45.0f, 0.05f}};
    for (const auto& vertical : verticals) {
      CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(*m_pFrame, vertical.m_szID,
                                                                  ToCode(EMeasurementType::VWS), 1, vertical.m_fHeight);
      // The unit is set by hand, through the same key that guards writing the values.
      column.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_iUnits =
          ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
      std::vector<float>& values = column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
      // Source and new column belong to the same frame and so have one value per time step, which
      // lets one index serve both.
      for (std::size_t step = 0; step < values.size(); ++step) {
        // A gap in the source stays a gap. Otherwise a top speed of 10 gives 0.2 at 75 m, -0.3 at
        // 85 m and 0.4 at 45 m, so the three pairs differ in size and sign and cannot be mistaken
        // for one another.
        values[step] = top[step] == aeolyx_engine_lib::MissingValue ? aeolyx_engine_lib::MissingValue
                                                                    : vertical.m_fSlope * top[step] - 0.1f;
      }
    }
    // The window is made last, so it already finds the three vertical speeds when it first fills
    // its list.
    m_pWindow = testing::MakeRefreshedWindow<InflowWindow>(IDD_ANALYZE_INFLOW_ANGLE, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }

  // The horizontal column chosen in a row; empty for "<none>".
  std::string ChosenHorizontal(int nRow) const {
    const CComboBoxOfColumns::CColumnOption option = m_pWindow->GetSensorPairList()->GetRowOption(nRow);
    return option.GetColumnKey() != nullptr ? option.GetColumnKey()->m_sColumnID : std::string();
  }

  // The units' settings as the window's choices give them, made here.
  CVizadivaSettingsInflowAngle ExpectedSettings() const {
    CVizadivaSettingsInflowAngle settings(*m_pFrame);
    // The sector count is read from the combo even when the bins are not sectors; the settings
    // carry it in any case.
    settings.m_iSectors = static_cast<std::uint64_t>(m_pWindow->GetSectorsCombo()->GetNumberOfSectors());
    settings.m_FilterCriteria = *m_pWindow->GetFilterCriteria();
    // Row n of the list belongs to entry n of the vertical column IDs. Rows without a horizontal
    // partner are left out, so a pair's index can be lower than its row, while the order of the
    // rows is kept.
    for (int nRow = 0; nRow < m_pWindow->GetSensorPairList()->GetRowCount(); ++nRow) {
      if (!ChosenHorizontal(nRow).empty()) {
        settings.m_aSensorPairs.emplace_back().SetColumns(
            *m_pFrame, m_pWindow->GetVerticalColumnIDs()[static_cast<std::size_t>(nRow)], ChosenHorizontal(nRow));
      }
    }
    return settings;
  }

  // The number is used directly as the entry's position, so the enumerators have to follow the
  // order of the combo's entries.
  void ChooseVersus(int nVersus) { testing::Choose(*m_pWindow->GetVersusCombo(), nVersus); }
  void ChooseDisplay(int nDisplay) { testing::Choose(*m_pWindow->GetDisplayCombo(), nDisplay); }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  // Declared after the workbook, so it is destroyed first.
  std::unique_ptr<InflowWindow> m_pWindow;
};

TEST_F(InflowAngleOnTheMast, PairsEachVerticalSensorWithTheHorizontalOneNearestItsHeight) {
  EXPECT_EQ(m_pWindow->GetVerticalColumnIDs(), (std::vector<std::string>{"VS75", "VS85", "VS45"}));
  const CComboBoxListOfColumns& list = *m_pWindow->GetSensorPairList();
  ASSERT_EQ(list.GetRowCount(), 3);
  const aeolyx_engine_lib::CDataFrameSpy& spy = m_pFrame->GetSpy();
  // For 75 m the distances are 5 to the 80 m level and 15 to the 60 m one; for 85 m they are 5 and
  // 25. Two rows may therefore share one partner. For 45 m the 40 m level is 5 away and the 60 m
  // level 15.
  EXPECT_FLOAT_EQ(spy.GetColumnHeightInMetres(ChosenHorizontal(0)), 80.0f);
  EXPECT_EQ(ChosenHorizontal(1), ChosenHorizontal(0)) << "both nearest the same 80 m sensor";
  EXPECT_FLOAT_EQ(spy.GetColumnHeightInMetres(ChosenHorizontal(2)), 40.0f);
  const CComboBoxOfColumns& combo = *list.GetRowCombo(0);
  EXPECT_EQ(combo.itemText(0).toStdString(), "<none>");
  int nSpeeds = 0;
  for (const auto& upColumn : m_pFrame->GetColumnSlots()) {
    // Counts the mean horizontal speeds in the frame itself. The added vertical speeds have
    // another type and do not count, so the expected total does not depend on the combo's own
    // filter.
    nSpeeds += upColumn->GetType() == ToCode(EMeasurementType::HWS) && upColumn->GetSubtype() == 1 ? 1 : 0;
  }
  EXPECT_EQ(combo.count(), nSpeeds + 1) << "every mean horizontal speed after <none>";
  EXPECT_EQ(m_pWindow->GetDisplay(), 2) << "opens on the mean inflow angle";
  EXPECT_EQ(m_pWindow->GetVersus(), InflowWindow::BY_SPEED);
  EXPECT_EQ(m_pWindow->GetSettings()->m_aSensorPairs.size(), 3u);
}

// Each kind of bins and each quantity against the unit run here with the
// same columns, filter and sectors: the table cell by cell, the plot
// series by series.
TEST_F(InflowAngleOnTheMast, WithVerticalSpeedsThePlotsDraw) {
  // Asks every plot without choosing its bins first, so a plot that has not been shown yet must
  // not claim to have nothing to show either. The loop needs the kinds to be numbered without
  // gaps.
  for (int nVersus = InflowWindow::BY_SPEED; nVersus < InflowWindow::kVersusKinds; ++nVersus) {
    EXPECT_TRUE(m_pWindow->GetPlot(nVersus)->GetPlot().GetNothingToShowReason().empty()) << nVersus;
  }
}

TEST_F(InflowAngleOnTheMast, EachTableAndPlotReadsAsItsUnitRunDirectly) {
  const std::string description = m_pWindow->GetFilterDescription();
  for (int nVersus = InflowWindow::BY_SPEED; nVersus < InflowWindow::kVersusKinds; ++nVersus) {
    SCOPED_TRACE(nVersus);
    const int nRuns = m_pWindow->GetCalculationCount();
    // The window opens on the speed bins, so the first round chooses what is already chosen, and
    // even that must count as exactly one more calculation.
    ChooseVersus(nVersus);
    EXPECT_EQ(m_pWindow->GetCalculationCount(), nRuns + 1);
    // Built after the choice of bins, because the filter groups on offer depend on them and the
    // criteria are read from the window.
    const CVizadivaSettingsInflowAngle settings = ExpectedSettings();
    // Only the unit of the current bins is generated. The four have separate types, which is why
    // the checks below are spelled out once for each kind.
    aeolyx_engine_lib::CVizadivaInflowAngleBySpeed bySpeed;
    aeolyx_engine_lib::CVizadivaInflowAngleBySector bySector;
    aeolyx_engine_lib::CVizadivaInflowAngleByMonth byMonth;
    aeolyx_engine_lib::CVizadivaInflowAngleByHour byHour;
    switch (nVersus) {
      case InflowWindow::BY_SPEED:
        ASSERT_TRUE(bySpeed.Generate(*m_pFrame, settings, description));
        break;
      case InflowWindow::BY_DIRECTION:
        ASSERT_TRUE(bySector.Generate(*m_pFrame, settings, description));
        break;
      case InflowWindow::BY_MONTH:
        ASSERT_TRUE(byMonth.Generate(*m_pFrame, settings, description));
        break;
      default:
        ASSERT_TRUE(byHour.Generate(*m_pFrame, settings, description));
        break;
    }
    for (int nDisplay = 0; nDisplay < 4; ++nDisplay) {
      SCOPED_TRACE(nDisplay);
      // Taken before the quantity and the format change, and compared at the end of the round.
      const int nBefore = m_pWindow->GetCalculationCount();
      ChooseDisplay(nDisplay);
      // The previous round ended on the table, so the plot has to be brought back before it can be
      // found visible.
      m_pWindow->GetFormatButton(CDlgAnalyze::GRAPHICAL)->click();
      EXPECT_TRUE(m_pWindow->GetPlot(nVersus)->isVisible());
      std::unique_ptr<CGridFormatterInflowAngle> upExpected;
      const int nHWS = aeolyx_engine_lib::GetUserPreferences().GetDecimalsHWS();
      const int nVWS = aeolyx_engine_lib::GetUserPreferences().GetDecimalsVWS();
      switch (nVersus) {
        case InflowWindow::BY_SPEED: {
          CPlotInflowAngleBySpeed expected;
          // The expected plot is filled from the unit run here and never shown. It turns the
          // chosen quantity into values by the plot's own code, so the comparison rests on the
          // unit and on the window passing the right quantity.
          expected.SetData(bySpeed, nDisplay);
          plotting::MPlotCurvilinear& shown = m_pWindow->GetBySpeedPlot()->GetCurvilinearPlot();
          // Fatal on purpose, since the loop below indexes three series, one for each sensor pair.
          ASSERT_EQ(shown.GetSeriesCount(), 3u);
          for (std::size_t pair = 0; pair < 3; ++pair) {
            EXPECT_EQ(shown.GetYValueList(pair), expected.GetCurvilinearPlot().GetYValueList(pair));
          }
          upExpected = std::make_unique<CGridFormatterInflowAngleBySpeed>(bySpeed, nHWS, nVWS, 3, nDisplay);
          break;
        }
        case InflowWindow::BY_DIRECTION: {
          CPlotInflowAngleRose expected;
          expected.SetData(bySector, nDisplay);
          // The rose keeps its values in its own data structure, not in lists of y values, so it
          // is compared series by series there, and its title as well.
          const plotting::MPlotRose& shown = m_pWindow->GetRose()->GetRose();
          ASSERT_EQ(shown.GetSeriesCount(), 3u);
          for (std::size_t pair = 0; pair < 3; ++pair) {
            EXPECT_EQ(shown.GetData().m_series.at(pair).m_values,
                      expected.GetRose().GetData().m_series.at(pair).m_values);
          }
          EXPECT_EQ(shown.GetPolarSettings().m_strTitle, expected.GetRose().GetPolarSettings().m_strTitle);
          upExpected = std::make_unique<CGridFormatterInflowAngleBySector>(bySector, nHWS, nVWS, 3, nDisplay);
          break;
        }
        case InflowWindow::BY_MONTH: {
          CPlotInflowAngleByMonth expected;
          expected.SetData(byMonth, nDisplay);
          plotting::MPlotCurvilinear& shown = m_pWindow->GetByMonthPlot()->GetCurvilinearPlot();
          ASSERT_EQ(shown.GetSeriesCount(), 3u);
          for (std::size_t pair = 0; pair < 3; ++pair) {
            EXPECT_EQ(shown.GetYValueList(pair), expected.GetCurvilinearPlot().GetYValueList(pair));
          }
          upExpected = std::make_unique<CGridFormatterInflowAngleByMonth>(byMonth, nHWS, nVWS, 3, nDisplay);
          break;
        }
        default: {
          CPlotInflowAngleByHour expected;
          expected.SetData(byHour, nDisplay);
          plotting::MPlotCurvilinear& shown = m_pWindow->GetByHourPlot()->GetCurvilinearPlot();
          ASSERT_EQ(shown.GetSeriesCount(), 3u);
          for (std::size_t pair = 0; pair < 3; ++pair) {
            EXPECT_EQ(shown.GetYValueList(pair), expected.GetCurvilinearPlot().GetYValueList(pair));
          }
          upExpected = std::make_unique<CGridFormatterInflowAngleByHour>(byHour, nHWS, nVWS, 3, nDisplay);
          break;
        }
      }
      // The table is compared only after the switch has shown it; the same click has to hide the
      // plot.
      m_pWindow->GetFormatButton(CDlgAnalyze::TABULAR)->click();
      EXPECT_TRUE(m_pWindow->GetGrid(nVersus)->isVisible());
      EXPECT_FALSE(m_pWindow->GetPlot(nVersus)->isVisible());
      testing::ExpectGridReads(*m_pWindow->GetGrid(nVersus), *upExpected);
      EXPECT_EQ(m_pWindow->GetCalculationCount(), nBefore) << "the quantity and the format only redisplay";
    }
  }
}

TEST_F(InflowAngleOnTheMast, TheBinsDecideWhichFilterGroupsAndSectorChoiceAreOffered) {
  const CSubdlgFilterSettings& filter = *m_pWindow->GetFilterSubdialog();
  // Bins make the matching filter group pointless: by direction the sector group goes, by month
  // the month and time group goes. Bins by hour still leave the month and time group on offer. The
  // number of sectors can be chosen only for bins by direction.
  const struct {
    int m_nVersus;
    bool m_bMonthTime;
    bool m_bSector;
    bool m_bSectorCount;
  } cases[] = {
      {InflowWindow::BY_SPEED, true, true, false},
      {InflowWindow::BY_DIRECTION, true, false, true},
      {InflowWindow::BY_MONTH, false, true, false},
      {InflowWindow::BY_HOUR, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nVersus);
    ChooseVersus(c.m_nVersus);
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::MONTH_TIME_GROUP).m_bVisible, c.m_bMonthTime);
    EXPECT_EQ(filter.GetOptionGroup(CSubdlgFilterSettings::DIRECTION_SECTOR_GROUP).m_bVisible, c.m_bSector);
    EXPECT_EQ(m_pWindow->GetSectorsCombo()->isEnabled(), c.m_bSectorCount);
  }
}

TEST_F(InflowAngleOnTheMast, TheChosenSectorCountBinsTheRose) {
  ChooseVersus(InflowWindow::BY_DIRECTION);
  CComboBoxOfSectors& sectors = *m_pWindow->GetSectorsCombo();
  for (const int nSectors : {8, 16}) {
    SCOPED_TRACE(nSectors);
    ASSERT_TRUE(sectors.SelectItemData(nSectors));
    // Selecting in code does not make Qt send activated, which is reserved for the user's choice,
    // so it is sent by hand to make the window recalculate.
    emit sectors.activated(sectors.currentIndex());
    // The unit and the rose drawn from it must both follow: 8 sectors give 8 bins and 8 values in
    // a series, 16 give 16.
    EXPECT_EQ(m_pWindow->GetBySectorUnit().m_aBins.size(), static_cast<std::size_t>(nSectors));
    EXPECT_EQ(m_pWindow->GetRose()->GetRose().GetData().m_series.at(0).m_values.size(),
              static_cast<std::size_t>(nSectors));
  }
}

// A row set to "<none>" gives no pair, so no column of figures; another
// horizontal sensor recomputes with it.
TEST_F(InflowAngleOnTheMast, ARowSetToNoneGivesNoPairAndAnotherSensorReplacesThePartner) {
  CComboBoxListOfColumns& list = *m_pWindow->GetSensorPairList();
  const int nRuns = m_pWindow->GetCalculationCount();
  testing::Choose(*list.GetRowCombo(0), 0);
  EXPECT_EQ(m_pWindow->GetCalculationCount(), nRuns + 1);
  ASSERT_NE(m_pWindow->GetBySpeedUnit().m_pSettings, nullptr);
  const auto& pairs = m_pWindow->GetBySpeedUnit().m_pSettings->m_aSensorPairs;
  ASSERT_EQ(pairs.size(), 2u);
  // With row 0 gone the remaining pairs move up: pair 0 is now row 1, and pair 1 is row 2.
  EXPECT_EQ(pairs[0].m_idVWSColumn, "VS85");
  EXPECT_EQ(pairs[1].m_idVWSColumn, "VS45");
  m_pWindow->GetFormatButton(CDlgAnalyze::TABULAR)->click();
  // Only the number of columns is compared, to show that the dropped pair leaves no empty column
  // behind.
  const CGridFormatterInflowAngleBySpeed expected(m_pWindow->GetBySpeedUnit(), 2, 2, 3, 2);
  EXPECT_EQ(m_pWindow->GetGrid(InflowWindow::BY_SPEED)->GetNumberOfColumns(), expected.GetNumberOfColumns());

  // The 45 m vertical sensor against the 60 m one.
  const int nLastEntry = list.GetRowCombo(2)->count() - 1;
  // Copied before the loop, because every choice in it recalculates and the settings that pairs
  // refers to may be replaced.
  const std::string before = pairs[1].m_idHWSColumn;
  for (int nEntry = 1; nEntry <= nLastEntry; ++nEntry) {
    testing::Choose(*list.GetRowCombo(2), nEntry);
    if (m_pFrame->GetSpy().GetColumnHeightInMetres(ChosenHorizontal(2)) == 60.0f) {
      break;
    }
  }
  // Asked of the window again instead of through pairs, for the same reason.
  const auto& changed = m_pWindow->GetBySpeedUnit().m_pSettings->m_aSensorPairs;
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_FLOAT_EQ(m_pFrame->GetSpy().GetColumnHeightInMetres(changed[1].m_idHWSColumn), 60.0f);
  EXPECT_NE(changed[1].m_idHWSColumn, before);
}

TEST(InflowAngleWindow, ADatasetWithoutVerticalSpeedsListsNoPairs) {
  CWorkbook workbook;
  // The file as imported, without the vertical speeds the fixture would add.
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  auto pWindow = testing::MakeRefreshedWindow<InflowWindow>(IDD_ANALYZE_INFLOW_ANGLE, workbook);
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(pWindow->GetSensorPairList()->GetRowCount(), 0);
  EXPECT_TRUE(pWindow->GetVerticalColumnIDs().empty());
  // With a dataset but no vertical sensor there are settings, only without pairs. An empty
  // workbook, further down, gives no settings at all and runs no calculation.
  ASSERT_NE(pWindow->GetSettings(), nullptr);
  EXPECT_TRUE(pWindow->GetSettings()->m_aSensorPairs.empty());
  // Every plot says why it is empty instead of drawing empty axes.
  for (int nVersus = InflowWindow::BY_SPEED; nVersus < InflowWindow::kVersusKinds; ++nVersus) {
    EXPECT_NE(pWindow->GetPlot(nVersus)->GetPlot().GetNothingToShowReason().find("no vertical wind speed"),
              std::string::npos)
        << nVersus;
  }

  CWorkbook empty;
  auto pEmpty = testing::MakeRefreshedWindow<InflowWindow>(IDD_ANALYZE_INFLOW_ANGLE, empty);
  ASSERT_NE(pEmpty, nullptr);
  EXPECT_EQ(pEmpty->GetSettings(), nullptr);
  EXPECT_EQ(pEmpty->GetCalculationCount(), 0);
}

}  // namespace
}  // namespace ui
