// The column list page of the dataset configuration dialog over a workbook
// imported from the mast file: the selection the settings carry, the
// column ID checks, the property edits applied at once, the control
// states and the split of the page.
#include "ui/dataset/page_config_columns.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/cut_texts_test_helper.h"
#include "widgets/dialogs/dlg_select_dataset.h"
#include "widgets/lists/list_ctrl_data_column.h"
#include "widgets/ui_test_helpers.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/dataset/dlg_configure_dataset.h"
#include "ui/plots/plot_boxplot.h"
#include "ui/plots/plot_diurnal_profile.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CModSettingsConfigChange;
using Page = CPageConfigColumns;
using platform::EPromptAnswer;

// Holds one workbook with two datasets written from different ranges of the same mast file, and
// the dialog opened on the first. Tests that switch to the second dataset set m_pDataset to it,
// because the helpers below look columns up through that pointer.
class PageConfigColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pDataset = &testing::ImportAsDataset(m_workbook, m_parts.Write("north.csv", 1, 145));
    m_pOther = &testing::ImportAsDataset(m_workbook, m_parts.Write("south.csv", 145, 289));
    m_pDialog = std::make_unique<CDlgConfigureDataset>(m_workbook, m_pDataset->m_sDatasetID, 0, nullptr);
    m_pDialog->show();
    // The column page has to be the active one: the settings name the selected columns only while
    // it is, and leaving it empties their column edits.
    m_pDialog->GetSheet().SetActivePage(1);
    m_pPage = &dynamic_cast<Page&>(*m_pDialog->GetPages().at(1));
    // Tests address rows 0 to 3 directly. A fatal failure in SetUp keeps the test body from
    // running on a shorter frame.
    ASSERT_GE(Columns().size(), 4u);
  }
  template <class T = QWidget>
  T* Control(int nID) const {
    // The pages share some control IDs: only the page's own.
    return FindControlAs<T>(*m_pPage, nID);
  }
  // An edit may put a new frame in place: columns are looked up afresh.
  std::vector<CDataColumn*> Columns() const { return m_pDataset->m_pDataFrame->GetColumns(); }
  // at() throws for a row outside the frame, including the -1 of a failed search, which becomes a
  // huge unsigned number. The reference is good only until the next edit that replaces the frame.
  const CDataColumn& Column(int nRow) const { return *Columns().at(static_cast<std::size_t>(nRow)); }
  // Each call changes the selection several times: once for the clearing and once per row. Tests
  // that need one single change, as a click makes it, use the selection model instead.
  void Select(std::initializer_list<int> anRows) const {
    CListCtrlDataColumn& list = m_pPage->GetList();
    list.ClearSelection();
    for (const int nRow : anRows) {
      list.SetItemSelected(nRow, true);
    }
  }
  // The edit's held-back notification arrives with the whole text.
  void Enter(int nEditID, const QString& text) const {
    auto* pEdit = Control<CSmartEdit>(nEditID);
    ASSERT_NE(pEdit, nullptr) << nEditID;
    pEdit->SetTextImmediately(text);
  }
  void Choose(int nComboID, std::int64_t code) const {
    auto* pCombo = Control<CComboBoxOfIntegers>(nComboID);
    ASSERT_NE(pCombo, nullptr) << nComboID;
    ASSERT_TRUE(pCombo->SelectItemData(code)) << nComboID << " " << code;
    // Qt emits activated only for a choice made by the user, never for an index set by code.
    // Without this line the combo would show the new entry and the page would apply nothing.
    emit pCombo->activated(pCombo->currentIndex());
  }
  // Also checks that each edit names its column by the same old and new ID, which holds as long as
  // no rename is under way; the list returned can then stand for the selection.
  std::vector<std::string> EditedIDs() const {
    std::vector<std::string> ids;
    for (const auto& edit : m_pDialog->GetSettings().m_aColumnEdits) {
      EXPECT_EQ(edit.m_idOld, edit.m_idNew);
      ids.push_back(edit.m_idOld);
    }
    return ids;
  }
  // The first column of a type that has a height (a wind speed).
  int FirstSpeedRow() const {
    const auto columns = Columns();
    for (std::size_t n = 0; n < columns.size(); ++n) {
      // A speed's deviation, maximum and minimum columns have the same measurement type. They are
      // told apart by their link of kind 1 to the mean, and only a column without one counts.
      if (columns[n]->GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS) &&
          !columns[n]->HasLinkOfKind(1)) {
        return static_cast<int>(n);
      }
    }
    return -1;
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{"/nonexistent"};
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_workbook;
  aeolyx_engine_lib::CDataset* m_pDataset = nullptr;
  aeolyx_engine_lib::CDataset* m_pOther = nullptr;
  // Declared after the services, the workbook and the datasets it works on, so it is destroyed
  // before them. Moving it up would let the dialog outlive its workbook.
  std::unique_ptr<CDlgConfigureDataset> m_pDialog;
  Page* m_pPage = nullptr;
};

TEST_F(PageConfigColumnsTest, RowsMirrorTheFrameAndTheSettingsNameTheSelectedColumns) {
  const auto columns = Columns();
  ASSERT_EQ(m_pPage->GetList().GetItemCount(), static_cast<int>(columns.size()));
  // A new dataset starts on its first column.
  EXPECT_EQ(EditedIDs(), std::vector<std::string>{columns[0]->GetID()});
  EXPECT_EQ(m_pDialog->GetSettings().m_eEditMode, CModSettingsConfigChange::SINGLE_COLUMN_EDIT);
  EXPECT_EQ(Control<QLineEdit>(Page::kIDEditID)->text().toStdString(), columns[0]->GetID());

  // Row 3 is selected before row 1, yet the settings list the columns in row order. With two
  // columns the mode changes, the ID edit disappears, since an ID belongs to one column, and the
  // label edit shows no text.
  Select({3, 1});
  EXPECT_EQ(EditedIDs(), (std::vector<std::string>{columns[1]->GetID(), columns[3]->GetID()}));
  EXPECT_EQ(m_pDialog->GetSettings().m_eEditMode, CModSettingsConfigChange::MULTIPLE_COLUMN_EDIT);
  EXPECT_TRUE(Control(Page::kIDEditID)->isHidden());
  EXPECT_TRUE(Control<QLineEdit>(Page::kLabelEditID)->text().isEmpty());

  // The same dataset chosen again keeps the selection, another one starts
  // on its first row.
  m_pPage->ReactToDatasetSelection();
  EXPECT_EQ(m_pPage->GetList().GetSelectedItems(), (std::vector<int>{1, 3}));

  // Edits on the other pages never touch columns.
  m_pDialog->GetSheet().SetActivePage(0);
  EXPECT_TRUE(m_pDialog->GetSettings().m_aColumnEdits.empty());
  EXPECT_EQ(m_pDialog->GetSettings().m_eEditMode, CModSettingsConfigChange::NO_COLUMN_EDIT);
}

// Row 2 of the first dataset must not carry over as row 2 of the second. Nothing was edited before
// the switch, so no question about keeping changes comes up and no answer is prepared.
TEST_F(PageConfigColumnsTest, AnotherDatasetStartsOnItsFirstRow) {
  Select({2});
  ASSERT_TRUE(m_pDialog->GetDatasetCombo()->SelectDatasetID(m_pOther->m_sDatasetID));
  emit m_pDialog->GetDatasetCombo()->activated(m_pDialog->GetDatasetCombo()->currentIndex());
  EXPECT_EQ(m_pPage->GetList().m_pDataFrame, m_pOther->m_pDataFrame.get());
  EXPECT_EQ(m_pPage->GetList().GetSelectedItems(), std::vector<int>{0});
  EXPECT_EQ(EditedIDs(), std::vector<std::string>{m_pOther->m_pDataFrame->GetColumns()[0]->GetID()});
}

TEST_F(PageConfigColumnsTest, ARefusedIDChangesNothingAndEscapeTakesTheOldIDBack) {
  const auto columns = Columns();
  const std::string oldID = columns[1]->GetID();
  struct SCase {
    std::string m_strTyped;
    const char* m_pWhy;
  };
  // One case for each way an ID is refused: taken by another column, too short, and blank. After
  // each of them the column must still be there under its old ID.
  for (const SCase& c : {SCase{columns[2]->GetID(), "another column's ID"}, SCase{"Q", "one character"},
                         SCase{" ", "blank"}}) {
    // Selecting the row again fills the ID edit anew, so each case starts from the valid ID and
    // not from what the last one left.
    Select({1});
    Enter(Page::kIDEditID, QString::fromStdString(c.m_strTyped));
    EXPECT_EQ(Column(1).GetID(), oldID) << c.m_pWhy;
    ASSERT_EQ(Columns().size(), columns.size()) << "a blank ID removes nothing: " << c.m_pWhy;
    EXPECT_TRUE(m_pDialog->IsColumnRenameInvalid()) << c.m_pWhy;
    // The edit's background, in every state of the window, turns to the
    // warning's and back to the label's own with each case.
    const auto backgrounds = [](const QWidget& edit) {
      std::vector<QColor> colours;
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.push_back(edit.palette().color(group, QPalette::Base));
      }
      return colours;
    };
    // All three colour groups must carry the warning colour; with only the active one set, the
    // edit would look valid as soon as the window lost focus.
    EXPECT_EQ(backgrounds(*Control(Page::kIDEditID)), std::vector<QColor>(3, QColor(255, 220, 220))) << c.m_pWhy;
    {
      EXPECT_EQ(m_pDialog->GetWarningStatus().m_iLevel, CDlgConfigureDataset::kBlockingWarning) << c.m_pWhy;
      // The key goes to the edit itself. A dialog closes on Escape by default, so the edit has to
      // use the key up while its text is refused.
      QTest::keyClick(Control(Page::kIDEditID), Qt::Key_Escape);
      EXPECT_TRUE(m_pDialog->isVisible()) << "Escape restores the ID instead of closing: " << c.m_pWhy;
      EXPECT_EQ(Control<QLineEdit>(Page::kIDEditID)->text().toStdString(), oldID) << c.m_pWhy;
      EXPECT_FALSE(m_pDialog->IsColumnRenameInvalid()) << c.m_pWhy;
      EXPECT_EQ(m_pDialog->GetWarningStatus().m_iLevel, 0) << c.m_pWhy;
      // The label edit serves as reference for the normal background, which keeps the check
      // independent of the palette the test runs under.
      EXPECT_EQ(backgrounds(*Control(Page::kIDEditID)),
                std::vector<QColor>(3, Control(Page::kLabelEditID)->palette().color(QPalette::Base)))
          << c.m_pWhy;
    }
  }
  // The column's own ID again is no edit.
  const std::size_t revisions = m_pDataset->m_revisionStack.m_aRevisions.size();
  Enter(Page::kIDEditID, QString::fromStdString(oldID));
  EXPECT_EQ(m_pDataset->m_revisionStack.m_aRevisions.size(), revisions);
  EXPECT_FALSE(m_pDialog->IsConfigurationChanged());
}

