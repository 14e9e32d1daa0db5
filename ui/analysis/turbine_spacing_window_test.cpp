#include <gtest/gtest.h>

#include <QCheckBox>
#include <cctype>
#include <QRadioButton>
#include <QtTest/QTest>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbine_spacing.h"
#include "engine/model/workbook/dataset.h"
#include "platform/recording_draw_context.h"
#include "platform/window_messages.h"
#include "grids/formatters/turbine_spacing_table.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/dlg_analyze_turbine_spacing.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "ui/plots/plot_turbine_spacing_by_sector.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaTurbineSpacing;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;
using testing::TableText;
using testing::Text;

TEST(TurbineSpacingTexts, WarningLineByExceedingSectors) {
  EXPECT_EQ(CDlgAnalyzeTurbineSpacing::GetExceedanceText(0), "");
  EXPECT_EQ(CDlgAnalyzeTurbineSpacing::GetExceedanceText(1),
            "Effective turbulence exceeds Normal Turbulence Model in one sector.");
  EXPECT_EQ(CDlgAnalyzeTurbineSpacing::GetExceedanceText(3),
            "Effective turbulence exceeds Normal Turbulence Model in 3 sectors.");
}

class TurbineSpacingWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    Open();
  }
  void Open() {
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTurbineSpacing>(IDD_ANALYZE_TURBINE_SPACING, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  void Click(int nID) {
    QTest::mouseClick(&Control<QAbstractButton>(*m_pWindow, nID), Qt::LeftButton, {}, QPoint(5, 5));
  }
  bool Visible(int nID) const { return Control<QWidget>(*m_pWindow, nID).isVisible(); }

  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeTurbineSpacing> m_pWindow;
};

// The sector whose turbulence the plot shows stays chosen across a refresh
// while the sector count is the same.
TEST_F(TurbineSpacingWindow, ARefreshKeepsTheChosenSector) {
  Click(IDC_TURBINE_SPACING_TI_VS_SPEED);
  Click(IDC_FORMAT_GRAPHICAL);
  ASSERT_TRUE(Visible(IDC_TURBINE_SPACING_SECTOR));
  auto& sector = Control<CComboBoxOfIntegers>(*m_pWindow, IDC_TURBINE_SPACING_SECTOR);
  ASSERT_GT(sector.count(), 3);
  testing::Choose(sector, 3);
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(sector.currentIndex(), 3);
}

// The spacing table is the unit's computed directly with the window's
// settings, and the warning line counts its sectors over the model.
TEST_F(TurbineSpacingWindow, SpacingAndWarningLineAreTheDirectUnits) {
  ASSERT_NE(m_pWindow->GetSpacingSettings(), nullptr);
  const aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetFirstDataset()->m_pDataFrame;
  CVizadivaTurbineSpacing unit;
  ASSERT_TRUE(unit.GenerateTurbineSpacing(frame, *m_pWindow->GetSpacingSettings()));
  CGridFormatterTurbineSpacingBySector spacing(unit);
  EXPECT_EQ(TableText(*m_pWindow, IDC_TURBINE_SPACING_GRID), TableText(spacing));
  const std::string warning = CDlgAnalyzeTurbineSpacing::GetExceedanceText(unit.GetNumberOfNoncompliantSectors());
  EXPECT_EQ(Text(*m_pWindow, IDC_TURBINE_SPACING_STATUS_TEXT), warning);
  EXPECT_EQ(Visible(IDC_TURBINE_SPACING_STATUS_TEXT), !warning.empty());
}

// Every sector of the spacing rose holds a wedge, so its ring values are
// read off a scale under the disc: no number of the drawn plot lies on the
// disc the wedges fill.
TEST_F(TurbineSpacingWindow, TheRingValuesLieOutsideTheRose) {
  auto* pPlot = FindControlAs<CPlotTurbineSpacingBySector>(*m_pWindow, IDC_TURBINE_SPACING_PLOT);
  ASSERT_NE(pPlot, nullptr);
  plotting::MPlotRose& rose = pPlot->GetRose();
  rose.SetPlotSize(500, 400);
  platform::CRecordingDC dc;
  rose.Draw(dc);
  const platform::SDrawPoint centre = rose.GetCentre();
  const int nRadius = rose.GetOuterRadius();
  ASSERT_GT(nRadius, 50);
  std::vector<std::string> numbers;
  for (const platform::SDrawRecord& text : dc.GetTexts()) {
    if (text.text.empty() || std::isdigit(static_cast<unsigned char>(text.text.front())) == 0 ||
        text.text.find("\xC2\xB0") != std::string::npos) {
      continue;  // titles, legend and directions
    }
    numbers.push_back(text.text);
    // Top-aligned: the whole text is below its point.
    EXPECT_EQ(text.state.nTextAlign & platform::TA_TOP, platform::TA_TOP) << text.text;
    EXPECT_GT(text.points[0].y, centre.y + nRadius) << text.text;
  }
  // The scale starts at 0 and has at least one ring above it.
  ASSERT_GE(numbers.size(), 2u);
  EXPECT_EQ(numbers.front(), "0");
}

// Bounds equal or negative: no results, the error line, nothing shown.
TEST_F(TurbineSpacingWindow, InvalidSpeedRange) {
  struct SCase {
    float m_fMin;
    float m_fMax;
  };
  for (const SCase c : {SCase{10.0f, 10.0f}, SCase{-1.0f, 20.0f}, SCase{5.0f, -2.0f}, SCase{20.0f, 10.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.m_fMin << " " << c.m_fMax);
    m_pWindow->GetSpacingSettings()->m_fMinSpeed = c.m_fMin;
    m_pWindow->GetSpacingSettings()->m_fMaxSpeed = c.m_fMax;
    m_pWindow->OnSettingsChanged();
    EXPECT_EQ(Text(*m_pWindow, IDC_TURBINE_SPACING_STATUS_TEXT), "Invalid speed range.");
    EXPECT_TRUE(m_pWindow->GetUnit().m_aSectors.empty());
    for (const int nID : {IDC_TURBINE_SPACING_PLOT, IDC_TURBINE_SPACING_TI_PLOT, IDC_TURBINE_SPACING_GRID,
                          IDC_TURBINE_SPACING_TI_GRID}) {
      EXPECT_FALSE(Visible(nID)) << nID;
    }
  }
  m_pWindow->GetSpacingSettings()->m_fMinSpeed = 4.0f;
  m_pWindow->GetSpacingSettings()->m_fMaxSpeed = 25.0f;
  m_pWindow->OnSettingsChanged();
  EXPECT_NE(Text(*m_pWindow, IDC_TURBINE_SPACING_STATUS_TEXT), "Invalid speed range.");
  EXPECT_TRUE(Visible(IDC_TURBINE_SPACING_PLOT));
}

// "Show details" only for TI by speed as a table, the sector combo only
// for it as a plot; each choice shows its one plot or table; the display
// and format come back when the window opens again.
TEST_F(TurbineSpacingWindow, DisplayFormatAndTheirControls) {
  struct SCase {
    int m_nDisplayID;
    int m_nFormatID;
    bool m_bDetails;
    bool m_bSector;
    int m_nShownID;
  };
  for (const SCase c :
       {SCase{IDC_TURBINE_SPACING_BY_SECTOR, IDC_FORMAT_GRAPHICAL, false, false, IDC_TURBINE_SPACING_PLOT},
        SCase{IDC_TURBINE_SPACING_BY_SECTOR, IDC_FORMAT_TABULAR, false, false, IDC_TURBINE_SPACING_GRID},
        SCase{IDC_TURBINE_SPACING_TI_VS_SPEED, IDC_FORMAT_TABULAR, true, false, IDC_TURBINE_SPACING_TI_GRID},
        SCase{IDC_TURBINE_SPACING_TI_VS_SPEED, IDC_FORMAT_GRAPHICAL, false, true, IDC_TURBINE_SPACING_TI_PLOT}}) {
    SCOPED_TRACE(::testing::Message() << c.m_nDisplayID << " " << c.m_nFormatID);
    Click(c.m_nDisplayID);
    Click(c.m_nFormatID);
    EXPECT_EQ(Visible(IDC_TURBINE_SPACING_SHOW_DETAILS), c.m_bDetails);
    EXPECT_EQ(Visible(IDC_TURBINE_SPACING_SECTOR), c.m_bSector);
    for (const int nID : {IDC_TURBINE_SPACING_PLOT, IDC_TURBINE_SPACING_TI_PLOT, IDC_TURBINE_SPACING_GRID,
                          IDC_TURBINE_SPACING_TI_GRID}) {
      EXPECT_EQ(Visible(nID), nID == c.m_nShownID) << nID;
    }
  }
  Click(IDC_FORMAT_TABULAR);
  m_pWindow.reset();
  Open();
  EXPECT_TRUE(Control<QRadioButton>(*m_pWindow, IDC_TURBINE_SPACING_TI_VS_SPEED).isChecked());
  EXPECT_TRUE(Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR).isChecked());
  EXPECT_TRUE(Visible(IDC_TURBINE_SPACING_TI_GRID));
}

// A filter that lets no step through: no share of nothing in the detailed
// table (each "(%)" column and the sector frequency row blank), while the
// counts still read 0.
TEST_F(TurbineSpacingWindow, AFilterOfNoStepWritesNoShare) {
  Click(IDC_TURBINE_SPACING_TI_VS_SPEED);
  Click(IDC_FORMAT_TABULAR);
  if (!Control<QCheckBox>(*m_pWindow, IDC_TURBINE_SPACING_SHOW_DETAILS).isChecked()) {
    Click(IDC_TURBINE_SPACING_SHOW_DETAILS);
  }
  testing::FilterToAYearOfNoRecord(*m_pWindow);
  ASSERT_EQ(m_pWindow->GetUnit().GetSectorOccurrences(0), 0u);
  const auto& grid = Control<CGridFormattedData>(*m_pWindow, IDC_TURBINE_SPACING_TI_GRID);
  ASSERT_TRUE(grid.isVisible());
  int nShares = 0;
  int nCounts = 0;
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    const bool bShareRow = grid.GetText(0, row) == QStringLiteral("Sector Frequency (%)");
    for (int col = 1; col < grid.GetNumberOfColumns(); ++col) {
      const QString text = grid.GetText(col, row);
      if (bShareRow || grid.GetText(col, -1) == QStringLiteral("(%)")) {
        ++nShares;
        EXPECT_TRUE(text.isEmpty()) << "share '" << text.toStdString() << "' at " << col << "," << row;
      } else if (grid.GetText(col, -2) == QStringLiteral("Occurrences") ||
                 grid.GetText(0, row) == QStringLiteral("Total Occurrences")) {
        nCounts += text == QStringLiteral("0") ? 1 : 0;
      }
    }
  }
  EXPECT_GT(nShares, 12);
  EXPECT_GT(nCounts, 12);
}

// A workbook without turbulence data offers no dataset and says why.
TEST(TurbineSpacingWindowWithoutTurbulence, OffersNoDataset) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::testing::SExtremeWindMast mast("2021-01-01T00:00:00Z",
                                                    2 * aeolyx_engine_lib::testing::kStepsPerDay);
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTurbineSpacing>(IDD_ANALYZE_TURBINE_SPACING, mast.m_workbook);
  ASSERT_NE(pWindow, nullptr);
  EXPECT_EQ(Control<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO).count(), 0);
  EXPECT_EQ(Text(*pWindow, IDC_TURBINE_SPACING_STATUS_TEXT),
            "This window cannot function because no selected datasets contain turbulence data.");
  EXPECT_FALSE(Control<QWidget>(*pWindow, IDC_TURBINE_SPACING_SPEED_COLUMN).isVisible());
}

}  // namespace
}  // namespace ui
