/*
 * Drives the import wizard through real imports and checks both what it shows and what lands in
 * the workbook. SImport runs an import, and the fixture installs scripted prompts so that a
 * callback given to AnswerWizard acts as the user when the dialog opens. The callback must be set
 * before Run(), and its return value chooses between OK and Cancel. Several tests compare the
 * result with a plain import of the same data. One test leaves the dialog out and checks how the
 * status updater translates the runner's result.
 */
#include "ui/importwizard/dlg_file_import_wizard.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/dialogs/wizard_property_sheet.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/import_wizard_runner.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/importwizard/import_wizard_test_files.h"
#include "ui/importwizard/import_wizard_windows.h"
#include "engine/io/import/file_import_format.h"
#include "plotting/date_range_viewer_segment_chain.h"
#include "ui/importwizard/page_import_date_time_config.h"
#include "ui/importwizard/page_import_file_conversion.h"
#include "ui/importwizard/page_import_file_delimiter.h"
#include "ui/importwizard/page_import_file_structure.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CModResultsFileImport;
using aeolyx_engine_lib::CTextFileReadSettings;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::CWorkbookImporter;
using aeolyx_engine_lib::testing::TestDataPath;

// An import of one file into a workbook, as the application runs it, with
// the wizard answered by the test.
struct SImport {
  // With forceWizard the importer is told to show the wizard even for a file it could read by
  // itself; without it the wizard is left to files that need one.
  explicit SImport(const std::string& path, bool forceWizard = false) : importer(forceWizard) {
    importer.SetCallbackReceiver(receiver);
    settings.m_sFilePath = path;
  }
  std::shared_ptr<CModResultsFileImport> Run() { return importer.ReadFileAddDatasetsToWorkbook(workbook, settings); }

  // Declared before the importer and so destroyed after it, which keeps the receiver alive for as
  // long as the importer that was given it.
  std::shared_ptr<CStatusUpdater> receiver = std::make_shared<CStatusUpdater>(nullptr);
  CWorkbookImporter importer;
  CTextFileReadSettings settings;
  CWorkbook workbook;
};

// Prompts and wizard runner are installed for the whole application, so the destructor takes both
// out again; otherwise the next test would reach a destroyed m_prompts.
class ImportWizard : public ::testing::Test {
 protected:
  ImportWizard() : m_profile("") {
    SetApplicationPrompts(&m_prompts);
    RegisterImportWizard("All Files (*.*)|*.*||");
  }
  ~ImportWizard() override {
    SetImportWizardRunner({});
    SetApplicationPrompts(nullptr);
  }
  // The wizard the next import shows goes to `use`; its answer is OK when
  // `use` leaves OK enabled and answers true.
  void AnswerWizard(std::function<bool(CDlgFileImportWizard&)> use) {
    m_prompts.AnswerDialog([use = std::move(use)](QDialog& shown) {
      // A cast to a reference throws when some other dialog is shown, so a wrong dialog cannot
      // pass for the wizard.
      auto& wizard = dynamic_cast<CDlgFileImportWizard&>(shown);
      const bool ok = use(wizard);
      // The state of OK is read after the callback has run, since its actions may move the wizard
      // to another step. Answering true on an earlier step therefore still cancels.
      return ok && FindControl(wizard, IDOK)->isEnabled();
    });
  }

  testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
  testing_support::CWizardTestFolder m_folder;
};

QString StepHeader(const CDlgFileImportWizard& wizard) {
  return FindControlAs<cdxCRotBevelLine>(wizard, IDC_WIZARD_STEP_HEADER)->text();
}

void PressNext(CDlgFileImportWizard& wizard) {
  auto* pNext = FindControlAs<QPushButton>(wizard.GetSheet(), ID_WIZNEXT);
  // A failed ASSERT leaves only this helper; the calling test goes on, so callers check the step
  // they reach themselves. The message names the step that was stuck.
  ASSERT_TRUE(pNext->isEnabled()) << StepHeader(wizard).toStdString();
  pNext->click();
}

