#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/foundation/dates/month_names.h"
#include "engine/vocabulary/reports/report_definition.h"
#include "platform/child_process.h"
#include "platform/window_messages.h"
#include "reports/generator/report_generator.h"
#include "reports/window/report_form_test_helper.h"
#include "reports/window/dlg_view_reports.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "grids/formatters/wind_shear_profile_tables.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/wind_shear_choices.h"
#include "reports/window/report_definitions.h"
#include "reports/window/report_windows.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/time_choices.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/utilities/generated_masts_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;

const char* const kMonthly = R"(<reports>
<report id="200" width="612" height="792">
  <shortname>Monthly Report</shortname>
  <sections>
    <section id="1" pagebreak="no"><title></title><label id="1">Intro</label></section>
    <section id="2" pagebreak="no"><title>Series</title><image id="1100" x="0" y="0" width="5" height="3"/></section>
    <section id="3" pagebreak="no"><title></title><table id="100"/></section>
  </sections>
</report>
</reports>
)";

// No section holds a graph or table.
const char* const kEmpty = R"(<reports>
<report id="7" width="612" height="792">
  <shortname>Data Column Report of nothing</shortname>
  <sections><section id="1" pagebreak="no"><title>Words</title><label id="1">Only words</label></section></sections>
</report>
</reports>
)";

class ReportWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_strFolder = m_folder.GetPath() + "Reports";
    ASSERT_TRUE(file_functions::CreateDirectoryPath(m_strFolder));
    Write("ReportDefinition-Monthly.xml", kMonthly);
    Write("ReportDefinition-Empty.xml", kEmpty);
  }
  void Write(const std::string& name, const char* szText) {
    std::ofstream(m_strFolder + "/" + name, std::ios::binary) << szText;
  }
  void Import() {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
  }
  std::unique_ptr<CDlgViewReports> Open() {
    auto pWindow = std::make_unique<CDlgViewReports>(&m_workbook, std::vector<std::string>{m_strFolder}, nullptr);
    // As small as a new pane: the window keeps room for what it shows.
    pWindow->resize(200, 150);
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    return pWindow;
  }
  void SelectReport(CDlgViewReports& window, const std::string& title) {
    auto& combo = *FindControlAs<CComboBoxOfIntegers>(window, IDC_REPORTS_REPORT);
    const int nIndex = combo.findText(QString::fromStdString(title));
    ASSERT_GE(nIndex, 0) << title;
    combo.setCurrentIndex(nIndex);
    emit combo.activated(nIndex);
  }
  std::vector<std::string> ListedTitles(const CDlgViewReports& window) const {
    std::vector<std::string> titles;
    for (const auto& pDefinition : window.GetDefinitions()) {
      titles.push_back(pDefinition->m_strTitle);
    }
    return titles;
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"report_window"};
  std::string m_strFolder;
  CWorkbook m_workbook;
};

TEST_F(ReportWindowTest, ListsTheFoldersDefinitionsThenTheProgramsOwn) {
  Import();
  {
    const std::unique_ptr<CDlgViewReports> pWindow = Open();
    EXPECT_EQ(ListedTitles(*pWindow), (std::vector<std::string>{"Data Column Report of nothing", "Monthly Report",
                                                                "Overview", "Basic Site Suitability"}));
  }
  // A folder's file of the same name takes the program's own place.
  Write(kSiteSuitabilityReportFileName, kEmpty);
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  EXPECT_EQ(ListedTitles(*pWindow), (std::vector<std::string>{"Data Column Report of nothing",
                                                              "Data Column Report of nothing", "Monthly Report",
                                                              "Overview"}));
  EXPECT_EQ(FindReportDefinition({m_strFolder}, kSiteSuitabilityReportFileName)->m_strTitle,
            "Data Column Report of nothing");
  EXPECT_EQ(FindReportDefinition({}, kSiteSuitabilityReportFileName)->m_iID, 420);
  EXPECT_EQ(LoadBuiltInReportDefinition("ReportDefinition-Other.xml"), nullptr);
}

