#pragma once
// One dataset made of several datasets of a workbook, so that columns of
// different datasets can be compared as if they were one: a copy of the
// first dataset with the columns of the others, resampled onto its grid.
// Every column ID is the source dataset's ID, "|" and the column's ID, so
// "Speed" of dataset "A" becomes "A|Speed". Calculated columns come as
// stored columns holding the values of their own dataset.

#include <memory>
#include <string>
#include <vector>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataset;
class CWorkbook;

// The dataset ID of every composite.
inline constexpr char kCompositeDatasetID[] = "Composite";

// The composite of the datasets of the IDs (unknown IDs skipped; further
// mentions of the first dataset dropped) on the first one's grid, spanning
// the periods of all of them. It belongs to no workbook: the caller owns
// it. The workbook is read only; each other dataset is resampled from a
// temporary copy, so its own resampled frames stay as they were. Null when
// fewer than two IDs name datasets. Resampling progress goes to the
// receiver; failures of the changers pass through.
std::unique_ptr<CDataset> MakeCompositeDataset(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// The ID of a column of the dataset inside a composite.
std::string MakeCompositeColumnID(const std::string& datasetID, const std::string& columnID);

}  // namespace aeolyx_engine_lib
