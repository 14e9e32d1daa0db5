// The append settings dialog over real master and appended datasets: its
// automatic links, the links list, the status line and OK, the settings
// file, the controls of the last queued file; its links picture and its
// conflicts dialog.
#include "ui/exchange/dlg_append_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>

#include "engine/editing/modifications/append/append_progress.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/foundation/display/colors.h"
#include "engine/io/workbookfiles/legacy/legacy_archive_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "plotting/data_coverage.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/lists/list_ctrl_discrepancies.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "ui/exchange/diagram_append_links.h"
#include "ui/exchange/dlg_append_conflicts.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDiscrepancy;
using aeolyx_engine_lib::CDiscrepancyList;
using aeolyx_engine_lib::SAeolyxAppendSettings;
using aeolyx_engine_lib::SDataColumnLink;

// Fixture for the dialog tests: SetUp imports a master dataset, Open imports an appended one into
// a second workbook and shows the dialog over both. The tests read m_query back after an action,
// because the dialog writes the chosen links and options into its m_appendSettings. RowTexts,
// Control and AppendedIDs need Open to have run, as they use pointers that are null until then.
class DlgAppendSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pMaster = &testing::ImportAsDataset(m_masterBook, m_parts.Write("master.csv", 1, 60));
  }

  // The appended dataset read from the lines [first, last).
  void Open(std::size_t first, std::size_t last, std::int64_t remaining = 1) {
    m_pAppended = &testing::ImportAsDataset(m_appendedBook, m_parts.Write("appended.csv", first, last));
    m_query.m_pAppendedDataFrame = m_pAppended->m_pDataFrame.get();
    m_query.m_pMasterDataset = m_pMaster;
    m_query.m_nRemainingFiles = remaining;
    m_query.m_sFilePath = m_parts.GetFolder() + "appended.csv";
    // m_appendSettings is not cleared here, so a second Open in one test hands the new dialog the
    // settings left by the first. The new dialog is also built before the old one is destroyed,
    // unless the test resets m_pDialog itself.
    m_pDialog = std::make_unique<CDlgAppendSettings>(m_query, nullptr);
    // QWidget::isVisible is true only when the parents are visible too. Without this call the
    // visibility checks of the tests would fail for controls that are meant to be seen.
    m_pDialog->show();
  }

  std::vector<std::string> RowTexts() const {
    std::vector<std::string> texts;
    for (int nRow = 0; nRow < m_pDialog->GetLinksList()->GetRowCount(); ++nRow) {
      texts.push_back(m_pDialog->GetLinksList()->GetRowCombo(nRow)->currentText().toStdString());
    }
    return texts;
  }
  QWidget* Control(int nID) const { return FindControl(*m_pDialog, nID); }
  // The stored columns: calculated ones are not appended.
  std::vector<std::string> AppendedIDs() const {
    return aeolyx_engine_lib::CDataFrameQuery(m_pAppended->m_pDataFrame.get()).GetAllColumnIDs();
  }

  testing::CTestApplicationServices m_services;
  testing::CMastFileParts m_parts;
  aeolyx_engine_lib::CWorkbook m_masterBook;
  aeolyx_engine_lib::CWorkbook m_appendedBook;
  aeolyx_engine_lib::CDataset* m_pMaster = nullptr;
  aeolyx_engine_lib::CDataset* m_pAppended = nullptr;
  aeolyx_engine_lib::SAppendSettingsQuery m_query;
  // Members are destroyed from the last to the first, so the dialog goes before the query, the
  // workbooks and the services it was built on. It has to stay the last member.
  std::unique_ptr<CDlgAppendSettings> m_pDialog;
};

TEST_F(DlgAppendSettingsTest, EmptyLinksBecomeTheLinksOfMatchingColumnIDs) {
  Open(60, 100);
  EXPECT_EQ(RowTexts(), AppendedIDs()) << "each row shows the master column of its ID";
  ASSERT_EQ(m_query.m_appendSettings.m_aDataColumnLinks.size(), AppendedIDs().size());
  // A link names the appended column first and the master column second.
  EXPECT_EQ(m_query.m_appendSettings.m_aDataColumnLinks.front(), SDataColumnLink("Spd80mN", "Spd80mN"));
  EXPECT_EQ(m_pDialog->GetStatusLevel(), 0) << m_pDialog->GetStatusMessage();
  EXPECT_TRUE(Control(IDOK)->isEnabled());
  EXPECT_NE(m_pDialog->GetPORText().find("(POR "), std::string::npos);
  EXPECT_NE(m_pDialog->GetPORText().find("     Timestep "), std::string::npos);
}

