#pragma once
// The KML document of the sites of datasets: one placemark per dataset, for
// map software.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CWorkbook;

// The document of the datasets named, in that order; IDs without a dataset
// or data frame are left out. Every text from a dataset is escaped, so none
// can add markup; coordinates carry 7 decimals (about a centimetre).
std::string MakeKMLDocument(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs);

}  // namespace aeolyx_engine_lib
