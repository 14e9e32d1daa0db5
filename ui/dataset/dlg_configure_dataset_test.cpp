// The dataset configuration dialog over workbooks imported from the mast
// file: the keep-or-discard protocol of a visit, the name checks, the
// basic properties page's edits, and the openers.
#include "ui/dataset/dlg_configure_dataset.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/analysis/statistics/base/primary_data_columns.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/site/place_spellings_test_generator.h"
#include "grids/grid_displacement_height.h"
#include "plotting/plot_polar_rose.h"
#include "platform/window_messages.h"
#include "widgets/application_services.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/command_ids.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/lists/dataset_type_collection.h"
#include "widgets/program_icons.h"
#include "widgets/controls/color_controls.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/panes/window_factory.h"
#include "widgets/status/popup_status.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/dataset/dataset_windows.h"
#include "ui/dataset/page_config_basic_properties.h"
#include "ui/dataset/page_config_displacement_height.h"
#include "ui/dataset/page_config_primary_columns.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataset;
using platform::EPromptAnswer;
using Page = CPageConfigBasicProperties;

// Drives the dialog as a user would and compares the datasets before and after the visit. Two
// imported datasets share one workbook; a test opens the dialog on one of them, edits through
// controls found by number, and then checks the frame's metadata and the length of the revision
// stack. Questions and dialogs are answered by the scripted prompts of m_services, so an answer
// has to be queued before the action that asks for it. The fixtures for the primary columns and
// displacement height pages build on this one and open their page first.
class DlgConfigureDatasetTest : public ::testing::Test {
 protected:
  // Imports both files into the same workbook, so the tests can switch between datasets within one
  // dialog. The first ID is copied because a rename kept by OK changes m_sDatasetID itself, and
  // the tests still need the name it had before.
  void SetUp() override {
    m_pFirst = &testing::ImportAsDataset(m_workbook, m_parts.Write("north.csv", 1, 145));
    m_pSecond = &testing::ImportAsDataset(m_workbook, m_parts.Write("south.csv", 145, 289));
    ASSERT_NE(m_pFirst->m_sDatasetID, m_pSecond->m_sDatasetID);
    m_firstID = m_pFirst->m_sDatasetID;
  }
  // No later test imports with this test's dialog.
  void TearDown() override { SetImportConfigurationDialog({}); }

  // Shows the dialog without running it modally, so control comes straight back to the test; the
  // isVisible checks need the window shown. Opening again replaces the former dialog, and pointers
  // or references into its pages and controls end with it. A time stamp position of 0 stands for a
  // visit outside an import.
  void Open(const std::string& datasetID, std::int32_t nTimeStampPosition = 0) {
    m_pDialog = std::make_unique<CDlgConfigureDataset>(m_workbook, datasetID, nTimeStampPosition, nullptr);
    m_pDialog->show();
  }
  // Searches the dialog m_pDialog holds at the moment of the call, so Open has to come first.
  template <class T = QWidget>
  T* Control(int nID) const {
    return FindControlAs<T>(*m_pDialog, nID);
  }
  // The user picks the entry of the code in the page's combo.
  void Choose(int nComboID, std::int64_t code) const {
    auto* pCombo = Control<CComboBoxOfIntegers>(nComboID);
    // A fatal assertion in a helper returns from the helper alone; the calling test is marked
    // failed but runs on.
    ASSERT_NE(pCombo, nullptr) << nComboID;
    ASSERT_TRUE(pCombo->SelectItemData(code)) << nComboID << " " << code;
    // Qt emits activated for a user's pick and not for a selection made by code, so the signal
    // that carries the edit is sent by hand.
    emit pCombo->activated(pCombo->currentIndex());
  }
  // Sends one key per character, so the page handles each intermediate text as an edit: "1.5"
  // arrives as "1", "1." and "1.5". An empty text sends no key and leaves the field as it was;
  // blanking a field needs Paste.
  void Type(int nEditID, const QString& text) const {
    auto* pEdit = Control<QLineEdit>(nEditID);
    ASSERT_NE(pEdit, nullptr) << nEditID;
    // With the old text selected the first key replaces it; otherwise the new characters would be
    // added to it.
    pEdit->selectAll();
    QTest::keyClicks(pEdit, text);
  }
  // The whole text at once, as a paste.
  void Paste(int nEditID, const QString& text) const {
    auto* pEdit = Control<QLineEdit>(nEditID);
    ASSERT_NE(pEdit, nullptr) << nEditID;
    pEdit->setText(text);
    // setText does not emit textEdited, which Qt keeps for the user's own edits. Emitting it once
    // gives the page a single edit with the final text and no intermediate values.
    emit pEdit->textEdited(text);
  }
  // Switches the dialog to another dataset as a pick in its combo does. If the visit so far has
  // edits the dialog asks about them here, so the answer must already be queued.
  void ChooseDataset(const std::string& datasetID) const {
    CComboBoxOfDatasets* pCombo = m_pDialog->GetDatasetCombo();
    ASSERT_TRUE(pCombo->SelectDatasetID(datasetID));
    emit pCombo->activated(pCombo->currentIndex());
  }
  // The length of the undo stack. Compared before and after a visit it tells whether the visit
  // left nothing or exactly one entry.
  static std::size_t Revisions(const CDataset& dataset) { return dataset.m_revisionStack.m_aRevisions.size(); }
  // Goes through m_pFirst at each call, so the result is the frame the dataset holds at that
  // moment.
  const CDataFrame& Frame() const { return *m_pFirst->m_pDataFrame; }

  // Members are destroyed in reverse order, so m_pDialog, declared last, goes first, while the
  // workbook it refers to and the application services still exist. Keep it last when adding
  // members.
  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{"/nonexistent"};
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_workbook;
  // Both point to datasets inside m_workbook and own nothing.
  CDataset* m_pFirst = nullptr;
  CDataset* m_pSecond = nullptr;
  std::string m_firstID;
  std::unique_ptr<CDlgConfigureDataset> m_pDialog;
};

TEST_F(DlgConfigureDatasetTest, EditsOfAVisitKeptWithOKAreOneRevisionThatUndoTakesBack) {
  const aeolyx_engine_lib::SDataFrameMetadata before = Frame().GetMetadata();
  const bool bModifiedBefore = m_pFirst->IsModified();
  const std::size_t revisionsBefore = Revisions(*m_pFirst);
  Open(m_firstID);
  // One minus the code switches between the two codes 0 and 1, so the pick is a real change
  // whichever value the import left: 0 becomes 1, and 1 becomes 0.
  Choose(Page::kShearProfileID, 1 - before.m_eShearLaw);
  Choose(Page::kIECEditionID, 1 - before.m_eIECStandardEdition);
  // Each edit is part of the dataset at once.
  EXPECT_EQ(Frame().GetMetadata().m_eShearLaw, 1 - before.m_eShearLaw);
  // The focus does not leave the nickname field before OK, so accept itself has to take over the
  // text.
  Type(Page::kNicknameID, "Ridge");
  m_pDialog->accept();

  // Three fields were edited, yet the stack grows by one: the visit is the unit of undo.
  ASSERT_EQ(Revisions(*m_pFirst), revisionsBefore + 1);
  EXPECT_EQ(Frame().GetMetadata().m_eShearLaw, 1 - before.m_eShearLaw);
  EXPECT_EQ(Frame().GetMetadata().m_eIECStandardEdition, 1 - before.m_eIECStandardEdition);
  EXPECT_EQ(Frame().GetMetadata().m_sNickname, "Ridge") << "a text still being typed is kept by OK";
  // The session tag marks the revision of a visit still going on. After OK the top revision no
  // longer carries it. The dialog object outlives accept, so its settings can still be read here.
  EXPECT_FALSE(m_pFirst->m_revisionStack.IsTopRevisionTagged(m_pDialog->GetSettings().m_sSessionTag));
  EXPECT_TRUE(m_pFirst->IsModified());

  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  ASSERT_TRUE(changer.UndoLastRevision(m_firstID));
  EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore);
  // Comparing the whole metadata shows that the single undo takes back all three edits, and that
  // no other setting was changed on the way.
  EXPECT_EQ(Frame().GetMetadata(), before);
  EXPECT_EQ(m_pFirst->IsModified(), bModifiedBefore);
}

TEST_F(DlgConfigureDatasetTest, EachDatasetTypeShowsItsIcon) {
  Open(m_firstID);
  auto* pCombo = Control<CComboBoxOfIntegers>(Page::kTypeID);
  ASSERT_NE(pCombo, nullptr);
  const CDatasetTypeCollection types;
  ASSERT_EQ(pCombo->count(), static_cast<int>(types.size()));
  // Counts along with the collection: the combo must list the types in the collection's order,
  // since entry n is compared with item n.
  int nItem = 0;
  for (const SDatasetTypeEntry& entry : types) {
    const QImage expected = LoadProgramIcon(entry.m_nIconID).toImage();
    // Without this check an icon that failed to load could match a combo entry that has no icon
    // either.
    ASSERT_FALSE(expected.isNull()) << entry.m_strName;
    // Images are equal only when size and pixel format agree too, so the item's icon is asked for
    // at 16 by 16 and converted to the format of the expected image.
    EXPECT_EQ(pCombo->itemIcon(nItem).pixmap(16, 16).toImage().convertToFormat(expected.format()), expected)
        << entry.m_strName;
    ++nItem;
  }
}