// The strip shows the master's whole range and the appended one, each as
// one solid row, the appended range on the master's wall clock.
TEST_F(DlgAppendSettingsTest, TheCoverageStripShowsTheMasterAndTheAppendedRange) {
  // In the first case the master has no UTC offset, in the second it has 120 minutes; the start of
  // the appended row must carry the same value both times.
  const struct {
    const char* m_pszCase;
    std::optional<std::int32_t> m_oiMasterOffset;
  } cases[] = {{"same zone", std::nullopt}, {"master two hours east", 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_pszCase);
    aeolyx_engine_lib::CDataFrame& master = *m_pMaster->m_pDataFrame;
    aeolyx_engine_lib::SDateTime reference = master.GetReferenceDate();
    reference.m_oiUTCOffsetMinutes = c.m_oiMasterOffset;
    master.SetTimeContext(aeolyx_engine_lib::CTimeContext(reference, master.GetTimeStep()));
    master.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_crColor = 0x3060C0;
    Open(60, 100);
    plotting::CDataCoverage* pStrip = m_pDialog->GetCoverage();
    ASSERT_NE(pStrip, nullptr);
    EXPECT_EQ(pStrip, Control(IDC_APPEND_COVERAGE));
    ASSERT_EQ(pStrip->GetRowCount(), 2);
    const std::string nickname = master.GetMetadata().m_sNickname;
    ASSERT_FALSE(nickname.empty());
    EXPECT_EQ(pStrip->GetRowName(0), "Master dataset (" + nickname + ")");
    EXPECT_EQ(pStrip->GetRowName(1), "Appended dataset");
    EXPECT_EQ(pStrip->GetRowColor(0), 0x3060C0u);
    EXPECT_EQ(pStrip->GetRowColor(1), utilities::GetAccentColor(0x3060C0));
    EXPECT_NE(pStrip->GetRowColor(1), pStrip->GetRowColor(0));
    const aeolyx_engine_lib::CDateRange masterRange(master);
    // This refers to a row of the current dialog's strip and holds only until the next Open
    // replaces the dialog.
    const aeolyx_engine_lib::CDateRange& appendedRow = pStrip->GetRows()[1]->m_drRowRange;
    EXPECT_TRUE(pStrip->GetRows()[0]->m_drRowRange == masterRange);
    EXPECT_EQ(appendedRow.GetStart().m_oiUTCOffsetMinutes, c.m_oiMasterOffset);
    // Taking over the master's offset must not shift the data: the start is 0 away from the
    // appended frame's own start, and the next check compares the lengths.
    EXPECT_EQ(date_time_functions::GetDifference(appendedRow.GetStart(), m_pAppended->m_pDataFrame->GetStart()), 0);
    EXPECT_EQ(date_time_functions::GetDifference(appendedRow.GetEnd(), appendedRow.GetStart()),
              date_time_functions::GetDifference(aeolyx_engine_lib::CDateRange(*m_pAppended->m_pDataFrame).GetEnd(),
                                                 m_pAppended->m_pDataFrame->GetStart()));
    // The strip spans both rows and stretches with the dialog.
    EXPECT_TRUE(pStrip->m_drRange.GetStart() == masterRange.GetStart());
    EXPECT_GT(pStrip->width(), m_pDialog->width() / 2);
  }
}

