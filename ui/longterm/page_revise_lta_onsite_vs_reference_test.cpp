/*
 * Runs the onsite-versus-reference page on a small workbook built in memory and checks what a user
 * would see of it. A test prepares the workbook, the adjustment or the stored profile, opens the
 * page, picks a display kind and a form, and reads the result from the child controls found by
 * their IDs. Visibility and the fill counters of the views carry most of the checks: a counter
 * that stays put proves that a result was kept, one that rises proves that it was computed anew.
 * The page reads the adjustment it shares with the fixture, so several tests change that directly
 * and then have the page look again.
 */
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "grids/grid_formatted_data.h"
#include "plotting/data_coverage.h"
#include "plotting/plot.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_rectangular.h"
#include "plotting/plot_settings.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;
using Page = CPageReviseLTAOnsiteVsReference;

// Target "A" on reference "M", four days together.
class OnsiteVsReferencePageTest : public ::testing::Test {
 protected:
  // The series handed to the helper runs 20, 21, up to 28 and starts again every nine steps: step
  // 8 gives 28, step 9 gives 20. The fixture keeps a plain pointer to the adjustment and does not
  // delete it.
  void SetUp() override {
    m_pAdjustment = aeolyx_engine_lib::testing::AddSpeedPair(m_workbook, [](std::size_t i) {
                      return 20.0f + static_cast<float>(i % 9);
                    }).m_pAdjustment;
    // Makes "M" the sole reference candidate. Tests that need none or many replace this list.
    m_workbook.SetLongTermReferenceDatasets({"M"}, true);
  }
  // The page is sized before it is shown, and the pending events are handled before it is
  // returned, so that the layout has settled when a test measures heights. The caller holds the
  // page in a local variable, which ends before the fixture's workbook that the page points to.
  std::unique_ptr<Page> Open() {
    auto pPage = std::make_unique<Page>(&m_workbook, m_pAdjustment->GetID());
    pPage->resize(900, 600);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    return pPage;
  }
  // Collects the names of the visible views as a set, so a comparison with it fails for a view too
  // many as well as for one missing, whatever the order.
  static std::set<std::string> Shown(const Page& page) {
    std::set<std::string> names;
    for (const Page::SView& view : page.GetViews()) {
      // Asks whether the view would show if the page did, so the answer does not depend on the
      // state of the window itself.
      if (view.m_pWindow->isVisibleTo(&page)) {
        names.insert(view.m_szName);
      }
    }
    return names;
  }
  // Members are destroyed in reverse order, so the services and the profile outlive the workbook.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

TEST_F(OnsiteVsReferencePageTest, EachDisplayKindShowsTheViewsOfItsRow) {
  auto pPage = Open();
  const std::map<int, std::set<std::string>> expected{
      {0,
       {"onsite properties", "reference properties", "comparison table", "coverage", "speed scatter",
        "direction scatter", "temperature scatter"}},
      {1,
       {"speed scatter", "direction scatter", "speed diurnal", "speed monthly", "speed distribution",
        "frequency rose"}},
      {2, {"coverage"}},
      {3, {"time series"}},
      {4, {"speed scatter"}},
      {5, {"speed distribution"}},
      {6, {"speed diurnal"}},
      {8, {"speed monthly"}},
      {11, {"speed vs. direction"}},
      {12, {"direction scatter"}},
      {13, {"frequency rose"}},
      {15, {"temperature distribution"}},
      {16, {"temperature diurnal"}},
      {17, {"temperature monthly"}},
      {18, {"extra comparison table", "discrepancy bar charts"}},
      {19, {"discontinuity conclusions", "discontinuity plot"}},
  };
  // One page goes through all the kinds, so each step also checks that the views of the kind
  // before are hidden again: going from 2 to 3 must take the coverage away.
  for (const auto& [kind, views] : expected) {
    SCOPED_TRACE(kind);
    pPage->SetDisplayKind(kind);
    EXPECT_EQ(pPage->GetDisplayKind(), kind);
    EXPECT_EQ(Shown(*pPage), views);
    EXPECT_EQ(FindControl(*pPage, Page::kFilterID)->isVisibleTo(pPage.get()), kind != 3)
        << "the filter hides for the time series only";
  }
  // The table forms.
  pPage->SetFormat(1);
  // Kind 1 keeps its six graphs in the table form, while kind 5 changes its distribution for the
  // frequency table. Kind 19 changes the plot for the table and keeps its conclusions, which are
  // registered for both forms.
  const std::map<int, std::set<std::string>> tables{
      {1,
       {"speed scatter", "direction scatter", "speed diurnal", "speed monthly", "speed distribution",
        "frequency rose"}},
      {5, {"speed frequency table"}},
      {6, {"speed diurnal table"}},
      {8, {"speed monthly table"}},
      {9, {"speed monthly table"}},
      {11, {"speed vs. direction table"}},
      {13, {"frequency by sector table"}},
      {15, {"temperature frequency table"}},
      {16, {"temperature diurnal table"}},
      {17, {"temperature monthly table"}},
      {19, {"discontinuity conclusions", "discontinuity table"}},
  };
  for (const auto& [kind, views] : tables) {
    SCOPED_TRACE(kind);
    pPage->SetDisplayKind(kind);
    EXPECT_EQ(Shown(*pPage), views);
  }
  // Back to the graph form, so that the table form has no part in the empty result below.
  pPage->SetFormat(0);
  // Without a reference no scatter shows.
  m_pAdjustment->SetReferenceOption(aeolyx_engine_lib::CReferenceOption(
      aeolyx_engine_lib::EReferenceOption::NONE, "", aeolyx_engine_lib::kNoReferenceAdjustmentID));
  // The page was not told of the new option: selecting a kind has to check again what the views
  // need.
  pPage->SetDisplayKind(4);
  EXPECT_EQ(Shown(*pPage), std::set<std::string>{});
}

TEST_F(OnsiteVsReferencePageTest, AViewIsComputedOnceUntilTheFilterOrTheConcurrentSwitchChanges) {
  auto pPage = Open();
  // Looks the view up by name at each call, so it reads the current count.
  const auto fills = [&pPage](const char* name) { return pPage->FindView(name)->m_nFills; };
  pPage->SetDisplayKind(6);
  pPage->SetDisplayKind(4);
  // Returns to a view that is already filled, with another one shown in between.
  pPage->SetDisplayKind(6);
  EXPECT_EQ(fills("speed diurnal"), 1) << "shown twice, computed once";
  EXPECT_EQ(fills("speed scatter"), 1);
  // The diurnal view is on show, so it is filled again at once and its count goes from 1 to 2.
  pPage->SetCompareConcurrentOnly(false);
  EXPECT_EQ(fills("speed diurnal"), 2);
  // Cleared right before the click, so that a change made earlier by the fixture cannot be taken
  // for one made by the filter.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  FindControlAs<QCheckBox>(*pPage, Page::kFilterID)->click();
  EXPECT_EQ(fills("speed diurnal"), 3) << "the filter recomputes";
  // The filter does write its range into the adjustment, and still the workbook must not count as
  // changed.
  EXPECT_TRUE(m_pAdjustment->m_comparisonDateRange.IsSet());
  EXPECT_FALSE(m_workbook.m_bWorkbookChangedSinceLastFileSave) << "the page's filter is not saved with the workbook";
  EXPECT_TRUE(pPage->m_bUpdateNeeded) << "the page reloads on its next activation";
}

TEST_F(OnsiteVsReferencePageTest, TheDistributionTitleNamesTheConcurrentStepsAndTheFilter) {
  auto pPage = Open();
  pPage->SetDisplayKind(5);
  // The plot stays the same object through the changes below; its title alone is renewed.
  const auto& plot = *FindControlAs<plotting::MPlot>(*pPage, 503);
  EXPECT_EQ(plot.GetTitle(), "Wind Speed Distribution, Concurrent Time Steps");
  FindControlAs<QCheckBox>(*pPage, Page::kFilterID)->click();
  // A search backwards from position 0 can match only there, so this tests the beginning of the
  // title. What follows the last comma depends on the filter's dates and is left open.
  EXPECT_EQ(plot.GetTitle().rfind("Wind Speed Distribution, Concurrent Time Steps, ", 0), 0u) << plot.GetTitle();
  // The filter is still on here, so the title must lose the words on concurrent steps for the
  // switch alone.
  pPage->SetCompareConcurrentOnly(false);
  EXPECT_EQ(plot.GetTitle().find("Concurrent"), std::string::npos);
}

TEST_F(OnsiteVsReferencePageTest, SwitchingBetweenGraphAndTableComputesEachFormOnce) {
  auto pPage = Open();
  pPage->SetDisplayKind(6);
  pPage->SetFormat(1);
  pPage->SetFormat(0);
  pPage->SetFormat(1);
  // The two forms are separate views with separate counters. Four changes between them leave both
  // at 1.
  EXPECT_EQ(pPage->FindView("speed diurnal")->m_nFills, 1);
  EXPECT_EQ(pPage->FindView("speed diurnal table")->m_nFills, 1);
}

// The seasonal profile's concurrent-and-all form adds the reference's
// whole record to the concurrent profiles in the table and the plot that
// the plain form shares (a mean and a count a profile in the table): each
// form shows its own, whichever came first.
TEST_F(OnsiteVsReferencePageTest, EachSeasonalProfileFormShowsItsOwnProfiles) {
  auto pPage = Open();
  const auto& table = *FindControlAs<CGridFormattedData>(*pPage, 4538);
  const auto& plot = *FindControlAs<plotting::MPlotCurvilinear>(*pPage, 505);
  for (const int nFormat : {1, 0}) {
    pPage->SetFormat(nFormat);
    // Kinds 8 and 9 show the same control, so each step here has to replace what the step before
    // left in it.
    for (const int kind : {8, 9, 8, 9}) {
      SCOPED_TRACE(::testing::Message() << "format " << nFormat << ", kind " << kind);
      pPage->SetDisplayKind(kind);
      if (nFormat == 1) {
        // Two columns a profile: three profiles make 6 columns for kind 9, two make 4 for kind 8.
        EXPECT_EQ(table.GetNumberOfColumns(), kind == 9 ? 6 : 4);
      } else {
        EXPECT_EQ(plot.GetSeriesCount(), kind == 9 ? 3u : 2u);
      }
    }
  }
  // One fill for each of the four kinds in the table pass. The graph pass fills the plot and adds
  // nothing here.
  EXPECT_EQ(pPage->FindView("speed monthly table")->m_nFills, 4);
}

// The coverage: the onsite and reference datasets in their colours (also
// when inactive), the other active ones in grey, inactive others left out;
// the concurrent-period limit highlighted only while it is on.
TEST_F(OnsiteVsReferencePageTest, TheCoverageRowsAndTheLimit) {
  // "N" stays active and "O" is switched off, so the two differ just in whether they may have a
  // row.
  aeolyx_engine_lib::testing::AddDataset(m_workbook, "N", "2020-05-01T00:00:00Z", 144);
  aeolyx_engine_lib::testing::AddDataset(m_workbook, "O", "2020-05-01T00:00:00Z", 144).m_bActive = false;
  // The target is made inactive, yet its row has to stay.
  m_workbook.GetDataset("A")->m_bActive = false;
  for (const char* id : {"A", "M", "N", "O"}) {
    // The rows are labelled with nicknames, so these are set equal to the IDs to make the expected
    // labels plain.
    m_workbook.GetDataset(id)->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = id;
  }
  auto pPage = Open();
  pPage->SetDisplayKind(2);
  const auto& coverage = *FindControlAs<plotting::CDataCoverage>(*pPage, 500);
  EXPECT_TRUE(coverage.m_aHighlightedRanges.empty());
  std::vector<std::string> labels;
  for (int i = 0; i < coverage.GetRowCount(); ++i) {
    labels.push_back(coverage.GetRowName(i));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "M", "N"}));
  EXPECT_EQ(coverage.GetRowColor(2), platform::MakeColorRef(209, 209, 209)) << "another dataset in grey";
  EXPECT_NE(coverage.GetRowColor(0), platform::MakeColorRef(209, 209, 209));
  // Written straight into the adjustment, of which the page hears nothing. The flag below makes
  // the next activation reload.
  m_pAdjustment->m_concurrentDataRestriction =
      aeolyx_engine_lib::COptionalDateRange(m_pAdjustment->GetOverlapDateRange(), true);
  pPage->m_bUpdateNeeded = true;
  pPage->OnSetActive();
  EXPECT_EQ(coverage.m_aHighlightedRanges.size(), 1u);
}

