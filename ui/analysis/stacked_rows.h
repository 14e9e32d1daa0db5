#pragma once
// The rows of a settings column placed one under the other: a row whose
// controls are all hidden takes no room, so the rows below it move up to
// close the gap, and move back down when it shows again.

#include <vector>

class QWidget;

namespace ui {

class CStackedRows {
 public:
  // The next row from the top, nHeight high with the space to the next row.
  // The controls' present tops fix their places within the row, which
  // begins at the top of its highest control.
  void AddRow(const std::vector<QWidget*>& controls, int nHeight);

  // Places the shown rows (those with a control shown within the parent)
  // under each other from nTop; only the controls' tops change. Answers
  // the bottom of the last row placed.
  int Stack(const QWidget& parent, int nTop) const;

 private:
  struct SControl {
    QWidget* m_pControl;
    int m_nOffset;
  };
  struct SRow {
    std::vector<SControl> m_controls;
    int m_nHeight;
  };
  std::vector<SRow> m_rows;
};

}  // namespace ui
