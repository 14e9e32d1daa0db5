#pragma once
// The diurnal profile window: the mean of each hour of the day for the
// columns ticked in one dataset, or for the primary column of one type in
// every selected dataset, as one annual profile or as twelve monthly
// profiles with the annual one, each as a graph or a table.

#include <memory>
#include <string>

#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"
#include "platform/window_messages.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/controls/checkbox_list.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace ui {

class CComboBoxOfColumnTypes;
class CDozenPlots;
class CGridFormattedData;
class CGridFormatterDiurnalProfileAnnual;
class CGridFormatterDiurnalProfileMonthly;
class CLegacyCheckboxListOfColumns;
class CPlotDiurnalProfile;

inline constexpr int IDD_ANALYZE_DIURNAL_PROFILE = 514;

inline constexpr int IDC_DIURNAL_SINGLE_PROFILE = 6256;
inline constexpr int IDC_DIURNAL_BY_MONTH = 6082;
inline constexpr int IDC_DIURNAL_TYPE = 3106;
inline constexpr int IDC_DIURNAL_CLEAR_ALL = 1260;
inline constexpr int IDC_DIURNAL_COLUMNS = 1722;

// Posted to the window by anyone with an object it owns (or none): the
// object goes, then the ticked columns are profiled again as after a
// change of the list.
inline constexpr platform::WindowMessage WMU_DIURNAL_CHECKS_CHANGED = platform::WM_USER + 107;

class CDlgAnalyzeDiurnalProfile final : public CDlgAnalyze, public ICheckBoxListCallBack {
 public:
  enum EDisplay : int { SINGLE_PROFILE = 0, BY_MONTH = 1 };

  CDlgAnalyzeDiurnalProfile(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeDiurnalProfile() override;

  std::string GetPaneTitle() const override { return "Diurnal Profile"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_DIURNAL_PROFILE; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;
  void OnCheckListChanged() override;

  int GetDisplay() const { return m_nDisplay; }
  QRadioButton* GetDisplayButton(int nDisplay) const {
    return nDisplay == SINGLE_PROFILE ? m_pradSingle : m_pradByMonth;
  }
  QRadioButton* GetFormatButton(int nFormat) const { return nFormat == GRAPHICAL ? m_pradGraphical : m_pradTabular; }
  CComboBoxOfColumnTypes* GetTypeCombo() const { return m_pcmbType; }
  CLegacyCheckboxListOfColumns* GetColumnList() const { return m_plstColumns; }
  QPushButton* GetClearAllButton() const { return m_pbtnClearAll; }
  CPlotDiurnalProfile* GetAnnualPlot() const { return m_pAnnualPlot; }
  CDozenPlots* GetMonthlyPlots() const { return m_pMonthlyPlots; }
  CGridFormattedData* GetAnnualGrid() const { return m_pAnnualGrid; }
  CGridFormattedData* GetMonthlyGrid() const { return m_pMonthlyGrid; }
  const CGridFormatterDiurnalProfileAnnual* GetAnnualTable() const { return m_upAnnualTable.get(); }
  const CGridFormatterDiurnalProfileMonthly* GetMonthlyTable() const { return m_upMonthlyTable.get(); }
  // The keys the last calculation profiled.
  const std::vector<aeolyx_engine_lib::TriKey>& GetProfiledKeys() const { return m_akProfiled; }

 protected:
  bool event(QEvent* pEvent) override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override { UpdateControlStates(); }

 private:
  void CreateControls();
  void ConfigureFilterScope();
  void RefillColumnList();
  void ReadControls();
  // Units, plots and tables; then the layout and states.
  void RefreshResults();
  void Recalculate();
  void UpdateControlStates();
  std::vector<aeolyx_engine_lib::TriKey> GetKeysToProfile() const;
  // "Hour of Day (zone)" of the dataset whose profiles are shown.
  std::string GetHourAxisText() const;

  QLabel* m_pTypeCaption = nullptr;
  CComboBoxOfColumnTypes* m_pcmbType = nullptr;
  QLabel* m_pColumnsCaption = nullptr;
  CLegacyCheckboxListOfColumns* m_plstColumns = nullptr;
  QPushButton* m_pbtnClearAll = nullptr;
  QRadioButton* m_pradSingle = nullptr;
  QRadioButton* m_pradByMonth = nullptr;
  int m_nDisplay = SINGLE_PROFILE;
  bool m_bRefilling = false;

  aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle m_annual;
  aeolyx_engine_lib::CVizadivaDiurnalProfileByMonthCaboodle m_monthly;
  std::vector<aeolyx_engine_lib::TriKey> m_akProfiled;

  CPlotDiurnalProfile* m_pAnnualPlot = nullptr;
  CDozenPlots* m_pMonthlyPlots = nullptr;
  CGridFormattedData* m_pAnnualGrid = nullptr;
  CGridFormattedData* m_pMonthlyGrid = nullptr;
  std::unique_ptr<CGridFormatterDiurnalProfileAnnual> m_upAnnualTable;
  std::unique_ptr<CGridFormatterDiurnalProfileMonthly> m_upMonthlyTable;
};

}  // namespace ui
