#pragma once
// The workbook's datasets on their way to a database: per dataset what an
// export would do ("Add", "Update", "<unchanged>", or why it cannot: a
// record the database does not list for the user, a link to another
// database) and the ID it has or will get in the database. The owner ticks rows and fills the list from
// the database's records; the list does no database work.

#include <string>
#include <vector>

#include "engine/io/database/dataset_parameters.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "engine/vocabulary/import/reached_database.h"
#include "widgets/lists/list_ctrl_datasets_base.h"

namespace aeolyx_engine_lib {
class CDataset;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

struct SExportDatasetItemData : SMediocreDatasetItemData {
  using SMediocreDatasetItemData::SMediocreDatasetItemData;
  std::string m_strDatabaseID;  // empty when the dataset has none
};

class CListCtrlDatasetsExport : public CListCtrlDatasetsBase {
 public:
  enum EColumn {
    COLUMN_CHECK_BOX = 0,
    COLUMN_NICKNAME,
    COLUMN_DATASET_ID,
    COLUMN_COLOUR,
    COLUMN_ACTION,
    COLUMN_DATABASE_ID,
    COLUMN_COUNT
  };
  static constexpr const char* kAdd = "Add";
  static constexpr const char* kUpdate = "Update";
  static constexpr const char* kUnchanged = "<unchanged>";
  static constexpr const char* kCannotUpdate = "Cannot update";
  static constexpr const char* kCannotExport = "Cannot export";
  static constexpr const char* kNotKnown = "<not known>";

  explicit CListCtrlDatasetsExport(QWidget* pParent = nullptr);

  // One row per workbook dataset, the list read for `userName` (`listRead`
  // false: the connection failed and the records are not known) through a
  // connection that reached `reached` (nothing known where none opened);
  // datasets
  // up to date, not listed, not known or linked to another database start
  // unticked, the others as `checkByDefault` says.
  void FillList(const aeolyx_engine_lib::CWorkbook& workbook,
                const std::vector<aeolyx_engine_lib::SDatasetParameters>& records, bool listRead,
                const aeolyx_engine_lib::SDBConnectionProperties& properties,
                const aeolyx_engine_lib::SReachedDatabase& reached, const std::string& userName,
                bool checkByDefault);
  void FillRow(int nRow, const aeolyx_engine_lib::CDataset& dataset,
               const std::vector<aeolyx_engine_lib::SDatasetParameters>& records, bool listRead,
               const aeolyx_engine_lib::SDBConnectionProperties& properties,
               const aeolyx_engine_lib::SReachedDatabase& reached, const std::string& userName,
               bool checkByDefault);
  // Empty for a row out of range or without a record.
  std::string GetRowDatabaseID(int nRow) const;
  bool IsFilling() const { return m_bFilling; }

 protected:
  void InsertColumns() override;

 private:
  bool m_bFilling = false;
};

}  // namespace ui
