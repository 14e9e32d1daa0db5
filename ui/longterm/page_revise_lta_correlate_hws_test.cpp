/*
 * Drives the wind-speed correlation page as a user would, by clicks, typed keys and answered
 * dialogs, and checks that the adjustment's algorithms, the page's panels and the list widget
 * still agree afterwards. Expected equations, tables and figures come from a second fit that the
 * engine makes directly with the stored settings, so page and engine are compared without fixed
 * numbers. The workbook's changed flag serves as a probe: a test clears it, acts, and reads it to
 * learn whether anything was stored. Most tests share one fixture, whose adjustment must be in its
 * wanted state before the page is opened. The sector test builds its own workbook with directions,
 * and the abbreviation test needs no page at all.
 */
#include "ui/longterm/page_revise_lta_correlate_hws.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/grid_formatter.h"
#include "plotting/plot_aggregated_curvilinear.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "ui/longterm/dlg_mcp_algorithm_settings_curve_fit.h"
#include "ui/longterm/dlg_mcp_algorithm_settings_matrix.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/formatters/mcp_piecewise_table.h"
#include "ui/plots/plot_jpd_surface.h"
#include "ui/longterm/dlg_popup_new_mcp_algorithm.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/dialogs/number_field_notice_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithm;
using aeolyx_engine_lib::EMCPAlgorithm;
using HWSPage = CPageReviseLTACorrelateHWS;
using Panel = CDlgMCPAlgorithmSettingsSimpleCurveFit;

// Page tests over a fresh workbook each, with one adjustment made in SetUp. Pages are locals of
// the test bodies, so they are destroyed before the workbook they point into.
class CorrelateSpeedPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The generator depends on the index alone, so each run fits the same data. For i = 10 it
    // gives 20 + 1 + 3 * 0.5 = 22.5; values stay between 20 and 31 and the pattern repeats after
    // 63 samples.
    m_pAdjustment = aeolyx_engine_lib::testing::AddSpeedPair(m_workbook, [](std::size_t i) {
                      return 20.0f + static_cast<float>(i % 9) + static_cast<float>(i % 7) * 0.5f;
                    }).m_pAdjustment;
  }
  // Builds the page from the adjustment as it stands now, so a test that needs another time step
  // or a further algorithm sets that up first. No property sheet hosts the page, hence the direct
  // call of OnSetActive; the event loop then runs once so that pending show and layout events are
  // handled before the test looks at the controls.
  std::unique_ptr<HWSPage> Open() {
    auto pPage = std::make_unique<HWSPage>(&m_workbook, m_pAdjustment->GetID());
    pPage->resize(1200, 500);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    return pPage;
  }
  // This is the adjustment's live list, not a snapshot. A test that compares before and after
  // copies the size or the abbreviation before it acts.
  const std::vector<std::unique_ptr<CMCPAlgorithm>>& Algorithms() const { return m_pAdjustment->m_apSpeedAlgorithms; }
  // Each panel is the one of its algorithm, with its abbreviation; only the
  // selected one is shown.
  void ExpectAligned(const HWSPage& page) const {
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. Equal sizes are required here because the loop indexes both lists
    // with the same i.
    ASSERT_EQ(page.GetPanels().size(), Algorithms().size());
    for (std::size_t i = 0; i < Algorithms().size(); ++i) {
      SCOPED_TRACE(i);
      const CDlgMCPAlgorithmSettings* pPanel = page.GetPanels()[i].get();
      ASSERT_NE(pPanel, nullptr);
      EXPECT_EQ(pPanel->GetSettings().m_sAbbreviation, Algorithms()[i]->GetAbbreviation());
      // Checks both directions at once: the selected panel must be shown and the others hidden.
      // isVisibleTo asks about visibility relative to the page, so the state of the window around
      // it does not matter.
      EXPECT_EQ(pPanel->isVisibleTo(&page), static_cast<int>(i) == page.GetSelectedAlgorithm());
    }
    const auto& list = *FindControlAs<QListWidget>(page, HWSPage::kListID);
    ASSERT_EQ(static_cast<std::size_t>(list.count()), Algorithms().size());
    for (int i = 0; i < list.count(); ++i) {
      EXPECT_EQ(list.item(i)->text().toStdString(), Algorithms()[static_cast<std::size_t>(i)]->GetNameAndAbbreviation());
    }
    // Holds for an emptied list too: Qt reports row -1 when there is no current item, the same
    // value the page uses for no selection.
    EXPECT_EQ(list.currentRow(), page.GetSelectedAlgorithm());
  }
  bool Enabled(const HWSPage& page, int nID) const { return FindControlAs<QPushButton>(page, nID)->isEnabled(); }

  // Declared ahead of the workbook, so it is constructed first and destroyed last. Its prompts
  // stand in for the user when the page opens a modal dialog.
  testing::CTestApplicationServices m_services;
  aeolyx_engine_lib::CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

