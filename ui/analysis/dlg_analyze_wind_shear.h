#pragma once
// The wind shear window: how the wind changes with height in one dataset,
// or across the datasets that measure speed at two or more heights. The
// mean speed and the speed deviation profiles against height, fitted by
// the power or the log law, broken down by month, hour, direction sector,
// the bins of a column and their combinations, or by two-height layer; the
// direction change with height, the hodograph, and the distributions of the
// shear and veer of each step; as plots or tables, from the columns the
// user checks (kept for each dataset visited). The window and its options
// are here, in dlg_analyze_wind_shear.cpp and wind_shear_options.cpp; what
// it computes in wind_shear_calculations.cpp, wind_veer_calculations.cpp
// and wind_shear_frequency.cpp; what it shows in wind_shear_displays.cpp
// and wind_veer_displays.cpp.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/shear/wind_shear_and_speed_by_hour.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/wind_shear_choices.h"
#include "ui/analysis/wind_shear_sets.h"
#include "ui/analysis/wind_veer_set.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class CSmartEdit;
class QCheckBox;
class QLabel;
class QRect;
class QRadioButton;


namespace ui {

class CCheckboxListOfColumnArrays;
class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotCDF;
class CPlotSinglePDF;
class CPlotWindShearAndSpeedByHour;
class CSubdlgBinSettings;

inline constexpr int IDD_ANALYZE_WIND_SHEAR = 535;

inline constexpr int IDC_SHEAR_DISPLAY = 2846;
inline constexpr int IDC_SHEAR_VERSUS = 2852;
inline constexpr int IDC_SHEAR_LOG_LAW = 6014;
inline constexpr int IDC_SHEAR_POWER_LAW = 6156;
inline constexpr int IDC_SHEAR_METHOD = 3166;
inline constexpr int IDC_SHEAR_METHOD_SD = 3168;
inline constexpr int IDC_SHEAR_DIRECTION = 3422;
inline constexpr int IDC_SHEAR_SECTORS = 3188;
inline constexpr int IDC_SHEAR_BIN_COLUMN = 2576;
inline constexpr int IDC_SHEAR_MIN_SPEED_CHECK = 1960;
inline constexpr int IDC_SHEAR_MIN_SPEED = 5506;
inline constexpr int IDC_SHEAR_MIN_SPEED_HEIGHT = 5508;
inline constexpr int IDC_SHEAR_DISPLACEMENT_CHECK = 2256;
inline constexpr int IDC_SHEAR_DISPLACEMENT = 3972;
inline constexpr int IDC_SHEAR_MAX_VEER_CHECK = 6949;
inline constexpr int IDC_SHEAR_MAX_VEER = 6950;
inline constexpr int IDC_SHEAR_EVERY_SENSOR_CHECK = 2155;
inline constexpr int IDC_SHEAR_EVERY_SENSOR_MIN_SPEED = 5449;
inline constexpr int IDC_SHEAR_WEIGHT_ASSOCIATED = 6352;
inline constexpr int IDC_SHEAR_WEIGHT_PRIMARY = 6354;
inline constexpr int IDC_SHEAR_WEIGHT_NONE = 6356;
inline constexpr int IDC_SHEAR_ABSOLUTE_VEER = 2262;
inline constexpr int IDC_SHEAR_PLOTTED_POINTS = 5702;
inline constexpr int IDC_SHEAR_DEBUG = 3836;
inline constexpr int IDC_SHEAR_SPEED_COLUMNS = 3328;
inline constexpr int IDC_SHEAR_SPEED_SD_COLUMNS = 3329;
inline constexpr int IDC_SHEAR_SELECT_ALL_SPEED = 2378;
inline constexpr int IDC_SHEAR_SELECT_ALL_SPEED_SD = 2382;
inline constexpr int IDC_SHEAR_DIRECTION_COLUMNS = 3330;
inline constexpr int IDC_SHEAR_SELECT_ALL_DIRECTION = 2394;
inline constexpr int IDC_SHEAR_COMBINATIONS = 3331;
inline constexpr int IDC_SHEAR_SELECT_ALL_COMBINATIONS = 2380;

class CDlgAnalyzeWindShear final : public CDlgAnalyze, private ICallbackSubdlgBinSettings {
 public:
  // The grids of the tables, each stack in its order.
  enum EGrid : int {
    SPEED_PROFILE = 0,
    SPEED_RESULTS,
    SPEED_HEIGHT_PAIRS,
    SD_PROFILE,
    SD_RESULTS,
    SD_HEIGHT_PAIRS,
    SPEED_CABOODLE,
    SPEED_CABOODLE_RESULTS,
    SD_CABOODLE,
    SD_CABOODLE_RESULTS,
    SPEED_BY_HOUR,
    // The breakdowns, the speed deviations' right after the speeds'.
    SD_BY_HOUR,
    SPEED_BY_MONTH_OF_YEAR,
    SD_BY_MONTH_OF_YEAR,
    SPEED_BY_MONTH_OF_DATASET,
    SD_BY_MONTH_OF_DATASET,
    SPEED_BY_SECTOR,
    SD_BY_SECTOR,
    SPEED_BY_BIN,
    SD_BY_BIN,
    SPEED_BY_HOUR_CABOODLE,
    SD_BY_HOUR_CABOODLE,
    SPEED_BY_MONTH_OF_YEAR_CABOODLE,
    SD_BY_MONTH_OF_YEAR_CABOODLE,
    SPEED_BY_MONTH_OF_DATASET_CABOODLE,
    SD_BY_MONTH_OF_DATASET_CABOODLE,
    SPEED_BY_SECTOR_CABOODLE,
    SD_BY_SECTOR_CABOODLE,
    SPEED_BY_BIN_AND_SECTOR,
    SD_BY_BIN_AND_SECTOR,
    SPEED_BY_MONTH_AND_HOUR,
    SD_BY_MONTH_AND_HOUR,
    SPEED_BY_YEAR_AND_MONTH,
    SD_BY_YEAR_AND_MONTH,
    SPEED_BY_SECTOR_AND_MONTH,
    SD_BY_SECTOR_AND_MONTH,
    SPEED_BY_SECTOR_AND_HOUR,
    SD_BY_SECTOR_AND_HOUR,
    HOURLY_SHEAR_AND_SPEED,
    // The direction change with height, the mean speeds and directions.
    VEER_PROFILE,
    VEER_RESULTS,
    VEER_BY_MONTH,
    VEER_BY_HOUR,
    VEER_BY_SECTOR,
    VEER_BY_BIN,
    VEER_BY_MONTH_AND_HOUR,
    HODOGRAPH,
    // The distributions of the shear and veer of each step.
    SPEED_SHEAR_FREQUENCY_TABLE,
    SPEED_SD_SHEAR_FREQUENCY_TABLE,
    DIRECTION_SHEAR_FREQUENCY_TABLE,
    kGrids
  };