TEST_F(DlgAppendSettingsTest, NewColumnForAnIDTheMasterHasMakesAUniqueID) {
  Open(60, 100);
  CComboBoxOfColumns* pRow = m_pDialog->GetLinksList()->GetRowCombo(0);
  ASSERT_TRUE(pRow->SelectSpecialOption(CDlgAppendSettings::kNewColumnOptionID));
  m_pDialog->OnComboBoxListSelChange(0);
  const std::string newID = m_query.m_appendSettings.m_aDataColumnLinks.at(0).m_idMasterColumn;
  // The master is asked again after the choice and still gives the same ID. That holds only while
  // choosing a new column leaves the master frame itself unchanged.
  EXPECT_EQ(newID, m_pMaster->m_pDataFrame->MakeUniqueColumnID("Spd80mN"));
  EXPECT_NE(newID, "Spd80mN");
  EXPECT_EQ(RowTexts().front(), "<new column>");
  // The master column set free is offered again, and the picture shows the
  // new column.
  EXPECT_EQ(m_pDialog->GetDiagram()->GetNewColumns(), std::vector<std::string>{newID});
  EXPECT_EQ(m_pDialog->GetDiagram()->GetAppendedBoxColor(0), CDiagramAppendLinks::kNewColumnColor);
}

TEST_F(DlgAppendSettingsTest, OverlappingDataCannotBeAcceptedUntilAnOptionResolvesIt) {
  Open(50, 100);
  EXPECT_EQ(m_pDialog->GetStatusLevel(), 2) << m_pDialog->GetStatusMessage();
  EXPECT_FALSE(Control(IDOK)->isEnabled());
  EXPECT_TRUE(Control(IDC_APPEND_FRAME_TIME_SERIES)->isVisible());
  EXPECT_FALSE(Control(IDC_APPEND_TIME_SERIES_WARN)->isEnabled()) << "stop and report error warns of nothing";
  // OK does nothing while the file cannot be appended.
  m_pDialog->accept();
  EXPECT_TRUE(m_pDialog->isVisible());

  auto* pTimeSeries = static_cast<CComboBoxOfIntegers*>(Control(IDC_APPEND_TIME_SERIES));
  ASSERT_TRUE(pTimeSeries->SelectItemData(5));
  // QComboBox emits activated only for a choice made by the user, so after a selection in code the
  // test emits it by hand to make the dialog react.
  emit pTimeSeries->activated(pTimeSeries->currentIndex());
  EXPECT_EQ(m_pDialog->GetStatusLevel(), 1) << m_pDialog->GetStatusMessage();
  EXPECT_NE(m_pDialog->GetStatusMessage().find("resolved with warnings"), std::string::npos);
  EXPECT_TRUE(Control(IDOK)->isEnabled());
  EXPECT_FALSE(Control(IDC_APPEND_FRAME_TIME_SERIES)->isVisible());
  EXPECT_TRUE(Control(IDC_APPEND_TIME_SERIES_WARN)->isEnabled());
  // The item data of the combo box is the numeric value of the stored option, so the 5 selected
  // above comes back here.
  EXPECT_EQ(static_cast<int>(m_query.m_appendSettings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption), 5);
}

TEST_F(DlgAppendSettingsTest, LinksByPositionSurviveALoadAndSaveOfTheSettingsFile) {
  Open(60, 100);
  const std::string loaded = m_parts.GetFolder() + "by_position.aas";
  SAeolyxAppendSettings stored;
  // The first field of a link may be a position among the appended columns instead of an ID. The
  // first two links are crossed: position 0 is Spd80mN and goes to Spd80mS, so matching by equal
  // IDs would give different rows. The fourth column has no link and becomes "<ignore>".
  stored.m_aDataColumnLinks = {{"0", "Spd80mS"}, {"1", "Spd80mN"}, {"2", "Spd60mN"}};
  ASSERT_TRUE(aeolyx_engine_lib::SaveTextArchiveFile(loaded, stored, {}));
  // The answer is queued before the click, because the file is asked for before click() returns.
  m_services.Prompts().AnswerOpenFiles({loaded});
  qobject_cast<QPushButton*>(Control(IDC_APPEND_LOAD_SETTINGS))->click();
  const std::vector<std::string> rows = RowTexts();
  EXPECT_EQ((std::vector<std::string>{rows[0], rows[1], rows[2], rows[3]}),
            (std::vector<std::string>{"Spd80mS", "Spd80mN", "Spd60mN", "<ignore>"}));

  const std::string saved = m_parts.GetFolder() + "saved.json";
  m_services.Prompts().AnswerSaveFile(saved);
  qobject_cast<QPushButton*>(Control(IDC_APPEND_SAVE_SETTINGS))->click();
  SAeolyxAppendSettings reread;
  ASSERT_TRUE(aeolyx_engine_lib::LoadTextArchiveFile(saved, reread, {}));
  // Saving writes one link for each appended column, with its ID in place of the position: {"0",
  // "Spd80mS"} comes back as Spd80mN to Spd80mS, and the ignored fourth column as a link with an
  // empty master ID.
  ASSERT_EQ(reread.m_aDataColumnLinks.size(), AppendedIDs().size());
  EXPECT_EQ(reread.m_aDataColumnLinks[0], SDataColumnLink("Spd80mN", "Spd80mS"));
  EXPECT_EQ(reread.m_aDataColumnLinks[1], SDataColumnLink("Spd80mS", "Spd80mN"));
  EXPECT_EQ(reread.m_aDataColumnLinks[2], SDataColumnLink("Spd60mN", "Spd60mN"));
  EXPECT_EQ(reread.m_aDataColumnLinks[3], SDataColumnLink("Spd60mS", ""));

  // A file that is no settings file changes nothing and says so.
  const std::string damaged = m_parts.WriteText("damaged.aas", "<?xml version=\"1.0\"?><other/>");
  m_services.Prompts().AnswerOpenFiles({damaged});
  m_services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  qobject_cast<QPushButton*>(Control(IDC_APPEND_LOAD_SETTINGS))->click();
  EXPECT_EQ(m_services.Prompts().GetQuestions().back().strText, "Aeolyte could not read the settings file.");
  EXPECT_EQ(RowTexts(), rows);
}

