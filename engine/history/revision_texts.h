#pragma once
// A revision of a dataset in words: one line for the dataset history's
// list, or in detail for the revision's properties. The revision's
// snapshots are restored for the call only; a revision whose snapshots do
// not restore, or whose kind has no text of its own, reads as its kind's
// name. A revision that holds an older workbook's record is told by that
// record's own texts.

#include <string>

namespace aeolyx_engine_lib {

class CRevision;

namespace modification_texts {

std::string DescribeRevision(const CRevision& revision, bool detailed);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
