#pragma once
// The speed and direction sensors of the export pages that write one speed
// and one direction column: the two combos with their labels, filled with
// the mean speeds (or those a page keeps) and the mean directions of the
// current frame, and exchanged with the settings' speed and direction
// columns.

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
class CWorkbook;
struct SFileExportSettings;
}

namespace ui {

class CComboBoxOfColumns;

class CExportSensorCombos {
 public:
  static constexpr int kSpeedLabelID = 3456;
  static constexpr int kSpeedID = 3454;
  static constexpr int kDirectionLabelID = 3452;
  static constexpr int kDirectionID = 3450;

  // The two rows from `row`, labels in column 0, combos in column 1.
  CExportSensorCombos(QWidget& page, QGridLayout& grid, int row, const char* speedTip, const char* directionTip);

  // Runs `changed` when the user picks another sensor.
  void Connect(QWidget& page, const std::function<void()>& changed);
  // The frame's mean directions and mean speeds; empty without a frame.
  void Fill(const aeolyx_engine_lib::CDataFrame* pFrame);
  // The speeds offered instead of every mean speed; the first selected.
  void OfferSpeeds(const aeolyx_engine_lib::CDataFrame& frame,
                   const std::vector<aeolyx_engine_lib::CDataColumn*>& speeds);
  void Load(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::SFileExportSettings& settings);
  void Save(aeolyx_engine_lib::SFileExportSettings& settings) const;

  CComboBoxOfColumns& GetSpeed() const { return *m_pSpeed; }
  CComboBoxOfColumns& GetDirection() const { return *m_pDirection; }

 private:
  QLabel* m_pSpeedLabel;
  CComboBoxOfColumns* m_pSpeed;
  QLabel* m_pDirectionLabel;
  CComboBoxOfColumns* m_pDirection;
};

// The mean columns of a frame of the type, in display order.
std::vector<aeolyx_engine_lib::CDataColumn*> FindMeanColumns(const aeolyx_engine_lib::CDataFrame& frame,
                                                             std::int32_t type);
// The speed's measured turbulence-intensity column, else its calculated
// one; null without either.
const aeolyx_engine_lib::CDataColumn* FindTurbulenceColumn(const aeolyx_engine_lib::CDataColumn& speed);

}  // namespace ui