// An older version's side file names master columns by position, or by
// the appended column's own label for position -1; its first choice is the
// time-series conflict's.
TEST_F(DlgAppendSettingsTest, LoadSettingsReadsTheSideFileOfAnOlderVersion) {
  Open(60, 100);
  std::vector<std::string> masterIDs;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : m_pMaster->m_pDataFrame->GetColumns()) {
    masterIDs.push_back(pColumn->GetID());
  }
  ASSERT_GE(masterIDs.size(), 3U);
  LegacyFileOpen::testing::CLegacyWriter older;
  older.Text("AeolyteDataSetAppendSettings").I32(1).I32(3);
  // Three pairs of position and label. Position 2 gives masterIDs[2] and position 0 gives
  // masterIDs[0], so the labels "first" and "second" play no part; -1 falls back to the label,
  // here masterIDs[1].
  older.I32(2).Text("first").I32(0).Text("second").I32(-1).Text(masterIDs[1]);
  // The file numbers its choices differently from the dialog: the leading 3 must arrive as option
  // 5, which the last check confirms.
  older.I32(3).I32(0).I32(0);
  const std::string path = m_parts.WriteText("older.aas", older.Bytes());
  m_services.Prompts().AnswerOpenFiles({path});
  const std::size_t asked = m_services.Prompts().GetQuestions().size();
  qobject_cast<QPushButton*>(Control(IDC_APPEND_LOAD_SETTINGS))->click();
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), asked + 1) << "the file dialog, no message";
  const std::vector<std::string> rows = RowTexts();
  ASSERT_GE(rows.size(), 4U);
  EXPECT_EQ((std::vector<std::string>{rows[0], rows[1], rows[2], rows[3]}),
            (std::vector<std::string>{masterIDs[2], masterIDs[0], masterIDs[1], "<ignore>"}));
  EXPECT_EQ(static_cast<int>(m_query.m_appendSettings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption), 5);
}

TEST_F(DlgAppendSettingsTest, TheLastQueuedFileHasNoSkipAndNoRemainingFilesChoice) {
  // The third argument is the number of files still queued: 0 hides both controls, while the 3
  // further down appears in the text of the check box.
  Open(60, 100, 0);
  EXPECT_FALSE(Control(IDC_APPEND_SKIP_FILE)->isVisible());
  EXPECT_FALSE(Control(IDC_APPEND_APPLY_TO_REMAINING)->isVisible());
  EXPECT_EQ(Control(IDCANCEL)->toolTip().toStdString(), "Cancel the append process");

  // Without this, Open would build the second dialog while the first one still exists over the
  // same m_query.
  m_pDialog.reset();
  Open(60, 100, 3);
  EXPECT_TRUE(Control(IDC_APPEND_SKIP_FILE)->isVisible());
  EXPECT_EQ(qobject_cast<QCheckBox*>(Control(IDC_APPEND_APPLY_TO_REMAINING))->text().toStdString(),
            "Apply these settings to the 3 remaining queued files");
  EXPECT_EQ(Control(IDCANCEL)->toolTip().toStdString(),
            "Cancel the append process and do not attempt to append the remaining queued files");
}

