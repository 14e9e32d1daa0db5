#pragma once
// The data coverage window: for one dataset, each column's valid, invalid
// (flagged) or missing data, and the recovery rate or the valid and
// possible points against height, month, hour, sector, the bins of a
// column, month and hour, year and month or month of the dataset, with the
// turbine maker's two monthly tables; across the workbook, the valid data
// of chosen columns or of the primary columns of one type, and the periods
// of record. The flags ticked as valid decide what counts.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_dimension.h"
#include "engine/analysis/statistics/recovery/data_recovery_by_period.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/analysis/statistics/recovery/data_recovery_two_way.h"
#include "engine/analysis/statistics/recovery/kestrand_data_recovery.h"
#include "engine/analysis/statistics/recovery/missing_data.h"
#include "engine/analysis/statistics/summaries/workbook_summary.h"
#include "ui/analysis/dlg_analyze.h"

class QCheckBox;
class QLabel;

namespace plotting {
class CDataCoverage;
}  // namespace plotting

namespace ui {

class CCheckboxListOfColumns;
class CCheckboxListOfFlags;
class CColorStatic;
class CComboBoxOfColumnTypes;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatter;
class CPlotDataRecoveryByBin;
class CPlotDataRecoveryByHeight;
class CPlotDataRecoveryByHour;
class CPlotDataRecoveryByMonth;
class CPlotDataRecoveryByMonthAndHour;
class CPlotDataRecoveryByMonthOfDataSet;
class CPlotDataRecoveryBySector;
class CPlotDataRecoveryByYearAndMonth;
class CPlotMissingData;

inline constexpr int IDD_ANALYZE_DATA_RECOVERY = 513;

inline constexpr int IDC_DATA_RECOVERY_DISPLAY = 2834;
inline constexpr int IDC_DATA_RECOVERY_VERSUS = 3408;
inline constexpr int IDC_DATA_RECOVERY_BIN_COLUMN = 2576;
inline constexpr int IDC_DATA_RECOVERY_DIRECTION = 2828;
inline constexpr int IDC_DATA_RECOVERY_SECTORS = 3188;
inline constexpr int IDC_DATA_RECOVERY_SELECT_ALL = 2364;
inline constexpr int IDC_DATA_RECOVERY_PRIMARY_OF_TYPE = 2365;
inline constexpr int IDC_DATA_RECOVERY_COLUMN_TYPE = 3106;
inline constexpr int IDC_DATA_RECOVERY_COLUMN_LIST = 6633;
inline constexpr int IDC_DATA_RECOVERY_FLAG_LIST = 6644;
inline constexpr int IDC_DATA_RECOVERY_LEGEND_LOW = 3548;
inline constexpr int IDC_DATA_RECOVERY_LEGEND_MIDDLE = 3550;
inline constexpr int IDC_DATA_RECOVERY_LEGEND_HIGH = 3546;

class CDlgAnalyzeDataRecovery final : public CDlgAnalyze {
 public:
  enum EDisplay : int {
    VALID_DATA = 0,
    INVALID_DATA = 1,
    MISSING_DATA = 2,
    RECOVERY_RATE = 3,
    VALID_POINTS = 4,
    POSSIBLE_POINTS = 5,
    PERIODS_OF_RECORD = 6
  };
  enum EVersus : int {
    BY_HEIGHT = 0,
    BY_MONTH = 1,
    BY_HOUR = 2,
    BY_SECTOR = 3,
    BY_BIN = 4,
    BY_MONTH_AND_HOUR = 5,
    BY_YEAR_AND_MONTH = 6,
    BY_MONTH_OF_DATASET = 7,
    BY_COLUMN_AND_MONTH = 8,
    BY_HEIGHT_AND_MONTH = 9
  };
  // The results in the order of their grids: the coverage statistics, the
  // missing data, each Versus choice 0 to 9, the periods of record.
  enum EGrid : int { STATS_GRID = 0, MISSING_GRID = 1, FIRST_VERSUS_GRID = 2, PORS_GRID = 12, kGrids = 13 };

