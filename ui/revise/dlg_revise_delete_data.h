#pragma once
// Delete Data: from one dataset or from all selected ones, delete whole
// columns, or the data of chosen columns inside or outside a period,
// optionally only the points flagged (or not flagged) with chosen flags. A
// coverage strip shows what would remain, the status line what would
// change, and a question comes before the dialog hands the settings back.

#include <QPixmap>

#include <memory>
#include <vector>

#include "engine/editing/modifications/values/workbook_settings_delete_data.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "ui/revise/date_and_time_pickers.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CCheckboxListOfColumns;
class CCheckboxListOfFlags;

inline constexpr int IDD_REVISE_DELETE_DATA = 597;
inline constexpr int IDC_DELETE_COLUMNS = 5840;
inline constexpr int IDC_DELETE_OUTSIDE = 5842;
inline constexpr int IDC_DELETE_WITHIN = 5843;
inline constexpr int IDC_DELETE_FROM_DATE = 6638;
inline constexpr int IDC_DELETE_FROM_TIME = 6650;
inline constexpr int IDC_DELETE_TO_DATE = 4106;
inline constexpr int IDC_DELETE_TO_TIME = 4110;
inline constexpr int IDC_DELETE_FLAG_MODE = 2922;
inline constexpr int IDC_DELETE_SELECT_ALL_FLAGS = 2376;
inline constexpr int IDC_DELETE_FLAGS = 4300;
inline constexpr int IDC_DELETE_SELECT_ALL_COLUMNS = 2372;
inline constexpr int IDC_DELETE_COLUMN_LIST = 5330;
inline constexpr int IDC_DELETE_COVERAGE = 501;
inline constexpr int IDC_IMPORT_SETTINGS = 6969;
inline constexpr int IDC_EXPORT_SETTINGS = 6968;
inline constexpr int IDC_DELETE_STATUS_ICON = 6996;
inline constexpr int IDC_DELETE_STATUS_TEXT = 6998;

class CDlgReviseDeleteData final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-DeleteData";

  explicit CDlgReviseDeleteData(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseDeleteData() override;

  void RefreshForDataset() override;
  // Led by "<all selected>" from two active datasets; one element of the
  // settings selects its dataset, several the all-datasets entry.
  void FillDatasetCombo() override;
  // The question first; No keeps the dialog open.
  void accept() override;

  // The controls into the settings and a new preview, or the settings into
  // the controls.
  void UpdateData(bool bSave);
  const std::string& GetStatusText() const { return m_strStatus; }

  aeolyx_engine_lib::CWorkbookSettingsDeleteData m_settings;

 protected:
  bool OnInitDialog() override;

 private:
  bool IsAllSelected() const;
  void FillLists();
  void ApplyDefaults();
  void UpdateControls();
  void ShowCoverage();
  void OnChanged();
  void OnSelectAll(bool bFlags);
  void OnExport();
  void OnImport();

  std::unique_ptr<aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects> m_pPreview;
  // The checked columns as last read, and whether a list's checks may
  // have changed since: a change of the period reads neither list again.
  std::vector<aeolyx_engine_lib::TriKey> m_aCheckedColumns;
  bool m_bColumnsChanged = true;
  bool m_bListsChanged = true;
  int m_nDatabaseRevision = 0;
  bool m_bFilling = false;
  std::string m_strStatus;
  QRadioButton* m_apActions[3]{};
  SDateAndTimePickers m_from;
  SDateAndTimePickers m_to;
  QComboBox* m_pFlagMode;
  QCheckBox* m_pSelectAllFlags;
  CCheckboxListOfFlags* m_pFlags;
  QCheckBox* m_pSelectAllColumns;
  CCheckboxListOfColumns* m_pColumns;
  plotting::CDataCoverage* m_pCoverage;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
  QPixmap m_warningIcon;
  QPixmap m_informationIcon;
};

}  // namespace ui