TEST_F(OnsiteVsReferencePageTest, NotesAndWarnings) {
  auto pPage = Open();
  pPage->SetDisplayKind(19);
  // Only the datasets "A" and "M" exist here, fewer than the five that the text asks for.
  auto* pWarning = FindControlAs<QLabel>(*pPage, Page::kWarningID);
  EXPECT_TRUE(pWarning->isVisibleTo(pPage.get()));
  EXPECT_EQ(pWarning->text().toStdString(), "Discontinuity analysis is valid only with five or more datasets.");
  pPage->SetDisplayKind(0);
  EXPECT_FALSE(FindControl(*pPage, Page::kNoReferenceNoteID)->isVisibleTo(pPage.get()));
  m_workbook.SetLongTermReferenceDatasets({}, true);
  // Kind 0 is selected already; selecting it again makes the page look at the changed list of
  // references.
  pPage->SetDisplayKind(0);
  EXPECT_TRUE(FindControl(*pPage, Page::kNoReferenceNoteID)->isVisibleTo(pPage.get()))
      << "the comparison table without reference datasets explains itself";
}

TEST_F(OnsiteVsReferencePageTest, TheRegressionChoiceIsRemembered) {
  for (const char* stored : {"TLS", "tls", ""}) {
    SCOPED_TRACE(stored);
    // The entry is written anew in each pass, so nothing left by the page of the pass before can
    // reach the check. The match is exact: "tls" does not switch the choice on.
    utilities::WriteProfileString(*utilities::GetProfileApplication(), Page::kProfileSection, Page::kRegressionEntry,
                                  stored);
    EXPECT_EQ(Page(&m_workbook, m_pAdjustment->GetID()).m_bUseTLS, std::string(stored) == "TLS");
  }
  {
    // The choice is set on the member alone, so the entry has to be written when the page is
    // destroyed at the end of this scope. It is read after that.
    Page page(&m_workbook, m_pAdjustment->GetID());
    page.m_bUseTLS = true;
  }
  EXPECT_EQ(utilities::ReadProfileString(*utilities::GetProfileApplication(), Page::kProfileSection,
                                         Page::kRegressionEntry, ""),
            "TLS");
}