TEST_F(CorrelateSpeedPageTest, AddingEachKindThroughThePopupAppendsItWithAFreshAbbreviation) {
  auto pPage = Open();
  ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
  // The same page is used for the whole round, so the list grows from four to eleven. Some of
  // these kinds are in the list from the start, which makes the popup propose an abbreviation
  // other than the one already taken.
  for (const EMCPAlgorithm type : {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES,
                                   EMCPAlgorithm::VARIANCE_RATIO, EMCPAlgorithm::WEIBULL_FIT, EMCPAlgorithm::SPEEDSORT,
                                   EMCPAlgorithm::BULK_SPEED_RATIO, EMCPAlgorithm::MATRIX_TIME_SERIES}) {
    SCOPED_TRACE(static_cast<int>(type));
    const std::size_t nBefore = Algorithms().size();
    QString proposed;
    // The answer has to be in place before OnAdd, which does not return until the dialog is
    // closed. The lambda runs while the dialog is open and writes the proposal into the test's own
    // variable; returning true accepts the dialog, false cancels it.
    m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
      auto& types = *FindControlAs<QListWidget>(dialog, CDlgPopupNewMCPAlgorithm::kTypesID);
      for (int i = 0; i < types.count(); ++i) {
        // The kind is found by the number stored with the item, not by its row, so the popup may
        // list the kinds in a different order.
        if (types.item(i)->data(Qt::UserRole).toInt() == static_cast<int>(type)) {
          types.setCurrentRow(i);
        }
      }
      // Read after the kind is picked, so this is the text that accepting the dialog should hand
      // on to the new algorithm.
      proposed = FindControlAs<QLineEdit>(dialog, CDlgPopupNewMCPAlgorithm::kAbbreviationID)->text();
      return true;
    });
    m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
    pPage->OnAdd();
    ASSERT_EQ(Algorithms().size(), nBefore + 1);
    EXPECT_EQ(Algorithms().back()->GetAlgorithmType(), type);
    EXPECT_EQ(Algorithms().back()->GetAbbreviation(), proposed.toStdString());
    // Stops before the new entry, which carries the proposal itself. Case is ignored, so a
    // proposal that differs from an existing abbreviation only in case would fail.
    for (std::size_t i = 0; i < nBefore; ++i) {
      EXPECT_NE(QString::fromStdString(Algorithms()[i]->GetAbbreviation()).compare(proposed, Qt::CaseInsensitive), 0);
    }
    EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
    EXPECT_EQ(pPage->GetSelectedAlgorithm(), static_cast<int>(nBefore));
    ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
    // The new algorithm is selected and stands last: nothing lies below it to change places with,
    // but there is something above.
    EXPECT_FALSE(Enabled(*pPage, HWSPage::kDownID));
    EXPECT_TRUE(Enabled(*pPage, HWSPage::kUpID));
  }
  // Cancel adds nothing.
  const std::size_t nBefore = Algorithms().size();
  m_services.Prompts().AnswerDialog([](QDialog&) { return false; });
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pPage->OnAdd();
  EXPECT_EQ(Algorithms().size(), nBefore);
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// An algorithm is named by its abbreviation: the popup refuses a blank one
// (OK stays disabled), and a blank typed into the panel keeps the one in
// force.
TEST_F(CorrelateSpeedPageTest, ABlankAbbreviationIsRefused) {
  auto pPage = Open();
  const std::size_t nBefore = Algorithms().size();
  m_services.Prompts().AnswerDialog([&](QDialog& dialog) {
    auto& abbreviation = *FindControlAs<QLineEdit>(dialog, CDlgPopupNewMCPAlgorithm::kAbbreviationID);
    QPushButton& ok = *FindControlAs<QPushButton>(dialog, IDOK);
    // Text made of spaces alone has to count as blank too, so a test of the length would not be
    // enough.
    for (const char* szText : {"", "   "}) {
      abbreviation.setText(szText);
      EXPECT_FALSE(ok.isEnabled()) << '"' << szText << '"';
    }
    // QPushButton::click does nothing on a disabled button, so the dialog must still be open
    // afterwards.
    ok.click();
    EXPECT_TRUE(dialog.isVisible()) << "OK refused the blank";
    // Spaces around a real abbreviation do not block OK, but they are not stored: " X2 " arrives
    // in the list as "X2".
    abbreviation.setText(" X2 ");
    EXPECT_TRUE(ok.isEnabled());
    return true;
  });
  pPage->OnAdd();
  ASSERT_EQ(Algorithms().size(), nBefore + 1);
  EXPECT_EQ(Algorithms().back()->GetAbbreviation(), "X2");

  // After OnAdd the new algorithm is the selected one, so the first has to be selected before its
  // panel is edited.
  pPage->SelectAlgorithm(0);
  const std::string kept = Algorithms()[0]->GetAbbreviation();
  auto& edit = *FindControlAs<QLineEdit>(*pPage->GetPanels()[0], CDlgMCPAlgorithmSettings::kAbbreviationID);
  for (const char* szText : {"", "  "}) {
    edit.setText(szText);
    // QLineEdit emits textEdited for user input only, not for setText, so the signal is sent by
    // hand to reach the panel's edit handling.
    emit edit.textEdited(szText);
    EXPECT_EQ(Algorithms()[0]->GetAbbreviation(), kept) << '"' << szText << '"';
  }
}

