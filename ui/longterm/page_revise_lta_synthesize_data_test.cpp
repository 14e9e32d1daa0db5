/*
 * Drives the long-term page through its real controls, found by ID, and checks each outcome
 * against the adjustment and the workbook behind it. Most tests build a workbook with one
 * adjustment, open the page on it, then click or select and compare what is shown, enabled or
 * stored with what the engine computes for the same adjustment. Dialogs never wait for a user: a
 * test queues its answers first, in the order the prompts will appear, and afterwards reads back
 * the recorded questions. Anything meant to be present when the page loads must be set before the
 * page is opened. After a change of view, pending events are processed before sizes are read.
 */
#include "ui/longterm/page_revise_lta_synthesize_data.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/longterm/dlg_popup_scale_onsite_dataset.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_monthly_means.h"
#include "ui/plots/plot_wind_frequency_rose_new.h"
#include "widgets/application_services.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/date_picker_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SDateTime;
using aeolyx_engine_lib::ToCode;
using Page = CPageReviseLTASynthesizeData;

using aeolyx_engine_lib::kTicksPerSecond;

// The Campbell mast on the long modelled reference, both with speeds,
// directions and temperatures: an adjustment ready to extend.
void MakeAdjustment(CWorkbook& workbook) {
  // The helper must add the mast before the reference, because the next line takes the first
  // dataset as the onsite one.
  testing::MakeMastWithLongReference(workbook);
  aeolyx_engine_lib::testing::AddAdjustment(workbook, workbook.m_apDatasets.front()->m_sDatasetID,
                                            testing::kLongReferenceID);
}

// Holds a fresh workbook with one extendable adjustment for each test. Pages are local to the test
// bodies, so they are destroyed before the workbook and services they work on.
class SynthesizeDataPageTest : public ::testing::Test {
 protected:
  // The tests keep a pointer to the adjustment inside m_workbook, so a change the page makes can
  // be read directly, without fetching the adjustment again.
  void SetUp() override {
    MakeAdjustment(m_workbook);
    m_pAdjustment = &aeolyx_engine_lib::testing::AdjustmentAt(m_workbook, 0);
  }
  // Sizes and shows the page before activating it, then processes events so that the layout has
  // run when the caller looks at it. The fixed 1300 by 760 gives the width checks a known basis.
  std::unique_ptr<Page> Open() {
    auto pPage = std::make_unique<Page>(&m_workbook, m_pAdjustment->GetID());
    pPage->resize(1300, 760);
    pPage->show();
    pPage->OnSetActive();
    QCoreApplication::processEvents();
    return pPage;
  }
  // isEnabled is also false when an ancestor is disabled, so this reports whether a user could
  // really operate the control.
  bool Enabled(const Page& page, int nID) const { return FindControlAs<QWidget>(page, nID)->isEnabled(); }
  // Asks for visibility relative to the page, so the answer depends on what the page hides and not
  // on whether the page's own window is on screen.
  bool Shown(const Page& page, int nID) const { return FindControlAs<QWidget>(page, nID)->isVisibleTo(&page); }
  std::string Message(const Page& page) const {
    return FindControlAs<QLabel>(page, Page::kMessageID)->text().toStdString();
  }

  // Declared first, so the services exist before the workbook and outlive it, since members are
  // destroyed in reverse order.
  testing::CTestApplicationServices m_services;
  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
  aeolyx_engine_lib::testing::CScratchFolder m_folder;
};

