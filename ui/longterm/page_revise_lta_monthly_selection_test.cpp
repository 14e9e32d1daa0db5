#include "ui/longterm/page_revise_lta_monthly_selection.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/settings/reference_option.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"
#include "plotting/data_coverage.h"
#include "plotting/plot_rectangular.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/model/workbook/dataset.h"
#include "ui/longterm/dlg_revise_long_term_adjustments.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_month_selector.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CYearMonthArray;
using MonthsPage = CPageReviseLTAMonthlySelection;

std::vector<std::pair<std::int64_t, std::int64_t>> Sorted(const CYearMonthArray& months) {
  std::vector<std::pair<std::int64_t, std::int64_t>> sorted;
  for (const auto& month : months.m_aMonths) {
    sorted.emplace_back(month.m_iYear, month.m_iMonthOneIndexed);
  }
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

// Three years of the modelled series as the onsite data (36 months), the
// mast as the reference; and the mast on the series, with one month.
class MonthSelectionPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::MakeMastWithLongReference(m_workbook);
    for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
      if (id != testing::kLongReferenceID) {
        m_sMastID = id;
      }
    }
    aeolyx_engine_lib::CWorkbookChangerLTA changer(m_workbook);
    using aeolyx_engine_lib::CReferenceOption;
    using aeolyx_engine_lib::EReferenceOption;
    m_nLongID = changer.AddAdjustment(testing::kLongReferenceID,
                                      CReferenceOption(EReferenceOption::DATASET, m_sMastID, 0));
    m_nMastID = changer.AddAdjustment(m_sMastID,
                                      CReferenceOption(EReferenceOption::DATASET, testing::kLongReferenceID, 0));
  }
  CLongTermAdjustment& Adjustment(std::int64_t id) { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, id); }
  std::unique_ptr<MonthsPage> Open(std::int64_t id) {
    auto pPage = std::make_unique<MonthsPage>(&m_workbook, id);
    pPage->resize(1200, 760);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
    return pPage;
  }
  static QString Summary(const MonthsPage& page) { return FindControlAs<QLabel>(page, MonthsPage::kSummaryID)->text(); }
  static QPushButton& Balance(const MonthsPage& page) { return *FindControlAs<QPushButton>(page, MonthsPage::kBalanceID); }
  static QCheckBox& SelectAll(const MonthsPage& page) { return *FindControlAs<QCheckBox>(page, MonthsPage::kSelectAllID); }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::string m_sMastID;
  std::int64_t m_nLongID = 0;
  std::int64_t m_nMastID = 0;
};

