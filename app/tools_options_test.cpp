// The options sheet over the real application object on a scratch user
// home: which pages store on OK, the remembered page, the refusal of a
// value that keeps the sheet open with nothing stored, what each page
// shows and stores, and the values reaching their readers at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_test_helpers.h"
#include "app/window_families.h"
#include "engine/analysis/statistics/base/resampled_frame_test_helpers.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/display/column_display_settings_library.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_context.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "platform/window_message_recorder_test_helper.h"
#include "platform/window_messages.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/smart_dialog.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/tools/dlg_tools_options.h"
#include "ui/tools/page_options_advanced.h"
#include "ui/tools/page_options_averaging.h"
#include "ui/tools/page_options_folders.h"
#include "ui/tools/page_options_formatting.h"
#include "ui/tools/page_options_general.h"
#include "ui/tools/page_options_graphs.h"
#include "ui/tools/page_options_shear.h"
#include "ui/tools/tool_windows.h"

namespace {

using platform::EPromptAnswer;
using ui::CComboBoxOfIntegers;
using ui::CDlgToolsOptions;
using ui::CPageOptionsAdvanced;
using ui::CPageOptionsAveraging;
using ui::CPageOptionsFolders;
using ui::CPageOptionsFormatting;
using ui::CPageOptionsGeneral;
using ui::CPageOptionsGraphs;
using ui::CPageOptionsShear;

// The pages' places in the sheet.
constexpr int kGeneral = 0;
// These are the indexes that SetActivePage takes, that GetActiveIndex returns and that
// MostRecentTab stores. A page moved within the sheet therefore needs its constant changed here.
// The last page is 6, which makes 7 the first index past the end in the test of the remembered
// page.
constexpr int kShear = 1;
constexpr int kGraphs = 2;
constexpr int kFormatting = 3;
constexpr int kResampling = 4;
constexpr int kFolders = 5;
constexpr int kAdvanced = 6;

// Each test gets a fixture of its own with one started application. A test may open several
// dialogs in turn over it, so what one dialog stores is what the next one reads. Tests that need a
// clean state between cases have to write it back themselves.
class ToolsOptionsTest : public ::testing::Test {
 protected:
  // The application is handed the address of a member of this fixture. TearDown has to take it
  // back, because the member dies with the fixture and the pointer would otherwise dangle.
  void SetUp() override { ui::SetApplicationPrompts(&m_prompts); }
  void TearDown() override { ui::SetApplicationPrompts(nullptr); }

  CAeolyteApp& App() { return m_started.App(); }
  // The reading's fallback text stands for an absent key, so a key stored as an empty text comes
  // back as "" and one never written as nullopt. Several tests depend on that difference: a shown
  // page with an empty user name stores "", while a page never shown leaves nothing at all.
  std::optional<std::string> Stored(const char* key, const char* section = "Settings") {
    const std::string missing = "<missing>";
    const std::string value = App().ReadProfileString(section, key, missing);
    return value == missing ? std::nullopt : std::optional<std::string>(value);
  }
  // The dialog is shown and not run modally, so control returns to the test, which then edits and
  // closes it. A further call builds the new dialog first and destroys the old one after that.
  // Callers end the old one with OK or Cancel beforehand, since closing writes the remembered page
  // that the next dialog reads.
  void Open() {
    m_pDialog = std::make_unique<CDlgToolsOptions>(nullptr);
    m_pDialog->show();
  }
  // Finds a control by its number anywhere in the dialog, as a line edit unless another type is
  // named. A missing control is reported with EXPECT, because ASSERT cannot leave a function that
  // returns a value; the caller then receives null.
  template <class T = QLineEdit>
  T* Control(int nID) const {
    T* pControl = ui::FindControlAs<T>(*m_pDialog, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return pControl;
  }
  void Type(int nID, const char* szText) const { Control(nID)->setText(QString::fromUtf8(szText)); }
  QString Text(int nID) const { return Control(nID)->text(); }
  // A failed ASSERT leaves only this helper, not the test that called it. The failure is recorded,
  // but the steps after the call still run, on whichever page is active.
  void ShowPage(int nPage) const { ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(nPage)); }
  CComboBoxOfIntegers* List(int nID) const { return Control<CComboBoxOfIntegers>(nID); }
  // The values come in the order of the list, so a comparison with an expected vector checks the
  // order of the items as well as which ones are offered.
  std::vector<std::int64_t> ItemData(int nID) const {
    std::vector<std::int64_t> data;
    for (int n = 0; n < List(nID)->count(); ++n) {
      data.push_back(List(nID)->GetItemData(n));
    }
    return data;
  }
  // The user picks the item that carries the value.
  void Choose(int nID, std::int64_t value) const {
    // Qt emits activated only when a user picks an item, not when code selects one. The signal is
    // therefore sent by hand after the selection, with the new index; without it a page that
    // reacts to a choice, such as the Graphs page enabling a right-axis list, would not notice.
    CComboBoxOfIntegers* pList = List(nID);
    ASSERT_TRUE(pList->SelectItemData(value)) << nID << " " << value;
    emit pList->activated(pList->currentIndex());
  }
  // The page number has to be stored before the dialog is built, because the dialog takes its
  // first active page from there. Opening this way also makes the General page, which therefore
  // takes part in the OK of every test that uses this helper.
  void OpenOn(int nPage) {
    ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", nPage));
    Open();
  }
  // OK; true when the dialog closed accepted.
  bool PressOK() const {
    // Calls the same slot that an OK button leads to. A refused value leaves the dialog visible
    // and its result not Accepted, so both are checked: the answer is true only if the dialog took
    // the values and went away too.
    m_pDialog->accept();
    return m_pDialog->result() == QDialog::Accepted && !m_pDialog->isVisible();
  }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // dialog goes before the prompts and before the application that its widgets need while they are
  // being taken down.
  app_testing::CStartedApp m_started;
  platform::CScriptedUserPrompts m_prompts;
  std::unique_ptr<CDlgToolsOptions> m_pDialog;
};

// The sheet opens on the page last used; an index without a page leaves
// the first page shown. Only the first page and the opened one are made.
TEST_F(ToolsOptionsTest, ReopensOnThePageLastUsedAndMakesOnlyThePagesShown) {
  // The case with nothing stored has to stay first. Each pass ends by writing the active page, so
  // from the second pass on the key exists and the absent state could no longer be tested.
  const struct {
    std::optional<int> stored;
    int nActive;
  } cases[] = {
      {std::nullopt, kGeneral}, {kFormatting, kFormatting}, {kResampling, kResampling}, {7, kGeneral}, {-1, kGeneral}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-100));
    if (c.stored) {
      ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", *c.stored));
    }
    Open();
    EXPECT_EQ(m_pDialog->GetSheet().GetActiveIndex(), c.nActive);
    const auto& pages = m_pDialog->GetPages();
    for (int n = 0; n < static_cast<int>(pages.size()); ++n) {
      // With 3 remembered, pages 0 and 3 are made and the other ones are not. With 7 or -1 the
      // active page is 0, so a single page is made.
      EXPECT_EQ(pages[static_cast<std::size_t>(n)]->IsCreated(), n == kGeneral || n == c.nActive) << n;
    }
    m_pDialog->reject();
    // Cancel remembers the page as well, and it writes the page really shown: a stored 7 or -1 is
    // replaced by 0. The fallback of -100 matches no page, so a key that was never written fails
    // the check.
    EXPECT_EQ(App().ReadProfileInt("DlgOptions", "MostRecentTab", -100), c.nActive);
  }
}