// The extended dataset the page makes is the one the engine makes of the
// same adjustment alone: same period, same values.
TEST_F(SynthesizeDataPageTest, ExtendingMakesTheEnginesExtendedDataset) {
  // The states before the first synthesis are checked first: only a ready adjustment without an
  // error can be extended, while scaling, exporting and choosing a display need a result.
  auto pPage = Open();
  ASSERT_TRUE(pPage->IsReady());
  EXPECT_EQ(Message(*pPage), "");
  EXPECT_FALSE(Shown(*pPage, Page::kMessageIconID));
  ASSERT_TRUE(Enabled(*pPage, Page::kExtendID));
  EXPECT_FALSE(Enabled(*pPage, Page::kScaleID));
  EXPECT_FALSE(Enabled(*pPage, Page::kExportID));
  EXPECT_FALSE(Enabled(*pPage, Page::kDisplayID));
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  FindControlAs<QPushButton>(*pPage, Page::kExtendID)->click();
  ASSERT_TRUE(pPage->IsCurrent());
  EXPECT_FALSE(Enabled(*pPage, Page::kExtendID));
  EXPECT_TRUE(Enabled(*pPage, Page::kScaleID));
  EXPECT_TRUE(Enabled(*pPage, Page::kExportID));
  EXPECT_TRUE(Enabled(*pPage, Page::kDisplayID));

  // A second workbook built by the same recipe is extended by the changer alone, with no page
  // involved. Any difference between the two results must then come from the page.
  CWorkbook alone;
  MakeAdjustment(alone);
  CLongTermAdjustment& other = aeolyx_engine_lib::testing::AdjustmentAt(alone, 0);
  {
    CWorkbookChangerLTA changer(alone);
    ASSERT_TRUE(changer.SynthesizeData(other.GetID()));
  }
  const aeolyx_engine_lib::CDataFrame& shown = *m_pAdjustment->m_outputs.m_pExtendedDataset->m_pDataFrame;
  const aeolyx_engine_lib::CDataFrame& expected = *other.m_outputs.m_pExtendedDataset->m_pDataFrame;
  EXPECT_EQ(shown.GetNumberOfTimeSteps(), expected.GetNumberOfTimeSteps());
  EXPECT_EQ(shown.GetReferenceDate(), expected.GetReferenceDate());
  // This has to stop the test on a mismatch, since the loop below looks up each expected ID in
  // both frames and uses the column found.
  ASSERT_EQ(shown.GetColumnIDs(), expected.GetColumnIDs());
  // Without this check two frames without columns would pass, as the loop would compare nothing.
  ASSERT_FALSE(expected.GetColumnIDs().empty());
  for (const std::string& id : expected.GetColumnIDs()) {
    SCOPED_TRACE(id);
    const std::vector<float>& a = shown.FindColumnByID(id)->GetValues();
    const std::vector<float>& b = expected.FindColumnByID(id)->GetValues();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Gaps are NaN, and NaN never equals itself, so a pair of gaps needs its own test.
      // Everything else must match exactly, with no tolerance, because both runs do the same
      // arithmetic on the same input.
      ASSERT_TRUE(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))) << i;
    }
  }
}

