// The export dialog over real mast files: previews that are the export's
// own beginning, the status line and "Export..." driven by the exporter's
// check, the change of dataset, the export through the save dialog, the
// settings files and the remembered choices.
#include "ui/export/dlg_file_export.h"

#include <gtest/gtest.h>
#include <netcdf.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest/QTest>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/file_error_texts.h"
#include "platform/file_size_limit_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/status/popup_status.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/export/dlg_file_export_test_helper.h"
#include "ui/export/export_failure_message.h"
#include "ui/export/export_file_types.h"
#include "ui/export/export_period_controls.h"
#include "ui/export/export_settings_files.h"
#include "ui/export/page_export_combined_data.h"
#include "ui/export/page_export_epe.h"
#include "ui/export/page_export_netcdf.h"
#include "ui/export/page_export_xml.h"
#include "ui/export/page_export_time_series.h"
#include "ui/export/page_export_wra.h"
#include "ui/export/wra_flag_codes.h"

namespace ui {
namespace {

using namespace export_test;
using platform::EPromptAnswer;

// The preview is what the export writes first, byte for byte, and the
// preview's file does not outlive it; "Export..." writes the whole file to
// the path of the save dialog, the same the exporter writes alone.
TEST_F(DlgFileExportTest, ThePreviewIsTheExportsBeginningAndLeavesNoFile) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  // The period's and the number format's radios are groups of their own.
  EXPECT_TRUE(Control<QRadioButton>(CExportPeriodControls::kAllTimeStepsID).isChecked());
  EXPECT_TRUE(Control<QRadioButton>(Page::kNorthAmericanID).isChecked());
  // The header's creation time would differ between two exports; on a
  // one-minute step the file has more rows than a preview shows.
  Control<QCheckBox>(Page::kFileHeaderID).click();
  auto& steps = Control<CComboBoxOfTimeSteps>(Page::kTimeStepID);
  ASSERT_TRUE(steps.SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerMinute));
  emit steps.activated(steps.currentIndex());
  ASSERT_EQ(TimeSeries().GetSettings().m_iExportTimeStepInMinutes, 1);
  const std::string preview = TimeSeries().GetPreviewText();
  ASSERT_FALSE(preview.empty());
  EXPECT_EQ(Control<QPlainTextEdit>(CPageExportBase::kPreviewID).toPlainText().toStdString(), preview);
  EXPECT_EQ(preview, ExportAlone("alone_preview.txt", true));
  const std::string whole = ExportAlone("alone.txt");
  ASSERT_GT(whole.size(), preview.size());
  EXPECT_EQ(whole.substr(0, preview.size()), preview);
  EXPECT_EQ(EntriesOf(m_folder / "tmp"), 0u) << "no preview file or folder remains";

  const fs::path target = m_folder / "through_the_dialog.txt";
  ExportTo(target);
  ASSERT_EQ(m_prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].strFilter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(m_prompts.GetQuestions()[0].strInitialPath, "mast_10min_demo_Exported.txt");
  EXPECT_EQ(ReadFile(target), whole);
}

// What the program's importer makes of the dialog's time-series export of
// the generic mast over an interval, in each date, time and number format
// and delimiter, on the dataset's own step and on an hourly one: the same
// stamps, and the values as written.
TEST_F(DlgFileExportTest, TheTimeSeriesExportOpensAgainWithTheSameStampsAndValues) {
  const aeolyx_engine_lib::CDataset& source = Import("generic/mast_10min_demo.csv");
  const aeolyx_engine_lib::CDataFrame& frame = *source.m_pDataFrame;
  struct SCase {
    const char* name;
    std::int64_t dateFormat;
    std::int64_t dateDelimiter;
    std::int64_t timeFormat;
    std::int64_t delimiter;
    bool hourly;
  };
  const SCase cases[] = {
      {"ISO dates, tab", 0, '-', 3, '\t', false},
      {"ISO dates with seconds, comma, hourly", 0, '-', 5, ',', true},
      {"day first, slashes, comma", 2, '/', 3, ',', false},
      {"month first, slashes, tab, hourly", 5, '/', 5, '\t', true},
  };
  const std::int64_t step = frame.GetTimeStep();
  const aeolyx_engine_lib::SDateTime first = frame.GetReferenceDate();
  // From the first hour with data after the file's gap, for a day.
  const std::int64_t startIndex = 9;
  const std::int64_t stepsExported = 144;
  const auto at = [&](std::int64_t index) {
    return utilities::ToPickerDateTime(
        aeolyx_engine_lib::SDateTime::FromTicks(first.GetTicks() + index * step * 10, first.m_oiUTCOffsetMinutes));
  };
  int nCase = 0;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(source.m_sDatasetID);
    // The last export's choices come back from the profile.
    if (Control<QCheckBox>(Page::kFileHeaderID).isChecked()) {
      Control<QCheckBox>(Page::kFileHeaderID).click();
    }
    Choose(Page::kDateFormatID, c.dateFormat);
    Choose(Page::kDateDelimiterID, c.dateDelimiter);
    Choose(Page::kTimeFormatID, c.timeFormat);
    Choose(Page::kFileDelimiterID, c.delimiter);
    if (c.hourly) {
      auto& steps = Control<CComboBoxOfTimeSteps>(Page::kTimeStepID);
      ASSERT_TRUE(steps.SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerHour));
      emit steps.activated(steps.currentIndex());
    }
    Control<CAeolyxDateCtrl>(CExportPeriodControls::kStartDateID).setDateTime(at(startIndex));
    Control<QDateTimeEdit>(CExportPeriodControls::kStartTimeID).setDateTime(at(startIndex));
    Control<CAeolyxDateCtrl>(CExportPeriodControls::kEndDateID).setDateTime(at(startIndex + stepsExported));
    Control<QDateTimeEdit>(CExportPeriodControls::kEndTimeID).setDateTime(at(startIndex + stepsExported));
    Control<QRadioButton>(CExportPeriodControls::kIntervalID).click();
    ASSERT_FALSE(TimeSeries().HasCheckError()) << TimeSeries().GetCheckMessage();
    const fs::path target = m_folder / ("round_trip_" + std::to_string(nCase++) + ".txt");
    ExportTo(target);
    const std::vector<std::string> lines = aeolyx_engine_lib::testing::SplitLines(ReadFile(target));
    ASSERT_GT(lines.size(), 2u);

    aeolyx_engine_lib::CWorkbook again;
    const aeolyx_engine_lib::CDataset& read = testing::ImportAsDataset(again, target.string());
    ASSERT_NE(read.m_pDataFrame, nullptr);
    const aeolyx_engine_lib::CDataFrame& back = *read.m_pDataFrame;
    const std::int64_t backStep = c.hourly ? aeolyx_engine_lib::kMicrosecondsPerHour : step;
    EXPECT_EQ(back.GetTimeStep(), backStep);
    EXPECT_EQ(utilities::ToPickerDateTime(back.GetReferenceDate()), c.hourly ? at(startIndex) : at(startIndex));
    EXPECT_EQ(back.GetNumberOfTimeSteps(), static_cast<std::int64_t>(lines.size() - 1));
    // The importer adds its calculated columns after the file's.
    ASSERT_GE(back.GetColumns().size(), frame.GetColumns().size());
    // The values as the file wrote them, row by row, for the first column.
    const char delimiter = static_cast<char>(c.delimiter);
    for (std::size_t row = 1; row < lines.size(); ++row) {
      const std::vector<std::string> fields = aeolyx_engine_lib::testing::SplitFields(lines[row], delimiter);
      ASSERT_GE(fields.size(), 2u) << lines[row];
      const float value = back.GetColumns().front()->GetValues().at(row - 1);
      if (fields[1].empty()) {
        EXPECT_EQ(value, aeolyx_engine_lib::MissingValue) << row;
      } else {
        EXPECT_NEAR(value, std::stof(fields[1]), 5e-4) << row;
      }
      if (!c.hourly) {
        EXPECT_NEAR(value, frame.GetColumns().front()->GetValues().at(static_cast<std::size_t>(startIndex) + row - 1),
                    5e-3)
            << row;
      }
    }
  }
}

