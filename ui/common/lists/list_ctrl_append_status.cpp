#include "ui/common/lists/list_ctrl_append_status.h"

namespace ui {

void CListCtrlAppendStatus::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("#"), EColumnAlignment::Right, 25);
  InsertColumn(1, QStringLiteral("File Name"), EColumnAlignment::Left, 160);
  InsertColumn(2, QStringLiteral("Status"), EColumnAlignment::Left, 100);
  InsertColumn(3, QStringLiteral("Description"), EColumnAlignment::Left, 250);
  InsertColumn(4, QStringLiteral("Time Steps"), EColumnAlignment::Right, 60);
}

}  // namespace ui