TEST_F(ReportWindowTest, MonthlyReportListsSectionsByPositionAndPreselectsTheLastMonth) {
  Import();
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Monthly Report");
  ASSERT_TRUE(pWindow->IsMonthlyReport());
  CCheckboxList& sections = pWindow->GetSectionList();
  ASSERT_EQ(sections.GetItemCount(), 3);
  EXPECT_EQ(sections.GetItemButton(0)->text(), "Section 1");
  EXPECT_EQ(sections.GetItemButton(1)->text(), "Series");
  EXPECT_EQ(sections.GetItemButton(2)->text(), "Section 3");
  EXPECT_EQ(sections.GetCheckedItems(), (std::vector<int>{0, 1, 2}));
  auto& month = *FindControlAs<CComboBoxOfYearMonths>(*pWindow, IDC_REPORTS_MONTH);
  EXPECT_TRUE(month.isVisible());
  EXPECT_FALSE(FindControlAs<QWidget>(*pWindow, IDC_REPORTS_COLUMN)->isVisible());
  ASSERT_GT(month.count(), 0);
  EXPECT_EQ(month.currentIndex(), month.count() - 1);

  // Switching a section off leaves it out of the definition's report.
  sections.SetCheck(1, false, true);
  EXPECT_TRUE(pWindow->GetSelectedDefinition()->m_lstSections[1].m_bExcluded);
  sections.SetCheck(1, true, true);
  EXPECT_FALSE(pWindow->GetSelectedDefinition()->m_lstSections[1].m_bExcluded);

  const aeolyx_engine_lib::CYearMonth last = month.GetSelectedYearMonth();
  const std::string datasetID = m_workbook.GetDatasetIDs(false).front();
  EXPECT_EQ(pWindow->ProposeFileName(),
            MakeReportFileName("Monthly Report", datasetID, "",
                               std::to_string(last.m_iYear) + " " +
                                   std::string(date_time_functions::GetMonthNames(last.m_iMonthOneIndexed - 1)
                                                   .m_sLongName)));
  EXPECT_EQ(pWindow->ProposeFileName().find(' '), std::string::npos);
  const std::vector<std::string> cut = testing::CutTexts(*pWindow);
  EXPECT_TRUE(cut.empty()) << cut.front();
}

TEST_F(ReportWindowTest, WithoutADatasetNothingCanBeCreated) {
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  EXPECT_FALSE(FindControlAs<QPushButton>(*pWindow, IDC_REPORTS_CREATE)->isEnabled());
  EXPECT_FALSE(pWindow->GetSectionList().isVisible());
  EXPECT_FALSE(FindControlAs<QWidget>(*pWindow, IDC_REPORTS_REPORT)->isEnabled());
  pWindow->OnCreateReport();  // asks nothing
}

// The filter panel's sensors are those of the dataset chosen, the second
// of the workbook here.
TEST_F(ReportWindowTest, TheFilterPanelsSensorsAreThoseOfTheDatasetChosen) {
  const testing::CGeneratedMasts masts;
  const std::string south = masts.ImportInto(m_workbook).m_sDatasetID;
  std::unique_ptr<CDlgViewReports> pWindow = Open();
  auto& datasets = *FindControlAs<CComboBoxOfDatasets>(*pWindow, IDC_DATASET_COMBO);
  ASSERT_TRUE(datasets.SelectDatasetID(south));
  emit datasets.activated(datasets.currentIndex());
  ASSERT_NE(pWindow->GetFilterSubdialog(), nullptr);
  EXPECT_EQ(pWindow->GetFilterSubdialog()->GetDatasetID(), south);
  testing::ExpectSensorsOf(*pWindow->GetFilterSubdialog(), south);
}

