#pragma once
// Why Export cannot write a linked dataset here, in the words the export
// list and the export's refusal share, so that the row says what Export
// then does.

#include <string>

namespace aeolyx_engine_lib {

class CDataset;

// The dataset's link names another connection than the one of the name
// given: the record it is linked to, where that is, and what the user can
// do instead.
std::string DescribeLinkToAnotherDatabase(const CDataset& dataset, const std::string& connectionName);

// The database does not list the link's record for that user.
std::string DescribeRecordNotListed(const CDataset& dataset, const std::string& userName);

}  // namespace aeolyx_engine_lib