// OK stores the pages that were shown, and nothing of the others; Cancel
// stores nothing.
TEST_F(ToolsOptionsTest, OnlyShownPagesStoreOnOKAndCancelStoresNothing) {
  Open();
  Type(CPageOptionsGeneral::kUserNameID, "ana");
  ShowPage(kFormatting);
  Type(3872, "5");
  // Both pages have been shown and edited by now, so either would have something to store. That
  // both keys are still absent afterwards is due to Cancel alone.
  m_pDialog->reject();
  EXPECT_EQ(Stored("UserName"), std::nullopt);
  EXPECT_EQ(Stored("DecimalsHWS"), std::nullopt);

  // The Cancel above left the Formatting page as the remembered one. Setting it back to General
  // makes the next dialog start with the first page alone, and the Formatting page is then made by
  // ShowPage.
  ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", kGeneral));
  Open();
  ShowPage(kFormatting);
  Type(3872, "5");
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(Stored("UserName"), "") << "the first page always stores";
  EXPECT_EQ(Stored("DecimalsHWS"), "5");
  // Nobody typed into this field. A shown page stores all its fields, not only the edited ones, so
  // the default of 3 that it displayed is written out as well.
  EXPECT_EQ(Stored("DecimalsPowerLawExponent"), "3");
  EXPECT_EQ(Stored("DownsampleMinDataCoverage3Hour"), std::nullopt) << "never shown";
  EXPECT_EQ(Stored("SDDownsampleMethod"), std::nullopt);
}