TEST_F(ReportWindowTest, BulkExportsReportTheirOutcome) {
  Import();
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  FindControlAs<QRadioButton>(*pWindow, IDC_REPORTS_BULK)->setChecked(true);
  const std::string folder = m_folder.GetPath() + "out/new";

  // A report without graphs or tables asks for no folder, writes nothing
  // and says nothing.
  SelectReport(*pWindow, "Data Column Report of nothing");
  const std::size_t nAsked = m_services.Prompts().GetQuestions().size();
  pWindow->OnCreateReport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), nAsked);
  EXPECT_FALSE(std::filesystem::exists(folder));

  SelectReport(*pWindow, "Basic Site Suitability");
  m_services.Prompts().AnswerFolder(folder);
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  pWindow->OnCreateReport();
  const auto& question = m_services.Prompts().GetQuestions().back();
  // Its record's day fits no yearly maximum and no storm: the two
  // linearized CDFs are not made, each with its reason's text file.
  std::size_t nFiles = 0;
  std::size_t nReasons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++(entry.path().extension() == ".txt" ? nReasons : nFiles);
  }
  EXPECT_EQ(nReasons, 2u);
  EXPECT_EQ(question.strText, "Aeolyte exported " + std::to_string(nFiles) + " graphs and tables to " + folder +
                                  ". 2 graphs and tables could not be made from the report's selection; a text file "
                                  "in the folder gives each one's reason.");
  EXPECT_EQ(question.eIcon, platform::EMessageBoxIcon::Information);

  // A folder that cannot be made.
  std::ofstream(m_folder.GetPath() + "file") << "x";
  m_services.Prompts().AnswerFolder(m_folder.GetPath() + "file/below");
  m_services.Prompts().AnswerMessageBoxSaying("Aeolyte could not create the folder.", platform::EPromptAnswer::Ok);
  pWindow->OnCreateReport();
}

TEST_F(ReportWindowTest, WordReportIsWrittenWhereTheUserChose) {
  Import();
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Basic Site Suitability");
  const std::string path = m_folder.GetPath() + "report.doc";
  m_services.Prompts().AnswerSaveFile(path);
  pWindow->OnCreateReport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strTitle, "Save Report");
  std::ifstream file(path, std::ios::binary);
  std::string head(18, '\0');
  file.read(head.data(), 18);
  EXPECT_EQ(head, "MIME-Version: 1.0\r");

  // Cancelled: nothing written, nothing said. The dialog opened in the
  // folder of the report before.
  m_services.Prompts().AnswerSaveFile(std::nullopt);
  pWindow->OnCreateReport();
  EXPECT_EQ(std::filesystem::path(m_services.Prompts().GetQuestions().back().strInitialPath),
            std::filesystem::path(m_folder.GetPath()) / (pWindow->ProposeFileName() + ".doc"));
  // Unwritable: the earlier report stays, and the message names what
  // failed (the missing folder), not a program holding the file.
  m_services.Prompts().AnswerSaveFile(m_folder.GetPath() + "missing/report.doc");
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  pWindow->OnCreateReport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText,
            "Aeolyte could not write the report to " + m_folder.GetPath() + "missing/report.doc: the folder " +
                m_folder.GetPath() + "missing does not exist.");
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, platform::EMessageBoxIcon::Warning);
  // A web page that cannot be written: the next Save Report proposes the
  // type picked, in the folder of the last report written.
  m_services.Prompts().AnswerSaveFile(m_folder.GetPath() + "missing/report.htm");
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  pWindow->OnCreateReport();
  m_services.Prompts().AnswerSaveFile(std::nullopt);
  pWindow->OnCreateReport();
  EXPECT_EQ(std::filesystem::path(m_services.Prompts().GetQuestions().back().strInitialPath),
            std::filesystem::path(m_folder.GetPath()) / (pWindow->ProposeFileName() + ".htm"));
  file.close();
  file.open(path, std::ios::binary);
  file.read(head.data(), 18);
  EXPECT_EQ(head, "MIME-Version: 1.0\r");

  // With every section switched off the report has no items: nothing is
  // asked, nothing written.
  CCheckboxList& sections = pWindow->GetSectionList();
  for (int i = 0; i < sections.GetItemCount(); ++i) {
    sections.SetCheck(i, false, true);
  }
  const std::size_t nAsked = m_services.Prompts().GetQuestions().size();
  pWindow->OnCreateReport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), nAsked);

  // A document of words alone is still a document.
  SelectReport(*pWindow, "Data Column Report of nothing");
  const std::string words = m_folder.GetPath() + "words.doc";
  m_services.Prompts().AnswerSaveFile(words);
  pWindow->OnCreateReport();
  EXPECT_TRUE(std::filesystem::exists(words));
}

