#pragma once
// The wind rose window: how a statistic of the data is distributed over
// direction sectors, for the chosen dataset or for every selected dataset,
// as roses or as tables. The user picks the statistic, how the sectors are
// broken down, the columns and the number of sectors; one statistics unit
// runs per change and the one rose or table that fits the choices shows.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/subdialogs/subdlg_callbacks.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace plotting {
class MPlot;
class MPlotRose;
class MPlotRoseWithLegend;
}  // namespace plotting

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CPlotAggregatedFrequencyAndEnergyBySector;
class CPlotAggregatedRoseStats;
class CPlotFrequencyAndEnergyBySectorWithLegend;
class CPlotFrequencyBySectorWithLegend;
class CPlotFrequencyDistributionBySector;
class CPlotStatisticsBySectorAndBin;
class CPlotPolarScatterPlot;
class CPlotStatisticsBySectorAndHour;
class CPlotStatisticsBySectorAndMonth;
class CSubdlgBinSettings;

inline constexpr int IDD_ANALYZE_WIND_ROSE = 534;

// Controls of the window.
inline constexpr int IDC_WIND_ROSE_STATISTIC = 2834;
inline constexpr int IDC_WIND_ROSE_DIRECTION_KIND = 3408;
inline constexpr int IDC_WIND_ROSE_SECTORS = 3188;
inline constexpr int IDC_WIND_ROSE_ONE_ROSE = 6290;
inline constexpr int IDC_WIND_ROSE_TWELVE_ROSES = 6294;
inline constexpr int IDC_WIND_ROSE_DIRECTION = 2828;
inline constexpr int IDC_WIND_ROSE_DATA_COLUMN = 3096;
inline constexpr int IDC_WIND_ROSE_SPEED = 2998;
inline constexpr int IDC_WIND_ROSE_BIN_COLUMN = 2576;
inline constexpr int IDC_WIND_ROSE_STYLE_BANDED = 6288;
inline constexpr int IDC_WIND_ROSE_STYLE_SURFACE = 6292;
inline constexpr int IDC_WIND_ROSE_COLUMN_LIST = 5455;
inline constexpr int IDC_WIND_ROSE_CLEAR_ALL = 1260;
inline constexpr int IDC_WIND_ROSE_EXPORT_GRAPHS = 1446;
inline constexpr int IDC_WIND_ROSE_DATE_RANGE_IN_TITLE = 2006;
inline constexpr int IDC_WIND_ROSE_SELECT_COLUMN = 4130;

// The tables, one per view.
inline constexpr int IDC_WIND_ROSE_TOTAL_ENERGY_GRID = 4472;
inline constexpr int IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_GRID = 4474;
inline constexpr int IDC_WIND_ROSE_FREQUENCY_GRID = 4486;
inline constexpr int IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_GRID = 4620;
inline constexpr int IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_DATASETS_GRID = 4622;
inline constexpr int IDC_WIND_ROSE_BIN_GRID = 4718;
inline constexpr int IDC_WIND_ROSE_STATISTICS_GRID = 4720;
inline constexpr int IDC_WIND_ROSE_HOUR_GRID = 4722;
inline constexpr int IDC_WIND_ROSE_MONTH_GRID = 4724;

// The result windows.
inline constexpr int IDC_WIND_ROSE_FREQUENCY_ROSE = 1000;
inline constexpr int IDC_WIND_ROSE_STATISTICS_ROSE = 1001;
inline constexpr int IDC_WIND_ROSE_SURFACE = 1002;
inline constexpr int IDC_WIND_ROSE_BANDED_ROSE = 1003;
inline constexpr int IDC_WIND_ROSE_MONTH_ROSE = 1004;
inline constexpr int IDC_WIND_ROSE_MONTH_ROSES = 1005;
inline constexpr int IDC_WIND_ROSE_HOUR_ROSES = 1018;
inline constexpr int IDC_WIND_ROSE_HOUR_ROSE = 1031;
inline constexpr int IDC_WIND_ROSE_TOTAL_ENERGY_ROSE = 1032;
inline constexpr int IDC_WIND_ROSE_TOTAL_ENERGY_BY_MONTH_ROSE = 1033;
inline constexpr int IDC_WIND_ROSE_SCATTER_PLOT = 1034;
inline constexpr int IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSE = 1035;
inline constexpr int IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES = 1036;