// One preview per change, "Select all" included, none while no column is
// ticked (the export is held back); with automatic preview off a change
// only marks the preview pending until "Update Preview".
TEST_F(DlgFileExportTest, ThePreviewIsRefreshedOncePerChange) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  Page& page = TimeSeries();
  struct SStep {
    const char* name;
    int nControlID;
    int nPreviews;  // how many the click runs
  };
  const SStep steps[] = {
      {"columns' Select all (none)", Page::kSelectAllColumnsID, 0},
      {"columns' Select all (all)", Page::kSelectAllColumnsID, 1},
      {"flags' Select all", CPageExportBase::kSelectAllFlagsID, 1},
      {"time stamps", Page::kTimeStampsID, 1},
      {"automatic preview off", Page::kAutoPreviewID, 0},
      {"file header", Page::kFileHeaderID, 0},
      {"Update Preview", Page::kUpdatePreviewID, 1},
  };
  for (const SStep& step : steps) {
    const int nBefore = page.GetPreviewCount();
    if (step.nControlID == Page::kUpdatePreviewID) {
      EXPECT_TRUE(Control<QPushButton>(step.nControlID).isEnabled());
      Control<QPushButton>(step.nControlID).click();
    } else {
      Control<QCheckBox>(step.nControlID).click();
    }
    EXPECT_EQ(page.GetPreviewCount() - nBefore, step.nPreviews) << step.name;
  }
  EXPECT_FALSE(page.GetPreviewText().empty());
  EXPECT_FALSE(Control<QPushButton>(Page::kUpdatePreviewID).isEnabled()) << "nothing pending";
  Control<QCheckBox>(Page::kFileHeaderID).click();
  EXPECT_TRUE(page.GetPreviewText().empty()) << "a stale preview is not shown";
  EXPECT_TRUE(page.IsPreviewPending());
}

// The time-series page's exchange: the delimiter (a custom one, an empty
// custom text as a tab, a remembered one of several characters by its
// first), the time step, and the options that follow the columns and the
// time stamps.
TEST_F(DlgFileExportTest, TheTimeSeriesPageExchangesItsChoices) {
  m_profile.WriteProfileString(Page::kProfileSection, "FileDelimiter", ";|");
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  Page& page = TimeSeries();
  EXPECT_EQ(page.GetSettings().m_cDelimiter, ';');
  EXPECT_EQ(Control<CComboBoxOfIntegers>(Page::kFileDelimiterID).currentText(), "<custom>");
  struct SDelimiter {
    std::int64_t choice;
    const char* custom;
    char delimiter;
  };
  for (const SDelimiter& d : {SDelimiter{',', "", ','}, SDelimiter{Page::kCustomDelimiter, "|", '|'},
                              SDelimiter{Page::kCustomDelimiter, "", '\t'}, SDelimiter{' ', "|", ' '}}) {
    Type(Page::kCustomDelimiterID, QString::fromUtf8(d.custom));
    Choose(Page::kFileDelimiterID, d.choice);
    EXPECT_EQ(page.GetSettings().m_cDelimiter, d.delimiter) << d.choice << " " << d.custom;
  }
  auto& steps = Control<CComboBoxOfTimeSteps>(Page::kTimeStepID);
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, -1) << "<original>";
  ASSERT_TRUE(steps.SelectTimeStep(10 * aeolyx_engine_lib::kMicrosecondsPerMinute));
  emit steps.activated(steps.currentIndex());
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, 10);
  ASSERT_TRUE(steps.SelectItemData(CComboBoxOfTimeSteps::kCustomItemData));
  emit steps.activated(steps.currentIndex());
  EXPECT_FALSE(Control<QLineEdit>(Page::kCustomStepID).isHidden());
  Type(Page::kCustomStepID, "30");
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, 30);

  // Without time stamps the stamp formats are off but keep their choice.
  Choose(Page::kDateFormatID, 3);
  Control<QCheckBox>(Page::kTimeStampsID).click();
  EXPECT_FALSE(Control<CComboBoxOfIntegers>(Page::kDateFormatID).isEnabled());
  EXPECT_EQ(page.GetSettings().m_eDateFormatPattern, aeolyx_engine_lib::EDateFormatPattern::DDMMYY);
  // Without a column every option is off; the column list and its
  // "Select all" stay.
  Control<QCheckBox>(Page::kSelectAllColumnsID).click();
  EXPECT_FALSE(page.HasColumnsToExport());
  for (const int nID : {Page::kFileHeaderID, Page::kFileDelimiterID, Page::kMissingDataID,
                        CExportPeriodControls::kIntervalID, Page::kTimeStepID}) {
    EXPECT_FALSE(Control(nID).isEnabled()) << nID;
  }
  EXPECT_TRUE(Control(Page::kColumnListID).isEnabled());
  EXPECT_TRUE(Control(Page::kSelectAllColumnsID).isEnabled());
}

// An interval outside the data: the check's message in the status line with
// "Export..." and the preview off; a period that fits brings them back.
TEST_F(DlgFileExportTest, TheStatusLineAndExportFollowTheCheck) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  Page& page = TimeSeries();
  const aeolyx_engine_lib::CDateRange period = m_workbook.GetAllDatasets().front()->m_pDataFrame->GetDateRange();
  const QDateTime before = utilities::ToPickerDateTime(period.GetStart()).addDays(-30);
  Control<CAeolyxDateCtrl>(CExportPeriodControls::kStartDateID).SetDateRange(QDateTime(), QDateTime());
  Control<CAeolyxDateCtrl>(CExportPeriodControls::kStartDateID).setDateTime(before);
  Control<QRadioButton>(CExportPeriodControls::kIntervalID).click();
  EXPECT_TRUE(page.HasCheckError());
  EXPECT_EQ(Control<QLabel>(CDlgFileExport::kWarningTextID).text(), "Invalid start date.");
  EXPECT_FALSE(Control<QLabel>(CDlgFileExport::kWarningTextID).isHidden());
  EXPECT_FALSE(Control<QPushButton>(CDlgFileExport::kExportID).isEnabled());
  EXPECT_FALSE(Control<QPlainTextEdit>(CPageExportBase::kPreviewID).isEnabled());
  EXPECT_TRUE(page.GetPreviewText().empty());

  Control<QRadioButton>(CExportPeriodControls::kAllTimeStepsID).click();
  EXPECT_FALSE(page.HasCheckError());
  EXPECT_TRUE(Control<QLabel>(CDlgFileExport::kWarningTextID).isHidden());
  EXPECT_TRUE(Control<QPushButton>(CDlgFileExport::kExportID).isEnabled());
  EXPECT_FALSE(page.GetPreviewText().empty());
}

// Choosing the dataset already chosen changes nothing; another one reloads
// the active page at once: its columns, its flags and its period.
TEST_F(DlgFileExportTest, AChangeOfDatasetReloadsTheActivePage) {
  const std::string first = Import("generic/mast_10min_demo.csv").m_sDatasetID;
  const aeolyx_engine_lib::CDataset& second = Import("campbell/toa5_mast_demo.csv");
  Open(first);
  Page& page = TimeSeries();
  auto& datasets = Control<CComboBoxOfDatasets>(CDlgFileExport::kDatasetComboID);
  const int nPreviews = page.GetPreviewCount();
  emit datasets.activated(datasets.currentIndex());
  EXPECT_EQ(page.GetPreviewCount(), nPreviews);

  ASSERT_TRUE(datasets.SelectDatasetID(second.m_sDatasetID));
  emit datasets.activated(datasets.currentIndex());
  EXPECT_EQ(m_pDialog->GetDatasetID(), second.m_sDatasetID);
  EXPECT_EQ(page.GetSettings().m_asDatasetIDs, std::vector<std::string>{second.m_sDatasetID});
  EXPECT_EQ(Control<CCheckboxListOfColumns>(Page::kColumnListID).count(),
            static_cast<int>(second.m_pDataFrame->GetColumns().size()));
  ASSERT_TRUE(page.GetSettings().m_oakColumnsToExport.has_value());
  for (const aeolyx_engine_lib::TriKey& key : *page.GetSettings().m_oakColumnsToExport) {
    EXPECT_EQ(key.m_sDatasetID, second.m_sDatasetID);
  }
  EXPECT_EQ(page.GetPreviewCount(), nPreviews + 1);
  EXPECT_FALSE(page.m_bDatasetChanged);
  EXPECT_TRUE(Control<CComboBoxOfDatasets>(CDlgFileExport::kDatasetComboID).isEnabled());
  // The other pages wait for their turn, and reload then.
  const std::vector<CPageExportBase*>& pages = m_pDialog->GetPages();
  for (std::size_t n = 1; n < pages.size(); ++n) {
    EXPECT_TRUE(pages[n]->m_bDatasetChanged) << n;
  }
  CPageExportBase& wra = *pages.at(2);
  ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(2));
  EXPECT_FALSE(wra.m_bDatasetChanged);
  EXPECT_EQ(wra.GetSettings().m_asDatasetIDs, std::vector<std::string>{second.m_sDatasetID});
}

