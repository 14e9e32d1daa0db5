#pragma once
// Step 4 of the import wizard: where the time stamps of the file are and
// how to read them, or, for a file without stamps, the start time and the
// time step. The page turns its layout, column numbers and order of day,
// month and year into the time-stamp columns of the wizard's settings, and
// warns when the dates are ambiguous.

#include <cstdint>
#include <string>
#include <vector>

#include <QDateTime>

#include "ui/importwizard/date_time_page_state.h"
#include "ui/importwizard/import_wizard_page.h"

class QLabel;
class QPushButton;
class CSmartEdit;

namespace aeolyx_engine_lib {
class CSmartSegment;
}

namespace plotting {
class CDateRangeViewerSegmentChain;
}

class CTextProgressCtrl;

namespace ui {

class CAeolyxDateCtrl;
class CAeolyxTimeCtrl;
class CComboBoxOfIntegers;

inline constexpr int IDD_IMPORT_DATE_TIME_CONFIG = 707;
inline constexpr int IDC_DATE_TIME_LAYOUT = 2792;
inline constexpr int IDC_DATE_TIME_DATE_AND_TIME = 4022;
inline constexpr int IDC_DATE_TIME_DATE = 4024;
inline constexpr int IDC_DATE_TIME_TIME = 4074;
inline constexpr int IDC_DATE_TIME_YEAR = 4082;
inline constexpr int IDC_DATE_TIME_DAY_OF_YEAR = 4028;
inline constexpr int IDC_DATE_TIME_MONTH = 4060;
inline constexpr int IDC_DATE_TIME_DAY = 4026;
inline constexpr int IDC_DATE_TIME_HOUR = 4040;
inline constexpr int IDC_DATE_TIME_MINUTE = 4058;
inline constexpr int IDC_DATE_TIME_SECOND = 4066;
inline constexpr int IDC_DATE_TIME_DATE_ORDER = 2788;
inline constexpr int IDC_DATE_TIME_SCAN = 1564;
inline constexpr int IDC_DATE_TIME_START_DATE = 5732;
inline constexpr int IDC_DATE_TIME_START_TIME = 5734;
inline constexpr int IDC_DATE_TIME_STEP = 4076;
inline constexpr int IDC_DATE_TIME_STEP_UNIT = 3340;
inline constexpr int IDC_DATE_TIME_AMBIGUOUS = 4940;
// Why a prescribed time step does not count.
inline constexpr int IDC_DATE_TIME_STEP_PROBLEM = 4995;
inline constexpr int IDC_DATE_TIME_PERIOD_VIEWER = 1725;
inline constexpr int IDC_DATE_TIME_PERIOD_PROGRESS = 5748;

class CPageImportDateTimeConfig : public CImportWizardPage {
 public:
  explicit CPageImportDateTimeConfig(CDlgFileImportWizard& wizard);

  // The layout names in order of their numbers.
  static const char* GetLayoutName(std::int32_t layout);

  const SDateTimePageState& GetState() const { return m_state; }
  void LoadControls() override;
  // The controls into the state; a changed state changes the settings.
  void SaveControls();
  void UpdateControls();
  bool OnSetActive() override;
  // Detection in layout 0; whether a layout was found.
  bool ScanForDateTimeFormat();
  // The reason a prescribed time step does not count; empty when it does.
  const std::string& GetStepProblem() const { return m_sStepProblem; }

  // ---- The period of record ----
  // A prescribed period at once; for read stamps a new job of the wizard.
  void UpdatePeriodOfRecord();
  // The job's percent; at 100 its period shows.
  void OnPeriodOfRecordProgress(int percent);
  // The viewer's "Period of Record" row; nothing for an empty period.
  void ShowPeriodOfRecord(const aeolyx_engine_lib::CSmartSegment& period);
  plotting::CDateRangeViewerSegmentChain& GetPeriodViewer() const { return *m_pPeriodViewer; }
  ::CTextProgressCtrl& GetPeriodProgress() const { return *m_pPeriodProgress; }

 protected:
  bool OnInitDialog() override;

 private:
  void ApplyState(const SDateTimePageState& before);
  void ApplyPrescribedStart();
  void BuildDateTimeColumns();
  void OnChange();
  CSmartEdit* AddColumnRow(const char* label, int nID, std::string SDateTimePageState::*text);

  SDateTimePageState m_state;
  std::string m_sStepProblem;
  bool m_bLoading = false;
  // What the time picker showed at the last exchange, and how the user
  // changed it since (ETimePickerChange): a spin of one of its fields moves
  // the start by a step that suits the time step.
  QDateTime m_previousPickerTime;
  int m_nPickerChange = 0;

  CComboBoxOfIntegers* m_pLayout = nullptr;
  CComboBoxOfIntegers* m_pDateOrder = nullptr;
  QLabel* m_pDateOrderLabel = nullptr;
  QPushButton* m_pScan = nullptr;
  struct SColumnRow {
    QLabel* m_pLabel;
    CSmartEdit* m_pEdit;
    std::string SDateTimePageState::*m_pText;
  };
  std::vector<SColumnRow> m_aRows;
  QLabel* m_pStartLabel = nullptr;
  CAeolyxDateCtrl* m_pStartDate = nullptr;
  CAeolyxTimeCtrl* m_pStartTime = nullptr;
  QLabel* m_pStepLabel = nullptr;
  CSmartEdit* m_pStep = nullptr;
  CComboBoxOfIntegers* m_pStepUnit = nullptr;
  QLabel* m_pStepProblem = nullptr;
  QLabel* m_pAmbiguous = nullptr;
  plotting::CDateRangeViewerSegmentChain* m_pPeriodViewer = nullptr;
  ::CTextProgressCtrl* m_pPeriodProgress = nullptr;
};

}  // namespace ui
