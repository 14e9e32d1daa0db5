#pragma once
// The data columns of one data frame, one row per column in frame order:
// a type icon, ID, label, units, colour swatch and height, the mean,
// minimum and maximum, and for calculated columns whether their inputs
// are found. Hidden columns are greyed, mean columns tinted with their
// type's colour. A row is tied to its column only by its index.

#include <cstdint>
#include <vector>

#include "platform/draw_context.h"
#include "widgets/lists/colored_mediocre_list_ctrl.h"
#include "widgets/lists/column_type_collection.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
class CStatsDataColumn;
}  // namespace aeolyx_engine_lib

namespace ui {

class CListCtrlDataColumn : public CTTMediocreListCtrl {
 public:
  explicit CListCtrlDataColumn(QWidget* pParent = nullptr);
  ~CListCtrlDataColumn() override;

  // The icons on the first call, then the columns again and the styles.
  void InitList();
  virtual void InsertColumns();
  // As many rows as the frame has columns (none without a frame).
  void SyncRowCount();
  // The column's icons and cells 0 to 4; the statistics cells emptied.
  void FillRow(int nRow, const aeolyx_engine_lib::CDataColumn& column);
  // The same, the statistics cells left as they are: for a column whose
  // values did not change since they were shown.
  void FillRowKeepingStatistics(int nRow, const aeolyx_engine_lib::CDataColumn& column);
  // Mean, minimum and maximum under the frame's default filter, empty when
  // the column has no valid statistics.
  void FillStatistics(int nRow, const aeolyx_engine_lib::CDataColumn& column);
  // The statistics cells from figures computed elsewhere; empty cells for
  // none or for statistics without a valid value.
  void ShowStatistics(int nRow, const aeolyx_engine_lib::CDataColumn& column,
                      const aeolyx_engine_lib::CStatsDataColumn* pStats);
  // Both fills for each row that names a column of the frame (the
  // statistics only unless their owner supplies them).
  void RefreshRows(const std::vector<int>& anRows);
  // The selected rows refilled, and the columns widened to their texts.
  void RefreshSelectedRows();
  // In row order; empty without a frame.
  std::vector<aeolyx_engine_lib::CDataColumn*> GetSelectedColumns() const;
  // The row of the frame's column with that run-time number, or -1.
  int FindRowOfColumn(std::int64_t runTimeNumber) const;

  // Not owned; null lists nothing.
  aeolyx_engine_lib::CDataFrame* m_pDataFrame = nullptr;
  // The owner computes the statistics in the background and shows them
  // through ShowStatistics: the row fills leave those cells empty.
  bool m_bStatisticsFromOwner = false;
  bool m_bFirstInit = true;
  int m_nImageMeasured = -1;
  int m_nImageInputsFound = -1;
  int m_nImageInputsMissing = -1;
  platform::ColorRef m_clrVisibleText = platform::kBlack;
  platform::ColorRef m_clrHiddenText = platform::MakeColorRef(164, 164, 164);

  // The texts of the statistics cells.
  static QString MeanText(float mean);
  static QString ExtremeText(float value);

 private:
  struct STypeImage {
    int m_nImage;
    std::int32_t m_iType;
    bool m_bVisible;
  };

  // Background and text colour of the row's cells.
  struct SRowLook {
    std::int32_t m_clrBackground;
    std::int32_t m_clrText;
  };
  SRowLook LookOf(const aeolyx_engine_lib::CDataColumn& column) const;
  // The icons and cells 0 to 4 of a row that exists; its record.
  SMediocreItemData* FillRowCells(int nRow, const aeolyx_engine_lib::CDataColumn& column);

  CColumnTypeCollection m_columnTypes;
  std::vector<STypeImage> m_aTypeImages;
};

}  // namespace ui