// A refused value keeps the sheet open on its page with the focus on the
// control, and no page stores anything until every shown page accepts.
TEST_F(ToolsOptionsTest, ARefusedValueKeepsTheSheetOpenAndNothingIsStored) {
  // The messages tell two failures apart. A text that cannot be read as an integer gets the plain
  // request, and so does 99999999999, which is too large for a 32-bit int; -1 can be read but lies
  // below the minimum, so its message names the bound.
  const struct {
    int nPage;
    int nEditID;
    const char* szText;
    const char* szMessage;
  } cases[] = {
      {kFormatting, 3890, "", "Please enter an integer."},
      {kFormatting, 3872, "-1", "Please enter an integer of at least 0."},
      {kFormatting, 3872, "99999999999", "Please enter an integer."},
      {kGeneral, CPageOptionsGeneral::kColocationID, "abc", "Please enter a number."},
      {kGeneral, CPageOptionsGeneral::kUndoRAMID, "", "Please enter a number."},
      {kResampling, 5544, "150", "Please enter a number between 0 and 100."},
      {kResampling, 5550, "-0.5", "Please enter a number between 0 and 100."},
      {kGraphs, CPageOptionsGraphs::kProfileHeightID, ".", "Please enter a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.nEditID) + " '" + c.szText + "'");
    Open();
    // A valid edit on the first page shows whether anything leaks into storage. Had the pages
    // stored one by one as they were checked, "ana" could already be written by the time a later
    // page refused its value.
    Type(CPageOptionsGeneral::kUserNameID, "ana");
    ShowPage(kFormatting);
    ShowPage(kResampling);
    // The Graphs page is shown last and is therefore active when OK is pressed. For a bad value on
    // another page the sheet has to switch back by itself: with 5544 set to 150 it must go from
    // page 2 to page 4.
    ShowPage(kGraphs);
    Type(c.nEditID, c.szText);
    // The answer is queued before OK, because the message box appears while accept is still
    // running and the test gets no turn in between.
    m_prompts.AnswerMessageBoxSaying(c.szMessage, EPromptAnswer::Ok);
    EXPECT_FALSE(PressOK());
    ASSERT_FALSE(m_prompts.GetQuestions().empty());
    EXPECT_EQ(m_prompts.GetQuestions().back().strText, c.szMessage);
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_EQ(m_pDialog->GetSheet().GetActiveIndex(), c.nPage);
    EXPECT_EQ(m_pDialog->focusWidget(), Control(c.nEditID));
    // The keys cover all four pages that were shown. They stay absent through the whole loop
    // because no case ever gets past its refusal and each one ends with Cancel, so an earlier case
    // cannot hide a store made by a later one.
    for (const char* key : {"UserName", "DecimalsHWS", "DownsampleMinDataCoverage3Hour", "ColocationThresholdInMetres",
                            "VerticalWindShearProfileHeight"}) {
      EXPECT_EQ(Stored(key), std::nullopt) << key;
    }
    m_pDialog->reject();
  }
}

// What the General page shows for stored values, and what OK stores.
TEST_F(ToolsOptionsTest, GeneralPageShowsAndStoresInTheStorageForms) {
  Open();
  // Nothing has been stored yet, so this first dialog shows the defaults. Closing it with Cancel
  // keeps the keys absent until the odd values are written below.
  EXPECT_TRUE(Control<QCheckBox>(CPageOptionsGeneral::kReloadID)->isChecked());
  EXPECT_EQ(Text(CPageOptionsGeneral::kUserNameID), "");
  EXPECT_EQ(Control<ui::CComboBoxOfIntegers>(CPageOptionsGeneral::kDisplaySettingsID)->currentText(), "<default>");
  EXPECT_EQ(Control<ui::CComboBoxOfIntegers>(CPageOptionsGeneral::kDisplaySettingsID)->count(), 1)
      << "a library folder that does not exist offers the default alone";
  EXPECT_EQ(Control<ui::CComboBoxOfIntegers>(CPageOptionsGeneral::kIECEditionID)->currentText(), "3rd edition (2005)");
  EXPECT_EQ(Control<ui::CComboBoxOfIntegers>(CPageOptionsGeneral::kWeibullFitID)->currentText(), "Maximum likelihood");
  EXPECT_EQ(Text(CPageOptionsGeneral::kColocationID), "1");
  EXPECT_TRUE(Control<QCheckBox>(CPageOptionsGeneral::kConfirmCancelID)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(CPageOptionsGeneral::kConfirmMergingID)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(CPageOptionsGeneral::kLimitCalibrationsID)->isChecked());
  EXPECT_EQ(Text(CPageOptionsGeneral::kUndoRAMID), "500");
  EXPECT_EQ(Text(CPageOptionsGeneral::kUndoDiskID), "50");
  m_pDialog->reject();

  // Values no item carries select the first; a name no longer in the
  // library selects the default; a switch stored as 2 reads as off.
  ASSERT_TRUE(App().WriteProfileInt("Settings", "DefaultWeibullFitAlgorithm", 7));
  // Zero is a value that an item really carries here, namely the 2nd edition. It must be found and
  // not mistaken for an unknown one like the 7 above, which falls back to the first item of its
  // list.
  ASSERT_TRUE(App().WriteProfileInt("Settings", "DefaultIECStandardSecondOrThirdEdition", 0));
  ASSERT_TRUE(App().WriteProfileString("Settings", "PreferredColumnDisplaySettings", "gone"));
  ASSERT_TRUE(App().WriteProfileInt("Settings", "ConfirmCancelInFlagWindows", 2));
  ASSERT_TRUE(App().WriteProfileString("Settings", "UndoStorageLimitDiskInMB", "-1.0000e+00"));
  Open();
  EXPECT_EQ(Control<ui::CComboBoxOfIntegers>(CPageOptionsGeneral::kWeibullFitID)->currentText(), "Maximum likelihood");
  EXPECT_EQ(Control<ui::CComboBoxOfIntegers>(CPageOptionsGeneral::kIECEditionID)->currentText(), "2nd edition (1999)");
  EXPECT_FALSE(Control<QCheckBox>(CPageOptionsGeneral::kConfirmCancelID)->isChecked());
  Control<QCheckBox>(CPageOptionsGeneral::kLimitCalibrationsID)->setChecked(true);
  Type(CPageOptionsGeneral::kUserNameID, "ana");
  Type(CPageOptionsGeneral::kUndoRAMID, "250.5");
  ASSERT_TRUE(PressOK());
  // OK writes what the page shows, not what it was given. The unknown 7 was shown as the first
  // item, whose value is 1, so opening the page and pressing OK replaces the 7; in the same way
  // "gone" becomes an empty name and the switch stored as 2 becomes 0.
  EXPECT_EQ(Stored("DefaultWeibullFitAlgorithm"), "1");
  EXPECT_EQ(Stored("DefaultIECStandardSecondOrThirdEdition"), "0");
  EXPECT_EQ(Stored("PreferredColumnDisplaySettings"), "");
  EXPECT_EQ(Stored("ConfirmCancelInFlagWindows"), "0");
  EXPECT_EQ(Stored("LimitCalibrationsToDirection"), "1");
  EXPECT_EQ(Stored("ReloadLastProject"), "1");
  // Decimal settings are kept as text in exponent form with four decimals, whatever form was
  // typed: 250.5 becomes 2.5050e+02. A test that compares stored text has to use this form, while
  // one that calls the getter can compare numbers.
  EXPECT_EQ(Stored("UndoStorageLimitRAMInMB"), "2.5050e+02");
  EXPECT_EQ(Stored("UndoStorageLimitDiskInMB"), "-1.0000e+00") << "a negative disk limit keeps the whole history";
  EXPECT_EQ(App().GetUserName(), "ana");
  EXPECT_TRUE(App().GetLimitCalibrationsToDirection());
  EXPECT_FLOAT_EQ(App().GetUndoStorageLimitRAMInMB(), 250.5f);
}

// The application keeps the colocation threshold after its first reading;
// the page's OK replaces the kept value, so no restart is needed.
TEST_F(ToolsOptionsTest, NewColocationThresholdHoldsAtOnce) {
  // This first reading is a needed step and not just a check of the default. It makes the
  // application keep 1.0, so the last line can pass only if OK replaced the kept value; without it
  // the getter might simply read the new text from storage.
  EXPECT_FLOAT_EQ(App().GetColocationThresholdInMetres(), 1.0f);
  Open();
  Type(CPageOptionsGeneral::kColocationID, "2.5");
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(Stored("ColocationThresholdInMetres"), "2.5000e+00");
  EXPECT_FLOAT_EQ(App().GetColocationThresholdInMetres(), 2.5f);
}

// The thirteen decimals: the engine's defaults, and what OK stores is what
// the engine answers next.
TEST_F(ToolsOptionsTest, FormattingPageShowsTheDefaultsAndStoresWhatTheEngineReadsNext) {
  ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", kFormatting));
  Open();
  // The texts are matched to the rows by position. A row added to or moved within GetRows needs
  // the same change here, and the list must not be shorter than the rows, since the loop runs over
  // the rows and indexes this vector.
  const std::vector<const char*> defaults{"3", "3", "3", "1", "1", "2", "1", "4", "1", "3", "1", "2", "3"};
  const auto& rows = CPageOptionsFormatting::GetRows();
  for (std::size_t n = 0; n < rows.size(); ++n) {
    EXPECT_EQ(Text(rows[n].m_nEditID), defaults[n]) << rows[n].m_szKey;
  }
  Type(3872, "12");
  Type(3890, "0");
  ASSERT_TRUE(PressOK());
  // Two of the fields were edited, one of them to 0, the smallest number allowed. The third getter
  // belongs to a field left alone and shows that storing its default of 4 does not alter the
  // answer.
  EXPECT_EQ(App().GetDecimalsHWS(), 12);
  EXPECT_EQ(App().GetDecimalsTemperature(), 0);
  EXPECT_EQ(App().GetDecimalsTI(), 4);
}

// Equal settings leave resampled data alone: relative 1e-4, zero's own
// bound, and not-a-number equal to nothing.
TEST(PageOptionsAveraging, SettingsCompareWithinARelativeTenThousandth) {
  // The comparison is a static function, so this test needs no application and no fixture. Worked
  // out: 50 and 50.00001 differ by 2e-7 of the value and count as equal, while 50 and 50.1 differ
  // by 2e-3 and do not. Against zero a relative bound would accept nothing else, yet 0.00005
  // passes and 0.001 fails.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double stored;
    double taken;
    bool bSame;
  } cases[] = {{50.0, 50.0, true},  {50.0, 50.00001, true}, {50.0, 50.1, false}, {0.0, 0.00005, true},
               {0.0, 0.001, false}, {0.00005, 0.0, true},   {nan, 50.0, false},  {50.0, nan, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CPageOptionsAveraging::IsSameSetting(c.stored, c.taken), c.bSame) << c.stored << " " << c.taken;
  }
}