// A failed export leaves the earlier file of the chosen name whole, and the
// message names the file, the earliest error's reason and the path, each
// once; a cancelled save dialog exports nothing.
TEST_F(DlgFileExportTest, AFailedExportKeepsTheEarlierFileAndSaysWhy) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  const fs::path target = m_folder / "earlier.txt";
  std::ofstream(target) << "an earlier export";
  m_prompts.AnswerSaveFile(std::nullopt);
  Control<QPushButton>(CDlgFileExport::kExportID).click();
  m_prompts.AnswerSaveFile(target.string());
  m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
  {
    const platform::testing::CFileSizeLimit full(1024);
    Control<QPushButton>(CDlgFileExport::kExportID).click();
  }
  ASSERT_EQ(m_prompts.GetQuestions().size(), 3u);
  const std::string& message = m_prompts.GetQuestions()[2].strText;
  EXPECT_EQ(message.rfind("Unable to export data to `earlier.txt`.\n", 0), 0u) << message;
  EXPECT_NE(message.find("\nReason: " + platform::DescribeWriteError(EFBIG, target.string()) + "\n"), std::string::npos)
      << message;
  EXPECT_EQ(message.find(target.string()), message.size() - target.string().size()) << "the path once, last";
  EXPECT_EQ(m_prompts.GetQuestions()[2].eIcon, platform::EMessageBoxIcon::Warning);
  EXPECT_EQ(ReadFile(target), "an earlier export");
  EXPECT_EQ(EntriesOf(m_folder), 2u) << "nothing beside it";
}

// The failure's detail as the writers give it: the path alone (no column
// to export), the path and the system's reason, a text of their own, none;
// the path is said once, at the end.
TEST(ExportFailureMessage, SaysTheSentenceTheReasonAndThePathOnce) {
  const CSentenceOfKey sentences;
  const std::string path = "/data/exports/site.txt";
  const struct {
    const char* name;
    std::optional<callbacks::general_exception> failure;
    const char* after;  // the text between the first line and the path's
  } cases[] = {
      {"the path alone", callbacks::general_exception("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT", path, 3),
       "Sentence of ERROR_EXPORT_NO_COLUMNS_TO_EXPORT\n"},
      {"the path and a reason",
       callbacks::general_exception("ERROR_EXPORT_UNABLE_TO_WRITE_FILE", path + ": Disk quota exceeded", 3),
       "Sentence of ERROR_EXPORT_UNABLE_TO_WRITE_FILE\nReason: Disk quota exceeded\n"},
      {"a text of its own",
       callbacks::general_exception("ERROR_EXPORT_UNKNOWN", "Could not load the NetCDF library", 3),
       "Sentence of ERROR_EXPORT_UNKNOWN\nDetails: Could not load the NetCDF library\n"},
      {"no detail", callbacks::general_exception("ERROR_EXPORT_UNKNOWN"), "Sentence of ERROR_EXPORT_UNKNOWN\n"},
      {"no failure reported", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MakeExportFailureMessage(path, c.failure ? &*c.failure : nullptr),
              "Unable to export data to `site.txt`.\n" + std::string(c.after) + "File: " + path);
  }
}

// A file that cannot be made, for any user: the failure's sentence for the
// file by its name, the system's reason and the path; nothing is written.
TEST_F(DlgFileExportTest, AFileThatCannotBeMadeIsNamedWithTheReason) {
  const CSentenceOfKey sentences;
  std::ofstream(m_folder / "plain.txt") << "a file";
  const struct {
    const char* name;
    fs::path target;
    int error;
  } cases[] = {
      {"no such folder", m_folder / "missing" / "export.txt", ENOENT},
      {"under a file", m_folder / "plain.txt" / "export.txt", ENOTDIR},
  };
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t nQuestions = m_prompts.GetQuestions().size();
    m_prompts.AnswerSaveFile(c.target.string());
    m_prompts.AnswerMessageBox(EPromptAnswer::Ok);
    Control<QPushButton>(CDlgFileExport::kExportID).click();
    ASSERT_EQ(m_prompts.GetQuestions().size(), nQuestions + 2);
    const auto& warning = m_prompts.GetQuestions().back();
    EXPECT_EQ(warning.strText,
              "Unable to export data to `export.txt`.\nSentence of ERROR_EXPORT_UNABLE_TO_WRITE_FILE\nReason: " +
                  platform::DescribeWriteError(c.error, c.target.string()) + "\nFile: " + c.target.string());
    EXPECT_EQ(warning.eIcon, platform::EMessageBoxIcon::Warning);
    EXPECT_EQ(EntriesOf(m_folder), 2u) << "the scratch folder and the plain file alone";
  }
}

// Settings files by their extension: JSON for "json" in any case, XML
// otherwise; reading one brings the page's settings back. A file that does
// not read leaves the page as it was, and the path a file names is never
// written to.
TEST_F(DlgFileExportTest, SettingsFilesRoundTripAndNeverPickTheTarget) {
  Open(Import("generic/mast_10min_demo.csv").m_sDatasetID);
  Page& page = TimeSeries();
  Type(Page::kMissingDataID, "NaN");
  Choose(Page::kFileDelimiterID, ',');
  const SFileExportSettings chosen = page.GetSettings();
  for (const char* name : {"settings.xml", "settings.JSON", "settings", "settings.txt"}) {
    SCOPED_TRACE(name);
    const fs::path path = m_folder / name;
    m_prompts.AnswerSaveFile(path.string());
    Control<QPushButton>(CDlgFileExport::kExportSettingsID).click();
    const std::string text = ReadFile(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.front(), std::string(name) == "settings.JSON" ? '{' : '<');
    Type(Page::kMissingDataID, "gone");
    Choose(Page::kFileDelimiterID, ' ');
    m_prompts.AnswerOpenFiles({path.string()});
    Control<QPushButton>(CDlgFileExport::kImportSettingsID).click();
    EXPECT_EQ(page.GetSettings().m_sMissingDataIndicator, "NaN");
    EXPECT_EQ(page.GetSettings().m_cDelimiter, ',');
    EXPECT_EQ(Control<QLineEdit>(Page::kMissingDataID).text(), "NaN");
    EXPECT_EQ(page.GetSettings().m_oakColumnsToExport, chosen.m_oakColumnsToExport);
  }

  const fs::path malformed = m_folder / "malformed.xml";
  std::ofstream(malformed) << "<virarurar><file_export_settings><format>TIME_";
  for (const fs::path& path : {malformed, m_folder / "missing.json"}) {
    SCOPED_TRACE(path.string());
    m_prompts.AnswerOpenFiles({path.string()});
    m_prompts.AnswerMessageBoxSaying("Unable to import file.", EPromptAnswer::Ok);
    Control<QPushButton>(CDlgFileExport::kImportSettingsID).click();
    EXPECT_EQ(page.GetSettings().m_sMissingDataIndicator, "NaN");
  }

  // A settings file that names a file of the user's: previews and exports
  // go elsewhere.
  const fs::path kept = m_folder / "precious.txt";
  std::ofstream(kept) << "precious";
  SFileExportSettings named = page.GetSettings();
  named.m_sFileName = kept.string();
  ASSERT_TRUE(SaveExportSettingsFile((m_folder / "named.xml").string(), named));
  m_prompts.AnswerOpenFiles({(m_folder / "named.xml").string()});
  Control<QPushButton>(CDlgFileExport::kImportSettingsID).click();
  EXPECT_FALSE(page.GetPreviewText().empty());
  m_prompts.AnswerSaveFile(std::nullopt);
  Control<QPushButton>(CDlgFileExport::kExportID).click();
  EXPECT_EQ(ReadFile(kept), "precious");
}