// The summary shows the four analysis plots and the table, each other
// choice its plot alone; each plot compares the measured onsite speed (or
// direction) with the extended one, as the adjustment computes them.
TEST_F(SynthesizeDataPageTest, TheViewsCompareTheOnsiteWithTheExtendedSeries) {
  auto pPage = Open();
  for (const int nID : {Page::kTimeSeriesID, Page::kDiurnalID, Page::kSeasonalID, Page::kSpeedFrequencyID,
                        Page::kDirectionFrequencyID, Page::kBeforeAfterID}) {
    EXPECT_FALSE(Shown(*pPage, nID)) << nID << " before the first synthesis";
  }
  pPage->OnExtendOnsiteDataset();
  QCoreApplication::processEvents();
  auto& display = *FindControlAs<CComboBoxOfIntegers>(*pPage, Page::kDisplayID);
  ASSERT_EQ(display.count(), 6) << "the mast has directions";
  const struct {
    int m_nDisplay;
    std::vector<int> m_shown;
  } choices[] = {
      {Page::SUMMARY,
       {Page::kDiurnalID, Page::kSeasonalID, Page::kSpeedFrequencyID, Page::kDirectionFrequencyID, Page::kBeforeAfterID}},
      {Page::TIME_SERIES, {Page::kTimeSeriesID}},
      {Page::DIURNAL, {Page::kDiurnalID}},
      {Page::SEASONAL, {Page::kSeasonalID}},
      {Page::SPEED_FREQUENCY, {Page::kSpeedFrequencyID}},
      {Page::DIRECTION, {Page::kDirectionFrequencyID}},
  };
  // The summary comes first and the single views follow, so each step also proves that the views
  // of the previous choice are hidden again.
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.m_nDisplay);
    // Selects by item data, the EDisplay value, and not by position in the list; the page reacts
    // as it does to a user's choice.
    ASSERT_TRUE(display.SelectItemData(choice.m_nDisplay));
    QCoreApplication::processEvents();
    EXPECT_EQ(pPage->IsSummaryDisplayed(), choice.m_nDisplay == Page::SUMMARY);
    for (const int nID : {Page::kTimeSeriesID, Page::kDiurnalID, Page::kSeasonalID, Page::kSpeedFrequencyID,
                          Page::kDirectionFrequencyID, Page::kBeforeAfterID}) {
      const bool bExpected =
          std::find(choice.m_shown.begin(), choice.m_shown.end(), nID) != choice.m_shown.end();
      EXPECT_EQ(Shown(*pPage, nID), bExpected) << nID;
    }
    if (choice.m_shown.size() == 1) {
      // One plot alone takes the whole width.
      EXPECT_GT(FindControlAs<QWidget>(*pPage, choice.m_shown.front())->width(), pPage->width() * 3 / 4);
    }
  }
  // The last choice hid the table, but a hidden widget keeps its geometry, so the width it had in
  // the summary can still be read.
  EXPECT_EQ(FindControlAs<QWidget>(*pPage, Page::kBeforeAfterID)->width(), 475);

  aeolyx_engine_lib::CVizadivaFrequencyByBin measured;
  aeolyx_engine_lib::CVizadivaFrequencyByBin extended;
  // Computed directly from the adjustment, so that the plots are compared with the engine's
  // figures and not with numbers copied into the test.
  ASSERT_TRUE(m_pAdjustment->CalculateFrequencyDistributions(measured, extended));
  const auto& frequency = *FindControlAs<plotting::MPlotCurvilinear>(*pPage, Page::kSpeedFrequencyID);
  ASSERT_EQ(frequency.GetSeriesCount(), 2u);
  // Series order matters: 0 is the measured onsite data and 1 the extended data, and the other
  // comparison plots are expected to hold two series as well.
  for (const auto& [series, pUnit] : {std::pair{std::size_t{0}, &measured}, std::pair{std::size_t{1}, &extended}}) {
    const std::vector<float> expected = pUnit->GetFrequencies();
    ASSERT_EQ(frequency.GetYValueList(series).size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) {
      EXPECT_FLOAT_EQ(frequency.GetYValue(series, j), expected[j]);
      // Each frequency is drawn at the middle of its bin, so there is one more edge than there are
      // values: a bin with edges 3 and 4 is plotted at 3.5.
      EXPECT_FLOAT_EQ(frequency.GetXValue(series, j), 0.5f * (pUnit->m_afEdges[j] + pUnit->m_afEdges[j + 1]));
      // The axis reaches every value: no curve is cut at its top.
      EXPECT_GE(frequency.GetYMax(), expected[j]) << series << ", " << j;
    }
  }
  aeolyx_engine_lib::CVizadivaSingleMonthlyProfile onsiteMonths;
  aeolyx_engine_lib::CVizadivaSingleMonthlyProfile extendedMonths;
  ASSERT_TRUE(m_pAdjustment->CalculateMonthlyProfiles(onsiteMonths, extendedMonths));
  const auto& seasonal = *FindControlAs<CPlotMonthlyMeans>(*pPage, Page::kSeasonalID);
  ASSERT_EQ(seasonal.GetSeriesCount(), 2u);
  for (std::size_t m = 0; m < 12; ++m) {
    // A month without data has no mean to compare, so only months with at least one value are
    // checked.
    if (extendedMonths.m_aMonths[m].m_nCount > 0) {
      EXPECT_FLOAT_EQ(seasonal.GetYValue(1, m), extendedMonths.m_aMonths[m].m_fMean) << m;
    }
  }
  EXPECT_EQ(FindControlAs<CPlotDiurnalProfile>(*pPage, Page::kDiurnalID)->GetSeriesCount(), 2u);
  EXPECT_EQ(FindControlAs<CPlotWindFrequencyRoseNew>(*pPage, Page::kDirectionFrequencyID)->GetSeriesCount(), 2u);
  EXPECT_EQ(FindControlAs<CGridFormattedData>(*pPage, Page::kBeforeAfterID)->GetNumberOfRows(), 21);
}

