#pragma once
// The kit's in-place editor: a line edit over the cell being edited. Enter
// and Tab confirm (Tab then moves one column on, Shift+Tab one back, never
// out of the grid), Escape cancels the cell's edit alone (no shortcut of
// the window takes these keys from it), and leaving the editor confirms.

#include <QLineEdit>

namespace platform::gridkit {

class CUGCtrl;

class CUGEdit : public QLineEdit {
 public:
  // Created hidden inside the grid's cell area; Qt::AlignRight for a
  // right-aligned editor.
  CUGEdit(CUGCtrl& grid, Qt::Alignment alignment, int margin);

  CUGCtrl& GetGrid() const { return m_grid; }

 protected:
  bool event(QEvent* pEvent) override;
  void keyPressEvent(QKeyEvent* pEvent) override;
  void focusOutEvent(QFocusEvent* pEvent) override;

 private:
  CUGCtrl& m_grid;
};

}  // namespace platform::gridkit