// The NetCDF tab: the ticked columns over the interval, as the netCDF
// library reads them back; without a column the period has nothing to
// choose.
TEST_F(DlgFileExportTest, TheNetCDFPageExportsTheTickedColumnsOverTheInterval) {
  const aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  Open(dataset.m_sDatasetID);
  auto& page = Show<CPageExportNetCDF>(EExportKind::NETCDF);
  ASSERT_EQ(m_pDialog->GetActiveExportPage(), &page);
  auto& columns = *FindControlAs<CCheckboxListOfColumns>(page, CPageExportNetCDF::kColumnListID);
  auto& selectAll = *FindControlAs<QCheckBox>(page, CPageExportNetCDF::kSelectAllColumnsID);
  selectAll.click();
  EXPECT_FALSE(page.HasColumnsToExport());
  EXPECT_FALSE(FindControlAs<QRadioButton>(page, CExportPeriodControls::kIntervalID)->isEnabled());
  const std::vector<aeolyx_engine_lib::CDataColumn*> all = frame.GetColumns();
  ASSERT_GE(all.size(), 3u);
  columns.CheckColumnKeys({all[0]->GetTriKey(), all[2]->GetTriKey()}, false);
  ASSERT_EQ(page.GetSettings().m_oakColumnsToExport->size(), 2u);

  const std::int64_t step = frame.GetTimeStep();  // microseconds
  const aeolyx_engine_lib::SDateTime first = frame.GetReferenceDate();
  const auto at = [&](std::int64_t index) {
    return utilities::ToPickerDateTime(aeolyx_engine_lib::SDateTime::FromTicks(
        first.GetTicks() + index * step * 10, first.m_oiUTCOffsetMinutes));
  };
  FindControlAs<CAeolyxDateCtrl>(page, CExportPeriodControls::kStartDateID)->setDateTime(at(10));
  FindControlAs<QDateTimeEdit>(page, CExportPeriodControls::kStartTimeID)->setDateTime(at(10));
  FindControlAs<CAeolyxDateCtrl>(page, CExportPeriodControls::kEndDateID)->setDateTime(at(30));
  FindControlAs<QDateTimeEdit>(page, CExportPeriodControls::kEndTimeID)->setDateTime(at(30));
  FindControlAs<QRadioButton>(page, CExportPeriodControls::kIntervalID)->click();
  ASSERT_FALSE(page.HasCheckError()) << page.GetCheckMessage();

  const fs::path target = m_folder / "mast.nc";
  ExportTo(target);
  ASSERT_EQ(m_prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].strInitialPath, dataset.m_sDatasetID + "_Exported.nc");
  int file = -1;
  ASSERT_EQ(nc_open(target.c_str(), NC_NOWRITE, &file), NC_NOERR);
  const auto length = [file](const char* name) {
    int id = -1;
    std::size_t value = 0;
    EXPECT_EQ(nc_inq_dimid(file, name, &id), NC_NOERR) << name;
    nc_inq_dimlen(file, id, &value);
    return value;
  };
  const auto variable = [file](const char* name) {
    int id = -1;
    EXPECT_EQ(nc_inq_varid(file, name, &id), NC_NOERR) << name;
    return id;
  };
  ASSERT_EQ(length("channel"), 2u);
  const std::size_t steps = length("time_step");
  EXPECT_GE(steps, 20u);
  EXPECT_LE(steps, 21u);
  std::vector<char*> ids(2);
  ASSERT_EQ(nc_get_var_string(file, variable("channel_id"), ids.data()), NC_NOERR);
  EXPECT_EQ(std::string(ids[0]), all[0]->GetTriKey().m_sColumnID);
  EXPECT_EQ(std::string(ids[1]), all[2]->GetTriKey().m_sColumnID);
  nc_free_string(2, ids.data());
  std::vector<long long> stamps(steps);
  ASSERT_EQ(nc_get_var_longlong(file, variable("start_time"), stamps.data()), NC_NOERR);
  EXPECT_EQ(stamps.front(), (first.GetTicks() / 10) + 10 * step) << "the interval's first step, on the dataset's clock";
  std::vector<float> values(2 * steps);
  ASSERT_EQ(nc_get_var_float(file, variable("data_point"), values.data()), NC_NOERR);
  nc_close(file);
  for (std::size_t n = 0; n < steps; ++n) {
    EXPECT_FLOAT_EQ(values[n], all[0]->GetValues()[10 + n]) << n;
    EXPECT_FLOAT_EQ(values[steps + n], all[2]->GetValues()[10 + n]) << n;
  }
}

// A logger file whose header puts the site off the globe imports with its
// location not known, and the files written from it say so: the Time
// Series header reads "unknown", the NetCDF file has no coordinates at
// all, never 0 beside the real other coordinate.
TEST_F(DlgFileExportTest, ALoggerCoordinateOffTheGlobeIsWrittenAsNotKnown) {
  const std::string source = ReadFile(aeolyx_engine_lib::testing::TestDataPath("nrg/cloud_export_utc_stamps.txt"));
  const struct {
    const char* name;
    const char* given;
    const char* offTheGlobe;
  } cases[] = {
      {"latitude", "Latitude:\t44.5000000", "Latitude:\t95.3391200"},
      {"longitude", "Longitude:\t-73.2000000", "Longitude:\t-200.5000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = source;
    const std::size_t at = text.find(c.given);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::strlen(c.given), c.offTheGlobe);
    const fs::path path = m_folder / (std::string("off_the_globe_") + c.name + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    const aeolyx_engine_lib::CDataset& dataset = testing::ImportAsDataset(m_workbook, path.string());
    ASSERT_NE(dataset.m_pDataFrame, nullptr);
    const aeolyx_engine_lib::CLocation& location = dataset.m_pDataFrame->GetMetadata().m_location;
    EXPECT_EQ(location.m_eCoordinateSystem, aeolyx_engine_lib::CLocation::UNKNOWN);
    EXPECT_FLOAT_EQ(location.GetElevation(), 123.0f);

    Open(dataset.m_sDatasetID);
    Show<CPageExportBase>(EExportKind::TIME_SERIES);
    if (!Control<QCheckBox>(Page::kFileHeaderID).isChecked()) {
      Control<QCheckBox>(Page::kFileHeaderID).click();
    }
    const fs::path series = m_folder / (std::string("series_") + c.name + ".txt");
    ExportTo(series);
    const std::string header = ReadFile(series);
    EXPECT_NE(header.find("Latitude: unknown\nLongitude: unknown\nElevation: 123\n"), std::string::npos)
        << header.substr(0, 400);

    Show<CPageExportNetCDF>(EExportKind::NETCDF);
    const fs::path netCDF = m_folder / (std::string("series_") + c.name + ".nc");
    ExportTo(netCDF);
    int file = -1;
    ASSERT_EQ(nc_open(netCDF.c_str(), NC_NOWRITE, &file), NC_NOERR);
    for (const char* name : {"dataset_latitude", "dataset_longitude"}) {
      int id = -1;
      EXPECT_EQ(nc_inq_attid(file, NC_GLOBAL, name, &id), NC_ENOTATT) << name;
    }
    double elevation = 0.0;
    EXPECT_EQ(nc_get_att_double(file, NC_GLOBAL, "dataset_elevation", &elevation), NC_NOERR);
    EXPECT_DOUBLE_EQ(elevation, 123.0);
    nc_close(file);
  }
}

// A logger file that names no elevation, or no place at all, imports
// without one, and the files written from it, or from the workbook saved
// and opened again, say it is not known: the Time Series header and the
// XML description read "unknown", the NetCDF file has no elevation, the
// KML point no altitude. An elevation the file gives is written as ever.
TEST_F(DlgFileExportTest, AnElevationNeverGivenIsWrittenAsNotKnown) {
  using aeolyx_engine_lib::testing::XPathText;
  const std::string source = ReadFile(aeolyx_engine_lib::testing::TestDataPath("nrg/cloud_export_utc_stamps.txt"));
  const struct {
    const char* name;
    std::vector<const char*> dropped;
    const char* siteLines;
    const char* kmlCoordinates;  // empty: no point
    std::optional<double> elevation;
  } cases[] = {
      {"given", {}, "\nElevation: 123\n", "-73.2000000,44.5000000,123", 123.0},
      {"no elevation", {"Elevation:\t123\n"}, "\nElevation: unknown\n", "-73.2000000,44.5000000", std::nullopt},
      {"never located",
       {"Latitude:\t44.5000000\n", "Longitude:\t-73.2000000\n", "Elevation:\t123\n"},
       "\nLatitude: unknown\nLongitude: unknown\nElevation: unknown\n", "", std::nullopt},
  };
  const aeolyx_engine_lib::SWorkbookFileHeader program =
      aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = source;
    for (const char* line : c.dropped) {
      const std::size_t at = text.find(line);
      ASSERT_NE(at, std::string::npos) << line;
      text.erase(at, std::strlen(line));
    }
    const fs::path path = m_folder / (std::string("elevation_") + c.name + ".txt");
    std::ofstream(path, std::ios::binary) << text;
    const aeolyx_engine_lib::CDataset& dataset = testing::ImportAsDataset(m_workbook, path.string());
    ASSERT_NE(dataset.m_pDataFrame, nullptr);
    EXPECT_EQ(dataset.m_pDataFrame->GetMetadata().m_location.HasElevation(), c.elevation.has_value());

    // Saved and opened again, the elevation is as it was.
    const fs::path saved = m_folder / (std::string("elevation_") + c.name + ".aeolyx");
    ASSERT_TRUE(aeolyx_engine_lib::SWorkbookSaver().SaveWorkbook(saved.string(), m_workbook, program));
    const std::unique_ptr<aeolyx_engine_lib::CWorkbook> reopened =
        aeolyx_engine_lib::OpenWorkbookFile(saved.string(), program);
    ASSERT_NE(reopened, nullptr);
    const aeolyx_engine_lib::CDataset* read = reopened->GetDataset(dataset.m_sDatasetID);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_pDataFrame->GetMetadata().m_location.FindElevationInMetres(),
              c.elevation ? std::optional<float>(static_cast<float>(*c.elevation)) : std::nullopt);

    Open(dataset.m_sDatasetID);
    Show<CPageExportBase>(EExportKind::TIME_SERIES);
    if (!Control<QCheckBox>(Page::kFileHeaderID).isChecked()) {
      Control<QCheckBox>(Page::kFileHeaderID).click();
    }
    const fs::path series = m_folder / (std::string("elevation_") + c.name + "_series.txt");
    ExportTo(series);
    const std::string header = ReadFile(series);
    EXPECT_NE(header.find(c.siteLines), std::string::npos) << header.substr(0, 400);

    Show<CPageExportNetCDF>(EExportKind::NETCDF);
    const fs::path netCDF = m_folder / (std::string("elevation_") + c.name + ".nc");
    ExportTo(netCDF);
    int file = -1;
    ASSERT_EQ(nc_open(netCDF.c_str(), NC_NOWRITE, &file), NC_NOERR);
    double elevation = 0.0;
    EXPECT_EQ(nc_get_att_double(file, NC_GLOBAL, "dataset_elevation", &elevation),
              c.elevation ? NC_NOERR : NC_ENOTATT);
    int units = -1;
    EXPECT_EQ(nc_inq_attid(file, NC_GLOBAL, "dataset_elevation_units", &units), c.elevation ? NC_NOERR : NC_ENOTATT);
    if (c.elevation) {
      EXPECT_DOUBLE_EQ(elevation, *c.elevation);
    }
    nc_close(file);

    auto& xml = Show<CPageExportXML>(EExportKind::XML);
    On<QRadioButton>(xml, CPageExportXML::kMetadataID).click();
    const fs::path description = m_folder / (std::string("elevation_") + c.name + ".xml");
    ExportTo(description);
    EXPECT_EQ(XPathText(description.string(), "string(/virarurar/metadata/elevation)"),
              c.elevation ? std::string("123") : std::string("unknown"));
    On<QRadioButton>(xml, CPageExportXML::kKMLID).click();
    const fs::path kml = m_folder / (std::string("elevation_") + c.name + ".kml");
    ExportTo(kml);
    const std::string placemark = "//*[local-name()=\"Placemark\"][*[local-name()=\"description\"]=\"" +
                                  dataset.m_sDatasetID + "\"]";
    EXPECT_EQ(XPathText(kml.string(), "count(" + placemark + ")"), "1") << ReadFile(kml);
    EXPECT_EQ(XPathText(kml.string(), "normalize-space(" + placemark + "//*[local-name()=\"coordinates\"])"),
              c.kmlCoordinates)
        << ReadFile(kml);
  }
}