// A name typed without extension takes the file type chosen in the save
// dialog, and the report is written in that type's form. The next Save
// Report proposes that type (its extension), as it proposes the folder.
TEST_F(ReportWindowTest, TheTypeChosenForABareNameDecidesTheForm) {
  Import();
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Overview");
  std::string remembered;
  for (const testing::SReportForm& c : testing::kReportForms) {
    const std::string bare = m_folder.GetPath() + "overview" + std::to_string(c.nType);
    m_services.Prompts().AnswerSaveFileOfType(bare, c.nType);
    pWindow->OnCreateReport();
    if (!remembered.empty()) {
      const std::size_t asked = m_services.Prompts().GetQuestions().size();
      ASSERT_GE(asked, 1u);
      EXPECT_EQ(std::filesystem::path(m_services.Prompts().GetQuestions()[asked - 1].strInitialPath),
                std::filesystem::path(m_folder.GetPath()) / (pWindow->ProposeFileName() + remembered));
    }
    remembered = c.szExtension;
    EXPECT_FALSE(std::filesystem::exists(bare));
    const std::string written = testing::ReadReportFile(bare + c.szExtension);
    EXPECT_EQ(written.rfind(c.szStart, 0), 0u) << c.szExtension << ": " << written.substr(0, 40);
    // The Word document's MIME parts are encoded; the web page is plain.
    if (c.nType == 1) {
      EXPECT_NE(written.find("<table"), std::string::npos) << c.szExtension;
    }
  }
  m_services.Prompts().AnswerSaveFile(std::nullopt);
  pWindow->OnCreateReport();
  EXPECT_EQ(std::filesystem::path(m_services.Prompts().GetQuestions().back().strInitialPath),
            std::filesystem::path(m_folder.GetPath()) / (pWindow->ProposeFileName() + remembered));
}

// A template whose blank lines together exceed what a report may hold is
// left out of the list, and the window names it with the reason.
TEST_F(ReportWindowTest, ATemplateOfTooManyBlankLinesIsNamedAndLeftOut) {
  std::string many = R"(<?xml version="1.0"?>
<aeolyteml version="2"><report_definition><name>n</name><title>Blank pages</title><sections>
<section><title>S</title>)";
  for (int i = 0; i < 1000; ++i) {
    many += R"(<newline lines="65535"/>)";
  }
  many += "</section></sections></report_definition></aeolyteml>";
  Write("ReportDefinition-Blank.xml", many.c_str());
  m_services.Prompts().AnswerMessageBoxSaying("ReportDefinition-Blank.xml", platform::EPromptAnswer::Ok);
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  const std::string& text = m_services.Prompts().GetQuestions().back().strText;
  // The reason in the catalogue's words (the key where none is installed).
  const std::string reason = GetExceptionSentence(
      callbacks::general_exception("ERROR_REPORT_TEMPLATE_TOO_MANY_BLANK_LINES", m_strFolder));
  EXPECT_EQ(text.rfind(reason, 0), 0u) << text;
  const std::vector<std::string> titles = ListedTitles(*pWindow);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Blank pages"), 0);
  EXPECT_EQ(std::count(titles.begin(), titles.end(), "Monthly Report"), 1);
}


