#include "ui/analysis/panel_rows_fit.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "widgets/utilities/text_fitted_rows.h"

namespace ui {
namespace {

// A row: the controls whose middles lie within a few pixels of each
// other, so that an edit a pixel above its check box's text still moves
// right of it. Not a local: g++ calls a local constant that a lambda reads
// without capturing it unused.
constexpr int kRowTolerance = 4;

}  // namespace

void FitPanelRowsToTexts(QWidget& panel) {
  std::map<int, std::vector<QWidget*>> rows;
  for (QWidget* pChild : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const int nMiddle = pChild->geometry().center().y();
    const auto near = std::find_if(rows.begin(), rows.end(), [nMiddle](const auto& row) {
      return std::abs(row.first - nMiddle) <= kRowTolerance;
    });
    (near != rows.end() ? near->second : rows[nMiddle]).push_back(pChild);
  }
  utilities::CTextFittedRows fitted;
  for (auto& [nTop, controls] : rows) {
    std::sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    std::vector<std::vector<QWidget*>> cells;
    for (QWidget* pControl : controls) {
      cells.push_back({pControl});
    }
    fitted.AddRow(cells, false);
  }
  panel.resize(std::max(panel.width(), fitted.Fit()), panel.height());
}

}  // namespace ui