// The lines of an export without the line that says when it was made.
std::string WithoutCreatedLine(const std::string& text) {
  std::string kept;
  for (const std::string& line : aeolyx_engine_lib::testing::SplitLines(text)) {
    if (line.rfind("Created ", 0) != 0) {
      kept += line + "\n";
    }
  }
  return kept;
}

// The data points of a NetCDF export, or its text without the line that
// says when it was made.
std::string ExportedData(const fs::path& path, bool netCDF) {
  if (!netCDF) {
    return WithoutCreatedLine(ReadFile(path));
  }
  int file = -1;
  if (nc_open(path.c_str(), NC_NOWRITE, &file) != NC_NOERR) {
    return {};
  }
  int variable = -1;
  int dimensions[2] = {-1, -1};
  std::size_t count = 1;
  if (nc_inq_varid(file, "data_point", &variable) == NC_NOERR && nc_inq_vardimid(file, variable, dimensions) == NC_NOERR) {
    for (const int dimension : dimensions) {
      std::size_t length = 0;
      nc_inq_dimlen(file, dimension, &length);
      count *= length;
    }
  }
  std::vector<float> values(count);
  nc_get_var_float(file, variable, values.data());
  nc_close(file);
  return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
}

// A page whose file would hold no column holds the Export button back and
// says why before any file is asked for: the Time Series, NetCDF and EPE
// pages with every column unticked, the WRA page on a mast without SD data
// while its columns without SD are left out. One column brings it back.
TEST_F(DlgFileExportTest, APageWithNoColumnToExportHoldsTheExportUntilOneIsTicked) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  for (aeolyx_engine_lib::CDataColumn* pColumn : dataset.m_pDataFrame->GetColumns()) {
    pColumn->RemoveLinks(aeolyx_engine_lib::LINK_TO_STATISTIC);
  }
  const aeolyx_engine_lib::TriKey first = dataset.m_pDataFrame->GetColumns().front()->GetTriKey();
  Open(dataset.m_sDatasetID);
  const auto columnList = [first](int nListID, int nSelectAllID) {
    return std::pair<std::function<void(QWidget&)>, std::function<void(QWidget&)>>{
        [nSelectAllID](QWidget& page) { On<QCheckBox>(page, nSelectAllID).click(); },
        [nListID, first](QWidget& page) { On<CCheckboxListOfColumns>(page, nListID).CheckColumnKeys({first}, false); }};
  };
  const auto withoutSD = [](bool bInclude) {
    return [bInclude](QWidget& page) {
      auto& box = On<QCheckBox>(page, CPageExportWRA::kColumnsWithoutSDID);
      if (box.isChecked() != bInclude) {
        box.click();
      }
    };
  };
  struct SCase {
    EExportKind m_eKind;
    std::function<void(QWidget&)> m_untick;
    std::function<void(QWidget&)> m_tickOne;
    std::string m_strReason;
  };
  const auto timeSeries = columnList(Page::kColumnListID, Page::kSelectAllColumnsID);
  const auto netCDF = columnList(CPageExportNetCDF::kColumnListID, CPageExportNetCDF::kSelectAllColumnsID);
  const auto epe = columnList(CPageExportEPE::kColumnListID, CPageExportEPE::kSelectAllColumnsID);
  const std::vector<SCase> cases{
      {EExportKind::TIME_SERIES, timeSeries.first, timeSeries.second, "Tick at least one column to export"},
      {EExportKind::NETCDF, netCDF.first, netCDF.second, "Tick at least one column to export"},
      {EExportKind::EPE, epe.first, epe.second, "Tick at least one column to export"},
      {EExportKind::WRA, withoutSD(false), withoutSD(true),
       "No wind speed, direction or temperature column of this dataset has SD data: tick \"Include columns that "
       "lack associated SD data\""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.m_eKind));
    QWidget& page = Show<QWidget>(c.m_eKind);
    c.m_tickOne(page);
    EXPECT_TRUE(ExportEnabled()) << StatusText().toStdString();
    c.m_untick(page);
    EXPECT_EQ(StatusText().toStdString(), c.m_strReason);
    EXPECT_FALSE(ExportEnabled());
    const std::size_t asked = m_prompts.GetQuestions().size();
    Control<QPushButton>(CDlgFileExport::kExportID).click();
    EXPECT_EQ(m_prompts.GetQuestions().size(), asked) << "no file dialog";
    c.m_tickOne(page);
    EXPECT_TRUE(ExportEnabled()) << StatusText().toStdString();
    EXPECT_NE(StatusText().toStdString(), c.m_strReason);
  }
}