// The Resampling page: defaults, what OK stores, and when it tells the
// opener that resampled data must go.
TEST_F(ToolsOptionsTest, ResamplingPageStoresAndTellsWhetherTheSettingsChanged) {
  // Each case changes one thing at most against the defaults. In the last one the text typed is
  // the default of 50 again, so the changed radio button alone has to account for the result.
  const struct {
    const char* szName;
    int nEditID;
    const char* szText;
    int nMethodID;  // the radio button to check; 0 none
    bool bChanged;
  } cases[] = {
      {"unchanged", 5544, "50", 0, false},
      {"within a ten-thousandth", 5544, "50.00001", 0, false},
      {"threshold", 5544, "50.1", 0, true},
      {"method only", 5544, "50", 5882, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", kResampling));
    Open();
    EXPECT_EQ(Text(5544), "50");
    EXPECT_EQ(Text(5538), "75");
    EXPECT_EQ(Text(5550), "90");
    EXPECT_TRUE(Control<QRadioButton>(5872)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(CPageOptionsAveraging::kTwoStageID)->isChecked());
    Type(c.nEditID, c.szText);
    if (c.nMethodID != 0) {
      Control<QRadioButton>(c.nMethodID)->setChecked(true);
    }
    ASSERT_TRUE(PressOK());
    // The dialog object outlives its closing, so its answer can still be read after OK. It tells
    // whether the values taken differ from those stored before, which is a separate matter from
    // whether they were written.
    EXPECT_EQ(m_pDialog->IsResamplingChanged(), c.bChanged);
    EXPECT_EQ(Stored("DownsampleMinDataCoverage24Hour"), "7.5000e+01") << "written whether changed or not";
    // Back to the defaults for the next case.
    for (const auto& range : CPageOptionsAveraging::GetRanges()) {
      // An empty text makes a threshold read as its default again, which the checks for 50, 75 and
      // 90 at the top of the next pass confirm.
      ASSERT_TRUE(App().WriteProfileString("Settings", range.m_szKey, ""));
    }
    // The value 1 belongs to the button 5872, which the next pass expects to find checked.
    ASSERT_TRUE(App().WriteProfileInt("Settings", "SDDownsampleMethod", 1));
  }
}

// Tools > Options from the view: a changed averaging drops every dataset's
// resampled frames and refreshes the windows once; a changed number of
// decimals refreshes nothing.
TEST_F(ToolsOptionsTest, ChangedAveragingDropsResampledDataAndRefreshesTheWindows) {
  aeolyx_engine_lib::CWorkbook workbook;
  ui::testing::ImportAsDataset(workbook, app_testing::GenericFile());
  aeolyx_engine_lib::CDataset& dataset = *workbook.GetAllDatasets().front();
  QWidget parent;
  const struct {
    int nPage;
    int nEditID;
    const char* szText;
    bool bRefreshed;
  } cases[] = {{kFormatting, 3872, "4", false}, {kResampling, 5538, "60", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nEditID);
    // Puts a resampled frame into the dataset by hand, so that there is something to lose. The
    // Formatting case must leave it there; the Resampling case then adds another and must end with
    // the list empty.
    aeolyx_engine_lib::testing::AddResampledFrame(dataset, "2020-01-01T00:00", aeolyx_engine_lib::kMicrosecondsPerDay,
                                                  3);
    // A new recorder for each pass starts counting at zero, so a refresh in one case cannot be
    // taken for one in the next. It has to be in place before the dialog runs.
    platform::testing::CMessageRecorder recorder(parent);
    ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", c.nPage));
    // The function acts as the user while the dialog is running: it edits the one field and
    // returns true for OK. It may hold the case by reference because the dialog is over before the
    // loop moves on.
    m_prompts.AnswerDialog([&c](QDialog& dialog) {
      ui::FindControlAs<QLineEdit>(dialog, c.nEditID)->setText(QString::fromUtf8(c.szText));
      return true;
    });
    EXPECT_EQ(ui::RunToolsOptionsDialog(workbook, &parent), ui::IDOK);
    // Messages still waiting in the queue are delivered before the count. Otherwise a late refresh
    // would be missed, and the case that expects none would pass for the wrong reason.
    app_testing::Drain();
    EXPECT_EQ(dataset.m_lstResampledDataFrames.empty(), c.bRefreshed);
    EXPECT_EQ(std::count(recorder.m_messages.begin(), recorder.m_messages.end(), platform::WMU_REFRESH),
              c.bRefreshed ? 1 : 0);
  }
  EXPECT_EQ(App().GetDownsampleMinDataCoverage24Hour(), 60.0f);

  // An empty workbook is refreshed all the same.
  aeolyx_engine_lib::CWorkbook empty;
  // The typed 65 has to differ from the 60 that the loop left in storage. Typing 60 again would
  // count as the same setting and no refresh would follow.
  platform::testing::CMessageRecorder recorder(parent);
  m_prompts.AnswerDialog([](QDialog& dialog) {
    ui::FindControlAs<QLineEdit>(dialog, 5538)->setText(QStringLiteral("65"));
    return true;
  });
  EXPECT_EQ(ui::RunToolsOptionsDialog(empty, &parent), ui::IDOK);
  app_testing::Drain();
  EXPECT_EQ(std::count(recorder.m_messages.begin(), recorder.m_messages.end(), platform::WMU_REFRESH), 1);
}

// The Shear page: the lists' items by row, the first item for a value no
// item carries, and what OK stores.
TEST_F(ToolsOptionsTest, ShearPageOffersEachRowItsTablesAndStoresTheChosenItems) {
  // Type 6 is offered by three of the four table lists below but not by 3038, whose values end at
  // 4. That list therefore shows its first item, and OK later stores 0 in place of the 6.
  ASSERT_TRUE(App().WriteProfileInt("Settings", "DefaultShearLookupTableTypeDirection", 6));
  ASSERT_TRUE(App().WriteProfileInt("Settings", "DefaultSAMSpeed", 3));
  OpenOn(kShear);
  EXPECT_EQ(List(CPageOptionsShear::kShearLawID)->currentText(), "Power law");
  EXPECT_EQ(List(CPageOptionsShear::kAggregationID)->currentText(), "Aggregate profile - MoMM");
  EXPECT_EQ(List(CPageOptionsShear::kAggregationID)->currentIndex(), 1);
  // An item's value is not its place in the list: the stored 3 selects the item at index 1. Code
  // that used the index as the value would store a different aggregation.
  EXPECT_EQ(ItemData(CPageOptionsShear::kAggregationID), (std::vector<std::int64_t>{2, 3, 0, 1}));
  const struct {
    int nMethodID;
    const char* szMethod;
    int nTableID;
    const char* szTable;
    std::vector<std::int64_t> tables;
  } rows[] = {
      {3248, "calculated in each time step", 3030, "by month and hour of day", {0, 1, 2, 3, 7, 4, 5, 6, 8}},
      {3250, "from lookup table", 3032, "constant", {0, 1, 2, 3, 4, 5, 6}},
      {3254, "from lookup table", 3038, "constant", {0, 1, 2, 3, 4}},
      {3252, "from lookup table", 3036, "constant", {0, 1, 2, 3, 4, 5, 6}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.nTableID);
    EXPECT_EQ(List(row.nMethodID)->currentText(), row.szMethod);
    EXPECT_EQ(List(row.nTableID)->currentText(), row.szTable);
    EXPECT_EQ(ItemData(row.nTableID), row.tables);
  }
  // The value 8 occurs only in the first of the four table lists, so reading it back through the
  // speed getter also shows that the rows are not mixed up when they are stored.
  Choose(3030, 8);
  Choose(CPageOptionsShear::kShearLawID, 0);
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(Stored("DefaultShearLookupTableTypeDirection"), "0") << "a table direction does not offer";
  EXPECT_EQ(App().GetDefaultShearLookupTableTypeSpeed(), 8);
  EXPECT_EQ(App().GetDefaultShearProfileLogLawOrPowerLaw(), 0);
  EXPECT_EQ(App().GetDefaultSAMSpeed(), 3);
  EXPECT_EQ(App().GetDefaultShearEvaluationMethodSpeedSD(), 1);
}

// The Graphs page: defaults, the right-axis lists following the left ones
// without disturbing the page's other edits, and the storage forms.
TEST_F(ToolsOptionsTest, GraphsPageShowsTheDefaultsAndATimeSeriesChoiceKeepsOtherEdits) {
  OpenOn(kGraphs);
  EXPECT_EQ(List(CPageOptionsGraphs::kSectorsID)->currentText(), "16");
  EXPECT_EQ(Text(CPageOptionsGraphs::kProfileHeightID), "100");
  EXPECT_FALSE(Control<QCheckBox>(CPageOptionsGraphs::kHideWatermarksID)->isChecked());
  // The lists come in pairs, left axis and then right axis. A right list is disabled while its
  // left one is at none, so indexes 1 and 3 are off; the left list at index 4 shows type 3, which
  // leaves its partner at index 5 enabled.
  const std::vector<std::int64_t> shown{0, 0, 0, 0, 3, 0};
  const std::vector<bool> enabled{true, false, true, false, true, true};
  for (std::size_t n = 0; n < CPageOptionsGraphs::kAxes; ++n) {
    const int nID = CPageOptionsGraphs::GetAxes()[n].m_nListID;
    // Starts at a value no list is expected to show. If the reading failed, a start of 0 would
    // look just like a list set to none.
    std::int64_t type = -1;
    EXPECT_TRUE(List(nID)->GetSelectedItemData(type)) << nID;
    EXPECT_EQ(type, shown[n]) << nID;
    EXPECT_EQ(List(nID)->isEnabled(), enabled[n]) << nID;
    EXPECT_EQ(List(nID)->itemText(0), "<none>");
  }
  // Typed before a time series choice, kept after it.
  Type(CPageOptionsGraphs::kProfileHeightID, "200");
  Choose(CPageOptionsGraphs::kSectorsID, 36);
  Control<QCheckBox>(CPageOptionsGraphs::kHideWatermarksID)->setChecked(true);
  // Goes through one pair both ways. A type on the left enables the right list, which is then
  // given a type too; setting the left one back to none must clear the right one as well as
  // disable it, or a hidden right axis would be stored.
  Choose(1002, 3);
  EXPECT_TRUE(List(1003)->isEnabled());
  Choose(1003, 3);
  Choose(1002, 0);
  EXPECT_FALSE(List(1003)->isEnabled());
  EXPECT_EQ(List(1003)->currentText(), "<none>");
  EXPECT_FALSE(List(1001)->isEnabled()) << "other rows untouched";
  EXPECT_TRUE(List(1005)->isEnabled());
  EXPECT_EQ(Text(CPageOptionsGraphs::kProfileHeightID), "200");
  EXPECT_EQ(List(CPageOptionsGraphs::kSectorsID)->currentText(), "36");
  EXPECT_TRUE(Control<QCheckBox>(CPageOptionsGraphs::kHideWatermarksID)->isChecked());
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(Stored("VerticalWindShearProfileHeight"), "2.0000e+02");
  EXPECT_EQ(Stored("ShowWatermarks"), "0") << "stored as the opposite of the box";
  EXPECT_EQ(App().GetDefaultWindRoseDirectionSectors(), 36);
  // The right axis was set to 3 for a while and is stored as 0, because it was cleared along with
  // its left one. The bottom graph, which nobody touched, keeps its default of 3.
  EXPECT_EQ(App().GetTimeSeriesMiddleGraphRightYAxis(), 0);
  EXPECT_EQ(App().GetTimeSeriesBottomGraphLeftYAxis(), 3);

  // A type no item carries selects nothing, and nothing stores 0; a height
  // below 10 is raised to 10; a sector count not offered shows the first.
  ASSERT_TRUE(App().WriteProfileInt("Settings", "TimeSeriesTopGraphLeftYAxis", 9999));
  ASSERT_TRUE(App().WriteProfileInt("Settings", "DefaultWindRoseDirectionSectors", 10));
  ASSERT_TRUE(App().WriteProfileInt("Settings", "ShowWatermarks", 1));
  OpenOn(kGraphs);
  EXPECT_EQ(List(1000)->currentIndex(), -1);
  // Having nothing selected on the left is not the same as having none selected: the right list
  // stays enabled here, whereas choosing none switched it off above.
  EXPECT_TRUE(List(1001)->isEnabled());
  EXPECT_EQ(List(CPageOptionsGraphs::kSectorsID)->currentText(), "4");
  EXPECT_FALSE(Control<QCheckBox>(CPageOptionsGraphs::kHideWatermarksID)->isChecked());
  Type(CPageOptionsGraphs::kProfileHeightID, "5");
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(Stored("TimeSeriesTopGraphLeftYAxis"), "0");
  EXPECT_EQ(Stored("VerticalWindShearProfileHeight"), "1.0000e+01");
  EXPECT_EQ(Stored("ShowWatermarks"), "1");
}

// The Folders page: a browse button stores the page's values at once;
// what the picker chose is stored only by the next OK or browse.
TEST_F(ToolsOptionsTest, FoldersPageBrowseStoresThePageAndThePickedFolderWaitsForOK) {
  const std::string data = App().GetCommonAppDataFolder();
  OpenOn(kFolders);
  const struct {
    int nEditID;
    std::string shown;
  } defaults[] = {{1732, data + "/ColumnDisplaySettings"},
                  {4184, data + "/Favorites/Flags"},
                  {4180, data + "/Favorites/FlagRules"},
                  {6962, data + "/WindTurbines/User"},
                  {6472, ""},
                  {6760, ""},
                  {5578, data + "/NRG/Aeolyte.nec"},
                  {7102, ""}};
  for (const auto& d : defaults) {
    EXPECT_EQ(Text(d.nEditID).toStdString(), d.shown) << d.nEditID;
  }
  EXPECT_TRUE(Control<QCheckBox>(CPageOptionsFolders::kIgnoreSiteFilesID)->isChecked());

  Type(7102, "/opt/zephir/zph2csv");
  // The picker is answered as cancelled. The typed path must be stored nevertheless, which shows
  // that the click stores the page before it asks for a folder and does not depend on the answer.
  m_prompts.AnswerFolder(std::nullopt);
  ui::FindControlAs<QAbstractButton>(*m_pDialog, 1238)->click();
  // Typed between the two clicks, so only the second click can have stored it. The same text must
  // also turn up as the folder where the picker starts.
  Type(4184, "/typed/after/the/click");
  m_prompts.AnswerFolder("/srv/flags");
  ui::FindControlAs<QAbstractButton>(*m_pDialog, 1242)->click();
  EXPECT_EQ(Text(4184), "/srv/flags");
  ASSERT_EQ(m_prompts.GetQuestions().size(), 2u);
  EXPECT_EQ(m_prompts.GetQuestions()[1].strTitle, "Browse to the folder containing favorite flags");
  EXPECT_EQ(m_prompts.GetQuestions()[1].strInitialPath, "/typed/after/the/click");
  // Cancel gives up what has not been stored yet, here the picked /srv/flags that stands in the
  // box. What the two clicks wrote is not taken back, so the next dialog shows the typed folder
  // again.
  m_pDialog->reject();
  EXPECT_EQ(App().GetZPH2CSVLocation(), "/opt/zephir/zph2csv") << "stored by the first click";
  EXPECT_EQ(App().GetFavoriteFlagsFolder(), "/typed/after/the/click") << "stored by the second click, before picking";

  OpenOn(kFolders);
  EXPECT_EQ(Text(4184), "/typed/after/the/click");
  Type(7102, "");
  // This button asks for a file and not for a folder, so the other kind of answer has to be
  // queued. The picked path only fills its box; the OK that follows stores it.
  m_prompts.AnswerOpenFiles({"/opt/nrg/sympro"});
  ui::FindControlAs<QAbstractButton>(*m_pDialog, 1234)->click();
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(Stored("ZPH2CSVLocation"), "") << "an empty text is stored as typed";
  EXPECT_EQ(App().GetSymPROLocation(), "/opt/nrg/sympro");
}

// The Advanced page: the defaults, the storing check boxes, logging in
// memory only, and the cut-off date at the start of its day.
TEST_F(ToolsOptionsTest, AdvancedPageStoresOnItsCheckBoxesAndKeepsLoggingInMemory) {
  OpenOn(kAdvanced);
  EXPECT_EQ(Text(CPageOptionsAdvanced::kShadedWidthID), "30");
  EXPECT_EQ(Text(CPageOptionsAdvanced::kTimeoutID), "30");
  const std::pair<int, bool> checks[] = {{CPageOptionsAdvanced::kMoMMFactorsID, true},
                                         {CPageOptionsAdvanced::kSiteTemplatesID, false},
                                         {CPageOptionsAdvanced::kTwoStepSaveID, false},
                                         {CPageOptionsAdvanced::kLoggingID, false},
                                         {CPageOptionsAdvanced::kSynthTemperatureID, true},
                                         {CPageOptionsAdvanced::kSynthPressureID, true},
                                         {CPageOptionsAdvanced::kBKROID, false},
                                         {CPageOptionsAdvanced::kIgnoreLTBeforeID, false},
                                         {CPageOptionsAdvanced::kDatabaseUserID, true},
                                         {CPageOptionsAdvanced::kUseWebpageID, false}};
  for (const auto& [nID, bChecked] : checks) {
    EXPECT_EQ(Control<QCheckBox>(nID)->isChecked(), bChecked) << nID;
  }
  EXPECT_EQ(List(CPageOptionsAdvanced::kCalibrationActionID)->currentText(),
            "store constants without changing time series data");
  EXPECT_EQ(Control<ui::CAeolyxDateCtrl>(CPageOptionsAdvanced::kIgnoreLTDateID)->date(), QDate(2002, 1, 1));
  EXPECT_FALSE(Control<ui::CAeolyxDateCtrl>(CPageOptionsAdvanced::kIgnoreLTDateID)->isEnabled());
  EXPECT_FALSE(Control(CPageOptionsAdvanced::kWebpageID)->isEnabled());

  Type(CPageOptionsAdvanced::kShadedWidthID, "45");
  // The date is set by code, which works although the control is still disabled. The time of 15:30
  // is given on purpose: the stored date has to come out as 00:00 of the same day.
  Control<ui::CAeolyxDateCtrl>(CPageOptionsAdvanced::kIgnoreLTDateID)
      ->setDateTime(QDateTime(QDate(2015, 3, 4), QTime(15, 30)));
  // A real click is needed because Qt sends the clicked signal for it, while setChecked sends only
  // toggled. The click stores the whole page, including the width of 45 and the date set just
  // before.
  Control<QCheckBox>(CPageOptionsAdvanced::kUseWebpageID)->click();
  EXPECT_TRUE(Control(CPageOptionsAdvanced::kWebpageID)->isEnabled());
  m_pDialog->reject();
  EXPECT_EQ(App().GetDefaultShadedSegmentWidth(), 45) << "stored by the click, kept on Cancel";
  EXPECT_TRUE(App().GetUseWebpageForDBDatasetPage());
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(App().GetIgnoreLTALTDataBeforeDate()), "2015-03-04T00:00");

  OpenOn(kAdvanced);
  Control<QCheckBox>(CPageOptionsAdvanced::kLoggingID)->setChecked(true);
  ASSERT_TRUE(PressOK());
  EXPECT_TRUE(App().GetLoggingEnabled());
  // The fallback of -1 comes back only if the key does not exist, so a stored 0 would fail here as
  // well as a stored 1.
  EXPECT_EQ(App().ReadProfileInt("Settings", "LoggingEnabled", -1), -1) << "never stored";
  // The switch took effect in the running application, so the test turns logging off again before
  // it ends.
  App().SetLoggingEnabled(false);
}