// The same dataset: time steps, stamps, columns and values.
void ExpectSameDataset(const CWorkbook& got, const CWorkbook& expected) {
  // Exactly one dataset on each side, since only the first is compared. This also guards the
  // dereferences that follow.
  ASSERT_EQ(got.GetAllDatasets().size(), 1u);
  ASSERT_EQ(expected.GetAllDatasets().size(), 1u);
  const CDataFrame& a = *got.GetFirstDataset()->m_pDataFrame;
  const CDataFrame& b = *expected.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(a.GetNumberOfTimeSteps(), b.GetNumberOfTimeSteps());
  EXPECT_EQ(a.GetTimeStep(), b.GetTimeStep());
  EXPECT_EQ(a.GetReferenceDate().GetTicks(), b.GetReferenceDate().GetTicks());
  // The loop indexes both frames by the same position, so the counts must match first. Columns are
  // compared in order: the same columns in another order would fail.
  ASSERT_EQ(a.GetColumnSlots().size(), b.GetColumnSlots().size());
  for (std::size_t i = 0; i < a.GetColumnSlots().size(); ++i) {
    EXPECT_EQ(a.GetColumnSlots()[i]->GetID(), b.GetColumnSlots()[i]->GetID());
    EXPECT_EQ(a.GetColumnSlots()[i]->GetValues(), b.GetColumnSlots()[i]->GetValues()) << a.GetColumnSlots()[i]->GetID();
  }
}

TEST_F(ImportWizard, RealFilesOpenOnTheLastStepAndImportAsAPlainOpen) {
  for (const char* name :
       {"generic/mast_10min_demo.csv", "campbell/toa5_mast_demo.csv", "nrg/004310_2022-03-17_06.10_000836_meas.txt"}) {
    SCOPED_TRACE(name);
    SImport plain(TestDataPath(name));
    ASSERT_TRUE(plain.Run()->HasEffect());
    SImport wizard(TestDataPath(name), true);
    // Proves that the wizard really opened. Without it, an import that skipped the dialog would
    // give the same dataset and pass unnoticed.
    bool shown = false;
    AnswerWizard([&](CDlgFileImportWizard& dialog) {
      shown = true;
      EXPECT_EQ(StepHeader(dialog), QStringLiteral("Step 5 of 5: date/time anomalies"));
      EXPECT_EQ(dialog.GetActivePage(), static_cast<CSmartPropertyPage*>(&dialog.GetAnomaliesPage()));
      // EXPECT does not stop the callback, and the checks below look up controls that belong to
      // the last page. On any other page the wizard is cancelled instead.
      if (dialog.GetActivePage() != static_cast<CSmartPropertyPage*>(&dialog.GetAnomaliesPage())) {
        return false;
      }
      // The controls are looked up below the active page rather than in the whole dialog, because
      // the ids are those of the structure step.
      EXPECT_FALSE(FindControl(*dialog.GetActivePage(), IDC_STRUCTURE_SCAN)->isEnabled());
      // The step shows none of the file structure's empty line fields.
      for (const int nField : {IDC_STRUCTURE_HEADER_FROM, IDC_STRUCTURE_LABELS_FROM, IDC_STRUCTURE_DATA_TO}) {
        EXPECT_FALSE(FindControl(*dialog.GetActivePage(), nField)->isVisible()) << nField;
      }
      EXPECT_FALSE(FindControl(dialog, IDC_WIZARD_ORIGINAL_FILE)->isVisible());
      EXPECT_TRUE(FindControlAs<QLabel>(dialog, IDC_WIZARD_STATUS)->text().startsWith(QStringLiteral("Found ")))
          << FindControlAs<QLabel>(dialog, IDC_WIZARD_STATUS)->text().toStdString();
      return true;
    });
    const auto results = wizard.Run();
    EXPECT_TRUE(shown);
    ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
    ExpectSameDataset(wizard.workbook, plain.workbook);
  }
}

