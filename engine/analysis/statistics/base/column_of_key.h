#pragma once
// Finding the column a unit analyses: the column of a key in the frame of
// the key's revision, and a column's twin on a filter's grid (a column's
// twin on any grid: values_at_steps.h).

#include <memory>

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CWorkbook;
class TriKey;

// The key's column in the frame of its revision (the current frame for no
// revision); null when the dataset, the revision or the column is missing.
// A revision whose frame cannot be rebuilt throws as CDataset::GetDataFrame
// does.
const CDataColumn* FindColumnOfKeyRevision(const CWorkbook& workbook, const TriKey& key);
// The frame of the key's revision; null when the dataset or the revision is
// missing.
CDataFrame* FindFrameOfKeyRevision(const CWorkbook& workbook, const TriKey& key);
// The column of the same ID in its dataset's frame on the grid a filter's
// steps lie on (GetFrameOnFilterGrid); null when that frame cannot be made
// and for a column without a frame.
const CDataColumn* FindColumnOnFilterGrid(const CDataColumn& column, const CFilterCriteria& filter,
                                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});

}  // namespace aeolyx_engine_lib
