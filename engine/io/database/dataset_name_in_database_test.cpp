/*
 * Runs the name lookup against a list of two entries and against an empty one, giving a fresh
 * dataset an ID and comparing the answer case by case.
 */
#include "engine/io/database/dataset_name_in_database.h"

#include <gtest/gtest.h>

#include "engine/io/database/dataset_parameters.h"
#include "engine/model/workbook/dataset.h"

namespace aeolyx_engine_lib {
namespace {

SDatasetParameters Listed(const std::string& name, const std::string& id) {
  SDatasetParameters listed;
  listed.m_strDatasetName = name;
  listed.m_strDatasetID = id;
  return listed;
}

TEST(DatasetNameInDatabaseTest, NamesCompareIgnoringCaseAndNeverByID) {
  // Both database IDs are searched for below, so a lookup that also read m_strDatasetID would
  // fail. "North Mast " with its trailing blank shows that names are compared untrimmed.
  const std::vector<SDatasetParameters> listed = {Listed("North Mast", "17"), Listed("South", "north mast 2")};
  const struct {
    const char* id;
    std::vector<SDatasetParameters> datasets;
    bool found;
  } cases[] = {
      {"North Mast", listed, true},
      {"NORTH MAST", listed, true},
      {"North Mast ", listed, false},
      {"north mast 2", listed, false},  // a database ID is no name
      {"17", listed, false},
      {"North Mast", {}, false},
  };
  for (const auto& c : cases) {
    CDataset dataset;
    dataset.m_sDatasetID = c.id;
    EXPECT_EQ(IsDatasetNameInDatabaseList(dataset, c.datasets), c.found) << c.id;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