TEST_F(DlgConfigureDatasetTest, TheSupportExportWritesTheColumnTableForMastersOnly) {
  Open(m_firstID);
  auto* pButton = Control<QPushButton>(CDlgConfigureDataset::kDebugExportID);
  ASSERT_NE(pButton, nullptr);
  // isHidden reports that the button itself was hidden, whatever the state of its parents. The
  // export is therefore started below by calling the handler and not by a click.
  EXPECT_TRUE(pButton->isHidden()) << "not a master";

  const std::string text = DebugExportText(*m_pFirst);
  std::ostringstream table;
  m_pFirst->m_pDataFrame->GetSpy().WriteColumnPropertyTable(table);
  // This dataset has no resampled frames, so the text ends with the table of the current frame and
  // has no "Resampled to" section.
  EXPECT_EQ(text, "Dataset ID '" + m_firstID + "'\n\nCurrent data frame:\n\n" + table.str());

  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath(QStringLiteral("export.txt")).toStdString();
  // The path is queued first because OnDebugExport asks for it before it does anything else.
  m_services.Prompts().AnswerSaveFile(path);
  m_pDialog->OnDebugExport();
  // Read in binary, as the export is written, so the comparison is byte for byte.
  std::ifstream file(path, std::ios_base::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text);

  // A folder that does not exist makes opening the file fail after the path was chosen. The
  // handler then shows its warning box, for which the second answer is queued.
  m_services.Prompts().AnswerSaveFile(std::string("/nonexistent/folder/export.txt"));
  m_services.Prompts().AnswerMessageBoxSaying("Failed to export file.", EPromptAnswer::Ok);
  m_pDialog->OnDebugExport();
}

TEST_F(DlgConfigureDatasetTest, CancelGivesBackTheDatasetItsNameAndItsSavedState) {
  // As after a save: the dataset has no unsaved changes.
  m_pFirst->m_revisionStack.m_aSavedRevisionGUIDs.clear();
  // Listing the GUID of each revision on the stack as saved is what makes IsModified return false,
  // as the assertion below confirms.
  for (const aeolyx_engine_lib::CRevision& revision : m_pFirst->m_revisionStack.m_aRevisions) {
    m_pFirst->m_revisionStack.m_aSavedRevisionGUIDs.push_back(revision.m_sGUID);
  }
  ASSERT_FALSE(m_pFirst->IsModified());
  const aeolyx_engine_lib::SDataFrameMetadata before = Frame().GetMetadata();
  const bool bModifiedBefore = m_pFirst->IsModified();
  const std::size_t revisionsBefore = Revisions(*m_pFirst);
  // The start date is read from the frame and not from its metadata, so it is compared separately.
  const auto startBefore = Frame().GetReferenceDate().GetTicks();
  Open(m_firstID);
  Type(Page::kNameID, "Renamed mast");
  // Picks a code that differs from the present one, so there is an edit to take back: 2 becomes 1,
  // any other value becomes 2.
  Choose(Page::kWeibullID, before.m_eWeibullFitAlgorithm == 2 ? 1 : 2);
  Type(Page::kCalmThresholdID, "1.5");
  // The threshold is already in the dataset while the dialog is open, so Cancel has to restore the
  // old value and cannot merely drop the typed one. The name behaves otherwise and is still
  // unchanged at this point.
  EXPECT_FLOAT_EQ(Frame().GetMetadata().m_fCalmThreshold, 1.5f);
  EXPECT_EQ(m_pFirst->m_sDatasetID, m_firstID) << "the name waits for the end of the visit";
  m_pDialog->reject();

  EXPECT_EQ(m_pFirst->m_sDatasetID, m_firstID);
  EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore);
  EXPECT_EQ(Frame().GetMetadata(), before);
  EXPECT_EQ(Frame().GetReferenceDate().GetTicks(), startBefore);
  // Restoring the values is not enough: a dataset that counted as saved before the visit must
  // count as saved after Cancel as well.
  EXPECT_EQ(m_pFirst->IsModified(), bModifiedBefore);
}

TEST_F(DlgConfigureDatasetTest, AVisitWithoutEditsLeavesNoRevision) {
  const std::size_t revisionsBefore = Revisions(*m_pFirst);
  for (const bool bOK : {true, false}) {
    Open(m_firstID);
    // Picks the value already set. The combo still reports a pick, but since nothing changes it
    // must not count as an edit, with OK no more than with Cancel.
    Choose(Page::kShearProfileID, Frame().GetMetadata().m_eShearLaw);
    bOK ? m_pDialog->accept() : m_pDialog->reject();
    EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore) << bOK;
    EXPECT_EQ(m_pDialog->result(), bOK ? QDialog::Accepted : QDialog::Rejected);
  }
}

// The least size fits the screen; at every size Help stands at the left
// and Cancel at the right with OK before it, at the foot; the pages fill
// the room between the dataset row and the buttons and, below their own
// least size, keep it and scroll.
TEST_F(DlgConfigureDatasetTest, TheButtonsAndThePagesFollowTheWindowsSize) {
  Open(m_firstID);
  const QSize area = m_pDialog->screen()->availableGeometry().size();
  EXPECT_LE(m_pDialog->minimumWidth(), area.width());
  EXPECT_LE(m_pDialog->minimumHeight(), area.height());
  const QSize pages = m_pDialog->GetSheet().minimumSizeHint();
  // Gives a widget's rectangle in the dialog's coordinates. geometry() is relative to the direct
  // parent, so rectangles of widgets nested at different depths could not be compared.
  const auto at = [this](const QWidget& widget) {
    return QRect(widget.mapTo(m_pDialog.get(), QPoint(0, 0)), widget.size());
  };
  for (const int width : {1200, 800, 480}) {
    SCOPED_TRACE(width);
    // The dialog's own minimum size would stop the resize to the narrow widths, so it is lifted
    // before each one.
    m_pDialog->setMinimumSize(0, 0);
    m_pDialog->resize(width, 720);
    // Layout requests wait in the event queue after a resize. Delivering them now puts the widgets
    // in their new places before they are measured.
    QCoreApplication::sendPostedEvents();
    const QRect help = at(*Control(IDHELP));
    const QRect ok = at(*Control(IDOK));
    const QRect cancel = at(*Control(IDCANCEL));
    EXPECT_LT(help.left(), 20);
    // At a width of 480 the right edge of Cancel must lie beyond 460, within 20 pixels of the
    // window's edge; Help is held to the same distance on the left.
    EXPECT_GT(cancel.right(), width - 20);
    EXPECT_LT(ok.right(), cancel.left());
    EXPECT_GT(help.right(), 0);
    EXPECT_GT(ok.bottom(), 720 - 20);
    // Measures the sheet's grandparent, the area the pages are seen through. The sheet keeps its
    // least size and may be larger than that area, so its own rectangle could run under the
    // buttons.
    const QRect pagesArea = at(*m_pDialog->GetSheet().parentWidget()->parentWidget());
    EXPECT_GT(pagesArea.top(), at(*Control(CDlgConfigureDataset::kDatasetComboID)).bottom());
    EXPECT_LT(pagesArea.bottom(), ok.top());
    // Nine tenths of the window's width in whole numbers: more than 432 of 480 pixels, or more
    // than 1080 of 1200.
    EXPECT_GT(pagesArea.width(), width * 9 / 10);
    EXPECT_GE(m_pDialog->GetSheet().width(), pages.width());
    EXPECT_GE(m_pDialog->GetSheet().height(), pages.height());
  }
}

// A failed application shows the engine's sentence for the most severe
// exception with its detail.
TEST_F(DlgConfigureDatasetTest, AFailedApplicationIsShownInTheApplicationsWords) {
  // Stands in for the engine's sentences and repeats the exception's key, so the box text shows
  // which exception was chosen for the sentence and which one gave the detail.
  SetExceptionSentences([](const callbacks::general_exception& e) { return std::string("Sentence of ") + e.what(); });
  Open(m_firstID);
  // Writes a dataset ID the workbook does not hold straight into the settings, so the lookup fails
  // when the change is applied. The nickname set beside it is the change that must not reach the
  // first dataset.
  m_pDialog->GetSettings().m_idDataset = "no such dataset";
  m_pDialog->GetSettings().m_pNickname = "Ridge";
  m_services.Prompts().AnswerMessageBox(EPromptAnswer::Ok);
  m_pDialog->ApplyConfigChange();
  // The sentence function is shared beyond this test. It is taken back before the assertions,
  // because a fatal one would leave the test with the function still installed.
  SetExceptionSentences({});
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  const auto& box = m_services.Prompts().GetQuestions().front();
  EXPECT_EQ(box.strText,
            "Sentence of ERROR_FAILED_TO_MODIFY_DATASET\nDetails: Could not find the `no such dataset` dataset in the "
            "workbook");
  EXPECT_EQ(box.eIcon, platform::EMessageBoxIcon::Warning) << "a failure that ends the operation";
  EXPECT_NE(Frame().GetMetadata().m_sNickname, "Ridge");
}

TEST_F(DlgConfigureDatasetTest, ARenameAloneTakesEffectOnOKOnly) {
  Open(m_firstID);
  // The blanks are typed as part of the name: "  Hill 2  " has to be stored as "Hill 2".
  Type(Page::kNameID, "  Hill 2  ");
  m_pDialog->accept();
  // m_pFirst still points to the dataset after OK, so the rename changes the object in place, and
  // the old ID no longer finds anything in the workbook.
  EXPECT_EQ(m_pFirst->m_sDatasetID, "Hill 2") << "blanks around the name are dropped";
  EXPECT_EQ(m_workbook.FindDataset(m_firstID), nullptr);
}