  CDlgAnalyzeDataRecovery(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeDataRecovery() override;

  std::string GetPaneTitle() const override { return "Data Coverage"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_DATA_RECOVERY; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;

  // The recovery rate and the two counts, shown against a Versus choice.
  static bool IsCountingDisplay(int nDisplay);
  // -1 without a choice.
  int GetDisplay() const;
  int GetVersus() const;
  // The workbook-wide display: all datasets, and the periods of record or
  // the valid data of the primary columns of a type.
  bool IsWorkbookDisplay() const;

  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  CComboBoxOfIntegers* GetVersusCombo() const { return m_pcmbVersus; }
  CComboBoxOfColumns* GetBinColumnCombo() const { return m_pcmbBinColumn; }
  CComboBoxOfColumns* GetDirectionCombo() const { return m_pcmbDirection; }
  CComboBoxOfSectors* GetSectorsCombo() const { return m_pcmbSectors; }
  CComboBoxOfColumnTypes* GetColumnTypeCombo() const { return m_pcmbColumnType; }
  QCheckBox* GetPrimaryOfTypeCheck() const { return m_pchkPrimaryOfType; }
  QCheckBox* GetSelectAllCheck() const { return m_pchkSelectAll; }
  CCheckboxListOfColumns* GetColumnList() const { return m_plstColumns; }
  CCheckboxListOfFlags* GetFlagList() const { return m_plstFlags; }
  CGridFormattedData* GetGrid(int nGrid) const { return m_apGrids[static_cast<std::size_t>(nGrid)]; }
  // What the grid last showed; null before.
  const CGridFormatter* GetFormatter(int nGrid) const {
    return m_aupFormatters[static_cast<std::size_t>(nGrid)].get();
  }
  QRadioButton* GetFormatButton(int nFormat) const { return nFormat == GRAPHICAL ? m_pradGraphical : m_pradTabular; }
  plotting::CDataCoverage* GetWorkbookCoverageViewer() const { return m_pWorkbookViewer; }
  plotting::CDataCoverage* GetCoverageViewer() const { return m_pCoverageViewer; }
  CPlotMissingData* GetMissingDataPlot() const { return m_pMissingPlot; }
  // The plot of a Versus choice 0 to 7; the rose of 3 lives in its legend
  // host.
  QWidget* GetVersusPlot(int nVersus) const;
  CColorStatic* GetLegendStatic(int nIndex) const { return m_apLegend[static_cast<std::size_t>(nIndex)]; }
  // The settings the units last ran with; null before the first refresh.
  const aeolyx_engine_lib::CVizadivaSettings* GetSettings() const { return m_upSettings.get(); }
  // The filter of the valid data: the analysis filter taking in and no
  // longer excluding the flags.
  aeolyx_engine_lib::CFilterCriteria MakeValidFlagFilter(const std::set<std::string>& flagIDs) const;
  int GetCalculationCount() const { return m_nCalculations; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  void CreateResults();
  void ConnectControls();
  void ConfigureFilterSubdialog();
  void FillDisplayCombo();
  void FillVersusCombo();
  void FillBinColumnCombo();
  void FillDirectionCombo();
  void FillColumnList();
  void FillColumnLists();
  void ReadControls();
  void TakeFlagSelectionOfPanel();
  // Controls read, states, units, plots, the shown grid, layout.
  void Recalculate();
  void UpdateControlStates();
  // The grid FillGrids fills for the display when the table format is
  // chosen or the display has no format switch; -1 otherwise.
  int GetTableGrid() const;
  void ShowDisplay();
  // The display's statistics units (data_recovery_display.cpp).
  void Calculate();
  void FillGraphs();
  void FillGrids();
  void FillPeriodsOfRecord();
  void FillMissingDataPlot();
  const aeolyx_engine_lib::CDataFrame* GetSelectedFrame() const;
  std::int32_t GetQuantity() const;

  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QLabel* m_pVersusCaption = nullptr;
  CComboBoxOfIntegers* m_pcmbVersus = nullptr;
  QLabel* m_pBinCaption = nullptr;
  CComboBoxOfColumns* m_pcmbBinColumn = nullptr;
  QLabel* m_pDirectionCaption = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  QLabel* m_pSectorsCaption = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QLabel* m_pFormatCaption = nullptr;
  QLabel* m_pFlagsCaption = nullptr;
  CCheckboxListOfFlags* m_plstFlags = nullptr;
  QWidget* m_pColumnsLine = nullptr;
  QCheckBox* m_pchkPrimaryOfType = nullptr;
  CComboBoxOfColumnTypes* m_pcmbColumnType = nullptr;
  QCheckBox* m_pchkSelectAll = nullptr;
  CCheckboxListOfColumns* m_plstColumns = nullptr;
  QLabel* m_pLegendCaption = nullptr;
  std::array<CColorStatic*, 3> m_apLegend{};

  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettings> m_upSettings;
  bool m_bUpdating = true;
  // The first refresh leaves the focus on the Display combo.
  bool m_bFirstRefresh = true;
  bool m_bPrimaryColumnsOfType = true;
  int m_nCalculations = 0;

  aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook m_workbookCoverage;
  aeolyx_engine_lib::CVizadivaDataRecoveryStats m_columnCoverage;
  aeolyx_engine_lib::CVizadivaMissingData m_missingData;
  aeolyx_engine_lib::CVizadivaDataRecoveryByHeight m_byHeight;
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonth m_byMonth;
  aeolyx_engine_lib::CVizadivaDataRecoveryByHour m_byHour;
  aeolyx_engine_lib::CVizadivaDataRecoveryBySector m_bySector;
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonthAndHour m_byMonthAndHour;
  aeolyx_engine_lib::CVizadivaDataRecoveryByYearAndMonth m_byYearAndMonth;
  aeolyx_engine_lib::CVizadivaDataRecoveryByBin m_byBin;
  aeolyx_engine_lib::CVizadivaDataRecoveryByMonthOfDataSet m_byMonthOfDataset;
  aeolyx_engine_lib::CVizadivaKESTRANDRRByColumnAndMonth m_byColumnAndMonth;
  aeolyx_engine_lib::CVizadivaKESTRANDRRByHeightAndMonth m_byHeightAndMonth;
  aeolyx_engine_lib::CVizadivaWorkbookSummary m_workbookSummary;

  plotting::CDataCoverage* m_pWorkbookViewer = nullptr;
  plotting::CDataCoverage* m_pCoverageViewer = nullptr;
  CPlotMissingData* m_pMissingPlot = nullptr;
  CPlotDataRecoveryByHeight* m_pByHeightPlot = nullptr;
  CPlotDataRecoveryByMonth* m_pByMonthPlot = nullptr;
  CPlotDataRecoveryByYearAndMonth* m_pByYearAndMonthPlot = nullptr;
  CPlotDataRecoveryByHour* m_pByHourPlot = nullptr;
  CPlotDataRecoveryByBin* m_pByBinPlot = nullptr;
  CPlotDataRecoveryByMonthAndHour* m_pByMonthAndHourPlot = nullptr;
  CPlotDataRecoveryBySector* m_pBySectorPlot = nullptr;
  CPlotDataRecoveryByMonthOfDataSet* m_pByMonthOfDatasetPlot = nullptr;
  std::array<CGridFormattedData*, kGrids> m_apGrids{};
  // Over the units, one per grid: they go before the units change.
  std::array<std::unique_ptr<CGridFormatter>, kGrids> m_aupFormatters;
};

}  // namespace ui
