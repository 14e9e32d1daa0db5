#pragma once
// The pane of the combination by boom orientation: the column equals, at
// each step, the candidate whose boom stands closest to the optimal angle
// from the wind direction; a diagram shows the booms and the sectors in
// which each candidate is used.

#include <array>

#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "platform/draw_context.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;

namespace plotting {
class CDiagramOptimalBoomOrientation;
}  // namespace plotting

namespace ui {

class CComboBoxOfColumns;

class CSubdlgCCCombineByBoomOrientation : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 753;
  static constexpr int kFirstComboID = 2668;
  static constexpr int kSecondComboID = 2684;
  static constexpr int kOptimalEditID = 5624;
  static constexpr int kDirectionLabelID = 3424;
  static constexpr int kDirectionComboID = 3422;
  static constexpr int kDiagramID = 10024;

  CSubdlgCCCombineByBoomOrientation(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                    const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                                    ICallbackSubdlgCC* pHost, QWidget* pParent);

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

  plotting::CDiagramOptimalBoomOrientation& GetDiagram() const { return *m_pDiagram; }
  // Lightened green, lightened blue, orange.
  const std::array<platform::ColorRef, 3>& GetPalette() const { return m_palette; }

 protected:
  void OnInitDialog() override;
  void PrepareControls() override;

 private:
  // The second candidate offers only columns in the first input's units.
  void FillCandidateList(bool bFirst);
  void UpdateDiagram();
  void OnCandidateChosen(bool bFirst);

  CComboBoxOfColumns* m_pcmbFirst;
  CComboBoxOfColumns* m_pcmbSecond;
  QLineEdit* m_pOptimal;
  QLabel* m_pDirectionLabel;
  CComboBoxOfColumns* m_pcmbDirection;
  plotting::CDiagramOptimalBoomOrientation* m_pDiagram;
  std::array<platform::ColorRef, 3> m_palette{};
  aeolyx_engine_lib::CCalculatedColumnDefinitionCombineByBoomOrientation m_definition;
};

}  // namespace ui
