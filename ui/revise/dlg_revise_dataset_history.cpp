/*
 * Shows the revisions and notes of one dataset on two pages of an embedded property sheet. A
 * choice in the combo passes the dataset ID to both pages and refreshes them together, so they
 * describe the same dataset. Typed text waits in the notes page until accept() writes it through
 * the changer objects; rejecting writes nothing here. The workbook is held by reference and must
 * outlive the dialog.
 */
#include "ui/revise/dlg_revise_dataset_history.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/revise/page_history_notes.h"
#include "ui/revise/page_history_revisions.h"

namespace ui {
namespace {

constexpr int kHistoryEdgeGap = 6;
constexpr int kHistoryButtonGap = 5;
// A twip is 1/1440 inch, so at 96 dpi, with 15 twips to a pixel, the minimum comes to about 633 by
// 547 pixels.
constexpr int kHistoryMinimumWidthTwips = 9500;
constexpr int kHistoryMinimumHeightTwips = 8200;
constexpr const char* kHistoryWriterPrefix = "This aeolyx file was written by ";

}  // namespace

CDlgReviseDatasetHistory::CDlgReviseDatasetHistory(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgEmbeddedPropertySheet(kTemplateID, kSheetPlaceholderID, pParent),
      m_workbook(workbook),
      m_pcmbDatasets(MakeControlWithID<CComboBoxOfDatasets>(this, kDatasetComboID)),
      m_pWriterText(MakeLabelWithID(this, kWriterTextID, kHistoryWriterPrefix)),
      m_pHelp(MakeButton(this, IDHELP, "Help")),
      m_pClose(MakeButton(this, IDOK, "Close")),
      m_pCancel(MakeButton(this, IDCANCEL, "Cancel")),
      m_pPageRevisions(new CPageHistoryRevisions(workbook)),
      m_pPageNotes(new CPageHistoryNotes(workbook)) {
  setWindowTitle(QStringLiteral("Dataset History"));
  resize(DialogUnitsToPixels(0, 0, 440, 330).size());
  setMinimumSize(utilities::TwipsToPixelsX(kHistoryMinimumWidthTwips), utilities::TwipsToPixelsY(kHistoryMinimumHeightTwips));
  MakeLabelWithID(this, 4934, "Dataset:")->setGeometry(DialogUnitsToPixels(6, 6, 36, 10));
  m_pcmbDatasets->setGeometry(DialogUnitsToPixels(44, 4, 180, 14));
  m_pWriterText->setGeometry(DialogUnitsToPixels(226, 6, 210, 10));
  // Stays hidden until OnInitDialog knows whether the workbook has a file header to name.
  m_pWriterText->hide();
  GetPlaceholder()->setGeometry(DialogUnitsToPixels(4, 20, 432, 286));
  m_pHelp->setGeometry(DialogUnitsToPixels(4, 312, 45, 14));
  m_pClose->setGeometry(DialogUnitsToPixels(390, 312, 45, 14));
  m_pCancel->setGeometry(DialogUnitsToPixels(340, 312, 45, 14));
  // Escape still cancels; the button itself is not offered.
  m_pCancel->hide();
  m_pClose->setDefault(true);
  connect(m_pClose, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  // QComboBox emits activated only for a choice by the user, not for a change made by code, so
  // OnInitDialog has to call OnDatasetChosen itself.
  connect(m_pcmbDatasets, QOverload<int>::of(&QComboBox::activated), this, [this] { OnDatasetChosen(); });
  GetSheet().AddPage(m_pPageRevisions);
  GetSheet().AddPage(m_pPageNotes);
}

CDlgReviseDatasetHistory::~CDlgReviseDatasetHistory() = default;

bool CDlgReviseDatasetHistory::OnInitDialog() {
  const bool bFocus = CDlgEmbeddedPropertySheet::OnInitDialog();
  // The window always opens on the revisions.
  GetSheet().m_strPageSection.clear();
  GetSheet().SetActivePage(0);
  m_pcmbDatasets->FillFromWorkbook(m_workbook, true, false, false);
  if (const aeolyx_engine_lib::SWorkbookFileHeader* pHeader = m_workbook.m_pFileHeader.get()) {
    m_pWriterText->setText(
        QString::fromStdString(kHistoryWriterPrefix + pHeader->m_sMagicText + " " + pHeader->m_sVersionText));
  }
  m_pWriterText->setVisible(m_workbook.m_pFileHeader != nullptr);
  LayoutControls();
  OnDatasetChosen();
  LayoutControls();
  return bFocus;
}

void CDlgReviseDatasetHistory::OnDatasetChosen() {
  const platform::CWaitCursor wait;
  const std::string datasetID = m_pcmbDatasets->GetSelectedDatasetID();
  // Leaves before either page is touched: with an unknown ID both keep their former dataset and
  // the pending note.
  if (m_workbook.GetDataset(datasetID) == nullptr) {
    return;
  }
  m_pPageRevisions->m_strDatasetID = datasetID;
  m_pPageRevisions->OnSetActive();
  m_pPageNotes->m_strDatasetID = datasetID;
  // accept() writes the pending note to the page's current dataset, so text typed for the former
  // one must not survive the switch.
  m_pPageNotes->m_strPendingNote.clear();
  m_pPageNotes->OnSetActive();
  m_pPageNotes->UpdateAddButton();
}

void CDlgReviseDatasetHistory::accept() {
  const platform::CWaitCursor wait;
  {
    // The inner block destroys both changers, the dataset's before the workbook's, before the base
    // class closes the dialog.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    // Takes the ID from the notes page, not from the combo, so the note goes to the dataset it was
    // typed for.
    aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(m_pPageNotes->m_strDatasetID);
    if (pDataset != nullptr && !m_pPageNotes->m_strPendingNote.empty()) {
      aeolyx_engine_lib::CDatasetChanger datasetChanger(*pDataset);
      datasetChanger.AddHistoryNote(m_pPageNotes->m_strPendingNote);
    }
  }
  CDlgEmbeddedPropertySheet::accept();
}

void CDlgReviseDatasetHistory::LayoutControls() {
  // The button row hangs from the bottom edge: a height of 500 and a button of 23 give 500 - 6 -
  // 23 = 471.
  const int nTop = height() - kHistoryEdgeGap - m_pClose->height();
  m_pHelp->move(kHistoryEdgeGap, nTop);
  m_pClose->move(width() - kHistoryEdgeGap - m_pClose->width(), nTop);
  m_pCancel->move(m_pClose->x() - kHistoryButtonGap - m_pCancel->width(), nTop);
  const int nSheetTop = m_pcmbDatasets->geometry().bottom() + 1;
  // The sheet fills the space between combo and buttons: with nTop 471 and nSheetTop 30 it is 471
  // - 6 - 30 = 435 high. The lower bound of 1 keeps the height positive in a very small window.
  GetSheet().setGeometry(kHistoryEdgeGap, nSheetTop, width() - 2 * kHistoryEdgeGap, std::max(1, nTop - kHistoryEdgeGap - nSheetTop));
}

void CDlgReviseDatasetHistory::resizeEvent(QResizeEvent* pEvent) {
  CDlgEmbeddedPropertySheet::resizeEvent(pEvent);
  // A resize can arrive before the sheet is set up; OnInitDialog does the layout for that case.
  if (GetSheet().IsInitialized()) {
    LayoutControls();
  }
}

void RunDatasetHistory(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent) {
  CDlgReviseDatasetHistory dialog(workbook, pParent);
  dialog.m_strPlacementSection = CDlgReviseDatasetHistory::kPlacementSection;
  dialog.DoModal();
}

}  // namespace ui
