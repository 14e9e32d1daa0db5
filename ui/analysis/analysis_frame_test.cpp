/*
 * Checks the behaviour the analysis windows have in common, apart from what each one computes:
 * their making by the factory, the filter panel and dataset combo, the pane's size limits, and the
 * small pictures. A window is driven as the program drives it: it is made, shown and sent
 * WMU_REFRESH, and that first refresh puts the filter panel in place. So a test asks for the panel
 * only after a refresh. Choices in the combo then pass to the filter criteria and from there to
 * the panel, and the tests read both ends. Tests on the fixture share a workbook of two datasets,
 * made afresh for each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QtTest/QTest>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_long_term_patterns.h"
#include "ui/analysis/dlg_analyze_forecast_error.h"
#include "ui/analysis/dlg_analyze_ratios.h"
#include "ui/analysis/dlg_analyze_scatter_plot.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/dlg_analyze_time_series.h"
#include "ui/analysis/dlg_analyze_representative_year.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/panes/aeolyte_pane.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CConcurrencyRequirement;
using aeolyx_engine_lib::CWorkbook;

// An analysis window with the all-datasets entry and a minimum size, which
// records the scope resets it is told of.
class CTestAnalysisWindow final : public CDlgAnalyze {
 public:
  // Stands in for the set-up a real window does itself. The combo must be created before it can be
  // given a place, and the minimum is set in twips, so its size in pixels comes from the
  // conversion the pane tests repeat.
  explicit CTestAnalysisWindow(CWorkbook* pWorkbook) : CDlgAnalyze(pWorkbook, 700, nullptr) {
    m_bOfferAllDatasetsEntry = true;
    CreateDatasetCombo();
    m_pcmbDatasets->setGeometry(10, 10, 200, 25);
    SetMinimumSizeInTwips(11500, 8000);
    resize(900, 700);
  }
  using CDlgAnalyze::SetMinimumSizeInTwips;
  std::string GetPaneTitle() const override { return "Test"; }
  int GetDialogTemplateID() const override { return 700; }
  // Nothing to recompute: the window has no results, so the tests see the effects of the frame
  // alone.
  void OnFilterSettingsChanged() override {}
  // Stores the mode as it stands at the moment of the call, which shows whether the criteria were
  // changed before or after the window was told.
  void OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) override {
    m_aiResetScopes.push_back(criteria.m_concurrency.m_iMode);
  }
  std::vector<int> m_aiResetScopes;
};

class AnalysisFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    // One dataset per file. The concurrency test relies on there being two: its combo then holds
    // three entries, the all-datasets one included.
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
  }
  CWorkbook m_workbook;
};

// A null title marks a number the factory must not know. For 646, Knows must be false and
// MakeWindow must give null; for the others the window made must also report the number it was
// asked for, which catches a class registered under another window's ID.
TEST_F(AnalysisFrame, TheFactoryMakesTheRegisteredWindowsOnly) {
  CAnalysisWindowFactory windows;
  RegisterAnalysisWindows(windows);
  struct SCase {
    int m_nDialogID;
    const char* m_szTitle;
  };
  const SCase cases[] = {{IDD_ANALYZE_FORECAST_ERROR, "Forecast Error"},
                         {IDD_ANALYZE_SCATTER_PLOT, "Scatter Plot"},
                         {IDD_ANALYZE_RATIOS, "Ratios"},
                         {IDD_ANALYZE_LONG_TERM_PATTERNS, "Long Term Patterns"},
                         {IDD_ANALYZE_REPRESENTATIVE_YEAR, "Representative Year"},
                         {646, nullptr},
                         {IDD_ANALYZE_TABLES, "Tables"},
                         {IDD_ANALYZE_WIND_ROSE, "Wind Rose"},
                         {IDD_ANALYZE_TIME_SERIES, "Time Series"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_nDialogID);
    std::unique_ptr<IDlgForDockablePaneBase> pWindow = windows.MakeWindow(c.m_nDialogID, m_workbook, nullptr);
    EXPECT_EQ(windows.Knows(c.m_nDialogID), c.m_szTitle != nullptr);
    ASSERT_EQ(pWindow != nullptr, c.m_szTitle != nullptr);
    if (pWindow != nullptr) {
      EXPECT_EQ(pWindow->GetPaneTitle(), c.m_szTitle);
      EXPECT_EQ(pWindow->GetTemplateID(), c.m_nDialogID);
    }
  }
}

TEST_F(AnalysisFrame, TheFirstRefreshPlacesThePanelInItsPlaceholderAndLaterOnesRefreshIt) {
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeForecastError>(IDD_ANALYZE_FORECAST_ERROR, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  CSubdlgFilterSettings* pPanel = pWindow->GetFilterSubdialog();
  ASSERT_NE(pPanel, nullptr);
  const QWidget* pPlaceholder = FindControl(*pWindow, IDC_FILTER_PLACEHOLDER);
  // The panel does not take over the placeholder's control ID: looking the ID up still finds the
  // hidden placeholder, whose geometry gives the expected position.
  ASSERT_NE(pPlaceholder, pPanel);
  EXPECT_EQ(pPanel->geometry().topLeft(), pPlaceholder->geometry().topLeft());
  EXPECT_EQ(pPanel->width(), pPlaceholder->width());
  EXPECT_GE(pPanel->height(), pPlaceholder->height()) << "as tall as its rows need";
  EXPECT_TRUE(pPanel->isVisible());
  EXPECT_FALSE(pPlaceholder->isVisible());
  EXPECT_EQ(pPanel->GetDatasetID(), m_workbook.GetDatasetIDs(true).front()) << "the combo's first dataset";

  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(pWindow->GetFilterSubdialog(), pPanel) << "kept";
}

// Stands outside the fixture because it needs a workbook that starts without datasets.
TEST(AnalysisFrameEmpty, TheDatasetComboWaitsForADataset) {
  CWorkbook workbook;
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeForecastError>(IDD_ANALYZE_FORECAST_ERROR, workbook);
  ASSERT_NE(pWindow, nullptr);
  CComboBoxOfDatasets& combo = *pWindow->GetDatasetCombo();
  EXPECT_FALSE(combo.isEnabled());
  EXPECT_EQ(combo.count(), 0);
  ASSERT_NE(pWindow->GetFilterSubdialog(), nullptr) << "the panel exists without data too";

  // The import changes only the workbook. The open window learns of it through the refresh
  // message, so any code that adds datasets has to send one.
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  EXPECT_FALSE(combo.isEnabled()) << "until the refresh";
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  EXPECT_TRUE(combo.isEnabled());
  EXPECT_EQ(combo.count(), 1);
  EXPECT_EQ(pWindow->GetFilterSubdialog()->GetDatasetID(), workbook.GetDatasetIDs(true).front());
}

// A single dataset withdraws a concurrency across datasets; the
// all-datasets entry leaves every scope alone.
TEST_F(AnalysisFrame, ChoosingADatasetWithdrawsAConcurrencyAcrossDatasets) {
  using E = CConcurrencyRequirement;
  struct SCase {
    int m_iBefore;
    bool m_bOfferWithinDataset;
    bool m_bAllDatasets;
    int m_iAfter;
    bool m_bHookRan;
  };
  // Only ACROSS_DATASETS is ever withdrawn. It falls back to WITHIN_DATASETS if the panel offers
  // that, otherwise to NONE, and the hook runs in those two rows alone. The second row keeps
  // WITHIN_DATASETS although it is not offered, so a missing offer by itself changes nothing.
  const SCase cases[] = {
      {E::NONE, true, false, E::NONE, false},
      {E::WITHIN_DATASETS, false, false, E::WITHIN_DATASETS, false},
      {E::ACROSS_DATASETS, true, false, E::WITHIN_DATASETS, true},
      {E::ACROSS_DATASETS, false, false, E::NONE, true},
      {E::WITHIN_LAYERS, true, false, E::WITHIN_LAYERS, false},
      {E::ACROSS_DATASETS, true, true, E::ACROSS_DATASETS, false},
  };
  const std::vector<std::string> datasetIDs = m_workbook.GetDatasetIDs(true);
  ASSERT_EQ(datasetIDs.size(), 2u);
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.m_iBefore << " offered " << c.m_bOfferWithinDataset << " all "
                                      << c.m_bAllDatasets);
    // A new window per case, so that neither the mode nor the recorded resets carry over from the
    // case before.
    CTestAnalysisWindow window(&m_workbook);
    window.show();
    platform::SendWindowMessage(&window, platform::WMU_REFRESH);
    CSubdlgFilterSettings& panel = *window.GetFilterSubdialog();
    CComboBoxOfDatasets& combo = *window.GetDatasetCombo();
    ASSERT_EQ(combo.count(), 3) << "the all-datasets entry and the two datasets";
    // Starts from all datasets, so that entry 2 is a real change from many datasets to one.
    testing::Choose(combo, 0);
    ASSERT_EQ(window.GetDatasetSelectionState(), CDlgWorkbookBase::ALL_DATASETS);
    // The order matters: the scope combo is refilled from the offers first, then the mode is put
    // straight into the criteria, and last the panel is brought into line with it.
    panel.m_bOfferWithinDataset = c.m_bOfferWithinDataset;
    panel.m_bOfferWithinLayer = true;
    panel.FillScopeCombo();
    window.GetFilterCriteria()->m_concurrency.m_iMode = c.m_iBefore;
    panel.UpdateData(false);

    // Entry 0 is all datasets and entries 1 and 2 are the datasets, so entry 2 is datasetIDs[1].
    // In the last case entry 0 is chosen again: the index does not change, but Choose emits
    // activated all the same, so the window still handles a choice.
    testing::Choose(combo, c.m_bAllDatasets ? 0 : 2);
    EXPECT_EQ(window.GetDatasetSelectionState(),
              c.m_bAllDatasets ? CDlgWorkbookBase::ALL_DATASETS : CDlgWorkbookBase::ONE_DATASET);
    EXPECT_EQ(panel.GetDatasetID(), c.m_bAllDatasets ? "" : datasetIDs[1]);
    EXPECT_EQ(window.GetFilterCriteria()->m_concurrency.m_iMode, c.m_iAfter);
    EXPECT_EQ(panel.m_iConcurrencyMode, c.m_iAfter) << "the panel shows the criteria";
    // Compares the number of calls as well as the value: a hook run twice, or run while the mode
    // was still ACROSS_DATASETS, would fail.
    EXPECT_EQ(window.m_aiResetScopes, c.m_bHookRan ? std::vector<int>{c.m_iAfter} : std::vector<int>{})
        << "told after the change";
  }
}

TEST_F(AnalysisFrame, ThePaneKeepsTheWindowsMinimumSizeDockedAndFloating) {
  auto pOwned = std::make_unique<CTestAnalysisWindow>(&m_workbook);
  // Taken before the move below, which leaves pOwned empty; the pane owns the window from then on.
  CTestAnalysisWindow* pWindow = pOwned.get();
  const QSize minimum(utilities::TwipsToPixelsX(11500), utilities::TwipsToPixelsY(8000));
  // With a minimum of zero the size checks below would pass whatever the pane did.
  ASSERT_GT(minimum.width(), 0);
  EXPECT_EQ(pWindow->minimumSize(), minimum);

  QMainWindow frame;
  // The frame is the pane's Qt parent and deletes it, so the pane is not deleted here.
  auto* pPane = new CAeolytePane(700, 9001, std::move(pOwned), &frame);
  frame.setCentralWidget(new QWidget(&frame));
  frame.addDockWidget(Qt::LeftDockWidgetArea, pPane);
  frame.resize(300, 200);
  frame.show();
  QCoreApplication::processEvents();
  for (const bool bFloating : {false, true}) {
    SCOPED_TRACE(bFloating);
    pPane->setFloating(bFloating);
    // Asks for far less than the minimum, and the events are then processed so that the layouts
    // settle before anything is measured.
    pPane->resize(100, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(pWindow->width(), minimum.width());
    EXPECT_GE(pWindow->height(), minimum.height());
    // The client is not the window itself: its minimum is two pixels more each way, while the
    // window's own minimum stays as it was set.
    EXPECT_EQ(pPane->GetClient()->minimumSize(), minimum + QSize(2, 2)) << "with the pane's border";
  }
}

// A pane that read the minimum only once, when it was made, would pass the test above and fail
// here.
TEST_F(AnalysisFrame, ThePaneFollowsAMinimumRaisedAfterItWasMade) {
  auto pOwned = std::make_unique<CTestAnalysisWindow>(&m_workbook);
  CTestAnalysisWindow* pWindow = pOwned.get();
  QMainWindow frame;
  auto* pPane = new CAeolytePane(700, 9001, std::move(pOwned), &frame);
  frame.setCentralWidget(new QWidget(&frame));
  frame.addDockWidget(Qt::LeftDockWidgetArea, pPane);
  frame.show();
  QCoreApplication::processEvents();
  // Raised while docked. The events must run before the client is measured, as Qt delivers layout
  // requests through the event loop.
  pWindow->SetMinimumSizeInTwips(14000, 9500);
  QCoreApplication::processEvents();
  const QSize raised(utilities::TwipsToPixelsX(14000), utilities::TwipsToPixelsY(9500));
  EXPECT_EQ(pPane->GetClient()->minimumSize(), raised + QSize(2, 2));
  pPane->setFloating(true);
  pPane->resize(100, 100);
  QCoreApplication::processEvents();
  EXPECT_GE(pWindow->width(), raised.width());
  EXPECT_GE(pWindow->height(), raised.height());
}

// At the least size its pane allows, each window shows its filter panel
// down to the last row, in the program's font.
TEST_F(AnalysisFrame, AtItsLeastSizeEachWindowShowsItsWholeFilterPanel) {
  // Comes before the windows are made and lasts to the end of the test, so that they are laid out
  // and measured in the same font.
  const testing::CProgramFontGuard font;
  CAnalysisWindowFactory windows;
  RegisterAnalysisWindows(windows);
  // Goes through the factory's own list, so a newly registered window is tested without being
  // named here.
  for (const int nDialogID : windows.GetWindows()) {
    SCOPED_TRACE(nDialogID);
    std::unique_ptr<IDlgForDockablePaneBase> pOwned = windows.MakeWindow(nDialogID, m_workbook, nullptr);
    // The cast comes before the window is moved into the pane. The pointer stays good while the
    // pane lives, which is until the frame goes at the end of this round.
    auto* pWindow = dynamic_cast<CDlgWorkbookFiltered*>(pOwned.get());
    if (pWindow == nullptr) {
      // A window without a filter (the time series) has no panel to show.
      EXPECT_EQ(nDialogID, IDD_ANALYZE_TIME_SERIES);
      continue;
    }
    QMainWindow frame;
    auto* pPane = new CAeolytePane(nDialogID, 9001, std::move(pOwned), &frame);
    frame.setCentralWidget(new QWidget(&frame));
    frame.addDockWidget(Qt::RightDockWidgetArea, pPane);
    frame.show();
    // The filter panel exists only after a refresh, so this must come before GetFilterSubdialog.
    platform::SendWindowMessage(pWindow, platform::WMU_REFRESH);
    QCoreApplication::processEvents();
    pPane->setFloating(true);
    pPane->resize(50, 50);
    QCoreApplication::processEvents();
    CSubdlgFilterSettings* pPanel = pWindow->GetFilterSubdialog();
    ASSERT_NE(pPanel, nullptr);
    if (nDialogID == IDD_ANALYZE_REPRESENTATIVE_YEAR) {
      // The year is made under the dataset's own filter: no panel shows.
      EXPECT_FALSE(pPanel->isVisibleTo(pWindow));
      continue;
    }
    // Counted because a panel with nothing shown would pass every check in the loop.
    int nShown = 0;
    for (const QWidget* pControl : pPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Asks whether the control would show if the window did, so controls the panel hides on
      // purpose are left out.
      if (!pControl->isVisibleTo(pWindow)) {
        continue;
      }
      ++nShown;
      // The control's place is relative to the panel and has to be mapped to the window. Both
      // checks are needed, as either the window or the panel can cut a control off. With the panel
      // at y 300, a control at y 280 and 20 high covers rows 580 to 599: it fits a window 600 high
      // but not one of 599.
      const QRect inWindow(pControl->mapTo(pWindow, QPoint(0, 0)), pControl->size());
      EXPECT_TRUE(pWindow->rect().contains(inWindow))
          << GetControlID(*pControl) << " down to " << inWindow.bottom() << " in a window " << pWindow->height()
          << " px tall";
      EXPECT_TRUE(pPanel->rect().contains(pControl->geometry()))
          << GetControlID(*pControl) << " down to " << pControl->geometry().bottom() << " in a panel "
          << pPanel->height() << " px tall";
    }
    EXPECT_GT(nShown, 10);
  }
}

// A plain QDialog closes on Escape. The key is sent once to a control of the window and once to
// one inside the panel, because a key a control leaves unhandled goes up through its parents, and
// the two paths differ.
TEST_F(AnalysisFrame, EscapeLeavesTheWindowAndItsPanelShown) {
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeForecastError>(IDD_ANALYZE_FORECAST_ERROR, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  CSubdlgFilterSettings& panel = *pWindow->GetFilterSubdialog();
  QWidget* pPanelControl = FindControl(panel, IDC_FILTER_DATA_CHECK);
  ASSERT_NE(pPanelControl, nullptr);
  for (QWidget* pTarget : {static_cast<QWidget*>(pWindow->GetDatasetCombo()), pPanelControl}) {
    pTarget->setFocus();
    QTest::keyClick(pTarget, Qt::Key_Escape);
    EXPECT_TRUE(pWindow->isVisible());
    EXPECT_TRUE(panel.isVisible());
  }
}

// Only the frame works: the panel follows the chosen dataset and nothing
// else of the window moves or changes.
TEST_F(AnalysisFrame, TheForecastErrorWindowsFilterFollowsItsDatasetCombo) {
  auto pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeForecastError>(IDD_ANALYZE_FORECAST_ERROR, m_workbook);
  ASSERT_NE(pWindow, nullptr);
  CSubdlgFilterSettings& panel = *pWindow->GetFilterSubdialog();
  const std::vector<std::string> datasetIDs = m_workbook.GetDatasetIDs(true);
  // Reads the geometries anew at each call. Only direct children count, so the panel is one
  // rectangle, and a child added or removed would also make the lists differ.
  const auto geometries = [&] {
    std::vector<QRect> rects;
    for (const QWidget* pChild : pWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      rects.push_back(pChild->geometry());
    }
    return rects;
  };
  const std::vector<QRect> before = geometries();
  const auto customRange = [&] {
    return pWindow->GetFilterCriteria()->GetTimeCriterion().m_dateRangeFilter.m_customRange;
  };
  const auto rangeOf = [&](const std::string& datasetID) {
    return m_workbook.GetDataset(datasetID)->m_pDataFrame->GetDateRange();
  };
  // The first refresh has already set the custom range to the period of the first dataset, before
  // any choice by the user.
  EXPECT_EQ(customRange(), rangeOf(datasetIDs[0]));

  // This combo has no all-datasets entry, so entry 1 is the second dataset; in the test window
  // above the same dataset is entry 2.
  testing::Choose(*pWindow->GetDatasetCombo(), 1);
  EXPECT_EQ(panel.GetDatasetID(), datasetIDs[1]);
  EXPECT_EQ(customRange(), rangeOf(datasetIDs[1])) << "the second file's period";
  testing::Choose(*pWindow->GetDatasetCombo(), 0);
  EXPECT_EQ(panel.GetDatasetID(), datasetIDs[0]);
  EXPECT_EQ(customRange(), rangeOf(datasetIDs[0]));

  pWindow->resize(pWindow->width() + 200, pWindow->height() + 100);
  QCoreApplication::processEvents();
  // The list compared with was taken before the two choices, so this covers them as well as the
  // resize.
  EXPECT_EQ(geometries(), before) << "the size moves nothing";
}

// The windows' small pictures are the program's own, one per number.
TEST(AnalysisPictures, EachNumberHasADrawingOfItsOwn) {
  std::vector<QImage> drawn;
  for (const int nIconID :
       {IDI_COLUMN, IDI_STYLE_CARTESIAN, IDI_STYLE_SCATTER, IDI_COMPARISON_WINDOW, IDI_FORMAT_GRAPHICAL,
        IDI_FORMAT_TABULAR, IDI_SPEED_DISTRIBUTION_WINDOW, IDI_INFLOW_ANGLE_WINDOW, IDI_STYLE_ONE_ROSE,
        IDI_STYLE_ROSE_GRID, IDI_SWAP_COLUMNS, IDI_PROFILE_WINDOW, IDI_TURBULENCE_WINDOW, IDI_CORRELATION_SHAPE,
        IDI_CORRELATION_POINTS}) {
    SCOPED_TRACE(nIconID);
    const QPixmap picture = LoadProgramIcon(nIconID);
    // Ends the test on another size, as the loops below read pixels 0 to 15 each way.
    ASSERT_EQ(picture.size(), QSize(16, 16));
    const QImage image = picture.toImage();
    int nDrawn = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // Counts each pixel that is not fully transparent, whatever its colour.
        nDrawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
      }
    }
    EXPECT_GT(nDrawn, 10) << "something drawn";
    // Each picture is compared with all those before it, so the fifteen numbers give 105 pairs,
    // each checked once.
    for (const QImage& other : drawn) {
      EXPECT_NE(image, other);
    }
    drawn.push_back(image);
  }
}

}  // namespace
}  // namespace ui
