#pragma once
// The workbook counts a flag in calculations by its ID, alike in every
// dataset. Undoing one dataset's change of its flag definitions alone can
// give back a flag under an ID that the other datasets count otherwise
// (the rename that kept an arriving dataset's flag under a new ID, or one
// dataset's share of a change made in every dataset): one ID would hold
// two settings, and the figures of the datasets would move without a word.
// Such an undo is refused, saying which flags.

#include <string>

namespace aeolyx_engine_lib {

class CDataset;
class CWorkbook;

inline constexpr char kUndoSplitsFlagSettingKey[] = "ERROR_UNDO_WOULD_GIVE_FLAG_TWO_SETTINGS";

// The flags the undo of the dataset's newest revision gives back that
// another dataset of the workbook counts otherwise in calculations, in
// words ("`Low quality` of `a` would count in calculations, that of `b`
// does not"), separated by "; "; empty when the undo splits none or the
// newest revision changed no flag definition.
std::string DescribeFlagSettingsSplitByUndo(const CWorkbook& workbook, const CDataset& dataset);

}  // namespace aeolyx_engine_lib
