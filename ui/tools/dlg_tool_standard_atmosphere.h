#pragma once
// Tools > Standard Atmosphere: the temperature, pressure and dry-air
// density of the International Standard Atmosphere at a typed elevation,
// and one of the three plotted from 0 to 5000 m. A text that is no
// elevation from -1000 to 11000 m (not yet a number, "-", or past the
// troposphere) shows no results but the field's rule, without a message
// box, so that any elevation can be typed.

#include <array>
#include <vector>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace plotting {
class MPlotCurvilinearWithLegend;
}

namespace ui {

class CDlgToolStandardAtmosphere : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 636;
  static constexpr int kElevationID = 4090;
  static constexpr int kTemperatureID = 6796;
  static constexpr int kPressureID = 5736;
  static constexpr int kDensityID = 1056;
  static constexpr int kPlotID = 6912;
  // Why a typed elevation shows no results.
  static constexpr int kRuleID = 4091;
  static constexpr float kLowestElevation = -1000.0f;
  static constexpr float kHighestElevation = 11000.0f;
  static constexpr const char* kPlacementSection = "WindowPlacement-StandardAtmosphere";
  // The points of the plotted curve, from 0 to the top elevation.
  static constexpr std::size_t kCurvePoints = 100;
  static constexpr float kTopElevation = 5000.0f;
  enum EQuantity { TEMPERATURE, PRESSURE, DENSITY };
  // The radio buttons by quantity.
  static const std::array<int, 3>& GetQuantityIDs();

  explicit CDlgToolStandardAtmosphere(QWidget* pParent);
  ~CDlgToolStandardAtmosphere() override;

  int GetHelpContextID() const override { return kTemplateID; }

  plotting::MPlotCurvilinearWithLegend& GetPlot() const { return *m_pPlot; }
  float GetElevation() const { return m_fElevation; }
  // The plot shows the quantity's curve, the user's plot settings kept.
  void SetQuantity(EQuantity eQuantity);

 protected:
  bool OnInitDialog() override;

 private:
  void OnElevationEdited();
  void ShowResults();
  void UpdatePlot();

  float m_fElevation = 0.0f;
  EQuantity m_eQuantity = TEMPERATURE;
  std::vector<float> m_afElevations;
  std::array<std::vector<float>, 3> m_aafCurves;
  QLineEdit* m_pElevation;
  QLabel* m_pRule;
  std::array<QLabel*, 3> m_apResults{};
  std::array<QRadioButton*, 3> m_apQuantities{};
  plotting::MPlotCurvilinearWithLegend* m_pPlot;
};

}  // namespace ui
