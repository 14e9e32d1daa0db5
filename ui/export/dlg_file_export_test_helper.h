#pragma once
// The export dialog's test fixture: the dialog over mast files imported
// into a workbook of its own, the previews in a temporary folder of the
// test's own, prompts answered by the scripted stand-in.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/held_environment_variable_test_helper.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/export/dlg_file_export.h"
#include "ui/export/page_export_time_series.h"

namespace ui {
namespace export_test {

namespace fs = std::filesystem;
using aeolyx_engine_lib::EExportKind;
using aeolyx_engine_lib::SFileExportSettings;
using Page = CPageExportTimeSeries;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::size_t EntriesOf(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// "Sentence of" and the key as an exception's sentence while it lives.
struct CSentenceOfKey {
  CSentenceOfKey() {
    SetExceptionSentences(
        [](const callbacks::general_exception& e) { return std::string("Sentence of ") + e.what(); });
  }
  ~CSentenceOfKey() { SetExceptionSentences(nullptr); }
};

class DlgFileExportTest : public ::testing::Test {
 protected:
  DlgFileExportTest() : m_profile("") {
    m_folder = fs::temp_directory_path() / ("aeolyte_file_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder / "tmp");
    // Every preview goes through the temporary folder, here one of the
    // test's own, so that what a preview leaves behind shows.
    m_pTemp = std::make_unique<platform::testing::CHeldEnvironmentVariable>("TMPDIR", (m_folder / "tmp").string());
    SetApplicationPrompts(&m_prompts);
  }
  ~DlgFileExportTest() override {
    m_pDialog.reset();
    SetApplicationPrompts(nullptr);
    m_pTemp.reset();
    fs::remove_all(m_folder);
  }

  aeolyx_engine_lib::CDataset& Import(const char* name) {
    return testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(name));
  }
  // The dataset's site at signed decimal degrees: the files whose position
  // is numbers only (TAB, WindSim, MM2) need one.
  static void Locate(aeolyx_engine_lib::CDataset& dataset, double latitude, double longitude) {
    aeolyx_engine_lib::testing::PlaceSite(*dataset.m_pDataFrame, latitude, longitude);
  }
  void Open(const std::string& datasetID) {
    m_pDialog = std::make_unique<CDlgFileExport>(m_workbook, datasetID, nullptr);
    m_pDialog->show();
  }
  Page& TimeSeries() const { return *dynamic_cast<Page*>(m_pDialog->GetPages().front()); }
  // The tab of the page that exports the kind.
  int IndexOf(EExportKind kind) const {
    const std::vector<CPageExportBase*>& pages = m_pDialog->GetPages();
    for (std::size_t n = 0; n < pages.size(); ++n) {
      if (pages[n]->ExportsKind(kind)) {
        return static_cast<int>(n);
      }
    }
    ADD_FAILURE() << "no page exports kind " << static_cast<int>(kind);
    return 0;
  }
  // The page of the kind, brought to the front.
  template <class T>
  T& Show(EExportKind kind) const {
    const int nIndex = IndexOf(kind);
    EXPECT_TRUE(m_pDialog->GetSheet().SetActivePage(nIndex));
    return dynamic_cast<T&>(*m_pDialog->GetPages().at(static_cast<std::size_t>(nIndex)));
  }
  template <class T = QWidget>
  T& Control(int nID) const {
    T* pControl = FindControlAs<T>(*m_pDialog, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return *pControl;
  }
  void Choose(int nComboID, std::int64_t code) const {
    auto& combo = Control<CComboBoxOfIntegers>(nComboID);
    ASSERT_TRUE(combo.SelectItemData(code)) << nComboID << " " << code;
    emit combo.activated(combo.currentIndex());
  }
  void Type(int nEditID, const QString& text) const {
    auto& edit = Control<QLineEdit>(nEditID);
    edit.setText(text);
    emit edit.textEdited(text);
  }
  // A control of one page (the pages share their numbers).
  template <class T = QWidget>
  static T& On(const QWidget& page, int nID) {
    T* pControl = FindControlAs<T>(page, nID);
    EXPECT_NE(pControl, nullptr) << nID;
    return *pControl;
  }
  // A text typed into an edit of a page, told at once.
  static void Edit(const QWidget& page, int nID, const QString& text) {
    On<CSmartEdit>(page, nID).SetTextImmediately(text);
  }
  // The dialog's status line, empty while hidden.
  QString StatusText() const {
    const QLabel& line = Control<QLabel>(CDlgFileExport::kWarningTextID);
    return line.isVisible() ? line.text() : QString();
  }
  bool ExportEnabled() const { return Control<QPushButton>(CDlgFileExport::kExportID).isEnabled(); }
  // The export of the page's settings by the exporter alone.
  std::string ExportAlone(const std::string& name, bool preview = false) {
    SFileExportSettings settings = TimeSeries().GetSettings();
    settings.m_sFileName = (m_folder / name).string();
    aeolyx_engine_lib::CWorkbookExporter exporter(m_workbook, settings);
    EXPECT_EQ(exporter.ExportToTextFile(preview, nullptr), aeolyx_engine_lib::kExportSucceeded);
    return ReadFile(settings.m_sFileName);
  }
  // Presses "Export..." with the save dialog answered by the path.
  void ExportTo(const fs::path& path) {
    m_prompts.AnswerSaveFile(path.string());
    Control<QPushButton>(CDlgFileExport::kExportID).click();
  }

  testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
  fs::path m_folder;
  std::unique_ptr<platform::testing::CHeldEnvironmentVariable> m_pTemp;
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<CDlgFileExport> m_pDialog;
};

}  // namespace export_test
}  // namespace ui