// The refresh after a changed averaging goes through the real resampling
// of the mast file: its first, partly covered day has no daily mean at
// the default 75 %, and one at 5 % once the kept daily frame is gone.
TEST_F(ToolsOptionsTest, ChangedCoverageGivesNewDailyMeansWithoutARestart) {
  aeolyx_engine_lib::CWorkbook workbook;
  aeolyx_engine_lib::CDataset& dataset = ui::testing::ImportAsDataset(workbook, app_testing::GenericFile());
  const aeolyx_engine_lib::CTimeContext daily(date_time_functions::ParseISO8601DateTime("2016-09-01T00:00"),
                                              aeolyx_engine_lib::kMicrosecondsPerDay);
  // Asks the dataset anew each time and returns the first value of one column. A missing frame or
  // column is reported and gives 0, which the final check for a value above 0 rejects too.
  const auto firstDailyMean = [&dataset, &daily] {
    aeolyx_engine_lib::CDataFrame* pFrame = dataset.GetResampledDataFrame(daily);
    EXPECT_NE(pFrame, nullptr);
    const aeolyx_engine_lib::CDataColumn* pColumn = pFrame != nullptr ? pFrame->FindColumnByID("Spd80mN") : nullptr;
    EXPECT_NE(pColumn, nullptr);
    return pColumn != nullptr && !pColumn->GetValues().empty() ? pColumn->GetValues().front() : 0.0f;
  };
  // This call does more than check the value: it makes the dataset compute the daily frame and
  // keep it. If the dialog did not drop that frame, the second call would return the same missing
  // value.
  EXPECT_EQ(firstDailyMean(), aeolyx_engine_lib::MissingValue) << "too little of the first day at 75 %";
  QWidget parent;
  platform::testing::CMessageRecorder recorder(parent);
  ASSERT_TRUE(App().WriteProfileInt("DlgOptions", "MostRecentTab", kResampling));
  m_prompts.AnswerDialog([](QDialog& dialog) {
    ui::FindControlAs<QLineEdit>(dialog, 5538)->setText(QStringLiteral("5"));
    return true;
  });
  EXPECT_EQ(ui::RunToolsOptionsDialog(workbook, &parent), ui::IDOK);
  app_testing::Drain();
  EXPECT_EQ(std::count(recorder.m_messages.begin(), recorder.m_messages.end(), platform::WMU_REFRESH), 1);
  // Nothing was imported again and the application was not restarted. The frame is computed anew
  // from the same data, and the lower threshold of 5 alone turns the missing first day into a
  // mean.
  const float after = firstDailyMean();
  EXPECT_NE(after, aeolyx_engine_lib::MissingValue);
  EXPECT_GT(after, 0.0f);
}