// The Word document's MIME form is base64 text to LibreOffice Writer; the
// web page form is what a Writer user opens: converted by Writer itself,
// its pages hold the headings, a table's row on one line and the pictures.
TEST_F(ReportWindowTest, OverviewSavedAsWebPageOpensInWriterWithHeadingsTablesAndPictures) {
  for (const char* szProgram : {"/usr/bin/soffice", "/usr/bin/pdftotext", "/usr/bin/pdfimages"}) {
    if (!std::filesystem::exists(szProgram)) {
      GTEST_SKIP() << szProgram << " is not installed (libreoffice-writer-nogui, poppler-utils)";
    }
  }
  Import();
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Overview");
  const std::string path = m_folder.GetPath() + "overview.htm";
  m_services.Prompts().AnswerSaveFile(path);
  pWindow->OnCreateReport();
  EXPECT_NE(m_services.Prompts().GetQuestions().back().strFilter.find("Web Page with Pictures (*.htm)"),
            std::string::npos);
  const std::string page = testing::ReadReportFile(path);
  ASSERT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 40);

  std::vector<std::string> headings;
  const std::regex heading("<h1[^>]*>([^<]+)</h1>");
  for (auto it = std::sregex_iterator(page.begin(), page.end(), heading); it != std::sregex_iterator(); ++it) {
    headings.push_back((*it)[1].str());
  }
  ASSERT_GE(headings.size(), 3u);
  // The first data row of a table with three cells or more.
  std::vector<std::string> row;
  const std::regex rowPattern("<tr[^>]*>((?:\\s*<td[^>]*>[^<]*</td>){3,})");
  const std::regex cellPattern("<td[^>]*>([^<]*)</td>");
  std::smatch found;
  ASSERT_TRUE(std::regex_search(page, found, rowPattern));
  const std::string cells = found[1].str();
  for (auto it = std::sregex_iterator(cells.begin(), cells.end(), cellPattern); it != std::sregex_iterator(); ++it) {
    // Blank cells and entities say nothing of the page's text.
    const std::string cell = (*it)[1].str();
    if (!cell.empty() && cell.find('&') == std::string::npos) {
      row.push_back(cell);
    }
  }
  ASSERT_FALSE(row.empty()) << cells;
  std::size_t pictures = 0;
  for (std::size_t at = page.find("<img src='data:image/png;base64,"); at != std::string::npos;
       at = page.find("<img src='data:image/png;base64,", at + 1)) {
    ++pictures;
  }
  ASSERT_GT(pictures, 0u);

  // Writer's own profile in the test's folder, so that no other run of it
  // shares one; opened as a Writer document, as File > Open does with the
  // type "HTML Document (Writer)".
  platform::SChildProcessOptions options;
  options.m_timeout = std::chrono::seconds(180);
  options.m_bCaptureOutput = true;
  const platform::SChildProcessResult converted = platform::RunChildProcess(
      "/usr/bin/soffice",
      {"-env:UserInstallation=file://" + m_folder.GetPath() + "office", "--headless", "--infilter=HTML (StarWriter)",
       "--convert-to", "pdf:writer_pdf_Export", "--outdir", m_folder.GetPath(), path},
      options);
  ASSERT_TRUE(converted.Succeeded()) << converted.m_sOutput;
  const std::string pdf = m_folder.GetPath() + "overview.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf)) << converted.m_sOutput;
  const std::string text = m_folder.GetPath() + "overview.txt";
  ASSERT_TRUE(platform::RunChildProcess("/usr/bin/pdftotext", {"-layout", pdf, text}, options).Succeeded());
  const std::string pages = testing::ReadReportFile(text);
  for (const std::string& title : headings) {
    EXPECT_NE(pages.find(title), std::string::npos) << title;
  }
  EXPECT_EQ(pages.find("iVBORw0KGgo"), std::string::npos) << "no picture as base64 text";
  // The row's cells stand on one line of the page, in their order.
  bool bRowOnOneLine = false;
  std::istringstream lines(pages);
  for (std::string line; std::getline(lines, line) && !bRowOnOneLine;) {
    std::size_t at = 0;
    bRowOnOneLine = true;
    for (const std::string& cell : row) {
      at = line.find(cell, at);
      if (at == std::string::npos) {
        bRowOnOneLine = false;
        break;
      }
      at += cell.size();
    }
  }
  EXPECT_TRUE(bRowOnOneLine) << row.front();
  platform::SChildProcessOptions listing = options;
  listing.m_nMaxOutputBytes = 1 << 20;
  const platform::SChildProcessResult images = platform::RunChildProcess("/usr/bin/pdfimages", {"-list", pdf}, listing);
  ASSERT_TRUE(images.Succeeded());
  // Two heading lines, then a line per picture.
  const std::size_t lineCount = static_cast<std::size_t>(std::count(images.m_sOutput.begin(), images.m_sOutput.end(), '\n'));
  EXPECT_GE(lineCount, pictures + 2) << images.m_sOutput;
}