// One row per month of the onsite data; "Select all" ticks and stores them
// all (36 months, balanced), again clears them; a row unticked by hand is
// stored at once, and the summary, the coverage and the table follow.
TEST_F(MonthSelectionPageTest, TicksAreStoredAndTheViewsFollow) {
  auto pPage = Open(m_nLongID);
  CListCtrlMonthSelector& list = pPage->GetMonthList();
  ASSERT_EQ(list.GetItemCount(), 36);
  EXPECT_EQ(list.GetItemText(0, 0), QString("2015 Jan"));
  EXPECT_EQ(list.GetItemText(35, 0), QString("2017 Dec"));
  EXPECT_EQ(list.GetItemText(0, 1), QString("744"));

  if (!list.AreAllChecked()) {
    SelectAll(*pPage).click();
  }
  EXPECT_EQ(Adjustment(m_nLongID).GetSelectedMonths().m_aMonths.size(), 36u);
  EXPECT_EQ(Summary(*pPage), QString("Months selected: 36   Seasonal balance : YES"));
  EXPECT_FALSE(Balance(*pPage).isEnabled());
  EXPECT_EQ(SelectAll(*pPage).checkState(), Qt::Checked);
  ASSERT_NE(pPage->GetStatsFormatter(), nullptr);
  const QString allMonthsTable = pPage->GetStatsFormatter()->GetCellText(1, 12);

  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  list.SetCheck(3, false);
  QCoreApplication::processEvents();
  const CYearMonthArray stored = Adjustment(m_nLongID).GetSelectedMonths();
  EXPECT_EQ(stored.m_aMonths.size(), 35u);
  for (const auto& month : stored.m_aMonths) {
    EXPECT_FALSE(month.m_iYear == 2015 && month.m_iMonthOneIndexed == 4);
  }
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_EQ(Summary(*pPage), QString("Months selected: 35   Seasonal balance : NO"));
  EXPECT_TRUE(Balance(*pPage).isEnabled());
  EXPECT_EQ(SelectAll(*pPage).checkState(), Qt::PartiallyChecked);
  EXPECT_NE(pPage->GetStatsFormatter()->GetCellText(1, 12), allMonthsTable);
  // The coverage rows lose the unticked month.
  ASSERT_FALSE(pPage->GetCoverage().GetRows().empty());
  EXPECT_EQ(pPage->GetCoverage().GetRows().front()->m_Chain.GetNumberOfTimeSteps(), 3 * 8760 - 30 * 24);

  SelectAll(*pPage).click();
  EXPECT_EQ(Adjustment(m_nLongID).GetSelectedMonths().m_aMonths.size(), 36u);
  SelectAll(*pPage).click();
  EXPECT_TRUE(Adjustment(m_nLongID).GetSelectedMonths().m_aMonths.empty());
  EXPECT_EQ(Summary(*pPage), QString("Months selected: 0   Seasonal balance : NO"));
  EXPECT_EQ(SelectAll(*pPage).checkState(), Qt::Unchecked);
}

// With no month ticked there is no recovery and no mean: the charts' titles
// and the table say so (and the copied table reads the same), where they
// showed a recovery of 0% and a mean of 0 m/s and 0 degrees.
TEST_F(MonthSelectionPageTest, NoMonthTickedShowsNoRecoveryAndNoMean) {
  auto pPage = Open(m_nMastID);
  CListCtrlMonthSelector& list = pPage->GetMonthList();
  ASSERT_EQ(list.GetItemCount(), 1);
  if (!list.GetCheck(0)) {
    list.SetCheck(0, true);
    QCoreApplication::processEvents();
  }
  auto* pFirst = FindControlAs<plotting::MPlotRectangular>(*pPage, MonthsPage::kFirstChartID);
  auto* pSecond = FindControlAs<plotting::MPlotRectangular>(*pPage, MonthsPage::kSecondChartID);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  ASSERT_TRUE(pSecond->isVisible()) << "speed and temperature";
  EXPECT_NE(pFirst->GetTitle().find("m/s mean)"), std::string::npos) << pFirst->GetTitle();
  list.SetCheck(0, false);
  QCoreApplication::processEvents();
  ASSERT_TRUE(Adjustment(m_nMastID).GetSelectedMonths().m_aMonths.empty());
  for (const plotting::MPlotRectangular* pChart : {pFirst, pSecond}) {
    EXPECT_TRUE(pChart->GetTitle().ends_with(" (0 data points, n/a DCR, n/a mean)")) << pChart->GetTitle();
  }
  ASSERT_NE(pPage->GetStatsFormatter(), nullptr);
  auto* pGrid = FindControlAs<CGridFormattedData>(*pPage, MonthsPage::kStatsGridID);
  ASSERT_NE(pGrid, nullptr);
  ASSERT_EQ(pGrid->CopyTableToClipboard(false), 0);
  const QStringList lines = testing::ClipboardText().split(QLatin1Char('\n'));
  ASSERT_FALSE(lines.isEmpty());
  // "All Data": no month, no steps, no recovery of either column.
  EXPECT_EQ(lines.back(), QStringLiteral("All Data\t0\t0\t\t0\t")) << lines.back().toStdString();
}

