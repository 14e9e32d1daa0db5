#include "widgets/combos/explorer_toolbar_states.h"

#include "platform/command_tool_bar.h"

namespace ui {

const std::array<int, 6>& GetExplorerDatasetCommands() {
  static constexpr std::array<int, 6> kCommands{ID_EXPLORER_REMOVE_DATASETS,   ID_EXPLORER_DUPLICATE_DATASETS,
                                                ID_EXPLORER_MOVE_DATASET_UP,   ID_EXPLORER_MOVE_DATASET_DOWN,
                                                ID_EXPLORER_CONFIGURE_DATASET, ID_EXPLORER_APPEND_TO_DATASET};
  return kCommands;
}

void UpdateExplorerToolBar(platform::CCommandToolBar& toolbar, std::size_t nSelected, bool bFirstSelectedIsFirst,
                           bool bFirstSelectedIsLast) {
  const bool bOne = nSelected == 1;
  const auto enable = [&toolbar](int nCommandID, bool bEnabled) {
    toolbar.SetButtonDisabled(toolbar.CommandToIndex(nCommandID), !bEnabled);
  };
  enable(ID_EXPLORER_REMOVE_DATASETS, nSelected >= 1);
  enable(ID_EXPLORER_DUPLICATE_DATASETS, nSelected >= 1);
  enable(ID_EXPLORER_MOVE_DATASET_UP, bOne && !bFirstSelectedIsFirst);
  enable(ID_EXPLORER_MOVE_DATASET_DOWN, bOne && !bFirstSelectedIsLast);
  enable(ID_EXPLORER_CONFIGURE_DATASET, bOne);
  enable(ID_EXPLORER_APPEND_TO_DATASET, bOne);
  toolbar.AdjustLayout();
}

}  // namespace ui
