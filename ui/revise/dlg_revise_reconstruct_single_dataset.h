#pragma once
// Reconstruct Single Dataset: fill the gaps of chosen columns of one
// dataset from the dataset's own sensors, by their patterns and, when
// chosen, by the Markov chain. A coverage strip shows where the chosen
// columns lack data and a table how many steps will be filled; OK is
// refused while there is nothing to fill or the period is invalid. The
// opener applies the settings the dialog leaves as one revision.

#include <QPixmap>

#include <string>

#include "engine/analysis/statistics/gapfill/vizadiva_gap_fill_statistics.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "ui/revise/date_and_time_pickers.h"
#include "ui/revise/dlg_revise.h"

class QCheckBox;
class QLabel;
class QRadioButton;

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace plotting {
class CDataCoverage;
}

namespace ui {

class CCheckboxListOfColumns;
class CComboBoxOfFlags;
class CGridFormattedData;

inline constexpr int IDD_REVISE_RECONSTRUCT_SINGLE_DATASET = 611;
inline constexpr int IDC_RECONSTRUCT_MARKOV = 2110;
inline constexpr int IDC_RECONSTRUCT_REPLACE_EXCLUDED = 2286;
inline constexpr int IDC_RECONSTRUCT_ALL_STEPS = 5786;
inline constexpr int IDC_RECONSTRUCT_SEGMENT = 6302;
inline constexpr int IDC_RECONSTRUCT_START_DATE = 6638;
inline constexpr int IDC_RECONSTRUCT_START_TIME = 6650;
inline constexpr int IDC_RECONSTRUCT_END_DATE = 4106;
inline constexpr int IDC_RECONSTRUCT_END_TIME = 4110;
inline constexpr int IDC_RECONSTRUCT_FLAG_DATA = 1984;
inline constexpr int IDC_RECONSTRUCT_PATTERN_FLAG_LABEL = 2940;
inline constexpr int IDC_RECONSTRUCT_PATTERN_FLAG = 2938;
inline constexpr int IDC_RECONSTRUCT_MARKOV_FLAG_LABEL = 2936;
inline constexpr int IDC_RECONSTRUCT_MARKOV_FLAG = 2934;
inline constexpr int IDC_RECONSTRUCT_COLUMNS = 5324;
inline constexpr int IDC_RECONSTRUCT_SELECT_ALL_COLUMNS = 2370;
inline constexpr int IDC_RECONSTRUCT_REFERENCES = 5320;
inline constexpr int IDC_RECONSTRUCT_SELECT_ALL_REFERENCES = 2368;
inline constexpr int IDC_RECONSTRUCT_STATISTICS = 4712;
inline constexpr int IDC_RECONSTRUCT_COVERAGE = 1001;
inline constexpr int IDC_RECONSTRUCT_WARNING_ICON = 6996;
inline constexpr int IDC_RECONSTRUCT_WARNING_TEXT = 6998;
inline constexpr int IDC_RECONSTRUCT_EXPORT_REPORT = 1936;
inline constexpr int IDC_RECONSTRUCT_TEST = 1646;

class CDlgReviseReconstructSingleDataset final : public CDlgRevise {
 public:
  static constexpr const char* kPlacementSection = "WindowPlacement-ReconstructSingleDataset";
  // The key the placement is kept under once the dialog runs.
  static constexpr const char* kOwnPlacementSection = "WindowPlacement-ReviseReconstructSingleDataset";

  explicit CDlgReviseReconstructSingleDataset(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent = nullptr);
  ~CDlgReviseReconstructSingleDataset() override;

  void RefreshForDataset() override;
  // OK reads the controls first.
  void accept() override;

  // The controls into the settings and the gap statistics, or the
  // settings into the controls.
  void UpdateData(bool bSave);
  const std::string& GetWarningText() const { return m_strWarning; }
  const aeolyx_engine_lib::CVizadivaGapFillStatistics& GetGapStatistics() const { return m_gapStatistics; }
  // The opener saves the run's text report when this is on.
  bool IsExportTextReport() const { return m_bExportTextReport; }

  aeolyx_engine_lib::CModSettingsReconstruction m_settings;

 protected:
  bool OnInitDialog() override;

 private:
  const aeolyx_engine_lib::CDataFrame* GetFrame() const;
  void FillColumnsToReconstruct();
  void FillPatternReferenceColumns();
  void FillFlagLists();
  void ComputeGapStatistics();
  void UpdateWarningAndControls();
  void UpdateCoverageChart();
  void UpdateStatisticsGrid();
  void RefreshPreview();
  void OnSettingChanged();
  void OnMarkovChanged();
  void OnColumnsChanged();
  void OnSelectAll(bool bReferences);
  void OnExport();
  void OnImport();
  void OnTest();

  aeolyx_engine_lib::CVizadivaGapFillStatistics m_gapStatistics;
  bool m_bExportTextReport = false;
  bool m_bFillingLists = false;
  // Shows "Test..."; nothing turns it on.
  bool m_bTestingAvailable = false;
  std::string m_strWarning;
  QCheckBox* m_pMarkov;
  QCheckBox* m_pReplaceExcluded;
  QRadioButton* m_pAllSteps;
  QRadioButton* m_pSegment;
  SDateAndTimePickers m_start;
  SDateAndTimePickers m_end;
  QCheckBox* m_pFlagData;
  QLabel* m_pPatternFlagLabel;
  CComboBoxOfFlags* m_pPatternFlag;
  QLabel* m_pMarkovFlagLabel;
  CComboBoxOfFlags* m_pMarkovFlag;
  QCheckBox* m_pSelectAllColumns;
  CCheckboxListOfColumns* m_pColumns;
  QCheckBox* m_pSelectAllReferences;
  CCheckboxListOfColumns* m_pReferences;
  CGridFormattedData* m_pStatistics;
  plotting::CDataCoverage* m_pCoverage;
  QLabel* m_pWarningIcon;
  QLabel* m_pWarningText;
  QCheckBox* m_pExportReport;
  QPushButton* m_pTest;
};

}  // namespace ui