// The conclusions follow the hidden "Significance" list, 95 % unless
// chosen otherwise; a new level recomputes them alone.
TEST_F(OnsiteVsReferencePageTest, TheConclusionsFollowTheHiddenSignificance) {
  auto pPage = Open();
  pPage->SetDisplayKind(19);
  EXPECT_FALSE(FindControl(*pPage, Page::kSignificanceID)->isVisibleTo(pPage.get()));
  EXPECT_EQ(pPage->GetSignificance(), 95.0f);
  const auto& conclusions = *FindControlAs<CGridFormattedData>(*pPage, 4450);
  EXPECT_NE(conclusions.GetTableText(false).indexOf("Conclusion (95% significance)"), -1)
      << conclusions.GetTableText(false).toStdString();
  // Taken before the change of level, to compare with afterwards.
  const int nPlotFills = pPage->FindView("discontinuity plot")->m_nFills;
  pPage->SetSignificance(99);
  EXPECT_EQ(pPage->GetSignificance(), 99.0f);
  EXPECT_NE(conclusions.GetTableText(false).indexOf("Conclusion (99% significance)"), -1);
  // One fill for the first showing and one for the new level.
  EXPECT_EQ(pPage->FindView("discontinuity conclusions")->m_nFills, 2);
  EXPECT_EQ(pPage->FindView("discontinuity plot")->m_nFills, nPlotFills) << "the test itself is kept";
  EXPECT_FALSE(FindControl(*pPage, Page::kSignificanceID)->isVisibleTo(pPage.get()));
}