TEST_F(DlgConfigureDatasetTest, ANameTheWorkbookRefusesBlocksOKUntilEscapeRestoresIt) {
  // The second dataset's name in capitals must be refused too: names that differ only in case
  // count as the same name.
  QString otherInOtherCase = QString::fromStdString(m_pSecond->m_sDatasetID).toUpper();
  for (const QString& name : {QString(), QStringLiteral("*"), otherInOtherCase}) {
    Open(m_firstID);
    // Typing an empty text sends no key and would leave the valid name in place. A single blank
    // replaces the selected name and, as blanks around a name are dropped, amounts to an empty
    // one.
    Type(Page::kNameID, name.isEmpty() ? QStringLiteral(" ") : name);
    EXPECT_FALSE(Control(IDOK)->isEnabled()) << name.toStdString();
    EXPECT_EQ(m_pDialog->GetWarningStatus().m_strText, "Invalid dataset name. Press <Esc> to revert to original name.");
    EXPECT_TRUE(Control(CDlgConfigureDataset::kWarningTextID)->isVisible());
    EXPECT_EQ(Control(Page::kNameID)->palette().color(QPalette::Base), QColor(255, 220, 220));

    // Escape has two meanings here. While the name is refused it puts the original back, which
    // enables OK again and hides the warning; pressed once more it closes the dialog.
    QTest::keyClick(Control(Page::kNameID), Qt::Key_Escape);
    EXPECT_TRUE(m_pDialog->isVisible()) << "Escape restores the name instead of closing";
    EXPECT_EQ(Control<QLineEdit>(Page::kNameID)->text().toStdString(), m_firstID);
    EXPECT_TRUE(Control(IDOK)->isEnabled());
    EXPECT_FALSE(Control(CDlgConfigureDataset::kWarningTextID)->isVisible());
    // With a valid name Escape is Cancel again.
    QTest::keyClick(Control(Page::kNameID), Qt::Key_Escape);
    EXPECT_FALSE(m_pDialog->isVisible());
    EXPECT_EQ(m_pFirst->m_sDatasetID, m_firstID);
  }
}

// Leaving a dataset with edits asks; No discards them, Yes keeps them as
// one revision; the next dataset starts a visit of its own.
TEST_F(DlgConfigureDatasetTest, ChoosingAnotherDatasetAsksWhetherToKeepTheEdits) {
  // No comes first, as it leaves the dataset as it was; the round with Yes then starts from the
  // same state and is the only one to add a revision.
  for (const EPromptAnswer answer : {EPromptAnswer::No, EPromptAnswer::Yes}) {
    const std::string firstID = m_pFirst->m_sDatasetID;
    const aeolyx_engine_lib::SDataFrameMetadata before = Frame().GetMetadata();
    const std::size_t revisionsBefore = Revisions(*m_pFirst);
    const std::size_t secondRevisionsBefore = Revisions(*m_pSecond);
    Open(firstID);
    // Takes code 2 when 3 is set and otherwise 3, so the pick always changes the setting and
    // leaving the dataset has something to ask about.
    Choose(Page::kShearAggregationID, before.m_eSAMSpeed == 3 ? 2 : 3);
    // The question names the dataset being left, not the one chosen, so the expected text is built
    // from firstID before the switch.
    m_services.Prompts().AnswerMessageBoxSaying("Do you want to keep your changes to '" + firstID + "'?", answer);
    ChooseDataset(m_pSecond->m_sDatasetID);
    EXPECT_EQ(m_pDialog->GetSettings().m_idDataset, m_pSecond->m_sDatasetID);
    if (answer == EPromptAnswer::No) {
      EXPECT_EQ(Frame().GetMetadata(), before);
      EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore);
    } else {
      EXPECT_NE(Frame().GetMetadata().m_eSAMSpeed, before.m_eSAMSpeed);
      EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore + 1);
    }
    // The page shows the second dataset, and leaving it unedited asks
    // nothing.
    EXPECT_EQ(Control<QLineEdit>(Page::kNameID)->text().toStdString(), m_pSecond->m_sDatasetID);
    // No further answer is queued for going back, because the second dataset has no edits. Its
    // revision count is compared after the dialog has closed.
    ChooseDataset(firstID);
    m_pDialog->reject();
    EXPECT_EQ(Revisions(*m_pSecond), secondRevisionsBefore);
  }
}

// The Basic Properties page, hidden while another dataset is chosen, still
// holds the nickname and description of the one it showed: neither leaving
// the dataset nor OK takes them for the new one's, which asks nothing.
TEST_F(DlgConfigureDatasetTest, AHiddenPageGivesNoValuesOfTheDatasetItShowedToTheOneChosen) {
  Open(m_firstID);
  Type(Page::kNicknameID, "Ridge");
  Control<QPlainTextEdit>(Page::kDescriptionID)->setPlainText("North boom");
  // This first visit stores a nickname and a description in the first dataset, so the page later
  // holds texts that could be mistaken for the second one's. The revision counts are taken after
  // it, so this visit's own revision is not counted against the rounds below.
  m_pDialog->accept();
  ASSERT_EQ(Frame().GetMetadata().m_sNickname, "Ridge");
  const aeolyx_engine_lib::SDataFrameMetadata secondBefore = m_pSecond->m_pDataFrame->GetMetadata();
  const std::size_t secondRevisions = Revisions(*m_pSecond);
  const std::size_t firstRevisions = Revisions(*m_pFirst);

  for (const bool bOK : {false, true}) {
    SCOPED_TRACE(bOK ? "OK" : "back to the first");
    Open(m_firstID);
    // Activating another page hides Basic Properties before the switch, so its fields keep the
    // texts of the first dataset while the dialog already works on the second.
    ASSERT_TRUE(m_pDialog->GetSheet().SetActivePage(1));
    ChooseDataset(m_pSecond->m_sDatasetID);
    if (bOK) {
      m_pDialog->accept();
    } else {
      ChooseDataset(m_firstID);
      m_pDialog->reject();
    }
    // The prompts keep their questions across both rounds, so an empty list in the second round
    // covers the first as well.
    EXPECT_TRUE(m_services.Prompts().GetQuestions().empty()) << "nothing was edited";
    EXPECT_EQ(m_pSecond->m_pDataFrame->GetMetadata().m_sNickname, secondBefore.m_sNickname);
    EXPECT_EQ(m_pSecond->m_pDataFrame->GetMetadata().m_sSiteDescription, secondBefore.m_sSiteDescription);
    EXPECT_EQ(Revisions(*m_pSecond), secondRevisions);
    EXPECT_EQ(Revisions(*m_pFirst), firstRevisions);
    EXPECT_EQ(Frame().GetMetadata().m_sNickname, "Ridge");
  }
}

TEST_F(DlgConfigureDatasetTest, AnInvalidNameIsDroppedWhenAnotherDatasetIsChosen) {
  const std::size_t revisionsBefore = Revisions(*m_pFirst);
  Open(m_firstID);
  // A valid edit goes along with the invalid name, so the visit holds something worth keeping when
  // the name is ignored.
  Choose(Page::kIECEditionID, 1 - Frame().GetMetadata().m_eIECStandardEdition);
  Type(Page::kNameID, "*");
  m_services.Prompts().AnswerMessageBoxSaying(
      "The current dataset name is invalid and will be ignored. Do you want to keep the rest of your changes?",
      EPromptAnswer::Yes);
  ChooseDataset(m_pSecond->m_sDatasetID);
  EXPECT_EQ(m_pFirst->m_sDatasetID, m_firstID);
  // Yes keeps the edition as one revision while the dataset retains its old name: the refused name
  // does not hold back the other edits.
  EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore + 1);
}

// The stamps mark another point of their step: every stamp moves.
TEST_F(DlgConfigureDatasetTest, TheTimeStampPositionOfAnImportMovesEveryStamp) {
  struct SCase {
    std::int64_t newPosition;
    std::int64_t minutes;
  };
  // The reference date stands for the stamps in this test: its shift in ticks, divided by the
  // ticks of a minute, is the move in minutes.
  const std::int64_t start = Frame().GetReferenceDate().GetTicks();
  // Starting from position 1, a pick of 3 moves the start back by 10 minutes, a pick of 2 by 5,
  // and a pick of 1, the position already set, by none.
  for (const SCase& test : {SCase{3, -10}, SCase{2, -5}, SCase{1, 0}}) {
    Open(m_firstID, 1);
    EXPECT_TRUE(Control(Page::kTimeStampsID)->isVisible());
    Choose(Page::kTimeStampsID, test.newPosition);
    EXPECT_EQ(Frame().GetReferenceDate().GetTicks() - start, test.minutes * aeolyx_engine_lib::kTicksPerMinute)
        << test.newPosition;
    // Cancel takes the shift back, so the next case measures from the same start and the shifts do
    // not add up.
    m_pDialog->reject();
    EXPECT_EQ(Frame().GetReferenceDate().GetTicks(), start);
  }
  Open(m_firstID, 0);
  EXPECT_FALSE(Control(Page::kTimeStampsID)->isVisible()) << "hidden outside an import";
}

