#pragma once
// The turbine loss calculator: seven loss factors in percent and the
// overall factor they combine to, multiplicatively. The opener takes the
// eight values after OK.

#include <array>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;
class QLineEdit;

namespace ui {

class CDlgTurbineLossCalculator : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 645;
  static constexpr int kOverallID = 6856;
  // Availability, wake effects, turbine performance, electrical,
  // environmental, curtailment, other.
  static constexpr std::array<int, 7> kFactorIDs{1114, 6990, 6868, 4086, 4120, 3744, 5646};

  CDlgTurbineLossCalculator(const std::array<float, 7>& lossFactors, QWidget* pParent);
  ~CDlgTurbineLossCalculator() override;

  int GetHelpContextID() const override { return kTemplateID; }
  const std::array<float, 7>& GetLossFactors() const { return m_afFactors; }
  float GetOverallLossFactor() const { return m_fOverall; }
  QLineEdit& GetFactorEdit(std::size_t n) const { return *m_apEdits[n]; }

 private:
  void OnFactorEdited();

  std::array<float, 7> m_afFactors;
  float m_fOverall = 0.0f;
  std::array<QLineEdit*, 7> m_apEdits{};
  QLabel* m_pOverall;
};

}  // namespace ui