TEST_F(PageConfigColumnsTest, AValidIDRenamesTheColumnAndTheSettingsFollowIt) {
  // The run-time number identifies the column apart from its name. If it is the same afterwards,
  // the column was renamed and not replaced by a new one.
  const std::int64_t runTime = Columns()[1]->GetRunTimeNumber();
  Select({1});
  // The blanks at both ends are trimmed before the ID is stored, so list, settings and column all
  // have to show "Renamed speed".
  Enter(Page::kIDEditID, QStringLiteral("  Renamed speed "));
  const CDataColumn& column = *Columns()[1];
  EXPECT_EQ(column.GetRunTimeNumber(), runTime);
  EXPECT_EQ(column.GetID(), "Renamed speed");
  EXPECT_EQ(m_pPage->GetList().item(1, 0)->text(), QStringLiteral("Renamed speed"));
  // After the rename the settings must name the column by its new ID; the old one would no longer
  // find a column at the next edit.
  EXPECT_EQ(EditedIDs(), std::vector<std::string>{"Renamed speed"});
  EXPECT_TRUE(m_pDialog->IsConfigurationChanged());
}

TEST_F(PageConfigColumnsTest, PropertyEditsApplyToEverySelectedColumnAtOnce) {
  const int nSpeed = FirstSpeedRow();
  ASSERT_GE(nSpeed, 0);
  Select({nSpeed});
  // 47.25 is 189 / 4 and so has an exact float value; the height read back suffers no rounding.
  Enter(Page::kHeightEditID, QStringLiteral("47.25"));
  EXPECT_FLOAT_EQ(Column(nSpeed).GetHeight(), 47.25f);
  Enter(Page::kHeightEditID, QStringLiteral("tall"));
  EXPECT_TRUE(std::isnan(Column(nSpeed).GetHeight())) << "an unreadable height is not a number";

  // Rows 0 and 2 leave row 1 between them unselected, so each of the later checks can also show
  // that an edit does not spill over to a neighbour.
  Select({0, 2});
  // Labels of the display settings are not typed over: switched off first.
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  // Two clicks are the most it takes: a partly checked box turns fully on with the first and off
  // with the second, a checked one needs one click and an unchecked one none.
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  ASSERT_FALSE(Control<QLineEdit>(Page::kLabelEditID)->isReadOnly());
  Enter(Page::kLabelEditID, QStringLiteral("Shared"));
  EXPECT_EQ(Column(0).GetLabel(false), "Shared");
  EXPECT_EQ(Column(2).GetLabel(false), "Shared");
  EXPECT_NE(Column(1).GetLabel(false), "Shared");

  Choose(Page::kVisibilityID, 1);
  EXPECT_EQ(Column(0).GetVisibility(), aeolyx_engine_lib::EColumnVisibility::HIDDEN);
  EXPECT_EQ(Column(2).GetVisibility(), aeolyx_engine_lib::EColumnVisibility::HIDDEN);
  EXPECT_NE(Column(1).GetVisibility(), aeolyx_engine_lib::EColumnVisibility::HIDDEN);
  // Applying an edit refills rows of the list, so the selection has to be kept or put back;
  // otherwise the next edit would reach no column.
  EXPECT_EQ(m_pPage->GetList().GetSelectedItems(), (std::vector<int>{0, 2})) << "the selection survives";
}

// A new selection whose height and units read as the last one's leaves
// nothing of what the user did in those fields behind: the fields read as
// freshly filled, whatever state the user left them in.
TEST_F(PageConfigColumnsTest, ASelectionShowingTheSameTextsLeavesNoEditingStateBehind) {
  // Two speeds of the same height and units (a paired anemometer).
  int nFirst = -1;
  int nSecond = -1;
  const auto columns = Columns();
  // Both loops stop as soon as a pair is found. b starts at a + 1, so a column is not compared
  // with itself and no pair is tried twice.
  for (std::size_t a = 0; a < columns.size() && nSecond < 0; ++a) {
    for (std::size_t b = a + 1; b < columns.size() && nSecond < 0; ++b) {
      if (columns[a]->GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS) &&
          columns[b]->GetType() == columns[a]->GetType() && !columns[a]->HasLinkOfKind(1) &&
          !columns[b]->HasLinkOfKind(1) && columns[a]->GetHeight() == columns[b]->GetHeight() &&
          columns[a]->GetUnitsText() == columns[b]->GetUnitsText()) {
        nFirst = static_cast<int>(a);
        nSecond = static_cast<int>(b);
      }
    }
  }
  ASSERT_GE(nSecond, 0) << "the mast has paired anemometers";
  struct SCase {
    const char* szWhat;
    std::function<void(QLineEdit&)> leave;
  };
  // Each case ends with the text unchanged but leaves a different trace: an undo entry, a redo
  // entry, a moved cursor, a selection or the modified mark. A page that skips filling when the
  // text is equal would leave these behind.
  const std::vector<SCase> cases{
      {"untouched", [](QLineEdit&) {}},
      {"the text typed again", [](QLineEdit& edit) {
         const QString text = edit.text();
         edit.selectAll();
         edit.insert(text);
       }},
      {"a typing undone", [](QLineEdit& edit) {
         edit.insert(QStringLiteral("9"));
         edit.undo();
       }},
      {"the cursor moved", [](QLineEdit& edit) { edit.setCursorPosition(0); }},
      {"some of the text selected", [](QLineEdit& edit) { edit.setSelection(0, 1); }},
      {"marked modified", [](QLineEdit& edit) { edit.setModified(true); }},
  };
  // The units edit is covered as well, although a speed chooses its units from the combo: what the
  // edit holds must be just as fresh when it is shown next.
  for (const int nEditID : {Page::kHeightEditID, Page::kUnitsEditID}) {
    for (const SCase& c : cases) {
      Select({nFirst});
      auto* pEdit = Control<QLineEdit>(nEditID);
      const QString shown = pEdit->text();
      {
        // What the user did, without the change it would apply.
        const QSignalBlocker blocker(pEdit);
        c.leave(*pEdit);
      }
      ASSERT_EQ(pEdit->text(), shown) << c.szWhat;
      // A click on the other row: one change of the selection.
      CListCtrlDataColumn& list = m_pPage->GetList();
      // ClearAndSelect goes from one row to the other in a single change. The Select helper would
      // pass through an empty selection first, and that could reset the field by itself.
      list.selectionModel()->select(list.model()->index(nSecond, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      ASSERT_EQ(list.GetSelectedItems(), std::vector<int>{nSecond});
      EXPECT_EQ(pEdit->text(), shown) << nEditID << " " << c.szWhat;
      // The state of a freshly filled edit: cursor behind the last character, no selection,
      // nothing to undo or redo, not modified.
      EXPECT_EQ(pEdit->cursorPosition(), shown.size()) << nEditID << " " << c.szWhat;
      EXPECT_FALSE(pEdit->hasSelectedText()) << nEditID << " " << c.szWhat;
      EXPECT_FALSE(pEdit->isUndoAvailable()) << nEditID << " " << c.szWhat;
      EXPECT_FALSE(pEdit->isRedoAvailable()) << nEditID << " " << c.szWhat;
      EXPECT_FALSE(pEdit->isModified()) << nEditID << " " << c.szWhat;
    }
  }
}

// Counts the paintings a widget gets.
class CPaintCount final : public QObject {
 public:
  // Installing the filter is enough to see the widget's events. Qt removes a filter object by
  // itself when it is destroyed, so a counter may be a local variable.
  explicit CPaintCount(QWidget& widget) { widget.installEventFilter(this); }
  int m_nPaints = 0;

 protected:
  bool eventFilter(QObject* /*pWatched*/, QEvent* pEvent) override {
    m_nPaints += pEvent->type() == QEvent::Paint ? 1 : 0;
    // false passes the event on, so the widget still paints as usual.
    return false;
  }
};

// On a dialog that has painted, a new selection paints nothing while it
// fills the properties: the new colour's swatch paints on the event
// loop's next turn with the rest, never the rows with it at once.
TEST_F(PageConfigColumnsTest, ANewSelectionPaintsItsSwatchWithTheRestOnTheNextTurn) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
  // The first paintings of the newly exposed window are worked off here, so that the counters
  // below start from a quiet state.
  QCoreApplication::processEvents();
  const auto columns = Columns();
  // The search starts at the second column and needs one whose display colour differs from the
  // first one's; with equal colours the swatch would have nothing to change.
  const auto other = std::find_if(columns.begin() + 1, columns.end(), [&](const CDataColumn* pColumn) {
    return DisplayColor(*pColumn) != DisplayColor(*columns.front());
  });
  ASSERT_NE(other, columns.end());
  const int nOther = static_cast<int>(other - columns.begin());
  Select({0});
  QCoreApplication::processEvents();
  CListCtrlDataColumn& list = m_pPage->GetList();
  // The counters are installed after row 0 was selected and painted, so they count just what the
  // next change of the selection causes.
  auto* pSwatch = Control<CColorStatic>(Page::kColorSwatchID);
  const CPaintCount rowPaints(*list.viewport());
  const CPaintCount swatchPaints(*pSwatch);
  list.update();  // rows waiting to be painted, as after a change
  list.selectionModel()->select(list.model()->index(nOther, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The new colour is already set while both counters are still 0: setting it only asks for a
  // painting. An immediate repaint of the swatch would show up in these counts.
  EXPECT_EQ(pSwatch->GetBackgroundColor(), DisplayColor(Column(nOther)));
  EXPECT_EQ(rowPaints.m_nPaints, 0);
  EXPECT_EQ(swatchPaints.m_nPaints, 0);
  QCoreApplication::processEvents();
  EXPECT_GE(rowPaints.m_nPaints, 1);
  // Exactly one painting of the swatch is allowed, so the colour must not be set in steps that
  // each reach the screen.
  EXPECT_EQ(swatchPaints.m_nPaints, 1);
  // grab() paints the widget once more, through the same event filter, so it comes after the count
  // was checked. The pixel in the middle proves that the painted colour is the new one too.
  const QImage shown = pSwatch->grab().toImage();
  const std::uint32_t color = DisplayColor(Column(nOther));
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2),
            QColor(platform::GetRed(color), platform::GetGreen(color), platform::GetBlue(color)));
}