TEST_F(ImportWizard, CancelStopsTheImportAndAddsNothing) {
  SImport wizard(TestDataPath("generic/mast_10min_demo.csv"), true);
  // The file would import without further input, so it is the answer false alone that cancels
  // here.
  AnswerWizard([](CDlgFileImportWizard&) { return false; });
  const auto results = wizard.Run();
  EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_CANCELLED);
  EXPECT_EQ(results->m_sErrorKey, "ERROR_IMPORT_CANCELLED");
  EXPECT_TRUE(wizard.workbook.GetAllDatasets().empty());
}

// The demo mast's stamps ("09/01/16 15:30", day first) split into one
// column per field under labels that name no field.
std::string SplitStamps(const std::string& path) {
  // Binary mode keeps carriage returns on every platform, and they are removed by hand below, so
  // the output has the same line ends everywhere.
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::ostringstream out;
  bool first = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // The first comma ends the stamp. Everything from it onwards is copied unchanged, so each line
    // that is kept must contain one.
    const auto comma = line.find(',');
    if (first) {
      out << "Y,Mo,D,H,Mi" << line.substr(comma) << "\n";
      first = false;
      continue;
    }
    // A stamp takes 14 characters; on a shorter line the fixed positions below would fall outside
    // the text.
    if (line.size() < 14) {
      continue;
    }
    // For "09/01/16 15:30", positions 6, 3, 0, 9 and 12 give 16, 01, 09, 15 and 30, written as
    // "2016,01,09,15,30" in the order of the new labels.
    out << "20" << line.substr(6, 2) << "," << line.substr(3, 2) << "," << line.substr(0, 2) << ","
        << line.substr(9, 2) << "," << line.substr(12, 2) << line.substr(comma) << "\n";
  }
  return out.str();
}

TEST_F(ImportWizard, StampsSplitOverColumnsImportThroughTheDateTimeStep) {
  SImport plain(TestDataPath("generic/mast_10min_demo.csv"));
  ASSERT_TRUE(plain.Run()->HasEffect());
  SImport split(m_folder.Write(SplitStamps(TestDataPath("generic/mast_10min_demo.csv")), "mast_10min_demo.csv"));
  // Taken from the plain import, so the period shown in the wizard is checked against a start that
  // was read without it.
  const std::int64_t firstStamp = plain.workbook.GetFirstDataset()->m_pDataFrame->GetReferenceDate().GetTicks();
  AnswerWizard([firstStamp](CDlgFileImportWizard& dialog) {
    // Delimiter and lines are plain; the stamps are not.
    EXPECT_EQ(StepHeader(dialog), QStringLiteral("Step 4 of 5: date/time configuration"));
    EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled());
    auto* pLayout = FindControlAs<CComboBoxOfIntegers>(dialog, IDC_DATE_TIME_LAYOUT);
    pLayout->SelectItemData(kLayoutAllFields);
    // Choosing an item in code does not emit activated, which Qt sends only for a user's choice,
    // so the test emits it to make the page react.
    pLayout->activated(pLayout->currentIndex());
    // Column numbers count from 1 and follow the order in which SplitStamps writes the fields.
    const std::pair<int, const char*> columns[] = {{IDC_DATE_TIME_YEAR, "1"},   {IDC_DATE_TIME_MONTH, "2"},
                                                   {IDC_DATE_TIME_DAY, "3"},    {IDC_DATE_TIME_HOUR, "4"},
                                                   {IDC_DATE_TIME_MINUTE, "5"}};
    for (const auto& [id, text] : columns) {
      auto* pEdit = FindControlAs<CSmartEdit>(dialog, id);
      EXPECT_TRUE(pEdit->isVisible()) << id;
      pEdit->SetTextImmediately(QString::fromUtf8(text));
    }
    // The period of record of the read stamps shows while the user picks.
    const plotting::CDateRangeViewerSegmentChain& viewer = dialog.GetDateTimePage().GetPeriodViewer();
    const auto periodShown = [&viewer] { return viewer.GetRowCount() > 0; };
    // The period job reports through posted messages, so the event loop has to run before rows
    // appear. The wait ends as soon as there is one and gives up after 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor(periodShown, 10000));
    // The wait above may fail without ending the callback, so the row is read only if it exists.
    if (viewer.GetRowCount() > 0) {
      EXPECT_EQ(viewer.GetRowName(0), "Period of Record");
      EXPECT_EQ(viewer.GetRows()[0]->m_drRowRange.GetStart().GetTicks(), firstStamp);
    }
    // A column that gives no stamps empties it; the right one brings it back.
    auto* pMinute = FindControlAs<CSmartEdit>(dialog, IDC_DATE_TIME_MINUTE);
    pMinute->SetTextImmediately(QStringLiteral("40"));
    // Checked without waiting: the viewer has to be empty as soon as the column changes, before
    // any event is handled.
    EXPECT_EQ(viewer.GetRowCount(), 0);
    pMinute->SetTextImmediately(QStringLiteral("5"));
    EXPECT_TRUE(QTest::qWaitFor(periodShown, 10000));
    PressNext(dialog);
    EXPECT_EQ(StepHeader(dialog), QStringLiteral("Step 5 of 5: date/time anomalies"));
    return true;
  });
  const auto results = split.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
  const CDataFrame& a = *split.workbook.GetFirstDataset()->m_pDataFrame;
  const CDataFrame& b = *plain.workbook.GetFirstDataset()->m_pDataFrame;
  // The split stamps must rebuild the same time axis: equal length, step and start. One data
  // column then shows that the values still sit on the right rows.
  EXPECT_EQ(a.GetNumberOfTimeSteps(), b.GetNumberOfTimeSteps());
  EXPECT_EQ(a.GetTimeStep(), b.GetTimeStep());
  EXPECT_EQ(a.GetReferenceDate().GetTicks(), b.GetReferenceDate().GetTicks());
  ASSERT_NE(a.FindColumnByID("Spd80mN"), nullptr);
  EXPECT_EQ(a.FindColumnByID("Spd80mN")->GetValues(), b.FindColumnByID("Spd80mN")->GetValues());
}

