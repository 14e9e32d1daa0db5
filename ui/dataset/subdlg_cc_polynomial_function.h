/*
 * Declares a pane that keeps one polynomial definition and seven parallel rows of label, edit and
 * power text, of which those up to m_nDegree are visible. The definition's coefficient count and
 * m_nDegree describe the same degree, and the overrides keep them in step.
 */
#pragma once
// The pane of the polynomial function: of which column, of which degree
// (0 to 6), one coefficient per term, and the resulting formula.

#include <array>

#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfIntegers;

class CSubdlgCCPolynomialFunction : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 763;
  static constexpr int kSourceComboID = 2644;
  static constexpr int kDegreeComboID = 2816;
  // The arrays here hold kMostDegree + 1 = 7 entries, one for each degree from 0. A higher limit
  // needs every one of them extended, together with the text tables in the source file.
  static constexpr int kMostDegree = 6;
  // Entry n belongs to the term of degree n, as in the two ID arrays that follow.
  static constexpr std::array<int, 7> kRowLabelIDs = {3490, 3492, 3494, 3496, 3498, 3500, 3502};
  static constexpr std::array<int, 7> kCoefficientIDs = {3518, 3520, 3522, 3524, 3526, 3528, 3530};
  static constexpr std::array<int, 7> kPowerIDs = {3504, 3506, 3508, 3510, 3512, 3514, 3516};
  static constexpr int kFormulaID = 4334;

  CSubdlgCCPolynomialFunction(aeolyx_engine_lib::CDataFrame* pDataFrame,
                              const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                              ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

 protected:
  void OnInitDialog() override;
  // The degree shown follows the stored coefficients.
  void PrepareControls() override;

 private:
  CComboBoxOfColumns* m_pcmbSource;
  CComboBoxOfIntegers* m_pcmbDegree;
  std::array<QLabel*, 7> m_apRowLabels{};
  std::array<QLineEdit*, 7> m_apCoefficients{};
  std::array<QLabel*, 7> m_apPowers{};
  QLabel* m_pFormula;
  aeolyx_engine_lib::CCalculatedColumnDefinitionPolynomialFunction m_definition;
  // Decides which rows are visible; it is one less than the number of stored coefficients, or 0
  // when there are none.
  int m_nDegree = 0;
};

}  // namespace ui
