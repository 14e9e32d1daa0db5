/*
 * Builds the two sentences that explain why a linked dataset cannot be exported to the current
 * database, from the dataset's link and the names passed in; nothing is changed or looked up in a
 * database.
 */
#include "engine/io/database/database_link_texts.h"

#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"

namespace aeolyx_engine_lib {

namespace {

// A dataset without a link gives an empty ID, so the texts below can be built for it without a
// null access.
std::string LinkedRecord(const CDataset& dataset) {
  return dataset.m_pDatabaseLink != nullptr ? dataset.m_pDatabaseLink->m_sDatabaseKey : std::string();
}

}  // namespace

std::string DescribeLinkToAnotherDatabase(const CDataset& dataset, const std::string& connectionName) {
  // Equal names mean that the connection was edited, so naming it alone would seem to contradict
  // the refusal; the text then speaks of its earlier state.
  const std::string linkedName = dataset.GetDBConnectionProperties().m_sName;
  // A connection of the same name edited since the exchange may reach
  // another database now.
  const std::string where = linkedName == connectionName
                                ? "of the connection `" + linkedName + "` as it was before it was edited"
                                : "of the database of the connection `" + linkedName + "`";
  return "The dataset `" + dataset.m_sDatasetID + "` is linked to the record `" + LinkedRecord(dataset) + "` " + where +
         " and is exported only there. A duplicate of the dataset starts unlinked and can be added to this "
         "database.";
}

std::string DescribeRecordNotListed(const CDataset& dataset, const std::string& userName) {
  return "The database lists no record `" + LinkedRecord(dataset) + "` for the user `" + userName +
         "`: there is nothing to update.";
}

}  // namespace aeolyx_engine_lib