TEST_F(PageConfigColumnsTest, TheLabelSwitchTurnsAMixedSelectionOnThenOff) {
  Select({0});
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  // Property 3 says that the label follows the display settings. It is switched off for row 0 and
  // on for row 1, whatever the file gave them, to get a selection that is certainly mixed.
  if (Column(0).GetBoolProperty(3)) {
    pSwitch->click();
  }
  ASSERT_FALSE(Column(0).GetBoolProperty(3));
  Select({1});
  if (!Column(1).GetBoolProperty(3)) {
    pSwitch->click();
  }
  ASSERT_TRUE(Column(1).GetBoolProperty(3));

  Select({0, 1});
  EXPECT_EQ(pSwitch->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(Control<QLineEdit>(Page::kLabelEditID)->isReadOnly());
  // A click on the mixed state turns the property on for both columns, and does not flip each one.
  // The next click turns both off, which also makes the label editable.
  pSwitch->click();
  EXPECT_TRUE(Column(0).GetBoolProperty(3));
  EXPECT_TRUE(Column(1).GetBoolProperty(3));
  EXPECT_EQ(pSwitch->checkState(), Qt::Checked);
  pSwitch->click();
  EXPECT_FALSE(Column(0).GetBoolProperty(3));
  EXPECT_FALSE(Column(1).GetBoolProperty(3));
  EXPECT_FALSE(Control<QLineEdit>(Page::kLabelEditID)->isReadOnly());
}

// While "Per CDS" is ticked the label is the naming convention's: keys
// typed into it are refused, and a new height renames the column. A label
// the user types after unticking it is the column's own and outlives a new
// height and a new selection.
TEST_F(PageConfigColumnsTest, OnlyALabelOfTheDisplaySettingsFollowsTheHeight) {
  const int nSpeed = FirstSpeedRow();
  ASSERT_GE(nSpeed, 0);
  Select({nSpeed});
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  auto* pLabel = Control<CSmartEdit>(Page::kLabelEditID);
  if (!Column(nSpeed).GetBoolProperty(3)) {
    pSwitch->click();
  }
  ASSERT_EQ(pSwitch->checkState(), Qt::Checked);
  const std::string automatic = Column(nSpeed).GetLabel(false);
  // Real key events are sent, since setting the text by code would also work on a read-only edit.
  // No change may be left pending either, or it would be applied later on.
  QTest::keyClicks(pLabel, QStringLiteral("Typed"));
  EXPECT_EQ(pLabel->text().toStdString(), automatic);
  EXPECT_FALSE(pLabel->IsChangePending());
  // The label made by the naming convention contains the height, so the new label has to show 60.
  // The check needs a speed whose height in the file is a different one.
  Enter(Page::kHeightEditID, QStringLiteral("60"));
  const std::string renamed = Column(nSpeed).GetLabel(false);
  EXPECT_NE(renamed, automatic);
  EXPECT_NE(renamed.find("60"), std::string::npos) << renamed;
  EXPECT_EQ(pLabel->text().toStdString(), renamed);

  pSwitch->click();
  ASSERT_EQ(pSwitch->checkState(), Qt::Unchecked);
  ASSERT_FALSE(pLabel->isReadOnly());
  EXPECT_EQ(Column(nSpeed).GetLabel(false), renamed) << "unticking keeps the label shown";
  Enter(Page::kLabelEditID, QStringLiteral("Ridge top"));
  // The second height change is the counter-check: the label is now the column's own, so 70 must
  // reach the height and leave the label alone.
  Enter(Page::kHeightEditID, QStringLiteral("70"));
  EXPECT_FLOAT_EQ(Column(nSpeed).GetHeight(), 70.0f);
  EXPECT_EQ(Column(nSpeed).GetLabel(false), "Ridge top");
  EXPECT_EQ(pLabel->text(), QStringLiteral("Ridge top"));
  EXPECT_EQ(pSwitch->checkState(), Qt::Unchecked);
  // Going to another row and back fills the edit from the column again, which shows that the typed
  // label was stored and not merely left in the field.
  Select({0});
  Select({nSpeed});
  EXPECT_EQ(pLabel->text(), QStringLiteral("Ridge top"));
}

TEST_F(PageConfigColumnsTest, AChosenColourBecomesTheCustomColourOfTheSelectedColumns) {
  Select({1, 2});
  auto* pSwitch = Control<QCheckBox>(Page::kColorSwitchID);
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  // Property 2 says that the colour follows the display settings. The colour button works only
  // while it is off.
  ASSERT_FALSE(Column(1).GetBoolProperty(2));
  ASSERT_TRUE(Control(Page::kColorButtonID)->isEnabled());
  // The answer has to be in place before the click, because the click asks for the colour and gets
  // its answer before it returns.
  m_services.Prompts().AnswerColor({0x00336699u, std::nullopt});
  Control<QPushButton>(Page::kColorButtonID)->click();
  EXPECT_EQ(Column(1).GetCustomColor(), 0x00336699u);
  EXPECT_EQ(Column(2).GetCustomColor(), 0x00336699u);
  EXPECT_NE(Column(0).GetCustomColor(), 0x00336699u);
  EXPECT_EQ(Control<CColorStatic>(Page::kColorSwatchID)->GetBackgroundColor(), 0x00336699u);

  // Following the display settings again, the swatch shows their colour
  // and the button is off.
  pSwitch->click();
  EXPECT_TRUE(Column(1).GetBoolProperty(2));
  EXPECT_TRUE(Column(2).GetBoolProperty(2));
  // Switching back does not need the custom colour: the swatch must show the automatic one.
  EXPECT_EQ(Control<CColorStatic>(Page::kColorSwatchID)->GetBackgroundColor(), Column(1).GetAutomaticColor());
  EXPECT_FALSE(Control(Page::kColorButtonID)->isEnabled());
}

TEST_F(PageConfigColumnsTest, ATypeChosenForOneColumnChangesThatColumnOnly) {
  const int nSpeed = FirstSpeedRow();
  ASSERT_GE(nSpeed, 0);
  // Any row other than the speed's will do as a witness; row 1 is taken only when the speed itself
  // is in row 0.
  const int nOther = nSpeed == 0 ? 1 : 0;
  const std::int32_t otherType = Column(nOther).GetType();
  Select({nSpeed});
  // The combo's current entry is read at each call, so the same lambda serves before and after the
  // type was chosen.
  const auto selectedType = [this] {
    auto* pCombo = Control<CComboBoxOfIntegers>(Page::kTypeComboID);
    return pCombo->GetItemData(pCombo->currentIndex());
  };
  EXPECT_EQ(selectedType(), Column(nSpeed).GetType());
  const std::int32_t pressure = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::PRES);
  Choose(Page::kTypeComboID, pressure);
  EXPECT_EQ(Column(nSpeed).GetType(), pressure);
  EXPECT_EQ(selectedType(), pressure);
  EXPECT_EQ(Column(nOther).GetType(), otherType);
  EXPECT_EQ(m_pPage->GetList().GetSelectedItems(), std::vector<int>{nSpeed});
}

TEST_F(PageConfigColumnsTest, UnitsComeFromTheTypesListOrAreTypedForAnOtherColumn) {
  const int nSpeed = FirstSpeedRow();
  ASSERT_GE(nSpeed, 0);
  Select({nSpeed});
  auto* pUnits = Control<CComboBoxOfIntegers>(Page::kUnitsComboID);
  ASSERT_FALSE(pUnits->isHidden());
  EXPECT_TRUE(Control(Page::kUnitsEditID)->isHidden());
  ASSERT_GE(pUnits->count(), 2);
  for (int n = 0; n < pUnits->count(); ++n) {
    // The combo offers only codes above 1. Code 0 is what a column gets whose units are free text,
    // as the end of this test shows.
    EXPECT_GT(pUnits->GetItemData(n), 1) << n;
  }
  EXPECT_EQ(pUnits->GetItemData(pUnits->currentIndex()), Column(nSpeed).GetUnits().m_iUnits);
  // Takes the entry at index 1 if the current one is at 0, and otherwise the one at 0. With at
  // least two entries this is a choice that really changes the units.
  const std::int64_t other = pUnits->GetItemData(pUnits->currentIndex() == 0 ? 1 : 0);
  Choose(Page::kUnitsComboID, other);
  EXPECT_EQ(Column(nSpeed).GetUnits().m_iUnits, other);

  // A type without a quantity takes its units as text.
  Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::OTHER));
  EXPECT_TRUE(pUnits->isHidden());
  EXPECT_FALSE(Control(Page::kUnitsEditID)->isHidden());
  Enter(Page::kUnitsEditID, QStringLiteral("counts"));
  // Typed units are stored as text with code 0, so code and text have to be checked together.
  EXPECT_EQ(Column(nSpeed).GetUnits().m_iUnits, 0);
  EXPECT_EQ(Column(nSpeed).GetUnitsText(), "counts");
  EXPECT_EQ(Control<QLineEdit>(Page::kUnitsEditID)->text(), QStringLiteral("counts"));
}

TEST_F(PageConfigColumnsTest, CopiesAreAddedAsStaticColumnsAndCancelTakesThemBack) {
  const std::size_t count = Columns().size();
  const std::string first = Column(0).GetID();
  const std::string third = Column(2).GetID();
  Select({0, 2});
  Control<QPushButton>(Page::kCopyColumnsID)->click();
  // One copy for each selected column. The frame is asked by ID for " - Copy", as the position of
  // the copies is not part of what is promised here.
  ASSERT_EQ(Columns().size(), count + 2);
  EXPECT_NE(m_pDataset->m_pDataFrame->FindColumnByID(first + " - Copy"), nullptr);
  EXPECT_NE(m_pDataset->m_pDataFrame->FindColumnByID(third + " - Copy"), nullptr);
  EXPECT_EQ(m_pPage->GetList().GetItemCount(), static_cast<int>(count + 2));
  // The request for copies must be gone from the settings after it was carried out; if it stayed,
  // the next edit would add the copies again.
  EXPECT_TRUE(m_pDialog->GetSettings().m_pDuplicateColumnIDs == std::nullopt) << "applied and cleared";

  // Rejecting the dialog undoes the edits already applied to the workbook, so the copies vanish
  // from the frame itself and not only from the list.
  m_pDialog->reject();
  EXPECT_EQ(Columns().size(), count);
  EXPECT_EQ(m_pDataset->m_pDataFrame->FindColumnByID(first + " - Copy"), nullptr);
}

TEST_F(PageConfigColumnsTest, DeleteAsksWithTheLabelOrTheNumberAndNoKeepsTheColumns) {
  const std::size_t count = Columns().size();
  int nLoose = -1;  // a column without ties, which goes alone
  for (int n = 0; n < static_cast<int>(count) && nLoose < 0; ++n) {
    // The loop ends with the first column that has no links. Columns tied to others may take these
    // along, and then the count below would not drop by exactly one.
    nLoose = Column(n).GetLinks().empty() ? n : -1;
  }
  ASSERT_GE(nLoose, 0);
  // Label and ID are copied now, because the column they come from no longer exists after the
  // second answer.
  const std::string label = Column(nLoose).GetLabel(false);
  const std::string id = Column(nLoose).GetID();
  Select({nLoose});
  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete data column `" + label + "`?",
                                              EPromptAnswer::No);
  Control<QPushButton>(Page::kDeleteColumnsID)->click();
  EXPECT_EQ(Columns().size(), count);

  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete data column `" + label + "`?",
                                              EPromptAnswer::Yes);
  Control<QPushButton>(Page::kDeleteColumnsID)->click();
  EXPECT_EQ(Columns().size(), count - 1);
  EXPECT_EQ(m_pDataset->m_pDataFrame->FindColumnByID(id), nullptr);
  EXPECT_EQ(m_pPage->GetList().GetItemCount(), static_cast<int>(count - 1));

  // These three columns may have ties, so it is not known how many go. The test therefore checks
  // that the named ones are gone and that the list has as many rows as the frame.
  const std::vector<std::string> ids = {Column(0).GetID(), Column(1).GetID(), Column(2).GetID()};
  Select({0, 1, 2});
  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete these 3 data columns?",
                                              EPromptAnswer::Yes);
  Control<QPushButton>(Page::kDeleteColumnsID)->click();
  for (const std::string& deleted : ids) {
    EXPECT_EQ(m_pDataset->m_pDataFrame->FindColumnByID(deleted), nullptr) << deleted;
  }
  EXPECT_EQ(m_pPage->GetList().GetItemCount(), static_cast<int>(Columns().size()));
  EXPECT_TRUE(m_pDialog->GetSettings().m_aColumnEdits.empty()) << "no row is selected after the deletion";
}

