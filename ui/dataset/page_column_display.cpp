/*
 * Gives the settings pages their common start-up, a deferred message to the dialog, and helpers
 * for lists that keep a selected row. On initialization the base page is set up first, then the
 * settings are loaded into the controls, and only then are the control states worked out.
 */
#include "ui/dataset/page_column_display.h"

#include <QApplication>
#include <QListWidget>
#include <QMetaObject>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "widgets/control_ids.h"
#include "ui/dataset/dlg_column_display_settings.h"

namespace ui {

CPageColumnDisplay::CPageColumnDisplay(int nTemplateID, const char* szCaption,
                                       aeolyx_engine_lib::CColumnDisplaySettings& settings, bool bReadOnly,
                                       CDlgColumnDisplaySettings& dialog)
    : CSmartPropertyPage(nTemplateID), m_settings(settings), m_bReadOnly(bReadOnly), m_dialog(dialog) {
  setWindowTitle(QString::fromUtf8(szCaption));
}

bool CPageColumnDisplay::OnInitDialog() {
  CSmartPropertyPage::OnInitDialog();
  m_bCreated = true;
  LoadData();
  UpdateControlStates();
  return true;
}

void CPageColumnDisplay::NotifyDialog() {
  // The lambda holds the dialog pointer, not the page, and the dialog is also the context object,
  // so a queued call is dropped if the dialog is destroyed first.
  QMetaObject::invokeMethod(
      &m_dialog, [pDialog = &m_dialog] { pDialog->UpdateStatus(false); }, Qt::QueuedConnection);
}

QPushButton* MakeMoveButton(QWidget* pParent, int nID, bool bUp) {
  QPushButton* pButton = MakeButton(pParent, nID, bUp ? "Up" : "Dn");
  pButton->setIcon(QApplication::style()->standardIcon(bUp ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
  return pButton;
}

void FillListWithSelection(QListWidget& list, const std::vector<std::pair<std::string, int>>& items, int nSelection) {
  const QSignalBlocker blocker(list);
  list.clear();
  for (const auto& [text, data] : items) {
    // Passing the list as parent appends the item and gives the list ownership.
    auto* pItem = new QListWidgetItem(QString::fromStdString(text), &list);
    pItem->setData(Qt::UserRole, data);
  }
  // A remembered row that no longer exists clears the selection: row 5 of 3 items becomes -1.
  list.setCurrentRow(nSelection >= 0 && nSelection < list.count() ? nSelection : -1);
}

int GetListSelection(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.front());
}

}  // namespace ui