// Four days of concurrent data: compared hourly, the linear fit is drawn
// and the panel asks its points per division; compared every two days, its
// two points make no fit: no line, and the panel says why.
TEST_F(CorrelateSpeedPageTest, TooFewConcurrentPointsMakeNoFit) {
  // Four days are 5760 minutes: steps of 60 give about 96 points, steps of 2880 give 2.
  const struct {
    std::int32_t m_nMinutes;
    bool m_bFit;
  } steps[] = {{60, true}, {2880, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.m_nMinutes);
    // Set before the page is opened. Each round opens a new page, so nothing shown for the
    // previous step can carry over.
    aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetTimeStepOfComparisonInMinutes(m_pAdjustment->GetID(),
                                                                                       step.m_nMinutes);
    auto pPage = Open();
    ASSERT_FALSE(pPage->GetPanels().empty());
    auto& panel = dynamic_cast<Panel&>(*pPage->GetPanels()[0]);
    EXPECT_EQ(panel.HasTooFewPointsForAFit(), !step.m_bFit);
    const QString text = FindControlAs<QLabel>(panel, Panel::kMinimumPointsID)->text();
    EXPECT_EQ(text.startsWith("Too few concurrent points for a fit (2)"), !step.m_bFit) << text.toStdString();
    ASSERT_TRUE(panel.GetPlot().isVisibleTo(&panel));
    EXPECT_EQ(panel.GetPlot().GetSeriesCount(), step.m_bFit ? 2u : 1u) << "the data, and the line of a fit";
    // The table counts the points on every row and shows the figures of a
    // fit only where there is one.
    const CGridFormatter* pTable = panel.GetTableFormatter();
    ASSERT_NE(pTable, nullptr);
    // Without a row the loops below would check nothing and still pass.
    ASSERT_GT(pTable->GetNumberOfRows(), 0);
    for (int row = 0; row < pTable->GetNumberOfRows(); ++row) {
      EXPECT_FALSE(pTable->GetCellText(0, row).isEmpty()) << row;
      // Starts at 1 because column 0 holds the count of points, which is filled with or without a
      // fit. GetCellText takes the column first, then the row.
      for (int col = 1; col < pTable->GetNumberOfColumns(); ++col) {
        EXPECT_EQ(pTable->GetCellText(col, row).isEmpty(), !step.m_bFit)
            << row << " " << col << " " << pTable->GetCellText(col, row).toStdString();
      }
    }
  }
}

