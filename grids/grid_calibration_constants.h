#pragma once
// The calibration in effect at one date for every visible column of a
// dataset: serial number, scale, offset and boom orientation, editable,
// read back cell by cell or as one event per row for a new calibration
// period.

#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "engine/vocabulary/columns/calibration_event.h"
#include "grids/ultimate_grid.h"

namespace aeolyx_engine_lib {
class CDataFrame;
class CModSettingsCalibration;
struct SDateTime;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridCalibrationConstantsAllColumns : public CUltimateGrid {
 public:
  explicit CGridCalibrationConstantsAllColumns(QWidget* pParent = nullptr);
  ~CGridCalibrationConstantsAllColumns() override;

  // One row per visible column of the frame, every data cell on the colour.
  void SetDataFrame(const aeolyx_engine_lib::CDataFrame& frame, platform::ColorRef background);
  // Rows of columns without a history stay as they were.
  void ShowCalibrationAt(const aeolyx_engine_lib::CModSettingsCalibration& settings,
                         const aeolyx_engine_lib::SDateTime& time);
  // Each row's column ID and the event its cells give, the other fields
  // those of a new event.
  std::vector<std::pair<std::string, aeolyx_engine_lib::CCalibrationEvent>> GetCalibrationEvents() const;
  // Column 0 the serial number, 1 the scale, 2 the offset, 3 the boom
  // orientation; other columns change nothing.
  void ReadCell(int row, int col, aeolyx_engine_lib::CCalibrationEvent& event) const;

  // Column ID and display label, one per row.
  std::vector<std::pair<std::string, QString>> m_vColumns;
};

}  // namespace ui