TEST_F(PageConfigColumnsTest, ConvertToStaticKeepsTheValuesAndTheLabel) {
  // A first difference of the frame's first visible column, computed.
  auto pDefinition =
      aeolyx_engine_lib::CreateCalculatedColumnDefinition(aeolyx_engine_lib::kCalculatedTypeFirstDifference);
  ASSERT_NE(pDefinition, nullptr);
  pDefinition->InitialiseForDataFrame(*m_pDataset->m_pDataFrame);
  CModSettingsConfigChange& settings = m_pDialog->GetSettings();
  settings.m_aColumnEdits.clear();
  // An edit with a definition and a new ID but no old one stands for a column to be added.
  aeolyx_engine_lib::SColumnEdit& edit = settings.m_aColumnEdits.emplace_back();
  edit.m_idNew = "Turn";
  edit.m_pDefinition = std::move(pDefinition);
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepResetToPlain;
  m_pDialog->ApplyConfigChange();
  // The definition must not stay in the settings, where the next edit through the page would apply
  // it once more.
  settings.ClearSettings();
  aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction(m_workbook).CalculateColumnsInWorkbook();
  // The column was added without the page's help, so the page is told to read the frame again
  // before its rows are used.
  m_pPage->ReactToDatasetSelection();
  const auto rowOf = [this](const std::string& id) {
    const auto columns = Columns();
    const auto found =
        std::find_if(columns.begin(), columns.end(), [&id](const CDataColumn* c) { return c->GetID() == id; });
    // Gives -1 for an ID the frame does not have. The row is searched at each use because
    // converting may put the column elsewhere.
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
  };
  ASSERT_GE(rowOf("Turn"), 0);
  const CDataColumn& calculated = Column(rowOf("Turn"));
  ASSERT_TRUE(calculated.IsCalculated());
  ASSERT_TRUE(calculated.GetCalculator()->IsUpToDate());
  // Values and label are copied, not referenced: the conversion may replace the column they belong
  // to.
  const std::vector<float> values = calculated.GetValues();
  const std::string label = calculated.GetLabel(false);
  // At least one finite value other than zero is required. A column of nothing but gaps or zeros
  // would pass the comparison at the end even if the conversion lost the values.
  ASSERT_TRUE(std::any_of(values.begin(), values.end(), [](float v) { return std::isfinite(v) && v != 0.0f; }));

  // Only calculated columns that are not automatic convert.
  auto* pConvert = Control<QPushButton>(Page::kConvertToStaticID);
  Select({FirstSpeedRow()});
  EXPECT_FALSE(pConvert->isEnabled());
  // A mixed selection disables the button as well: each selected column has to be convertible, not
  // just one of them.
  Select({FirstSpeedRow(), rowOf("Turn")});
  EXPECT_FALSE(pConvert->isEnabled());
  Select({rowOf("Turn")});
  ASSERT_TRUE(pConvert->isEnabled());

  pConvert->click();
  EXPECT_TRUE(m_pDialog->IsConfigurationChanged());
  ASSERT_GE(rowOf("Turn"), 0);
  const CDataColumn& converted = Column(rowOf("Turn"));
  EXPECT_FALSE(converted.IsCalculated());
  EXPECT_EQ(converted.GetLabel(false), label);
  EXPECT_FALSE(converted.GetBoolProperty(3)) << "the label no longer follows the display settings";
  const std::vector<float> kept = converted.GetValues();
  ASSERT_EQ(kept.size(), values.size());
  for (std::size_t n = 0; n < values.size(); ++n) {
    // NaN marks a gap and is unequal even to itself, so two gaps in the same place are accepted
    // explicitly.
    EXPECT_TRUE(kept[n] == values[n] || (std::isnan(kept[n]) && std::isnan(values[n]))) << n;
  }
  EXPECT_TRUE(m_pPage->GetList().GetSelectedItems().empty()) << "no row stays selected";
}

TEST_F(PageConfigColumnsTest, ATemplateSavedFromOneDatasetRelabelsAnotherOfTheSameLayout) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = folder.filePath(QStringLiteral("mast.aet")).toStdString();
  // The label is made the column's own first, since one that follows the display settings cannot
  // be typed over. The new text is what later proves that the template arrived.
  Select({1});
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  Enter(Page::kLabelEditID, QStringLiteral("Template label"));
  ASSERT_EQ(Column(1).GetLabel(false), "Template label");
  m_services.Prompts().AnswerSaveFile(path);
  Control<QPushButton>(Page::kSaveTemplateID)->click();
  ASSERT_TRUE(std::ifstream(path).good()) << "the template is written";

  // The first dataset was changed, so leaving it brings up the question whether to keep the
  // changes; the answer is put in place before the combo is activated.
  m_services.Prompts().AnswerMessageBoxSaying("Do you want to keep your changes to '" + m_pDataset->m_sDatasetID +
                                                  "'?",
                                              EPromptAnswer::Yes);
  CComboBoxOfDatasets* pCombo = m_pDialog->GetDatasetCombo();
  ASSERT_TRUE(pCombo->SelectDatasetID(m_pOther->m_sDatasetID));
  emit pCombo->activated(pCombo->currentIndex());
  // From here on Columns() and Column() read the second dataset, the one the template is applied
  // to.
  m_pDataset = m_pOther;
  // The other dataset must not have the label yet, or the check after loading would prove nothing.
  ASSERT_NE(Column(1).GetLabel(false), "Template label");
  const std::size_t count = Columns().size();

  // A plain XML file is no template: nothing changes, nothing is said.
  const std::string plain = folder.filePath(QStringLiteral("plain.xml")).toStdString();
  // Well-formed XML, but without the element the page looks for and without a JSON extension, so
  // the load ends early. No answer for a message box is prepared, as none is expected.
  std::ofstream(plain) << "<?xml version=\"1.0\"?>\n<virarurar><other/></virarurar>\n";
  m_services.Prompts().AnswerOpenFiles({plain});
  Control<QPushButton>(Page::kLoadTemplateID)->click();
  EXPECT_FALSE(m_pDialog->IsConfigurationChanged());

  m_services.Prompts().AnswerOpenFiles({path});
  Control<QPushButton>(Page::kLoadTemplateID)->click();
  EXPECT_EQ(Column(1).GetLabel(false), "Template label");
  // The template relabels the existing columns and must not add its own beside them; with the same
  // layout the count stays the same.
  EXPECT_EQ(Columns().size(), count);
  EXPECT_TRUE(m_pDialog->IsConfigurationChanged());
  EXPECT_EQ(m_pPage->GetList().item(1, 1)->text(), QStringLiteral("Template label"));
}

TEST_F(PageConfigColumnsTest, AStationDescriptionAppliesTheLocationOfItsOneOrChosenStation) {
  const QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Wraps the given stations in the same minimal description each time, so that the cases differ
  // only in how many stations they hold and where these are.
  const auto write = [&folder](const char* name, const std::string& locations) {
    const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path) << R"({"author": "A", "organisation": "O", "date": "d", "version": "v", )"
                        << R"("measurement_location": [)" << locations << "]}";
    return path;
  };
  // Nothing to take: said, and nothing changes.
  m_services.Prompts().AnswerOpenFiles({write("none.json", "")});
  m_services.Prompts().AnswerMessageBoxSaying("Aeolyte did not find any templates in the JSON file.",
                                              EPromptAnswer::Ok);
  Control<QPushButton>(Page::kLoadTemplateID)->click();
  EXPECT_FALSE(m_pDialog->IsConfigurationChanged());

  // Several stations: the user picks one; Cancel there changes nothing.
  std::string stations;
  // Builds three stations named M10, M20 and M30 whose latitudes match their names, so the
  // latitude found later tells which one was chosen.
  for (const char* latitude : {"10", "20", "30"}) {
    stations += std::string(stations.empty() ? "" : ", ") + R"({"name": "M)" + latitude +
                R"(", "latitude_ddeg": )" + latitude + R"(, "longitude_ddeg": 2, "measurement_station_type_id": "mast",
                     "notes": "", "update_at": "", "measurement_point": []})";
  }
  const std::string three = write("three.json", stations);
  bool bAsked = false;
  m_services.Prompts().AnswerOpenFiles({three});
  // The handler returns false, which stands for Cancel. The flag is needed because an unchanged
  // dialog alone would not show that the question was asked at all.
  m_services.Prompts().AnswerDialog([&bAsked](QDialog& dialog) {
    bAsked = dynamic_cast<CDlgSelectDataset*>(&dialog) != nullptr;
    return false;
  });
  Control<QPushButton>(Page::kLoadTemplateID)->click();
  EXPECT_TRUE(bAsked);
  EXPECT_FALSE(m_pDialog->IsConfigurationChanged());
  m_services.Prompts().AnswerOpenFiles({three});
  m_services.Prompts().AnswerDialog([](QDialog& dialog) {
    auto* pList = dialog.findChild<QListWidget*>();
    if (pList == nullptr || pList->count() != 3) {
      return false;
    }
    // Index 1 is the second station, so the latitude expected below is 20. The first one, at 10,
    // would also be found if the choice were ignored.
    pList->setCurrentRow(1);
    return true;
  });
  Control<QPushButton>(Page::kLoadTemplateID)->click();
  EXPECT_TRUE(m_pDialog->IsConfigurationChanged());
  EXPECT_DOUBLE_EQ(m_pDataset->m_pDataFrame->GetMetadata().m_location.m_DD.m_dLatitude, 20.0);

  // With a single station no dialog may open, and accordingly no answer is prepared. Latitude 45.5
  // replaces the 20 taken before, so the check cannot pass on the earlier result.
  m_services.Prompts().AnswerOpenFiles({write(
      "one.json", R"({"name": "M1", "latitude_ddeg": 45.5, "longitude_ddeg": 2, "measurement_station_type_id": "mast",
                     "notes": "", "update_at": "", "measurement_point": []})")});
  Control<QPushButton>(Page::kLoadTemplateID)->click();
  EXPECT_TRUE(m_pDialog->IsConfigurationChanged());
  EXPECT_DOUBLE_EQ(m_pDataset->m_pDataFrame->GetMetadata().m_location.m_DD.m_dLatitude, 45.5);
  EXPECT_DOUBLE_EQ(m_pDataset->m_pDataFrame->GetMetadata().m_location.m_DD.m_dLongitude, 2.0);
}