class CDlgAnalyzeWindRose final : public CDlgAnalyze, public ICallbackSubdlgBinSettings {
 public:
  // How the directions are broken down (the "vs." combo's item data).
  enum EDirectionKind : int {
    ALL_DIRECTION_SENSORS = 0,  // the primary direction of each dataset for all datasets
    DIRECTION = 1,
    DIRECTION_AND_MONTH = 2,
    DIRECTION_AND_HOUR = 3,
    DIRECTION_AND_BIN = 4,
  };
  enum ELayout : int { ONE_ROSE = 0, TWELVE_ROSES = 1 };
  // Direction and bin: stacked bands or a surface.
  enum EStyle : int { BANDED = 0, SURFACE = 1 };

  CDlgAnalyzeWindRose(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeWindRose() override;

  std::string GetPaneTitle() const override { return "Wind Rose"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_WIND_ROSE; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;
  // The bin settings panel: the settings are read and the results redone,
  // leaving the panel's controls as the user typed them.
  void OnSettingsChanged() override;
  void OnOptionsToggled() override {}

  // The results of the last computation, for the tests and benchmarks.
  const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& GetFrequencyUnits() const { return *m_pFrequency; }
  const aeolyx_engine_lib::CVizadivaStatisticsBySectorCaboodle& GetStatisticsUnits() const { return *m_pStatistics; }
  const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle& GetSpeedAndEnergyUnits() const {
    return *m_pSpeedAndEnergyCaboodle;
  }
  // The one result window on show, or null.
  QWidget* GetShownResult() const;

 protected:
  bool OnInitDialog() override;
  // Of all datasets, those whose frequency and energy, or whose vane, has
  // no point under the filter.
  std::vector<std::string> GetDatasetsWithoutResult() const override;
  void LayoutControls() override;
  void OnFormatChanged() override;
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void CreateControls();
  void CreatePlots();
  void ConnectControls();

  void FillStatisticCombo();
  void FillDirectionKindCombo();
  void FillColumnLists();
  void FillDataColumnCombo();
  void ConfigureFilterScope();
  void ResetUnits();
  // Runs the one unit of the choices; nothing without data or filter.
  void Recalculate();
  // Fills the plots and tables of the choices, then shows the one that fits.
  void DisplayResults();
  void UpdateControls();
  // The results of the last computation, the values the units used loaded
  // when asked, and one layout of the controls after both.
  void ShowResults(bool bLoadValues);
  // The controls into the choices, a computation and its display, and the
  // choices back into the controls unless told not to; nothing while the
  // lists are refilled.
  void Recompute(bool bLoadValues = true);
  void UpdateData(bool bSaveAndValidate);

  void ShowFrequencyBySector();
  void ShowStatisticsBySector(const std::string& filterText, const std::string& statisticName);
  void ShowStatisticsBySectorAndMonth(const std::string& filterText, const std::string& statisticName);
  void ShowStatisticsBySectorAndHour(const std::string& filterText, const std::string& statisticName);
  void ShowTotalEnergyBySector(const std::string& filterText);
  void ShowTotalEnergyBySectorAndMonth(const std::string& filterText);
  void ShowFrequencyAndEnergy();
  // The datasets' frequency and energy that have a point, in dataset order:
  // a rose each, drawn and exported; one of no point has none.
  std::vector<const aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle::SDatasetVizadiva*>
  GetDatasetsWithFrequencyAndEnergy() const;
  void ShowScatterPlot();
  void ShowStatisticsBySectorAndBin(const std::string& filterText, const std::string& statisticName);
  // Counts or frequencies by direction and bin drawn as stacked bands.
  bool IsBandedView() const;
  // The table of the choices from the unit that ran.
  void FillTables();
  void FillFrequencyBySectorTable();
  void FillStatisticsBySectorTable();
  void FillStatisticsBySectorAndMonthTable();
  void FillStatisticsBySectorAndHourTable();
  void FillStatisticsByBinTable();
  void FillTotalEnergyBySectorTable();
  void FillTotalEnergyBySectorAndMonthTable();
  void FillFrequencyAndEnergyTable();
  // Total energy results stand for the selected dataset only when there is
  // one per visible mean speed column: else they are an earlier dataset's
  // or an unfinished run's.
  bool IsTotalEnergyOfDataset(std::size_t nResults) const;

  // Writes each dataset's frequency and energy rose to a PNG file in a
  // folder the user picks, then shows the folder.
  void OnExportGraphs();

  int GetStatistic() const;
  int GetDirectionKind() const;
  std::string GetColumnLabel(const aeolyx_engine_lib::TriKey& key) const;
  platform::ColorRef GetColumnColor(const aeolyx_engine_lib::TriKey& key) const;
  std::string GetFilterText() const;
  // The statistic of the data column vs. the direction column, with the
  // filter.
  std::string GetDataTitle(const std::string& filterText, const std::string& statisticName) const;

  CComboBoxOfIntegers* m_pcmbStatistic = nullptr;
  CComboBoxOfIntegers* m_pcmbDirectionKind = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  CComboBoxOfColumns* m_pcmbDataColumn = nullptr;
  CComboBoxOfColumns* m_pcmbSpeed = nullptr;
  CComboBoxOfColumns* m_pcmbBinColumn = nullptr;
  QRadioButton* m_pradBanded = nullptr;
  QRadioButton* m_pradSurface = nullptr;
  CSubdlgBinSettings* m_pBinSettings = nullptr;
  CCheckboxListOfColumns* m_plstColumns = nullptr;
  QPushButton* m_pbtnClearAll = nullptr;
  QPushButton* m_pbtnExportGraphs = nullptr;
  QCheckBox* m_pchkDateRangeInTitle = nullptr;
  QRadioButton* m_pradOneRose = nullptr;
  QRadioButton* m_pradTwelveRoses = nullptr;
  QLabel* m_pSelectColumn = nullptr;
  QWidget* m_pFilterPlaceholder = nullptr;
  QLabel* m_pDirectionCaption = nullptr;
  QLabel* m_pDataCaption = nullptr;
  QLabel* m_pSpeedCaption = nullptr;
  QLabel* m_pBinCaption = nullptr;

  // The result windows, children of the window.
  CPlotFrequencyBySectorWithLegend* m_pFrequencyRose = nullptr;
  plotting::MPlotRose* m_pStatisticsRose = nullptr;
  CPlotStatisticsBySectorAndBin* m_pSurface = nullptr;
  CPlotFrequencyDistributionBySector* m_pBandedRose = nullptr;
  CPlotStatisticsBySectorAndMonth* m_pMonthRose = nullptr;
  CPlotAggregatedRoseStats* m_pMonthRoses = nullptr;
  CPlotAggregatedRoseStats* m_pHourRoses = nullptr;
  CPlotStatisticsBySectorAndHour* m_pHourRose = nullptr;
  plotting::MPlotRoseWithLegend* m_pTotalEnergyRose = nullptr;
  plotting::MPlotRoseWithLegend* m_pTotalEnergyByMonthRose = nullptr;
  CPlotPolarScatterPlot* m_pScatterPlot = nullptr;
  CPlotFrequencyAndEnergyBySectorWithLegend* m_pFrequencyAndEnergyRose = nullptr;
  CPlotAggregatedFrequencyAndEnergyBySector* m_pFrequencyAndEnergyRoses = nullptr;
  CGridFormattedData* m_pFrequencyGrid = nullptr;
  CGridFormattedData* m_pStatisticsGrid = nullptr;
  CGridFormattedData* m_pMonthGrid = nullptr;
  CGridFormattedData* m_pHourGrid = nullptr;
  CGridFormattedData* m_pBinGrid = nullptr;
  CGridFormattedData* m_pTotalEnergyGrid = nullptr;
  CGridFormattedData* m_pTotalEnergyByMonthGrid = nullptr;
  CGridFormattedData* m_pFrequencyAndEnergyGrid = nullptr;
  CGridFormattedData* m_pFrequencyAndEnergyDatasetsGrid = nullptr;
  std::vector<QWidget*> m_apResults;

  int m_nLayout = TWELVE_ROSES;
  int m_nStyle = BANDED;
  bool m_bDateRangeInTitle = false;
  std::vector<aeolyx_engine_lib::TriKey> m_akCheckedColumns;
  // The chosen dataset's vanes, found with the lists: between two fills
  // the workbook's list stamp, and so its vanes, stay the same.
  std::vector<aeolyx_engine_lib::TriKey> m_akDatasetVanes;
  bool m_bInitialising = true;
  // While results are shown: the controls are laid out once after them.
  bool m_bLayoutDeferred = false;

  std::unique_ptr<aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle> m_pFrequency;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaStatisticsBySectorCaboodle> m_pStatistics;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySectorCaboodle> m_pSpeedAndEnergyCaboodle;
  aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector m_totalEnergy;
  aeolyx_engine_lib::CVizadivaTotalWindEnergyBySectorAndMonth m_totalEnergyByMonth;
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth m_byMonth;
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour m_byHour;
  aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection m_byBin;
  // Fewer, wider bins: bands a reader can tell apart.
  aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection m_byBinBanded;
  aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector m_speedAndEnergy;
  // Whether a computation filled these units since they were last reset.
  bool m_bByHourFilled = true;
  bool m_bTotalEnergyByMonthFilled = true;
};

}  // namespace ui
