#pragma once
// "Scaling Targets", a page of the scaling-target set of the long-term
// adjustments window: the method's two regressions (onsite against
// reference speed and temperature), each as a scatter with its fitted line
// and a table of its parameters; the optional long-term target speed and
// temperature the method scales to; and the adjustment's speeds and
// temperatures. Edits go through the adjustments' changer as they are
// typed.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/longterm/dlg_mcp_algorithm_settings.h"
#include "ui/longterm/page_revise_lta_base.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CMCPAlgorithm;
}  // namespace aeolyx_engine_lib

namespace plotting {
class MPlotCurvilinear;
}

namespace ui {

class CGridFormattedData;
class CGridFormatter;

class CPageReviseLTAScalingTargets : public CPageReviseLTABase,
                                     public CDlgMCPAlgorithmSettings::ICallbackDlgMCPAlgorithmSettings {
 public:
  static constexpr int kTemplateID = 743;
  static constexpr int kSpeedZeroInterceptID = 2002;
  static constexpr int kTemperatureZeroInterceptID = 2004;
  static constexpr int kCutoffID = 2424;
  static constexpr int kCutoffSpeedID = 4068;
  static constexpr int kForceSpeedID = 2104;
  static constexpr int kTargetSpeedID = 5414;
  static constexpr int kForceTemperatureID = 2108;
  static constexpr int kTargetTemperatureID = 5422;
  static constexpr int kSpeedPlotID = 1000;
  static constexpr int kTemperaturePlotID = 1001;
  static constexpr int kSpeedTableID = 6774;
  static constexpr int kTemperatureTableID = 6776;
  static constexpr int kResultsTableID = 4612;
  static constexpr int kStatusID = 6998;
  static constexpr int kNotReadyID = 6999;

  CPageReviseLTAScalingTargets(aeolyx_engine_lib::CWorkbook* pWorkbook, std::int64_t adjustmentID,
                               QWidget* pParent = nullptr);
  ~CPageReviseLTAScalingTargets() override;

  void UpdateFromAdjustment() override;
  void UpdateControls() override;
  // A settings panel changed a regression: only the enabling follows.
  void OnAlgorithmSettingsChanged() override { UpdateControls(); }

  // Plots and tables from the adjustment's present fits.
  void RefreshResults();
  const plotting::MPlotCurvilinear& GetSpeedPlot() const { return *m_pSpeedPlot; }
  const plotting::MPlotCurvilinear& GetTemperaturePlot() const { return *m_pTemperaturePlot; }

 protected:
  bool OnInitDialog() override;

 private:
  // The controls to the adjustment (save) or from it (load).
  void SaveSettings();
  void LoadSettings();
  void OnSettingClicked();
  void OnEdited(QLineEdit& edit);
  // Draws the regression of the quantity's type; cleared without one.
  void UpdatePlot(plotting::MPlotCurvilinear& plot, std::int32_t type);
  void ShowTable(CGridFormattedData& grid, std::unique_ptr<CGridFormatter>& kept,
                 std::unique_ptr<CGridFormatter> formatter);
  // Why the adjustment cannot be scaled for its targets, or why a target
  // keeps the concurrent level; empty when neither.
  std::string GetTargetProblem() const;
  // The adjustment, its fits made when there are concurrent data.
  aeolyx_engine_lib::CLongTermAdjustment* GetFittedAdjustment() const;

  QCheckBox* m_pSpeedZeroIntercept;
  QCheckBox* m_pCutoff;
  QLineEdit* m_pCutoffSpeed;
  QLabel* m_pCutoffUnits;
  QCheckBox* m_pTemperatureZeroIntercept;
  QCheckBox* m_pForceSpeed;
  QLineEdit* m_pTargetSpeed;
  QLabel* m_pTargetSpeedUnits;
  QCheckBox* m_pForceTemperature;
  QLineEdit* m_pTargetTemperature;
  QLabel* m_pTargetTemperatureUnits;
  // The rule of the first broken number field.
  QLabel* m_pStatus;
  QLabel* m_pNotReady;
  plotting::MPlotCurvilinear* m_pSpeedPlot;
  CGridFormattedData* m_pSpeedTable;
  plotting::MPlotCurvilinear* m_pTemperaturePlot;
  CGridFormattedData* m_pTemperatureTable;
  CGridFormattedData* m_pResultsTable;
  std::unique_ptr<CGridFormatter> m_pSpeedFormatter;
  std::unique_ptr<CGridFormatter> m_pTemperatureFormatter;
  std::unique_ptr<CGridFormatter> m_pResultsFormatter;
  // While the user types into an edit, loading leaves the edits' texts.
  bool m_bReloadEditTexts = true;
  bool m_bLoading = false;
};

}  // namespace ui