// A complete month is covered 100 %, whatever its length: the hourly
// series has every step of a 31-day, a 30-day and a leap February, speed
// and temperature alike, as the expurgated table below says.
TEST_F(MonthSelectionPageTest, ACompleteMonthIsCoveredWhole) {
  auto pPage = Open(m_nLongID);
  const CListCtrlMonthSelector& list = pPage->GetMonthList();
  const struct {
    int m_nRow;
    const char* m_szMonth;
    const char* m_szSteps;
  } months[] = {{0, "2015 Jan", "744"}, {3, "2015 Apr", "720"}, {13, "2016 Feb", "696"}};
  for (const auto& month : months) {
    SCOPED_TRACE(month.m_szMonth);
    ASSERT_EQ(list.GetItemText(month.m_nRow, 0), QString(month.m_szMonth));
    EXPECT_EQ(list.GetItemText(month.m_nRow, 1), QString(month.m_szSteps));
    for (const int nColumn : {2, 4}) {
      EXPECT_DOUBLE_EQ(list.GetItemText(month.m_nRow, nColumn).toDouble(), 100.0) << "column " << nColumn;
    }
  }
}

// "Balance" stores the set the engine proposes for the selection, and the
// list shows it.
TEST_F(MonthSelectionPageTest, BalanceTakesTheEnginesBalancedSet) {
  auto pPage = Open(m_nLongID);
  CListCtrlMonthSelector& list = pPage->GetMonthList();
  if (!list.AreAllChecked()) {
    SelectAll(*pPage).click();
  }
  for (const int nRow : {0, 5, 17}) {
    list.SetCheck(nRow, false);
  }
  QCoreApplication::processEvents();
  CYearMonthArray expected;
  ASSERT_EQ(Adjustment(m_nLongID).GetExpurgatedDatasetStats().BalanceSelectedMonths(expected),
            aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats::SEASONALLY_BALANCED);
  Balance(*pPage).click();
  EXPECT_EQ(Adjustment(m_nLongID).GetSelectedMonths(), expected);
  EXPECT_EQ(Sorted(list.GetCheckedMonths()), Sorted(expected));
  EXPECT_TRUE(expected.IsSeasonallyBalanced());
  EXPECT_NE(Summary(*pPage).indexOf("Seasonal balance : YES"), -1);
  EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());
}

// With one month of onsite data no balanced set exists: the warning, and
// nothing changes.
TEST_F(MonthSelectionPageTest, BalanceWithoutABalancedSetWarns) {
  auto pPage = Open(m_nMastID);
  ASSERT_EQ(pPage->GetMonthList().GetItemCount(), 1);
  const CYearMonthArray before = Adjustment(m_nMastID).GetSelectedMonths();
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  pPage->OnBalance();
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, MonthsPage::kNoBalancedSetText);
  EXPECT_EQ(Adjustment(m_nMastID).GetSelectedMonths(), before);
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// Month Selection in the long-term window on a long record, at the
// window's least size and at the size it opens at: the month names, the
// headings and every other text of the page are whole.
TEST(MonthSelectionInTheWindow, CutsNoTextOnALongRecord) {
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  const testing::CProgramFontGuard font;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::AddTwoYearMastOnTwentyYearReference(workbook);
  CDlgReviseLongTermAdjustments dialog(workbook, nullptr);
  for (const QSize size : {dialog.minimumSize(), QSize(CDlgReviseLongTermAdjustments::kOpeningWidth,
                                                        CDlgReviseLongTermAdjustments::kOpeningHeight)}) {
    SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
    dialog.resize(size);
    dialog.show();
    QCoreApplication::processEvents();
    if (workbook.m_apAdjustments.empty()) {
      dialog.OnAdd();
      FindControlAs<QRadioButton>(dialog, CDlgReviseLongTermAdjustments::kScalingRadioID)->click();
      QCoreApplication::processEvents();
    }
    CEmbeddedPropertySheet* pSheet = dialog.GetScalingSheet();
    ASSERT_NE(pSheet, nullptr);
    int nPage = 0;
    while (nPage < pSheet->GetPageCount() && dynamic_cast<MonthsPage*>(pSheet->GetPage(nPage)) == nullptr) {
      ++nPage;
    }
    ASSERT_TRUE(pSheet->SetActivePage(nPage));
    QCoreApplication::processEvents();
    auto& page = dynamic_cast<MonthsPage&>(*pSheet->GetPage(nPage));
    ASSERT_EQ(page.GetMonthList().GetItemCount(), 24);
    EXPECT_EQ(page.GetMonthList().GetItemText(0, 0), QString("2019 Jan"));
    EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
    EXPECT_EQ(testing::CutGridTexts(dialog), std::vector<std::string>{});
    EXPECT_EQ(testing::CutListTexts(dialog), std::vector<std::string>{});
  }
}

