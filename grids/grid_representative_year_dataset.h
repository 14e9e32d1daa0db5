#pragma once
// The synthesized representative year as a read-only table of 8760 hourly
// rows: the hour number, the month, day and time of day of each hour in a
// year of 365 days, and a column per data column of the year's frame.

#include "grids/ultimate_grid.h"

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CGridRepresentativeYearDataset : public CUltimateGrid {
 public:
  static constexpr int kHours = 8760;

  explicit CGridRepresentativeYearDataset(QWidget* pParent = nullptr);

  void OnSetup() override;
  void FillCalendarColumns();
  // A frame of any other length than 8760 steps leaves only the hour
  // numbers.
  void Fill(const aeolyx_engine_lib::CDataFrame& frame);
};

}  // namespace ui
