#pragma once
// The datasets a database offers, on their way into the workbook: their
// period, zone, length, time step, database ID and description, filtered
// by a name pattern; those the workbook holds already are marked. The
// owner sets the records, ticks rows and reads the ticked rows' spans; the
// list does no database work.

#include <string>
#include <vector>

#include "engine/io/database/dataset_parameters.h"
#include "engine/vocabulary/time/date_range.h"
#include "widgets/lists/list_ctrl_datasets_base.h"

namespace aeolyx_engine_lib {
class CWorkbook;
}

namespace ui {

struct SImportDatasetItemData : SMediocreDatasetItemData {
  using SMediocreDatasetItemData::SMediocreDatasetItemData;
  aeolyx_engine_lib::CDateRange m_range;  // the end never before the start
  std::string m_strDatabaseID;
  std::string m_strDescription;
  std::int64_t m_nTimeStep = 0;  // microseconds
  std::int32_t m_clrRow = 0;
  bool m_bInWorkbook = false;
};

class CListCtrlDatasetsImport : public CListCtrlDatasetsBase {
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
    COLUMN_DATABASE_ID,
    COLUMN_DESCRIPTION,
    COLUMN_COUNT
  };

  explicit CListCtrlDatasetsImport(QWidget* pParent = nullptr);

  // The records the next fills show.
  std::vector<aeolyx_engine_lib::SDatasetParameters> m_vecRecords;

  // The records whose names the pattern finds (a regular expression, on
  // names cut to a bounded length; an invalid or too complex pattern finds
  // none); every record for an empty pattern.
  void FillList(const std::string& pattern, bool matchCase, const aeolyx_engine_lib::CWorkbook& workbook);
  // The ticked rows' spans joined, or all rows' when none is ticked or
  // `allRows`; false, the range untouched, without rows.
  bool GetCombinedDateRange(aeolyx_engine_lib::CDateRange& range, bool allRows) const;
  const SImportDatasetItemData* GetRowParameters(int nRow) const;
  bool IsFilling() const { return m_bFilling; }

  // The background of the "Days" cells and of the IDs already imported.
  platform::ColorRef m_clrDaysColumn = platform::MakeColorRef(250, 250, 250);
  platform::ColorRef m_clrInWorkbook = platform::MakeColorRef(150, 228, 150);

 protected:
  void InsertColumns() override;

 private:
  void FillRow(int nRow, const SImportDatasetItemData& record);

  bool m_bFilling = false;
};

}  // namespace ui
