#pragma once
// Calibration: the calibration periods of every visible column of a
// dataset on a date-range diagram; the user picks a time there or with the
// pickers, edits the constants in effect, starts a period at the picked
// time or merges a period into the one before, and chooses whether the
// stored constants also change the data.

#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "platform/gridkit/ug_ctrl.h"
#include "plotting/date_range_viewer_calibration.h"
#include "ui/revise/date_and_time_pickers.h"
#include "ui/revise/dlg_revise.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {

class CGridCalibrationConstantsAllColumns;

inline constexpr int IDD_REVISE_CALIBRATION = 591;
inline constexpr int IDC_CALIBRATION_VIEWER = 1001;
inline constexpr int IDC_CALIBRATION_DATE = 6638;
inline constexpr int IDC_CALIBRATION_TIME = 6650;
inline constexpr int IDC_CALIBRATION_CREATE = 1410;
inline constexpr int IDC_CALIBRATION_GRID = 4420;
inline constexpr int IDC_CALIBRATION_APPLY = 5794;
inline constexpr int IDC_CALIBRATION_STORE_ONLY = 6204;
inline constexpr int IDC_CALIBRATION_HINT_TEXT = 4822;
inline constexpr int IDC_CALIBRATION_STATUS_ICON = 6996;
inline constexpr int IDC_CALIBRATION_STATUS_TEXT = 6998;

class CDlgReviseCalibration final : public CDlgRevise,
                                    public plotting::ICallbackDateRangeViewerCalibration,
                                    public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-Calibration";

  explicit CDlgReviseCalibration(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseCalibration() override;

  void RefreshForDataset() override;

  // The diagram: a time picked, snapped onto the dataset's time stamps.
  void DatePicked(const aeolyx_engine_lib::SDateTime& date) override;
  // The period of the row's column in effect at the time takes the
  // constants of the one before it; nothing for the first period.
  void MergeWithPrevious(int row, const aeolyx_engine_lib::SDateTime& date) override;
  // The grid: a cell edited.
  void OnGridCellChanged(int row, int col) override;

  // A period starting at the selected time for every column, from the
  // constants shown.
  void CreatePeriod();

  // The diagram's tooltip for a row at a time, from the period of the
  // row's new sequence in effect then: its dates within the data, " SN="
  // and the serial number when there is one, " Scale=" and " Offset=" with
  // three significant figures. Empty without data, outside the rows and
  // for a column without periods.
  std::string GetToolTipText(int row, const aeolyx_engine_lib::SDateTime& time) const;

  const aeolyx_engine_lib::SDateTime& GetSelectedTime() const { return m_selectedTime; }
  const std::string& GetStatusText() const { return m_strStatus; }

  aeolyx_engine_lib::CModSettingsCalibration m_settings;

 protected:
  bool OnInitDialog() override;
  // The diagram's tooltips come from the dialog's settings.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  void SelectTime(const aeolyx_engine_lib::SDateTime& time);
  void OnPickersChanged();
  // The event in effect for the column at the selected time with the
  // row's four shown values read over it: a new period keeps the sensor
  // model and boom length the grid does not show.
  aeolyx_engine_lib::CCalibrationEvent MakeEventFromRow(int row, const std::string& columnID) const;
  void ShowTime();
  void UpdateStatus();
  void RefreshDiagram();
  void OnExport();

  aeolyx_engine_lib::SDateTime m_selectedTime;
  bool m_bTimeSelected = false;
  bool m_bPeriodCreated = false;
  bool m_bLoading = false;
  std::string m_strStatus;
  plotting::CDateRangeViewerCalibration* m_pViewer;
  SDateAndTimePickers m_picked;
  QPushButton* m_pCreate;
  CGridCalibrationConstantsAllColumns* m_pGrid;
  QRadioButton* m_pApply;
  QRadioButton* m_pStoreOnly;
  QLabel* m_pHintIcon;
  QLabel* m_pHintText;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
};

}  // namespace ui