TEST_F(PageConfigColumnsTest, ATemplateThatCannotBeWrittenIsReported) {
  // The folder does not exist, so choosing the file succeeds and only the writing fails. The page
  // has to report that and must not count it as a change of the dataset.
  m_services.Prompts().AnswerSaveFile(std::string("/nonexistent/folder/mast.aet"));
  m_services.Prompts().AnswerMessageBoxSaying("Aeolyte failed to save the template file.", EPromptAnswer::Ok);
  Control<QPushButton>(Page::kSaveTemplateID)->click();
  EXPECT_FALSE(m_pDialog->IsConfigurationChanged());
}

TEST(ProposedTemplateFileName, KeepsOnlyPlainCharactersOfTheDatasetID) {
  struct SCase {
    const char* m_sID;
    const char* m_sName;
  };
  // "north/site.2" loses its slash and its dot and becomes "northsite2"; "/." loses everything,
  // which leaves the bare extension; blanks are trimmed at the ends but kept inside, as in "Mast
  // 1".
  for (const SCase& c : {SCase{"Mast 1", "Mast 1.aet"}, SCase{"north/site.2", "northsite2.aet"}, SCase{"/.", ".aet"},
                         SCase{"  a_b-c  ", "a_b-c.aet"}, SCase{"..\\up", "up.aet"}}) {
    EXPECT_EQ(ProposedTemplateFileName(c.m_sID), c.m_sName) << c.m_sID;
  }
}

TEST_F(PageConfigColumnsTest, AnOldDatabaseInterfaceWarnsBeforeColumnsComeOrGo) {
  struct SCase {
    int m_nButtonID;
    const char* m_pSentence;
  };
  m_pDataset->m_pDatabaseLink = std::make_unique<aeolyx_engine_lib::SDatasetDatabaseLink>();
  // 7 is the last revision for which the page asks before columns are added or removed; the same
  // copy under 8 goes through without a question further down.
  m_pDataset->m_pDatabaseLink->m_iDatabaseInterfaceRevision = 7;
  // The dialog keeps the revision a visit begins with.
  m_pDialog->SetDataset(m_pDataset->m_sDatasetID);
  EXPECT_EQ(m_pDialog->GetDatabaseInterfaceRevision(), 7);
  const std::size_t count = Columns().size();
  const std::string consequence =
      " If you proceed with this change, you will not be able to export this dataset back to the database. Do you "
      "want to proceed?";
  for (const SCase& c : {SCase{Page::kCopyColumnsID, "addition of columns."},
                         SCase{Page::kDeleteColumnsID, "removal of columns."}}) {
    // The row is selected again for each case. Both buttons are answered with No, so the column
    // count has to stay the same throughout.
    Select({1});
    m_services.Prompts().AnswerMessageBoxSaying(
        std::string("Revision 7 of the database interface does not support ") + c.m_pSentence + consequence,
        EPromptAnswer::No);
    Control<QPushButton>(c.m_nButtonID)->click();
    EXPECT_EQ(Columns().size(), count) << c.m_nButtonID;
  }
  // From revision 8 on nothing is asked, from the next visit on.
  m_pDataset->m_pDatabaseLink->m_iDatabaseInterfaceRevision = 8;
  Select({1});
  m_services.Prompts().AnswerMessageBoxSaying(
      std::string("Revision 7 of the database interface does not support addition of columns.") + consequence,
      EPromptAnswer::No);
  Control<QPushButton>(Page::kCopyColumnsID)->click();
  EXPECT_EQ(Columns().size(), count) << "the visit keeps revision 7";
  m_pDialog->SetDataset(m_pDataset->m_sDatasetID);
  Select({1});
  Control<QPushButton>(Page::kCopyColumnsID)->click();
  // No answer was prepared for this click: the copy has to go through without a question.
  EXPECT_EQ(Columns().size(), count + 1);
  // Without a link the revision is 0.
  m_pDataset->m_pDatabaseLink.reset();
  m_pDialog->SetDataset(m_pDataset->m_sDatasetID);
  EXPECT_EQ(m_pDialog->GetDatabaseInterfaceRevision(), 0);
}

TEST_F(PageConfigColumnsTest, NothingSelectedLeavesOnlyWhatNeedsNoColumn) {
  // An empty selection is a state of its own: fields that describe one column are hidden, those
  // that stay visible are disabled or read-only, and only adding a column is still possible.
  Select({});
  EXPECT_TRUE(m_pDialog->GetSettings().m_aColumnEdits.empty());
  EXPECT_TRUE(Control(Page::kIDEditID)->isHidden());
  EXPECT_TRUE(Control<QLineEdit>(Page::kLabelEditID)->isReadOnly());
  EXPECT_TRUE(Control(Page::kHeightEditID)->isHidden());
  EXPECT_TRUE(Control(Page::kUnitsComboID)->isHidden());
  EXPECT_TRUE(Control(Page::kUnitsEditID)->isHidden());
  EXPECT_FALSE(Control(Page::kVisibilityID)->isEnabled());
  EXPECT_EQ(Control<QComboBox>(Page::kVisibilityID)->currentIndex(), 0);
  EXPECT_FALSE(Control(Page::kCopyColumnsID)->isEnabled());
  EXPECT_FALSE(Control(Page::kDeleteColumnsID)->isEnabled());
  EXPECT_TRUE(Control(Page::kAddColumnID)->isEnabled()) << "a new column needs no selection";
  EXPECT_FALSE(Control(Page::kEditDefinitionID)->isEnabled());

  // Selecting a row must bring the fields back, which shows that they were hidden for this
  // selection only.
  Select({FirstSpeedRow()});
  EXPECT_FALSE(Control(Page::kHeightEditID)->isHidden());
  EXPECT_TRUE(Control(Page::kCopyColumnsID)->isEnabled());
  EXPECT_TRUE(Control(Page::kDeleteColumnsID)->isEnabled());
}

// The associated-column rows over the mast file: a mean column's
// deviation, maximum, minimum and intensity, a direction's speed.
class PageConfigAssociatedRowsTest : public PageConfigColumnsTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base class ends only the base's own SetUp, so the row is searched and
    // checked here again.
    PageConfigColumnsTest::SetUp();
    m_nSpeed = FirstSpeedRow();
    ASSERT_GE(m_nSpeed, 0);
  }
  std::vector<std::string> Texts(int nComboID) const {
    std::vector<std::string> texts;
    auto* pCombo = Control<QComboBox>(nComboID);
    for (int n = 0; n < pCombo->count(); ++n) {
      texts.push_back(pCombo->itemText(n).toStdString());
    }
    return texts;
  }
  std::string Shown(int nComboID) const { return Control<QComboBox>(nComboID)->currentText().toStdString(); }
  void ChooseText(int nComboID, const std::string& text) const {
    auto* pCombo = Control<QComboBox>(nComboID);
    const int nIndex = pCombo->findText(QString::fromStdString(text));
    ASSERT_GE(nIndex, 0) << nComboID << " " << text;
    // Setting the index does not emit activated, so the signal is sent by hand as for a user's
    // choice.
    pCombo->setCurrentIndex(nIndex);
    emit pCombo->activated(nIndex);
  }
  int RowOf(const std::string& id) const {
    const auto columns = Columns();
    for (std::size_t n = 0; n < columns.size(); ++n) {
      if (columns[n]->GetID() == id) {
        return static_cast<int>(n);
      }
    }
    return -1;
  }
  // A measured mean of another quantity than wind speed, made an "other"
  // column through the page.
  std::string MakeOtherMean(const std::string& exceptID = std::string()) {
    const auto columns = Columns();
    const auto found = std::find_if(columns.begin(), columns.end(), [&exceptID](const CDataColumn* c) {
      // Subtype 1 is a mean, and a link of kind 1 would make it a child of another column. Speeds
      // are left out because the tests need the first one, quality columns because they have rows
      // of their own.
      return c->GetID() != exceptID && c->GetSubtype() == 1 && !c->HasLinkOfKind(1) && !c->IsCalculated() &&
             c->GetType() != aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS) &&
             c->GetType() != aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::QUALITY);
    });
    if (found == columns.end()) {
      // Adds a failure without leaving the test, as the function returns a value; callers check
      // the ID for being empty.
      ADD_FAILURE() << "the mast file has no other mean";
      return std::string();
    }
    const std::string id = (*found)->GetID();
    // The column stays selected afterwards. Some callers rely on that and choose the next type
    // without selecting it again.
    Select({RowOf(id)});
    Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::OTHER));
    return id;
  }
  std::string MeanDirectionID() const {
    const auto columns = Columns();
    const auto found = std::find_if(columns.begin(), columns.end(), [](const CDataColumn* c) {
      return c->GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD) &&
             c->GetSubtype() == 1 && !c->HasLinkOfKind(1);
    });
    return found != columns.end() ? (*found)->GetID() : std::string();
  }
  // Looks the column up at each call, so it stays usable after edits that replace the frame; the
  // row itself must not move.
  const CDataColumn& Speed() const { return Column(m_nSpeed); }
  int m_nSpeed = -1;
};

TEST_F(PageConfigAssociatedRowsTest, TheRowsShowTheChildrenAndNoneUndoesTheTie) {
  struct SCase {
    int m_nComboID;
    std::int32_t m_iSubtype;
  };
  // The mast file's first speed has deviation and maximum columns but no
  // minimum column.
  for (const SCase& c : {SCase{Page::kStdDevComboID, 2}, SCase{Page::kMaxComboID, 4}, SCase{Page::kMinComboID, 3}}) {
    Select({m_nSpeed});
    const CDataColumn* pChild = Speed().FindLinkedColumnWithSubtype(c.m_iSubtype);
    if (c.m_iSubtype != 3) {
      ASSERT_NE(pChild, nullptr) << c.m_nComboID;
    }
    const std::string childID = pChild != nullptr ? pChild->GetID() : "<none>";
    EXPECT_FALSE(Control(c.m_nComboID)->isHidden());
    const std::vector<std::string> texts = Texts(c.m_nComboID);
    ASSERT_GE(texts.size(), 1u);
    EXPECT_EQ(texts[0], "<none>");
    EXPECT_EQ(Shown(c.m_nComboID), childID);
    const std::size_t nFirstOther = pChild != nullptr ? 2 : 1;
    ASSERT_GE(texts.size(), nFirstOther);
    if (pChild != nullptr) {
      EXPECT_EQ(texts[1], childID);
    }
    // Only measured means of other quantities follow: no speed, no child.
    for (std::size_t n = nFirstOther; n < texts.size(); ++n) {
      const int nRow = RowOf(texts[n]);
      ASSERT_GE(nRow, 0) << texts[n];
      EXPECT_EQ(Column(nRow).GetType(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::OTHER));
    }

    ChooseText(c.m_nComboID, "<none>");
    EXPECT_EQ(Speed().FindLinkedColumnWithSubtype(c.m_iSubtype), nullptr) << c.m_nComboID;
    EXPECT_EQ(Shown(c.m_nComboID), "<none>");
    EXPECT_EQ(m_pPage->GetList().GetSelectedItems(), std::vector<int>{m_nSpeed});
  }
}

