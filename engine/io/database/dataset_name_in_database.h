#pragma once
// Whether a database already holds a dataset of the name a dataset would be
// added under: the database exchange refuses to add it then.

#include <vector>

namespace aeolyx_engine_lib {

class CDataset;
struct SDatasetParameters;

// The dataset's ID equals the name of a listed database dataset, ignoring
// letter case (databases compare names so); false for an empty list. The
// places of the datasets take no part: two masts of one name at different
// places would still be one name in the database.
bool IsDatasetNameInDatabaseList(const CDataset& dataset, const std::vector<SDatasetParameters>& datasets);

}  // namespace aeolyx_engine_lib
