/*
 * Drives the representative year window as a user would, with key presses and clicks, and compares
 * what it shows with the figures of the comparison unit behind it. The fixture imports the demo
 * mast, opens the window on it and puts scripted answers in place of message boxes and file
 * dialogs; an answer has to be queued before the click that asks for it. Most tests then tick
 * columns, type the number of years, generate, and look at plots, tables or exported files. The
 * last two tests build their own records, to check when a year is labelled as not representative.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/grid_formatter.h"
#include "engine/views/data_column_spy.h"
#include "grids/grid_formatted_data.h"
#include "grids/grid_representative_year_dataset.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/window_message_event.h"
#include "platform/window_messages.h"
#include "widgets/status/popup_status.h"
#include "engine/vocabulary/time/date_range.h"
#include "plotting/plot_settings.h"
#include "plotting/triple_plot_graph_data.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/visibility_settings.h"
#include "widgets/controls/color_controls.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/triple_ts_plot_with_legend.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "plotting/plot_dmap.h"
#include "ui/plots/plot_monthly_means.h"
#include "ui/plots/plot_multiple_pdf.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "ui/analysis/program_shear_defaults_test_helper.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_representative_year.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/generated_masts_test_helper.h"

namespace ui {
namespace {

namespace fs = std::filesystem;
using aeolyx_engine_lib::CVizadivaRepresentativeYearComparison;
using aeolyx_engine_lib::SRepresentativeYearColumnComparison;
using Window = CDlgAnalyzeRepresentativeYear;

// Master mode (the years edit and "Save Aeolyx") while it lives.
class CRepresentativeYearMaster final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  // The engine holds one pointer to its preferences, and this object puts itself there. The
  // destructor sets null instead of an earlier pointer, so two such objects must not overlap in
  // life.
  CRepresentativeYearMaster() { aeolyx_engine_lib::SetUserPreferences(this); }
  ~CRepresentativeYearMaster() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  bool GetMaster() const override { return true; }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
};

// A file that cannot be opened gives an empty list, so an export that was never written shows up
// as a difference in a comparison of lines.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Reads the number behind each item, in the order of the list, so tests compare display codes and
// do not depend on the item texts.
std::vector<std::int64_t> Offered(const CComboBoxOfIntegers& combo) {
  std::vector<std::int64_t> items;
  for (int i = 0; i < combo.count(); ++i) {
    items.push_back(combo.itemData(i).toLongLong());
  }
  return items;
}

// The demo mast's logger file; two years generated from it on the hourly
// grid.
class RepresentativeYearWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The import comes first because the window fills its column list from the workbook when it is
    // made and refreshed.
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_REPRESENTATIVE_YEAR, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    SetApplicationPrompts(&m_prompts);
    // The process ID keeps test programs that run at the same time out of each other's folders.
    // Tests within one process use the same name in turn, as TearDown removes the folder after
    // each.
    m_folder = fs::temp_directory_path() / ("representative_year_window_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override {
    // The window goes first, while the prompts and the workbook it may use are still there.
    m_pWindow.reset();
    SetApplicationPrompts(nullptr);
    fs::remove_all(m_folder);
  }

  // Ticks columns and never unticks any, so calls add up: {"Spd60mN", "T2m"} and later {"Spd40mN"}
  // leave three ticked. An ID that the list lacks is passed over without a failure.
  void Check(const std::vector<std::string>& columnIDs) {
    CCheckboxListOfColumns& list = *m_pWindow->GetColumnList();
    for (int i = 0; i < list.count(); ++i) {
      for (const std::string& id : columnIDs) {
        if (list.GetColumnKey(i).m_sColumnID == id) {
          list.item(i)->setCheckState(Qt::Checked);
        }
      }
    }
  }
  static void Type(QLineEdit& edit, const char* text) {
    // With the old text selected, the first key replaces it. The keys arrive one by one, so the
    // window also sees the values on the way: "1441" passes through "1", "14" and "144".
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromLatin1(text));
  }
  // Returns when the run has ended, so tests look at the result straight after it. Qt gives no
  // click to a disabled button, and some tests use that to show that nothing runs.
  void Generate() { QTest::mouseClick(m_pWindow->GetGenerateButton(), Qt::LeftButton); }
  // Checks two columns and generates two years.
  void GenerateTwoColumns() {
    Check({"Spd60mN", "T2m"});
    Type(*m_pWindow->GetYearsEdit(), "2");
    Generate();
    // A failed ASSERT in a helper leaves the helper only; the test that called it goes on.
    ASSERT_TRUE(m_pWindow->IsReady());
  }
  // The reference leads to the unit the window holds now. A change of the dataset selection
  // replaces that unit, so values needed afterwards have to be copied first.
  const CVizadivaRepresentativeYearComparison& Unit() const { return *m_pWindow->GetComparison(); }
  void ChooseColumn(const std::string& id) {
    CComboBoxOfColumns& combo = *m_pWindow->GetResultColumnCombo();
    for (int i = 0; i < combo.count(); ++i) {
      // GetSelectedColumnKey reads the current item, so the combo is stepped through its items to
      // find the ID. Choose then makes the actual choice, as the tests expect the window to react
      // to it.
      combo.setCurrentIndex(i);
      if (combo.GetSelectedColumnKey().m_sColumnID == id) {
        testing::Choose(combo, i);
        return;
      }
    }
    // Reached with the combo left on its last item, when no item has the ID.
    ADD_FAILURE() << id << " not offered";
  }
  void ChooseDisplay(int nDisplay) {
    CComboBoxOfIntegers& combo = *m_pWindow->GetDisplayCombo();
    // findData gives -1 for a display that is not offered for the chosen column, and the test then
    // fails here instead of choosing nothing.
    const int nIndex = combo.findData(nDisplay);
    ASSERT_GE(nIndex, 0) << nDisplay;
    testing::Choose(combo, nIndex);
  }

  // Declared first, so it is made before the workbook and the window and destroyed after them: the
  // master preferences hold for their whole life.
  CRepresentativeYearMaster m_preferences;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<Window> m_pWindow;
  platform::CScriptedUserPrompts m_prompts;
  fs::path m_folder;
};

TEST_F(RepresentativeYearWindow, GeneratesOnlyForNewSettingsAndShowsResultsOnlyForTheGeneratedOnes) {
  EXPECT_FALSE(m_pWindow->GetGenerateButton()->isEnabled()) << "no column checked";
  EXPECT_FALSE(m_pWindow->GetDisplayCombo()->isVisible());
  EXPECT_EQ(m_pWindow->GetTimeStepEdit()->text(), "60");
  Check({"Spd60mN", "T2m"});
  EXPECT_TRUE(m_pWindow->GetGenerateButton()->isEnabled());
  EXPECT_FALSE(m_pWindow->GetExportButton()->isEnabled()) << "nothing generated";
  Type(*m_pWindow->GetYearsEdit(), "2");
  Generate();
  ASSERT_TRUE(m_pWindow->IsReady());
  EXPECT_FALSE(m_pWindow->GetGenerateButton()->isEnabled()) << "the settings are the generated ones";
  EXPECT_TRUE(m_pWindow->GetExportButton()->isEnabled());
  EXPECT_TRUE(m_pWindow->GetSaveButton()->isVisible());
  EXPECT_TRUE(m_pWindow->GetTimeSeriesPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetComparisonGrid()->isVisible());
  // The unit's settings list the ticked columns and the years as typed, which shows that the run
  // took them from the controls.
  EXPECT_EQ(Unit().m_Settings.m_aidColumns, (std::vector<std::string>{"Spd60mN", "T2m"}));
  EXPECT_EQ(Unit().m_Settings.m_iYears, 2);

  // A change of the time step or the years hides every result; the
  // value typed back shows them again without a new generation.
  struct SEdit {
    QLineEdit* pEdit;
    const char* changed;
    const char* original;
  };
  // Both changed values are valid ones, so Generate has to become available for them. No run is
  // started between the change and the value typed back: the window becomes ready again only
  // because its settings match the generated ones.
  for (const SEdit& e : {SEdit{m_pWindow->GetTimeStepEdit(), "30", "60"}, SEdit{m_pWindow->GetYearsEdit(), "3", "2"}}) {
    Type(*e.pEdit, e.changed);
    EXPECT_FALSE(m_pWindow->IsReady()) << e.changed;
    EXPECT_FALSE(m_pWindow->GetComparisonGrid()->isVisible()) << e.changed;
    EXPECT_FALSE(m_pWindow->GetTimeSeriesPlot()->isVisible()) << e.changed;
    EXPECT_FALSE(m_pWindow->GetDisplayCombo()->isVisible()) << e.changed;
    EXPECT_TRUE(m_pWindow->GetGenerateButton()->isEnabled()) << e.changed;
    Type(*e.pEdit, e.original);
    EXPECT_TRUE(m_pWindow->IsReady()) << e.original;
    EXPECT_TRUE(m_pWindow->GetComparisonGrid()->isVisible()) << e.original;
    EXPECT_FALSE(m_pWindow->GetGenerateButton()->isEnabled()) << e.original;
  }

  // "Select all" with every column checked unchecks them all.
  m_pWindow->GetColumnList()->CheckAllEnabled();
  QCheckBox& selectAll = *m_pWindow->GetSelectAllBox();
  // A check box takes clicks on its box and its text, not on the empty space beside them. The
  // middle of a wide box, where a click lands by default, could miss both.
  QTest::mouseClick(&selectAll, Qt::LeftButton, {}, QPoint(8, selectAll.height() / 2));  // on its box
  EXPECT_TRUE(m_pWindow->GetColumnList()->GetCheckedColumnKeys().empty());
  EXPECT_FALSE(m_pWindow->GetGenerateButton()->isEnabled());
}

// The same record gives the same year on every run: its calendar year and
// its values.
// A refresh after a change to the workbook keeps the columns the user
// ticked while they are listed; a ticked column that is gone goes with it.
TEST_F(RepresentativeYearWindow, ARefreshKeepsTheTickedColumnsThatAreStillListed) {
  // The column is removed from the workbook's frame directly, without the window knowing, and the
  // refresh message is what makes it read its columns again. One column is still ticked
  // afterwards, so Generate stays available.
  Check({"Spd60mN", "T2m"});
  CCheckboxListOfColumns& list = *m_pWindow->GetColumnList();
  // A copy of the keys from before the removal. The check after the refresh takes the first of
  // them to be the speed's, so it relies on the list showing Spd60mN ahead of T2m.
  const std::vector<aeolyx_engine_lib::TriKey> ticked = list.GetCheckedColumnKeys();
  ASSERT_EQ(ticked.size(), 2u);
  aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetFirstDataset()->m_pDataFrame;
  ASSERT_TRUE(aeolyx_engine_lib::CDataFrameChangerBasic(frame).RemoveColumn("T2m"));
  platform::SendWindowMessage(m_pWindow.get(), platform::WMU_REFRESH);
  EXPECT_EQ(list.GetCheckedColumnKeys(), std::vector<aeolyx_engine_lib::TriKey>{ticked.front()});
  EXPECT_TRUE(m_pWindow->GetGenerateButton()->isEnabled());
}

// Generates twice from the same record and compares the start of the year and every value, exactly
// and without a tolerance. A random choice that differs from run to run would fail it.
TEST_F(RepresentativeYearWindow, TheSameRecordGivesTheSameYear) {
  GenerateTwoColumns();
  const aeolyx_engine_lib::CDataFrame& first = *Unit().m_Workbook.GetFirstDataset()->m_pDataFrame;
  const std::int64_t start = first.GetDateRange().GetStart().GetTicks();
  // Copied into vectors, because the frame belongs to the unit that is replaced before the second
  // run.
  const std::vector<float> speeds = first.FindColumnByID("Spd60mN")->GetValues();
  const std::vector<float> temperatures = first.FindColumnByID("T2m")->GetValues();
  // A new unit, as a refresh makes it.
  m_pWindow->OnDatasetSelectionChanged();
  // This is a true second run only because the unit was replaced. With the old one, the same
  // settings would leave Generate disabled, and the year would be compared with itself.
  GenerateTwoColumns();
  const aeolyx_engine_lib::CDataFrame& second = *Unit().m_Workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(second.GetDateRange().GetStart().GetTicks(), start);
  EXPECT_EQ(second.FindColumnByID("Spd60mN")->GetValues(), speeds);
  EXPECT_EQ(second.FindColumnByID("T2m")->GetValues(), temperatures);
}

// While the year is made, the status pop-up offers Cancel and holds the
// keyboard: Escape, pressed where the keyboard is, cancels at once. Its
// texts are whole and name no thread. The pop-up's first turn comes as it
// offers Cancel, before the run takes the thread, so the watcher presses
// Escape then, however fast the build's run would end.
class CPopUpWatcher final : public QObject {
 public:
  // A filter on the application object sees the events of every object in this thread, so the
  // pop-up can be watched although the test never gets a pointer to it. The filter is in place
  // from here to the destructor.
  CPopUpWatcher() { QCoreApplication::instance()->installEventFilter(this); }
  ~CPopUpWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
  bool m_bSeen = false;
  bool m_bCancelShown = false;
  bool m_bCancelHadKeyboard = false;
  std::vector<std::string> m_asTexts;
  std::vector<std::string> m_asCutTexts;

 protected:
  // Looks at the pop-up whenever it is drawn or a report of the run
  // reaches it.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    // Most events belong to other objects, and the cast picks out those of the pop-up.
    auto* pPopUp = dynamic_cast<CDlgPopUpStatus*>(pWatched);
    // The key press below is delivered at once and comes back through this filter, and m_bInside
    // keeps that inner call from starting the inspection again.
    if (pPopUp == nullptr || !pPopUp->isVisible() || m_bInside ||
        (platform::AsWindowMessage(pEvent) == nullptr && pEvent->type() != QEvent::UpdateRequest &&
         pEvent->type() != QEvent::Paint)) {
      return false;
    }
    m_bInside = true;
    const QLabel& label = *pPopUp->GetStatusLabel();
    const std::string text = label.text().toStdString();
    // A text is noted only when it differs from the last one noted, so repeated painting adds
    // nothing: A, A, B, A is kept as A, B, A.
    if (m_asTexts.empty() || m_asTexts.back() != text) {
      m_asTexts.push_back(text);
      // The height the text needs when wrapped to the label's width is compared with the height
      // the label has. A text that needs 48 pixels in a label of 32 is cut.
      if (label.heightForWidth(label.width()) > label.height()) {
        m_asCutTexts.push_back(text);
      }
    }
    if (!m_bSeen) {
      // Set before the key is pressed, so Escape goes out once however many events follow. The
      // state of Cancel is noted at the same moment, before the key can change it.
      m_bSeen = true;
      QPushButton* pCancel = pPopUp->GetCancelButton();
      m_bCancelShown = pCancel != nullptr && pCancel->isVisible();
      // The pop-up's own keyboard holder, which takes the keys whenever the
      // pop-up is the active window (the offscreen platform activates none).
      QWidget* pFocus = pPopUp->focusWidget();
      m_bCancelHadKeyboard = pCancel != nullptr && pFocus == pCancel;
      if (pFocus != nullptr) {
        // The key goes to the widget that holds the keyboard, not straight to Cancel, so the test
        // also covers the way from the focus to the cancel.
        QTest::keyClick(pFocus, Qt::Key_Escape);
      }
    }
    m_bInside = false;
    // False lets the event go on to the pop-up: the watcher looks on and holds nothing back.
    return false;
  }

 private:
  bool m_bInside = false;
};

TEST_F(RepresentativeYearWindow, EscapeInThePopUpCancelsTheGeneration) {
  Check({"Spd60mN", "T2m"});
  Type(*m_pWindow->GetYearsEdit(), "2");
  // Has to exist before Generate, since the pop-up appears and goes within that call.
  CPopUpWatcher watcher;
  Generate();
  // Without this the checks on the texts would pass with no pop-up at all, because their lists
  // would be empty.
  ASSERT_TRUE(watcher.m_bSeen);
  EXPECT_TRUE(watcher.m_bCancelShown);
  EXPECT_TRUE(watcher.m_bCancelHadKeyboard);
  EXPECT_FALSE(m_pWindow->IsReady()) << "cancelled";
  // A cancelled run leaves the unit as one that still needs a generation, so no half-made year can
  // be shown or exported.
  EXPECT_TRUE(Unit().m_bNeedsGeneration);
  EXPECT_TRUE(m_prompts.GetQuestions().empty()) << "a cancel is no failure";
  // The message after << is evaluated only when the check fails, and then the list is not empty,
  // so front() has an element to return.
  EXPECT_TRUE(watcher.m_asCutTexts.empty()) << watcher.m_asCutTexts.front();
  for (const std::string& text : watcher.m_asTexts) {
    EXPECT_EQ(text.find("thread"), std::string::npos) << text;
  }
  // The next run offers the year again.
  EXPECT_TRUE(m_pWindow->GetGenerateButton()->isEnabled());
}

// Outside 1 to 1440 minutes nothing is generated, without a message (the
// scripted prompts fail on any question).
TEST_F(RepresentativeYearWindow, AYearFromLessThanAYearOfDataSaysWhyItIsNotRepresentative) {
  // Hidden before the first run: the label speaks of a year that was made, not of the record as
  // such.
  EXPECT_FALSE(m_pWindow->GetShortRecordLabel()->isVisible());
  GenerateTwoColumns();
  // The demo mast holds 189 ten-minute steps of both columns: 1.3125 days.
  const QLabel& note = *m_pWindow->GetShortRecordLabel();
  // The note stands beside a finished year. A short record does not stop the generation, as
  // GenerateTwoColumns has already checked that the window is ready.
  EXPECT_TRUE(note.isVisible());
  EXPECT_EQ(note.text().toStdString(),
            "Not representative: this year was made from 1.31 days of data. A representative year needs at least a "
            "year of data, so that every season is measured.");
  // Settings that differ hide it with the other results.
  Type(*m_pWindow->GetTimeStepEdit(), "30");
  // The note belongs to the generated year, whose settings are no longer the ones in the window.
  EXPECT_FALSE(note.isVisible());
}

// The valid steps run from 1 to 1440 minutes, a whole day. The cases take the nearest value on
// each side, 0 and 1441, and a negative one.
TEST_F(RepresentativeYearWindow, ATimeStepOutsideADayGeneratesNothing) {
  Check({"Spd60mN"});
  Type(*m_pWindow->GetYearsEdit(), "2");
  for (const char* step : {"0", "1441", "-5"}) {
    Type(*m_pWindow->GetTimeStepEdit(), step);
    // Clicked only after the whole text is in, so the valid values passed while typing "1441"
    // start no run.
    Generate();
    EXPECT_FALSE(m_pWindow->IsReady()) << step;
    // Still true because no year was ever made here. A wrong step typed after a finished run
    // leaves the unit as it is, which the export test checks.
    EXPECT_TRUE(Unit().m_bNeedsGeneration) << step;
    EXPECT_FALSE(m_pWindow->GetComparisonGrid()->isVisible()) << step;
    EXPECT_FALSE(m_pWindow->GetExportButton()->isEnabled()) << step;
  }
}

// The generation's failure (the unit's year has no dataset to go into):
// the user is told, nothing shows, and the combos keep what they offered.
TEST_F(RepresentativeYearWindow, AFailedGenerationWarnsAndKeepsTheCombos) {
  GenerateTwoColumns();
  // Noted before the failing run, for the comparison at the end.
  const std::vector<std::int64_t> displays = Offered(*m_pWindow->GetDisplayCombo());
  const int nColumns = m_pWindow->GetResultColumnCombo()->count();
  // The "<all>" item and the two generated columns.
  ASSERT_EQ(nColumns, 3);
  // A changed setting is needed first, since Generate is disabled while the settings are the
  // generated ones.
  Type(*m_pWindow->GetYearsEdit(), "3");
  // Makes the run fail from within: the ID matches no dataset in the unit's workbook. It is set
  // after typing and right before the run, through the unit the window itself uses.
  m_pWindow->GetComparison()->m_sDatasetID = "not in the unit's workbook";
  m_prompts.AnswerMessageBoxSaying(
      "Aeolyte cannot generate a representative year. Please contact support@aeolyte.example for assistance.",
      platform::EPromptAnswer::Ok);
  // The message box opens within this click, so its answer was queued beforehand.
  Generate();
  ASSERT_FALSE(m_prompts.GetQuestions().empty());
  EXPECT_EQ(m_prompts.GetQuestions().back().eIcon, platform::EMessageBoxIcon::Warning);
  EXPECT_FALSE(m_pWindow->IsReady());
  EXPECT_TRUE(Unit().m_bNeedsGeneration);
  EXPECT_FALSE(m_pWindow->GetComparisonGrid()->isVisible());
  EXPECT_FALSE(m_pWindow->GetExportButton()->isEnabled());
  // The combos keep the items of the last good year although its results are hidden.
  EXPECT_EQ(m_pWindow->GetResultColumnCombo()->count(), nColumns);
  EXPECT_EQ(Offered(*m_pWindow->GetDisplayCombo()), displays);
}

// The year's columns are offered as the display settings list them, not
// in the frame's order.
TEST_F(RepresentativeYearWindow, ResultColumnsFollowTheDisplaySettings) {
  // Two speeds are chosen whose order in the frame, 40 m before 80 m, is the opposite of the order
  // expected in the combo. A combo that copied the frame would fail.
  Check({"Spd40mN", "Spd80mNStd"});
  Type(*m_pWindow->GetYearsEdit(), "2");
  Generate();
  ASSERT_TRUE(m_pWindow->IsReady());
  const aeolyx_engine_lib::CDataFrame& year = *Unit().m_Workbook.GetFirstDataset()->m_pDataFrame;
  ASSERT_EQ(year.GetColumnIDs(), (std::vector<std::string>{"Spd40mN", "Spd80mNStd"})) << "the logger's order";
  CComboBoxOfColumns& combo = *m_pWindow->GetResultColumnCombo();
  std::vector<std::string> offered;
  for (int i = 0; i < combo.count(); ++i) {
    // The item has to be current before its key can be read. The "<all>" item has an empty column
    // ID, which is why the expected list starts with "".
    combo.setCurrentIndex(i);
    offered.push_back(combo.GetSelectedColumnKey().m_sColumnID);
  }
  // "<all>", then the higher speed first.
  EXPECT_EQ(offered, (std::vector<std::string>{"", "Spd80mNStd", "Spd40mN"}));
}

// The plots' small fonts and legend places, kept when the year is loaded,
// and a year of the time series in view.
TEST_F(RepresentativeYearWindow, PlotsAreSetUpForTheYear) {
  using plotting::MPlotSettings;
  // One value for every plot, so a single plot that fell back to other sizes is found by
  // comparison.
  const MPlotSettings::CFontSizeSetting small(12, 11, 10, 12, 11);
  plotting::CTripleTSPlotWithLegend& panel = m_pWindow->GetTimeSeriesPlot()->GetPanel();
  // The same checks run twice, on the window as opened and after a year is loaded, because loading
  // new data into a plot could reset its settings.
  for (const bool bGenerated : {false, true}) {
    SCOPED_TRACE(bGenerated ? "generated" : "opened");
    if (bGenerated) {
      GenerateTwoColumns();
    }
    for (int nPane = 0; nPane < plotting::CTripleTSPlotWithLegend::kPanes; ++nPane) {
      EXPECT_EQ(panel.GetPane(nPane).GetSettings().m_fontSizes, small) << nPane;
    }
    EXPECT_EQ(m_pWindow->GetDayByHourMap()->GetSettings().m_fontSizes, small);
    EXPECT_EQ(m_pWindow->GetHistogramPlot()->GetSettings().m_fontSizes, small);
    struct SLegend {
      const plotting::MPlot* pPlot;
      int nPlacement;
    };
    for (const SLegend& legend : {SLegend{m_pWindow->GetMonthlyPlot(), MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT},
                                  SLegend{m_pWindow->GetDiurnalPlot(), MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT},
                                  SLegend{m_pWindow->GetHistogramPlot(), MPlotSettings::LEGEND_INSIDE_TOP_RIGHT}}) {
      EXPECT_EQ(legend.pPlot->GetSettings().m_legend.m_nPlacement, legend.nPlacement);
    }
  }
  const aeolyx_engine_lib::CDateRange view = panel.GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER).GetViewRange();
  // The length is compared and not the dates, since the calendar year of the result is not fixed
  // here.
  EXPECT_EQ(view.GetEnd().GetTicks() - view.GetStart().GetTicks(), 365 * aeolyx_engine_lib::kTicksPerDay);
}

// The year's mean speeds are drawn in the lower pane (the legend's speed
// category checked there); other kinds are not put there.
TEST_F(RepresentativeYearWindow, TheLowerPaneShowsTheYearsSpeeds) {
  plotting::CTripleTSPlotWithLegend& panel = m_pWindow->GetTimeSeriesPlot()->GetPanel();
  // Finds a series of the lower pane by its exact label and gives its index, or -1 if there is
  // none. The pane is read anew on each call, so the lambda can be defined before the year exists.
  const auto channelOf = [&panel](const std::string& id) {
    const plotting::MPlotTimeSeriesWithCommonData& lower = panel.GetPane(plotting::CTripleTSPlotWithLegend::PANE_LOWER);
    for (std::size_t i = 0; i < lower.GetSeriesCount(); ++i) {
      if (lower.GetSeriesLabel(i) == id) {
        return static_cast<std::int64_t>(i);
      }
    }
    return std::int64_t{-1};
  };
  GenerateTwoColumns();  // Spd60mN and T2m, labelled "Spd 60m" and "Tmp 2m"
  ASSERT_GE(channelOf("Spd 60m"), 0);
  // The temperature is among the lower pane's series too, so the check that it is not shown there
  // tests its visibility and not merely its absence.
  ASSERT_GE(channelOf("Tmp 2m"), 0);
  const plotting::MPlotTripleTSVisibilitySettings shown = panel.GetVisibilitySettings();
  EXPECT_TRUE(shown.m_bottom.IsShown("Spd 60m"));
  EXPECT_FALSE(shown.m_bottom.IsShown("Tmp 2m"));
  const plotting::CTriplePlotLegend& legend = panel.GetLegend();
  // The legend's categories are found by a channel number, which is derived from the measurement
  // type of the horizontal wind speed.
  const std::int32_t speeds =
      plotting::ColumnTypeToTripleTSChannel(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
  // Without the flag, a legend that lacks the speed category would pass, as the loop would then
  // check nothing.
  bool bFound = false;
  for (std::size_t i = 0; i < legend.GetCategoryCount(); ++i) {
    if (legend.GetCategoryID(i) == speeds) {
      bFound = true;
      ASSERT_NE(legend.GetCategoryBox(i, plotting::CTripleTSPlotWithLegend::PANE_LOWER), nullptr);
      EXPECT_EQ(legend.GetCategoryBox(i, plotting::CTripleTSPlotWithLegend::PANE_LOWER)->GetCheckState(), Qt::Checked);
    }
  }
  EXPECT_TRUE(bFound);
}

// The busy operations a long-running caller uses: no new generation while
// busy; the hidden debug label and cancel button take what they are given.
TEST_F(RepresentativeYearWindow, BusyOperations) {
  Check({"Spd60mN"});
  QPushButton& generate = *m_pWindow->GetGenerateButton();
  ASSERT_TRUE(generate.isEnabled());
  // From OnBusyStart to OnBusyEnd Generate stays disabled although a column is ticked, and an
  // update in between must not enable it again. The end restores it without any change to the
  // settings.
  m_pWindow->OnBusyStart();
  EXPECT_TRUE(m_pWindow->IsBusy());
  EXPECT_FALSE(generate.isEnabled());
  m_pWindow->OnBusyUpdate();
  EXPECT_FALSE(generate.isEnabled());
  m_pWindow->OnBusyEnd();
  EXPECT_FALSE(m_pWindow->IsBusy());
  EXPECT_TRUE(generate.isEnabled());

  m_pWindow->SetDebugText("step 3 of 7");
  EXPECT_EQ(m_pWindow->GetDebugLabel()->text(), "step 3 of 7");
  EXPECT_FALSE(m_pWindow->GetDebugLabel()->isVisible());
  QPushButton& cancel = *m_pWindow->GetCancelButton();
  EXPECT_EQ(cancel.text(), "Cancel");
  // These calls change whether the button is enabled and leave it hidden, as the last check shows.
  m_pWindow->DisableCancel();
  EXPECT_FALSE(cancel.isEnabled());
  m_pWindow->EnableCancel();
  EXPECT_TRUE(cancel.isEnabled());
  EXPECT_FALSE(cancel.isVisible());
}

// Goes through both lists of displays. "<all>" offers the time series and the export preview; a
// single column offers the summary, monthly means, diurnal profile and histogram. For each display
// it checks whether the choice between graph and table applies.
TEST_F(RepresentativeYearWindow, DisplaysOfferedForAllColumnsAndForOne) {
  GenerateTwoColumns();
  EXPECT_EQ(Offered(*m_pWindow->GetDisplayCombo()), (std::vector<std::int64_t>{Window::TIME_SERIES, Window::EXPORT_PREVIEW}));
  struct SFormat {
    int nDisplay;
    bool bFormat;
  };
  ChooseDisplay(Window::EXPORT_PREVIEW);
  // The preview has one form only, so the choice between graph and table is disabled for it and
  // comes back with the time series.
  EXPECT_FALSE(m_pWindow->GetTabularRadio()->isEnabled());
  EXPECT_TRUE(m_pWindow->GetExportPreview()->isVisible());
  ChooseDisplay(Window::TIME_SERIES);
  EXPECT_TRUE(m_pWindow->GetTabularRadio()->isEnabled());
  QTest::mouseClick(m_pWindow->GetTabularRadio(), Qt::LeftButton);
  EXPECT_FALSE(m_pWindow->GetTimeSeriesPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetDatasetGrid()->isVisible());
  // The comparison table stays beside the year's own table while all columns are shown, and the
  // single column displays below hide it.
  EXPECT_TRUE(m_pWindow->GetComparisonGrid()->isVisible());

  ChooseColumn("T2m");
  EXPECT_EQ(Offered(*m_pWindow->GetDisplayCombo()),
            (std::vector<std::int64_t>{Window::SUMMARY, Window::MONTHLY_MEANS, Window::DIURNAL_PROFILE,
                                       Window::FREQUENCY_HISTOGRAM}));
  // The flag tells whether the display has both a graph and a table. Only the summary has not.
  for (const SFormat& f : {SFormat{Window::SUMMARY, false}, SFormat{Window::MONTHLY_MEANS, true},
                           SFormat{Window::DIURNAL_PROFILE, true}, SFormat{Window::FREQUENCY_HISTOGRAM, true}}) {
    ChooseDisplay(f.nDisplay);
    EXPECT_EQ(m_pWindow->GetGraphicalRadio()->isEnabled(), f.bFormat) << f.nDisplay;
    EXPECT_FALSE(m_pWindow->GetComparisonGrid()->isVisible()) << f.nDisplay;
  }
  ChooseDisplay(Window::SUMMARY);
  // Tabular was clicked earlier in this test, yet the summary shows its four plots and no table:
  // the format does not apply to it.
  EXPECT_TRUE(m_pWindow->GetMonthlyPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetDiurnalPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetHistogramPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetDayByHourMap()->isVisible());
  EXPECT_FALSE(m_pWindow->GetFrequencyGrid()->isVisible());
  ChooseDisplay(Window::MONTHLY_MEANS);
  EXPECT_FALSE(m_pWindow->GetDayByHourMap()->isVisible());
}

// The year as a table: its hours with the year's columns, the year of the
// last generation.
TEST_F(RepresentativeYearWindow, DatasetTableShowsTheLatestYear) {
  GenerateTwoColumns();
  // The second pass adds a column and generates again, so a table that kept the frame of the first
  // year would show two data columns instead of three.
  for (const std::size_t nColumns : {std::size_t{2}, std::size_t{3}}) {
    SCOPED_TRACE(nColumns);
    if (nColumns == 3) {
      // The table is hidden while the new year is made, so it has to pick up the new frame when it
      // is shown again.
      QTest::mouseClick(m_pWindow->GetGraphicalRadio(), Qt::LeftButton);
      Check({"Spd40mN"});
      Generate();
      ASSERT_TRUE(m_pWindow->IsReady());
    }
    QTest::mouseClick(m_pWindow->GetTabularRadio(), Qt::LeftButton);
    CGridRepresentativeYearDataset& grid = *m_pWindow->GetDatasetGrid();
    ASSERT_TRUE(grid.isVisible());
    const aeolyx_engine_lib::CDataFrame& year = *Unit().m_Workbook.GetFirstDataset()->m_pDataFrame;
    ASSERT_EQ(year.GetColumns().size(), nColumns);
    // 365 days of 24 hours, one row for each hourly step.
    EXPECT_EQ(grid.GetNumberOfRows(), 8760);
    // Three columns stand before the data, so the data column k is at 3 + k, and row -1 is its
    // heading.
    ASSERT_EQ(grid.GetNumberOfColumns(), 3 + static_cast<int>(nColumns));
    std::vector<std::string> headings;
    std::vector<std::string> labels;
    for (std::size_t k = 0; k < nColumns; ++k) {
      headings.push_back(grid.GetText(3 + static_cast<int>(k), -1).toStdString());
      labels.push_back(year.GetColumns()[k]->GetLabel(false));
    }
    // Both lists are sorted because the table may show the columns in another order than the
    // frame. The check is that the same labels are there, not their order.
    std::sort(headings.begin(), headings.end());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(headings, labels);
  }
}

// The comparison table and the column's tables show the unit's figures.
TEST_F(RepresentativeYearWindow, TablesShowTheUnitsComparison) {
  // Compares cell texts with the unit's figures, formatted by the same functions as the tables
  // use, so rounding and separators have to agree as well.
  GenerateTwoColumns();
  const std::vector<std::string> ids = Unit().GetComparedColumnIDs();
  ASSERT_EQ(ids, (std::vector<std::string>{"Spd60mN", "T2m"}));
  CGridFormattedData& comparison = *m_pWindow->GetComparisonGrid();
  ASSERT_EQ(comparison.GetNumberOfColumns(), 4);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const SRepresentativeYearColumnComparison& entry = *Unit().FindComparison(ids[i]);
    // Each compared column takes a pair of grid columns, the measured record first and the
    // generated year second: the second ID has 2 and 3.
    const int col = 2 * static_cast<int>(i);
    const int decimals = static_cast<int>(entry.m_iDecimals);
    // Row 0 holds the time steps in minutes, 10 for the mast and 60 for the year. Row 1 holds the
    // counts, row 2 the means and row 5 the maxima.
    EXPECT_EQ(comparison.GetText(col, 0).toStdString(), "10") << ids[i];
    EXPECT_EQ(comparison.GetText(col + 1, 0).toStdString(), "60") << ids[i];
    EXPECT_EQ(comparison.GetText(col, 1), GetCountText(entry.m_SourceStats.m_nCount)) << ids[i];
    // One calendar year of hourly values, although the years setting is 2.
    EXPECT_EQ(comparison.GetText(col + 1, 1).toStdString(), "8,760") << ids[i];
    EXPECT_EQ(comparison.GetText(col, 2), GetFixedNumberText(entry.m_SourceStats.m_fMean, decimals)) << ids[i];
    EXPECT_EQ(comparison.GetText(col + 1, 2), GetFixedNumberText(entry.m_RepresentativeStats.m_fMean, decimals))
        << ids[i];
    EXPECT_EQ(comparison.GetText(col + 1, 5), GetFixedNumberText(entry.m_RepresentativeStats.m_fMax, decimals))
        << ids[i];
  }

  // Each pair is headed by the column's name as the lists show it, not the
  // logger's.
  EXPECT_EQ(comparison.GetText(0, -3).toStdString(), "Spd 60m A (m/s)");
  EXPECT_EQ(comparison.GetText(2, -3).toStdString(), "Tmp 2m (\u00B0C)");
  // Every heading fits its column, a column's name its pair.
  const QFontMetrics metrics(comparison.GetQFont(-1));
  // Rows -2 and -1 are headings of single columns, and row -3 spans a pair, so it is measured at
  // even columns against the widths of both. Four pixels are kept free in each case.
  for (int col = 0; col < comparison.GetNumberOfColumns(); ++col) {
    for (int row = -2; row < 0; ++row) {
      EXPECT_LE(metrics.horizontalAdvance(comparison.GetText(col, row)), comparison.GetColumnWidth(col) - 4)
          << col << " " << row;
    }
    if (col % 2 == 0) {
      EXPECT_LE(metrics.horizontalAdvance(comparison.GetText(col, -3)),
                comparison.GetColumnWidth(col) + comparison.GetColumnWidth(col + 1) - 4)
          << col;
    }
  }

  ChooseColumn("Spd60mN");
  const SRepresentativeYearColumnComparison& speed = *Unit().FindComparison("Spd60mN");
  // Taken from the mast's own dataset, as its display decimals are the ones the monthly table is
  // expected to use.
  const aeolyx_engine_lib::CDataColumn& column = *m_workbook.m_apDatasets.front()->m_pDataFrame->FindColumnByID("Spd60mN");
  ChooseDisplay(Window::MONTHLY_MEANS);
  QTest::mouseClick(m_pWindow->GetTabularRadio(), Qt::LeftButton);
  ASSERT_TRUE(m_pWindow->GetMonthlyGrid()->isVisible());
  const std::vector<float> sourceMonths = speed.m_SourceMonthly.GetMonthlyMeans();
  const std::vector<float> yearMonths = speed.m_RepresentativeMonthly.GetMonthlyMeans();
  CGridFormattedData& monthly = *m_pWindow->GetMonthlyGrid();
  // Two pairs of columns, with the measured means in column 0 and those of the year in column 2.
  // The rows are the months, January at 0.
  ASSERT_EQ(monthly.GetNumberOfColumns(), 4);
  // The year holds every month.
  for (int month = 0; month < 12; ++month) {
    EXPECT_EQ(monthly.GetText(2, month).toStdString(),
              GetFixedNumberText(yearMonths[static_cast<std::size_t>(month)], column.GetSpy().GetDisplayDecimalPlaces())
                  .toStdString())
        << month;
  }
  // The measured data lie in January.
  EXPECT_EQ(monthly.GetText(0, 0).toStdString(),
            GetFixedNumberText(sourceMonths[0], column.GetSpy().GetDisplayDecimalPlaces()).toStdString());

  ChooseDisplay(Window::FREQUENCY_HISTOGRAM);
  CGridFormattedData& frequency = *m_pWindow->GetFrequencyGrid();
  ASSERT_TRUE(frequency.isVisible());
  // One row more than there are bins: 30 bins would give 31 rows.
  EXPECT_EQ(frequency.GetNumberOfRows(), static_cast<int>(speed.m_SourceDistribution.GetNumberOfBins()) + 1);
  ChooseDisplay(Window::DIURNAL_PROFILE);
  EXPECT_TRUE(m_pWindow->GetDiurnalGrid()->isVisible());
  // The 24 hours of the day and one row more.
  EXPECT_EQ(m_pWindow->GetDiurnalGrid()->GetNumberOfRows(), 25);
}

TEST_F(RepresentativeYearWindow, ExportsTheYearAsTextAndAsAWorkbook) {
  // Nothing generated yet.
  m_prompts.AnswerMessageBoxSaying("File is not yet ready for export", platform::EPromptAnswer::Ok);
  // The handler is called directly because the export button is disabled before the first run and
  // would take no click. The answer queued before each call is for the warning it gives.
  m_pWindow->OnExportToTextFile();
  m_prompts.AnswerMessageBoxSaying("File is not yet ready for export", platform::EPromptAnswer::Ok);
  m_pWindow->OnSaveDatasetFile();

  GenerateTwoColumns();
  const std::string datasetID = m_workbook.m_apDatasets.front()->m_sDatasetID;
  const std::string reference = (m_folder / "reference.txt").string();
  // The unit writes the reference itself, so the preview and the file made through the button are
  // both measured against the same export.
  ASSERT_TRUE(m_pWindow->GetComparison()->ExportToTextFile(reference));
  const std::vector<std::string> exported = ReadLines(reference);
  // The export has to be longer than the preview, or the check of the preview's length would say
  // nothing about where it stops.
  ASSERT_GT(exported.size(), static_cast<std::size_t>(Window::kPreviewLines));

  // The preview: the export's first lines, from a folder of the window's
  // own that only this user may enter.
  QStringList preview = m_pWindow->GetExportPreview()->toPlainText().split('\n');
  // The preview ends in a line break, so the split leaves an empty last item: "a\nb\n" gives "a",
  // "b" and "".
  if (!preview.isEmpty() && preview.back().isEmpty()) {
    preview.removeLast();
  }
  ASSERT_EQ(preview.size(), Window::kPreviewLines);
  for (int i = 0; i < preview.size(); ++i) {
    ASSERT_EQ(preview[i].toStdString(), exported[static_cast<std::size_t>(i)]) << i;
  }
  const fs::path previewPath = m_pWindow->GetExportPreviewPath();
  EXPECT_EQ(previewPath.filename(), "RepresentativeYearExport.txt");
  EXPECT_NE(previewPath.parent_path(), fs::temp_directory_path());
  struct stat info {};
  ASSERT_EQ(::stat(previewPath.parent_path().c_str(), &info), 0);
  // The octal mask 077 keeps the permission bits of the group and of others. A folder with 0700
  // gives 0; one with 0750 would give 050 and fail.
  EXPECT_EQ(info.st_mode & 077, 0u) << "the folder is this user's only";

  const std::string text = (m_folder / "year.txt").string();
  m_prompts.AnswerSaveFile(text);
  QTest::mouseClick(m_pWindow->GetExportButton(), Qt::LeftButton);
  ASSERT_FALSE(m_prompts.GetQuestions().empty());
  // The last question is the file dialog, and the name it proposes starts with the ID of the
  // mast's dataset.
  EXPECT_EQ(m_prompts.GetQuestions().back().strInitialPath, datasetID + "_RepresentativeYear.txt");
  EXPECT_EQ(ReadLines(text), exported);

  const std::string workbook = (m_folder / "year.aeolyx").string();
  m_prompts.AnswerSaveFile(workbook);
  QTest::mouseClick(m_pWindow->GetSaveButton(), Qt::LeftButton);
  EXPECT_EQ(m_prompts.GetQuestions().back().strInitialPath, datasetID + "_RepresentativeYear.aeolyx");
  // Read back with the engine's own reader, which shows that the file is a complete workbook and
  // not only that something was written.
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> pRead =
      aeolyx_engine_lib::OpenWorkbookFile(workbook, aeolyx_engine_lib::testing::TestProgramHeader());
  ASSERT_NE(pRead, nullptr);
  ASSERT_EQ(pRead->m_apDatasets.size(), 1u);
  EXPECT_EQ(pRead->m_apDatasets.front()->m_sDatasetID, datasetID);
  EXPECT_EQ(pRead->m_apDatasets.front()->m_pDataFrame->GetNumberOfTimeSteps(), 8760u);
  EXPECT_EQ(pRead->m_apDatasets.front()->m_pDataFrame->GetColumnIDs(), (std::vector<std::string>{"Spd60mN", "T2m"}));

  // Into a folder that does not exist: the user is told.
  for (QPushButton* pButton : {m_pWindow->GetExportButton(), m_pWindow->GetSaveButton()}) {
    // The folder "missing" is never made, so the writing fails. Each button uses two answers, the
    // path and then the reply to the warning, and they are queued in that order.
    m_prompts.AnswerSaveFile((m_folder / "missing" / "out").string());
    m_prompts.AnswerMessageBoxSaying("Aeolyte could not export the file.", platform::EPromptAnswer::Ok);
    QTest::mouseClick(pButton, Qt::LeftButton);
  }

  // A time step that is no number of minutes from 1 to a day, or a number
  // of years below 1, generates nothing: Generate waits, the window says
  // why, and the year generated stays for export.
  const std::string shown = m_pWindow->GetExportPreview()->toPlainText().toStdString();
  // The first entry names the pair type, and the braces of the others are read as the same type.
  // The entries cover both ends of the time step's range, a text that is no number, and too few
  // years.
  for (const auto& [pEdit, szText] : {std::pair{m_pWindow->GetTimeStepEdit(), "0"},
                                      {m_pWindow->GetTimeStepEdit(), "1441"},
                                      {m_pWindow->GetTimeStepEdit(), "abc"},
                                      {m_pWindow->GetYearsEdit(), "0"}}) {
    SCOPED_TRACE(szText);
    // Put back at the end of each pass, so the next case starts from the generated settings and
    // has one wrong value only.
    const QString kept = pEdit->text();
    Type(*pEdit, szText);
    EXPECT_FALSE(m_pWindow->GetGenerateButton()->isEnabled());
    Generate();
    // False here, unlike after a failed or cancelled run: a wrong entry leaves the finished year
    // untouched, and so it can still be exported.
    EXPECT_FALSE(Unit().m_bNeedsGeneration);
    EXPECT_TRUE(m_pWindow->GetExportButton()->isEnabled());
    EXPECT_EQ(m_pWindow->GetExportPreview()->toPlainText().toStdString(), shown);
    // The message is looked for among all labels of the window by a part of its text, so the test
    // depends neither on which label holds it nor on the limits it names.
    const QList<QLabel*> labels = m_pWindow->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* pLabel) {
      return pLabel->isVisible() && pLabel->text().contains(QStringLiteral(" must be a number from "));
    }));
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while Type runs.
    Type(*pEdit, kept.toUtf8().constData());
  }
}

// A record of a year or more with ordinary gaps carries no label; one whose
// valid data come to clearly less than a year, or leave a season measured
// too little, does, with its days rounded: one speed from 2019 (hourly, or
// ten-minute where the case says) with the stretches of steps given
// (first, count) missing, one year generated.
TEST(RepresentativeYearRecord, OnlyARecordShortOfAYearOrASeasonIsNotRepresentative) {
  // Each case builds an hourly or ten-minute record in a workbook of its own, blanks the given
  // stretches, generates one year and compares the label with the start of the expected note. An
  // empty note means that no label may show.
  struct SCase {
    const char* szName;
    std::uint64_t nSteps;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> missing;
    const char* szNote;
    std::int64_t iStepMinutes = 60;
  };
  // Two years and a quarter: the first quarters of 2019 and of 2020 are
  // measured (2,160 and 2,184 hours), or the first seven months of each.
  constexpr std::uint64_t kTwoYears = 8760 + 8784 + 2160;
  // The cases without a label go down to 358 days of data (8,760 less 168 hours is 8,592), and
  // 299.98 days already brings one. Length alone is not enough: the two stretches of seven months
  // come to 425 days but leave out a season.
  const std::vector<SCase> cases = {
      {"a year", 8760, {}, ""},
      {"a year less an hour", 8760, {{4000, 1}}, ""},
      {"a year but its last hour", 8760, {{8759, 1}}, ""},
      {"a year less a week", 8760, {{3000, 168}}, ""},
      {"a day short of a year", 8736, {}, ""},
      {"two quarters a year apart", kTwoYears, {{2160, 8760 - 2160}, {8760 + 2184, kTwoYears - 8760 - 2184}},
       "Not representative: this year was made from 181 days of data."},
      // 425 days of data, none of them from September to November.
      {"two seven months a year apart", kTwoYears, {{5088, 8760 - 5088}, {8760 + 5112, kTwoYears - 8760 - 5112}},
       "Not representative: the data measure 0 days from September to November."},
      // 7,199.5 hours: 299.98 days, shown as 300.
      {"300 days", 43197, {}, "Not representative: this year was made from 300 days of data.", 10},
      {"a fortnight", 336, {}, "Not representative: this year was made from 14 days of data."},
      // 202 ten-minute steps: 1.403 days.
      {"1.4 days", 202, {}, "Not representative: this year was made from 1.4 days of data.", 10},
  };
  CRepresentativeYearMaster preferences;
  platform::CScriptedUserPrompts prompts;
  SetApplicationPrompts(&prompts);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szName);
    // A new workbook for each case, declared before the window so that the window is destroyed
    // first.
    aeolyx_engine_lib::CWorkbook workbook;
    aeolyx_engine_lib::CDataFrame& frame = *aeolyx_engine_lib::testing::AddDataset(workbook, "Hourly", nullptr, 0).m_pDataFrame;
    // The step is passed in microseconds, so the minutes of the case are converted here.
    aeolyx_engine_lib::testing::SetGrid(frame, "2019-01-01T00:00:00Z",
                                        c.iStepMinutes * aeolyx_engine_lib::kMicrosecondsPerMinute, c.nSteps);
    // A reference to the column's own values: what is written below goes straight into the frame.
    std::vector<float>& speeds = aeolyx_engine_lib::testing::AddColumn(frame, "WS", 3, 1, 80.0f)
                                     .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    for (std::uint64_t t = 0; t < c.nSteps; ++t) {
      // A slow wave of about 8,800 steps, close to a year of hours, and a fast one of about a day.
      // The speeds stay between 3.5 and 10.5, so each step holds a valid value until the stretches
      // are blanked.
      speeds[t] = 7.0f + 2.0f * std::sin(static_cast<float>(t) / 1400.0f) + 1.5f * std::sin(static_cast<float>(t % 24) / 3.8f);
    }
    // A stretch {2160, 6600} blanks the steps 2160 to 8759, which is the rest of 2019 after its
    // first quarter.
    for (const auto& [first, count] : c.missing) {
      std::fill_n(speeds.begin() + static_cast<std::ptrdiff_t>(first), count, aeolyx_engine_lib::MissingValue);
    }
    std::unique_ptr<Window> pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_REPRESENTATIVE_YEAR, workbook);
    ASSERT_NE(pWindow, nullptr);
    pWindow->GetColumnList()->CheckAllEnabled();
    QLineEdit& years = *pWindow->GetYearsEdit();
    years.selectAll();
    QTest::keyClicks(&years, QStringLiteral("1"));
    QTest::mouseClick(pWindow->GetGenerateButton(), Qt::LeftButton);
    // Short records are generated as well. They differ by the label only.
    ASSERT_TRUE(pWindow->IsReady());
    const QLabel& note = *pWindow->GetShortRecordLabel();
    if (*c.szNote == '\0') {
      EXPECT_FALSE(note.isVisible()) << note.text().toStdString();
    } else {
      EXPECT_TRUE(note.isVisible());
      // Only the start is compared, because the note goes on with a sentence about what a
      // representative year needs.
      EXPECT_TRUE(note.text().startsWith(QString::fromLatin1(c.szNote))) << note.text().toStdString();
    }
  }
  SetApplicationPrompts(nullptr);
}

// Select all on a mast of one speed height ticks the automatic shear
// columns too, which hold no values there: they leave the year of record
// whole. The year is not called short, and the workbook saved holds the
// year of every column that has values.
TEST(RepresentativeYearOfOneHeight, SelectAllKeepsAFullYearRepresentative) {
  testing::CProgramShearDefaults preferences;
  platform::CScriptedUserPrompts prompts;
  SetApplicationPrompts(&prompts);
  testing::CGeneratedMasts masts;
  aeolyx_engine_lib::CWorkbook workbook;
  const aeolyx_engine_lib::CDataset& dataset = masts.Import(workbook, testing::kOneHeightYear);
  std::unique_ptr<Window> pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_REPRESENTATIVE_YEAR, workbook);
  ASSERT_NE(pWindow, nullptr);
  // The space key toggles the box wherever it is drawn, so no click position is needed.
  QTest::keyClick(pWindow->GetSelectAllBox(), Qt::Key_Space);
  QLineEdit& years = *pWindow->GetYearsEdit();
  years.selectAll();
  QTest::keyClicks(&years, QStringLiteral("1"));
  QTest::mouseClick(pWindow->GetGenerateButton(), Qt::LeftButton);
  ASSERT_TRUE(pWindow->IsReady());

  // The fault's ground: checked columns of no values beside ones of a year.
  const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison& unit = *pWindow->GetComparison();
  const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  std::vector<std::string> withValues;
  std::size_t nEmpty = 0;
  for (const std::string& id : unit.m_Settings.m_aidColumns) {
    // Asked for one column at a time under the run's own filters, so an empty column cannot hide
    // the steps of the others.
    const aeolyx_engine_lib::CSegmentChain valid =
        aeolyx_engine_lib::GetFilteredSegmentChain(frame, {id}, unit.m_Settings.m_FilterCriteria);
    if (valid.IsEmpty()) {
      ++nEmpty;
    } else {
      EXPECT_EQ(valid.GetNumberOfTimeSteps(), 8760u) << id;
      withValues.push_back(id);
    }
  }
  // These two checks keep the test meaningful: without an empty column among the ticked ones, or
  // without several full ones, the label could be right for another reason.
  ASSERT_GE(nEmpty, 1u) << "no column without values was checked";
  ASSERT_GE(withValues.size(), 3u);
  EXPECT_FALSE(pWindow->GetShortRecordLabel()->isVisible()) << pWindow->GetShortRecordLabel()->text().toStdString();

  const fs::path folder = fs::temp_directory_path() / ("representative_year_one_height_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "year.aeolyx").string();
  prompts.AnswerSaveFile(path);
  QTest::mouseClick(pWindow->GetSaveButton(), Qt::LeftButton);
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> pRead =
      aeolyx_engine_lib::OpenWorkbookFile(path, aeolyx_engine_lib::testing::TestProgramHeader());
  // Removed once the workbook is in memory and before the checks, so a failed check leaves no
  // folder behind.
  fs::remove_all(folder);
  ASSERT_NE(pRead, nullptr);
  ASSERT_EQ(pRead->m_apDatasets.size(), 1u);
  const aeolyx_engine_lib::CDataFrame& year = *pRead->m_apDatasets.front()->m_pDataFrame;
  // The hours of a calendar year, a leap year's or another's.
  EXPECT_TRUE(year.GetNumberOfTimeSteps() == 8760u || year.GetNumberOfTimeSteps() == 8784u)
      << year.GetNumberOfTimeSteps();
  // Each column that had values in the record must be in the saved year and have no gap there.
  for (const std::string& id : withValues) {
    const aeolyx_engine_lib::CDataColumn* pColumn = year.FindColumnByID(id);
    ASSERT_NE(pColumn, nullptr) << id;
    EXPECT_EQ(std::count(pColumn->GetValues().begin(), pColumn->GetValues().end(), aeolyx_engine_lib::MissingValue), 0)
        << id;
  }
  // The window goes before the prompts are cleared, in the same order as the fixture's TearDown.
  pWindow.reset();
  SetApplicationPrompts(nullptr);
}

}  // namespace
}  // namespace ui