TEST_F(DlgAppendSettingsTest, PresetsReplaceEveryLink) {
  Open(60, 100);
  // The presets run one after another on the same dialog, each starting from the links the one
  // before it left, so a preset that merged instead of replacing would show up here.
  qobject_cast<QPushButton*>(Control(IDC_APPEND_PRESET_NONE))->click();
  for (const std::string& text : RowTexts()) {
    EXPECT_EQ(text, "<ignore>");
  }
  EXPECT_TRUE(m_pDialog->GetDiagram()->GetArrows().empty());
  qobject_cast<QPushButton*>(Control(IDC_APPEND_PRESET_STRAIGHT))->click();
  EXPECT_EQ(RowTexts(), AppendedIDs());
  qobject_cast<QPushButton*>(Control(IDC_APPEND_PRESET_ALL_NEW))->click();
  EXPECT_EQ(RowTexts().front(), "<new column>");
  EXPECT_EQ(m_query.m_appendSettings.m_aDataColumnLinks.front().m_idMasterColumn,
            m_pMaster->m_pDataFrame->MakeUniqueColumnID("Spd80mN"));
}

TEST(DlgAppendSettingsStatus, TheStatusLineFollowsTheWorstConflict) {
  // A case lists conflicts as pairs of kind and state, says whether they are marked, and gives the
  // level and text expected. The worst state decides: 150 next to 110 gives level 3 and is counted
  // as one conflict, not two.
  struct SCase {
    std::vector<std::pair<std::int32_t, std::int32_t>> kindsAndStates;
    bool bWarned;
    int nLevel;
    std::string message;
  };
  const std::string cannot = " You cannot append this file. For details click Conflicts.";
  // For unresolved conflicts the wording depends on the kinds: one kind occurring twice is counted
  // and named, two kinds are both named, and three kinds give only the count.
  const std::vector<SCase> cases = {
      {{{4, 150}, {3, 150}}, false, 3, "2 unresolvable conflicts." + cannot},
      {{{4, 150}, {3, 110}}, false, 3, "This file has an unresolvable conflict with the master dataset." + cannot},
      {{{5, 140}, {1, 140}}, false, 2, "Unresolved conflicts of type 'dataset properties' and 'flag properties'. Please "
                                       "adjust those settings."},
      {{{4, 140}, {4, 140}}, false, 2, "2 unresolved time series data conflicts. Please adjust those settings."},
      {{{4, 140}, {3, 140}, {1, 140}}, false, 2, "3 unresolved conflicts. Please adjust settings. For details click Conflicts."},
      {{{4, 110}}, true, 1, "1 conflict resolved with warnings. For details click Conflicts."},
      {{{4, 111}, {3, 10}}, false, 0, ""},
  };
  for (const SCase& test : cases) {
    CDiscrepancyList list;
    for (const auto& [nKind, nState] : test.kindsAndStates) {
      list.AddDiscrepancy(nKind, "Spd80mN", "values", "1", "2", nState);
      list.GetDiscrepancies().back().m_bMarked = test.bWarned;
    }
    EXPECT_EQ(CDlgAppendSettings::MakeStatus(list), std::make_pair(test.nLevel, test.message));
  }
}

