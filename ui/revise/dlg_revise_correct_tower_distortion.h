#pragma once
// Correct Tower Distortion: the wind speeds of one dataset corrected for
// what the mast does to them, after IEC Annex S (pairs of anemometers
// mounted 180 degrees apart) or against a control anemometer inside the
// shaded wedge, optionally within a period and flagging what changed.
// After every change that alters the result the settings are applied to a
// copy of the dataset in a scratch workbook, never to the document's, and
// the method's Results tab shows the data before and after.

#include <string>

#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "ui/revise/date_and_time_pickers.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace ui {

class CComboBoxOfFlags;
class CComboBoxOfIntegers;
class CEmbeddedPropertySheet;
class CPageReviseCTDAnnexSSettings;
class CPageReviseCTDDEWISettings;
class CPageReviseCTDResults;

inline constexpr int IDD_REVISE_CORRECT_TOWER_DISTORTION = 595;
inline constexpr int IDC_CTD_METHOD_LABEL = 3432;
inline constexpr int IDC_CTD_METHOD = 3056;
inline constexpr int IDC_CTD_ENTIRE_PERIOD = 6078;
inline constexpr int IDC_CTD_ONLY_FROM = 6080;
inline constexpr int IDC_CTD_START_DATE = 6638;
inline constexpr int IDC_CTD_START_TIME = 6650;
inline constexpr int IDC_CTD_TO_LABEL = 4108;
inline constexpr int IDC_CTD_END_DATE = 4106;
inline constexpr int IDC_CTD_END_TIME = 4110;
inline constexpr int IDC_CTD_FLAG_CORRECTED = 1982;
inline constexpr int IDC_CTD_FLAG = 2914;
inline constexpr int IDC_CTD_STATUS_ICON = 6996;
inline constexpr int IDC_CTD_STATUS_TEXT = 6998;

class CDlgReviseCorrectTowerDistortion final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-CorrectTowerDistortion";

  explicit CDlgReviseCorrectTowerDistortion(aeolyx_engine_lib::CWorkbook* pWorkbook);
  ~CDlgReviseCorrectTowerDistortion() override;

  void RefreshForDataset() override;
  // Nothing while OK is disabled: its rules hold however the dialog ends.
  void accept() override;
  // True reads the method, the period and the flag options into the
  // settings (a changed period discards every computed value), false
  // shows them.
  void UpdateData(bool bSave);
  // The settings applied to a scratch copy of the chosen dataset: both
  // methods calculated into the settings, and the shown method's Results
  // tab given the table before and after. Whether the correction changes
  // any data.
  bool RecalculatePreview();
  // The status line, the enabled controls, the shown method's sheet and
  // whether OK may apply.
  void UpdateControls();
  void ExportSettings();

  // The current frame of the chosen dataset; none without one.
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  aeolyx_engine_lib::CWorkbook* GetWorkbook() const { return m_pWorkbook; }
  const std::string& GetStatusText() const { return m_strStatus; }
  bool IsStatusError() const { return m_bStatusError; }

  CEmbeddedPropertySheet& GetAnnexSSheet() const { return *m_pAnnexSSheet; }
  CEmbeddedPropertySheet& GetDEWISheet() const { return *m_pDEWISheet; }
  CPageReviseCTDAnnexSSettings& GetAnnexSSettingsPage() const { return *m_pAnnexSSettings; }
  CPageReviseCTDResults& GetAnnexSResultsPage() const { return *m_pAnnexSResults; }
  CPageReviseCTDDEWISettings& GetDEWISettingsPage() const { return *m_pDEWISettings; }
  CPageReviseCTDResults& GetDEWIResultsPage() const { return *m_pDEWIResults; }

  aeolyx_engine_lib::CModSettingsCorrectTowerDistortion m_settings;

 protected:
  bool OnInitDialog() override;

 private:
  // A change that alters the result: read, preview, show.
  void OnResultSettingChanged();
  // The flag options alter no result: read and show only.
  void OnFlagOptionChanged();
  void ShowPagesResults();

  CComboBoxOfIntegers* m_pMethod;
  QRadioButton* m_pEntirePeriod;
  QRadioButton* m_pOnlyFrom;
  SDateAndTimePickers m_start;
  SDateAndTimePickers m_end;
  QCheckBox* m_pFlagCorrected;
  CComboBoxOfFlags* m_pFlags;
  CEmbeddedPropertySheet* m_pAnnexSSheet;
  CEmbeddedPropertySheet* m_pDEWISheet;
  CPageReviseCTDAnnexSSettings* m_pAnnexSSettings;
  CPageReviseCTDResults* m_pAnnexSResults;
  CPageReviseCTDDEWISettings* m_pDEWISettings;
  CPageReviseCTDResults* m_pDEWIResults;
  QLabel* m_pStatusIcon;
  QLabel* m_pStatusText;
  std::string m_strStatus;
  bool m_bStatusError = false;
  // While the controls are loaded their change signals change nothing.
  bool m_bLoading = false;
};

}  // namespace ui
