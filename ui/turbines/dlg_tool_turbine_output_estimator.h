#pragma once
// Tools > Wind Turbine Output Estimator: what one turbine of the library
// would produce from a wind resource typed in as an annual mean with a
// Weibull k, twelve monthly means, or a frequency histogram, carried to a
// chosen hub height with a power law; mean power, annual energy and
// capacity factor before and after an overall loss factor, which the loss
// calculator can combine. Every change of an input empties the results
// until Calculate Output runs again.

#include <array>
#include <string>
#include <vector>

#include "engine/vocabulary/turbines/turbine_properties.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "ui/turbines/turbine_library.h"
#include "ui/turbines/turbine_output_estimate.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;

namespace ui {

class CComboBoxOfIntegers;
class CDlgTOTAnnualMean;
class CDlgTOTFrequencyHistogram;
class CDlgTOTMonthlyMeans;
class CEstimatorInputPage;
class CPlotPowerCurve;
class CUltimateGrid;

class CDlgToolTurbineOutputEstimator : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 638;
  static constexpr const char* kPlacementSection = "WindowPlacement-WindTurbineLibrary";
  static constexpr int kCalculateID = 1246;
  static constexpr int kGroupsID = 3366;
  static constexpr int kTurbinesID = 3362;
  static constexpr int kCustomHeightID = 4830;
  static constexpr int kOverallLossID = 4064;
  static constexpr int kLossCalculatorID = 1248;
  static constexpr int kEnergyGridID = 4552;
  static constexpr int kSpeedGridID = 4554;
  // Why a typed value keeps Calculate Output disabled.
  static constexpr int kRuleID = 4065;
  enum EInputKind { ANNUAL_MEAN = 0, MONTHLY_MEANS = 1, FREQUENCY_HISTOGRAM = 2 };
  static constexpr std::size_t kHubHeightChoices = 10;

  explicit CDlgToolTurbineOutputEstimator(QWidget* pParent);
  ~CDlgToolTurbineOutputEstimator() override;

  int GetHelpContextID() const override { return kTemplateID; }

  void SetInputKind(int nKind);
  // -1: the custom height.
  void SetHubHeightChoice(int nIndex);
  void SetCustomHubHeight(float height);
  void SetOverallLossFactor(float percent);
  // Selects the library turbine of that name; false when there is none.
  bool SelectTurbine(const std::string& name);
  void SelectGroup(std::int64_t nGroup);
  void OnCalculateOutput();
  void OnLossCalculator();

  bool HasChangedInputs() const { return m_bInputsChanged; }
  const STurbineOutputEstimate& GetEstimate() const { return m_estimate; }
  const aeolyx_engine_lib::CTurbineProperties& GetTurbine() const { return m_turbine; }
  float GetHubHeight() const;
  // The hub-height choices shown, "Custom" first.
  std::vector<QString> GetHubHeightLabels() const;
  CDlgTOTAnnualMean& GetAnnualMeanPage() const { return *m_pAnnual; }
  CDlgTOTMonthlyMeans& GetMonthlyPage() const { return *m_pMonthly; }
  CDlgTOTFrequencyHistogram& GetHistogramPage() const { return *m_pHistogram; }
  CUltimateGrid& GetEnergyGrid() const { return *m_pEnergy; }
  CUltimateGrid& GetSpeedGrid() const { return *m_pSpeeds; }
  CComboBoxOfIntegers& GetTurbineList() const { return *m_pTurbines; }
  const std::array<float, 7>& GetLossFactors() const { return m_afLossFactors; }

 protected:
  bool OnInitDialog() override;
  // A new font measures the combos' items again; the window made active
  // offers the library as it is then (the turbine library window may have
  // changed it meanwhile).
  void changeEvent(QEvent* pEvent) override;

 private:
  void FillGroupList();
  void FillTurbineList();
  void FitCombosToTheirItems();
  void FillHubHeights();
  void OnTurbineChosen();
  void InputsChanged();
  void UpdateControls();
  void ClearOutput();
  void ShowOutput();
  CEstimatorInputPage& CurrentPage() const;

  CTurbineLibrary m_library;
  aeolyx_engine_lib::CTurbineProperties m_turbine;
  int m_nInputKind = ANNUAL_MEAN;
  int m_nHubHeightIndex = 0;
  std::array<float, 7> m_afLossFactors{6.0f, 5.0f, 4.0f, 0.0f, 0.0f, 0.0f, 4.0f};
  STurbineOutputEstimate m_estimate;
  bool m_bInputsChanged = true;
  bool m_bUpdating = false;

  std::array<QRadioButton*, 3> m_apInputKinds{};
  std::array<QRadioButton*, kHubHeightChoices + 1> m_apHubHeights{};
  CDlgTOTAnnualMean* m_pAnnual;
  CDlgTOTMonthlyMeans* m_pMonthly;
  CDlgTOTFrequencyHistogram* m_pHistogram;
  QStackedLayout* m_pPages;
  CComboBoxOfIntegers* m_pGroups;
  CComboBoxOfIntegers* m_pTurbines;
  QLineEdit* m_pCustomHeight;
  QLabel* m_pCustomUnit;
  QLineEdit* m_pOverallLoss;
  QPushButton* m_pCalculate;
  QLabel* m_pRule;
  QLabel* m_pManufacturer;
  QLabel* m_pRotorDiameter;
  QLabel* m_pRatedPower;
  QLabel* m_pRegulation;
  CUltimateGrid* m_pEnergy;
  CUltimateGrid* m_pSpeeds;
  CPlotPowerCurve* m_pPlot;
};

}  // namespace ui
