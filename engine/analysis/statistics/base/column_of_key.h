#pragma once
// Finding the column a unit analyses: the column of a key in the frame of
// the key's revision (a column's twin on a grid, a filter's among them:
// values_at_steps.h).

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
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

}  // namespace aeolyx_engine_lib
