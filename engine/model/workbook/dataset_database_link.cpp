#include "engine/model/workbook/dataset_database_link.h"

namespace aeolyx_engine_lib {

bool IsSameDatabaseAsLink(const SDatasetDatabaseLink& link, const SDBConnectionProperties& properties,
                          const SReachedDatabase& reached) {
  return IsSameDatabase(link.m_connectionProperties, properties) &&
         !ReachedAnotherDatabase(link.m_reachedDatabase, reached);
}

}  // namespace aeolyx_engine_lib