// Each Revise modification of the generic mast, then each page of the
// dialog as it opens (the combined-data page with every column added):
// what the dialog writes is what it writes once the engine has computed
// every calculated column anew, as after reopening the workbook; and no
// modification leaves a calculated column stale for any reader.
TEST_F(DlgFileExportTest, EveryPageExportsTheCalculatedColumnsAfterEachRevision) {
  using namespace aeolyx_engine_lib;
  struct SRevision {
    const char* name;
    std::function<std::unique_ptr<IModSettings>(const CDataFrame&)> make;
  };
  const auto shiftBy = [](std::int64_t steps) {
    return [steps](const CDataFrame& frame) -> std::unique_ptr<IModSettings> {
      auto shift = std::make_unique<CModSettingsTimeShift>();
      shift->m_idDataset = frame.GetDatasetID();
      shift->m_newStartDate = frame.GetReferenceDate();
      shift->m_newStartDate.m_tp.m_iTicks += steps * frame.GetTimeStep() * 10;
      return shift;
    };
  };
  const auto firstSpeedID = [](const CDataFrame& frame) {
    for (const CDataColumn* column : frame.GetColumns()) {
      if (!column->IsCalculated() && column->GetMeasurementType() == EMeasurementType::HWS) {
        return column->GetID();
      }
    }
    return std::string();
  };
  const auto day = [](const CDataFrame& frame, std::int64_t first, std::int64_t last) {
    const SDateTime start = frame.GetReferenceDate();
    return CDateRange(SDateTime::FromTicks(start.GetTicks() + first * frame.GetTimeStep() * 10, start.m_oiUTCOffsetMinutes),
                      SDateTime::FromTicks(start.GetTicks() + last * frame.GetTimeStep() * 10, start.m_oiUTCOffsetMinutes));
  };
  const SRevision revisions[] = {
      {"the whole dataset an hour later", shiftBy(6)},
      {"the whole dataset ten days earlier", shiftBy(-1440)},
      {"a speed's segment two steps on",
       [&](const CDataFrame& frame) -> std::unique_ptr<IModSettings> {
         auto shift = std::make_unique<CModSettingsTimeShift>();
         shift->m_idDataset = frame.GetDatasetID();
         shift->m_eTimeShiftType = ETimeShiftType::SHIFT_SPECIFIC_SEGMENT;
         shift->m_asColumnIDs = {firstSpeedID(frame)};
         shift->m_dateRange = day(frame, 20, 60);
         shift->m_iTimeStepsToShift = 2;
         return shift;
       }},
      {"a speed scaled",
       [&](const CDataFrame& frame) -> std::unique_ptr<IModSettings> {
         auto scaling = std::make_unique<CModSettingsApplyScaleAndOffset>();
         scaling->m_idDataset = frame.GetDatasetID();
         scaling->m_asColumnIDs = {firstSpeedID(frame)};
         scaling->m_constant = {1.1f, 0.2f};
         return scaling;
       }},
      {"a speed's data deleted within a range",
       [&](const CDataFrame& frame) -> std::unique_ptr<IModSettings> {
         auto deletion = std::make_unique<CModSettingsDeleteData>();
         deletion->m_idDataset = frame.GetDatasetID();
         deletion->m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
         deletion->m_asColumnIDs = {firstSpeedID(frame)};
         deletion->m_dateRange = day(frame, 20, 40);
         return deletion;
       }},
  };
  const EExportKind pages[] = {EExportKind::TIME_SERIES, EExportKind::COMBINED_DATA, EExportKind::WRA,
                               EExportKind::NETCDF};
  int nExport = 0;
  for (const SRevision& revision : revisions) {
    SCOPED_TRACE(revision.name);
    m_pDialog.reset();
    m_workbook.m_apDatasets.clear();
    CDataset& dataset = Import("generic/mast_10min_demo.csv");
    CDataFrame& frame = *dataset.m_pDataFrame;
    const std::unique_ptr<IModSettings> settings = revision.make(frame);
    {
      CDatasetChanger changer(dataset);
      const std::shared_ptr<IModResults> results = changer.ApplyModification(*settings, {});
      ASSERT_TRUE(results && results->HasEffect());
    }
    std::size_t nCalculated = 0;
    for (const CDataColumn* column : frame.GetColumns()) {
      if (column->IsCalculated()) {
        ++nCalculated;
        EXPECT_TRUE(column->GetCalculator()->IsUpToDate()) << column->GetID();
      }
    }
    ASSERT_GT(nCalculated, 0u);
    for (const EExportKind kind : pages) {
      SCOPED_TRACE(static_cast<int>(kind));
      const bool netCDF = kind == EExportKind::NETCDF;
      const auto exportPage = [&]() {
        Open(dataset.m_sDatasetID);
        auto& page = Show<CPageExportBase>(kind);
        if (kind == EExportKind::COMBINED_DATA) {
          auto& mode = *FindControlAs<CComboBoxOfIntegers>(page, CPageExportCombinedData::kSelectionModeID);
          EXPECT_TRUE(mode.SelectItemData(CPageExportCombinedData::kAllColumns));
          FindControlAs<QPushButton>(page, CPageExportCombinedData::kAddID)->click();
        }
        EXPECT_FALSE(page.HasCheckError()) << page.GetCheckMessage();
        const fs::path target = m_folder / ("revised_" + std::to_string(nExport++) + (netCDF ? ".nc" : ".txt"));
        ExportTo(target);
        return ExportedData(target, netCDF);
      };
      const std::string exported = exportPage();
      ASSERT_FALSE(exported.empty());
      {
        CDataFrameChangerBasic makesEveryColumnStale(frame);
      }
      {
        CDataFrameChangerDoNothingOnDestruction recalculation(frame);
        recalculation.RecalculateStaleCalculatedColumns();
      }
      dataset.m_lstResampledDataFrames.clear();
      EXPECT_TRUE(exported == exportPage()) << "the engine's values";
    }
  }
}

// The combined-data tab on two datasets: the column list spans the
// workbook and ignores the dialog's dataset; adding the same choice twice
// checks nothing twice, replacing keeps only the new choice; the export on
// an hourly step is the exporter's own.
TEST_F(DlgFileExportTest, CombinedDataOfTwoDatasetsOnACommonStep) {
  const aeolyx_engine_lib::CDataset& first = Import("generic/mast_10min_demo.csv");
  const aeolyx_engine_lib::CDataset& second = Import("campbell/toa5_mast_demo.csv");
  Open(first.m_sDatasetID);
  ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(1));
  auto& page = dynamic_cast<CPageExportCombinedData&>(*m_pDialog->GetPages().at(1));
  EXPECT_FALSE(Control<CComboBoxOfDatasets>(CDlgFileExport::kDatasetComboID).isEnabled());
  const auto control = [&page](int nID) { return FindControl(page, nID); };
  auto& columns = *dynamic_cast<CCheckboxListOfColumns*>(control(CPageExportCombinedData::kColumnListID));
  EXPECT_EQ(columns.count(),
            static_cast<int>(first.m_pDataFrame->GetColumns().size() + second.m_pDataFrame->GetColumns().size()));
  EXPECT_TRUE(columns.GetCheckedColumnKeys().empty());
  auto& mode = *dynamic_cast<CComboBoxOfIntegers*>(control(CPageExportCombinedData::kSelectionModeID));
  auto& from = *dynamic_cast<CComboBoxOfDatasets*>(control(CPageExportCombinedData::kSelectFromID));
  auto& add = *dynamic_cast<QPushButton*>(control(CPageExportCombinedData::kAddID));
  auto& replace = *dynamic_cast<QPushButton*>(control(CPageExportCombinedData::kReplaceID));

  // The speed means of the first dataset, twice.
  ASSERT_TRUE(mode.SelectItemData(CPageExportCombinedData::kAllColumnsOfType));
  ASSERT_TRUE(dynamic_cast<CComboBoxOfColumnTypes*>(control(CPageExportCombinedData::kColumnTypeID))
                  ->SelectType(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS)));
  ASSERT_TRUE(from.SelectDatasetID(first.m_sDatasetID));
  add.click();
  const std::vector<aeolyx_engine_lib::TriKey> speeds = page.GetSettings().m_oakColumnsToExport.value();
  ASSERT_FALSE(speeds.empty());
  for (const aeolyx_engine_lib::TriKey& key : speeds) {
    EXPECT_EQ(key.m_sDatasetID, first.m_sDatasetID);
  }
  add.click();
  EXPECT_EQ(page.GetSettings().m_oakColumnsToExport.value(), speeds);
  // Every column of the second dataset added, then only those by replacing.
  ASSERT_TRUE(mode.SelectItemData(CPageExportCombinedData::kAllColumns));
  ASSERT_TRUE(from.SelectDatasetID(second.m_sDatasetID));
  add.click();
  EXPECT_EQ(page.GetSettings().m_oakColumnsToExport->size(), speeds.size() + second.m_pDataFrame->GetColumns().size());
  replace.click();
  EXPECT_EQ(page.GetSettings().m_oakColumnsToExport->size(), second.m_pDataFrame->GetColumns().size());
  // Both datasets' speeds on an hourly step.
  ASSERT_TRUE(mode.SelectItemData(CPageExportCombinedData::kAllColumnsOfType));
  from.setCurrentIndex(0);
  ASSERT_TRUE(from.GetSelectedDatasetID().empty()) << "all selected datasets";
  replace.click();
  const std::vector<aeolyx_engine_lib::TriKey> both = page.GetSettings().m_oakColumnsToExport.value();
  EXPECT_TRUE(std::any_of(both.begin(), both.end(), [&](const auto& key) { return key.m_sDatasetID == second.m_sDatasetID; }));
  EXPECT_TRUE(std::any_of(both.begin(), both.end(), [&](const auto& key) { return key.m_sDatasetID == first.m_sDatasetID; }));
  auto& steps = *dynamic_cast<CComboBoxOfTimeSteps*>(control(CPageExportCombinedData::kTimeStepID));
  ASSERT_TRUE(steps.SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerHour));
  emit steps.activated(steps.currentIndex());
  EXPECT_EQ(page.GetSettings().m_iExportTimeStepInMinutes, 60);
  EXPECT_FALSE(page.GetPreviewText().empty());

  const fs::path target = m_folder / "combined.txt";
  ExportTo(target);
  SFileExportSettings alone = page.GetSettings();
  alone.m_sFileName = (m_folder / "combined_alone.txt").string();
  aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, alone);
  ASSERT_EQ(exporter.ExportToTextFile(false, nullptr), aeolyx_engine_lib::kExportSucceeded);
  const std::string written = ReadFile(target);
  EXPECT_EQ(WithoutCreatedLine(written), WithoutCreatedLine(ReadFile(alone.m_sFileName)));
  // A heading field per column after the stamps, then one row an hour.
  const std::vector<std::string> lines = aeolyx_engine_lib::testing::SplitLines(written);
  const auto heading = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.rfind("Timestamp", 0) == 0; });
  ASSERT_NE(heading, lines.end());
  EXPECT_EQ(aeolyx_engine_lib::testing::SplitFields(*heading, '\t').size(), both.size() + 1);
  ASSERT_LT(heading + 2, lines.end());
  EXPECT_EQ((heading + 1)->substr(14, 2) + (heading + 2)->substr(14, 2), "0000") << "whole hours";
}