// A file without stamps: step 4 prescribes the start and the step; a step
// that is no whole number of its unit keeps the step open.
TEST_F(ImportWizard, PrescribedStepMustBeAWholeNumberOfItsUnit) {
  // Thirty rows of two value columns and no time column. Row 4, for example, reads "6.5,184".
  std::string text = "WS80m,WD78m\n";
  for (int i = 0; i < 30; ++i) {
    text += std::to_string(5 + i % 3) + ".5," + std::to_string(180 + i) + "\n";
  }
  SImport import(m_folder.Write(text, "no_stamps.csv"));
  AnswerWizard([](CDlgFileImportWizard& dialog) {
    EXPECT_EQ(StepHeader(dialog), QStringLiteral("Step 4 of 5: date/time configuration"));
    auto* pLayout = FindControlAs<CComboBoxOfIntegers>(dialog, IDC_DATE_TIME_LAYOUT);
    pLayout->SelectItemData(kLayoutPrescribed);
    pLayout->activated(pLayout->currentIndex());
    auto* pStep = FindControlAs<CSmartEdit>(dialog, IDC_DATE_TIME_STEP);
    auto* pNext = FindControlAs<QPushButton>(dialog.GetSheet(), ID_WIZNEXT);
    auto* pProblem = FindControlAs<QLabel>(dialog, IDC_DATE_TIME_STEP_PROBLEM);
    EXPECT_TRUE(pStep->isVisible());
    // No number, zero, a number too large and a fraction. Each one must close Next and show the
    // message, and the following entry is typed over it without a reset.
    for (const char* wrong : {"abc", "0", "70000", "2.5"}) {
      pStep->SetTextImmediately(QString::fromUtf8(wrong));
      EXPECT_FALSE(pNext->isEnabled()) << wrong;
      EXPECT_TRUE(pProblem->isVisible()) << wrong;
    }
    pStep->SetTextImmediately(QStringLiteral("10"));
    EXPECT_FALSE(pProblem->isVisible());
    // One click on the minute field's arrow moves the start by one step.
    auto* pTime = FindControlAs<QDateTimeEdit>(dialog, IDC_DATE_TIME_START_TIME);
    // Adding 60 seconds imitates one click on the arrow. The field is expected to turn that minute
    // into a whole step of 10 minutes, from 00:00 to 00:10.
    pTime->setDateTime(pTime->dateTime().addSecs(60));
    EXPECT_EQ(pTime->time(), QTime(0, 10));
    PressNext(dialog);
    return true;
  });
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
  const CDataFrame& frame = *import.workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 30);
  // Ten minutes are 600 seconds, so the expected value counts 1000000 units per second.
  EXPECT_EQ(frame.GetTimeStep(), 600000000);
  // The wizard's start date is not touched by the test, and the expected date is 1 January of the
  // current year, at the 00:10 set above.
  const QDate year(QDate::currentDate().year(), 1, 1);
  EXPECT_EQ(frame.GetReferenceDate().GetTicks(),
            utilities::PickerDateTimeToTicks(QDateTime(year, QTime(0, 10), QTimeZone::utc())));
}