// A coordinate in the southern or western hemisphere with no whole degrees
// keeps its hemisphere in degree form.
TEST_F(DlgConfigureDatasetTest, DegreeFieldsKeepTheHemisphereOfMinusZeroDegrees) {
  Open(m_firstID);
  Control<QRadioButton>(Page::kDegreeFormID)->click();
  EXPECT_TRUE(Control(Page::kLatitudeDegreesID)->isVisible());
  EXPECT_FALSE(Control(Page::kLatitudeID)->isVisible());
  // The whole number 0 has no sign, so the minus must be kept in the hemisphere letter. Here -0
  // degrees 30 minutes is 0.5 degrees south, and -0 degrees 15 minutes is 0.25 degrees west.
  Type(Page::kLatitudeDegreesID, "-0");
  Type(Page::kLatitudeMinutesID, "30");
  Type(Page::kLatitudeSecondsID, "0");
  Type(Page::kLongitudeDegreesID, "-0");
  Type(Page::kLongitudeMinutesID, "15");
  Type(Page::kLongitudeSecondsID, "0");
  const aeolyx_engine_lib::CLocation& location = Frame().GetMetadata().m_location;
  EXPECT_EQ(location.m_eCoordinateSystem, aeolyx_engine_lib::CLocation::DMS);
  EXPECT_EQ(location.m_DMS.m_cLatitudeHemisphere, 'S');
  EXPECT_EQ(location.m_DMS.m_cLongitudeHemisphere, 'W');
  EXPECT_NEAR(location.m_DD.m_dLatitude, 0.5, 1e-9);
  EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, 'S');
  // Shown again after a reload, the degrees keep their sign.
  Control<QRadioButton>(Page::kDecimalFormID)->click();
  EXPECT_EQ(Control<QLineEdit>(Page::kLatitudeID)->text(), QStringLiteral("-0.500000"));
  EXPECT_EQ(Control<QLineEdit>(Page::kLongitudeID)->text(), QStringLiteral("-0.250000"));
  Control<QRadioButton>(Page::kDegreeFormID)->click();
  EXPECT_EQ(Control<QLineEdit>(Page::kLatitudeDegreesID)->text(), QStringLiteral("-0"));
  EXPECT_EQ(Control<QLineEdit>(Page::kLongitudeDegreesID)->text(), QStringLiteral("-0"));
}

// A dataset whose location was never given shows empty coordinates and
// "unknown" for its UTM position, not the point 0, 0; an elevation or one
// coordinate typed leaves the place not known until the other is given.
TEST_F(DlgConfigureDatasetTest, ALocationNotKnownShowsNoPointUntilBothCoordinatesAreGiven) {
  using aeolyx_engine_lib::CLocation;
  ASSERT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  Open(m_firstID);
  for (const int nID : {Page::kLatitudeID, Page::kLongitudeID}) {
    EXPECT_TRUE(Control<QLineEdit>(nID)->text().isEmpty()) << nID;
    EXPECT_EQ(Control<QLineEdit>(nID)->placeholderText(), QStringLiteral("unknown")) << nID;
  }
  EXPECT_EQ(Control<QLineEdit>(Page::kUTMID)->text(), QStringLiteral("unknown"));
  Type(Page::kElevationID, "250");
  EXPECT_FLOAT_EQ(Frame().GetMetadata().m_location.GetElevation(), 250.0f);
  // An elevation is stored without a place and does not make one known.
  EXPECT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  Type(Page::kLatitudeID, "55.5");
  // One coordinate leaves the place not known; reading the missing longitude as 0 would put the
  // mast on the prime meridian.
  EXPECT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  Type(Page::kLongitudeID, "-8.25");
  const CLocation& location = Frame().GetMetadata().m_location;
  EXPECT_EQ(location.m_eCoordinateSystem, CLocation::DD);
  EXPECT_DOUBLE_EQ(location.m_DD.m_dLatitude, 55.5);
  EXPECT_EQ(location.m_DD.m_cLongitudeHemisphere, 'W');
  // The elevation typed before the place was known must survive the setting of the coordinates.
  EXPECT_FLOAT_EQ(location.GetElevation(), 250.0f);
}

// A coordinate typed into a site field is read by the place grammar: every
// form it allows reads the place written, within the form's precision, in
// the decimal field and whole in the degree field; a break of a form is
// refused, named under the field with the text and the place kept, or
// reads the same place.
TEST_F(DlgConfigureDatasetTest, TypedCoordinatesAreReadByThePlaceGrammarOrRefusedByName) {
  using aeolyx_engine_lib::CLocation;
  namespace spell = aeolyx_engine_lib::place_spellings;
  Open(m_firstID);
  // Both coordinates are given first, because with one alone the place stays not known and the
  // checks of a single field below would have nothing to read.
  Paste(Page::kLatitudeID, "10");
  Paste(Page::kLongitudeID, "20");
  ASSERT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::DD);
  // The location keeps its degrees without a sign and the hemisphere as a letter, while the
  // spellings give signed values. South and west become negative: 12.5 with S is read as -12.5.
  const auto signedDegrees = [this](bool latitude) {
    const CLocation::CLocationDD& dd = Frame().GetMetadata().m_location.m_DD;
    return latitude ? (dd.m_cLatitudeHemisphere == 'S' ? -dd.m_dLatitude : dd.m_dLatitude)
                    : (dd.m_cLongitudeHemisphere == 'W' ? -dd.m_dLongitude : dd.m_dLongitude);
  };
  // Looks for the text in the visible labels only, so a notice that exists but is hidden does not
  // count as shown.
  const auto showsNotice = [this](const QString& text) {
    const QList<QLabel*> labels = m_pDialog->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* pLabel) { return pLabel->isVisible() && pLabel->text() == text; });
  };
  constexpr std::size_t kBreaksEvery = 16;
  const struct {
    int nForm;
    int nLatitude;
    int nLongitude;
  } fields[] = {{Page::kDecimalFormID, Page::kLatitudeID, Page::kLongitudeID},
                {Page::kDegreeFormID, Page::kLatitudeDegreesID, Page::kLongitudeDegreesID}};
  for (const auto& field : fields) {
    Control<QRadioButton>(field.nForm)->click();
    // The form picked by the radio button is also the coordinate system the dataset must report
    // after each paste.
    const std::int32_t system = field.nForm == Page::kDegreeFormID ? CLocation::DMS : CLocation::DD;
    // The whole coordinate in the degree field: its minutes and seconds blank.
    for (const int nID : {Page::kLatitudeMinutesID, Page::kLatitudeSecondsID, Page::kLongitudeMinutesID,
                          Page::kLongitudeSecondsID}) {
      Paste(nID, QString());
    }
    for (const bool latitude : {true, false}) {
      const int nID = latitude ? field.nLatitude : field.nLongitude;
      auto* pEdit = Control<QLineEdit>(nID);
      ASSERT_TRUE(pEdit->isVisible()) << nID;
      const ui::SNumberFieldRule rule = *ui::GetNumberFieldRule(*pEdit);
      const std::vector<spell::SForm> forms = spell::AllForms();
      for (std::size_t n = 0; n < forms.size(); ++n) {
        const spell::SForm& form = forms[n];
        const spell::SSpelling spelling = spell::FirstSpelling(form, latitude);
        SCOPED_TRACE(std::to_string(nID) + " " + spelling.m_sForm + ": " + spelling.m_sText);
        Paste(nID, QString::fromStdString(spelling.m_sText));
        ASSERT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, system);
        // Each spelling brings its own tolerance, since a form with few decimals cannot give the
        // place more exactly than it is written.
        ASSERT_NEAR(signedDegrees(latitude), spelling.m_dValue, spelling.m_dTolerance);
        EXPECT_FALSE(showsNotice(ui::DescribeNumberFieldRule(rule)));
        // The breaks of every form are the grammar's and the location's to
        // try (their tests read all); here those of a form in kBreaksEvery,
        // whose turn falls on another form in each field.
        if ((n + static_cast<std::size_t>(nID)) % kBreaksEvery != 0) {
          continue;
        }
        // A copy and not a reference, because the following pastes may change the location it is
        // compared with.
        const CLocation before = Frame().GetMetadata().m_location;
        for (const spell::SBroken& broken : spell::Breaks(form, spelling.m_dValue, latitude)) {
          SCOPED_TRACE(broken.m_sBreak + ": " + broken.m_sText);
          const QString text = QString::fromStdString(broken.m_sText);
          Paste(nID, text);
          // Some broken spellings still fit the field's rule. Those are accepted, and must then
          // read as the place of the unbroken spelling; the others must leave the location and the
          // text alone and show the notice.
          if (ui::KeepsNumberFieldRule(text, rule)) {
            EXPECT_NEAR(signedDegrees(latitude), spelling.m_dValue, spelling.m_dTolerance);
            continue;
          }
          EXPECT_TRUE(Frame().GetMetadata().m_location == before);
          EXPECT_EQ(pEdit->text(), text);
          EXPECT_TRUE(showsNotice(ui::DescribeNumberFieldRule(rule)));
        }
      }
      // A place of the form typed again after the breaks.
      Paste(nID, latitude ? "10" : "20");
      EXPECT_NEAR(signedDegrees(latitude), latitude ? 10.0 : 20.0, 1e-9);
    }
  }
}

