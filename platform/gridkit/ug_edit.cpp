#include "platform/gridkit/ug_edit.h"

#include <QKeyEvent>

#include "platform/gridkit/ug_ctrl.h"

namespace platform::gridkit {

CUGEdit::CUGEdit(CUGCtrl& grid, Qt::Alignment alignment, int margin) : QLineEdit(grid.viewport()), m_grid(grid) {
  setAlignment(alignment | Qt::AlignVCenter);
  setTextMargins(margin, 0, margin, 0);
  setFrame(false);
  hide();
}

bool CUGEdit::event(QEvent* pEvent) {
  // The keys that end a cell's edit are the editor's: a shortcut of the
  // window around (an Escape that closes it) never takes them from a cell.
  if (pEvent->type() == QEvent::ShortcutOverride) {
    switch (static_cast<QKeyEvent*>(pEvent)->key()) {
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        pEvent->accept();
        return true;
      default:
        break;
    }
  }
  // The widget base would take Tab to the next control of the window: in
  // a cell it moves to the next cell.
  if (pEvent->type() == QEvent::KeyPress) {
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
      keyPressEvent(pKey);
      return true;
    }
  }
  return QLineEdit::event(pEvent);
}

void CUGEdit::keyPressEvent(QKeyEvent* pEvent) {
  switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      m_grid.FinishEdit(false);
      return;
    case Qt::Key_Escape:
      m_grid.FinishEdit(true);
      return;
    case Qt::Key_Tab: {
      const int col = m_grid.GetCurrentCol();
      const int row = m_grid.GetCurrentRow();
      m_grid.FinishEdit(false);
      if (col + 1 < m_grid.GetNumberOfColumns()) {
        m_grid.GotoCell(col + 1, row);
      }
      return;
    }
    case Qt::Key_Backtab: {
      const int col = m_grid.GetCurrentCol();
      const int row = m_grid.GetCurrentRow();
      m_grid.FinishEdit(false);
      if (col > 0) {
        m_grid.GotoCell(col - 1, row);
      }
      return;
    }
    default:
      QLineEdit::keyPressEvent(pEvent);
  }
}

void CUGEdit::focusOutEvent(QFocusEvent* pEvent) {
  QLineEdit::focusOutEvent(pEvent);
  if (m_grid.GetActiveEditor() == this) {
    m_grid.FinishEdit(false);
  }
}

}  // namespace platform::gridkit