// The column display settings offered are the library folder's, the
// folder the Folders page stores; the chosen name is what the library
// gives new datasets next.
TEST_F(ToolsOptionsTest, PreferredColumnDisplaySettingsComeFromTheStoredLibraryFolder) {
  // Writes one small settings file for each name into a folder of the scratch home and returns its
  // full path. Each stream is a temporary that closes at the end of its statement, so the files
  // are complete before a page reads them.
  const auto writeLibrary = [this](const std::string& folder, std::initializer_list<const char*> names) {
    std::filesystem::create_directories(m_started.Path(folder));
    for (const char* szName : names) {
      std::ofstream(m_started.Path(folder + "/" + szName + ".xml"))
          << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar>\n<column_display_settings>\n<name>" << szName
          << "</name>\n</column_display_settings>\n</virarurar>\n";
    }
    return m_started.Path(folder);
  };
  const std::string first = writeLibrary("first", {"Alpha", "Beta"});
  const std::string second = writeLibrary("second", {"Gamma"});
  OpenOn(kFolders);
  Type(1732, first.c_str());
  ASSERT_TRUE(PressOK());

  OpenOn(kGeneral);
  CComboBoxOfIntegers* pList = List(CPageOptionsGeneral::kDisplaySettingsID);
  // Three items are the default plus the two files of the first folder. The default stands at
  // index 0 and findText gives -1 for an unknown text, so a real name has to be found at 1 or
  // above.
  ASSERT_EQ(pList->count(), 3);
  const int nBeta = pList->findText(QStringLiteral("Beta"));
  ASSERT_GE(nBeta, 1);
  pList->setCurrentIndex(nBeta);
  ASSERT_TRUE(PressOK());
  EXPECT_EQ(App().GetPreferredColumnDisplaySettings(), "Beta");
  // Reads through a library object made here from the stored folder, not through the page. That
  // proves the name and the folder work together for a reader that knows nothing of the dialog.
  const auto [preferred, bFound] =
      aeolyx_engine_lib::CColumnDisplaySettingsLibrary(App().GetColumnDisplaySettingsFolder()).GetPreferredSettings();
  EXPECT_TRUE(bFound);
  EXPECT_EQ(preferred.m_strName, "Beta");

  // The preferred name is still Beta when the folder changes. The second folder holds Gamma alone,
  // so the list has two items and the kept name matches neither; the page then shows the default.
  OpenOn(kFolders);
  Type(1732, second.c_str());
  ASSERT_TRUE(PressOK());
  OpenOn(kGeneral);
  EXPECT_EQ(List(CPageOptionsGeneral::kDisplaySettingsID)->count(), 2);
  EXPECT_EQ(List(CPageOptionsGeneral::kDisplaySettingsID)->itemText(1), "Gamma");
  EXPECT_EQ(List(CPageOptionsGeneral::kDisplaySettingsID)->currentText(), "<default>") << "Beta is not in this folder";
}