// Each rule that forbids a synthesis gives its message with the warning
// icon, and "Extend Onsite Dataset" stays disabled; one second before the
// earliest start is still allowed.
TEST_F(SynthesizeDataPageTest, SettingsThatForbidASynthesisSayWhy) {
  // The limits come from the adjustment and not from fixed dates, so the cases stay at the
  // boundary if the test data change. The cases run on other workbooks, which works because each
  // is built by the same MakeAdjustment.
  const CDateRange extendable = m_pAdjustment->GetCombinedDateRange();
  const SDateTime start = extendable.GetStart();
  // Moves the start by whole seconds and keeps its UTC offset, so that only the instant changes:
  // shifted(-2) lies 2 * kTicksPerSecond ticks earlier.
  const auto shifted = [&start](std::int64_t seconds) {
    return SDateTime::FromTicks(start.GetTicks() + seconds * kTicksPerSecond, start.m_oiUTCOffsetMinutes);
  };
  const SDateTime end = extendable.GetEnd();
  const SDateTime later = SDateTime::FromTicks(end.GetTicks() + 2 * kTicksPerSecond, end.m_oiUTCOffsetMinutes);
  // Goes through the changer, as an edit in the program would, instead of writing the range into
  // the adjustment.
  const auto setRange = [](CWorkbook& workbook, CLongTermAdjustment& adjustment, const CDateRange& range) {
    CWorkbookChangerLTA(workbook).SetDateRangeExtended(adjustment.GetID(), range);
  };
  // Each message is only the beginning of the expected text, since the sentences about the limits
  // go on after "than ". An empty message marks a case that must be allowed.
  const struct {
    const char* m_szCase;
    std::function<void(CWorkbook&, CLongTermAdjustment&)> m_setUp;
    std::string m_strMessage;
  } cases[] = {
      {"one second early", [&](CWorkbook& w, CLongTermAdjustment& a) { setRange(w, a, CDateRange(shifted(-1), end)); },
       ""},
      {"two seconds early", [&](CWorkbook& w, CLongTermAdjustment& a) { setRange(w, a, CDateRange(shifted(-2), end)); },
       "The extended dataset cannot begin earlier than "},
      {"two seconds late", [&](CWorkbook& w, CLongTermAdjustment& a) { setRange(w, a, CDateRange(start, later)); },
       "The extended dataset cannot end later than "},
      {"empty range", [&](CWorkbook& w, CLongTermAdjustment& a) { setRange(w, a, CDateRange(start, start)); },
       "You have entered an invalid date range"},
      {"no speed algorithm",
       [](CWorkbook& w, CLongTermAdjustment& a) {
         CWorkbookChangerLTA changer(w);
         // Removes the algorithm at index 0 until the changer reports that nothing was removed, so
         // it empties the list whatever number the adjustment starts with.
         while (changer.RemoveSpeedAlgorithm(a.GetID(), 0)) {
         }
       },
       "You must add at least one speed algorithm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szCase);
    // A new workbook for each case keeps one case's range or missing algorithm from affecting the
    // next.
    CWorkbook workbook;
    MakeAdjustment(workbook);
    CLongTermAdjustment& adjustment = aeolyx_engine_lib::testing::AdjustmentAt(workbook, 0);
    c.m_setUp(workbook, adjustment);
    // Opened after the setup, so the forbidden setting is already stored when the page loads and
    // no edit on the page is needed to bring up the message.
    Page page(&workbook, adjustment.GetID());
    page.resize(1300, 760);
    page.show();
    page.OnSetActive();
    const std::string message = Message(page);
    EXPECT_EQ(message.substr(0, c.m_strMessage.size()), c.m_strMessage);
    // Needed beside the prefix test: for an allowed case the prefix has length 0 and matches any
    // text, so only this line proves that no message is shown.
    EXPECT_EQ(message.empty(), c.m_strMessage.empty());
    EXPECT_EQ(Shown(page, Page::kMessageIconID), !c.m_strMessage.empty());
    EXPECT_EQ(Enabled(page, Page::kExtendID), c.m_strMessage.empty());
    EXPECT_TRUE(Enabled(page, Page::kTestUncertaintyID));
  }
}

// Onsite and reference data that do not overlap: every setting and the
// synthesis are disabled, the coverage is hidden; "Test Uncertainty..."
// stays.
TEST_F(SynthesizeDataPageTest, DataThatDoNotOverlapDisableTheSettings) {
  aeolyx_engine_lib::testing::AddDataset(m_workbook, "Later", "2030-01-01T00:00:00Z", 48);
  {
    CWorkbookChangerLTA changer(m_workbook);
    // The onsite dataset is replaced before the page opens, so the page meets the data without
    // overlap when it loads.
    changer.SetOnsiteDataset(m_pAdjustment->GetID(), "Later");
  }
  auto pPage = Open();
  EXPECT_FALSE(pPage->IsReady());
  EXPECT_TRUE(pPage->ValidateSettings().m_bError);
  EXPECT_EQ(Message(*pPage), "Onsite and reference datasets must overlap in time");
  for (const int nID : {Page::kAlgorithmID, Page::kStartDateID, Page::kEndTimeID, Page::kOverwriteID, Page::kExtendID,
                        Page::kScaleID, Page::kExportID}) {
    EXPECT_FALSE(Enabled(*pPage, nID)) << nID;
  }
  EXPECT_FALSE(Shown(*pPage, Page::kCoverageID));
  EXPECT_TRUE(Enabled(*pPage, Page::kTestUncertaintyID));
}

// The settings go to the adjustment at once: another algorithm, an end
// before the start, the overwrite switch; each drops the extended dataset.
TEST_F(SynthesizeDataPageTest, EachSettingIsStoredAndDropsTheExtension) {
  {
    CWorkbookChangerLTA changer(m_workbook);
    // Adds an algorithm so that item 1 exists and can be selected below.
    changer.AddSpeedAlgorithm(m_pAdjustment->GetID(),
                              aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::VARIANCE_RATIO));
  }
  auto pPage = Open();
  auto& algorithms = *FindControlAs<CComboBoxOfIntegers>(*pPage, Page::kAlgorithmID);
  ASSERT_EQ(static_cast<std::size_t>(algorithms.count()), m_pAdjustment->m_apSpeedAlgorithms.size());
  pPage->OnExtendOnsiteDataset();
  ASSERT_TRUE(pPage->IsExtended());
  // Cleared after the extension so that the flag, when found set below, can only come from the
  // selection of the algorithm.
  m_workbook.m_bWorkbookChangedSinceLastFileSave = false;
  // The item data are the algorithms' indices in the adjustment, so selecting 1 must store index
  // 1.
  ASSERT_TRUE(algorithms.SelectItemData(1));
  EXPECT_EQ(m_pAdjustment->m_nSynthesisAlgorithmIndex, 1u);
  EXPECT_FALSE(pPage->IsExtended());
  EXPECT_TRUE(m_workbook.m_bWorkbookChangedSinceLastFileSave);
  EXPECT_FALSE(Enabled(*pPage, Page::kDisplayID));
  EXPECT_FALSE(Shown(*pPage, Page::kDiurnalID));
  // Dropping the result makes the extension available again, whereas it was disabled while the
  // result was current.
  EXPECT_TRUE(Enabled(*pPage, Page::kExtendID));
  EXPECT_FALSE(FindControlAs<QLabel>(*pPage, Page::kDescriptionID)->text().isEmpty());

  // Extends again, since the overwrite switch can only be shown to drop a result if there is one.
  pPage->OnExtendOnsiteDataset();
  FindControlAs<QCheckBox>(*pPage, Page::kOverwriteID)->click();
  EXPECT_TRUE(m_pAdjustment->m_bOverwriteMeasuredData);
  EXPECT_FALSE(pPage->IsExtended());

  // An end before the start: the stored range ends where it starts.
  auto& endDate = *FindControlAs<CAeolyxDateCtrl>(*pPage, Page::kEndDateID);
  // Date and time sit in separate controls, so they are combined to get the start as the page
  // shows it; the end date is then set one day before it.
  const QDateTime start = utilities::CombineDateAndTime(
      FindControlAs<CAeolyxDateCtrl>(*pPage, Page::kStartDateID)->dateTime(),
      FindControlAs<QDateTimeEdit>(*pPage, Page::kStartTimeID)->dateTime());
  endDate.setDateTime(start.addDays(-1));
  // A reference into the adjustment, read after the edit. Start and end with equal ticks make an
  // empty range, which the page then rejects with the same message as any other empty range.
  const CDateRange& stored = m_pAdjustment->m_requestedExtendedDateRange;
  EXPECT_EQ(stored.GetEnd().GetTicks(), stored.GetStart().GetTicks());
  EXPECT_EQ(Message(*pPage), "You have entered an invalid date range");
  EXPECT_FALSE(Enabled(*pPage, Page::kExtendID));
}

