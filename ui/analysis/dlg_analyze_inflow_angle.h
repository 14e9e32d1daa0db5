#pragma once
// The inflow angle window: each vertical speed sensor of a dataset paired
// with a horizontal one (the nearest by default, changeable row by row),
// the steps binned by speed, direction sector, month or hour of day, and
// per bin and pair the mean horizontal speed, the mean vertical speed, the
// mean inflow angle or the number of steps, as a plot or a table. Only the
// unit of the chosen bins is run; the quantity switch only redisplays,
// since every unit holds all four.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/turbulence/vizadiva_inflow_angle.h"
#include "ui/analysis/dlg_analyze.h"
#include "widgets/combos/combo_box_list.h"

class QLabel;

namespace plotting {
class MPlotWithLegend;
}

namespace ui {

class CComboBoxOfIntegers;
class CComboBoxOfSectors;
class CGridFormattedData;
class CGridFormatterInflowAngle;
class CPlotInflowAngleByHour;
class CPlotInflowAngleByMonth;
class CPlotInflowAngleBySpeed;
class CPlotInflowAngleRose;

inline constexpr int IDD_ANALYZE_INFLOW_ANGLE = 521;

inline constexpr int IDC_INFLOW_DISPLAY = 2850;
inline constexpr int IDC_INFLOW_VERSUS = 2852;
inline constexpr int IDC_INFLOW_SECTORS_CAPTION = 3192;
inline constexpr int IDC_INFLOW_SECTORS = 3188;
inline constexpr int IDC_INFLOW_SENSOR_PAIRS = 10023;

class CDlgAnalyzeInflowAngle final : public CDlgAnalyze, public IComboBoxListOfColumnsCallBack {
 public:
  // What the bins are.
  enum EVersus : int { BY_SPEED = 0, BY_DIRECTION = 1, BY_MONTH = 2, BY_HOUR = 3, kVersusKinds };

  CDlgAnalyzeInflowAngle(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent);
  ~CDlgAnalyzeInflowAngle() override;

  std::string GetPaneTitle() const override { return "Inflow Angle"; }
  int GetDialogTemplateID() const override { return IDD_ANALYZE_INFLOW_ANGLE; }
  // New settings for the dataset's frame, a new list of default pairs.
  void RefreshFromWorkbook() override;
  void OnDatasetSelectionChanged() override;
  void OnFilterSettingsChanged() override;
  // A row's horizontal column was chosen.
  void OnComboBoxListSelChange(int nRow) override;

  int GetDisplay() const { return m_nDisplay; }
  int GetVersus() const { return m_nVersus; }
  CComboBoxOfIntegers* GetDisplayCombo() const { return m_pcmbDisplay; }
  CComboBoxOfIntegers* GetVersusCombo() const { return m_pcmbVersus; }
  CComboBoxOfSectors* GetSectorsCombo() const { return m_pcmbSectors; }
  CComboBoxListOfColumns* GetSensorPairList() const { return m_plstSensorPairs; }
  // The vertical column of each list row.
  const std::vector<std::string>& GetVerticalColumnIDs() const { return m_vecVerticalColumnIDs; }
  QRadioButton* GetFormatButton(int nFormat) const { return nFormat == GRAPHICAL ? m_pradGraphical : m_pradTabular; }
  // Null until a refresh finds a frame.
  const aeolyx_engine_lib::CVizadivaSettingsInflowAngle* GetSettings() const { return m_pSettings.get(); }
  const aeolyx_engine_lib::CVizadivaInflowAngleBySpeed& GetBySpeedUnit() const { return m_nsBySpeed; }
  const aeolyx_engine_lib::CVizadivaInflowAngleBySector& GetBySectorUnit() const { return m_nsBySector; }
  const aeolyx_engine_lib::CVizadivaInflowAngleByMonth& GetByMonthUnit() const { return m_nsByMonth; }
  const aeolyx_engine_lib::CVizadivaInflowAngleByHour& GetByHourUnit() const { return m_nsByHour; }
  CPlotInflowAngleBySpeed* GetBySpeedPlot() const { return m_pplotBySpeed; }
  CPlotInflowAngleRose* GetRose() const { return m_pplotRose; }
  CPlotInflowAngleByMonth* GetByMonthPlot() const { return m_pplotByMonth; }
  CPlotInflowAngleByHour* GetByHourPlot() const { return m_pplotByHour; }
  // The plot and the grid of a kind of bins.
  plotting::MPlotWithLegend* GetPlot(int nVersus) const;
  CGridFormattedData* GetGrid(int nVersus) const { return m_apGrids.at(static_cast<std::size_t>(nVersus)); }
  // Runs of a unit since the window was made.
  int GetCalculationCount() const { return m_nCalculations; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void LayoutControls() override;
  void OnFormatChanged() override;

 private:
  void CreateControls();
  void ReadControls();
  void FillSensorPairs();
  void Calculate();
  void Recalculate();
  // The plot and table of the chosen bins from their unit as it is.
  void UpdatePlots();
  void FillGrids();
  // One result control shown; the filter's groups offered for the bins.
  void ShowControls();

  CComboBoxOfIntegers* m_pcmbDisplay = nullptr;
  CComboBoxOfIntegers* m_pcmbVersus = nullptr;
  QLabel* m_pSectorsCaption = nullptr;
  CComboBoxOfSectors* m_pcmbSectors = nullptr;
  CComboBoxListOfColumns* m_plstSensorPairs = nullptr;
  std::vector<std::string> m_vecVerticalColumnIDs;
  int m_nDisplay = 2;  // the mean inflow angle
  int m_nVersus = BY_SPEED;
  bool m_bRefilling = true;
  int m_nCalculations = 0;

  CPlotInflowAngleBySpeed* m_pplotBySpeed = nullptr;
  CPlotInflowAngleRose* m_pplotRose = nullptr;
  CPlotInflowAngleByMonth* m_pplotByMonth = nullptr;
  CPlotInflowAngleByHour* m_pplotByHour = nullptr;
  std::vector<CGridFormattedData*> m_apGrids;
  // Each grid's own table: a hidden grid still points at its last one.
  std::array<std::unique_ptr<CGridFormatterInflowAngle>, kVersusKinds> m_aupTables;

  std::unique_ptr<aeolyx_engine_lib::CVizadivaSettingsInflowAngle> m_pSettings;
  aeolyx_engine_lib::CVizadivaInflowAngleBySpeed m_nsBySpeed;
  aeolyx_engine_lib::CVizadivaInflowAngleBySector m_nsBySector;
  aeolyx_engine_lib::CVizadivaInflowAngleByMonth m_nsByMonth;
  aeolyx_engine_lib::CVizadivaInflowAngleByHour m_nsByHour;
};

}  // namespace ui
