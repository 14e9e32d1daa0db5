#pragma once
// The workbook explorer's toolbar commands and the rule that enables its
// six dataset commands for the datasets selected in the explorer.

#include <array>
#include <cstddef>

namespace platform {
class CCommandToolBar;
}

namespace ui {

inline constexpr int ID_EXPLORER_ADD_DATASET = 32809;
inline constexpr int ID_EXPLORER_APPEND_TO_DATASET = 32810;
inline constexpr int ID_EXPLORER_CONFIGURE_DATASET = 32811;
inline constexpr int ID_EXPLORER_MOVE_DATASET_DOWN = 32812;
inline constexpr int ID_EXPLORER_MOVE_DATASET_UP = 32813;
inline constexpr int ID_EXPLORER_REMOVE_DATASETS = 32814;
inline constexpr int ID_EXPLORER_DUPLICATE_DATASETS = 32906;

// The commands that act on selected datasets.
const std::array<int, 6>& GetExplorerDatasetCommands();

// For nSelected datasets (at least 1): Remove and Duplicate always; Move Up
// and Move Down for one dataset that is not the first or the last of the
// list; Configure and Append for one dataset. The others are disabled.
void UpdateExplorerToolBar(platform::CCommandToolBar& toolbar, std::size_t nSelected, bool bFirstSelectedIsFirst,
                           bool bFirstSelectedIsLast);

}  // namespace ui
