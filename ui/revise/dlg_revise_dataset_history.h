#pragma once
// The dataset history: the revisions and the notes of one of the
// workbook's active datasets, on two pages, and which program wrote the
// open workbook file. "Close" stores a note typed but not yet added;
// Escape leaves it.

#include <string>

#include "widgets/dialogs/embedded_property_sheet.h"

class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CComboBoxOfDatasets;
class CPageHistoryNotes;
class CPageHistoryRevisions;

class CDlgReviseDatasetHistory : public CDlgEmbeddedPropertySheet {
 public:
  static constexpr int kTemplateID = 542;
  static constexpr int kDatasetComboID = 2760;
  static constexpr int kWriterTextID = 5001;
  static constexpr int kSheetPlaceholderID = 6686;
  // The opener keeps the placement under the key of the configure-dataset
  // dialog.
  static constexpr const char* kPlacementSection = "WindowPlacement-ConfigDataset";

  CDlgReviseDatasetHistory(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CDlgReviseDatasetHistory() override;

  int GetHelpContextID() const override { return kTemplateID; }

  CComboBoxOfDatasets& GetDatasetCombo() const { return *m_pcmbDatasets; }
  CPageHistoryRevisions& GetRevisionsPage() const { return *m_pPageRevisions; }
  CPageHistoryNotes& GetNotesPage() const { return *m_pPageNotes; }
  QLabel& GetWriterText() const { return *m_pWriterText; }

  // The chosen dataset to both pages; a pending note is dropped.
  void OnDatasetChosen();
  void accept() override;

 protected:
  bool OnInitDialog() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void LayoutControls();

  aeolyx_engine_lib::CWorkbook& m_workbook;
  CComboBoxOfDatasets* m_pcmbDatasets;
  QLabel* m_pWriterText;
  QPushButton* m_pHelp;
  QPushButton* m_pClose;
  QPushButton* m_pCancel;
  CPageHistoryRevisions* m_pPageRevisions;
  CPageHistoryNotes* m_pPageNotes;
};

// View > Dataset History: the window over the view. An undo tells the main
// frame itself; nothing follows the window.
void RunDatasetHistory(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);

}  // namespace ui