  CDlgAnalyzeWindShear(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeWindShear() override;

  std::string GetPaneTitle() const override { return "Wind Shear"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_WIND_SHEAR; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override { Recalculate(true); }
  // Scope "within each dataset" from the start, and again where a reset
  // would leave none.
  void PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) override;
  void OnFilterScopeReset(aeolyx_engine_lib::CFilterCriteria& criteria) override;

  // Item data of the Display and versus choices; -1 without a selection.
  int GetDisplay() const;
  int GetVersus() const;
  bool IsAcrossDatasets() const { return m_nDatasetSelectionState == ALL_DATASETS; }
  // The entries of the datasets, or of the two-height layers of one, side by
  // side.
  bool IsShownSideBySide() const { return IsAcrossDatasets() || GetDisplay() == SPEED_SHEAR_BY_LAYER; }

  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  CComboBoxOfIntegers* GetVersusCombo() const { return m_pcmbVersus; }
  CComboBoxOfIntegers* GetMethodCombo() const { return m_pcmbMethod; }
  CComboBoxOfIntegers* GetMethodSDCombo() const { return m_pcmbMethodSD; }
  CCheckboxListOfColumns* GetSpeedColumnList() const { return m_plstSpeed; }
  CCheckboxListOfColumns* GetSpeedSDColumnList() const { return m_plstSpeedSD; }
  CCheckboxListOfColumns* GetDirectionColumnList() const { return m_plstDirection; }
  CCheckboxListOfColumnArrays* GetCombinationsList() const { return m_plstCombinations; }
  const aeolyx_engine_lib::CVizadivaSettingsWindVeer* GetVeerSettings() const { return m_pSettingsVeer.get(); }
  const SWindVeerSet& GetVeerSet() const { return m_veer; }
  // The plots of a frequency display (6, 7 or 8): proportion below,
  // proportion above, histogram.
  struct SFrequencyPlots {
    CPlotCDF* m_pBelow = nullptr;
    CPlotCDF* m_pAbove = nullptr;
    CPlotSinglePDF* m_pHistogram = nullptr;
  };
  const SFrequencyPlots& GetFrequencyPlots(int nDisplay) const {
    return m_aFrequencyPlots[static_cast<std::size_t>(nDisplay - SPEED_SHEAR_FREQUENCY)];
  }
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetFrequency(int nDisplay) const {
    return m_aFrequencies[static_cast<std::size_t>(nDisplay - SPEED_SHEAR_FREQUENCY)];
  }
  // The generated time series behind a frequency display of the selected
  // dataset, made now when there is none; null without a frame.
  const aeolyx_engine_lib::CDataColumn* GetFrequencyColumn(int nDisplay) const;
  std::size_t GetPlottedPoints() const { return m_nPlottedPoints; }
  CComboBoxOfColumns* GetDirectionCombo() const { return m_pcmbDirection; }
  CComboBoxOfSectors* GetSectorsCombo() const { return m_pcmbSectors; }
  CComboBoxOfColumns* GetBinColumnCombo() const { return m_pcmbBinColumn; }
  CSubdlgBinSettings* GetBinSettingsPanel() const { return m_pBinSettings; }
  // The quantity of the column chosen for the bins: its measurement type's
  // name ("<unknown>" for a type the program does not know), its own label
  // without a type; empty without a choice.
  std::string GetBinColumnName() const;
  // What the bin panel bins: for the frequency displays the quantity of
  // their generated series, otherwise the bin column's.
  std::string GetBinQuantityName() const;
  CPlotWindShearProfile* GetSpeedProfilePlot() const { return m_aSets[0].m_pPlotProfile; }
  CPlotWindShearProfile* GetSDProfilePlot() const { return m_aSets[1].m_pPlotProfile; }
  CPlotWindShearByHour* GetSpeedByHourPlot() const { return m_aSets[0].m_pPlotByHour; }
  // The speed set, or with `bSD` the speed deviation set.
  const SWindShearSet& GetSet(bool bSD) const { return m_aSets[bSD ? 1 : 0]; }
  const aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour& GetShearAndSpeedByHour() const {
    return m_shearAndSpeedByHour;
  }
  CGridFormattedData* GetGrid(int nGrid) const { return m_apGrids[static_cast<std::size_t>(nGrid)]; }
  const aeolyx_engine_lib::CVizadivaSettingsWindShear* GetSpeedSettings() const { return m_pSettingsSpeed.get(); }
  const aeolyx_engine_lib::CVizadivaSettingsWindShear* GetSpeedSDSettings() const { return m_pSettingsSpeedSD.get(); }
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetSpeedProfile() const { return m_aSets[0].m_profile; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetSDProfile() const { return m_aSets[1].m_profile; }
  const aeolyx_engine_lib::CVizadivaWindShearProfileByHour& GetSpeedByHour() const { return m_aSets[0].m_byHour; }
  const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle& GetSpeedCaboodle() const { return m_aSets[0].m_caboodle; }
  const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle& GetSDCaboodle() const { return m_aSets[1].m_caboodle; }
  // The settings the set's unit of one dataset last ran on for the versus
  // choice; null before its first run.
  const aeolyx_engine_lib::CVizadivaSettingsWindShear* GetLastRunSettings(bool bSD, int nVersus) const;
  // How many units the window has run since it was made: a change that only
  // redisplays, or whose unit's settings are unchanged, adds none.
  int GetUnitRuns() const { return m_nUnitRuns; }

 protected:
  std::vector<std::string> GetDatasetIDsForCombo() const override;
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override { Redisplay(); }

 private:
  // The bin panel changed its settings, or one of its switches.
  void OnSettingsChanged() override { Recalculate(false); }
  void OnOptionsToggled() override { UpdateControls(); }

  void CreateControls();
  void CreatePlotsAndGrids();
  void CreateOptionControls();
  void ConnectOptionControls();
  // Each dataset's default columns on its first visit; across datasets the
  // columns of every dataset with several heights.
  void PrepareSettings();
  void FillDisplayCombo();
  void FillVersusCombo();
  // The direction, sector and bin choices and the two column lists of the
  // datasets the window works on.
  void FillColumnChoices();
  // The two-height combinations of the checked speed columns of the
  // dataset, the checked ones that are still offered checked again.
  void FillColumnCombinationsList();
  // true: the controls into the settings; false: the settings into the controls.
  void UpdateData(bool bSaveAndValidate);
  void UpdateControls();
  // The panel shows the width and start of the bins the current choice's
  // unit made, where the user set none.
  void ShowUnitBins();
  // Reads the controls, runs the choice's unit and shows it; with
  // `bWriteBack` the settings go back into the controls (an edit being
  // typed in keeps its text).
  void Recalculate(bool bWriteBack);
  // The option groups stacked under the versus choice, the column lists
  // sharing the height left above the filter panel.
  void ArrangeOptionControls();
  // Shows the results again without computing.
  void Redisplay();

  // wind_shear_calculations.cpp: the unit of the current choice, skipped
  // when it last ran on equal settings.
  void AnalyzeShear();
  // wind_veer_calculations.cpp: the veer units and the hodograph.
  void AnalyzeVeer(const aeolyx_engine_lib::CDataFrame& frame);
  // wind_shear_displays.cpp.
  void ShowHideDisplays();
  void FillGraphs();
  void FillGrids();
  void ArrangeDisplays();
  // The grids of the current choice in format "T", each stack in order.
  std::vector<int> GetShownGrids() const;
  // The table of a breakdown by two things at once, showing the law's
  // parameter.
  std::unique_ptr<CGridFormatter> MakeTwoWayFormatter(int nGrid, const SWindShearSet& set) const;
  std::vector<QWidget*> GetAllPlots() const;
  // The plot of the current choice in format "G"; null for none.
  QWidget* GetShownPlot() const;
  // wind_shear_frequency.cpp: the frequency displays.
  void CreateFrequencyPlots();
  void AnalyzeFrequency();
  void FillFrequencyGraphs();
  void ArrangeFrequencyPlots(const QRect& area);
  // wind_veer_displays.cpp: the same for the veer and hodograph displays.
  void CreateVeerPlots();
  QWidget* GetShownVeerPlot() const;
  std::vector<int> GetShownVeerGrids() const;
  void FillVeerGraph();
  // The speed settings and both column memories, for the developer.
  void WriteDebugText();
  std::unique_ptr<CGridFormatter> MakeVeerFormatter(int nGrid) const;

  QLabel* m_plblDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QLabel* m_plblVersus = nullptr;
  CComboBoxOfIntegers* m_pcmbVersus = nullptr;
  QLabel* m_plblLaw = nullptr;
  QRadioButton* m_pradLogLaw = nullptr;
  QRadioButton* m_pradPowerLaw = nullptr;
  QLabel* m_plblFormat = nullptr;
  QLabel* m_plblMethod = nullptr;
  CComboBoxOfIntegers* m_pcmbMethod = nullptr;
  CComboBoxOfIntegers* m_pcmbMethodSD = nullptr;
  QWidget* m_pFilterPlaceholder = nullptr;
  QLabel* m_plblDirection = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_plblSectors = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QLabel* m_plblBinColumn = nullptr;
  CComboBoxOfColumns* m_pcmbBinColumn = nullptr;
  QWidget* m_pBinHeading = nullptr;
  CSubdlgBinSettings* m_pBinSettings = nullptr;
  QCheckBox* m_pchkMinSpeed = nullptr;
  CSmartEdit* m_pedtMinSpeed = nullptr;
  QLabel* m_plblMinSpeedUnits = nullptr;
  CSmartEdit* m_pedtMinSpeedHeight = nullptr;
  QLabel* m_plblMinSpeedHeightUnits = nullptr;
  QCheckBox* m_pchkDisplacement = nullptr;
  CSmartEdit* m_pedtDisplacement = nullptr;
  QLabel* m_plblTimeSeriesNote = nullptr;
  QLabel* m_plblExclude = nullptr;
  QCheckBox* m_pchkMaxVeer = nullptr;
  CSmartEdit* m_pedtMaxVeer = nullptr;
  QCheckBox* m_pchkEverySensor = nullptr;
  CSmartEdit* m_pedtEverySensor = nullptr;
  QWidget* m_pSpeedHeading = nullptr;
  QCheckBox* m_pchkSelectAllSpeed = nullptr;
  CCheckboxListOfColumns* m_plstSpeed = nullptr;
  QWidget* m_pSpeedSDHeading = nullptr;
  QCheckBox* m_pchkSelectAllSpeedSD = nullptr;
  CCheckboxListOfColumns* m_plstSpeedSD = nullptr;
  QWidget* m_pDirectionHeading = nullptr;
  QCheckBox* m_pchkSelectAllDirection = nullptr;
  CCheckboxListOfColumns* m_plstDirection = nullptr;
  QWidget* m_pCombinationsHeading = nullptr;
  QCheckBox* m_pchkSelectAllCombinations = nullptr;
  CCheckboxListOfColumnArrays* m_plstCombinations = nullptr;
  QCheckBox* m_pchkAbsoluteVeer = nullptr;
  QLabel* m_plblPlottedPoints = nullptr;
  // The "Master" preference shows the settings the speed units get.
  bool m_bShowDebugText = false;
  QLabel* m_plblDebug = nullptr;
  QLabel* m_plblWeighting = nullptr;
  std::array<QRadioButton*, 3> m_apradWeighting{};

  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsWindShear> m_pSettingsSpeed;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsWindShear> m_pSettingsSpeedSD;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsWindVeer> m_pSettingsVeer;
  // The speed and speed SD columns chosen so far in every dataset visited.
  std::vector<aeolyx_engine_lib::TriKey> m_akColumnsSpeed;
  std::vector<aeolyx_engine_lib::TriKey> m_akColumnsSpeedSD;
  // 0 the log law, 1 the power law.
  int m_iShearLawSpeed = 1;
  // Set while the window fills its own lists: their signals do nothing.
  bool m_bUpdatingControls = false;
  int m_nUnitRuns = 0;
  // Where the displays start, right of the option column.
  int m_nDisplaysLeft = 270;

  // The speed set, then the speed deviation set.
  std::array<SWindShearSet, 2> m_aSets;
  // The hourly shear beside the hourly mean speed.
  aeolyx_engine_lib::CVizadivaWindShearAndSpeedByHour m_shearAndSpeedByHour;
  SWindVeerSet m_veer;
  // Of the speed shear, the speed deviation shear and the veer of each step.
  std::array<aeolyx_engine_lib::CVizadivaFrequencyByBin, 3> m_aFrequencies;
  std::array<SFrequencyPlots, 3> m_aFrequencyPlots;
  std::size_t m_nPlottedPoints = 0;
  bool m_bPlotAbsoluteVeer = true;
  CPlotWindShearAndSpeedByHour* m_pPlotShearAndSpeedByHour = nullptr;
  std::array<CGridFormattedData*, kGrids> m_apGrids{};
  std::array<std::unique_ptr<CGridFormatter>, kGrids> m_apFormatters;
};

}  // namespace ui