TEST_F(CorrelateSpeedPageTest, RemovingAndMovingKeepThePanelsWithTheirAlgorithms) {
  auto pPage = Open();
  // LLS, TLS, VR, MTS: the first selected.
  ASSERT_EQ(Algorithms().size(), 4u);
  EXPECT_FALSE(Enabled(*pPage, HWSPage::kUpID));
  EXPECT_TRUE(Enabled(*pPage, HWSPage::kDownID));
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pPage->OnUp();
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave) << "the first cannot move up";
  // The order becomes TLS, LLS, VR, MTS, and the selection moves from 0 to 1 along with the
  // algorithm it was on.
  pPage->OnDown();
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(Algorithms()[1]->GetAbbreviation(), "LLS");
  EXPECT_EQ(pPage->GetSelectedAlgorithm(), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
  pPage->SelectAlgorithm(3);
  EXPECT_FALSE(Enabled(*pPage, HWSPage::kDownID));
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pPage->OnDown();
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave) << "the last cannot move down";
  // MTS changes places with VR, giving TLS, LLS, MTS, VR, and the selection goes to 2. The
  // removals below start from this order.
  pPage->OnUp();
  EXPECT_EQ(Algorithms()[2]->GetAlgorithmType(), EMCPAlgorithm::MATRIX_TIME_SERIES);
  ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
  // Removing the last line selects the new last one; removing every one
  // leaves no selection.
  pPage->SelectAlgorithm(3);
  // Takes out VR. Index 3 no longer exists, so the selection falls back to 2. Removing index 0
  // afterwards leaves the selection at 0, now on LLS.
  pPage->OnRemove();
  EXPECT_EQ(Algorithms().size(), 3u);
  EXPECT_EQ(pPage->GetSelectedAlgorithm(), 2);
  ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
  pPage->SelectAlgorithm(0);
  pPage->OnRemove();
  EXPECT_EQ(pPage->GetSelectedAlgorithm(), 0);
  ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
  pPage->OnRemove();
  pPage->OnRemove();
  EXPECT_TRUE(Algorithms().empty());
  EXPECT_EQ(pPage->GetSelectedAlgorithm(), -1);
  EXPECT_FALSE(Enabled(*pPage, HWSPage::kRemoveID));
  EXPECT_FALSE(Enabled(*pPage, HWSPage::kUpID));
  EXPECT_FALSE(Enabled(*pPage, HWSPage::kDownID));
  EXPECT_TRUE(Enabled(*pPage, HWSPage::kAddID));
  ASSERT_NO_FATAL_FAILURE(ExpectAligned(*pPage));
}

// The fit of the algorithm with the settings, made by the engine itself.
std::unique_ptr<CMCPAlgorithm> FitDirectly(CLongTermAdjustment& adjustment, const CMCPAlgorithm& algorithm) {
  // Works on a new instance of the same kind, so the algorithm stored in the adjustment is left
  // alone.
  std::unique_ptr<CMCPAlgorithm> pFit = aeolyx_engine_lib::CreateMCPAlgorithm(algorithm.GetAlgorithmType());
  pFit->SetSettings(algorithm.GetSettings(), true);
  // The data package is made from the fit's own settings, so they must be set before this line.
  // The caller owns the result, and references taken from its properties are valid only while it
  // lives.
  pFit->Run(adjustment.m_pWorkbook, adjustment.CreateMCPDataPackage(3, pFit->GetSettings()));
  return pFit;
}