// A latitude typed in degrees, minutes and seconds is read as the place
// grammar reads its parts: the hemisphere the degrees carry, blank minutes
// before seconds as 0. Decimal degrees before minutes or seconds, like 60
// minutes, are no coordinate of the grammar: refused, the place kept, and
// named under the field that breaks.
TEST_F(DlgConfigureDatasetTest, DegreesMinutesAndSecondsAreReadByTheirPartsOrRefusedUnderTheField) {
  using aeolyx_engine_lib::CLocation;
  Open(m_firstID);
  Control<QRadioButton>(Page::kDegreeFormID)->click();
  // With a longitude given, each latitude read below makes a known place at once.
  Paste(Page::kLongitudeDegreesID, "7");
  const auto showsNotice = [this](const QString& text) {
    const QList<QLabel*> labels = m_pDialog->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&](const QLabel* pLabel) { return pLabel->isVisible() && pLabel->text() == text; });
  };
  const auto latitude = [this] {
    const CLocation::CLocationDD& dd = Frame().GetMetadata().m_location.m_DD;
    return dd.m_cLatitudeHemisphere == 'S' ? -dd.m_dLatitude : dd.m_dLatitude;
  };
  // A row with broken ID 0 is accepted and read as dRead; otherwise the ID names the field that
  // must carry the notice. For 45, 30 and 36 the value is 45 + 30/60 + 36/3600 = 45.51.
  const struct {
    const char* szDegrees;
    const char* szMinutes;
    const char* szSeconds;
    double dRead;     // NaN: refused
    int nBrokenID;
  } cases[] = {
      {"45", "30", "36", 45.51, 0},
      {"45 S", "30", "", -45.5, 0},
      {"-0", "30", "", -0.5, 0},
      {"45", "", "36", 45.01, 0},
      {"45", "30.5", "", 45.0 + 30.5 / 60.0, 0},
      {"45.0", "30", "", 45.5, 0},
      {"45.5", "", "", 45.5, 0},
      {"45.5", "30", "", NAN, Page::kLatitudeDegreesID},
      {"45 30", "", "15", NAN, Page::kLatitudeDegreesID},
      {"45", "60", "", NAN, Page::kLatitudeMinutesID},
      {"45", "30.5", "15", NAN, Page::kLatitudeMinutesID},
      {"45", "30", "60", NAN, Page::kLatitudeSecondsID},
      {"90", "30", "", NAN, Page::kLatitudeDegreesID},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.szDegrees) + "|" + c.szMinutes + "|" + c.szSeconds);
    // Returns to plain 10 degrees with blank minutes and seconds, so no part of the former row can
    // take part in this one.
    Paste(Page::kLatitudeDegreesID, "10");
    Paste(Page::kLatitudeMinutesID, QString());
    Paste(Page::kLatitudeSecondsID, QString());
    ASSERT_NEAR(latitude(), 10.0, 1e-9);
    // Seconds and minutes go in before the degrees, so the paste of the degrees completes the row
    // and is the edit that gets judged.
    Paste(Page::kLatitudeSecondsID, QString::fromUtf8(c.szSeconds));
    Paste(Page::kLatitudeMinutesID, QString::fromUtf8(c.szMinutes));
    // Taken after the seconds and minutes, which may already have moved the place from 10 degrees.
    // The comparison below thus tells whether the final paste moved it.
    const CLocation before = Frame().GetMetadata().m_location;
    Paste(Page::kLatitudeDegreesID, QString::fromUtf8(c.szDegrees));
    if (c.nBrokenID == 0) {
      EXPECT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::DMS);
      EXPECT_NEAR(latitude(), c.dRead, 1e-6);
      continue;
    }
    EXPECT_TRUE(Frame().GetMetadata().m_location == before);
    // The notice belongs to the part that breaks the rule and not to the field edited last: with
    // 45 and 60 the degrees are pasted last, but the minutes are named.
    const auto* pBroken = Control<QLineEdit>(c.nBrokenID);
    EXPECT_TRUE(showsNotice(ui::DescribeNumberFieldRule(*ui::GetNumberFieldRule(*pBroken))));
  }
}

// While a typed latitude is refused the UTM box shows the place the
// dataset holds, as typed before the refusal, never one read on the way.
TEST_F(DlgConfigureDatasetTest, TheUtmBoxShowsTheStoredPlaceWhileATypedLatitudeIsRefused) {
  using aeolyx_engine_lib::CLocation;
  // The UTM position of the place the dataset holds, made afresh from its
  // signed degrees.
  const auto stored = [this] {
    const CLocation& location = Frame().GetMetadata().m_location;
    if (!location.IsKnown()) {
      return QStringLiteral("unknown");
    }
    const CLocation::CLocationDD& dd = location.m_DD;
    // Works out the UTM position in a new location, so the box is checked against the stored
    // degrees and not against a UTM value kept beside them.
    CLocation fresh;
    fresh.SetLatitudeLongitude(dd.m_cLatitudeHemisphere == 'S' ? -dd.m_dLatitude : dd.m_dLatitude,
                               dd.m_cLongitudeHemisphere == 'W' ? -dd.m_dLongitude : dd.m_dLongitude);
    return QString::fromStdString(fresh.m_UTM.Format());
  };
  for (const bool degrees : {false, true}) {
    SCOPED_TRACE(degrees ? "degrees, minutes and seconds" : "decimal degrees");
    Open(m_firstID);
    Control<QRadioButton>(degrees ? Page::kDegreeFormID : Page::kDecimalFormID)->click();
    const int latitudeID = degrees ? Page::kLatitudeDegreesID : Page::kLatitudeID;
    const auto* pUtm = Control<QLineEdit>(Page::kUTMID);
    // The longitude comes first, so the place becomes known as soon as the latitude is typed.
    Type(degrees ? Page::kLongitudeDegreesID : Page::kLongitudeID, "151");
    Type(latitudeID, "-12");
    ASSERT_TRUE(Frame().GetMetadata().m_location.IsKnown());
    const QString atTwelve = stored();
    EXPECT_EQ(pUtm->text(), atTwelve);
    // Each text starts with characters that read as a latitude by themselves, such as "-33.9" or
    // the "9" of "95", and is refused only later. Typed key by key, it passes through those places
    // before the refusal.
    for (const char* typed : {"-33.9 Q", "-33.9.", "95", "-33.9 N", "-33 NAD 9"}) {
      SCOPED_TRACE(typed);
      // Goes back to -12 in one edit, so each text starts from the same stored place.
      Paste(latitudeID, QString::fromUtf8("-12"));
      // Typing is needed here: Paste would hand over the refused text at once, and no intermediate
      // place would be read.
      Type(latitudeID, QString::fromUtf8(typed));
      EXPECT_EQ(pUtm->text(), stored());
      EXPECT_EQ(Control<QLineEdit>(latitudeID)->text(), QString::fromUtf8(typed));
    }
    // The place typed in full stands once the field reads.
    Type(latitudeID, "-33");
    // The box must have moved on from the position at -12; otherwise the next check could pass
    // with a box that had stopped following the dataset.
    EXPECT_NE(pUtm->text(), atTwelve);
    EXPECT_EQ(pUtm->text(), stored());
    m_pDialog->reject();
  }
}

// Picking the form of a location not known picks the fields to type it in
// and leaves the place not known, with no map to show; a place given then
// in degrees takes that form.
TEST_F(DlgConfigureDatasetTest, PickingTheFormOfALocationNotKnownGivesNoPoint) {
  using aeolyx_engine_lib::CLocation;
  ASSERT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  Open(m_firstID);
  EXPECT_FALSE(Control(Page::kMapID)->isEnabled());
  // Goes to degrees, to decimal and back to degrees, so the change of form is tried in both
  // directions while there is no place to convert.
  for (const int nForm : {Page::kDegreeFormID, Page::kDecimalFormID, Page::kDegreeFormID}) {
    Control<QRadioButton>(nForm)->click();
    EXPECT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN) << nForm;
    EXPECT_EQ(Control(Page::kLatitudeDegreesID)->isVisible(), nForm == Page::kDegreeFormID) << nForm;
    EXPECT_EQ(Control(Page::kLatitudeID)->isVisible(), nForm == Page::kDecimalFormID) << nForm;
    for (const int nID : {Page::kLatitudeID, Page::kLongitudeID, Page::kLatitudeDegreesID, Page::kLongitudeDegreesID}) {
      EXPECT_TRUE(Control<QLineEdit>(nID)->text().isEmpty()) << nForm << ", " << nID;
    }
    EXPECT_EQ(Control<QLineEdit>(Page::kUTMID)->text(), QStringLiteral("unknown")) << nForm;
    EXPECT_FALSE(Control(Page::kMapID)->isEnabled()) << nForm;
  }
  Type(Page::kLatitudeDegreesID, "45");
  // A latitude alone is still no place, in degrees as in decimal form.
  EXPECT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
  Type(Page::kLongitudeDegreesID, "7");
  // The form picked while the place was unknown is the one the place takes when the second
  // coordinate completes it.
  EXPECT_EQ(Frame().GetMetadata().m_location.m_eCoordinateSystem, CLocation::DMS);
  EXPECT_EQ(Frame().GetMetadata().m_location.m_DMS.m_iLongitudeDegrees, 7);
  EXPECT_TRUE(Control(Page::kMapID)->isEnabled());
}

