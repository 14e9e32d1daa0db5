#pragma once
// The pane of the rotor-equivalent wind speed: the turbine's hub height
// and rotor diameter, the averaging method, one mean speed sensor per
// measurement height (slice), and the rotor disc cut into its slices as a
// diagram or as a table of slice areas.

#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "widgets/combos/combo_box_list.h"
#include "ui/dataset/subdlg_cc.h"

class QLineEdit;
class QRadioButton;

namespace plotting {
class CDiagramREWS;
}  // namespace plotting

namespace ui {

class CGridFormattedData;

// "80 m", "57.5 m", "101 m": three significant digits, never fewer than
// whole metres.
std::string FormatSliceHeight(float metres);

class CSubdlgCCREWS : public CSubdlgCC, public IComboBoxListCallBack {
 public:
  static constexpr int kTemplateID = 766;
  static constexpr int kHubHeightID = 4828;
  static constexpr int kDiameterID = 6444;
  static constexpr int kSimpleMeanID = 6254;
  static constexpr int kCubeMeanID = 5822;
  static constexpr int kDiagramViewID = 5916;
  static constexpr int kTableViewID = 5918;
  static constexpr int kSliceListID = 10023;
  static constexpr int kDiagramID = 10024;
  static constexpr int kAreaTableID = 4362;
  // The row choice that takes no column.
  static constexpr int kIgnoreOption = -1;
  // Heights closer than this form one slice.
  static constexpr float kSliceTolerance = 0.5f;

  CSubdlgCCREWS(aeolyx_engine_lib::CDataFrame* pDataFrame,
                const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition, ICallbackSubdlgCC* pHost,
                QWidget* pParent);
  ~CSubdlgCCREWS() override;

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void UpdateControlStates() override;
  void StoreControls() override;
  void LoadControls() override;
  void InitializeControls() override;
  void OnComboBoxListSelChange(int nRow) override;

  CComboBoxList& GetSliceList() const { return *m_pSlices; }
  plotting::CDiagramREWS& GetDiagram() const { return *m_pDiagram; }
  CGridFormattedData& GetAreaTable() const { return *m_pAreas; }

 protected:
  void OnInitDialog() override;

 private:
  void FillSliceList();
  void SelectDefinitionColumns();
  void UpdateDiagram();
  void UpdateAreaTable();
  // A typed size rebuilds the rows and the diagram, the text stays.
  void OnChangeTurbineSize();
  void OnViewToggle();

  QLineEdit* m_pHubHeight;
  QLineEdit* m_pDiameter;
  QRadioButton* m_pSimpleMean;
  QRadioButton* m_pCubeMean;
  QRadioButton* m_pDiagramView;
  QRadioButton* m_pTableView;
  CComboBoxList* m_pSlices;
  plotting::CDiagramREWS* m_pDiagram;
  CGridFormattedData* m_pAreas;
  aeolyx_engine_lib::CCalculatedColumnDefinitionREWS m_definition;
  // The frame's mean speeds, highest first, fixed at construction.
  std::vector<std::string> m_astrCandidates;
  int m_nView = 0;  // 0 diagram, 1 table
  bool m_bLoadEdits = true;
};

}  // namespace ui
