#pragma once
// The workbook explorer: one row per dataset of the workbook, in its order,
// with the dataset's active switch as check box, its type icon and
// nickname, period of record, time zone, length, time step, greatest
// height, primary columns and the counts of time steps, columns and data
// points; tooltips give the exact values behind the short texts. Every
// text is recomputed from the workbook at each fill, and no fill reads a
// column's values: the counts are the frames' sizes.

#include <string>
#include <vector>

#include "widgets/lists/list_ctrl_datasets_base.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

class CListCtrlDatasets : public CListCtrlDatasetsBase {
 public:
  enum EColumn {
    COLUMN_CHECK_BOX = 0,
    COLUMN_DATASET,
    COLUMN_COLOUR,
    COLUMN_START,
    COLUMN_END,
    COLUMN_TIME_ZONE,
    COLUMN_DAYS,
    COLUMN_YEARS,
    COLUMN_TIME_STEP,
    COLUMN_HEIGHT,
    COLUMN_PRIMARY_COLUMNS,
    COLUMN_TIME_STEPS,
    COLUMN_DATA_COLUMNS,
    COLUMN_DATA_POINTS,
    COLUMN_COUNT
  };

  explicit CListCtrlDatasets(QWidget* pParent = nullptr);

  // Rebuilds every row; the dataset of the first selected row, when it is
  // still there, is the only one selected again. The columns from the
  // second on then fit their contents.
  void FillList(const aeolyx_engine_lib::CWorkbook& workbook);
  // Every cell of the row from the dataset; a dataset the workbook lacks,
  // or one without a frame, leaves all but the first two columns empty.
  void FillRow(int nRow, const std::string& datasetID, const aeolyx_engine_lib::CWorkbook& workbook);
  // Of the selected rows, in row order.
  std::vector<std::string> GetSelectedDatasetIDs() const;

  // The background of the "Days" cells.
  platform::ColorRef m_clrDaysColumn = platform::MakeColorRef(250, 250, 250);

 protected:
  void InsertColumns() override;
};

}  // namespace ui