// An index that names no algorithm shows the first one, which the next
// edit stores.
TEST_F(SynthesizeDataPageTest, AnUnknownAlgorithmIndexShowsTheFirstAndStoresItNext) {
  // Written straight into the adjustment so that the page has to load an index beyond the list.
  m_pAdjustment->m_nSynthesisAlgorithmIndex = 7;
  auto pPage = Open();
  EXPECT_EQ(FindControlAs<CComboBoxOfIntegers>(*pPage, Page::kAlgorithmID)->currentIndex(), 0);
  // The algorithm list itself is not touched: an edit of any setting saves the controls together,
  // so the displayed first item replaces the index 7.
  FindControlAs<QCheckBox>(*pPage, Page::kOverwriteID)->click();
  EXPECT_EQ(m_pAdjustment->m_nSynthesisAlgorithmIndex, 0u);
}

// The word goes before the extension when there is one, and otherwise at the end. In the last case
// both slashes become underscores while the leading dots stay, so "../up/Mast1.csv" gives
// ".._up_Mast1_Extended.csv" and no folder remains in the name.
TEST(SynthesizeDataPageNames, TheDefaultFileNames) {
  const struct {
    const char* m_szID;
    const char* m_szWord;
    const char* m_szExpected;
  } cases[] = {{"Mast1.csv", "Scaled", "Mast1_Scaled.csv"},
               {"Mast1.csv", "Extended", "Mast1_Extended.csv"},
               {"Mast1", "Scaled", "Mast1_Scaled"},
               {"Mast1", "Extended", "Mast1_Extended"},
               {"../up/Mast1.csv", "Extended", ".._up_Mast1_Extended.csv"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Page::MakeDefaultFileName(c.m_szID, c.m_szWord), c.m_szExpected) << c.m_szID;
  }
}

