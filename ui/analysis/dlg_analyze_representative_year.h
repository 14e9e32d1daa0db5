#pragma once
// The representative year window: the user checks columns of one dataset,
// sets the desired time step (and, for master users, the years to
// generate) and generates a synthetic year from the measured record. The
// year is shown as a time series or a table with its comparison against
// the measured data, as a preview of its text export, and per column as
// monthly means, diurnal profile and frequency histogram beside the
// measured ones. The results show only while the settings are those of
// the last generation; the year can be exported as text or, for master
// users, saved as a workbook file.

#include <memory>
#include <optional>
#include <string>

#include "ui/analysis/dlg_analyze.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace aeolyx_engine_lib {
class CVizadivaRepresentativeYearComparison;
class CVizadivaSettingsRepresentativeYear;
}  // namespace aeolyx_engine_lib

namespace file_functions {
class CTemporaryFolder;
}

namespace plotting {
class CTripleTimeSeriesPlot;
class MPlotDMap;
}  // namespace plotting

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfColumns;
class CComboBoxOfIntegers;
class CGridFormattedData;
class CGridFormatter;
class CGridRepresentativeYearDataset;
class CPlotDiurnalProfile;
class CPlotMonthlyMeans;
class CPlotMultiplePDF;

inline constexpr int IDD_ANALYZE_REPRESENTATIVE_YEAR = 526;

inline constexpr int IDC_REPYEAR_COLUMNS = 5314;
inline constexpr int IDC_REPYEAR_SELECT_ALL = 2364;
inline constexpr int IDC_REPYEAR_TIME_STEP = 3938;
inline constexpr int IDC_REPYEAR_YEARS = 7080;
inline constexpr int IDC_REPYEAR_RESULT_COLUMN = 2748;
inline constexpr int IDC_REPYEAR_DISPLAY = 2842;
inline constexpr int IDC_REPYEAR_PREVIEW = 4146;
inline constexpr int IDC_REPYEAR_GENERATE = 1470;
inline constexpr int IDC_REPYEAR_EXPORT_TEXT = 1442;
inline constexpr int IDC_REPYEAR_SAVE_WORKBOOK = 1560;
inline constexpr int IDC_REPYEAR_CANCEL = 1252;
inline constexpr int IDC_REPYEAR_DEBUG = 3848;
inline constexpr int IDC_REPYEAR_SHORT_RECORD = 3849;

class CDlgAnalyzeRepresentativeYear final : public CDlgAnalyze {
 public:
  // The Display combo's item data.
  enum EDisplay : int {
    TIME_SERIES = 0,
    EXPORT_PREVIEW = 1,
    SUMMARY = 2,
    MONTHLY_MEANS = 3,
    DIURNAL_PROFILE = 5,
    FREQUENCY_HISTOGRAM = 7,
  };
  // The item ID of the result column combo's "<all>" entry.
  static constexpr int kAllColumnsID = -832;
  // The preview shows at most this many lines of the text export.
  static constexpr int kPreviewLines = 500;

