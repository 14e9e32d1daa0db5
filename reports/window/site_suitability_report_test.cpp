#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")
#include <gtest/gtest.h>
#include <filesystem>

#include <QPushButton>
#include <fstream>
#include <sstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/workbook_spy.h"
#include "reports/window/report_form_test_helper.h"
#include "reports/window/site_suitability_report.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_basic_site_suitability.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/controls/common_check_list_box.h"
#include "widgets/dialogs/dlg_alert_checkbox_menu.h"

namespace ui {
namespace {

using Window = CDlgAnalyzeBasicSiteSuitability;

// The Content-Location of every part of the document, and the decoded main
// page.
struct SParts {
  std::vector<std::string> locations;
  std::string strMainPage;
};

SParts ReadParts(const std::string& path) {
  g_mime_init();
  SParts parts;
  GMimeStream* pStream = g_mime_stream_file_open(path.c_str(), "rb", nullptr);
  if (pStream == nullptr) {
    return parts;
  }
  GMimeParser* pParser = g_mime_parser_new_with_stream(pStream);
  GMimeMessage* pMessage = g_mime_parser_construct_message(pParser, nullptr);
  if (pMessage != nullptr && GMIME_IS_MULTIPART(g_mime_message_get_mime_part(pMessage))) {
    GMimeMultipart* pMultipart = GMIME_MULTIPART(g_mime_message_get_mime_part(pMessage));
    for (int i = 0; i < g_mime_multipart_get_count(pMultipart); ++i) {
      GMimePart* pPart = GMIME_PART(g_mime_multipart_get_part(pMultipart, i));
      const char* szLocation = g_mime_part_get_content_location(pPart);
      parts.locations.emplace_back(szLocation != nullptr ? szLocation : "");
      if (i == 0) {
        GMimeStream* pOut = g_mime_stream_mem_new();
        g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(pPart), pOut);
        GByteArray* pBytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(pOut));
        parts.strMainPage.assign(reinterpret_cast<const char*>(pBytes->data), pBytes->len);
        g_object_unref(pOut);
      }
    }
  }
  if (pMessage != nullptr) {
    g_object_unref(pMessage);
  }
  g_object_unref(pParser);
  g_object_unref(pStream);
  return parts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class SiteSuitabilityReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetSiteSuitabilityReportWriter(MakeSiteSuitabilityReportWriter());
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_BASIC_SITE_SUITABILITY, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }
  void TearDown() override { SetSiteSuitabilityReportWriter({}); }

  // The section dialog answered: the sections at these positions unticked.
  void AnswerSections(std::vector<int> unticked, bool bAccept = true) {
    m_services.Prompts().AnswerDialog([unticked, bAccept, this](QDialog& dialog) {
      auto& menu = dynamic_cast<CDlgAlertCheckboxMenu&>(dialog);
      m_strSectionTitle = menu.windowTitle().toStdString();
      auto* pList = menu.findChild<CCommonCheckListBox*>();
      EXPECT_NE(pList, nullptr);
      m_nSections = pList != nullptr ? pList->count() : 0;
      for (const int nIndex : unticked) {
        pList->SetCheck(nIndex, 0);
      }
      return bAccept;
    });
  }
  std::string ExpectedFileName() const {
    return file_functions::MakeValidFileName(
        "BasicSiteSuitability_" +
        m_workbook.GetSpy().GetDatasetNickname(m_workbook.GetDatasetIDs(false).front()));
  }

  testing::CTestApplicationServices m_services;
  file_functions::CTemporaryFolder m_folder{"bss_report"};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<Window> m_pWindow;
  std::string m_strSectionTitle;
  int m_nSections = 0;
};

TEST_F(SiteSuitabilityReportTest, TheChosenSectionsOfTheWindowsUnitsReachTheDocument) {
  EXPECT_TRUE(testing::Control<QPushButton>(*m_pWindow, IDC_BSS_CREATE_REPORT).isEnabled());
  const std::string path = m_folder.GetPath() + "bss.doc";
  AnswerSections({2});  // "Turbulence intensity by sector" left out
  m_services.Prompts().AnswerSaveFile(path);
  m_pWindow->OnCreateReport();
  EXPECT_EQ(m_strSectionTitle, "Create Basic Site Suitability Report");
  EXPECT_EQ(m_nSections, 6);
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strInitialPath, ExpectedFileName());
  EXPECT_EQ(ExpectedFileName().find(' '), std::string::npos);
  const SParts parts = ReadParts(path);
  const std::string prefix = "file:///C:/mydocument_files/";
  for (const char* szName : {"Graph_TURBULENCE_BY_SPEED", "Graph_TURBINE_SPACING_BY_SECTOR"}) {
    EXPECT_TRUE(Has(parts.locations, prefix + szName)) << szName;
  }
  EXPECT_FALSE(Has(parts.locations, prefix + "Graph_TURBULENCE_BY_SECTOR"));
  EXPECT_NE(parts.strMainPage.find("Turbine spacing by sector</h1>"), std::string::npos);
  EXPECT_EQ(parts.strMainPage.find("Turbulence intensity by sector</h1>"), std::string::npos);
  EXPECT_NE(parts.strMainPage.find("<table"), std::string::npos);
}