// A file that names no elevation leaves the field empty, "unknown", not a
// measured 0 m; 0 typed at a place is a sea level kept by OK (at no place
// it is none, as a saved workbook would read it), and blanking the field
// takes the elevation away again, the place staying where it was.
TEST_F(DlgConfigureDatasetTest, AnElevationNeverGivenShowsAnEmptyFieldAndBlankingItTakesItAway) {
  using aeolyx_engine_lib::CLocation;
  ASSERT_FALSE(Frame().GetMetadata().m_location.HasElevation());
  // The rows build on each other, as each visit ends with OK: the field opens with what the former
  // row stored. Given tells whether an elevation is held after OK, and located whether the dataset
  // has a place by then.
  const struct {
    const char* typed;
    bool given;
    bool located;
  } cases[] = {
      {"", false, false},   {"0", false, false}, {"", false, false},
      {"312", true, true},  {"", false, true},  {"-0", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.located ? " at a place" : ""));
    Open(m_firstID);
    const auto* pElevation = Control<QLineEdit>(Page::kElevationID);
    // What the dataset held before, as the field shows it.
    const CLocation before = Frame().GetMetadata().m_location;
    EXPECT_EQ(pElevation->text().isEmpty(), !before.HasElevation());
    if (!before.HasElevation()) {
      EXPECT_EQ(pElevation->placeholderText(), QStringLiteral("unknown"));
    }
    // Only the row with 312 types the coordinates; the rows after it find the place already
    // stored.
    if (c.located && before.m_eCoordinateSystem == CLocation::UNKNOWN) {
      Type(Page::kLatitudeID, "55.5");
      Type(Page::kLongitudeID, "-8.25");
    }
    // Paste is needed for the rows with an empty text, since typing one sends no key and would
    // leave the old elevation standing.
    Paste(Page::kElevationID, QString::fromUtf8(c.typed));
    m_pDialog->accept();
    const CLocation& location = Frame().GetMetadata().m_location;
    EXPECT_EQ(location.HasElevation(), c.given);
    EXPECT_EQ(location.m_eCoordinateSystem != CLocation::UNKNOWN, c.located);
    // Adding 0.0f turns the negative zero read from "-0" into plain 0; a value such as 312 is not
    // changed by it.
    EXPECT_EQ(location.FindElevationInMetres(),
              c.given ? std::optional<float>(std::stof(c.typed) + 0.0f) : std::nullopt);
    // The last row is typed as "-0" but has to be shown as "0 m", without a sign; the row with 312
    // gives "312 m".
    EXPECT_EQ(location.FormatElevation(), c.given ? std::string(c.typed[0] == '-' ? "0" : c.typed) + " m" : "unknown");
  }
  Open(m_firstID);
  // The last row left an elevation of 0 at a known place, so the field shows "0" and not the empty
  // field of an elevation never given.
  EXPECT_EQ(Control<QLineEdit>(Page::kElevationID)->text(), QStringLiteral("0"));
  // Cancel gives back the elevation a blanked field took away.
  Paste(Page::kElevationID, QString());
  EXPECT_FALSE(Frame().GetMetadata().m_location.HasElevation());
  m_pDialog->reject();
  EXPECT_TRUE(Frame().GetMetadata().m_location.HasElevation());
}

TEST_F(DlgConfigureDatasetTest, NumberFieldsWithoutDigitsReadZero) {
  Open(m_firstID);
  // A threshold without digits is stored as 0. Coordinates behave otherwise: there an unreadable
  // text is refused and the place stays as it was.
  Type(Page::kCalmThresholdID, "calm");
  Type(Page::kColocationID, "n/a");
  EXPECT_EQ(Frame().GetMetadata().m_fCalmThreshold, 0.0f);
  EXPECT_EQ(Frame().GetMetadata().m_fColocationThreshold, 0.0f);
  EXPECT_EQ(Control<QLabel>(Page::kCalmLabelID)->text(), QStringLiteral("Calm threshold (m/s)"));
}

TEST_F(DlgConfigureDatasetTest, TheColourComesFromTheColourDialog) {
  // The colour is queued before the click, as the button asks for it at once. The lowest byte is
  // red: 0x99 red, 0x66 green and 0x33 blue.
  m_services.Prompts().AnswerColor({0x00336699u, std::nullopt});
  Open(m_firstID);
  Control<QPushButton>(Page::kColorButtonID)->click();
  EXPECT_EQ(Frame().GetMetadata().m_crColor, 0x00336699u);
  EXPECT_EQ(Control<CColorStatic>(Page::kColorSwatchID)->GetBackgroundColor(), 0x00336699u);
}

// Masters see the colour in words beside its swatch, following a new
// colour; other users do not.
TEST_F(DlgConfigureDatasetTest, MastersSeeTheColourInWords) {
  for (const bool bMaster : {false, true}) {
    SCOPED_TRACE(bMaster);
    testing::CMemoryProfileApplication application("");
    // The setting is written before Open, so the dialog finds it when it is built.
    application.WriteProfileInt("Settings", "Master", bMaster ? 1 : 0);
    m_services.Prompts().AnswerColor({0x00336699u, std::nullopt});  // red 153, green 102, blue 51
    Open(m_firstID);
    const QLabel* pDescription = Control<QLabel>(Page::kColorDescriptionID);
    ASSERT_NE(pDescription, nullptr);
    EXPECT_EQ(pDescription->isVisible(), bMaster);
    Control<QPushButton>(Page::kColorButtonID)->click();
    // The largest part is 153 and the smallest 51, so the lightness is (153 + 51) / 2 = 102. The
    // hue is 60 x (102 - 51) / (153 - 51) = 30 degrees, which is 21 on a scale of 255. The words
    // are kept up to date even while the label is hidden.
    EXPECT_EQ(pDescription->text(), QStringLiteral("Orange")) << "hue 21 of 255, lightness 102";
    // The dialog is destroyed before the application object of this round goes out of scope.
    m_pDialog.reset();
  }
}

// Revise > Configure Dataset runs the dialog on the first dataset and has
// every window refreshed whatever the answer.
TEST_F(DlgConfigureDatasetTest, TheMenuCommandOpensTheDialogOnTheFirstDataset) {
  CAnalysisWindowFactory windows;
  RegisterDatasetWindows(windows);
  ASSERT_TRUE(windows.IsCommandAvailable(command_ids::ID_REVISE_CONFIGURE_DATASET, m_workbook));
  // A workbook without datasets gives the dialog nothing to open, so the command must not be
  // offered.
  EXPECT_FALSE(windows.IsCommandAvailable(command_ids::ID_REVISE_CONFIGURE_DATASET, aeolyx_engine_lib::CWorkbook()));
  std::string shown;
  m_services.Prompts().AnswerDialog([&shown](QDialog& dialog) {
    // The cast to a reference throws when the command opens a dialog of another class, which fails
    // the test.
    auto& configure = dynamic_cast<CDlgConfigureDataset&>(dialog);
    shown = configure.GetSettings().m_idDataset;
    return true;
  });
  windows.RunCommandDialog(command_ids::ID_REVISE_CONFIGURE_DATASET, SCommandContext{m_workbook, nullptr});
  EXPECT_EQ(shown, m_firstID);
  ASSERT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  EXPECT_EQ(m_services.Prompts().GetQuestions().front().strTitle, "Configure Dataset");
}

class PagePrimaryColumnsTest : public DlgConfigureDatasetTest {
 protected:
  // Opens the dialog on the first dataset with the primary columns page, number 2, active. The
  // page belongs to the dialog, so the returned reference ends with the next call of Open or
  // OpenPage.
  CPageConfigPrimaryColumns& OpenPage() {
    Open(m_firstID);
    m_pDialog->GetSheet().SetActivePage(2);
    return dynamic_cast<CPageConfigPrimaryColumns&>(*m_pDialog->GetPages().at(2));
  }
  // The user picks the row's choice of that place among the type's
  // choices.
  static void ChooseInRow(CPageConfigPrimaryColumns& page, int nRow, std::size_t choice) {
    // The data of an entry is its place among the type's choices, not the code of a rule; a
    // specific column is picked in the same way.
    CComboBoxOfIntegers* pCombo = page.GetComboList()->GetRowCombo(nRow);
    ASSERT_TRUE(pCombo->SelectItemData(static_cast<std::int64_t>(choice))) << nRow << " " << choice;
    emit pCombo->activated(pCombo->currentIndex());
  }
  static std::int64_t RowChoice(const CPageConfigPrimaryColumns& page, int nRow) {
    // Starts at -1, which is no place among the choices, so a call that stores nothing cannot be
    // taken for choice 0.
    std::int64_t choice = -1;
    page.GetComboList()->GetRowCombo(nRow)->GetSelectedItemData(choice);
    return choice;
  }
  const aeolyx_engine_lib::CPrimaryColumnSettings& Settings() const {
    return Frame().GetMetadata().m_primaryColumnSettings;
  }
  // Each previewed type shows the column the engine resolves it to.
  void ExpectPreviewOfEngine(const CPageConfigPrimaryColumns& page) const {
    // Asks the engine again, from the frame as it is now, which column each type resolves to. The
    // preview must agree after an edit and not only when the page opens.
    const aeolyx_engine_lib::CDataFrameQuery query(&Frame());
    // An empty preview would let the loop below pass without comparing anything.
    ASSERT_FALSE(page.GetPreview().m_aPrimaryColumns.empty());
    for (const auto& row : page.GetPreview().m_aPrimaryColumns) {
      EXPECT_EQ(row.m_idColumn, query.GetPrimaryColumnIDOfType(row.m_iType)) << row.m_sTypeName;
    }
  }
};

TEST_F(PagePrimaryColumnsTest, NewSettingsShowOneRowPerTypeAndTheTargetHeight) {
  CPageConfigPrimaryColumns& page = OpenPage();
  ASSERT_EQ(page.GetComboList()->GetRowCount(), static_cast<int>(Settings().m_aSettings.size()));
  EXPECT_EQ(page.GetComboList()->GetRowCount(), 11);
  for (int nRow = 0; nRow < page.GetComboList()->GetRowCount(); ++nRow) {
    // Row n of the list belongs to setting n, so both are walked with the same index.
    const auto& setting = Settings().m_aSettings[static_cast<std::size_t>(nRow)];
    const auto choices = Settings().GetChoices(Frame(), setting.m_iType);
    EXPECT_EQ(RowChoice(page, nRow), static_cast<std::int64_t>(choices.m_iCurrent)) << nRow;
    EXPECT_EQ(page.GetComboList()->GetRowCombo(nRow)->count(), static_cast<int>(choices.m_aChoices.size())) << nRow;
  }
  EXPECT_EQ(Settings().m_aSettings.front().m_eOption,
            aeolyx_engine_lib::EPrimaryColumnOption::VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT);
  EXPECT_TRUE(Control(CPageConfigPrimaryColumns::kTargetHeightID)->isEnabled());
  EXPECT_EQ(Control<QLineEdit>(CPageConfigPrimaryColumns::kTargetHeightID)->text(), QStringLiteral("100"));
  ExpectPreviewOfEngine(page);
}

