#pragma once
// Apply Scale and Offset: the chosen columns of a dataset become
// Offset + OldValue x Scale, over all time steps or one interval,
// optionally only where chosen flags are set; the factors are constant or
// vary by month, hour of day, direction sector, bin of another column, or
// sector and bin. Each mode keeps its own factors while the user switches.

#include <array>

#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "ui/revise/date_and_time_pickers.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class CSmartEdit;

namespace ui {

class CCheckboxListOfColumns;
class CCheckboxListOfFlags;
class CComboBoxOfColumns;
class CComboBoxOfSectors;
class CGridTableScaleOffsetByBin;
class CGridTableScaleOffsetByHour;
class CGridTableScaleOffsetByMonth;
class CGridTableScaleOffsetBySector;
class CGridTableScaleOrOffsetBySectorAndBin;

inline constexpr int IDD_REVISE_APPLY_SCALE_AND_OFFSET = 615;
inline constexpr int IDC_SCALE_OFFSET_SELECT_ALL = 2364;
inline constexpr int IDC_SCALE_OFFSET_COLUMNS = 5328;
// The six modes' buttons, in mode order.
inline constexpr std::array<int, 6> kScaleOffsetModeButtons = {6064, 6054, 6052, 6056, 6050, 6058};
inline constexpr int IDC_SCALE_OFFSET_ALL_STEPS = 6078;
inline constexpr int IDC_SCALE_OFFSET_INTERVAL = 6080;
inline constexpr int IDC_SCALE_OFFSET_FROM_DATE = 6638;
inline constexpr int IDC_SCALE_OFFSET_FROM_TIME = 6650;
inline constexpr int IDC_SCALE_OFFSET_TO_DATE = 4106;
inline constexpr int IDC_SCALE_OFFSET_TO_TIME = 4110;
inline constexpr int IDC_SCALE_OFFSET_DIRECTION = 3428;
inline constexpr int IDC_SCALE_OFFSET_BIN_COLUMN = 2576;
inline constexpr int IDC_SCALE_OFFSET_SECTORS = 3188;
inline constexpr int IDC_SCALE_OFFSET_BIN_WIDTH = 1152;
inline constexpr int IDC_SCALE_OFFSET_OFFSET = 5620;
inline constexpr int IDC_SCALE_OFFSET_SCALE = 5570;
inline constexpr int IDC_SCALE_OFFSET_GRID_MONTH = 4392;
inline constexpr int IDC_SCALE_OFFSET_GRID_HOUR = 4388;
inline constexpr int IDC_SCALE_OFFSET_GRID_SECTOR = 4398;
inline constexpr int IDC_SCALE_OFFSET_GRID_BIN = 4382;
inline constexpr int IDC_SCALE_OFFSET_GRID_SECTOR_BIN_SCALE = 4608;
inline constexpr int IDC_SCALE_OFFSET_GRID_SECTOR_BIN_OFFSET = 4544;
inline constexpr int IDC_SCALE_OFFSET_WARNING_ICON = 6996;
inline constexpr int IDC_SCALE_OFFSET_WARNING_TEXT = 6998;
inline constexpr int IDC_SCALE_OFFSET_ONLY_FLAGGED = 1794;
inline constexpr int IDC_SCALE_OFFSET_FLAGS = 5350;
inline constexpr int IDC_SCALE_OFFSET_REMOVE_FLAGS = 2282;

// Whether a typed bin width asks for new bins against the present one:
// they differ by more than 0.01 % of the typed width (or of 0.0001 when
// either is 0); a width that is not a number always differs.
bool IsOtherBinWidth(double typed, double present);

class CDlgReviseApplyScaleAndOffset final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ApplyScaleAndOffset";

  explicit CDlgReviseApplyScaleAndOffset(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseApplyScaleAndOffset() override;

  void RefreshForDataset() override;
  void accept() override;

  // The controls into the settings, or the settings into the controls.
  void UpdateData(bool bSave);
  // The warning's text: "Invalid date range." or empty.
  QString GetWarningText() const;

  aeolyx_engine_lib::CModSettingsApplyScaleAndOffset m_settings;
  // 0 all time steps, 1 only the interval.
  int m_nApplyTo = 0;

 protected:
  bool OnInitDialog() override;

 private:
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  void FillForDataset();
  void ResetInterval();
  void SaveFactors();
  void UpdateControls();
  void OnChanged();
  void OnModeChosen();
  void OnBinsOrSectorsChanged(QWidget* pControl);
  void OnSelectAll();
  void OnExport();
  void OnImport();

  bool m_bInitialised = false;
  bool m_bLoading = false;
  QCheckBox* m_pSelectAll;
  CCheckboxListOfColumns* m_pColumns;
  std::array<QRadioButton*, 6> m_apModes{};
  QRadioButton* m_pAllSteps;
  QRadioButton* m_pInterval;
  SDateAndTimePickers m_from;
  SDateAndTimePickers m_to;
  QLabel* m_pDirectionLabel;
  CComboBoxOfColumns* m_pDirection;
  QLabel* m_pBinColumnLabel;
  CComboBoxOfColumns* m_pBinColumn;
  QLabel* m_pSectorsLabel;
  CComboBoxOfSectors* m_pSectors;
  QLabel* m_pBinWidthLabel;
  CSmartEdit* m_pBinWidth;
  QLabel* m_pOffsetLabel;
  QLineEdit* m_pOffset;
  QLabel* m_pScaleLabel;
  QLineEdit* m_pScale;
  CGridTableScaleOffsetByMonth* m_pGridMonth;
  CGridTableScaleOffsetByHour* m_pGridHour;
  CGridTableScaleOffsetBySector* m_pGridSector;
  CGridTableScaleOffsetByBin* m_pGridBin;
  CGridTableScaleOrOffsetBySectorAndBin* m_pGridSectorBinScale;
  CGridTableScaleOrOffsetBySectorAndBin* m_pGridSectorBinOffset;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QCheckBox* m_pOnlyFlagged;
  CCheckboxListOfFlags* m_pFlags;
  QCheckBox* m_pRemoveFlags;
};

}  // namespace ui