// A name typed without extension takes the file type chosen in the save
// dialog, and the report is written in that type's form.
TEST_F(SiteSuitabilityReportTest, TheTypeChosenForABareNameDecidesTheForm) {
  for (const testing::SReportForm& c : testing::kReportForms) {
    const std::string bare = m_folder.GetPath() + "bss" + std::to_string(c.nType);
    AnswerSections({});
    m_services.Prompts().AnswerSaveFileOfType(bare, c.nType);
    m_pWindow->OnCreateReport();
    EXPECT_FALSE(std::filesystem::exists(bare));
    const std::string written = testing::ReadReportFile(bare + c.szExtension);
    EXPECT_EQ(written.rfind(c.szStart, 0), 0u) << c.szExtension << ": " << written.substr(0, 40);
    // The Word document's page is an encoded MIME part; the web page plain.
    const std::string page = c.nType == 1 ? written : ReadParts(bare + c.szExtension).strMainPage;
    EXPECT_NE(page.find("Turbine spacing by sector</h1>"), std::string::npos) << c.szExtension;
  }
}

TEST_F(SiteSuitabilityReportTest, AllSectionsUntickedStillWritesAReport) {
  const std::string path = m_folder.GetPath() + "empty.doc";
  AnswerSections({0, 1, 2, 3, 4, 5});
  m_services.Prompts().AnswerSaveFile(path);
  m_pWindow->OnCreateReport();
  const SParts parts = ReadParts(path);
  EXPECT_EQ(parts.locations.size(), 2u);
  EXPECT_EQ(parts.strMainPage.find("<h1"), std::string::npos);
}

TEST_F(SiteSuitabilityReportTest, CancellingEitherDialogWritesNothing) {
  AnswerSections({}, false);
  m_pWindow->OnCreateReport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 1u) << "no file asked for";
  AnswerSections({});
  m_services.Prompts().AnswerSaveFile(std::nullopt);
  m_pWindow->OnCreateReport();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 3u) << "nothing said";
}

TEST_F(SiteSuitabilityReportTest, WithoutExtremeWindSettingsNoReportIsMade) {
  CAnalysisWindowFactory windows;
  RegisterAnalysisWindows(windows);
  std::unique_ptr<IDlgForDockablePaneBase> pPane =
      windows.MakeWindow(IDD_ANALYZE_BASIC_SITE_SUITABILITY, m_workbook, nullptr);
  auto& window = dynamic_cast<Window&>(*pPane);  // never refreshed
  const std::string path = m_folder.GetPath() + "none.doc";
  AnswerSections({});
  m_services.Prompts().AnswerSaveFile(path);
  m_services.Prompts().AnswerMessageBoxSaying("Aeolyte failed to create the report.", platform::EPromptAnswer::Ok);
  window.OnCreateReport();
  EXPECT_FALSE(file_functions::FileExists(path));
}

TEST_F(SiteSuitabilityReportTest, UnwritableFileIsReported) {
  AnswerSections({});
  m_services.Prompts().AnswerSaveFile(m_folder.GetPath() + "missing/bss.doc");
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  m_pWindow->OnCreateReport();
  // What failed, named: the folder that does not exist.
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText,
            "Aeolyte could not write the report to " + m_folder.GetPath() + "missing/bss.doc: the folder " +
                m_folder.GetPath() + "missing does not exist.");
}

TEST(SiteSuitabilityReportButton, DisabledWhileNoWriterIsInstalled) {
  testing::CTestApplicationServices services;
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
  const std::unique_ptr<Window> pWindow = testing::MakeRefreshedWindow<Window>(IDD_ANALYZE_BASIC_SITE_SUITABILITY, workbook);
  EXPECT_FALSE(testing::Control<QPushButton>(*pWindow, IDC_BSS_CREATE_REPORT).isEnabled());
}

}  // namespace
}  // namespace ui