// The Overview written as a web page, read back: the monitoring locations
// give a mast never located no UTM position ("unknown", where it read
// Easting 0.0, Northing 0.0 beside "Latitude unknown"), and a located one
// its own.
TEST_F(ReportWindowTest, OverviewGivesAMastNeverLocatedNoPosition) {
  Import();
  aeolyx_engine_lib::CDataset& located = testing::ImportAsDataset(
      m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"));
  located.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey())
      .m_location.SetLatitudeLongitude(55.5, -8.25);
  const aeolyx_engine_lib::CDataset& never = *m_workbook.GetDataset(m_workbook.GetDatasetIDs(false).front());
  ASSERT_NE(&never, &located);
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Overview");
  const std::string path = m_folder.GetPath() + "overview.htm";
  m_services.Prompts().AnswerSaveFile(path);
  pWindow->OnCreateReport();
  const std::string page = testing::ReadReportFile(path);
  const std::size_t table = page.find("UTM Coordinates (WGS84");
  ASSERT_NE(table, std::string::npos);
  const std::string rows = page.substr(table, page.find("</table>", table) - table);
  // Each row's heading and its easting and northing.
  std::map<std::string, std::pair<std::string, std::string>> positions;
  const std::regex rowPattern("<td class='datarowheader'[^>]*>([^<]*)</td><td[^>]*>([^<]*)</td><td[^>]*>([^<]*)</td>");
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), rowPattern); it != std::sregex_iterator(); ++it) {
    positions[(*it)[1].str()] = {(*it)[2].str(), (*it)[3].str()};
  }
  const std::string neverName = never.m_pDataFrame->GetMetadata().m_sNickname;
  const std::string locatedName = located.m_pDataFrame->GetMetadata().m_sNickname;
  ASSERT_TRUE(positions.contains(neverName)) << rows;
  ASSERT_TRUE(positions.contains(locatedName)) << rows;
  EXPECT_EQ(positions[neverName], std::make_pair(std::string("unknown"), std::string("unknown")));
  const aeolyx_engine_lib::CLocation& site = located.m_pDataFrame->GetMetadata().m_location;
  EXPECT_EQ(positions[locatedName].first, QString::number(site.m_UTM.m_dEasting, 'f', 1).toStdString());
  EXPECT_EQ(positions[locatedName].second, QString::number(site.m_UTM.m_dNorthing, 'f', 1).toStdString());
}

// The Overview written as a web page on a filter that lets no step
// through, read back: the Met Tower Summary Statistics give the mast's
// height and no speed, shear, prevailing direction, temperature or air
// density (they read 0.000, 0.00, N, 0.00 and 0.000).
TEST_F(ReportWindowTest, OverviewOfNoStepGivesTheSummaryNoFigure) {
  Import();
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Overview");
  aeolyx_engine_lib::CFilterCriteria nothing(*pWindow->GetFilterCriteria());
  const aeolyx_engine_lib::CDataset& dataset = *m_workbook.GetDataset(m_workbook.GetDatasetIDs(true).front());
  // The pane's one data criterion: a speed of at least 40 m/s.
  aeolyx_engine_lib::TriKey speed;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : dataset.m_pDataFrame->GetColumns()) {
    if (pColumn->GetMeasurementType() == aeolyx_engine_lib::EMeasurementType::HWS) {
      speed = pColumn->GetTriKey();
      break;
    }
  }
  nothing.AddDataCriterionAtLeast(speed, 40.0f);
  pWindow->GetFilterSubdialog()->SetFilterCriteria(nothing);
  pWindow->GetFilterSubdialog()->UpdateData(false);
  pWindow->OnFilterSettingsChanged();
  ASSERT_EQ(pWindow->GetFilterCriteria()->GetReferencedColumnKeys(), std::vector<aeolyx_engine_lib::TriKey>{speed});
  const std::string path = m_folder.GetPath() + "overview_of_no_step.htm";
  m_services.Prompts().AnswerSaveFile(path);
  pWindow->OnCreateReport();
  const std::string page = testing::ReadReportFile(path);
  const std::size_t table = page.find("Prevailing");
  ASSERT_NE(table, std::string::npos) << "the Met Tower Summary Statistics";
  const std::size_t row = page.find("datarowheader", table);
  ASSERT_NE(row, std::string::npos);
  const std::string cells = page.substr(row, page.find("</tr>", row) - row);
  std::vector<std::string> texts;
  const std::regex cell("<td class='data'[^>]*>([^<]*)</td>");
  for (auto it = std::sregex_iterator(cells.begin(), cells.end(), cell); it != std::sregex_iterator(); ++it) {
    texts.push_back((*it)[1].str());
  }
  ASSERT_EQ(texts.size(), 6u) << cells;
  EXPECT_FALSE(texts[0].empty()) << "the height is the mast's";
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.end()), std::vector<std::string>(5, "")) << cells;
}