// The WRA tab: the code table of the dataset's flags, and the codes the
// exported file gives the flagged steps are the table's.
TEST_F(DlgFileExportTest, TheWRAPageShowsTheCodesTheExportWrites) {
  aeolyx_engine_lib::CDataset& dataset = Import("generic/mast_10min_demo.csv");
  aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  auto& flags = frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey());
  flags.AddFlagIfNew(aeolyx_engine_lib::CFlag("ICE", 0, true, true, ""));
  flags.AddFlagIfNew(aeolyx_engine_lib::CFlag("Tower shadow", 0, true, true, ""));
  for (aeolyx_engine_lib::CDataColumn* column : frame.GetColumns()) {
    // Steps with data (the file has a gap in its first hour).
    aeolyx_engine_lib::testing::SetFlag(*column, "ICE", 20, 22);
    aeolyx_engine_lib::testing::SetFlag(*column, "Tower shadow", 24, 24);
  }
  Open(dataset.m_sDatasetID);
  ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(2));
  auto& page = dynamic_cast<CPageExportWRA&>(*m_pDialog->GetPages().at(2));
  auto& table = *FindControlAs<QTableWidget>(page, CPageExportWRA::kFlagCodesID);
  std::map<std::string, std::string> codes;
  for (int row = 0; row < table.rowCount(); ++row) {
    codes[table.item(row, 0)->text().toStdString()] = table.item(row, 1)->text().toStdString();
  }
  EXPECT_EQ(codes, (std::map<std::string, std::string>{
                       {"Missing", "-999"}, {"ICE", "-991"}, {"Tower shadow", "-993"}, {"Filler", "-996"}}));
  EXPECT_FALSE(page.GetPreviewText().empty());
  EXPECT_EQ(page.GetSettings().m_cDelimiter, ',');

  const fs::path target = m_folder / "mast_wra.csv";
  ExportTo(target);
  EXPECT_EQ(m_prompts.GetQuestions().at(0).strFilter, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||");
  const std::vector<std::string> lines = aeolyx_engine_lib::testing::SplitLines(ReadFile(target));
  // One heading line, then every step of the whole days from midnight.
  const std::int64_t step = frame.GetTimeStep();
  const std::int64_t wall = frame.GetReferenceDate().GetTicks() / 10;
  const auto rowOf = [&](std::int64_t index) {
    return static_cast<std::size_t>((wall % aeolyx_engine_lib::kMicrosecondsPerDay) / step + index + 1);
  };
  const auto codeAt = [&](std::int64_t index) {
    return aeolyx_engine_lib::testing::SplitFields(lines.at(rowOf(index)), ',').at(3);
  };
  for (const std::int64_t index : {20, 21, 22}) {
    EXPECT_EQ(codeAt(index), codes["ICE"]) << index;
  }
  EXPECT_EQ(codeAt(24), codes["Tower shadow"]);
  EXPECT_EQ(codeAt(23), "0") << "unflagged data";
  EXPECT_EQ(codeAt(5), codes["Missing"]) << "in the gap";
}

