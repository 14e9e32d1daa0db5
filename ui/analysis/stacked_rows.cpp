/*
 * Records each control's offset within its row once, then places the shown rows from the top down
 * with those offsets.
 */
#include "ui/analysis/stacked_rows.h"

#include <QWidget>
#include <algorithm>
#include <climits>

namespace ui {

void CStackedRows::AddRow(const std::vector<QWidget*>& controls, int nHeight) {
  int nRowTop = INT_MAX;
  for (const QWidget* pControl : controls) {
    nRowTop = std::min(nRowTop, pControl->y());
  }
  SRow& row = m_rows.emplace_back();
  row.m_nHeight = nHeight;
  for (QWidget* pControl : controls) {
    // Tops of 100 and 104 give offsets 0 and 4; stacked at 40, the controls land at 40 and 44.
    row.m_controls.push_back({pControl, pControl->y() - nRowTop});
  }
}

int CStackedRows::Stack(const QWidget& parent, int nTop) const {
  for (const SRow& row : m_rows) {
    const bool bShown = std::ranges::any_of(
        row.m_controls, [&parent](const SControl& control) { return control.m_pControl->isVisibleTo(&parent); });
    if (!bShown) {
      continue;
    }
    for (const SControl& control : row.m_controls) {
      control.m_pControl->move(control.m_pControl->x(), nTop + control.m_nOffset);
    }
    nTop += row.m_nHeight;
  }
  return nTop;
}

}  // namespace ui