// "Open File" on step 1 replaces the file: the list and the settings start
// over on the new one, which imports as a plain open of it does.
TEST_F(ImportWizard, AnotherFileFromTheFirstStepIsTheOneImported) {
  SImport campbell(TestDataPath("campbell/toa5_mast_demo.csv"));
  ASSERT_TRUE(campbell.Run()->HasEffect());
  SImport import(TestDataPath("generic/mast_10min_demo.csv"), true);
  AnswerWizard([&](CDlgFileImportWizard& dialog) {
    // The forced wizard opens on the last step for this file, and OpenOtherFile acts only while
    // the first step is active.
    dialog.GetSheet().SetActivePage(0);
    // The answer has to be waiting before the click, because the click itself opens the file
    // prompt.
    m_prompts.AnswerOpenFiles({TestDataPath("campbell/toa5_mast_demo.csv")});
    FindControlAs<QPushButton>(dialog, IDC_CONVERSION_OPEN_FILE)->click();
    EXPECT_EQ(dialog.GetActivePage(), static_cast<CSmartPropertyPage*>(&dialog.GetDelimiterPage()));
    EXPECT_EQ(FindControlAs<QLabel>(dialog, IDC_WIZARD_FILE_NAME)->text(), QStringLiteral("toa5_mast_demo.csv"));
    // Five characters are taken but four expected, so the check also proves that the cell ends
    // there and the line has been split at its delimiter.
    EXPECT_EQ(dialog.GetLineModel().data(dialog.GetLineModel().index(0, 1)).toString().left(5), QStringLiteral("TOA5"));
    EXPECT_TRUE(FindControlAs<QLabel>(dialog, IDC_WIZARD_STATUS)->text().endsWith(QStringLiteral(" lines in file.")));
    // Three clicks lead from step 2 to step 5. The limit keeps the loop finite if the wizard does
    // not advance, and the check after it reports that.
    for (int step = 0; step < 3 && dialog.GetActivePage() != &dialog.GetAnomaliesPage(); ++step) {
      PressNext(dialog);
    }
    EXPECT_EQ(dialog.GetActivePage(), static_cast<CSmartPropertyPage*>(&dialog.GetAnomaliesPage()));
    return true;
  });
  const auto results = import.Run();
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
  ExpectSameDataset(import.workbook, campbell.workbook);
}