// Both saves write a workbook that opens again with its one dataset; the
// save dialog proposes the dataset's name with the word.
TEST_F(SynthesizeDataPageTest, TheSavedDatasetsOpenAgain) {
  auto pPage = Open();
  pPage->OnExtendOnsiteDataset();
  const std::string extendedPath = m_folder.File("extended.aeolyx");
  // Queued before the click, because the dialog opens and must be answered while the click is
  // still being handled.
  m_services.Prompts().AnswerSaveFile(extendedPath);
  FindControlAs<QPushButton>(*pPage, Page::kExportID)->click();
  const std::string& datasetID = m_pAdjustment->GetTargetDatasetID();
  ASSERT_FALSE(m_services.Prompts().GetQuestions().empty());
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strInitialPath,
            Page::MakeDefaultFileName(datasetID, "Extended"));
  // Reads the file back through the engine, so the checks cover what was written to disk and not
  // what is still in memory.
  const auto reopen = [](const std::string& path) {
    return aeolyx_engine_lib::OpenWorkbookFile(
        path, aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()));
  };
  {
    const std::unique_ptr<CWorkbook> read = reopen(extendedPath);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->m_apDatasets.size(), 1u);
    const aeolyx_engine_lib::CDataFrame& frame = *read->m_apDatasets[0]->m_pDataFrame;
    const aeolyx_engine_lib::CDataFrame& extended = *m_pAdjustment->m_outputs.m_pExtendedDataset->m_pDataFrame;
    EXPECT_EQ(frame.GetColumnIDs(), extended.GetColumnIDs());
    EXPECT_EQ(frame.GetNumberOfTimeSteps(), extended.GetNumberOfTimeSteps());
  }

  // The scale pop-up's defaults scale the speeds by the ratio of the means
  // of monthly means.
  const std::string scaledPath = m_folder.File("scaled.aeolyx");
  float fFactor = 0.0f;
  // The scale dialog comes before the save dialog. This answer reads the default speed factor
  // while the dialog still exists and then accepts it; fFactor is captured by reference and so
  // must outlive the click below.
  m_services.Prompts().AnswerDialog([&fFactor](QDialog& dialog) {
    // The cast to a reference throws if another dialog was opened, so a wrong dialog cannot pass
    // unnoticed.
    fFactor = dynamic_cast<CDlgPopupScaleOnsiteDataset&>(dialog).GetSettings().m_speed.m_scaleAndOffset.m_constant.m_fScale;
    return true;
  });
  m_services.Prompts().AnswerSaveFile(scaledPath);
  FindControlAs<QPushButton>(*pPage, Page::kScaleID)->click();
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strInitialPath, Page::MakeDefaultFileName(datasetID, "Scaled"));
  const std::unique_ptr<CWorkbook> read = reopen(scaledPath);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->m_apDatasets.size(), 1u);
  EXPECT_EQ(read->m_apDatasets[0]->m_sDatasetID, datasetID + "_Scaled");
  // Takes the measured speed from the onsite dataset's own frame; the saved copy keeps the
  // column's ID, which is how its scaled counterpart is found.
  const aeolyx_engine_lib::CDataColumn* pSpeed = m_pAdjustment->GetColumn(
      CLongTermAdjustment::TARGET, CLongTermAdjustment::OWN_FRAME, ToCode(EMeasurementType::HWS));
  ASSERT_NE(pSpeed, nullptr);
  const aeolyx_engine_lib::CDataColumn* pScaled = read->m_apDatasets[0]->m_pDataFrame->FindColumnByID(pSpeed->GetID());
  ASSERT_NE(pScaled, nullptr);
  // With a factor of 1 the comparison below would also hold for an unscaled copy and prove
  // nothing.
  ASSERT_NE(fFactor, 1.0f);
  const std::vector<float>& before = pSpeed->GetValues();
  const std::vector<float>& after = pScaled->GetValues();
  ASSERT_EQ(before.size(), after.size());
  // Every 97th value is a sample large enough to show the scaling without checking each step; gaps
  // are skipped.
  for (std::size_t i = 0; i < before.size(); i += 97) {
    if (!std::isnan(before[i])) {
      // The tolerance is relative above 1 and absolute below it: 0.008 for a speed of 8, but 0.001
      // for a speed of 0.5.
      EXPECT_NEAR(after[i], before[i] * fFactor, 1e-3f * std::max(1.0f, before[i])) << i;
    }
  }
}

