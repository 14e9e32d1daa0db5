// The configuration dialog's Column Display page over workbooks imported
// from the mast file: the list of sets, the library's entries made, added,
// edited and removed through their files, and the preferred entry.
#include "ui/dataset/page_config_column_display.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "engine/foundation/files/file_functions.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/dataset/column_display_test_helpers.h"
#include "ui/dataset/dlg_column_display_settings.h"
#include "ui/dataset/dlg_configure_dataset.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnDisplaySettings;
using aeolyx_engine_lib::CDataset;
using platform::EPromptAnswer;
using DisplayPage = CPageConfigColumnDisplay;

CColumnDisplaySettings NamedDisplaySettings(const std::string& name) {
  CColumnDisplaySettings settings;
  settings.SetName(name);
  return settings;
}

class PageConfigColumnDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFirst = &testing::ImportAsDataset(m_workbook, m_parts.Write("north.csv", 1, 145));
    m_pSecond = &testing::ImportAsDataset(m_workbook, m_parts.Write("south.csv", 145, 289));
  }

  // The dialog on the first dataset with the Column Display page shown.
  DisplayPage& Open() {
    m_pDialog = std::make_unique<CDlgConfigureDataset>(m_workbook, m_pFirst->m_sDatasetID, 0, nullptr);
    m_pDialog->show();
    const int last = m_pDialog->GetSheet().GetPageCount() - 1;
    EXPECT_TRUE(m_pDialog->GetSheet().SetActivePage(last));
    return *dynamic_cast<DisplayPage*>(m_pDialog->GetSheet().GetPage(last));
  }
  QListWidget& List() const { return *FindControlAs<QListWidget>(*m_pDialog, DisplayPage::kListID); }
  QPushButton& Button(int nID) const { return *FindControlAs<QPushButton>(*m_pDialog, nID); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int row = 0; row < List().count(); ++row) {
      names.push_back(List().item(row)->text().toStdString());
    }
    return names;
  }
  void Select(const std::string& name) const {
    const auto items = List().findItems(QString::fromStdString(name), Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << name;
    List().setCurrentItem(items.front());
  }
  std::string Selected() const { return List().currentItem()->text().toStdString(); }
  const CColumnDisplaySettings& FirstSettings() const {
    return m_pFirst->m_pDataFrame->GetMetadata().m_columnDisplaySettings;
  }
  // The settings dialog answered: `user` works it, true presses OK.
  void AnswerSettingsDialog(const std::function<bool(CDlgColumnDisplaySettings&)>& user) {
    m_services.Prompts().AnswerDialog([user](QDialog& dialog) {
      auto& settings = dynamic_cast<CDlgColumnDisplaySettings&>(dialog);
      if (!user(settings)) {
        return false;
      }
      FindControlAs<QPushButton>(settings, IDOK)->click();
      return settings.result() == QDialog::Accepted;
    });
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{"/nonexistent"};
  testing::CMastFileParts m_parts;
  file_functions::CTemporaryFolder m_folder{"aeolyte_cds_page_"};
  aeolyx_engine_lib::CWorkbook m_workbook;
  CDataset* m_pFirst = nullptr;
  CDataset* m_pSecond = nullptr;
  std::unique_ptr<CDlgConfigureDataset> m_pDialog;
};

// A missing folder: only the default; "New..." makes the folder and a
// copy of the selection named "... - Copy", which the dataset then uses.
TEST_F(PageConfigColumnDisplayTest, NewEntryFromTheSelectionInAMissingFolder) {
  const std::string folder = m_folder.GetPath() + "library";
  const testing::CLibraryPreferences preferences(folder);
  DisplayPage& page = Open();
  EXPECT_EQ(Names(), std::vector<std::string>{"<default>"});
  EXPECT_EQ(Selected(), "<default>");
  EXPECT_FALSE(Button(DisplayPage::kEditID).isEnabled());
  EXPECT_FALSE(Button(DisplayPage::kAddID).isEnabled());
  EXPECT_FALSE(Button(DisplayPage::kRemoveID).isEnabled());
  EXPECT_FALSE(Button(DisplayPage::kPreferID).isEnabled());  // the preferred name is empty
  EXPECT_EQ(FindControlAs<QLabel>(*m_pDialog, DisplayPage::kPreferredID)->text(), "<default>");
  EXPECT_GT(page.GetPreview().GetNumberOfRows(), 0);

  std::string proposed;
  AnswerSettingsDialog([&](CDlgColumnDisplaySettings& dialog) {
    proposed = dialog.GetSettings().m_strName;
    EXPECT_EQ(dialog.GetStatusCode(), CDlgColumnDisplaySettings::kStatusOK);
    return true;
  });
  Button(DisplayPage::kNewID).click();
  EXPECT_EQ(proposed, "<default> - Copy");
  ASSERT_EQ(page.GetLibrary().GetEntries().size(), 1u);
  EXPECT_TRUE(file_functions::FileExists(page.GetLibrary().GetEntries()[0].m_sPath));
  EXPECT_EQ(Names(), (std::vector<std::string>{"<default>", "<default> - Copy"}));
  EXPECT_EQ(Selected(), "<default> - Copy");
  EXPECT_EQ(FirstSettings().m_strName, "<default> - Copy");
  EXPECT_TRUE(Button(DisplayPage::kRemoveID).isEnabled());
  EXPECT_FALSE(Button(DisplayPage::kAddID).isEnabled());
}

// A set in use by another dataset is listed; added, it is listed once, as
// a library entry. Double-clicking the default opens it read-only.
TEST_F(PageConfigColumnDisplayTest, SetInUseIsAddedOnceAndTheDefaultOpensReadOnly) {
  const testing::CLibraryPreferences preferences(m_folder.GetPath());
  m_pSecond->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_columnDisplaySettings =
      NamedDisplaySettings("South");
  DisplayPage& page = Open();
  EXPECT_EQ(Names(), (std::vector<std::string>{"<default>", "South"}));
  Select("South");
  EXPECT_TRUE(Button(DisplayPage::kAddID).isEnabled());
  EXPECT_FALSE(Button(DisplayPage::kRemoveID).isEnabled());
  EXPECT_FALSE(Button(DisplayPage::kPreferID).isEnabled());
  Button(DisplayPage::kAddID).click();
  EXPECT_EQ(Names(), (std::vector<std::string>{"<default>", "South"}));
  ASSERT_EQ(page.GetLibrary().GetEntries().size(), 1u);
  EXPECT_EQ(page.GetMenu().GetEntries()[1].m_iLibraryIndex, 0);
  EXPECT_EQ(page.GetLibrary().GetEntries()[0].m_sPath, m_folder.GetPath() + "South.xml");

  bool bReadOnly = false;
  AnswerSettingsDialog([&](CDlgColumnDisplaySettings& dialog) {
    bReadOnly = dialog.GetStatusCode() == CDlgColumnDisplaySettings::kStatusReadOnly;
    return false;
  });
  Select("<default>");
  emit List().itemDoubleClicked(List().item(0));
  EXPECT_TRUE(bReadOnly);
}

// Removing the preferred entry asks first, deletes its file, empties the
// preferred name and gives the dataset the default.
TEST_F(PageConfigColumnDisplayTest, RemovingThePreferredEntry) {
  {
    aeolyx_engine_lib::CColumnDisplaySettingsLibrary seed;
    ASSERT_TRUE(seed.AddToLibrary(NamedDisplaySettings("Mast A"), m_folder.GetPath()));
  }
  const testing::CLibraryPreferences preferences(m_folder.GetPath(), "Mast A");
  DisplayPage& page = Open();
  Select("Mast A");
  EXPECT_EQ(FirstSettings().m_strName, "Mast A");
  EXPECT_EQ(FindControlAs<QLabel>(*m_pDialog, DisplayPage::kPreferredID)->text(), "Mast A");
  EXPECT_FALSE(Button(DisplayPage::kPreferID).isEnabled());
  const std::string path = page.GetLibrary().GetEntries()[0].m_sPath;

  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to remove 'Mast A' from your library?",
                                              EPromptAnswer::No);
  Button(DisplayPage::kRemoveID).click();
  EXPECT_TRUE(file_functions::FileExists(path));

  m_services.Prompts().AnswerMessageBox(EPromptAnswer::Yes);
  Button(DisplayPage::kRemoveID).click();
  EXPECT_FALSE(file_functions::FileExists(path));
  EXPECT_TRUE(page.GetLibrary().GetEntries().empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"<default>"});
  EXPECT_EQ(FindControlAs<QLabel>(*m_pDialog, DisplayPage::kPreferredID)->text(), "<default>");
  EXPECT_EQ(m_profile.m_values.at({"Settings", "PreferredColumnDisplaySettings"}), "");
  EXPECT_TRUE(FirstSettings().m_bIsDefault);
}