// The pane's filter with one data criterion on the mast's first speed
// column, set as the user sets it.
template <class TWindow>
void SetSpeedCriterion(TWindow& window, const aeolyx_engine_lib::TriKey& speed, float lower, float upper) {
  aeolyx_engine_lib::CFilterCriteria criteria(*window.GetFilterCriteria());
  criteria.AddDataCriterionBetween(speed, lower, upper, false);
  window.GetFilterSubdialog()->SetFilterCriteria(criteria);
  window.GetFilterSubdialog()->UpdateData(false);
  window.OnFilterSettingsChanged();
  ASSERT_EQ(window.GetFilterCriteria()->GetReferencedColumnKeys(), std::vector<aeolyx_engine_lib::TriKey>{speed});
}

// The shear by hour table of the Overview, written as a web page, and the
// shear window on the same dataset under the same filter: on speeds of 5
// to 9 m/s the report holds the window's table, not the whole record's; on
// speeds of 40 to 50 m/s, which no step reaches, the window fits no hour
// and the report writes the reason in the table's place. The report's
// profile is of simple means whatever the frame's method, the window's of
// the frame's method: the frame holds the mean profile's.
TEST_F(ReportWindowTest, TheShearByHourFollowsTheReportsFilterAsTheShearWindowFollowsItsOwn) {
  Import();
  const std::string datasetID = m_workbook.GetDatasetIDs(true).front();
  m_workbook.GetDataset(datasetID)->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_eSAMSpeed =
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EShearAggregationMethod::AGGREGATE_PROFILE_MEAN);
  const aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetDataset(datasetID)->m_pDataFrame;
  const aeolyx_engine_lib::CDataColumn* pSpeed = frame.FindColumnByID("Spd80mN");
  ASSERT_NE(pSpeed, nullptr);
  const auto tableOf = [](const aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour& unit) {
    CGridFormatterWindShearProfileByHour formatter(&unit.m_ShearByHour);
    formatter.PrepareData();
    return formatter.GetHTMLTable(8);
  };
  const auto validHours = [](const aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour& unit) {
    return std::count_if(unit.m_ShearByHour.m_aHourProfiles.begin(), unit.m_ShearByHour.m_aHourProfiles.end(),
                         [](const auto& profile) { return profile.HasValidShearParameters(); });
  };
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour whole;
  aeolyx_engine_lib::CVizadivaSettingsWindShear settings(frame, 1, false);
  settings.m_FilterCriteria = aeolyx_engine_lib::CFilterCriteria(m_workbook);
  whole.Generate(frame, settings);
  ASSERT_GT(validHours(whole), 0);

  const struct {
    const char* szWhat;
    float lower;
    float upper;
    bool bSteps;
  } cases[] = {{"5 to 9 m/s", 5.0f, 9.0f, true}, {"40 to 50 m/s", 40.0f, 50.0f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szWhat);
    const std::unique_ptr<CDlgViewReports> pReports = Open();
    SelectReport(*pReports, "Overview");
    SetSpeedCriterion(*pReports, pSpeed->GetTriKey(), c.lower, c.upper);
    const std::string path = m_folder.GetPath() + "overview_shear.htm";
    m_services.Prompts().AnswerSaveFile(path);
    pReports->OnCreateReport();
    const std::string page = testing::ReadReportFile(path);
    const std::size_t section = page.find(">Wind shear</h1>");
    ASSERT_NE(section, std::string::npos);
    const std::string shear = page.substr(section, page.find("<h1", section + 1) - section);

    const std::unique_ptr<CDlgAnalyzeWindShear> pShear =
        testing::MakeRefreshedWindow<CDlgAnalyzeWindShear>(IDD_ANALYZE_WIND_SHEAR, m_workbook);
    ASSERT_NE(pShear, nullptr);
    testing::ChooseDatasetEntry(*pShear->GetDatasetCombo(), datasetID);
    SetSpeedCriterion(*pShear, pSpeed->GetTriKey(), c.lower, c.upper);
    CComboBoxOfIntegers& display = *pShear->GetDisplayCombo();
    for (int i = 0; i < display.count(); ++i) {
      if (display.GetItemData(i) == SHEAR_AND_SPEED_BY_HOUR) {
        testing::Choose(display, i);
      }
    }
    const aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour& shown = pShear->GetShearAndSpeedByHour();
    if (c.bSteps) {
      ASSERT_GT(validHours(shown), 0);
      EXPECT_NE(tableOf(shown), tableOf(whole));
      EXPECT_NE(shear.find(tableOf(shown)), std::string::npos) << shear;
      EXPECT_EQ(shear.find("No time step passes"), std::string::npos);
    } else {
      EXPECT_EQ(validHours(shown), 0);
      EXPECT_EQ(shear.find(tableOf(whole)), std::string::npos);
      EXPECT_NE(shear.find("<p class=MsoNormal>No time step passes the report's filter.</p>"), std::string::npos)
          << shear;
      EXPECT_EQ(shear.find("<img"), std::string::npos) << "every shear graph reads the steps";
    }
  }
}