// A save that fails says so in the sentence of the engine's reason, and
// writes nothing.
TEST_F(SynthesizeDataPageTest, AFailedSaveSaysWhyInTheCataloguesSentence) {
  // The sentence function is global, so it is installed and removed by a local object; the
  // destructor also runs when a failed ASSERT leaves the test early and keeps it from reaching
  // later tests.
  struct SSentences {
    SSentences() {
      // Puts a fixed text before the engine's error name, so the message box shows both that the
      // function was used and which kind of error it received.
      SetExceptionSentences(
          [](const callbacks::general_exception& error) { return std::string("Sentence of ") + error.what(); });
    }
    ~SSentences() { SetExceptionSentences(nullptr); }
  } sentences;
  auto pPage = Open();
  pPage->OnExtendOnsiteDataset();
  // The parent folder does not exist, so the file cannot be created and the save must fail.
  const std::string path = m_folder.File("no such folder/extended.aeolyx");
  m_services.Prompts().AnswerSaveFile(path);
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  pPage->OnExportExtendedDataset();
  // A reference to the live record, so the count further down includes the prompts of the second
  // save.
  const auto& questions = m_services.Prompts().GetQuestions();
  // Two prompts: the save dialog and the message box that reports the failure.
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions.back().strText.rfind("Sentence of ERROR_", 0), 0u) << questions.back().strText;
  EXPECT_FALSE(std::filesystem::exists(path));

  m_services.Prompts().AnswerDialog([](QDialog&) { return true; });
  m_services.Prompts().AnswerSaveFile(path);
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  pPage->OnScaleOnsiteDataset();
  // Adds three to the two above: the scale dialog, the save dialog and the report of the failure.
  ASSERT_EQ(questions.size(), 5u);
  EXPECT_FALSE(questions.back().strText.empty());

}

