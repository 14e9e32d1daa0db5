#pragma once
// The datasets a database offers to a user: read through the list
// procedure of the database's interface revision, or, where the site
// describes datasets on a web page, the one dataset of the web-page
// procedure.

#include "engine/io/database/dataset_parameters.h"

#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDatabaseConnection;

// Which datasets: as the preferences choose (the web page's one dataset in
// web-page mode), or the whole list (where the page cannot be shown).
enum class EDatasetListChoice { AsPreferred, WholeList };

// The list the database dialogs show; empty, with a status line, when it
// could not be read.
std::vector<SDatasetParameters> GetDatasetList(const std::string& userName, CDatabaseConnection& connection,
                                               EDatasetListChoice choice = EDatasetListChoice::AsPreferred);

}  // namespace aeolyx_engine_lib