TEST(DiagramAppendLinks, BoxesColoursAndArrowsFollowTheLinks) {
  CDiagramAppendLinks diagram;
  diagram.resize(400, 300);
  SAeolyxAppendSettings settings;
  // a goes to a master column, b is ignored, and c goes to NEW, which is not among the master
  // columns A and B and so becomes a third row on the right. B keeps its row but gets no arrow.
  settings.m_aDataColumnLinks = {{"a", "A"}, {"b", ""}, {"c", "NEW"}};
  // These colours hold blue in the high byte and red in the low one, so 0xFF0000 is drawn as
  // QColor(0, 0, 255).
  const std::uint32_t blue = 0xFF0000;
  diagram.Update({"a", "b", "c"}, {"A", "B"}, settings, {{"A", blue}, {"B", 0x00FF00}});
  // The diagram itself is never shown, so isVisible would be false in any case; isVisibleTo tells
  // whether the bar would appear together with its parent.
  EXPECT_FALSE(diagram.GetScrollBar()->isVisibleTo(&diagram));
  EXPECT_EQ(diagram.GetRightHandRows(), (std::vector<std::string>{"A", "B", "NEW"}));
  EXPECT_EQ(diagram.GetArrows(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 2}}));
  EXPECT_EQ(diagram.GetAppendedBoxColor(0), blue);
  EXPECT_EQ(diagram.GetAppendedBoxColor(1), CDiagramAppendLinks::kNeutralColor) << "ignored";
  EXPECT_EQ(diagram.GetAppendedBoxColor(2), CDiagramAppendLinks::kNewColumnColor);
  // The corners are inclusive: x from 248 to 397 makes 150 pixels, y from 15 to 33 makes 19.
  EXPECT_EQ(diagram.GetRightHandBox(0), QRect(QPoint(400 - 2 - 150, 15), QPoint(400 - 3, 33)));
  // The picture: the inside of the first appended box in the master's
  // colour, the second neutral.
  const QImage picture = diagram.RenderContent().toImage();
  EXPECT_EQ(picture.pixelColor(diagram.GetAppendedBox(0).center()), QColor(0, 0, 255));
  EXPECT_EQ(picture.pixelColor(diagram.GetAppendedBox(1).center()), QColor(234, 234, 234));
  EXPECT_EQ(picture.pixelColor(diagram.GetRightHandBox(2).center()), QColor(255, 249, 229));

  // More rows than fit: the scroll bar shows and the right column moves
  // 16 pixels left.
  std::vector<std::string> many;
  for (int i = 0; i < 30; ++i) {
    many.push_back("c" + std::to_string(i));
  }
  diagram.Update(many, {"A", "B"}, settings, {});
  EXPECT_TRUE(diagram.GetScrollBar()->isVisibleTo(&diagram));
  // The right edge was 397 without the bar and is 381 with it.
  EXPECT_EQ(diagram.GetRightHandBox(0).right(), 400 - 3 - 16);
  EXPECT_EQ(diagram.GetScrollBar()->maximum(), diagram.GetContentHeight() - 300);
}

TEST(DlgAppendConflicts, FiltersByKindAndByResolution) {
  testing::CTestApplicationServices services;
  CDiscrepancyList list;
  list.AddDiscrepancy(4, "Spd80mN", "values", "1", "2", CDiscrepancy::UNRESOLVED);
  list.AddDiscrepancy(4, "Spd80mS", "values", "1", "2", CDiscrepancy::DISCREPANCY);
  list.AddDiscrepancy(3, "Spd80mN", "height", "80", "81", CDiscrepancy::RESOLVED_LHS);
  // The dialog gets the list by address. The list is declared first, so it is destroyed after the
  // dialog.
  CDlgAppendConflicts dialog(&list, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.GetList()->GetItemCount(), 1) << "only the unresolved one";

  // The box starts checked, so this click turns the filter off and all three entries show.
  dialog.GetUnresolvedOnlyBox()->click();
  EXPECT_EQ(dialog.GetList()->GetItemCount(), 3);
  dialog.GetKindCombo()->SelectItemData(4);
  // The signal is again emitted by hand, as the selection was made in code. Only the two entries
  // of kind 4 then remain.
  emit dialog.GetKindCombo()->activated(dialog.GetKindCombo()->currentIndex());
  ASSERT_EQ(dialog.GetList()->GetItemCount(), 2);
  EXPECT_EQ(dialog.GetList()->GetItemText(1, 6).toStdString(), "Minor discrepancy");

  CDiscrepancyList settled;
  // The list is not empty, but its one entry is resolved, so the starting filter shows nothing.
  settled.AddDiscrepancy(3, "Spd80mN", "height", "80", "81", CDiscrepancy::RESOLVED_RHS);
  CDlgAppendConflicts empty(&settled, nullptr);
  empty.show();
  EXPECT_EQ(empty.GetList()->GetItemCount(), 0);
}

}  // namespace
}  // namespace ui