TEST_F(CorrelateSpeedPageTest, APanelEditIsStoredRefittedAndShownAsTheEngineFitsIt) {
  auto pPage = Open();
  // A panel of another kind makes this reference cast throw, which ends the test as a failure.
  auto& panel = dynamic_cast<Panel&>(*pPage->GetPanels()[0]);
  // Two yearly divisions, then a forced zero intercept.
  auto& years = *FindControlAs<CComboBoxOfIntegers>(panel, CDlgMCPAlgorithmSettings::kYearCountID);
  ASSERT_TRUE(years.isEnabled());
  years.SelectItemData(2);
  // Choosing an item from code does not emit activated, which Qt reserves for the user's choice,
  // so the test emits it.
  emit years.activated(years.currentIndex());
  FindControlAs<QCheckBox>(panel, Panel::kForceZeroID)->click();
  const CMCPAlgorithm& stored = *Algorithms()[0];
  EXPECT_EQ(stored.GetSettings().m_nYearDivisions, 2u);
  EXPECT_TRUE(dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmSettingsLinear&>(stored.GetSettings())
                  .m_bForceZeroIntercept);
  const std::unique_ptr<CMCPAlgorithm> pDirect = FitDirectly(*m_pAdjustment, stored);
  EXPECT_EQ(panel.GetProperties().GetOverallEquationText(), pDirect->GetProperties().GetOverallEquationText());
  EXPECT_EQ(panel.GetProperties().GetNumberOfYearDivisions(), 2u);
  // The panel's fit and the direct one are asked for the same division, so their equation texts
  // can be compared. The plot's second label must be that text too.
  const aeolyx_engine_lib::CMCPDivision division(1, 0, 0, 0, false);
  EXPECT_EQ(panel.GetProperties().GetEquationText(division), pDirect->GetProperties().GetEquationText(division));
  // The plot shows the division's points and its fit, named by its text.
  ASSERT_EQ(panel.GetPlot().GetSeriesCount(), 2u);
  EXPECT_EQ(panel.GetPlot().GetSeriesLabel(0), "Data");
  EXPECT_EQ(panel.GetPlot().GetSeriesLabel(1), pDirect->GetProperties().GetEquationText(division));
  ASSERT_NE(panel.GetTableFormatter(), nullptr);
  EXPECT_EQ(panel.GetTableFormatter()->GetNumberOfRows(), 3) << "two year divisions and All";

  // A number being typed stays as typed while the host refits.
  FindControlAs<QCheckBox>(panel, Panel::kUseCutoffID)->click();
  auto& cutoff = *FindControlAs<QLineEdit>(panel, Panel::kCutoffSpeedID);
  ASSERT_TRUE(cutoff.isEnabled());
  cutoff.setFocus();
  cutoff.selectAll();
  // The keys arrive one by one, so the page can store and refit after the "5". Were the field
  // rewritten from the stored number in between, the "." could be lost or land elsewhere.
  QTest::keyClicks(&cutoff, "5.");
  EXPECT_EQ(cutoff.text(), "5.");
  EXPECT_FLOAT_EQ(Algorithms()[0]->GetSettings().m_fCutoffSpeed, 5.0f);
  EXPECT_TRUE(Algorithms()[0]->GetSettings().m_bUseCutoff);
  // An edit that leaves the settings as stored changes nothing.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  pPage->OnAlgorithmSettingsChanged();
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

TEST_F(CorrelateSpeedPageTest, TheMatrixPanelStoresItsBinsAndShowsTheFittedDistribution) {
  auto pPage = Open();
  ASSERT_EQ(Algorithms()[3]->GetAlgorithmType(), EMCPAlgorithm::MATRIX_TIME_SERIES);
  pPage->SelectAlgorithm(3);
  auto& panel = dynamic_cast<CDlgMCPAlgorithmSettingsMatrix&>(*pPage->GetPanels()[3]);
  ASSERT_TRUE(panel.isVisibleTo(pPage.get()));
  auto& bin = *FindControlAs<QLineEdit>(panel, CDlgMCPAlgorithmSettingsMatrix::kReferenceBinID);
  bin.setFocus();
  bin.selectAll();
  QTest::keyClicks(&bin, "2.");
  EXPECT_EQ(bin.text(), "2.");
  const auto& settings =
      dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmSettingsMatrix&>(Algorithms()[3]->GetSettings());
  EXPECT_FLOAT_EQ(settings.m_fReferenceBinSize, 2.0f);
  // A size out of range is refused in words that leave the next field,
  // the target bin size, clickable.
  for (const int nID : {CDlgMCPAlgorithmSettingsMatrix::kReferenceBinID, CDlgMCPAlgorithmSettingsMatrix::kTargetBinID}) {
    auto& field = *FindControlAs<QLineEdit>(panel, nID);
    const QString kept = field.text();
    field.setText("999");
    EXPECT_FALSE(NumberFieldsKeepTheirRules(*pPage));
    EXPECT_EQ(testing::ControlsUnderNumberFieldNotice(*pPage), std::vector<std::string>{}) << nID;
    // The rule check covers the whole page, so a leftover 999 would make it fail in the next round
    // as well.
    field.setText(kept);
    EXPECT_TRUE(NumberFieldsKeepTheirRules(*pPage));
  }
  const std::unique_ptr<CMCPAlgorithm> pDirect = FitDirectly(*m_pAdjustment, *Algorithms()[3]);
  const auto& direct = dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesMatrix&>(pDirect->GetProperties());
  ASSERT_NE(panel.GetTableFormatter(), nullptr);
  // The expected table uses the same formatter class on the direct fit, so any differing cell
  // comes from the data or settings behind it. The sizes are asserted first to keep the loops
  // inside both tables.
  const CGridFormatterStatisticsByTwoBins expected(direct.GetFitFor({1, 0, 0, 0, false}).m_Statistics,
                                                   CGridFormatterStatisticsByTwoBins::OCCURRENCES);
  ASSERT_EQ(panel.GetTableFormatter()->GetNumberOfRows(), expected.GetNumberOfRows());
  ASSERT_EQ(panel.GetTableFormatter()->GetNumberOfColumns(), expected.GetNumberOfColumns());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(panel.GetTableFormatter()->GetCellText(col, row), expected.GetCellText(col, row));
    }
  }
  // The display buttons swap the views and tell the host nothing.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  EXPECT_TRUE(panel.GetGraph().isVisibleTo(&panel));
  // The views take turns: each click is followed by a check that the one shown before is hidden.
  FindControlAs<QRadioButton>(panel, CDlgMCPAlgorithmSettingsMatrix::kTableRadioID)->click();
  EXPECT_FALSE(panel.GetGraph().isVisibleTo(&panel));
  EXPECT_FALSE(panel.GetPercentilesGraph().isVisibleTo(&panel));
  FindControlAs<QRadioButton>(panel, CDlgMCPAlgorithmSettingsMatrix::kPercentilesRadioID)->click();
  EXPECT_TRUE(panel.GetPercentilesGraph().isVisibleTo(&panel));
  EXPECT_FALSE(FindControl(panel, CDlgMCPAlgorithmSettingsMatrix::kTableID)->isVisibleTo(&panel));
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

