#pragma once
// The files of a running append in its status window: number, file name,
// status, description and time steps, in the widths the window gives.

#include <map>
#include <string>
#include <vector>

#include "widgets/controls/smart_list_ctrl.h"

namespace ui {

class CListCtrlStatus : public CSmartListCtrl {
 public:
  explicit CListCtrlStatus(QWidget* pParent = nullptr) : CSmartListCtrl(pParent) {}

  void InsertColumns();
  // One row per name, numbered from 1; then the widths of the map.
  void Fill(const std::vector<std::string>& fileNames);
  void SetFileRow(int nRow, const std::string& fileName);
  // The widths of the map, in ascending column order.
  void ApplyColumnWidths();
  void SetStatusTexts(int nRow, const std::string& status, const std::string& description,
                      const std::string& timeSteps);

  // Column index to width in pixels, applied after each fill.
  std::map<int, int> m_mapColumnWidths;
};

}  // namespace ui