// Stamps of one morning whose day and month could be either way round: the
// date/time step warns; a file whose year comes first never does.
TEST_F(ImportWizard, AmbiguousDatesAreFlaggedOnTheDateTimeStep) {
  // The format takes hour and minute, in that order, and the same data rows are written for both
  // cases.
  struct SCase {
    const char* name;
    const char* format;
    bool warned;
  };
  // In the first case both leading numbers are 12 or less, so neither can be ruled out as the
  // month.
  const SCase cases[] = {{"day or month first", "05/03/2021 %02d:%02d", true},
                         {"year first", "2021-03-05 %02d:%02d", false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "Timestamp,WS80m,WD78m\n";
    char stamp[32];
    for (int i = 0; i < 40; ++i) {
      // Ten-minute stamps, six to the hour: i = 13 gives 02:10, and the last, i = 39, gives 06:30.
      // All lie on one day, so no later date can settle the order.
      std::snprintf(stamp, sizeof stamp, c.format, i / 6, i % 6 * 10);
      text += std::string(stamp) + "," + std::to_string(5 + i % 4) + ".5,180\n";
    }
    SImport import(m_folder.Write(text, std::string(c.name) + ".csv"), true);
    // Starts as the opposite of the expected value, so the test also fails if the wizard is never
    // shown.
    bool warned = !c.warned;
    AnswerWizard([&](CDlgFileImportWizard& dialog) {
      dialog.GetSheet().SetActivePage(3);
      EXPECT_EQ(StepHeader(dialog), QStringLiteral("Step 4 of 5: date/time configuration"));
      warned = FindControl(dialog, IDC_DATE_TIME_AMBIGUOUS)->isVisible();
      // Only the warning on the page matters here, so the import is cancelled and its result
      // ignored.
      return false;
    });
    import.Run();
    EXPECT_EQ(warned, c.warned);
  }
}

// Header lines of the table's cell count are shown as the file header on
// the structure step, the names as the column headers below them; with a
// header line right above the data the step shows the column headers on
// the data's first line (none), and the open warns.
TEST_F(ImportWizard, TheStructureStepShowsHeaderLinesAsTheHeader) {
  std::string rows;
  for (int i = 0; i < 40; ++i) {
    // The minute is the digit i % 6 followed by a 0: i = 13 gives "2021-03-05 12:10,6.5,180".
    rows += "2021-03-05 " + std::to_string(10 + i / 6) + ":" + std::to_string(i % 6) + "0," +
            std::to_string(5 + i % 4) + ".5,180\n";
  }
  const struct {
    const char* name;
    std::string text;
    // The line fields: header from and to, column headers from and to,
    // data from. Column headers on the data's first line are none.
    std::vector<QString> lines;
    bool warned;
  } cases[] = {
      {"names below the header", "Site: Demo mast\nProject: X,,\nTimestamp,Spd80m,Dir78m\n" + rows,
       {"1", "2", "3", "3", "4"}, false},
      {"no names", "Latitude: 45.5,,\nLongitude: 7.25,,\n" + rows, {"1", "2", "3", "3", "3"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SImport import(m_folder.Write(c.text, std::string(c.name) + ".csv"), true);
    std::vector<QString> shown;
    AnswerWizard([&](CDlgFileImportWizard& dialog) {
      dialog.GetSheet().SetActivePage(2);
      EXPECT_EQ(StepHeader(dialog), QStringLiteral("Step 3 of 5: file structure"));
      for (const int nField : {IDC_STRUCTURE_HEADER_FROM, IDC_STRUCTURE_HEADER_TO, IDC_STRUCTURE_LABELS_FROM,
                               IDC_STRUCTURE_LABELS_TO, IDC_STRUCTURE_DATA_FROM}) {
        // Collected in the same order as the expected list, so the two can be compared as a whole
        // once the import is done.
        shown.push_back(FindControlAs<QLineEdit>(dialog, nField)->text());
      }
      // Back to the last step, whose OK imports.
      dialog.GetSheet().SetActivePage(4);
      return true;
    });
    const auto results = import.Run();
    ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey;
    EXPECT_EQ(shown, c.lines);
    // Looks for the warning by its key among all warnings, so others may be present without
    // affecting the result.
    const bool warned = std::any_of(results->m_aWarnings.begin(), results->m_aWarnings.end(), [](const auto& w) {
      return w.m_sKey == "WARNING_IMPORT_HEADER_LINE_ABOVE_DATA";
    });
    EXPECT_EQ(warned, c.warned);
  }
}

// The status bar's receiver answers the importer: OK goes on, Cancel asks
// the import to stop, anything else fails it.
TEST(ImportWizardRunner, StatusUpdaterAnswersByTheWizardsEnd) {
  struct SCase {
    int end;
    bool answer;
    bool cancelled;
  };
  // The value 0 is neither OK nor Cancel. It must give a negative answer without counting as the
  // user's wish to stop.
  const SCase cases[] = {{IDOK, true, false}, {IDCANCEL, false, true}, {0, false, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.end);
    SetImportWizardRunner([&c](QWidget*, aeolyx_engine_lib::CImportFileFormatHandler&, CTextFileReadSettings&,
                               std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile>&,
                               std::unique_ptr<aeolyx_engine_lib::CTimedScanResults>&) { return c.end; });
    CStatusUpdater updater(nullptr);
    EXPECT_TRUE(updater.IsImportWizardAvailable());
    aeolyx_engine_lib::CImportFileFormatHandler handler;
    CTextFileReadSettings settings;
    std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile> file;
    std::unique_ptr<aeolyx_engine_lib::CTimedScanResults> scan;
    EXPECT_EQ(updater.RunImportWizard(handler, settings, file, scan), c.answer);
    EXPECT_EQ(updater.IsCancelRequested(), c.cancelled);
  }
  // An empty runner both cleans up for later tests and shows that the wizard then counts as
  // unavailable.
  SetImportWizardRunner({});
  EXPECT_FALSE(CStatusUpdater(nullptr).IsImportWizardAvailable());
}

// Another file that cannot be opened leaves step 1 with its reason and the
// file's name on pink.
TEST_F(ImportWizard, OpeningAnUnreadableFileStaysOnTheFirstStep) {
  // The length is given explicitly because the text contains zero bytes, at the first of which a
  // plain C string would end.
  const std::string binary = m_folder.Write(std::string("\x01\x02\x00\x00\xff\xfe\x00\x03", 8) + std::string(64, '\0'),
                                            "binary.dat");
  SImport import(TestDataPath("generic/mast_10min_demo.csv"), true);
  AnswerWizard([&](CDlgFileImportWizard& dialog) {
    dialog.GetSheet().SetActivePage(0);
    m_prompts.AnswerOpenFiles({binary});
    FindControlAs<QPushButton>(dialog, IDC_CONVERSION_OPEN_FILE)->click();
    // OpenOtherFile moves on to step 2 only when the new file is open, so the first step must
    // still be active. By then the earlier file has already been given up.
    EXPECT_EQ(dialog.GetActivePage(), static_cast<CSmartPropertyPage*>(&dialog.GetConversionPage()));
    EXPECT_FALSE(dialog.IsFileOpen());
    EXPECT_EQ(FindControlAs<QLabel>(dialog, IDC_WIZARD_STATUS)->text(), QStringLiteral("Could not open file"));
    EXPECT_EQ(FindControlAs<QLabel>(dialog, IDC_CONVERSION_STATUS)->text(),
              QStringLiteral("The file seemed like a binary file"));
    // The same colour that LoadControls sets when no file is open.
    EXPECT_EQ(FindControl(dialog, IDC_WIZARD_FILE_NAME)->palette().color(QPalette::Window), QColor(255, 220, 220));
    // On step 1 Next depends on the open file alone, and OK needs the last step as well, so both
    // must be disabled.
    EXPECT_FALSE(FindControl(dialog.GetSheet(), ID_WIZNEXT)->isEnabled());
    EXPECT_FALSE(FindControl(dialog, IDOK)->isEnabled());
    return false;
  });
  // The callback answered false, so the import ends as cancelled rather than with an error about
  // the unreadable file.
  EXPECT_EQ(import.Run()->m_sErrorKey, "ERROR_IMPORT_CANCELLED");
}

}  // namespace
}  // namespace ui
