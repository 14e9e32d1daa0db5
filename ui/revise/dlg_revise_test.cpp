// The Revise dialogs' base: only the Cancel button cancels, the dataset
// combo refreshes the dialog when another dataset is chosen, the default
// settings-file names and the settings files themselves.
#include "ui/revise/dlg_revise.h"

#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/ui_test_helpers.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsApplyScaleAndOffset;
using aeolyx_engine_lib::CWorkbook;
using platform::EPromptAnswer;

constexpr int kList = 5001;
constexpr int kEdit = 5002;

const SReviseSettingsFileKind kKind{"ScaleAndOffset", false};

// The smallest revise dialog: the dataset row, a list, an edit, the
// settings-file buttons and OK, Cancel and Help.
class CDlgReviseSample final : public CDlgRevise {
 public:
  // Without the dataset row no dataset is chosen, which the file-name test uses to get a name
  // without a nickname.
  CDlgReviseSample(CWorkbook* pWorkbook, bool bWithDatasets) : CDlgRevise(pWorkbook, 4242, nullptr) {
    auto* pLayout = new QVBoxLayout(this);
    if (bWithDatasets) {
      AddDatasetRow(*pLayout);
    }
    auto* pList = new QListWidget(this);
    pList->addItems({"one", "two"});
    SetControlID(*pList, kList);
    pLayout->addWidget(pList);
    auto* pEdit = new QLineEdit(this);
    SetControlID(*pEdit, kEdit);
    pLayout->addWidget(pEdit);
    AddReviseButtons(*pLayout);
  }

  void RefreshForDataset() override { ++m_nRefreshes; }
  void Export() { ExportTextArchiveSettings(*this, kKind, m_settings); }
  // m_settings is replaced only when a file was loaded; a failed or cancelled import gives no
  // value and leaves it alone.
  void Import() {
    if (auto loaded = ImportTextArchiveSettings<CModSettingsApplyScaleAndOffset>(*this, kKind)) {
      m_settings = *loaded;
    }
  }

  int m_nRefreshes = 0;
  CModSettingsApplyScaleAndOffset m_settings;
};

// The dataset has no records; the tests need only its ID, its nickname and whether it is active.
void AddNamedDataset(CWorkbook& workbook, const std::string& id, const std::string& nickname, bool bActive = true) {
  auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, id, nullptr, 0);
  dataset.m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).SetNickname(nickname, 3);
  dataset.m_bActive = bActive;
}

