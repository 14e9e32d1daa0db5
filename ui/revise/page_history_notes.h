#pragma once
// The second page of the dataset history: the dataset's notes, newest
// first, and a box for a new one. A dataset linked to the database keeps
// a single note: the box shows the note that "Update Note" replaces, the
// earliest, so that the text edited is the text written over. Notes are
// written only through a dataset changer.

#include <string>

#include "widgets/dialogs/smart_property_page.h"

class QPlainTextEdit;
class QPushButton;

namespace aeolyx_engine_lib {
class CDataset;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

class CNonSelectEdit;
class cdxCRotBevelLine;

inline constexpr int IDC_NOTES_NEW_LINE = 5176;
inline constexpr int IDC_NOTES_NEW_NOTE = 5584;
inline constexpr int IDC_NOTES_ADD = 1204;
inline constexpr int IDC_NOTES_PREVIOUS_LINE = 5110;
inline constexpr int IDC_NOTES_PREVIOUS = 4136;

class CPageHistoryNotes : public CSmartPropertyPage {
 public:
  static constexpr int kTemplateID = 679;

  explicit CPageHistoryNotes(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent = nullptr);

  int GetHelpContextID() const override { return kTemplateID; }
  // Reloads both boxes.
  bool OnSetActive() override;
  // Enabled with a pending text; "Update Note" for a linked dataset.
  void UpdateAddButton();
  void OnAddNote();
  void LayoutControls();

  CNonSelectEdit& GetNewNoteEdit() const { return *m_pEditNewNote; }
  QPlainTextEdit& GetPreviousNotesEdit() const { return *m_pEditPreviousNotes; }
  QPushButton& GetAddButton() const { return *m_pBtnAddNote; }

  // Written by the window; the pending text is read by it when it closes.
  std::string m_strDatasetID;
  std::string m_strPendingNote;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  const aeolyx_engine_lib::CDataset* GetDataset() const;
  // The pending text (or a linked dataset's note) and the notes into the
  // boxes.
  void LoadBoxes();
  void OnChangeNewNote();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  cdxCRotBevelLine* m_pLineNewNote;
  CNonSelectEdit* m_pEditNewNote;
  QPushButton* m_pBtnAddNote;
  cdxCRotBevelLine* m_pLinePreviousNotes;
  QPlainTextEdit* m_pEditPreviousNotes;
};

}  // namespace ui
