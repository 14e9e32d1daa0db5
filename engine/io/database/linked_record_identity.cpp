#include "engine/io/database/linked_record_identity.h"

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {

std::string DescribeRecordNotTheDatasets(const CDataset& dataset, const SDatasetParameters& record) {
  const bool sameName = utilities::AreEqualIgnoringCase(dataset.m_sDatasetID, record.m_strDatasetName);
  const bool sameStep = dataset.m_pDataFrame != nullptr && dataset.m_pDataFrame->GetTimeStep() == record.m_nTimeStep;
  if (sameName && sameStep) return {};
  const std::string what = !sameName ? "the dataset `" + record.m_strDatasetName + "`"
                                     : "a dataset of another time step (" + std::to_string(record.m_nTimeStep / kMicrosecondsPerMinute) +
                                           " min)";
  return "The record `" + record.m_strDatasetID + "` that this connection reaches is " + what + ", not `" +
         dataset.m_sDatasetID +
         "`: the connection may reach another database than the one the dataset was linked in. Nothing was written. "
         "Connect to the database the dataset came from, or export a duplicate of the dataset, which starts "
         "unlinked.";
}

}  // namespace aeolyx_engine_lib