// Set As Preferred writes the entry's name, and Edit rewrites its file.
TEST_F(PageConfigColumnDisplayTest, PreferredAndEditedEntries) {
  {
    aeolyx_engine_lib::CColumnDisplaySettingsLibrary seed;
    ASSERT_TRUE(seed.AddToLibrary(NamedDisplaySettings("Mast B"), m_folder.GetPath()));
  }
  const testing::CLibraryPreferences preferences(m_folder.GetPath());
  DisplayPage& page = Open();
  Select("Mast B");
  ASSERT_TRUE(Button(DisplayPage::kPreferID).isEnabled());
  Button(DisplayPage::kPreferID).click();
  EXPECT_EQ(m_profile.m_values.at({"Settings", "PreferredColumnDisplaySettings"}), "Mast B");
  EXPECT_EQ(FindControlAs<QLabel>(*m_pDialog, DisplayPage::kPreferredID)->text(), "Mast B");
  EXPECT_FALSE(Button(DisplayPage::kPreferID).isEnabled());

  AnswerSettingsDialog([](CDlgColumnDisplaySettings& dialog) {
    dialog.GetSheet().SetActivePage(1);
    FindControlAs<QRadioButton>(dialog, 6126)->click();  // in native order
    return true;
  });
  Button(DisplayPage::kEditID).click();
  EXPECT_EQ(FirstSettings().m_OrderSettings.m_eColumnOrderOption, aeolyx_engine_lib::EColumnOrderOption::NATIVE);
  aeolyx_engine_lib::CColumnDisplaySettingsLibrary reread(m_folder.GetPath());
  ASSERT_EQ(reread.GetEntries().size(), 1u);
  EXPECT_EQ(reread.GetEntries()[0].m_settings.m_OrderSettings.m_eColumnOrderOption,
            aeolyx_engine_lib::EColumnOrderOption::NATIVE);
  EXPECT_EQ(Selected(), "Mast B");
  EXPECT_EQ(page.GetLibrary().GetEntries()[0].m_settings, reread.GetEntries()[0].m_settings);
}

}  // namespace
}  // namespace ui