// The "Debug" line shows in master mode only.
TEST_F(OnsiteVsReferencePageTest, TheDebugLineShowsInMasterModeOnly) {
  // The value 2 shows that being different from zero is not enough. The setting is written before
  // the page opens, and each value gets a new page.
  for (const int nMaster : {0, 1, 2}) {
    utilities::WriteProfileInt(*utilities::GetProfileApplication(), "Settings", "Master", nMaster);
    auto pPage = Open();
    EXPECT_EQ(FindControl(*pPage, Page::kDebugID)->isVisibleTo(pPage.get()), nMaster == 1) << nMaster;
  }
}

// The distributions and the speed-by-direction rose get the page's smaller
// fonts and their axis texts; the frequency rose keeps its own.
TEST_F(OnsiteVsReferencePageTest, ThePlotPresets) {
  auto pPage = Open();
  // The same five sizes as the views' small font preset; a change there has to be made here too.
  const plotting::MPlotSettings::CFontSizeSetting small(12, 11, 10, 12, 11);
  for (const int nID : {503, 511, 507}) {
    EXPECT_EQ(FindControlAs<plotting::MPlot>(*pPage, nID)->GetSettings().m_fontSizes, small) << nID;
  }
  // The frequency rose is built in the same loop as the speed rose 507, so this guards the
  // condition that tells them apart.
  EXPECT_FALSE(FindControlAs<plotting::MPlot>(*pPage, 509)->GetSettings().m_fontSizes == small);
  pPage->SetDisplayKind(5);
  auto& speed = *FindControlAs<plotting::MPlotRectangular>(*pPage, 503);
  EXPECT_EQ(speed.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE], "Wind Speed");
  EXPECT_EQ(speed.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE], "Frequency");
}