// A click moves the selection from one row to the next in one change; the
// combos whose choices stay the same keep their entries, and still show
// what a selection made from nothing shows.
TEST_F(PageConfigAssociatedRowsTest, MovingFromRowToRowShowsWhatASelectionFromNothingShows) {
  using SState = std::vector<std::pair<std::vector<std::string>, std::string>>;
  const auto state = [this] {
    SState shown;
    for (const int nID : {Page::kStdDevComboID, Page::kMaxComboID, Page::kMinComboID, Page::kTIComboID,
                          Page::kSpeedComboID, Page::kTurbineComboID, Page::kTypeComboID, Page::kUnitsComboID}) {
      shown.emplace_back(Texts(nID), Shown(nID));
    }
    return shown;
  };
  // Speeds with and without children, their children, a direction with its
  // speed row, the other means: each kind of row, and rows that share their
  // choices.
  std::vector<int> rows;
  for (std::size_t n = 0; n < Columns().size(); ++n) {
    rows.push_back(static_cast<int>(n));
  }
  ASSERT_GE(rows.size(), 4u);
  std::map<int, SState> fresh;
  for (const int nRow : rows) {
    // Passing through the empty selection makes the page build each row's combos from nothing;
    // this is the state the quick moves are compared with.
    Select({});
    Select({nRow});
    fresh[nRow] = state();
  }
  std::vector<int> visits = rows;
  // Down and back up again: for rows 0, 1, 2 the visits are 0, 1, 2, 2, 1, 0. Each neighbouring
  // pair is crossed in both directions, so leftovers from either side would be noticed.
  visits.insert(visits.end(), rows.rbegin(), rows.rend());
  CListCtrlDataColumn& list = m_pPage->GetList();
  for (const int nRow : visits) {
    list.selectionModel()->select(list.model()->index(nRow, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ASSERT_EQ(list.GetSelectedItems(), std::vector<int>{nRow});
    EXPECT_EQ(state(), fresh[nRow]) << Column(nRow).GetID();
  }
}

TEST_F(PageConfigAssociatedRowsTest, AChosenOtherMeanBecomesTheChildAndTakesTheSpeedsProperties) {
  // A measured speed always appears as something else's parent here, so a column of type "other"
  // has to be made first: only such columns are offered as children.
  const std::string otherID = MakeOtherMean();
  ASSERT_FALSE(otherID.empty());
  const std::string wasChild = Speed().FindLinkedColumnWithSubtype(4)->GetID();
  Select({m_nSpeed});
  const std::vector<std::string> texts = Texts(Page::kMaxComboID);
  ASSERT_NE(std::find(texts.begin(), texts.end(), otherID), texts.end());
  ChooseText(Page::kMaxComboID, otherID);
  const CDataColumn* pChild = Speed().FindLinkedColumnWithSubtype(4);
  ASSERT_NE(pChild, nullptr);
  EXPECT_EQ(pChild->GetID(), otherID);
  EXPECT_NE(pChild->GetID(), wasChild);
  EXPECT_EQ(pChild->GetSubtype(), 4);
  // Becoming the maximum changes more than the link: subtype, type, units and height have to match
  // the speed, or the column would still read as the other quantity.
  EXPECT_EQ(pChild->GetType(), Speed().GetType());
  EXPECT_EQ(pChild->GetUnits().m_iUnits, Speed().GetUnits().m_iUnits);
  EXPECT_EQ(pChild->GetHeight(), Speed().GetHeight());
  EXPECT_TRUE(pChild->HasLinkOfKind(1));
  EXPECT_EQ(Shown(Page::kMaxComboID), otherID);
  // The minimum row is untouched: still no child.
  EXPECT_EQ(Speed().FindLinkedColumnWithSubtype(3), nullptr);
  EXPECT_EQ(Shown(Page::kMinComboID), "<none>");
  // The other mean, now the maximum, is no longer offered for the minimum.
  const std::vector<std::string> minTexts = Texts(Page::kMinComboID);
  // A column can be the child of one row only, so it must leave the choices of the others as soon
  // as it is tied.
  EXPECT_EQ(std::find(minTexts.begin(), minTexts.end(), otherID), minTexts.end());

  // Cancel takes the whole visit back.
  m_pDialog->reject();
  // After the rejection the old maximum has to be the speed's child again. Both sides are looked
  // up anew in the restored frame and compared as pointers, so it must be the very same column.
  EXPECT_EQ(m_pDataset->m_pDataFrame->FindColumnByID(wasChild),
            Column(RowOf(Speed().GetID())).FindLinkedColumnWithSubtype(4));
  EXPECT_NE(m_pDataset->m_pDataFrame->FindColumnByID(otherID)->GetSubtype(), 4);
}

TEST_F(PageConfigAssociatedRowsTest, AMeasuredIntensityTakesThePlaceOfTheDeviation) {
  const std::string otherID = MakeOtherMean();
  ASSERT_FALSE(otherID.empty());
  EXPECT_TRUE(Control(Page::kTIComboID)->isHidden()) << "only a mean wind speed has the row";
  EXPECT_FALSE(Control(Page::kMaxComboID)->isHidden());
  Select({m_nSpeed});
  ASSERT_NE(Speed().FindLinkedColumnWithSubtype(2), nullptr);
  EXPECT_FALSE(Control(Page::kTIComboID)->isHidden());
  // A measured deviation gives a derived intensity.
  std::vector<std::string> texts = Texts(Page::kTIComboID);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "<calculated TI>");
  EXPECT_NE(std::find(texts.begin(), texts.end(), otherID), texts.end());
  EXPECT_EQ(Shown(Page::kTIComboID), "<calculated TI>");

  ChooseText(Page::kTIComboID, otherID);
  ASSERT_NE(Speed().GetLinkedColumn(6), nullptr);
  EXPECT_EQ(Speed().GetLinkedColumn(6)->GetID(), otherID);
  // Only one of the two can be measured. Choosing an intensity unties the deviation, which from
  // then on is shown as calculated.
  EXPECT_EQ(Speed().FindLinkedColumnWithSubtype(2), nullptr) << "the measured deviation lets go";
  EXPECT_EQ(Shown(Page::kTIComboID), otherID);
  EXPECT_EQ(Shown(Page::kStdDevComboID), "<calculated SD>");
  EXPECT_EQ(Texts(Page::kTIComboID).at(0), "<none>");

  // "<none>" gives the intensity column back as a plain other column.
  ChooseText(Page::kTIComboID, "<none>");
  // Releasing the intensity also takes its type, subtype and units back to those of a plain mean
  // without a quantity; only then may it be offered for another row.
  EXPECT_EQ(Speed().GetLinkedColumn(6), nullptr);
  const CDataColumn& released = Column(RowOf(otherID));
  EXPECT_EQ(released.GetType(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::OTHER));
  EXPECT_EQ(released.GetSubtype(), 1);
  EXPECT_EQ(released.GetUnits().m_iUnits, 0);
  EXPECT_EQ(Shown(Page::kStdDevComboID), "<none>");
  EXPECT_EQ(Shown(Page::kTIComboID), "<none>");

  // Now free, it can become the deviation.
  ChooseText(Page::kStdDevComboID, otherID);
  ASSERT_NE(Speed().FindLinkedColumnWithSubtype(2), nullptr);
  EXPECT_EQ(Speed().FindLinkedColumnWithSubtype(2)->GetID(), otherID);
  EXPECT_EQ(Shown(Page::kStdDevComboID), otherID);
  // The same column now serves as deviation, so the intensity is calculated again: the test has
  // gone round once and ends where it started, with another column.
  EXPECT_EQ(Shown(Page::kTIComboID), "<calculated TI>");
}

TEST_F(PageConfigAssociatedRowsTest, AMeasuredDeviationChosenForASpeedWithIntensityDropsTheIntensity) {
  const std::string intensityID = MakeOtherMean();
  // The first column made is itself an "other" mean now and would be found again, so its ID is
  // passed as the one to leave out.
  const std::string deviationID = MakeOtherMean(intensityID);
  ASSERT_FALSE(deviationID.empty());
  ASSERT_NE(intensityID, deviationID);
  Select({m_nSpeed});
  ChooseText(Page::kTIComboID, intensityID);
  ASSERT_NE(Speed().GetLinkedColumn(6), nullptr);
  EXPECT_EQ(Shown(Page::kStdDevComboID), "<calculated SD>");
  EXPECT_EQ(Texts(Page::kStdDevComboID).at(0), "<calculated SD>");

  // The reverse of the exchange above: the deviation chosen here pushes out the measured
  // intensity, and neither row may go on showing the old tie.
  ChooseText(Page::kStdDevComboID, deviationID);
  ASSERT_NE(Speed().FindLinkedColumnWithSubtype(2), nullptr);
  EXPECT_EQ(Speed().FindLinkedColumnWithSubtype(2)->GetID(), deviationID);
  EXPECT_EQ(Speed().GetLinkedColumn(6), nullptr);
  EXPECT_EQ(Shown(Page::kStdDevComboID), deviationID);
  EXPECT_EQ(Shown(Page::kTIComboID), "<calculated TI>");
}

TEST_F(PageConfigAssociatedRowsTest, ADirectionTakesNoSpeedTheNearestOrANamedOne) {
  const std::string directionID = MeanDirectionID();
  ASSERT_FALSE(directionID.empty()) << "the mast file has a mean direction";
  const std::string speedID = Speed().GetID();
  Select({RowOf(directionID)});
  EXPECT_FALSE(Control(Page::kSpeedComboID)->isHidden());
  EXPECT_TRUE(Control(Page::kTurbineComboID)->isHidden());
  EXPECT_TRUE(Control(Page::kTIComboID)->isHidden());
  const std::vector<std::string> texts = Texts(Page::kSpeedComboID);
  // Two fixed entries and at least one speed; the loop below would check nothing otherwise.
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "<none>");
  EXPECT_EQ(texts[1], "<nearest in height>");
  for (std::size_t n = 2; n < texts.size(); ++n) {
    const int nRow = RowOf(texts[n]);
    ASSERT_GE(nRow, 0) << texts[n];
    EXPECT_EQ(Column(nRow).GetType(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
    // Only mean speeds are offered. A speed's maximum or deviation has the same type and is kept
    // out by its subtype.
    EXPECT_EQ(Column(nRow).GetSubtype(), 1);
  }
  const auto direction = [this, &directionID]() -> const CDataColumn& { return Column(RowOf(directionID)); };

  ChooseText(Page::kSpeedComboID, speedID);
  ASSERT_TRUE(direction().HasColumnExpression(1));
  EXPECT_TRUE(direction().GetColumnExpressions().at(1).IsSingleColumn());
  ASSERT_NE(direction().GetAssociatedColumn(), nullptr);
  EXPECT_EQ(direction().GetAssociatedColumn()->GetID(), speedID);
  EXPECT_EQ(Shown(Page::kSpeedComboID), speedID);

  ChooseText(Page::kSpeedComboID, "<nearest in height>");
  ASSERT_TRUE(direction().HasColumnExpression(1));
  EXPECT_FALSE(direction().GetColumnExpressions().at(1).IsSingleColumn());
  EXPECT_EQ(Shown(Page::kSpeedComboID), "<nearest in height>");

  ChooseText(Page::kSpeedComboID, "<none>");
  EXPECT_FALSE(direction().HasColumnExpression(1));
  EXPECT_EQ(Shown(Page::kSpeedComboID), "<none>");
  EXPECT_EQ(m_pPage->GetList().GetSelectedItems(), std::vector<int>{RowOf(directionID)});
}

// The frame keeps a speed on a direction only, so a turbine output column is
// offered none: no choice shows that applying would drop.
TEST_F(PageConfigAssociatedRowsTest, ATurbineOutputIsOfferedNoSpeedItCouldNotKeep) {
  using aeolyx_engine_lib::EMeasurementType;
  const std::string turbineID = MeanDirectionID();
  ASSERT_FALSE(turbineID.empty()) << "the mast file has a mean direction";
  const auto turbine = [this, &turbineID]() -> const CDataColumn& { return Column(RowOf(turbineID)); };
  const auto speedRowShown = [this] {
    // Label and combo have to appear and vanish together; checking it here covers each use of the
    // lambda.
    EXPECT_EQ(Control(Page::kSpeedLabelID)->isHidden(), Control(Page::kSpeedComboID)->isHidden());
    return !Control(Page::kSpeedComboID)->isHidden();
  };
  Select({RowOf(turbineID)});
  // The column starts as a direction with a speed, so that the change of type has something to
  // remove.
  ChooseText(Page::kSpeedComboID, Speed().GetID());
  ASSERT_TRUE(turbine().HasColumnExpression(1));

  Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(EMeasurementType::WTO));
  ASSERT_EQ(turbine().GetType(), aeolyx_engine_lib::ToCode(EMeasurementType::WTO));
  EXPECT_FALSE(turbine().HasColumnExpression(1)) << "the frame keeps no speed on a turbine output";
  EXPECT_TRUE(m_pDataset->m_pDataFrame->IsConsistent());
  EXPECT_FALSE(speedRowShown());
  EXPECT_FALSE(Control(Page::kTurbineComboID)->isHidden());

  const std::string secondID = MakeOtherMean(turbineID);
  // MakeOtherMean left its column selected, so the type can be chosen without selecting it first.
  Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(EMeasurementType::WTO));
  // One turbine output alone, then two of them together: a selection of several must not bring the
  // speed row back.
  for (const std::vector<int>& rows : {std::vector<int>{RowOf(secondID)}, {RowOf(turbineID), RowOf(secondID)}}) {
    CListCtrlDataColumn& list = m_pPage->GetList();
    list.ClearSelection();
    for (const int nRow : rows) {
      list.SetItemSelected(nRow, true);
    }
    EXPECT_FALSE(speedRowShown()) << rows.size() << " turbine outputs";
    EXPECT_FALSE(Control(Page::kTurbineComboID)->isHidden()) << rows.size() << " turbine outputs";
  }

  // A direction again: the row is back, and shows the speed it has.
  Select({RowOf(turbineID)});
  Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(EMeasurementType::WD));
  EXPECT_TRUE(speedRowShown());
  EXPECT_TRUE(Control(Page::kTurbineComboID)->isHidden());
  // The speed dropped with the change to a turbine output does not return with the old type.
  EXPECT_EQ(Shown(Page::kSpeedComboID), "<none>");
}