std::string ReadText(const std::filesystem::path& path) {
  // Binary mode keeps line ends as written. A file that cannot be opened gives an empty text,
  // which then fails the caller's checks.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class DlgReviseTest : public ::testing::Test {
 protected:
  // Three datasets, the middle one inactive, so a position in the combo is not the position in the
  // workbook: combo entry 1 is dataset b.
  DlgReviseTest() {
    AddNamedDataset(m_workbook, "a", "M1");
    AddNamedDataset(m_workbook, "off", "Off", false);
    AddNamedDataset(m_workbook, "b", "M2");
    // The test's name keeps the folders of different tests apart. What an earlier run left there
    // is removed before the folder is made again.
    m_folder = std::filesystem::temp_directory_path() /
               ("aeolyte_revise_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
  }
  ~DlgReviseTest() override { std::filesystem::remove_all(m_folder); }

  // Shows the dialog as its modal run does, for the user to work it.
  static void ShowActive(QDialog& dialog) {
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  CWorkbook m_workbook;
  std::filesystem::path m_folder;
};

// Escape from any control, the Cancel button and the window's close
// button all cancel.
TEST_F(DlgReviseTest, EscapeCancelAndTheCloseButtonEachCancel) {
  enum class EHow { ESCAPE, CANCEL_BUTTON, CLOSE_BUTTON };
  struct SCase {
    const char* szName;
    int nFocused;  // the control that has the focus
    EHow eHow;
  };
  const std::vector<SCase> cases = {
      {"Escape in the list", kList, EHow::ESCAPE},
      {"Escape in the edit", kEdit, EHow::ESCAPE},
      {"Escape in the dataset combo", IDC_REVISE_DATASET_COMBO, EHow::ESCAPE},
      {"Escape on OK", IDOK, EHow::ESCAPE},
      {"Escape on Cancel", IDCANCEL, EHow::ESCAPE},
      {"Cancel clicked from the edit", kEdit, EHow::CANCEL_BUTTON},
      {"the close button with the edit focused", kEdit, EHow::CLOSE_BUTTON},
  };
  for (const SCase& c : cases) {
    CDlgReviseSample dialog(&m_workbook, true);
    ShowActive(dialog);
    QWidget* pFocused = FindControl(dialog, c.nFocused);
    ASSERT_NE(pFocused, nullptr) << c.szName;
    pFocused->setFocus();
    // The focus is checked before the dialog is cancelled; otherwise a case could pass without
    // testing the control it names.
    ASSERT_EQ(dialog.focusWidget(), pFocused) << c.szName;
    switch (c.eHow) {
      case EHow::ESCAPE:
        // The key goes to the control and not to the dialog, so it must pass through the control
        // before the dialog can cancel.
        QTest::keyClick(pFocused, Qt::Key_Escape);
        break;
      case EHow::CANCEL_BUTTON:
        QTest::mouseClick(FindControl(dialog, IDCANCEL), Qt::LeftButton);
        break;
      case EHow::CLOSE_BUTTON:
        dialog.close();
        break;
    }
    // Rejected is also the result of a QDialog that has not ended, so only the visibility shows
    // that the dialog closed.
    EXPECT_FALSE(dialog.isVisible()) << c.szName;
    EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.szName;
  }
}

TEST_F(DlgReviseTest, TheModalRunEndsWithCancelOnEscape) {
  CDlgReviseSample dialog(&m_workbook, true);
  // Starts as true, so the test also fails if the callback never runs. The value is taken inside
  // the callback, since after DoModal the dialog is gone from the screen in either case.
  bool bOpenAfterEscape = true;
  m_services.Prompts().AnswerDialog([&](QDialog& shown) {
    QWidget& edit = *FindControl(shown, kEdit);
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Escape);
    bOpenAfterEscape = shown.isVisible();
    return false;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(bOpenAfterEscape);
}

TEST_F(DlgReviseTest, AnotherDatasetRefreshesOnceTheSameOneNot) {
  CDlgReviseSample dialog(&m_workbook, true);
  ShowActive(dialog);
  auto& combo = *FindControlAs<CComboBoxOfDatasets>(dialog, IDC_REVISE_DATASET_COMBO);
  ASSERT_EQ(combo.count(), 2) << "inactive datasets are not offered";
  EXPECT_EQ(dialog.GetDatasetID(), "a");
  EXPECT_EQ(dialog.m_nRefreshes, 0) << "filling the combo refreshes nothing";

  FindControl(dialog, kEdit)->setFocus();
  // Dataset a is already chosen: the signal alone must neither refresh nor take the focus from the
  // edit.
  emit combo.activated(0);
  EXPECT_EQ(dialog.m_nRefreshes, 0);
  EXPECT_NE(dialog.focusWidget(), &combo);

  // Now the ID changes from a to b, so there is one refresh and the combo takes the focus. The
  // repeated signal at the end finds b already chosen and the count stays at 1.
  combo.setCurrentIndex(1);
  emit combo.activated(1);
  EXPECT_EQ(dialog.m_nRefreshes, 1);
  EXPECT_EQ(dialog.GetDatasetID(), "b");
  EXPECT_EQ(dialog.focusWidget(), &combo);
  emit combo.activated(1);
  EXPECT_EQ(dialog.m_nRefreshes, 1);
}

TEST_F(DlgReviseTest, DefaultSettingsFileNames) {
  struct SCase {
    std::string nickname;
    bool bWithDatasets;
    std::string extension;
    std::string expected;
  };
  // The name is made of nickname, kind, the word Settings and the extension. In the fifth nickname
  // the slash, asterisk, question mark and colon each become a hyphen and the angle brackets
  // become round ones; in the last, two dots shrink to one and the backslash becomes a hyphen.
  // Dots around the extension are dropped.
  const std::vector<SCase> cases = {
      {"M1", true, "xml", "M1ScaleAndOffsetSettings.xml"},
      {"", true, "xml", "ScaleAndOffsetSettings.xml"},
      {"M1", false, "xml", "ScaleAndOffsetSettings.xml"},
      {"M1", true, ".json.", "M1ScaleAndOffsetSettings.json"},
      {"a/b*c?d:<e>", true, "xml", "a-b-c-d-(e)ScaleAndOffsetSettings.xml"},
      {"..\\up", true, "xml", ".-upScaleAndOffsetSettings.xml"},
  };
  for (const SCase& c : cases) {
    CWorkbook workbook;
    AddNamedDataset(workbook, "a", c.nickname);
    CDlgReviseSample dialog(&workbook, c.bWithDatasets);
    ShowActive(dialog);
    EXPECT_EQ(dialog.MakeDefaultSettingsFileName("ScaleAndOffset", c.extension), c.expected) << c.nickname;
  }
}

TEST_F(DlgReviseTest, SettingsRoundTripInTheFormOfTheExtension) {
  struct SCase {
    std::string fileName;
    bool bJson;
  };
  // Only the last extension counts and its case does not: s.JsOn is written as JSON, s.json.bak as
  // XML.
  const std::vector<SCase> cases = {
      {"s.xml", false}, {"s.XML", false}, {"s.json", true}, {"s.JsOn", true}, {"s.json.bak", false}};
  for (const SCase& c : cases) {
    const std::string path = (m_folder / c.fileName).string();
    CDlgReviseSample exporting(&m_workbook, true);
    exporting.m_settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_MONTH;
    // One changed scale and one changed offset, both exact in binary and short in decimal, so the
    // comparison after reading back can be exact.
    exporting.m_settings.m_aByMonth[4].m_fScale = 0.5f;
    exporting.m_settings.m_aByMonth[11].m_fOffset = -2.25f;
    ShowActive(exporting);
    m_services.Prompts().AnswerSaveFile(path);
    exporting.Export();
    const std::string text = ReadText(path);
    if (c.bJson) {
      EXPECT_EQ(text.substr(0, 1), "{") << c.fileName;
      EXPECT_NE(text.find("\"scale_and_offset_settings\""), std::string::npos) << c.fileName;
    } else {
      EXPECT_EQ(text.rfind("<?xml", 0), 0u) << c.fileName;
      EXPECT_NE(text.find("<virarurar version=\"2\""), std::string::npos) << c.fileName;
      // The scale 0.5 as the XML form writes it, with four decimals and an exponent.
      EXPECT_NE(text.find("5.0000e-01"), std::string::npos) << c.fileName;
    }
    const auto& question = m_services.Prompts().GetQuestions().back();
    EXPECT_EQ(question.strInitialPath, "M1ScaleAndOffsetSettings.xml");
    EXPECT_EQ(question.strFilter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||");

    // A second dialog with default settings, so equal settings can only come from the file.
    CDlgReviseSample importing(&m_workbook, true);
    ShowActive(importing);
    m_services.Prompts().AnswerOpenFiles({path});
    importing.Import();
    EXPECT_TRUE(importing.m_settings.IsEqualTo(exporting.m_settings)) << c.fileName;
  }
}

TEST_F(DlgReviseTest, AFailedFileLeavesTheDialogAsItWas) {
  const std::string otherClass = (m_folder / "shift.xml").string();
  // Three ways to fail: well-formed XML of another settings class, a file without content and a
  // text that is not XML.
  ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(otherClass, aeolyx_engine_lib::CModSettingsTimeShift(), {}));
  const std::string empty = (m_folder / "empty.json").string();
  std::ofstream(empty).close();
  const std::string notXml = (m_folder / "text.xml").string();
  std::ofstream(notXml) << "scale 2";

  CDlgReviseSample dialog(&m_workbook, true);
  // Settings that differ from the defaults, so an import that reset them before failing would
  // show.
  dialog.m_settings.m_iVariationMode = CModSettingsApplyScaleAndOffset::BY_HOUR_OF_DAY;
  dialog.m_settings.m_aByHour[3].m_fScale = 3.0f;
  const CModSettingsApplyScaleAndOffset before = dialog.m_settings;
  ShowActive(dialog);
  for (const std::string& path : {otherClass, empty, notXml}) {
    m_services.Prompts().AnswerOpenFiles({path});
    m_services.Prompts().AnswerMessageBoxSaying("Unable to import file.", EPromptAnswer::Ok);
    dialog.Import();
    EXPECT_TRUE(dialog.m_settings.IsEqualTo(before)) << path;
  }

  // The folder is never created, so the file cannot be opened for writing.
  const std::string unwritable = (m_folder / "missing" / "s.xml").string();
  m_services.Prompts().AnswerSaveFile(unwritable);
  m_services.Prompts().AnswerMessageBoxSaying("Failed to export file.", EPromptAnswer::Ok);
  dialog.Export();
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  EXPECT_TRUE(dialog.m_settings.IsEqualTo(before));
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().eIcon, platform::EMessageBoxIcon::Warning);

  // A cancelled file dialog asks nothing more.
  m_services.Prompts().AnswerOpenFiles({});
  dialog.Import();
  // nullopt is the cancelled save dialog, as the empty list above is the cancelled open dialog;
  // neither may touch the settings.
  m_services.Prompts().AnswerSaveFile(std::nullopt);
  dialog.Export();
  EXPECT_TRUE(dialog.m_settings.IsEqualTo(before));
}

}  // namespace
}  // namespace ui
