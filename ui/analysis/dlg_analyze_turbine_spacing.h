#pragma once
// The turbine spacing window: for a dataset with turbulence data, the
// upwind spacing by direction sector that keeps the effective turbulence
// within the Normal Turbulence Model of the chosen IEC category, or the
// effective turbulence by speed of one sector, as a plot or a table, with
// a warning line for the sectors that exceed the model. The display and
// format are kept in the user's profile.

#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CDataFrame;
class CVizadivaSettingsTurbineSpacing;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotEffectiveTurbulenceBySpeed;
class CPlotTurbineSpacingBySector;
class CSubDlgTurbineSpacingSettings;

inline constexpr int IDD_ANALYZE_TURBINE_SPACING = 532;

inline constexpr int IDC_TURBINE_SPACING_SPEED_CAPTION = 2992;
inline constexpr int IDC_TURBINE_SPACING_SPEED_COLUMN = 2990;
inline constexpr int IDC_TURBINE_SPACING_DIRECTION_CAPTION = 3424;
inline constexpr int IDC_TURBINE_SPACING_DIRECTION_COLUMN = 3422;
inline constexpr int IDC_TURBINE_SPACING_SECTORS_CAPTION = 3192;
inline constexpr int IDC_TURBINE_SPACING_SECTORS = 3188;
inline constexpr int IDC_TURBINE_SPACING_DISPLAY_CAPTION = 3982;
inline constexpr int IDC_TURBINE_SPACING_BY_SECTOR = 6260;
inline constexpr int IDC_TURBINE_SPACING_TI_VS_SPEED = 6300;
inline constexpr int IDC_TURBINE_SPACING_SHOW_DETAILS = 2402;
inline constexpr int IDC_TURBINE_SPACING_SECTOR = 3182;
inline constexpr int IDC_TURBINE_SPACING_FORMAT_CAPTION = 4326;
inline constexpr int IDC_TURBINE_SPACING_STATUS_ICON = 6996;
inline constexpr int IDC_TURBINE_SPACING_STATUS_TEXT = 6998;
inline constexpr int IDC_TURBINE_SPACING_GRID = 4618;
inline constexpr int IDC_TURBINE_SPACING_TI_GRID = 4736;
inline constexpr int IDC_TURBINE_SPACING_PLOT = 100;
inline constexpr int IDC_TURBINE_SPACING_TI_PLOT = 101;

class CDlgAnalyzeTurbineSpacing final : public CDlgAnalyze, public ICallbackSubDlgTurbineSpacingSettings {
 public:
  enum EDisplay : int { SPACING_BY_SECTOR = 0, TI_VERSUS_SPEED = 1 };

  CDlgAnalyzeTurbineSpacing(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  // Keeps the display and the format in the profile.
  ~CDlgAnalyzeTurbineSpacing() override;

  std::string GetPaneTitle() const override { return "Turbine Spacing"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_TURBINE_SPACING; }
  // Only the active datasets with turbulence data: a speed standard
  // deviation or a turbulence intensity column.
  std::vector<std::string> GetDatasetIDsForCombo() const override;
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override { OnSettingsChanged(); }
  void OnSettingsChanged() override;
  void OnOptionsToggled() override { UpdateData(false); }

  // The warning line for the number of sectors exceeding the model; empty
  // for none.
  static std::string GetExceedanceText(std::uint64_t nSectors);

  const aeolyx_engine_lib::CVizadivaTurbineSpacing& GetUnit() const { return m_unit; }
  aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing* GetSpacingSettings() const { return m_pSettings.get(); }

 protected:
  // The plots and tables follow the pane's size.
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  void FillColumnCombos();
  void FillSectorCombo();
  void Calculate();
  void FillDisplays();
  void UpdateControlStates();
  void UpdateDisplayVisibility();
  void UpdateData(bool bSaveAndValidate);
  void OnColumnsChanged(QWidget* pFocus);

  QLabel* m_plblSpeed = nullptr;
  CComboBoxOfColumns* m_pcmbSpeed = nullptr;
  QLabel* m_plblDirection = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_plblSectors = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QLabel* m_plblDisplay = nullptr;
  QRadioButton* m_pradBySector = nullptr;
  QRadioButton* m_pradTIVersusSpeed = nullptr;
  QCheckBox* m_pchkShowDetails = nullptr;
  CComboBoxOfIntegers* m_pcmbSector = nullptr;
  QLabel* m_plblFormat = nullptr;
  QLabel* m_pStatusIcon = nullptr;
  QLabel* m_pStatusText = nullptr;
  CPlotTurbineSpacingBySector* m_pSpacingPlot = nullptr;
  CPlotEffectiveTurbulenceBySpeed* m_pTIPlot = nullptr;
  CGridFormattedData* m_pSpacingGrid = nullptr;
  CGridFormattedData* m_pTIGrid = nullptr;
  std::unique_ptr<CGridFormatter> m_pSpacingFormatter;
  std::unique_ptr<CGridFormatter> m_pTIFormatter;

  int m_nDisplay = SPACING_BY_SECTOR;
  bool m_bShowDetails = false;
  aeolyx_engine_lib::CVizadivaTurbineSpacing m_unit;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing> m_pSettings;
  std::unique_ptr<CSubDlgTurbineSpacingSettings> m_pSubdlgSpacing;
};

}  // namespace ui