// The comparison table is as high as its rows, at least 120 pixels, and
// low when there is nothing to compare with; the extra table 20 more.
TEST_F(OnsiteVsReferencePageTest, TheComparisonTablesHeights) {
  // Enough reference candidates for the rows to pass the minimum.
  std::vector<std::string> references{"M"};
  // Eight more datasets, which make nine candidates together with "M".
  for (int n = 0; n < 8; ++n) {
    const std::string id = "R" + std::to_string(n);
    aeolyx_engine_lib::testing::AddDataset(m_workbook, id, "2020-05-01T00:00:00Z", 144);
    references.push_back(id);
  }
  for (const bool bMany : {false, true}) {
    SCOPED_TRACE(bMany);
    m_workbook.SetLongTermReferenceDatasets(bMany ? references : std::vector<std::string>{"M"}, true);
    auto pPage = Open();
    pPage->SetDisplayKind(0);
    const auto& table = *FindControlAs<CGridFormattedData>(*pPage, Page::kComparisonTableID);
    int nRows = 28;
    // Heading rows have negative numbers: with two of them and three rows of data the loop runs
    // from -2 to 2.
    for (int row = -table.GetNumberOfHeadingRows(); row < table.GetNumberOfRows(); ++row) {
      nRows += table.GetRowHeight(row);
    }
    EXPECT_EQ(pPage->m_nComparisonTableHeight, nRows);
    // Checks the test's own data: one candidate has to stay within the minimum and nine have to
    // pass it, or one side of the maximum below would go untested.
    EXPECT_EQ(bMany, nRows > Page::kComparisonTableMinimumHeight) << nRows;
    EXPECT_EQ(table.height(), std::max(nRows, Page::kComparisonTableMinimumHeight));
    // Kind 18 comes after kind 0 on purpose, since the height expected of the extra table builds
    // on the rows counted for the comparison table.
    pPage->SetDisplayKind(18);
    EXPECT_EQ(FindControl(*pPage, Page::kExtraComparisonTableID)->height(),
              std::max(nRows, Page::kComparisonTableMinimumHeight) + 20);
  }
  m_workbook.SetLongTermReferenceDatasets({}, true);
  auto pPage = Open();
  pPage->SetDisplayKind(0);
  EXPECT_EQ(FindControl(*pPage, Page::kComparisonTableID)->height(), Page::kEmptyComparisonTableHeight);
}

// The summary tables' headings, the merged corner among them, fit their
// cells.
TEST_F(OnsiteVsReferencePageTest, TheSummaryTablesHeadingsAreNotCut) {
  auto pPage = Open();
  pPage->SetDisplayKind(0);
  for (const int nID : {Page::kComparisonTableID, 4576, 4574}) {
    const auto& grid = *FindControlAs<CGridFormattedData>(*pPage, nID);
    // Without heading rows the check for cut texts could pass with nothing looked at.
    ASSERT_GT(grid.GetNumberOfHeadingRows(), 0) << nID;
    EXPECT_EQ(testing::CutGridTexts(grid, 0), std::vector<std::string>{}) << nID;
  }
}