TEST_F(PageConfigAssociatedRowsTest, AQualityColumnChecksTheColumnsItAppliesTo) {
  // Two columns become quality columns through the page.
  const std::string firstID = MakeOtherMean();
  Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::QUALITY));
  // The first column is of the quality type by now and is skipped by the search, so a second one
  // is found without naming an exception.
  const std::string secondID = MakeOtherMean();
  Choose(Page::kTypeComboID, aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::QUALITY));
  ASSERT_NE(firstID, secondID);
  const std::string speedID = Speed().GetID();
  const auto items = [this] {
    auto* pList = Control<CCheckboxListOfColumns>(Page::kQualityTargetsID);
    std::vector<std::string> ids;
    for (int n = 0; n < pList->count(); ++n) {
      // The items are read as column IDs and not as shown texts, so they can be looked up in the
      // frame.
      ids.push_back(pList->GetColumnKey(n).m_sColumnID);
    }
    return ids;
  };

  Select({RowOf(firstID)});
  auto* pList = Control<CCheckboxListOfColumns>(Page::kQualityTargetsID);
  EXPECT_FALSE(pList->isHidden());
  EXPECT_FALSE(Control(Page::kAssociatedCaptionID)->isHidden());
  EXPECT_TRUE(Control(Page::kMaxComboID)->isHidden());
  // The check list runs from below the caption down to the list's bottom.
  pList->parentWidget()->layout()->activate();
  const QWidget* pCaption = Control(Page::kAssociatedCaptionID);
  const int nCaptionBottom = pCaption->mapTo(m_pPage, QPoint(0, pCaption->height())).y();
  const int nTop = pList->mapTo(m_pPage, QPoint(0, 0)).y();
  const int nBottom = pList->mapTo(m_pPage, QPoint(0, pList->height())).y();
  const QRect listRect = m_pPage->GetList().geometry();
  EXPECT_GE(nTop, nCaptionBottom);
  // Up to 12 pixels are allowed for spacing and frames at either end; the exact number depends on
  // the style.
  EXPECT_LE(nTop, nCaptionBottom + 12);
  EXPECT_NEAR(nBottom, listRect.y() + listRect.height(), 12);
  std::vector<std::string> ids = items();
  const auto speedItem = std::find(ids.begin(), ids.end(), speedID);
  ASSERT_NE(speedItem, ids.end());
  // A quality column applies to measured data: neither other quality columns nor calculated ones
  // may be on offer.
  for (const std::string& id : ids) {
    const CDataColumn& offered = Column(RowOf(id));
    EXPECT_NE(offered.GetType(), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::QUALITY)) << id;
    EXPECT_FALSE(offered.IsCalculated()) << id;
  }
  EXPECT_TRUE(pList->GetCheckedColumnKeys().empty());

  pList->SetCheck(static_cast<int>(speedItem - ids.begin()), 1);
  // The tie has two directions: links of kind 4 lead from the quality column to its targets, those
  // of kind 3 from the target back. Both are checked, since one without the other would leave the
  // frame inconsistent.
  const auto targets = Column(RowOf(firstID)).GetLinkedColumns(4);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets.front()->GetID(), speedID);
  ASSERT_EQ(Speed().GetLinkedColumns(3).size(), 1u);
  EXPECT_EQ(Speed().GetLinkedColumns(3).front()->GetID(), firstID);

  // The other quality column cannot claim the speed; the first keeps it
  // checked.
  Select({RowOf(secondID)});
  ids = items();
  // A column has at most one quality column, so a speed already claimed is not even listed for the
  // second. Quality columns do not appear either.
  EXPECT_EQ(std::find(ids.begin(), ids.end(), speedID), ids.end());
  EXPECT_EQ(std::find(ids.begin(), ids.end(), firstID), ids.end());
  Select({RowOf(firstID)});
  const auto checked = pList->GetCheckedColumnKeys();
  ASSERT_EQ(checked.size(), 1u);
  EXPECT_EQ(checked.front().m_sColumnID, speedID);
  // Unchecking lets the speed go.
  ids = items();
  // The items were rebuilt by the changes of selection, so the speed's index is searched again
  // before it is unchecked.
  pList->SetCheck(static_cast<int>(std::find(ids.begin(), ids.end(), speedID) - ids.begin()), 0);
  EXPECT_TRUE(Column(RowOf(firstID)).GetLinkedColumns(4).empty());
  EXPECT_TRUE(Speed().GetLinkedColumns(3).empty());
}

TEST_F(PageConfigAssociatedRowsTest, TheRowsBelongToOnePlainColumn) {
  const std::string childID = Speed().FindLinkedColumnWithSubtype(4)->GetID();
  struct SCase {
    std::vector<int> m_anRows;
    bool m_bShown;
  };
  // The rows appear for a single mean only. A child alone, the mean together with its child, and
  // an empty selection each have to hide them all, captions included.
  for (const SCase& c : {SCase{{m_nSpeed}, true}, SCase{{RowOf(childID)}, false},
                         SCase{{m_nSpeed, RowOf(childID)}, false}, SCase{{}, false}}) {
    CListCtrlDataColumn& list = m_pPage->GetList();
    list.ClearSelection();
    for (const int nRow : c.m_anRows) {
      list.SetItemSelected(nRow, true);
    }
    for (const int nID : {Page::kAssociatedCaptionID, Page::kStdDevComboID, Page::kMaxComboID, Page::kMinComboID,
                          Page::kMaxLabelID}) {
      EXPECT_EQ(!Control(nID)->isHidden(), c.m_bShown) << nID << " rows " << c.m_anRows.size();
    }
  }
}