// The program's Tools commands open their dialogs, with or without data,
// each keeping its placement under its own name.
TEST_F(ToolsOptionsTest, ToolsCommandsOpenTheirDialogsWithTheirPlacements) {
  ui::CAnalysisWindowFactory windows;
  RegisterWindowFamilies(windows);
  aeolyx_engine_lib::CWorkbook workbook;
  QWidget parent;
  const struct {
    int nCommandID;
    const char* szTitle;
    const char* szPlacement;
  } cases[] = {
      {command_ids::ID_TOOLS_OPTIONS, "Options", "WindowPlacement-Options"},
      {command_ids::ID_TOOLS_STANDARD_ATMOSPHERE, "Standard Atmosphere Tool", "WindowPlacement-StandardAtmosphere"},
      {command_ids::ID_TOOLS_WIND_TURBINE_LIBRARY, "Wind Turbine Library", "WindowPlacement-WindTurbineLibrary"},
      {command_ids::ID_TOOLS_EXTREME_WIND, "Extreme Wind Tool", "WindowPlacement-ToolsExtremeWind"},
      {command_ids::ID_TOOLS_WIND_TURBINE_OUTPUT_ESTIMATOR, "Wind Turbine Output Estimator Tool",
       "WindowPlacement-WindTurbineLibrary"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szTitle);
    EXPECT_TRUE(windows.IsCommandAvailable(c.nCommandID, workbook)) << "an empty workbook";
    std::string placement;
    // The placement name is copied while the dialog still exists. The cast to a reference throws
    // if the dialog is of another kind, and returning false closes it as cancelled. The string is
    // new for each command, so one left from the command before cannot pass.
    m_prompts.AnswerDialog([&placement](QDialog& dialog) {
      placement = dynamic_cast<ui::CSmartDialog&>(dialog).m_strPlacementSection;
      return false;
    });
    windows.RunCommandDialog(c.nCommandID, {workbook, &parent});
    ASSERT_FALSE(m_prompts.GetQuestions().empty());
    EXPECT_EQ(m_prompts.GetQuestions().back().strTitle, c.szTitle);
    EXPECT_EQ(placement, c.szPlacement);
  }
}

// In the program's font every caption of every page has the room it
// needs (the pictures under a real X server check the same).
TEST_F(ToolsOptionsTest, EveryPageShowsItsCaptionsWholeInTheProgramsFont) {
  // The font is set before the dialog is built, so that the pages are laid out with it. Measured
  // in another font, a caption could fit here and still be cut in the program.
  const ui::testing::CProgramFontGuard font;
  Open();
  // Each page has to be shown first, since the pages are made only then. Taking the number from
  // the sheet means a page added later is checked without a change here.
  for (int nPage = 0; nPage < m_pDialog->GetSheet().GetPageCount(); ++nPage) {
    ShowPage(nPage);
    // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
    // the captions that were cut.
    EXPECT_EQ(ui::testing::CutTexts(*m_pDialog), std::vector<std::string>{}) << nPage;
  }
}

}  // namespace