// The comparisons report to a status pop-up over the page while they run,
// which ends clean and is kept by the page for the next; the adjustment is
// left without a receiver, as before.
TEST_F(OnsiteVsReferencePageTest, TheComparisonsReportToAPopUpWhileTheyRun) {
  auto pPage = Open();
  for (const int nKind : {0, 18}) {
    // Removes a pop-up left from opening the page or from the pass before, so that the one found
    // below must come from this selection. Deleting null does nothing.
    delete pPage->findChild<QObject*>("aeolyte_idle_status_popup", Qt::FindDirectChildrenOnly);
    pPage->SetDisplayKind(nKind);
    // There was no receiver before the comparison, so what is put back is an empty one.
    EXPECT_TRUE(m_pAdjustment->GetReceiver().expired()) << nKind;
    EXPECT_NE(pPage->findChild<QObject*>("aeolyte_idle_status_popup", Qt::FindDirectChildrenOnly), nullptr) << nKind;
  }
}

// The status texts of the page's routines: one for each routine that
// runs, in the order of the update, each before its views are filled, and
// the line emptied at the end. What is up to date, and the coverage, the
// time series and the scatters, report nothing.
TEST_F(OnsiteVsReferencePageTest, TheStatusTextsComeInTheUpdatesOrderBeforeTheirViews) {
  // The texts with the fills of the view each announces, when it came.
  struct SRecorder final : public callbacks::ICallbackReceiver {
    // Notes the fill count at the moment the text arrives, which is what proves that the text
    // comes before the fill. Texts without an entry, such as the empty one at the end, get -1.
    void SetStatusText(const std::string& text, bool /*flag*/) override {
      const auto view = m_announces.find(text);
      m_texts.emplace_back(text, view != m_announces.end() ? m_pPage->FindView(view->second.c_str())->m_nFills : -1);
    }
    // A default thread ID stands for no thread at all.
    std::thread::id GetOwnerThreadId() const override { return {}; }
    const Page* m_pPage = nullptr;
    std::map<std::string, std::string> m_announces{
        {"Updating onsite summary grid", "onsite properties"},
        {"Updating reference summary grid", "reference properties"},
        {"Updating speed histogram", "speed distribution"},
        {"Updating speed diurnal profile", "speed diurnal"},
        {"Updating speed seasonal profile", "speed monthly"},
        {"Updating frequency rose", "frequency rose"},
        {"Updating temperature seasonal profile", "temperature monthly table"},
        {"Performing discontinuity test", "discontinuity plot"},
    };
    // A list and not a set, because the order of the texts is part of the check.
    std::vector<std::pair<std::string, int>> m_texts;
  };
  // The recorder is attached after the page has opened, so the fills of the opening are not
  // recorded.
  auto pPage = Open();
  const auto pRecorder = std::make_shared<SRecorder>();
  pRecorder->m_pPage = pPage.get();
  pPage->SetCallbackReceiver(pRecorder);
  using Texts = std::vector<std::pair<std::string, int>>;
  // The cases build on each other. The summary grids were filled once on opening and are refilled
  // by kind 0, hence 1. Kind 1 meets unfilled views, hence 0, and its repetition finds all of them
  // up to date, so not even the closing empty text comes. Kind 19 fills two views that share one
  // text, which is reported once.
  const struct {
    int m_nKind;
    int m_nFormat;
    Texts m_expected;
  } cases[] = {
      {0, 0, {{"Updating onsite summary grid", 1}, {"Updating reference summary grid", 1}, {"", -1}}},
      {1, 0,
       {{"Updating speed histogram", 0},
        {"Updating speed diurnal profile", 0},
        {"Updating speed seasonal profile", 0},
        {"Updating frequency rose", 0},
        {"", -1}}},
      {1, 0, {}},
      {2, 0, {}},
      {3, 0, {}},
      {4, 0, {}},
      {17, 1, {{"Updating temperature seasonal profile", 0}, {"", -1}}},
      {19, 0, {{"Performing discontinuity test", 0}, {"", -1}}},
  };
  for (const auto& c : cases) {
    // The form is set before the list is cleared, so texts caused by that change do not count.
    pPage->SetFormat(c.m_nFormat);
    pRecorder->m_texts.clear();
    pPage->SetDisplayKind(c.m_nKind);
    EXPECT_EQ(pRecorder->m_texts, c.m_expected) << "kind " << c.m_nKind;
  }
  // A change recomputes what is shown, and says so again.
  pRecorder->m_texts.clear();
  // Kind 19 is still on show, so its test alone is reported, now with the one earlier fill of its
  // plot.
  pPage->SetCompareConcurrentOnly(false);
  EXPECT_EQ(pRecorder->m_texts, (Texts{{"Performing discontinuity test", 1}, {"", -1}}));
}

}  // namespace
}  // namespace ui
