#pragma once
// The basic site suitability window: for one dataset and one hub-height
// speed column with turbulence data, the checks made before choosing a
// turbine class: turbulence by speed and by sector, the upwind spacing by
// sector, the effective turbulence by speed, the extreme winds on the
// three method pages, and the frequency distribution against the Rayleigh
// distribution of the reference speed. One section shows at a time, as a
// plot or a table (extreme winds as tables and pages in both formats).

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin_bss.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_turbine_spacing.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_extreme_winds_base.h"
#include "widgets/application_services.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class CSmartEdit;
class QCheckBox;
class QLabel;

namespace aeolyx_engine_lib {
class CDataFrame;
class CFilterCriteria;
class CReportDefinition;
class CVizadivaSettingsTurbineSpacing;
class CVizadivaSettingsTurbulence;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfColumnTypes;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CExtremeWindPages;
class CGridFormattedData;
class CGridFormatter;
class CPlotEffectiveTurbulenceBySpeed;
class CPlotFrequencyDistributionBSS;
class CPlotTurbineSpacingBySector;
class CPlotTurbulenceBySector;
class CPlotTurbulenceBySpeed;
class CSmartTabCtrl;
class CSubDlgExtremeWindSettings;
class CSubDlgTurbineSpacingSettings;
class CSubDlgTurbulenceSettings;

inline constexpr int IDD_ANALYZE_BASIC_SITE_SUITABILITY = 509;

inline constexpr int IDC_BSS_COMMON_BEVEL = 5022;
inline constexpr int IDC_BSS_SPEED_CAPTION = 2992;
inline constexpr int IDC_BSS_SPEED_COLUMN = 2990;
inline constexpr int IDC_BSS_NO_SPEED_COLUMNS = 2993;
inline constexpr int IDC_BSS_DIRECTION_CAPTION = 3424;
inline constexpr int IDC_BSS_DIRECTION_COLUMN = 3422;
inline constexpr int IDC_BSS_SECTORS_CAPTION = 3192;
inline constexpr int IDC_BSS_SECTORS = 3188;
inline constexpr int IDC_BSS_REQUIRE_VALID_DATA = 6965;
inline constexpr int IDC_BSS_REQUIRED_TYPE = 3189;
inline constexpr int IDC_BSS_TURBULENCE_BEVEL = 5266;
inline constexpr int IDC_BSS_SPACING_BEVEL = 5236;
inline constexpr int IDC_BSS_EXTREME_BEVEL = 5116;
inline constexpr int IDC_BSS_FREQUENCY_BEVEL = 5117;
inline constexpr int IDC_BSS_VREF_CAPTION = 3425;
inline constexpr int IDC_BSS_VREF = 6960;
inline constexpr int IDC_BSS_SCALE_TO_MEAN = 6964;
inline constexpr int IDC_BSS_MEAN = 6961;
inline constexpr int IDC_BSS_MEAN_UNITS = 3426;
inline constexpr int IDC_BSS_DISPLAY_CAPTION = 3980;
inline constexpr int IDC_BSS_DISPLAY = 2834;
inline constexpr int IDC_BSS_FORMAT_CAPTION = 4326;
inline constexpr int IDC_BSS_CREATE_REPORT = 1412;
inline constexpr int IDC_BSS_SECTOR = 3182;
inline constexpr int IDC_BSS_SHOW_DETAILS = 2402;
inline constexpr int IDC_BSS_TI_BY_SPEED_GRID = 4400;
inline constexpr int IDC_BSS_TI_BY_SECTOR_GRID = 4384;
inline constexpr int IDC_BSS_SPACING_GRID = 4618;
inline constexpr int IDC_BSS_EFFECTIVE_TI_GRID = 4736;
inline constexpr int IDC_BSS_FREQUENCY_GRID = 4382;
inline constexpr int IDC_BSS_OBSERVATIONS_BEVEL = 6958;
inline constexpr int IDC_BSS_OBSERVATIONS_GRID = 6957;
inline constexpr int IDC_BSS_RESULTS_BEVEL = 5288;
inline constexpr int IDC_BSS_RESULTS_GRID = 6959;
inline constexpr int IDC_BSS_METHOD_TABS = 6766;
inline constexpr int IDC_BSS_TI_BY_SPEED_PLOT = 100;
inline constexpr int IDC_BSS_TI_BY_SECTOR_PLOT = 101;
inline constexpr int IDC_BSS_SPACING_PLOT = 102;
inline constexpr int IDC_BSS_EFFECTIVE_TI_PLOT = 103;
inline constexpr int IDC_BSS_FREQUENCY_PLOT = 104;

class CDlgAnalyzeBasicSiteSuitability final : public CDlgAnalyze,
                                              public CDlgAnalyzeExtremeWindsBase::ICallbackXWA,
                                              public ICallbackSubDlgExtremeWindSettings {
 public:
  enum EDisplay : int {
    TI_VERSUS_SPEED = 0,
    TI_VERSUS_SECTOR,
    SPACING_BY_SECTOR,
    EFFECTIVE_TI_BY_SPEED,
    EXTREME_WINDS,
    FREQUENCY_DISTRIBUTION,
    kDisplays
  };

  CDlgAnalyzeBasicSiteSuitability(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeBasicSiteSuitability() override;

  std::string GetPaneTitle() const override { return "Basic Site Suitability"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_BASIC_SITE_SUITABILITY; }
  // Every settings object and option panel starts again from its defaults.
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override { OnSettingsChanged(false); }

  // Reads the controls, computes, refills the tables and the plot of the
  // section shown. `bResetMean`: the scale-to mean becomes the hub-height
  // column's observed mean (another column or dataset).
  void OnSettingsChanged(bool bResetMean);

  // The extreme-wind pages' host and the mode panel's: recomputes the
  // extreme winds only.
  void OnSettingsChanged() override;
  const aeolyx_engine_lib::CVizadivaExtremeWind* GetVizadiva() const override { return &m_nsExtremeWind; }
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* GetSettings() const override {
    return m_pExtremeWindSettings.get();
  }
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind* GetSettingsToChange() override {
    return m_pExtremeWindSettings.get();
  }
  void OnOptionsToggled() override { UpdateData(false); }

  const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& GetTurbulenceBySpeed() const { return m_nsBySpeed; }
  const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& GetTurbulenceBySector() const { return m_nsBySector; }
  const aeolyx_engine_lib::CVizadivaTurbineSpacing& GetSpacing() const { return m_nsSpacing; }
  const aeolyx_engine_lib::CVizadivaFrequencyByBinBSS& GetFrequency() const { return m_nsFrequency; }
  const aeolyx_engine_lib::CVizadivaSettingsTurbulence* GetTurbulenceSettings() const {
    return m_pTurbulenceSettings.get();
  }
  aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing* GetSpacingSettings() const {
    return m_pTurbineSpacingSettings.get();
  }
  const aeolyx_engine_lib::COptionalFloat& GetScaleToMean() const { return m_ofScaleToMean; }
  // The filter every section runs under: the filter panel's, and with
  // "Also require valid data in" ticked, valid data in the primary columns
  // of the chosen type of every active dataset.
  aeolyx_engine_lib::CFilterCriteria GetFilterCriteria() const;
  float GetVref() const { return m_fVref; }
  CDlgAnalyzeExtremeWindsBase& GetTab(int nIndex) const { return *m_vecTabs[static_cast<std::size_t>(nIndex)]; }

  // "Create Report...": the sections to include, the file, the report.
  void OnCreateReport();
  // The report of the definition's sections from copies of the window's
  // units, written to the UTF-8 path.
  ESiteSuitabilityReportResult WriteReport(aeolyx_engine_lib::CReportDefinition& definition, const std::string& path,
                                           std::string& whyNotWritten);

 protected:
  // The plots and tables follow the pane's size.
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override { OnDisplayChanged(); }

 private:
  // The turbulence and spacing panels report through here: their
  // notification has the extreme-wind host's name.
  class CInputPanelsCallback final : public ICallbackSubDlgTurbulenceSettings,
                                     public ICallbackSubDlgTurbineSpacingSettings {
   public:
    explicit CInputPanelsCallback(CDlgAnalyzeBasicSiteSuitability& window) : m_window(window) {}
    void OnSettingsChanged() override { m_window.OnSettingsChanged(false); }
    void OnOptionsToggled() override { m_window.UpdateData(false); }

   private:
    CDlgAnalyzeBasicSiteSuitability& m_window;
  };

  void CreateControls();
  void CreateTabs();
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  void ConfigureFilterScope();
  void FillColumnCombos();
  void FillSectorCombo();
  void UpdateData(bool bSaveAndValidate);
  // The section, format, sector or details shown: the results again,
  // nothing computed but the extreme winds their section has not shown yet.
  void OnDisplayChanged();
  void Calculate(bool bResetMean);
  void FillGrids();
  void FillExtremeWindGrids();
  void FillGraphs();
  void UpdateControlStates();
  int GetDisplay() const;
  void OnSelchangeTab(int nIndex);

  CInputPanelsCallback m_panelsCallback{*this};
  QWidget* m_pbevCommon = nullptr;
  QLabel* m_plblSpeed = nullptr;
  CComboBoxOfColumns* m_pcmbSpeed = nullptr;
  QLabel* m_plblNoSpeed = nullptr;
  QLabel* m_plblDirection = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_plblSectors = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QCheckBox* m_pchkRequireValidData = nullptr;
  CComboBoxOfColumnTypes* m_pcmbRequiredType = nullptr;
  QWidget* m_pbevTurbulence = nullptr;
  QWidget* m_pbevSpacing = nullptr;
  QWidget* m_pbevExtreme = nullptr;
  QWidget* m_pbevFrequency = nullptr;
  QLabel* m_plblVref = nullptr;
  CSmartEdit* m_pedtVref = nullptr;
  QCheckBox* m_pchkScaleToMean = nullptr;
  CSmartEdit* m_pedtMean = nullptr;
  QLabel* m_plblMeanUnits = nullptr;
  QWidget* m_pFilterPlaceholder = nullptr;
  QLabel* m_plblDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QLabel* m_plblFormat = nullptr;
  QWidget* m_pbtnCreateReport = nullptr;
  CComboBoxOfIntegers* m_pcmbSector = nullptr;
  QCheckBox* m_pchkShowDetails = nullptr;
  CPlotTurbulenceBySpeed* m_pPlotBySpeed = nullptr;
  CPlotTurbulenceBySector* m_pPlotBySector = nullptr;
  CPlotTurbineSpacingBySector* m_pPlotSpacing = nullptr;
  CPlotEffectiveTurbulenceBySpeed* m_pPlotEffectiveTI = nullptr;
  CPlotFrequencyDistributionBSS* m_pPlotFrequency = nullptr;
  // In display order, extreme winds left out.
  std::array<CGridFormattedData*, kDisplays> m_apSectionGrids{};
  std::array<std::unique_ptr<CGridFormatter>, kDisplays> m_apFormatters;
  QWidget* m_pbevObservations = nullptr;
  QWidget* m_pbevResults = nullptr;
  CGridFormattedData* m_pgridObservations = nullptr;
  CGridFormattedData* m_pgridResults = nullptr;
  std::array<std::unique_ptr<CGridFormatter>, 2> m_apExtremeFormatters;
  CSmartTabCtrl* m_ptabMethods = nullptr;
  std::vector<CDlgAnalyzeExtremeWindsBase*> m_vecTabs;
  std::unique_ptr<CExtremeWindPages> m_pPages;
  int m_nCurrentTab = 0;

  std::unique_ptr<CSubDlgTurbulenceSettings> m_pSubdlgTurbulence;
  std::unique_ptr<CSubDlgTurbineSpacingSettings> m_pSubdlgSpacing;
  std::unique_ptr<CSubDlgExtremeWindSettings> m_pSubdlgExtremeWind;
  // A user bin width of 1 m/s; not editable here.
  aeolyx_engine_lib::CBinSettings m_binSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsTurbulence> m_pTurbulenceSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsTurbineSpacing> m_pTurbineSpacingSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsExtremeWind> m_pExtremeWindSettings;
  float m_fVref = 30.0f;  // m/s
  aeolyx_engine_lib::COptionalFloat m_ofScaleToMean;
  bool m_bShowDetails = false;
  bool m_bRequireValidData = false;
  std::int32_t m_nRequiredType = 0;

  aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle m_nsBySpeed;
  aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle m_nsBySector;
  aeolyx_engine_lib::CVizadivaTurbineSpacing m_nsSpacing;
  aeolyx_engine_lib::CVizadivaExtremeWind m_nsExtremeWind;
  aeolyx_engine_lib::CVizadivaFrequencyByBinBSS m_nsFrequency;
};

}  // namespace ui
