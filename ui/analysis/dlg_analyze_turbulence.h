#pragma once
// The turbulence window: the turbulence intensity of the speed columns of
// one dataset, or of every dataset, against height, wind speed (with the
// IEC categories on the plot), direction sector, month or hour of day, as
// a plot or a table. Each display has its own unit; a change recomputes
// the unit of the display shown. In master mode a command writes the
// predicted turbulence of each speed column beside a copy of the dataset.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "plotting/visibility_settings.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace aeolyx_engine_lib {
class CVizadivaSettingsTurbulence;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotTurbulenceByHeight;
class CPlotTurbulenceByHour;
class CPlotTurbulenceByMonth;
class CPlotTurbulenceBySector;
class CPlotTurbulenceBySpeed;
class CSubDlgTurbulenceSettings;
class CSubdlgBinSettings;

inline constexpr int IDD_ANALYZE_TURBULENCE = 533;

inline constexpr int IDC_TI_DISPLAY = 2852;
inline constexpr int IDC_TI_SPEED = 2990;
inline constexpr int IDC_TI_DIRECTION = 3422;
inline constexpr int IDC_TI_SECTORS = 3188;
inline constexpr int IDC_TI_BIN_BEVEL = 5046;
inline constexpr int IDC_TI_SHOW_IEC = 1868;
inline constexpr int IDC_TI_EXPORT_PREDICTED = 1646;

class CDlgAnalyzeTurbulence final : public CDlgAnalyze,
                                    public ICallbackSubdlgBinSettings,
                                    public ICallbackSubDlgTurbulenceSettings {
 public:
  enum EDisplay : int { BY_HEIGHT = 0, BY_SPEED, BY_SECTOR, BY_MONTH, BY_HOUR, kDisplays };
  // The speed combo's entry for every mean speed column of the dataset.
  static constexpr int kAllSpeedColumns = -2341;

  CDlgAnalyzeTurbulence(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeTurbulence() override;

  std::string GetPaneTitle() const override { return "Turbulence"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_TURBULENCE; }
  // The settings and the speed filter panel are made at the first refresh.
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override { OnSettingsChanged(); }
  // Every panel's change: read the controls, compute the display's unit,
  // show it.
  void OnSettingsChanged() override;
  void OnOptionsToggled() override { UpdateData(false); }

  // Scope "within each dataset" from the start, and again where a reset
  // would leave none.
  void PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) override;
  void OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) override;

  // Master mode's command: the predicted turbulence of each speed column of
  // the settings beside a copy of the dataset, in a new workbook file the
  // user names. Nothing across datasets.
  void OnExportPredictedTI();

  int GetDisplay() const { return m_nDisplay; }
  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  CComboBoxOfColumns* GetSpeedCombo() const { return m_pcmbSpeed; }
  CComboBoxOfColumns* GetDirectionCombo() const { return m_pcmbDirection; }
  CComboBoxOfSectors* GetSectorsCombo() const { return m_pcmbSectors; }
  QCheckBox* GetIECCheck() const { return m_pchkShowIEC; }
  QPushButton* GetExportButton() const { return m_pbtnExport; }
  CSubdlgBinSettings* GetBinPanel() const { return m_pSubdlgBinSettings; }
  CSubDlgTurbulenceSettings* GetSpeedFilterPanel() const { return m_pSubdlgTurbulenceSettings.get(); }
  const aeolyx_engine_lib::CVizadivaSettingsTurbulence* GetSettings() const { return m_pTurbulenceSettings.get(); }
  // The plot and the grid of a display.
  QWidget* GetPlot(int nDisplay) const { return m_apPlots[static_cast<std::size_t>(nDisplay)]; }
  CGridFormattedData* GetGrid(int nDisplay) const { return m_apGrids[static_cast<std::size_t>(nDisplay)]; }
  CPlotTurbulenceBySpeed* GetSpeedPlot() const { return m_pPlotBySpeed; }
  const aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle& GetByHeight() const { return m_byHeight; }
  const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& GetBySpeed() const { return m_bySpeed; }
  const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& GetBySector() const { return m_bySector; }
  const aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle& GetByMonth() const { return m_byMonth; }
  const aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle& GetByHour() const { return m_byHour; }
  // The speed columns the settings get: the chosen one, else every mean
  // speed column of the dataset in frame order; none across datasets.
  std::vector<aeolyx_engine_lib::TriKey> GetSpeedColumnKeys() const;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  void FillColumnCombos();
  // true: the controls into the members and the settings; false: the
  // members and the bins the speed unit used into the controls.
  void UpdateData(bool bSaveAndValidate);
  void ShowBinsUsed();
  void FillGraphs();
  void FillGrids();
  void ShowPlotsAndGrids();
  void UpdateControlStates();
  void OnSelchangeDisplay();
  void OnShowIECCategories();
  // The legend visibility of the display's plot (its rose for directions).
  plotting::MPlotVisibilitySettings GetVisibility(int nDisplay) const;

  QLabel* m_plblDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QLabel* m_plblSpeed = nullptr;
  CComboBoxOfColumns* m_pcmbSpeed = nullptr;
  QWidget* m_pbevBins = nullptr;
  QLabel* m_plblDirection = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_plblSectors = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QLabel* m_plblFormat = nullptr;
  QCheckBox* m_pchkShowIEC = nullptr;
  QPushButton* m_pbtnExport = nullptr;
  QWidget* m_pFilterPlaceholder = nullptr;
  CSubdlgBinSettings* m_pSubdlgBinSettings = nullptr;
  std::unique_ptr<CSubDlgTurbulenceSettings> m_pSubdlgTurbulenceSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsTurbulence> m_pTurbulenceSettings;

  // The speed and direction chosen in each dataset (an empty speed key:
  // all speed columns), kept across dataset changes; the dataset whose
  // columns the combos show, empty across datasets.
  std::map<std::string, aeolyx_engine_lib::TriKey> m_mapSpeedChoices;
  std::map<std::string, aeolyx_engine_lib::TriKey> m_mapDirectionChoices;
  std::string m_sCombosDataset;

  int m_nDisplay = BY_HEIGHT;
  bool m_bShowIECCategories = false;
  // Set by the IEC box: the next speed plot chooses its own axes.
  bool m_bResetSpeedPlotLayout = false;
  bool m_bMasterMode = false;
  // Left by a display change in tabular format for the next plot drawn.
  std::optional<plotting::MPlotVisibilitySettings> m_pendingVisibility;
  // What each display's unit was last run on; none until it runs, and
  // none again after a refresh (the data may have changed).
  struct SUnitInputs {
    std::shared_ptr<const aeolyx_engine_lib::CVizadivaSettingsTurbulence> m_pSettings;
    std::string m_strDescription;
  };
  std::array<std::optional<SUnitInputs>, kDisplays> m_aLastInputs;

  aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle m_byHeight;
  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle m_bySpeed;
  aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle m_bySector;
  aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle m_byMonth;
  aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle m_byHour;

  CPlotTurbulenceByHeight* m_pPlotByHeight = nullptr;
  CPlotTurbulenceBySpeed* m_pPlotBySpeed = nullptr;
  CPlotTurbulenceBySector* m_pPlotBySector = nullptr;
  CPlotTurbulenceByMonth* m_pPlotByMonth = nullptr;
  CPlotTurbulenceByHour* m_pPlotByHour = nullptr;
  // In display order.
  std::array<QWidget*, kDisplays> m_apPlots{};
  std::array<CGridFormattedData*, kDisplays> m_apGrids{};
  std::array<std::unique_ptr<CGridFormatter>, kDisplays> m_apFormatters;
};

}  // namespace ui