// What a page shows: labels, edits, each table's cells with its headings,
// and each plot's title.
std::vector<std::string> PageFigures(const QWidget& page) {
  std::vector<std::string> shown;
  const std::string prefix = page.windowTitle().toStdString() + ": ";
  for (const QWidget* pChild : page.findChildren<QWidget*>()) {
    if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild)) {
      shown.push_back(prefix + pLabel->text().toStdString());
    } else if (const auto* pEdit = dynamic_cast<const QLineEdit*>(pChild)) {
      shown.push_back(prefix + pEdit->text().toStdString());
    } else if (const auto* pPlot = dynamic_cast<const plotting::MPlotRectangular*>(pChild)) {
      shown.push_back(prefix + pPlot->GetRectangularSettings().GetText(plotting::TEXT_TITLE));
    } else if (const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild)) {
      for (int row = -pGrid->GetNumberOfHeadingRows(); row < pGrid->GetNumberOfRows(); ++row) {
        for (int col = -pGrid->GetNumberOfRowHeadingColumns(); col < pGrid->GetNumberOfColumns(); ++col) {
          shown.push_back(prefix + pGrid->GetText(col, row).toStdString());
        }
      }
    }
  }
  return shown;
}

// What every page of the scaling set shows, page by page as each is shown.
std::vector<std::string> ShownFigures(CDlgReviseLongTermAdjustments& dialog) {
  std::vector<std::string> shown;
  CEmbeddedPropertySheet* pSheet = dialog.GetScalingSheet();
  EXPECT_NE(pSheet, nullptr);
  if (pSheet == nullptr) {
    return shown;
  }
  for (int nPage = 0; nPage < pSheet->GetPageCount(); ++nPage) {
    EXPECT_TRUE(pSheet->SetActivePage(nPage) || pSheet->GetActiveIndex() == nPage);
    QCoreApplication::processEvents();
    const std::vector<std::string> page = PageFigures(*pSheet->GetPage(nPage));
    shown.insert(shown.end(), page.begin(), page.end());
  }
  return shown;
}

void ExpectSameFigures(const std::vector<std::string>& shown, const std::vector<std::string>& expected) {
  ASSERT_EQ(shown.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i], expected[i]) << i;
  }
}

// The window at its opening size on a new adjustment, by scaling.
void OpenOnANewScalingAdjustment(CDlgReviseLongTermAdjustments& dialog) {
  dialog.resize(CDlgReviseLongTermAdjustments::kOpeningWidth, CDlgReviseLongTermAdjustments::kOpeningHeight);
  dialog.show();
  QCoreApplication::processEvents();
  dialog.OnAdd();
  FindControlAs<QRadioButton>(dialog, CDlgReviseLongTermAdjustments::kScalingRadioID)->click();
  QCoreApplication::processEvents();
}

// The window on a new adjustment of the two-year mast, references chosen.
struct SWindowOnTwoYearMast {
  SWindowOnTwoYearMast() {
    testing::AddTwoYearMastOnTwentyYearReference(m_workbook);
    m_workbook.m_bLongTermReferenceDatasetsChosen = true;
    m_pDialog = std::make_unique<CDlgReviseLongTermAdjustments>(m_workbook, nullptr);
    OpenOnANewScalingAdjustment(*m_pDialog);
  }
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<CDlgReviseLongTermAdjustments> m_pDialog;
};

