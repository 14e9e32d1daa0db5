/*
 * Edits and lists a dataset's notes. The text in the new-note box is mirrored in m_strPendingNote
 * at each change, and this copy, not the box, decides whether the button is enabled and what is
 * written. Stored text uses "\r\n" and the boxes use "\n", so text is converted on its way in and
 * out. LoadBoxes runs on activation and after a note is written, and everything on show follows
 * from it.
 */
#include "ui/revise/page_history_notes.h"

#include <QPushButton>
#include <QResizeEvent>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/window_layout.h"
#include "ui/revise/non_select_edit.h"

namespace ui {
namespace {

constexpr int kNotesEdgeGap = 6;
constexpr const char* kNoteLineBreak = "\r\n";

QString NoteBoxText(const std::string& text) {
  // The box shows the stored line breaks as it would a typed Return.
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

}  // namespace

CPageHistoryNotes::CPageHistoryNotes(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CSmartPropertyPage(kTemplateID, pParent),
      m_workbook(workbook),
      m_pLineNewNote(MakeControlWithID<cdxCRotBevelLine>(this, IDC_NOTES_NEW_LINE)),
      m_pEditNewNote(MakeControlWithID<CNonSelectEdit>(this, IDC_NOTES_NEW_NOTE)),
      m_pBtnAddNote(MakeButton(this, IDC_NOTES_ADD, "Add Note")),
      m_pLinePreviousNotes(MakeControlWithID<cdxCRotBevelLine>(this, IDC_NOTES_PREVIOUS_LINE)),
      m_pEditPreviousNotes(MakeControlWithID<QPlainTextEdit>(this, IDC_NOTES_PREVIOUS)) {
  setWindowTitle(QStringLiteral("Notes"));
  m_pLineNewNote->setText(QStringLiteral("New note"));
  m_pLinePreviousNotes->setText(QStringLiteral("Previous notes"));
  m_pEditNewNote->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_pEditPreviousNotes->setReadOnly(true);
  resize(DialogUnitsToPixels(0, 0, 500, 300).size());
  // LayoutControls starts from these places: it keeps the tops of the first line and the new-note
  // box and shifts what lies below by the change in that box's height.
  m_pLineNewNote->setGeometry(DialogUnitsToPixels(4, 4, 490, 10));
  m_pEditNewNote->setGeometry(DialogUnitsToPixels(8, 16, 484, 70));
  m_pBtnAddNote->setGeometry(DialogUnitsToPixels(210, 90, 80, 14));
  m_pLinePreviousNotes->setGeometry(DialogUnitsToPixels(4, 108, 490, 10));
  m_pEditPreviousNotes->setGeometry(DialogUnitsToPixels(8, 120, 484, 174));
  connect(m_pEditNewNote, &QPlainTextEdit::textChanged, this, [this] { OnChangeNewNote(); });
  connect(m_pBtnAddNote, &QPushButton::clicked, this, [this] { OnAddNote(); });
}

const aeolyx_engine_lib::CDataset* CPageHistoryNotes::GetDataset() const {
  return m_workbook.GetDataset(m_strDatasetID);
}

bool CPageHistoryNotes::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  LayoutControls();
  UpdateAddButton();
  return true;
}

bool CPageHistoryNotes::OnSetActive() {
  LoadBoxes();
  return CSmartPropertyPage::OnSetActive();
}

void CPageHistoryNotes::LoadBoxes() {
  // Copied before the box is touched, because setting the box's text makes OnChangeNewNote
  // overwrite m_strPendingNote. For a linked dataset the stored note takes the place of this copy.
  std::string newNote = m_strPendingNote;
  std::string previous;
  if (const aeolyx_engine_lib::CDataset* pDataset = GetDataset()) {
    if (pDataset->m_pDatabaseLink) {
      // The changer replaces the earliest note: that is the one to edit.
      const auto& notes = pDataset->m_esUserNotes.GetEvents();
      newNote = notes.empty() ? std::string() : notes.begin()->second;
    } else {
      // Stays empty for a linked dataset, whose note is in the upper box instead.
      previous = pDataset->GetUserNotesText(kNoteLineBreak);
    }
  }
  m_pEditPreviousNotes->setPlainText(NoteBoxText(previous));
  // The change notification reads the box back into the pending text.
  m_pEditNewNote->setPlainText(NoteBoxText(newNote));
  // Called directly as well, so the pending text and the button are right whether or not setting
  // the text raised the signal.
  OnChangeNewNote();
}

void CPageHistoryNotes::OnChangeNewNote() {
  // The reverse of NoteBoxText: "a\nb" in the box becomes "a\r\nb". As the box holds plain "\n", a
  // note that is loaded and saved again does not gain extra carriage returns.
  m_strPendingNote = m_pEditNewNote->toPlainText().replace(QStringLiteral("\n"), QString::fromLatin1(kNoteLineBreak)).toStdString();
  UpdateAddButton();
}

void CPageHistoryNotes::UpdateAddButton() {
  // The text alone decides; a missing dataset does not disable the button, so OnAddNote checks for
  // it.
  m_pBtnAddNote->setEnabled(!m_strPendingNote.empty());
  const aeolyx_engine_lib::CDataset* pDataset = GetDataset();
  m_pBtnAddNote->setText(pDataset != nullptr && pDataset->m_pDatabaseLink ? QStringLiteral("Update Note")
                                                                          : QStringLiteral("Add Note"));
}

void CPageHistoryNotes::OnAddNote() {
  // Reads the box once more, so that what is written is the text on show.
  OnChangeNewNote();
  aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
  aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(m_strDatasetID);
  if (pDataset == nullptr) {
    return;
  }
  aeolyx_engine_lib::CDatasetChanger datasetChanger(*pDataset);
  datasetChanger.AddHistoryNote(m_strPendingNote);
  // Emptied before LoadBoxes, which would otherwise put the note just added back into the box as a
  // new one.
  m_strPendingNote.clear();
  const platform::CWaitCursor wait;
  LoadBoxes();
}

void CPageHistoryNotes::LayoutControls() {
  const QRect client = rect();
  for (cdxCRotBevelLine* pLine : {m_pLineNewNote, m_pLinePreviousNotes}) {
    QRect line = pLine->geometry();
    line.setRight(client.right() - 3);
    pLine->setGeometry(line);
  }
  QRect newNote = m_pEditNewNote->geometry();
  // Taken before the height changes. If the box grows from 120 to 150 pixels, nMove is 30 and the
  // controls below go down by 30; a second call at the same size gives 0 and moves nothing.
  const int nOldBottom = newNote.bottom();
  newNote.setRight(client.right() - kNotesEdgeGap);
  newNote.setHeight(client.height() / 4);
  m_pEditNewNote->setGeometry(newNote);
  const int nMove = newNote.bottom() - nOldBottom;
  m_pBtnAddNote->move((client.width() - m_pBtnAddNote->width()) / 2, m_pBtnAddNote->y() + nMove);
  m_pLinePreviousNotes->move(m_pLinePreviousNotes->x(), m_pLinePreviousNotes->y() + nMove);
  QRect previous = m_pEditPreviousNotes->geometry();
  previous.setLeft(newNote.left());
  previous.setRight(newNote.right());
  // setTop leaves the bottom edge where it is, so this changes the height, and the bottom is then
  // set from the page's edge.
  previous.setTop(previous.top() + nMove);
  previous.setBottom(client.bottom() - kNotesEdgeGap);
  m_pEditPreviousNotes->setGeometry(previous);
  update();
}

void CPageHistoryNotes::resizeEvent(QResizeEvent* pEvent) {
  CSmartPropertyPage::resizeEvent(pEvent);
  LayoutControls();
}

}  // namespace ui