// The code table: patterns in their order, one row per pattern a flag
// matches, "Missing" first unless a flag gave -999, "Filler" always last.
TEST(WRAFlagCodeTable, RowsByPatternOrder) {
  using Rows = std::vector<std::pair<std::string, std::int32_t>>;
  const struct {
    std::vector<std::string> flags;
    Rows rows;
  } cases[] = {
      {{"Tower shadow", "ICE", "sensor failure"},
       {{"Missing", -999}, {"sensor failure", -997}, {"ICE", -991}, {"Tower shadow", -993}, {"Filler", -996}}},
      {{"Missing data"}, {{"Missing data", -999}, {"Filler", -996}}},
      {{"Filler"}, {{"Missing", -999}, {"Filler", -996}, {"Filler", -996}}},
      {{"Synthesized values", "Checked"}, {{"Missing", -999}, {"Synthesized values", 0}, {"Filler", -996}}},
      {{"Iced tower maintenance"}, {{"Missing", -999}, {"Iced tower maintenance", -998}, {"Iced tower maintenance", -991},
                                    {"Filler", -996}}},
      {{}, {{"Missing", -999}, {"Filler", -996}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildWRAFlagCodeTable(c.flags), c.rows) << (c.flags.empty() ? "no flags" : c.flags.front());
  }
}

// Every page's settings round trip through a file, and reading one brings
// the page of its export kind to the front with the settings read.
TEST_F(DlgFileExportTest, ASettingsFileOpensThePageOfItsKind) {
  Import("generic/mast_10min_demo.csv");
  Open(m_workbook.GetAllDatasets().front()->m_sDatasetID);
  CEmbeddedPropertySheet& sheet = m_pDialog->GetSheet();
  const std::vector<CPageExportBase*>& pages = m_pDialog->GetPages();
  for (std::size_t n = 0; n < pages.size(); ++n) {
    SCOPED_TRACE(pages[n]->windowTitle().toStdString());
    // A member no page has a control for.
    ASSERT_TRUE(sheet.SetActivePage(static_cast<int>(n)));
    pages[n]->GetSettings().m_sDocumentTitle = "page " + std::to_string(n);
    const fs::path path = m_folder / ("page_" + std::to_string(n) + ".json");
    m_prompts.AnswerSaveFile(path.string());
    Control<QPushButton>(CDlgFileExport::kExportSettingsID).click();
    pages[n]->GetSettings().m_sDocumentTitle = "changed";
    ASSERT_TRUE(sheet.SetActivePage(n == 0 ? 1 : 0));
    m_prompts.AnswerOpenFiles({path.string()});
    Control<QPushButton>(CDlgFileExport::kImportSettingsID).click();
    EXPECT_EQ(m_pDialog->GetActiveExportPage(), pages[n]);
    EXPECT_EQ(pages[n]->GetSettings().m_sDocumentTitle, "page " + std::to_string(n));
  }
  // A file of a kind no page exports leaves every page as it was.
  SFileExportSettings other;
  other.m_eFormat = EExportKind::MGM;
  other.m_asDatasetIDs = {"M1"};
  ASSERT_TRUE(SaveExportSettingsFile((m_folder / "other.xml").string(), other));
  ASSERT_TRUE(sheet.SetActivePage(0));
  m_prompts.AnswerOpenFiles({(m_folder / "other.xml").string()});
  Control<QPushButton>(CDlgFileExport::kImportSettingsID).click();
  EXPECT_EQ(m_pDialog->GetActiveExportPage(), pages.front());
  for (const CPageExportBase* page : pages) {
    EXPECT_NE(page->GetSettings().m_eFormat, EExportKind::MGM);
  }
}

// Only a file that reads whole changes the settings.
TEST(ExportSettingsFile, AFileThatDoesNotReadChangesNothing) {
  const fs::path folder = fs::temp_directory_path() / ("aeolyte_export_settings_file_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::WRA;
  settings.m_sMissingDataIndicator = "kept";
  std::ofstream(folder / "other_kind.json") << R"({"file_export_settings": {"format": "NO_SUCH_KIND"}})";
  std::ofstream(folder / "cut.json") << R"({"file_export_settings": {"format": "TIME_SERIES", "missing)";
  for (const char* name : {"other_kind.json", "cut.json", "absent.xml"}) {
    EXPECT_FALSE(LoadExportSettingsFile((folder / name).string(), settings)) << name;
    EXPECT_EQ(settings.m_eFormat, EExportKind::WRA) << name;
    EXPECT_EQ(settings.m_sMissingDataIndicator, "kept") << name;
  }
  fs::remove_all(folder);
}

// The choices of the page that the profile keeps come back in a new dialog.
TEST_F(DlgFileExportTest, FormatChoicesAreRememberedForTheNextDialog) {
  const std::string id = Import("generic/mast_10min_demo.csv").m_sDatasetID;
  Open(id);
  Type(Page::kMissingDataID, "-999");
  Choose(Page::kFileDelimiterID, ',');
  Choose(Page::kDateFormatID, 2);
  Choose(Page::kTimeFormatID, 5);
  Choose(Page::kDateDelimiterID, '/');
  Control<QCheckBox>(Page::kFileHeaderID).click();
  Control<QRadioButton>(Page::kSystemNumbersID).click();
  ExportTo(m_folder / "remembered.txt");
  Open(id);
  const SFileExportSettings& s = TimeSeries().GetSettings();
  EXPECT_EQ(s.m_sMissingDataIndicator, "-999");
  EXPECT_EQ(s.m_cDelimiter, ',');
  EXPECT_EQ(s.m_eDateFormatPattern, aeolyx_engine_lib::EDateFormatPattern::DDMMYYYY);
  EXPECT_EQ(s.m_eTimeFormatPattern, aeolyx_engine_lib::ETimeFormatPattern::HH_MM_SS);
  EXPECT_EQ(s.m_dateDelimiter, '/');
  EXPECT_FALSE(s.m_bExportFileHeader);
  EXPECT_EQ(s.m_eNumberFormat, aeolyx_engine_lib::ENumberFormat::OS_SETTINGS);
  EXPECT_EQ(Control<CComboBoxOfIntegers>(Page::kFileDelimiterID).currentText(), "comma");
}

// File > Export Data's dialog reopens on the page last used, kept under
// its key.
TEST_F(DlgFileExportTest, TheDialogReopensOnThePageLastUsed) {
  Import("generic/mast_10min_demo.csv");
  int nOpenedOn = -1;
  const auto useWRA = [&](QDialog& shown) {
    auto& dialog = dynamic_cast<CDlgFileExport&>(shown);
    nOpenedOn = dialog.GetSheet().GetActiveIndex();
    return dialog.GetSheet().SetActivePage(2) && false;
  };
  m_prompts.AnswerDialog(useWRA);
  RunFileExportDialog(m_workbook, nullptr);
  EXPECT_EQ(nOpenedOn, 0);
  EXPECT_EQ((m_profile.m_values[{"PropertySheets", CDlgFileExport::kPageKey}]), "2");
  m_prompts.AnswerDialog(useWRA);
  RunFileExportDialog(m_workbook, nullptr);
  EXPECT_EQ(nOpenedOn, 2);
}

// The previews of the two-dataset workbook on every page leave no status
// window behind: none stays on screen (they once piled up behind the
// dialog, one a page, with "Successful export to" a preview file) and none
// takes the dialog's keys, so F1 opens a topic and Escape closes the dialog
// after each page.
TEST_F(DlgFileExportTest, ThePreviewsOfEveryPageLeaveNoWindowAndTheKeysToTheDialog) {
  const std::string datasetID = Import("generic/mast_10min_demo.csv").m_sDatasetID;
  Import("campbell/toa5_mast_demo.csv");
  const fs::path help = m_folder / "help";
  fs::create_directories(help);
  std::ofstream(help / "index.html") << "<html></html>";
  SetHelpFilePath((help / "index.html").string());
  std::vector<std::string> opened;
  SetHelpPageOpener([&opened](const std::string& page) { opened.push_back(page); });
  // The windows on screen beside the dialog, and the texts of the status
  // windows kept for the next preview, which hold no report of the last.
  const auto shownWindows = [this] {
    std::vector<std::string> names;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
      if (pWindow->isVisible() && pWindow != m_pDialog.get()) {
        names.push_back(pWindow->metaObject()->className());
      }
      if (auto* pStatus = dynamic_cast<CDlgPopUpStatus*>(pWindow)) {
        EXPECT_EQ(pStatus->GetStatusLabel()->text().toStdString(), "Please wait...");
      }
    }
    return names;
  };
  const auto press = [](Qt::Key key) {
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    QTest::keyClick(pFocus, key);
  };
  Open(datasetID);
  const int nPages = static_cast<int>(m_pDialog->GetPages().size());
  m_pDialog.reset();
  for (int nPage = 0; nPage < nPages; ++nPage) {
    Open(datasetID);
    ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(nPage));
    const std::string name = m_pDialog->GetSheet().GetTabCtrl()->tabText(nPage).toStdString();
    SCOPED_TRACE(name);
    m_pDialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDialog.get()));
    // What the previews posted to their windows arrives.
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{});
    opened.clear();
    press(Qt::Key_F1);
    EXPECT_EQ(opened.size(), 1u) << "F1 opened no topic";
    press(Qt::Key_Escape);
    EXPECT_FALSE(m_pDialog->isVisible()) << "Escape left the dialog open";
    m_pDialog.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownWindows(), std::vector<std::string>{});
  }
  SetHelpPageOpener({});
  SetHelpFilePath({});
}

// The save dialog's filter and extension by export kind.
TEST(ExportFileTypes, FilterAndExtensionByKind) {
  struct SCase {
    EExportKind kind;
    aeolyx_engine_lib::EXMLExportFormat xml;
    const char* filter;
    const char* extension;
  };
  using aeolyx_engine_lib::EXMLExportFormat;
  const SCase cases[] = {
      {EExportKind::TIME_SERIES, EXMLExportFormat::XML_METADATA, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt"},
      {EExportKind::WRA, EXMLExportFormat::XML_METADATA, "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||", "csv"},
      {EExportKind::NETCDF, EXMLExportFormat::XML_METADATA, "NetCDF Files (*.nc)|*.nc|All Files (*.*)|*.*||", "nc"},
      {EExportKind::XML, EXMLExportFormat::KML, "KML Files (*.kml)|*.kml|All Files (*.*)|*.*||", "kml"},
      {EExportKind::XML, EXMLExportFormat::FLAG_SEGMENTS, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||", "xml"},
      {EExportKind::METEODYN_TIMSIGMA, EXMLExportFormat::XML_METADATA,
       "Meteodyn Data Files (*.tim)|*.tim|All Files (*.*)|*.*||", "tim"},
      {EExportKind::AEOLYX, EXMLExportFormat::XML_METADATA, "Aeolyte Files (*.aeolyx)|*.aeolyx|All Files (*.*)|*.*||",
       "aeolyx"},
  };
  for (const SCase& c : cases) {
    SFileExportSettings settings;
    settings.m_eFormat = c.kind;
    settings.m_eXMLFormat = c.xml;
    const SExportFileType type = GetExportFileType(settings, nullptr);
    EXPECT_EQ(type.m_strFilter, c.filter);
    EXPECT_EQ(type.m_strExtension, c.extension);
  }
}

}  // namespace
}  // namespace ui
