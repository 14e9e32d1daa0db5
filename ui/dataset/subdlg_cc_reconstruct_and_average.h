#pragma once
// The pane of the reconstruct-and-average column: two mean speeds whose
// missing values are rebuilt from each other by a line per direction
// sector before they are averaged, the sectors, the direction column and
// the requirements a sector's line must meet; the regression of the
// current choice is shown as a rose or as a table.

#include <memory>

#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "ui/dataset/subdlg_cc.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace aeolyx_engine_lib {
class CVizadivaRegressionBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CComboBoxOfColumns;
class CComboBoxOfSectors;
class CGridFormattedData;
class CPlotRegressionBySector;

class CSubdlgCCReconstructAndAverage : public CSubdlgCC {
 public:
  static constexpr int kTemplateID = 764;
  static constexpr int kFirstComboID = 2646;
  static constexpr int kSecondComboID = 2648;
  static constexpr int kSectorsComboID = 3188;
  static constexpr int kDirectionLabelID = 3424;
  static constexpr int kDirectionComboID = 3422;
  static constexpr int kOccurrencesID = 5494;
  static constexpr int kMinimumR2ID = 5498;
  static constexpr int kShadingNoteID = 6860;
  static constexpr int kGraphViewID = 5916;
  static constexpr int kTableViewID = 5918;
  static constexpr int kPlotID = 1001;
  static constexpr int kTableID = 4588;

  CSubdlgCCReconstructAndAverage(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                 const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                                 ICallbackSubdlgCC* pHost, QWidget* pParent);
  ~CSubdlgCCReconstructAndAverage() override;

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;

  const aeolyx_engine_lib::CVizadivaRegressionBySector& GetRegression() const { return *m_pRegression; }
  CPlotRegressionBySector& GetPlot() const { return *m_pPlot; }
  CGridFormattedData& GetTable() const { return *m_pTable; }

 protected:
  void OnInitDialog() override;
  void PrepareControls() override;

 private:
  // The second list offers the first input's units only.
  void FillColumnList(bool bFirst);
  void UpdateRegression();
  // Store and notify, then what the control's change asks for.
  void OnChanged(bool bRefillSecond, bool bLoad);
  void OnViewToggle();

  CComboBoxOfColumns* m_pcmbFirst;
  CComboBoxOfColumns* m_pcmbSecond;
  CComboBoxOfSectors* m_pcmbSectors;
  QLabel* m_pDirectionLabel;
  CComboBoxOfColumns* m_pcmbDirection;
  QLineEdit* m_pOccurrences;
  QLineEdit* m_pMinimumR2;
  QLabel* m_pShadingNote;
  QRadioButton* m_pGraphView;
  QRadioButton* m_pTableView;
  CPlotRegressionBySector* m_pPlot;
  CGridFormattedData* m_pTable;
  aeolyx_engine_lib::CCalculatedColumnDefinitionReconstructAndAverage m_definition;
  std::unique_ptr<aeolyx_engine_lib::CVizadivaRegressionBySector> m_pRegression;
  int m_nView = 1;  // 0 graph, 1 table
};

}  // namespace ui
