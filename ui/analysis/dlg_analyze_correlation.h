#pragma once
// The correlation window: at one time step of comparison, the coefficient
// of determination and the concurrent steps of every pair of columns of
// one type across the active datasets, the same pairs against the distance
// between their masts, or two columns by direction sector. The units are
// kept until an input they depend on changes.

#include <memory>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/stacked_rows.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CVizadivaCorrelationBySector;
class CVizadivaCorrelationMatrix;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfColumnTypes;
class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CComboBoxOfTimeSteps;
class CGridFormattedData;
class CGridFormatter;
class CPlotCorrelationBySector;
class CPlotCorrelationBySectorRose;
class CPlotCorrelationVsDistance;

inline constexpr int IDD_ANALYZE_CORRELATION = 512;

inline constexpr int IDC_CORRELATION_MATRIX = 6952;
inline constexpr int IDC_CORRELATION_VS_DISTANCE = 6956;
inline constexpr int IDC_CORRELATION_BY_DIRECTION = 6953;
inline constexpr int IDC_CORRELATION_TYPE = 2628;
inline constexpr int IDC_CORRELATION_CHOICE = 6954;
inline constexpr int IDC_CORRELATION_HEIGHT = 6786;
inline constexpr int IDC_CORRELATION_X_COLUMN = 3404;
inline constexpr int IDC_CORRELATION_Y_COLUMN = 3406;
inline constexpr int IDC_CORRELATION_DIRECTION = 3422;
inline constexpr int IDC_CORRELATION_SECTORS = 3188;
inline constexpr int IDC_CORRELATION_ROSE = 6154;
inline constexpr int IDC_CORRELATION_CARTESIAN = 5812;
inline constexpr int IDC_CORRELATION_TIME_STEP = 3358;
inline constexpr int IDC_CORRELATION_GRID_R2 = 4582;
inline constexpr int IDC_CORRELATION_GRID_STEPS = 4740;
inline constexpr int IDC_CORRELATION_GRID_DISTANCE = 4399;
inline constexpr int IDC_CORRELATION_GRID_SECTORS = 4398;
inline constexpr int IDC_CORRELATION_PLOT_DISTANCE = 100;
inline constexpr int IDC_CORRELATION_PLOT_SECTORS = 101;
inline constexpr int IDC_CORRELATION_PLOT_ROSE = 102;
inline constexpr int IDC_CORRELATION_FILTER_NOTE = 103;

class CDlgAnalyzeCorrelation final : public CDlgAnalyze {
 public:
  enum EDisplay : int { MATRIX = 0, VS_DISTANCE = 1, BY_DIRECTION = 2 };
  enum EChoice : int { ALL_COLUMNS = 0, PRIMARY_COLUMNS = 1, NEAREST_COLUMNS = 2 };
  // The fewest concurrent steps of a pair shown against distance.
  static constexpr int kMinConcurrentTimeSteps = 6;

  CDlgAnalyzeCorrelation(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeCorrelation() override;

  std::string GetPaneTitle() const override { return "Correlation"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_CORRELATION; }
  void RefreshFromWorkbook() override;
  void OnFilterSettingsChanged() override;

  // Null until a display needs them.
  const aeolyx_engine_lib::CVizadivaCorrelationMatrix* GetMatrix() const { return m_upMatrix.get(); }
  const aeolyx_engine_lib::CVizadivaCorrelationBySector* GetBySector() const { return m_upBySector.get(); }
  // How often each unit ran.
  int GetMatrixRuns() const { return m_nMatrixRuns; }
  int GetBySectorRuns() const { return m_nBySectorRuns; }
  // The columns the tables show.
  std::vector<aeolyx_engine_lib::TriKey> GetDisplayedColumns() const;
  CPlotCorrelationVsDistance* GetDistancePlot() const { return m_pDistancePlot; }
  // Over the results while one filter serves several datasets: whose
  // columns it reads, which datasets it leaves without a step.
  QLabel* GetFilterNote() const { return m_pFilterNote; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // The display's grids and plots right of the left column.
  void LayoutControls() override;

 private:
  void CreateControls();
  void ReadControls();
  void FillColumnChoiceCombo();
  void ResetUnits();
  void OnSettingsChanged();
  // The panel's criteria on the grid of the chosen step; false before the
  // panel exists.
  bool GetStepCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) const;
  void Calculate();
  void FillGridsAndGraphs();
  void UpdateControlStates();

  QRadioButton* m_apradDisplay[3] = {};
  CComboBoxOfColumnTypes* m_pcmbType = nullptr;
  CComboBoxOfIntegers* m_pcmbChoice = nullptr;
  QLineEdit* m_pedtHeight = nullptr;
  QLabel* m_pHeightUnits = nullptr;
  CComboBoxOfColumns* m_pcmbX = nullptr;
  CComboBoxOfColumns* m_pcmbY = nullptr;
  CComboBoxOfColumns* m_pcmbDirection = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  QRadioButton* m_pradRose = nullptr;
  QRadioButton* m_pradCartesian = nullptr;
  CComboBoxOfTimeSteps* m_pcmbTimeStep = nullptr;
  // Shown only by direction.
  std::vector<QWidget*> m_apDirectionControls;
  CStackedRows m_stackedRows;
  CGridFormattedData* m_pGridR2 = nullptr;
  CGridFormattedData* m_pGridSteps = nullptr;
  CGridFormattedData* m_pGridDistance = nullptr;
  CGridFormattedData* m_pGridSectors = nullptr;
  CPlotCorrelationVsDistance* m_pDistancePlot = nullptr;
  CPlotCorrelationBySector* m_pSectorPlot = nullptr;
  CPlotCorrelationBySectorRose* m_pRosePlot = nullptr;
  QLabel* m_pFilterNote = nullptr;

  int m_nDisplay = MATRIX;
  int m_nShape = 0;
  int m_nColumnChoice = ALL_COLUMNS;
  float m_fNearestHeight = 60.0f;
  // Until the first refresh the settings handlers do nothing.
  bool m_bSuspendUpdates = true;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaCorrelationMatrix> m_upMatrix;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaCorrelationBySector> m_upBySector;
  // Over the units, which they read when their grids are filled.
  std::vector<std::unique_ptr<CGridFormatter>> m_apFormatters;
  int m_nMatrixRuns = 0;
  int m_nBySectorRuns = 0;
};

}  // namespace ui