TEST_F(PagePrimaryColumnsTest, ASpecificColumnIsStoredShownInThePreviewAndSelectedAgain) {
  CPageConfigPrimaryColumns& page = OpenPage();
  const std::int32_t speedType = Settings().m_aSettings.front().m_iType;
  const auto choices = Settings().GetChoices(Frame(), speedType);
  // Needs more than the four rules and one column, so that the last choice can be a speed column
  // other than the one the nearest-height rule finds.
  ASSERT_GT(choices.m_aChoices.size(), 5u) << "the four rules and the mast's speed columns";
  // The last speed column, not the one nearest 100 m.
  const std::size_t last = choices.m_aChoices.size() - 1;
  const aeolyx_engine_lib::CPrimaryColumnSetting specific = choices.m_aChoices.back().second;
  ChooseInRow(page, 0, last);
  EXPECT_EQ(Settings().m_aSettings.front().m_eOption, aeolyx_engine_lib::EPrimaryColumnOption::SPECIFIC_COLUMN);
  EXPECT_EQ(Settings().m_aSettings.front().m_idColumn, specific.m_idColumn);
  EXPECT_EQ(page.GetPreview().m_aPrimaryColumns.front().m_idColumn, specific.m_idColumn);
  ExpectPreviewOfEngine(page);
  m_pDialog->accept();

  // Opening again destroys the first dialog, so the page is fetched anew and the old reference
  // must not be used from here on.
  CPageConfigPrimaryColumns& reopened = OpenPage();
  EXPECT_EQ(RowChoice(reopened, 0), static_cast<std::int64_t>(last));
}

TEST_F(PagePrimaryColumnsTest, TheTargetHeightFollowsTheNearestHeightRule) {
  CPageConfigPrimaryColumns& page = OpenPage();
  const std::size_t revisionsBefore = Revisions(*m_pFirst);
  // Within a relative 1e-4 of the height: no edit.
  Paste(CPageConfigPrimaryColumns::kTargetHeightID, "100.005");
  EXPECT_FLOAT_EQ(Settings().m_fTargetHeight, 100.0f);
  EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore);
  // Here 0.02 of 100 is 0.0002, twice the limit, so the new height is stored.
  Paste(CPageConfigPrimaryColumns::kTargetHeightID, "100.02");
  EXPECT_FLOAT_EQ(Settings().m_fTargetHeight, 100.02f);
  // A text without digits is stored as a height of 0, like the thresholds of the basic properties
  // page.
  Paste(CPageConfigPrimaryColumns::kTargetHeightID, "high");
  EXPECT_EQ(Settings().m_fTargetHeight, 0.0f);

  for (int nRow = 0; nRow < page.GetComboList()->GetRowCount(); ++nRow) {
    if (Settings().m_aSettings[static_cast<std::size_t>(nRow)].m_eOption ==
        aeolyx_engine_lib::EPrimaryColumnOption::VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT) {
      // Checked before the row is changed: as long as one row still uses the nearest-height rule
      // the field has to stay enabled. Choice 0 is another rule, so the field is disabled once the
      // last such row has been changed.
      EXPECT_TRUE(Control(CPageConfigPrimaryColumns::kTargetHeightID)->isEnabled()) << nRow;
      ChooseInRow(page, nRow, 0);
    }
  }
  EXPECT_FALSE(Control(CPageConfigPrimaryColumns::kTargetHeightID)->isEnabled());
  EXPECT_FALSE(Control(CPageConfigPrimaryColumns::kTargetHeightLabelID)->isEnabled());
  ExpectPreviewOfEngine(page);
  m_pDialog->accept();
  EXPECT_EQ(Revisions(*m_pFirst), revisionsBefore + 1) << "the page's edits are one revision";
}

// Opens the dialog on the displacement height page and, where a test needs it, first puts settings
// into the frame. Page means the displacement height page inside this class and hides the outer
// alias for the basic properties page, so the control numbers here are those of this page.
class PageDisplacementHeightTest : public DlgConfigureDatasetTest {
 protected:
  using Page = CPageConfigDisplacementHeight;
  using EVariation = aeolyx_engine_lib::EDisplacementHeightVariation;

  // The frame's settings as a file or an earlier visit left them.
  void Store(EVariation mode, std::vector<float> sectorHeights) {
    auto& settings =
        m_pFirst->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_displacementHeightSettings;
    settings.m_eVariation = mode;
    settings.m_afSectorHeights = std::move(sectorHeights);
  }
  Page& OpenPage() {
    Open(m_firstID);
    m_pDialog->GetSheet().SetActivePage(3);
    return dynamic_cast<Page&>(*m_pDialog->GetPages().at(3));
  }
  const aeolyx_engine_lib::CDisplacementHeightSettings& Settings() const {
    return Frame().GetMetadata().m_displacementHeightSettings;
  }
};

TEST_F(PageDisplacementHeightTest, NewSettingsAreConstantAndTheModeSwapsTheControls) {
  OpenPage();
  auto* pMode = Control<CComboBoxOfIntegers>(Page::kModeID);
  ASSERT_EQ(pMode->count(), 3) << "the mast has vanes: varies by direction is offered";
  EXPECT_EQ(pMode->currentText(), QStringLiteral("remains constant"));
  EXPECT_EQ(Control<QLineEdit>(Page::kConstantID)->text(), QStringLiteral("0"));
  Type(Page::kConstantID, "1.5");
  EXPECT_FLOAT_EQ(Settings().m_fHeight, 1.5f) << "applied to the dataset at once";

  Choose(Page::kModeID, static_cast<std::int64_t>(EVariation::VARIES_BY_MONTH));
  EXPECT_EQ(Settings().m_eVariation, EVariation::VARIES_BY_MONTH);
  EXPECT_TRUE(Control(Page::kMonthGridID)->isVisible());
  EXPECT_FALSE(Control(Page::kConstantID)->isVisible());
  EXPECT_FALSE(Control(Page::kSectorGridID)->isVisible());

  Choose(Page::kModeID, static_cast<std::int64_t>(EVariation::VARIES_BY_SECTOR));
  EXPECT_EQ(Settings().m_eVariation, EVariation::VARIES_BY_SECTOR);
  EXPECT_EQ(Settings().m_sDirectionColumnId, "") << "<primary> stores no column";
  for (const int nID :
       {Page::kSectorGridID, Page::kDirectionID, Page::kSectorsID, Page::kBackupID, Page::kCalculateID}) {
    EXPECT_TRUE(Control(nID)->isVisible()) << nID;
  }
  EXPECT_TRUE(dynamic_cast<Page&>(*m_pDialog->GetPages().at(3)).GetRose()->isVisible()) << "the rose by direction only";
  EXPECT_FALSE(Control(Page::kMonthGridID)->isVisible());
  // The backup value is the same stored height as the constant one, so the 1.5 typed in constant
  // mode shows up here.
  EXPECT_EQ(Control<QLineEdit>(Page::kBackupID)->text(), QStringLiteral("1.5"));
}

// By direction the settings stand left, the rose fills the page right of
// the mode list from y = 100 and covers no control, at any size; the grid
// of each mode reaches from under its last list to the page's bottom.
TEST_F(PageDisplacementHeightTest, TheRoseFillsThePageRightOfTheModeListAndCoversNoControl) {
  Store(EVariation::VARIES_BY_SECTOR, std::vector<float>(12, 2.0f));
  Page& page = OpenPage();
  // The first round measures the size the dialog opens with, and the second the same dialog made
  // 240 wider and 120 higher.
  for (const QSize grow : {QSize(0, 0), QSize(240, 120)}) {
    m_pDialog->resize(m_pDialog->size() + grow);
    QCoreApplication::processEvents();
    SCOPED_TRACE(::testing::Message() << page.width() << " x " << page.height());
    const QRect mode = Control(Page::kModeID)->geometry();
    const QRect rose = page.GetRose()->geometry();
    ASSERT_TRUE(page.GetRose()->isVisible());
    // QRect::right() is the last pixel inside the rectangle, so the next free one is right() + 1,
    // and the 2 is the gap. If the list ends at pixel 199, the rose starts at 202.
    EXPECT_EQ(rose.left(), mode.right() + 1 + 2);
    EXPECT_EQ(rose.top(), 100);
    // In a page 600 wide the last pixel is 599, and a right edge at 597 leaves a margin of 2
    // pixels. The grids end at height - 4 and so leave 3 below them.
    EXPECT_EQ(rose.right(), page.width() - 3);
    EXPECT_EQ(rose.bottom(), page.height() - 3);
    EXPECT_EQ(Control(Page::kDirectionID)->y(), mode.bottom() + 1 + 10);
    EXPECT_EQ(Control(Page::kDirectionLabelID)->y(), mode.bottom() + 1 + 10);
    EXPECT_EQ(Control(Page::kSectorsID)->y(), mode.bottom() + 1 + 40);
    const QRect sectors = Control(Page::kSectorGridID)->geometry();
    EXPECT_EQ(sectors.top(), Control(Page::kSectorsID)->geometry().bottom() + 1 + 2);
    EXPECT_EQ(sectors.bottom(), page.height() - 4);
    // Direct children only, because their geometry is given in the page's coordinates, as the
    // rose's is; deeper widgets would be measured from another origin.
    for (const QWidget* pChild : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (pChild != page.GetRose() && pChild->isVisible()) {
        EXPECT_FALSE(pChild->geometry().intersects(rose)) << GetControlID(*pChild);
      }
    }
  }
  Choose(Page::kModeID, static_cast<std::int64_t>(EVariation::VARIES_BY_MONTH));
  const QRect months = Control(Page::kMonthGridID)->geometry();
  EXPECT_EQ(months.top(), Control(Page::kModeID)->geometry().bottom() + 1 + 2);
  EXPECT_EQ(months.bottom(), page.height() - 4);
}

