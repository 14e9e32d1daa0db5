#pragma once
// The workbook explorer's toolbar over the dataset list: Add Dataset,
// Remove Dataset(s), Move Dataset Up and Down, Configure Dataset, Append to
// Dataset and Duplicate Dataset(s), each with a small picture of our own.
// Its buttons run the view's handlers; a command the view does not handle
// yet stays disabled.

#include "platform/command_tool_bar.h"

// The toolbar's resource number, its control number in the view.
inline constexpr int IDR_EXPLORER_TOOLBAR = 102;

class CWExplorerToolBar final : public platform::CCommandToolBar {
 public:
  explicit CWExplorerToolBar(QWidget* pParent = nullptr);
};
