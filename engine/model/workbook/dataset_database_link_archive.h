#pragma once
// The database link in the dataset record, so that a workbook saved after
// an exchange with a database updates the same record when reopened: the
// link (its connection without a password), then the database IDs of the
// current frame's columns and flags, which an update needs to find them.

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CModelWriteKey;
class CRevisionStack;
struct SDatasetDatabaseLink;

// u16 schema 2; the key; nine switches; the connection's type (i32), name,
// description, data source and user name; the two 64-bit numbers (the
// count of revisions in the database, its interface revision); the two
// switches and the changed mark; the GUIDs of the revisions in the database
// (u64 count; texts); then the columns (u64 count; column ID, database ID)
// and the flags (u64 count; flag ID, database ID) that have a database ID.
// Schema 1 has no GUIDs: the count's first revisions of the history are
// those. It is written wherever it says the same, the database's revisions
// being the history's first ones, so that an older release opens the file;
// schema 2 only where they are not.
void SaveDatasetDatabaseLink(cereal::BinaryOutputArchive& ar, const SDatasetDatabaseLink& link,
                             const CDataFrame& frame, const CRevisionStack& history);
// The IDs go to the frame's columns and flags of those IDs; others are
// passed over. The dataset that loads the frame gives the key, and its
// history as loaded.
void LoadDatasetDatabaseLink(cereal::BinaryInputArchive& ar, SDatasetDatabaseLink& link, CDataFrame& frame,
                             const CRevisionStack& history, const CModelWriteKey& key);

}  // namespace aeolyx_engine_lib