// A vertical slice, which the pop-up does not offer, in the list already.
TEST_F(CorrelateSpeedPageTest, TheVerticalSlicePanelStoresItsBinsAndShowsTheirTable) {
  // Added before the page opens, so the page builds its panel on activation. It comes after the
  // four default algorithms, hence index 4 below.
  m_pAdjustment->AddSpeedAlgorithm(aeolyx_engine_lib::CreateMCPAlgorithm(EMCPAlgorithm::VERTICAL_SLICE));
  auto pPage = Open();
  pPage->SelectAlgorithm(4);
  auto& panel = dynamic_cast<CDlgMCPAlgorithmSettingsPiecewiseLinear&>(*pPage->GetPanels()[4]);
  auto& bins = *FindControlAs<QLineEdit>(panel, CDlgMCPAlgorithmSettingsPiecewiseLinear::kBinsID);
  bins.setFocus();
  bins.selectAll();
  QTest::keyClicks(&bins, "5");
  const auto& settings =
      dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmSettingsPiecewiseLinear&>(Algorithms()[4]->GetSettings());
  EXPECT_EQ(settings.m_nWindSpeedBins, 5);
  const std::unique_ptr<CMCPAlgorithm> pDirect = FitDirectly(*m_pAdjustment, *Algorithms()[4]);
  const auto& direct =
      dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear&>(pDirect->GetProperties());
  const CGridFormatterMCPPiecewiseLinear expected(direct, {1, 0, 0, 0, false});
  ASSERT_NE(panel.GetTableFormatter(), nullptr);
  ASSERT_EQ(panel.GetTableFormatter()->GetNumberOfRows(), expected.GetNumberOfRows());
  for (int row = 0; row < expected.GetNumberOfRows(); ++row) {
    for (int col = 0; col < expected.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(panel.GetTableFormatter()->GetCellText(col, row), expected.GetCellText(col, row));
    }
  }
  // The label shows three decimals: a value of 0.98765 would read "0.988".
  EXPECT_EQ(FindControlAs<QLabel>(panel, CDlgMCPAlgorithmSettingsPiecewiseLinear::kR2ID)->text(),
            QString::number(static_cast<double>(direct.GetFitFor({1, 0, 0, 0, false}).m_fR2), 'f', 3));
}