// The Month Selection page's place in the scaling set.
int MonthPageIndex(CEmbeddedPropertySheet& sheet) {
  int nPage = 0;
  while (nPage < sheet.GetPageCount() && dynamic_cast<MonthsPage*>(sheet.GetPage(nPage)) == nullptr) {
    ++nPage;
  }
  return nPage;
}

// After a new month selection every page of the scaling set, the month
// selection's own charts included, shows what a window opened afresh on
// the same workbook shows.
TEST(MonthSelectionInTheWindow, ThePagesAfterANewSelectionEqualAFreshWindows) {
  SWindowOnTwoYearMast window;
  aeolyx_engine_lib::CWorkbook& workbook = window.m_workbook;
  CDlgReviseLongTermAdjustments& dialog = *window.m_pDialog;
  const std::vector<std::string> before = ShownFigures(dialog);
  CEmbeddedPropertySheet& sheet = *dialog.GetScalingSheet();
  const int nPage = MonthPageIndex(sheet);
  ASSERT_TRUE(sheet.SetActivePage(nPage));
  QCoreApplication::processEvents();
  CListCtrlMonthSelector& list = dynamic_cast<MonthsPage&>(*sheet.GetPage(nPage)).GetMonthList();
  ASSERT_EQ(list.GetItemCount(), 24);
  if (!list.AreAllChecked()) {
    FindControlAs<QCheckBox>(*sheet.GetPage(nPage), MonthsPage::kSelectAllID)->click();
  }
  // The first winter and spring of the record out.
  for (int nMonth = 0; nMonth < 5; ++nMonth) {
    list.SetCheck(nMonth, false);
  }
  QCoreApplication::processEvents();
  ASSERT_EQ(aeolyx_engine_lib::FindLongTermAdjustment(workbook, workbook.m_apAdjustments.front()->GetID())
                ->GetSelectedMonths()
                .m_aMonths.size(),
            19u);
  const std::vector<std::string> monthsAfter = PageFigures(*sheet.GetPage(nPage));
  const std::vector<std::string> after = ShownFigures(dialog);

  CDlgReviseLongTermAdjustments fresh(workbook, nullptr);
  fresh.resize(CDlgReviseLongTermAdjustments::kOpeningWidth, CDlgReviseLongTermAdjustments::kOpeningHeight);
  fresh.show();
  QCoreApplication::processEvents();
  const std::vector<std::string> expected = ShownFigures(fresh);
  EXPECT_NE(before, expected);
  ExpectSameFigures(after, expected);
  // The month selection as it stands after the ticks, before it is shown
  // again.
  ASSERT_TRUE(fresh.GetScalingSheet()->SetActivePage(nPage));
  QCoreApplication::processEvents();
  ExpectSameFigures(monthsAfter, PageFigures(*fresh.GetScalingSheet()->GetPage(nPage)));
}

// Counts the paints a widget gets.
class CPaintCounter : public QObject {
 public:
  int m_nPaints = 0;

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if (pEvent->type() == QEvent::Paint) {
      ++m_nPaints;
    }
    return QObject::eventFilter(pWatched, pEvent);
  }
};