// An onsite dataset of temperatures alone: the settings allow a synthesis,
// the engine refuses it for want of a speed, and the status line says so.
TEST(SynthesizeDataPageRefusal, ASynthesisWithoutOnsiteSpeedsSaysWhy) {
  using namespace aeolyx_engine_lib::testing;
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::AddLongReference(workbook);
  aeolyx_engine_lib::CDataFrame& frame = *AddDataset(workbook, "T only", nullptr, 0).m_pDataFrame;
  // 2000 hourly steps from 1 January 2016 cover about 83 days, to late March.
  SetGrid(frame, "2016-01-01T00:00:00Z", aeolyx_engine_lib::kMicrosecondsPerHour, 2000);
  std::vector<float>& values = AddColumn(frame, "T", 6, 1, 2.0f).GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The values run from 5 to 15 and repeat every 11 steps: step 10 gives 15 and step 11 gives 5
    // again.
    values[i] = 5.0f + static_cast<float>(i % 11);
  }
  CLongTermAdjustment& adjustment = AddAdjustment(workbook, "T only", testing::kLongReferenceID);
  Page page(&workbook, adjustment.GetID());
  page.resize(1300, 760);
  page.show();
  page.OnSetActive();
  // One concurrent quantity is enough for the page to be ready, and the settings break no rule, so
  // the button is enabled and the refusal can only come from the engine during the extension.
  ASSERT_TRUE(page.IsReady());
  ASSERT_FALSE(page.ValidateSettings().m_bError);
  FindControlAs<QPushButton>(page, Page::kExtendID)->click();
  EXPECT_FALSE(page.IsExtended());
  // Looks only for the reason within the text, so the rest of the sentence may be reworded without
  // breaking the test.
  EXPECT_NE(FindControlAs<QLabel>(page, Page::kMessageID)->text().toStdString().find("no wind speed"), std::string::npos);
  EXPECT_TRUE(FindControlAs<QLabel>(page, Page::kMessageIconID)->isVisibleTo(&page));
}

}  // namespace
}  // namespace ui
