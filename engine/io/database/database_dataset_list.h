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

// The list the database dialogs show; empty, with a status line, when it
// could not be read.
std::vector<SDatasetParameters> GetDatasetList(const std::string& userName, CDatabaseConnection& connection);

}  // namespace aeolyx_engine_lib