TEST_F(PageDisplacementHeightTest, TheNumberOfSectorsCutsOrLengthensTheSectorValues) {
  std::vector<float> heights(12);
  for (std::size_t n = 0; n < heights.size(); ++n) {
    // The values 1 to 12 all differ, so a cut at the wrong end or a changed order would show.
    heights[n] = static_cast<float>(n + 1);
  }
  Store(EVariation::VARIES_BY_SECTOR, heights);
  Page& page = OpenPage();
  EXPECT_EQ(page.GetSectorGrid()->GetNumberOfRows(), 12);
  // The rose shows the dataset's sector heights as they are after each change.
  const auto expectRose = [&](const std::vector<float>& values) {
    const plotting::MPlotRose& rose = *page.GetRose();
    EXPECT_TRUE(rose.isVisible());
    ASSERT_EQ(rose.GetSeriesCount(), 1u);
    EXPECT_EQ(rose.GetRoseSettings().m_channels[0].m_sName, "Displacement Height");
    EXPECT_EQ(rose.GetData().m_series[0].m_values, values);
  };
  expectRose(heights);
  Choose(Page::kSectorsID, 8);
  expectRose(Settings().m_afSectorHeights);
  EXPECT_EQ(Settings().m_afSectorHeights, std::vector<float>(heights.begin(), heights.begin() + 8));
  EXPECT_EQ(page.GetSectorGrid()->GetNumberOfRows(), 8);
  Choose(Page::kSectorsID, 16);
  std::vector<float> lengthened(heights.begin(), heights.begin() + 8);
  // Going from 12 sectors to 8 and then to 16 gives 1 to 8 followed by eight zeros. The values 9
  // to 12 were dropped by the cut and do not come back.
  lengthened.resize(16, 0.0f);
  EXPECT_EQ(Settings().m_afSectorHeights, lengthened);
  EXPECT_EQ(page.GetSectorGrid()->GetNumberOfRows(), 16);
  expectRose(lengthened);
}

// Calculate weighs the sector values with the sector frequencies of the
// direction sensor, counted here by hand: two sectors, north and south.
TEST_F(PageDisplacementHeightTest, CalculateProposesTheFrequencyWeightedMeanOfTheSectors) {
  // With the calm threshold at 0, the count below needs no test for calm records.
  m_pFirst->m_pDataFrame->GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_fCalmThreshold = 0.0f;
  Store(EVariation::VARIES_BY_SECTOR, {2.0f, 4.0f});
  Page& page = OpenPage();
  const aeolyx_engine_lib::CDataColumn* pDirection = Settings().GetDirectionColumn(Frame());
  ASSERT_NE(pDirection, nullptr);
  const aeolyx_engine_lib::CDataColumn* pSpeed = pDirection->GetAssociatedColumn();
  std::size_t north = 0;
  std::size_t south = 0;
  for (std::size_t i = 0; i < pDirection->GetValues().size(); ++i) {
    const float direction = pDirection->GetValues()[i];
    // A record counts only when the direction is present and, if the sensor has an associated
    // speed column, the speed as well.
    if (direction == aeolyx_engine_lib::MissingValue ||
        (pSpeed != nullptr && pSpeed->GetValues()[i] == aeolyx_engine_lib::MissingValue)) {
      continue;
    }
    // Two sectors are 180 degrees wide and centred on north and south, so south runs from 90 up to
    // but not including 270. A direction of exactly 90 counts as south, and 270 as north.
    ++(direction >= 90.0f && direction < 270.0f ? south : north);
  }
  ASSERT_GT(north, 0u);
  ASSERT_GT(south, 0u);
  // With 30 records in the north and 10 in the south this would give (2 x 30 + 4 x 10) / 40 = 2.5.
  const double expected = (2.0 * north + 4.0 * south) / static_cast<double>(north + south);
  page.OnCalculate();
  // The tolerance leaves room for a text rounded to two decimals, which can be off by 0.005.
  EXPECT_NEAR(Control<QLineEdit>(Page::kBackupID)->text().toDouble(), expected, 0.006);
  EXPECT_NEAR(Settings().m_fHeight, expected, 0.006) << "the proposal is stored as the backup value";
  ASSERT_EQ(page.GetRose()->GetCustomAxisLabels().size(), 1u);
  EXPECT_NEAR(page.GetRose()->GetCustomAxisLabels()[0].fPosition, expected, 0.006) << "the backup as the rose's ring";
}

// An edited cell of the month grid, as the grid reports it, becomes that
// month's height of the dataset.
TEST_F(PageDisplacementHeightTest, AnEditedMonthCellIsStoredForItsMonth) {
  Page& page = OpenPage();
  Choose(Page::kModeID, static_cast<std::int64_t>(EVariation::VARIES_BY_MONTH));
  ASSERT_EQ(page.GetMonthGrid()->GetNumberOfRows(), 12);
  EXPECT_EQ(page.GetMonthGrid()->GetText(0, 0), QStringLiteral("0.0"));
  // The grid takes the column first and then the row, so this is the third month. The message
  // below carries them the other way round, row 2 and then column 0.
  page.GetMonthGrid()->SetText(0, 2, QStringLiteral("3.5"));
  // The text was set by code, so the message that reports an edited cell is sent by hand; the page
  // stores the height in answer to it.
  platform::SendWindowMessage(&page, WMU_GRID_CELL_CHANGED, 2, 0);
  std::vector<float> expected(12, 0.0f);
  expected[2] = 3.5f;
  EXPECT_EQ(Settings().m_afMonthlyHeights, expected);
}

// At the end of an import the status window opens the dialog on the new
// dataset; any answer but OK ends the import cancelled.
TEST_F(DlgConfigureDatasetTest, AnImportThroughTheStatusWindowIsConfiguredOrCancelled) {
  // TearDown removes this function again, so it stays in force for both parts of the test.
  SetImportConfigurationDialog(&RunConfigureDatasetDialog);
  {
    // Another thread than the window's never opens a dialog.
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(nullptr, std::string(), false, 50);
    std::string errorKey;
    std::thread worker([&] { pStatus->ConfigureDataset(m_workbook, errorKey, 1); });
    // The join has to come before the checks, since the worker writes errorKey and uses the status
    // window.
    worker.join();
    EXPECT_TRUE(errorKey.empty());
    EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());
  }
  for (const bool bOK : {true, false}) {
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(nullptr, std::string(), false, 50);
    // Each round imports into a workbook of its own, so the dataset of the accepted import is the
    // only one there.
    aeolyx_engine_lib::CWorkbook workbook;
    std::string configured;
    // The answer notes which dataset the dialog was opened on and then closes it with OK or
    // Cancel. The import runs inside AddDataToWorkbook, so the answer must be queued before that
    // call.
    m_services.Prompts().AnswerDialog([&configured, bOK](QDialog& dialog) {
      configured = dynamic_cast<CDlgConfigureDataset&>(dialog).GetSettings().m_idDataset;
      return bOK;
    });
    const auto results = aeolyx_engine_lib::AddDataToWorkbook(
        workbook,
        aeolyx_engine_lib::CWorkbookSettingsAddData(aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD,
                                                    {m_parts.Write("imported.csv", 1, 20)}),
        pStatus);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->m_aImportResults.size(), 1u);
    // OK leaves the error key empty, while Cancel turns an import that read its file into a
    // cancelled one.
    EXPECT_EQ(results->m_aImportResults.front().m_sErrorKey, bOK ? "" : "ERROR_IMPORT_CANCELLED");
    if (bOK) {
      ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
      EXPECT_EQ(configured, workbook.GetAllDatasets().front()->m_sDatasetID);
    }
  }
}

// With logging on, the dialog and its pages write the operation log.
TEST_F(DlgConfigureDatasetTest, WithLoggingOnTheDialogAndItsPagesWriteTheirLog) {
  testing::CMemoryProfileApplication profile(m_parts.GetFolder());
  // Logging and the folder are set before Open, because the first line looked for is written while
  // the dialog is being constructed.
  const testing::CTestPreferences logging(true);
  Open(m_firstID);
  m_pDialog->reject();
  // The dialog is destroyed before the file is read, so nothing it does on closing comes after the
  // reading.
  m_pDialog.reset();
  std::ifstream file(m_parts.GetFolder() + "/Logs/Aeolyx_ConfigureDatasetWindow.log");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const char* line : {"Constructing Configure Dataset window", "Finished initializing basic properties tab",
                           "Finished constructing primary columns tab", "Finished initializing"}) {
    // Searches for each line as a part of the text, so whatever else the log holds around it does
    // not matter.
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace ui