// The figures and graphs the page computes in the background: what they show
// once delivered, compared with the engine's own results.
class PageConfigColumnsStatsTest : public PageConfigColumnsTest {
 protected:
  // Both tasks end, then their queued deliveries run.
  void Deliver() const {
    // Waiting alone shows nothing: the workers have only queued their calls. Sending the posted
    // events runs these, and processEvents takes care of what they in turn set off, such as
    // paintings.
    m_pPage->WaitForBackgroundWork();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  QString Cell(int nRow, int nColumn) const { return m_pPage->GetList().GetItemText(nRow, nColumn); }
  void ExpectRowsShowTheWorkbookStatistics() const {
    // Built from the workbook, as in the page's own task. With the frame's criteria the expected
    // figures could differ from those in the list.
    const aeolyx_engine_lib::CFilterCriteria criteria(m_workbook);
    const auto columns = Columns();
    ASSERT_EQ(m_pPage->GetList().GetItemCount(), static_cast<int>(columns.size()));
    for (std::size_t n = 0; n < columns.size(); ++n) {
      const auto pStats = aeolyx_engine_lib::GetCachedStatsOfColumn(*columns[n], criteria, false);
      ASSERT_NE(pStats, nullptr);
      const int nRow = static_cast<int>(n);
      // A column without a valid value has no mean or extremes, and its three cells must stay
      // empty instead of showing a number.
      const bool bValid = pStats->m_nCount > 0;
      EXPECT_EQ(Cell(nRow, 5), bValid ? CListCtrlDataColumn::MeanText(pStats->m_fMean) : QString()) << n;
      EXPECT_EQ(Cell(nRow, 6), bValid ? CListCtrlDataColumn::ExtremeText(pStats->m_fMin) : QString()) << n;
      EXPECT_EQ(Cell(nRow, 7), bValid ? CListCtrlDataColumn::ExtremeText(pStats->m_fMax) : QString()) << n;
    }
  }
  // The page's graphs hold what the plots show when filled directly from
  // the column's results under the frame's filter.
  void ExpectGraphsOf(const CDataColumn& column) const {
    const aeolyx_engine_lib::CFilterCriteria criteria(*m_pDataset->m_pDataFrame);
    const auto& cache = column.GetSpy().GetCacheForFilter(criteria);
    const platform::ColorRef color = DisplayColor(column);
    // The expected series come from plots filled here by the same calls the page uses, so the
    // comparison covers which data, colour and arguments reached the page's plots and not how a
    // plot draws.
    CPlotSinglePDF pdf;
    pdf.SetData(*aeolyx_engine_lib::GetCachedFrequencyDistribution(cache, criteria), color, true);
    CPlotDiurnalProfile diurnal;
    diurnal.SetData(*aeolyx_engine_lib::GetCachedDiurnalProfile(cache, criteria), std::string(), color);
    CPlotBoxplot boxes;
    boxes.SetBoxplotData(*aeolyx_engine_lib::GetCachedBoxplot(cache, criteria), color, "Monthly Statistics");

    const auto expectSameSeries = [](const plotting::MPlotCurvilinear& shown, const plotting::MPlotCurvilinear& made,
                                     const char* name) {
      ASSERT_EQ(shown.GetSeriesCount(), made.GetSeriesCount()) << name;
      // Two empty plots would be equal as well; at least one series is demanded so that an
      // undelivered graph cannot pass.
      ASSERT_GT(shown.GetSeriesCount(), 0u) << name;
      for (std::size_t series = 0; series < made.GetSeriesCount(); ++series) {
        EXPECT_EQ(shown.GetSeriesColor(series), made.GetSeriesColor(series)) << name << " " << series;
        EXPECT_EQ(shown.GetSeriesLabel(series), made.GetSeriesLabel(series)) << name << " " << series;
        ASSERT_EQ(shown.GetXValueList(series), made.GetXValueList(series)) << name << " " << series;
        for (std::size_t point = 0; point < made.GetXValueList(series).size(); ++point) {
          const float a = shown.GetRawYValue(series, point);
          const float b = made.GetRawYValue(series, point);
          // Gaps in a curve are NaN and have to be accepted as equal by hand.
          EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << name << " " << series << " " << point;
        }
      }
    };
    expectSameSeries(m_pPage->GetPDFPlot(), pdf, "pdf");
    expectSameSeries(m_pPage->GetDiurnalPlot(), diurnal, "diurnal");
    const auto& shownBoxes = m_pPage->GetBoxPlot().GetData();
    ASSERT_EQ(shownBoxes.size(), boxes.GetData().size());
    // The same guard for the box plot, whose data are not curves and are therefore compared month
    // by month.
    ASSERT_FALSE(shownBoxes.empty());
    for (std::size_t n = 0; n < shownBoxes.size(); ++n) {
      const auto& shownMonths = shownBoxes[n].m_boxes;
      const auto& madeMonths = boxes.GetData()[n].m_boxes;
      ASSERT_EQ(shownMonths.size(), madeMonths.size()) << n;
      for (std::size_t month = 0; month < madeMonths.size(); ++month) {
        EXPECT_EQ(shownMonths[month].nCount, madeMonths[month].nCount) << month;
        EXPECT_EQ(shownMonths[month].fMedian, madeMonths[month].fMedian) << month;
        EXPECT_EQ(shownMonths[month].fLowerQuartile, madeMonths[month].fLowerQuartile) << month;
        EXPECT_EQ(shownMonths[month].fUpperQuartile, madeMonths[month].fUpperQuartile) << month;
        EXPECT_EQ(shownMonths[month].fMaximum, madeMonths[month].fMaximum) << month;
      }
    }
  }
};

TEST_F(PageConfigColumnsStatsTest, TheRowsShowTheWorkbookStatisticsAndKeepThemAfterAnEdit) {
  Deliver();
  ExpectRowsShowTheWorkbookStatistics();

  // Edits refill the edited row; its figures come back.
  Select({1});
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  // Applying the label rewrites the row and with it the cells of the figures. Whether they are put
  // back from kept results or computed again does not matter here, as long as they are right after
  // Deliver.
  Enter(Page::kLabelEditID, QStringLiteral("Relabelled"));
  ASSERT_EQ(Column(1).GetLabel(false), "Relabelled");
  Deliver();
  ExpectRowsShowTheWorkbookStatistics();

  // The other dataset's rows, after a change of dataset.
  m_services.Prompts().AnswerMessageBoxSaying("Do you want to keep your changes to '" + m_pDataset->m_sDatasetID +
                                                  "'?",
                                              EPromptAnswer::Yes);
  CComboBoxOfDatasets* pCombo = m_pDialog->GetDatasetCombo();
  ASSERT_TRUE(pCombo->SelectDatasetID(m_pOther->m_sDatasetID));
  emit pCombo->activated(pCombo->currentIndex());
  // The expectations are built from m_pDataset, so it has to follow the dialog before the rows are
  // compared.
  m_pDataset = m_pOther;
  Deliver();
  ExpectRowsShowTheWorkbookStatistics();
}

// Every ID, label, unit and figure of the list is whole in its column once
// the statistics are in, and a long label typed afterwards gets its room.
TEST_F(PageConfigColumnsStatsTest, TheListShowsEveryTextWholeAfterTheStatisticsAndAnEdit) {
  Deliver();
  // The widths are set when the last figures arrive, so texts may still be cut before Deliver. An
  // empty list of cut texts is the whole expectation.
  EXPECT_EQ(testing::CutListTexts(*m_pDialog), std::vector<std::string>{});
  Select({1});
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  // Longer than the labels before, so the column must widen again after an edit and not just once.
  Enter(Page::kLabelEditID, QStringLiteral("Speed 80 m north-east boom, standard deviation"));
  Deliver();
  EXPECT_EQ(testing::CutListTexts(*m_pDialog), std::vector<std::string>{});
}

// A label edit keeps the figures the rows show; one that cuts the first
// statistics off before the rows got theirs asks for them again.
TEST_F(PageConfigColumnsStatsTest, ALabelEditAfterStatisticsWereCutOffStillFillsEveryRow) {
  Select({1});
  auto* pSwitch = Control<QCheckBox>(Page::kLabelSwitchID);
  for (int nClick = 0; nClick < 2 && pSwitch->checkState() != Qt::Unchecked; ++nClick) {
    pSwitch->click();
  }
  // The figures are computed but not yet delivered when the edit comes.
  m_pPage->WaitForBackgroundWork();
  Enter(Page::kLabelEditID, QStringLiteral("Cut off"));
  Deliver();
  ExpectRowsShowTheWorkbookStatistics();
  // Delivered, they stay through the next label edits.
  for (const QString& label : {QStringLiteral("Kept"), QStringLiteral("Kept again")}) {
    // Now the rows do have figures. A second edit straight after the first shows that they are
    // kept each time and not only once.
    Enter(Page::kLabelEditID, label);
    Deliver();
    ExpectRowsShowTheWorkbookStatistics();
  }
  EXPECT_EQ(Column(1).GetLabel(false), "Kept again");
}

TEST_F(PageConfigColumnsStatsTest, OneSelectedColumnShowsItsThreeGraphsAndSeveralShowNone) {
  const int nSpeed = FirstSpeedRow();
  ASSERT_GE(nSpeed, 0);
  Select({nSpeed});
  Deliver();
  EXPECT_FALSE(m_pPage->GetPDFPlot().isHidden());
  ExpectGraphsOf(Column(nSpeed));

  // Two columns have no common graph. The plots have to be hidden and emptied too, so that old
  // curves do not flash up when they are shown next.
  Select({nSpeed, nSpeed + 1});
  Deliver();
  for (const QWidget* pGraph : std::initializer_list<const QWidget*>{
           &m_pPage->GetPDFPlot(), &m_pPage->GetDiurnalPlot(), &m_pPage->GetBoxPlot()}) {
    EXPECT_TRUE(pGraph->isHidden());
  }
  EXPECT_EQ(m_pPage->GetPDFPlot().GetSeriesCount(), 0u);
  EXPECT_EQ(m_pPage->GetBoxPlot().GetSeriesCount(), 0u);

  // The redraw after an edit fills them at once, with no task delivered.
  Select({nSpeed});
  // No Deliver follows on purpose: RedrawGraphs computes on this thread, so the graphs must be
  // complete when it returns, and the task started by the selection must not change them later.
  m_pPage->RedrawGraphs();
  ExpectGraphsOf(Column(nSpeed));
}

TEST_F(PageConfigColumnsStatsTest, AQuickSuccessionOfSelectionsShowsOnlyTheLastColumnsGraphs) {
  const int nLast = static_cast<int>(Columns().size()) - 1;
  for (int nRow = 0; nRow <= nLast; ++nRow) {
    // Each selection cancels the task of the one before, in whatever state it happens to be,
    // without letting the event loop run in between.
    Select({nRow});
  }
  const int nSpeed = FirstSpeedRow();
  Select({nSpeed});
  // Deliveries left over from the cancelled tasks run here as well; none of them may put its own
  // column's curves into the plots.
  Deliver();
  ExpectGraphsOf(Column(nSpeed));
}

TEST_F(PageConfigColumnsStatsTest, DeletingColumnsWhileTheirStatisticsRunLeavesTheRestShown) {
  const std::vector<std::string> ids = {Column(0).GetID(), Column(1).GetID()};
  Select({0, 1});
  m_services.Prompts().AnswerMessageBoxSaying("Are you sure you want to delete these 2 data columns?",
                                              EPromptAnswer::Yes);
  // No delivery in between: the deletion stops the running tasks.
  Control<QPushButton>(Page::kDeleteColumnsID)->click();
  for (const std::string& id : ids) {
    EXPECT_EQ(m_pDataset->m_pDataFrame->FindColumnByID(id), nullptr) << id;
  }
  Deliver();
  // The rows have moved up by the deletion, so figures kept under the old row numbers would show
  // up as wrong ones here.
  ExpectRowsShowTheWorkbookStatistics();
}

TEST(SplitColumnsPage, TheListKeepsAtLeast500PixelsAndTheAreaGrowsInSteps) {
  struct SCase {
    int m_nWidth;
    int m_nList;
    int m_nArea;
  };
  // At 832 and at 833 the list has 600, and the area takes the extra pixel; from 973 on the area
  // stays at 370 and the list grows. In between, list, area and 2 pixels add up to the width. At
  // 600 both minimums hold, 500 + 230, although that is more than the page has.
  for (const SCase& c : {SCase{600, 500, 230}, SCase{832, 600, 230}, SCase{833, 600, 231}, SCase{972, 600, 370},
                         SCase{973, 601, 370}, SCase{1400, 1028, 370}}) {
    const SColumnsPageSplit split = SplitColumnsPage(c.m_nWidth);
    EXPECT_EQ(split.m_nListWidth, c.m_nList) << c.m_nWidth;
    EXPECT_EQ(split.m_nPropertyWidth, c.m_nArea) << c.m_nWidth;
  }
}

}  // namespace
}  // namespace ui