// The figures of the speed chart's title, after the column's name, as the
// months ticked give them: the steps of the target's speed in them and
// their mean, counted from the column itself.
std::string ExpectedSpeedFigures(const CLongTermAdjustment& adjustment, const std::set<std::pair<int, int>>& months) {
  using namespace std::chrono;
  const aeolyx_engine_lib::CDataColumn* pSpeed = adjustment.GetTargetColumn(
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS), CLongTermAdjustment::OWN_FRAME);
  EXPECT_NE(pSpeed, nullptr);
  if (pSpeed == nullptr) {
    return {};
  }
  // The two-year mast: ten-minute steps from the start of 2019.
  const sys_days start = year{2019} / January / 1;
  std::int64_t nSteps = 0;
  double sum = 0.0;
  const std::vector<float>& values = pSpeed->GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    const year_month_day day{floor<days>(start + minutes(10 * static_cast<std::int64_t>(i)))};
    if (months.contains({static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month()))})) {
      ++nSteps;
      sum += static_cast<double>(values[i]);
    }
  }
  std::string steps = std::to_string(nSteps);
  for (int at = static_cast<int>(steps.size()) - 3; at > 0; at -= 3) {
    steps.insert(static_cast<std::size_t>(at), ",");
  }
  char mean[32];
  std::snprintf(mean, sizeof mean, "%.3f", sum / static_cast<double>(nSteps));
  return " (" + steps + " data points, 100.00% DCR, " + mean + "m/s mean)";
}

// Ticks and unticks on the page redraw its charts at once, with the
// titles of the selection as it now stands: a year's winter and spring for
// the other's, then one May for the other.
TEST(MonthSelectionInTheWindow, TheChartsFollowEachTickOnThePage) {
  SWindowOnTwoYearMast window;
  aeolyx_engine_lib::CWorkbook& workbook = window.m_workbook;
  CDlgReviseLongTermAdjustments& dialog = *window.m_pDialog;
  CEmbeddedPropertySheet& sheet = *dialog.GetScalingSheet();
  const int nPage = MonthPageIndex(sheet);
  ASSERT_TRUE(sheet.SetActivePage(nPage));
  QCoreApplication::processEvents();
  auto& page = dynamic_cast<MonthsPage&>(*sheet.GetPage(nPage));
  CListCtrlMonthSelector& list = page.GetMonthList();
  ASSERT_EQ(list.GetItemCount(), 24);
  if (!list.AreAllChecked()) {
    FindControlAs<QCheckBox>(page, MonthsPage::kSelectAllID)->click();
  }
  for (int nRow = 0; nRow < 5; ++nRow) {
    list.SetCheck(nRow, false);
  }
  QCoreApplication::processEvents();
  auto* pChart = FindControlAs<plotting::MPlotRectangular>(page, MonthsPage::kFirstChartID);
  ASSERT_NE(pChart, nullptr);
  CPaintCounter counter;
  pChart->installEventFilter(&counter);
  const CLongTermAdjustment& adjustment =
      *aeolyx_engine_lib::FindLongTermAdjustment(workbook, workbook.m_apAdjustments.front()->GetID());

  struct SStep {
    const char* m_szWhat;
    std::vector<std::pair<int, bool>> m_aTicks;  // row, ticked
  };
  const SStep steps[] = {
      {"2019 Jan to May for 2020 Jan to May",
       {{0, true}, {1, true}, {2, true}, {3, true}, {4, true},
        {12, false}, {13, false}, {14, false}, {15, false}, {16, false}}},
      {"2020 May for 2019 May", {{4, false}, {16, true}}},
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.m_szWhat);
    const int nPaints = counter.m_nPaints;
    for (const auto& [nRow, bTicked] : step.m_aTicks) {
      list.SetCheck(nRow, bTicked);
    }
    std::set<std::pair<int, int>> months;
    for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
      if (list.GetCheck(nRow)) {
        months.insert({2019 + nRow / 12, 1 + nRow % 12});
      }
    }
    ASSERT_EQ(months.size(), 19u);
    const std::string title = pChart->GetTitle();
    const std::string figures = ExpectedSpeedFigures(adjustment, months);
    EXPECT_TRUE(title.size() > figures.size() && title.ends_with(figures)) << title << " for" << figures;
    // Drawn again while the page stays in front.
    QDeadlineTimer deadline(10000);
    while (counter.m_nPaints == nPaints && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_GT(counter.m_nPaints, nPaints);
  }
}

}  // namespace
}  // namespace ui