TEST_F(CorrelateSpeedPageTest, TheDivisionChoosersFollowTheSettingsAndTheData) {
  auto pPage = Open();
  auto& panel = dynamic_cast<Panel&>(*pPage->GetPanels()[0]);
  // Speeds without directions: the sector count cannot be chosen.
  EXPECT_FALSE(FindControl(panel, CDlgMCPAlgorithmSettings::kSectorCountID)->isEnabled());
  EXPECT_TRUE(FindControl(panel, CDlgMCPAlgorithmSettings::kYearCountID)->isEnabled());
  const auto& sector = *FindControlAs<CComboBoxOfIntegers>(panel, CDlgMCPAlgorithmSettings::kSectorID);
  EXPECT_EQ(sector.count(), 1) << "one sector, no <all sectors>";
  EXPECT_FALSE(sector.isEnabled());
  struct SCase {
    int m_nMinutes;
    int m_nChoices;
  };
  // Steps of 60 and 10 minutes divide a day of 1440 minutes evenly, into 24 and 144; 7 does not.
  // With a single choice left, the chooser is disabled.
  for (const SCase& c : {SCase{60, 8}, SCase{10, 8}, SCase{7, 1}}) {
    SCOPED_TRACE(c.m_nMinutes);
    // Written straight into the adjustment, without the changer, so the panel has to be told to
    // read it again.
    m_pAdjustment->m_nTimeStepOfComparisonMinutes = c.m_nMinutes;
    panel.Refresh();
    const auto& times = *FindControlAs<CComboBoxOfIntegers>(panel, CDlgMCPAlgorithmSettings::kTimeOfDayCountID);
    EXPECT_EQ(times.count(), c.m_nChoices);
    EXPECT_EQ(times.isEnabled(), c.m_nChoices > 1);
  }
}

// With directions on both sides the sector count can be chosen, and
// "<all sectors>" shows one small plot of points and fit per sector.
TEST(CorrelateSpeedSectorsTest, AllSectorsShowsOnePlotPerFittedSector) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::MakeMastWithLongReference(workbook);
  CLongTermAdjustment& adjustment = aeolyx_engine_lib::testing::AddAdjustment(
      workbook, workbook.m_apDatasets.front()->m_sDatasetID, testing::kLongReferenceID);
  adjustment.SetTimeStepOfComparison(60);
  // Declared after the workbook and so destroyed before it; the page holds a pointer to that
  // workbook.
  HWSPage page(&workbook, adjustment.GetID());
  page.resize(1200, 500);
  page.show();
  page.OnSetActive();
  auto& panel = dynamic_cast<Panel&>(*page.GetPanels()[0]);
  auto& sectors = *FindControlAs<CComboBoxOfIntegers>(panel, CDlgMCPAlgorithmSettings::kSectorCountID);
  ASSERT_TRUE(sectors.isEnabled());
  sectors.SelectItemData(4);
  emit sectors.activated(sectors.currentIndex());
  ASSERT_EQ(adjustment.m_apSpeedAlgorithms[0]->GetSettings().m_nDirectionSectors, 4u);
  auto& sector = *FindControlAs<CComboBoxOfIntegers>(panel, CDlgMCPAlgorithmSettings::kSectorID);
  // Four sectors and the "<all sectors>" entry, which a single sector does not get.
  ASSERT_EQ(sector.count(), 5);
  EXPECT_EQ(panel.GetSelectedSector(), 0) << "the sector shown before stays";
  EXPECT_TRUE(panel.GetPlot().isVisibleTo(&panel));
  workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // -1 is the data of the "<all sectors>" entry, not a row; GetSelectedSector reports the same
  // value.
  sector.SelectItemData(-1);
  emit sector.activated(sector.currentIndex());
  EXPECT_FALSE(workbook.m_bWorkbookChangedSinceLastFileSave) << "a view choice stores nothing";
  EXPECT_EQ(panel.GetSelectedSector(), -1);
  EXPECT_FALSE(panel.GetPlot().isVisibleTo(&panel));
  EXPECT_TRUE(panel.GetSectorPlots().isVisibleTo(&panel));
  ASSERT_EQ(panel.GetSectorPlots().GetSubPlots().size(), 4u);
  for (const auto& pPlot : panel.GetSectorPlots().GetSubPlots()) {
    EXPECT_EQ(static_cast<const plotting::MPlotCurvilinear&>(*pPlot).GetSeriesLabel(0), "Data");
  }
}

