/*
 * Looks for the dataset's ID among the listed names and stops at the first match; the listed
 * database IDs are never read, so one equal to it counts for nothing.
 */
#include "engine/io/database/dataset_name_in_database.h"

#include <algorithm>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

bool IsDatasetNameInDatabaseList(const CDataset& dataset, const std::vector<SDatasetParameters>& datasets) {
  return std::any_of(datasets.begin(), datasets.end(), [&dataset](const SDatasetParameters& listed) {
    return utilities::AreEqualIgnoringCase(dataset.m_sDatasetID, listed.m_strDatasetName);
  });
}

}  // namespace aeolyx_engine_lib