TEST_F(ReportWindowTest, RegisteredForTheViewCommand) {
  CAnalysisWindowFactory windows;
  RegisterReportWindows(windows);
  EXPECT_TRUE(windows.Knows(IDD_VIEW_REPORTS));
  Import();
  std::unique_ptr<IDlgForDockablePaneBase> pWindow = windows.MakeWindow(IDD_VIEW_REPORTS, m_workbook, nullptr);
  ASSERT_NE(dynamic_cast<CDlgViewReports*>(pWindow.get()), nullptr);
  EXPECT_EQ(pWindow->GetPaneTitle(), "Reports");
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// The program's own overview holds every kind that draws in the newer
// format: on a real mast file each gives its picture or table, but the
// monthly profile, whose one month (188 of January's 4,464 steps) is short
// of the least monthly coverage, and the linearized CDFs of extreme winds,
// whose few days fit no yearly maximum and no storms: those say why.
TEST(BuiltInReports, EveryElementOfTheOverviewDrawsOnARealMast) {
  testing::CTestApplicationServices services;
  CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
  const auto pDefinition = LoadBuiltInReportDefinition(kOverviewReportFileName);
  ASSERT_NE(pDefinition, nullptr);
  const aeolyx_engine_lib::CFilterCriteria filter(workbook);
  CReportGenerator generator(workbook, workbook.GetDatasetIDs(false), aeolyx_engine_lib::TriKey(), filter,
                             *pDefinition);
  ASSERT_TRUE(generator.CreateWordReport());
  std::vector<std::string> empty;
  for (const auto& section : pDefinition->m_lstNewSections) {
    for (const auto& pEntity : section.m_apEntities) {
      if (pEntity->m_strOutput.empty()) {
        empty.push_back(pEntity->m_strID);
        EXPECT_FALSE(pEntity->m_strNoOutputReason.empty()) << pEntity->m_strID;
      }
    }
  }
  EXPECT_EQ(empty, (std::vector<std::string>{"MEAN_BY_MONTH_PROFILE", "EXTREME_WIND_PM_LINEARIZED_CDF",
                                              "EXTREME_WIND_MIS_LINEARIZED_CDF"}));
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

// The program's Overview of a logger file whose first column is its record
// counter (0 to 187), as a web page: the report is about no one column, so
// it names none and the combo's first column reaches no section; its
// extreme winds are of the speed (mean 9.565 m/s, pandas), never the
// counter's (mean 93.500).
TEST_F(ReportWindowTest, AnOverviewOfALoggerFileReadsItsSpeedNeverItsRecordCounter) {
  testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("campbell/toa5_mast_demo.csv"));
  ASSERT_EQ(m_workbook.m_apDatasets.front()->GetDataFrame("")->GetColumns().front()->GetID(), "RECORD");
  const std::unique_ptr<CDlgViewReports> pWindow = Open();
  SelectReport(*pWindow, "Overview");
  ASSERT_FALSE(pWindow->IsDataColumnReport());
  const std::string path = m_folder.GetPath() + "overview.htm";
  m_services.Prompts().AnswerSaveFile(path);
  pWindow->OnCreateReport();
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  const std::string page = content.str();
  ASSERT_FALSE(page.empty());
  EXPECT_NE(page.find("<strong>Data Column:</strong> none chosen (each figure reads the dataset's primary column"),
            std::string::npos);
  EXPECT_EQ(page.find("<strong>Data Column:</strong> ''"), std::string::npos);
  EXPECT_EQ(page.find("'RECORD'"), std::string::npos);
  EXPECT_NE(page.find(">9.565<"), std::string::npos);
  EXPECT_EQ(page.find(">93.500<"), std::string::npos);
  EXPECT_EQ(page.find("Indendent"), std::string::npos);
}

}  // namespace
}  // namespace ui