  CDlgAnalyzeRepresentativeYear(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeRepresentativeYear() override;

  std::string GetPaneTitle() const override { return "Representative Year"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_REPRESENTATIVE_YEAR; }
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;

  void OnGenerate();
  // The file the user names for the year, with the dataset's name proposed;
  // none without a year (after the warning) or when the user cancels.
  std::optional<std::string> ChooseExportPath(const std::string& filter, const std::string& extension);
  void OnExportToTextFile();
  void OnSaveDatasetFile();

  // For a caller that runs long work for the window: while busy the year
  // cannot be generated again. The window itself calls none of these.
  void OnBusyStart();
  // The controls brought up to date and the events let run.
  void OnBusyUpdate();
  void OnBusyEnd();
  // The hidden "Debug" label's text.
  void SetDebugText(const std::string& text);
  // The hidden "Cancel" button, which does nothing when pressed.
  void EnableCancel();
  void DisableCancel();
  bool IsBusy() const { return m_bBusy; }

  // The unit's results hold for the window's settings.
  bool IsReady() const;
  // The Display combo's item data; -1 without a choice.
  int GetDisplayChoice() const;

  CCheckboxListOfColumns* GetColumnList() const { return m_plstColumns; }
  QCheckBox* GetSelectAllBox() const { return m_pchkSelectAll; }
  QLineEdit* GetTimeStepEdit() const { return m_pedtTimeStep; }
  QLineEdit* GetYearsEdit() const { return m_pedtYears; }
  QPushButton* GetGenerateButton() const { return m_pbtnGenerate; }
  QPushButton* GetExportButton() const { return m_pbtnExport; }
  QPushButton* GetSaveButton() const { return m_pbtnSave; }
  QPushButton* GetCancelButton() const { return m_pbtnCancel; }
  QLabel* GetDebugLabel() const { return m_plblDebug; }
  QLabel* GetShortRecordLabel() const { return m_plblShortRecord; }
  CComboBoxOfColumns* GetResultColumnCombo() const { return m_pcmbResultColumn; }
  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  QRadioButton* GetGraphicalRadio() const { return m_pradGraphical; }
  QRadioButton* GetTabularRadio() const { return m_pradTabular; }
  plotting::CTripleTimeSeriesPlot* GetTimeSeriesPlot() const { return m_pTimeSeriesPlot; }
  CGridRepresentativeYearDataset* GetDatasetGrid() const { return m_pDatasetGrid; }
  CGridFormattedData* GetComparisonGrid() const { return m_pComparisonGrid; }
  QPlainTextEdit* GetExportPreview() const { return m_pedtPreview; }
  CPlotMonthlyMeans* GetMonthlyPlot() const { return m_pMonthlyPlot; }
  CPlotDiurnalProfile* GetDiurnalPlot() const { return m_pDiurnalPlot; }
  CPlotMultiplePDF* GetHistogramPlot() const { return m_pHistogramPlot; }
  plotting::MPlotDMap* GetDayByHourMap() const { return m_pDayByHourMap; }
  CGridFormattedData* GetMonthlyGrid() const { return m_pMonthlyGrid; }
  CGridFormattedData* GetDiurnalGrid() const { return m_pDiurnalGrid; }
  CGridFormattedData* GetFrequencyGrid() const { return m_pFrequencyGrid; }
  aeolyx_engine_lib::CVizadivaRepresentativeYearComparison* GetComparison() const { return m_upComparison.get(); }
  aeolyx_engine_lib::CVizadivaSettingsRepresentativeYear* GetSettings() const { return m_upSettings.get(); }
  // Where the preview is written: inside a folder of this window's own.
  std::string GetExportPreviewPath() const;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  void ReadControls();
  void WriteControls();
  void GenerateRepresentativeYear();
  void FillResultColumnCombo();
  void FillDisplayCombo();
  void FillTimeSeries();
  void FillColumnDisplays();
  void LoadExportPreview();
  void UpdateControlStates();
  void ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable);
  // A warning box with the text.
  void Warn(const std::string& text);

  CCheckboxListOfColumns* m_plstColumns = nullptr;
  QCheckBox* m_pchkSelectAll = nullptr;
  QLabel* m_plblTimeStep = nullptr;
  QLineEdit* m_pedtTimeStep = nullptr;
  QLabel* m_plblYears = nullptr;
  QLineEdit* m_pedtYears = nullptr;
  QPushButton* m_pbtnGenerate = nullptr;
  QPushButton* m_pbtnExport = nullptr;
  QPushButton* m_pbtnSave = nullptr;
  QPushButton* m_pbtnCancel = nullptr;
  QLabel* m_plblDebug = nullptr;
  QLabel* m_plblShortRecord = nullptr;
  QLabel* m_plblResults = nullptr;
  QLabel* m_plblResultColumn = nullptr;
  CComboBoxOfColumns* m_pcmbResultColumn = nullptr;
  QLabel* m_plblDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  QLabel* m_plblFormat = nullptr;
  plotting::CTripleTimeSeriesPlot* m_pTimeSeriesPlot = nullptr;
  CGridRepresentativeYearDataset* m_pDatasetGrid = nullptr;
  CGridFormattedData* m_pComparisonGrid = nullptr;
  QPlainTextEdit* m_pedtPreview = nullptr;
  CPlotMonthlyMeans* m_pMonthlyPlot = nullptr;
  CPlotDiurnalProfile* m_pDiurnalPlot = nullptr;
  CPlotMultiplePDF* m_pHistogramPlot = nullptr;
  plotting::MPlotDMap* m_pDayByHourMap = nullptr;
  CGridFormattedData* m_pMonthlyGrid = nullptr;
  CGridFormattedData* m_pDiurnalGrid = nullptr;
  CGridFormattedData* m_pFrequencyGrid = nullptr;
  // The tables the grids show, kept while they show.
  std::unique_ptr<CGridFormatter> m_upComparisonTable;
  std::unique_ptr<CGridFormatter> m_upMonthlyTable;
  std::unique_ptr<CGridFormatter> m_upDiurnalTable;
  std::unique_ptr<CGridFormatter> m_upFrequencyTable;

  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsRepresentativeYear> m_upSettings;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaRepresentativeYearComparison> m_upComparison;
  // Made on the first preview, for this user only, removed with the window.
  std::unique_ptr<file_functions::CTemporaryFolder> m_upPreviewFolder;
  bool m_bBusy = false;
  bool m_bMaster = false;
  // The dataset grid waits for the year last shown until it is shown.
  bool m_bDatasetGridStale = false;
};

}  // namespace ui