TEST(NewMCPAlgorithmPopupTest, TheProposalDiffersFromTheAbbreviationsInUseInOnePass) {
  const CDlgPopupNewMCPAlgorithm::TPrototypes prototypes;
  struct SCase {
    std::vector<QString> m_used;
    QString m_strText;
    QString m_strExpected;
  };
  // Trailing digits are dropped before a number is chosen: "LLS1" becomes "LLS" when nothing is in
  // use. With "LLS" and "LLS2" taken the result is "LLS3", and a used "lls" counts as "LLS",
  // giving "LLS2".
  for (const SCase& c : {SCase{{}, "LLS1", "LLS"}, SCase{{"LLS", "LLS2"}, "LLS", "LLS3"}, SCase{{"lls"}, "LLS", "LLS2"},
                         SCase{{"LLS2", "LLS"}, "LLS", "LLS2"}, SCase{{"TLS"}, "123", ""}}) {
    SCOPED_TRACE(c.m_strText.toStdString());
    const CDlgPopupNewMCPAlgorithm popup(prototypes, 0, c.m_used);
    EXPECT_EQ(popup.MakeUniqueAbbreviation(c.m_strText), c.m_strExpected);
  }
}

// Escape typed in an algorithm's settings panel is the window's around the
// page, which cancels; the panel's dialog base took it and hid the panel
// alone.
TEST_F(CorrelateSpeedPageTest, EscapeInAPanelReachesTheWindowAroundThePage) {
  // Must be declared before the page. The layout makes the host the page's Qt parent, and a parent
  // deletes its children; since the page goes first, it leaves the host's children and is deleted
  // only once.
  QDialog host;
  auto pPage = std::make_unique<HWSPage>(&m_workbook, m_pAdjustment->GetID());
  (new QVBoxLayout(&host))->addWidget(pPage.get());
  host.resize(1200, 500);
  host.show();
  pPage->OnSetActive();
  QCoreApplication::processEvents();
  pPage->SelectAlgorithm(0);
  ASSERT_FALSE(pPage->GetPanels().empty());
  CDlgMCPAlgorithmSettings& panel = *pPage->GetPanels()[0];
  ASSERT_TRUE(panel.isVisible());
  // A line edit does not consume Escape, so the key travels up through its parents. The panel has
  // to let it pass for the host dialog to receive it and reject.
  QTest::keyClick(FindControlAs<QLineEdit>(panel, CDlgMCPAlgorithmSettings::kAbbreviationID), Qt::Key_Escape);
  // Asked relative to the host, because the host is hidden by now and isVisible would be false
  // even for a panel that stayed.
  EXPECT_TRUE(panel.isVisibleTo(&host)) << "the panel stays";
  EXPECT_FALSE(host.isVisible());
  EXPECT_EQ(host.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace ui
