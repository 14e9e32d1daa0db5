#include "ui/analysis/panel_rows_fit.h"

#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>

#include "ui/common/utilities/text_fitted_rows.h"

namespace ui {

void FitPanelRowsToTexts(QWidget& panel) {
  std::map<int, std::vector<QWidget*>> rows;
  for (QWidget* pChild : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    rows[pChild->y()].push_back(pChild);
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
