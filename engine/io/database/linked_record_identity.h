#pragma once
// Whether the record a link names by its ID is the dataset's own. A link
// that holds no names of what the driver reached (made by an older
// release, or saved once by one) cannot tell another database's record of
// the same ID from its own by the connection alone: a data source edited
// to another database keeps its name. The record itself can.

#include <string>

namespace aeolyx_engine_lib {

class CDataset;
struct SDatasetParameters;

// Empty where the record agrees with what the workbook knows of it: its
// name is the dataset's (in any letter case, as databases compare names)
// and its time step the frame's; else the sentence that says so and what
// to do. A dataset renamed or resampled since its last exchange is asked
// to be linked again rather than let write into a record it cannot
// recognise.
std::string DescribeRecordNotTheDatasets(const CDataset& dataset, const SDatasetParameters& record);

}  // namespace aeolyx_engine_lib
