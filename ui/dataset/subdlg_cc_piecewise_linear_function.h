#pragma once
// The pane of the piecewise linear function: of which column, the points
// typed into a grid of x and y, and the stored function drawn beside it.

#include <vector>

#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "platform/gridkit/ug_ctrl.h"
#include "ui/dataset/subdlg_cc.h"

namespace plotting {
class MPlotCurvilinear;
}  // namespace plotting

namespace ui {

class CArrayGrid;
class CComboBoxOfColumns;

class CSubdlgCCPiecewiseLinearFunction : public CSubdlgCC,
                                         public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  static constexpr int kTemplateID = 762;
  static constexpr int kSourceComboID = 2644;
  static constexpr int kGridID = 4616;
  static constexpr int kPlotID = 201;

  CSubdlgCCPiecewiseLinearFunction(aeolyx_engine_lib::CDataFrame* pDataFrame,
                                   const aeolyx_engine_lib::CCalculatedColumnDefinition* pEditedDefinition,
                                   ICallbackSubdlgCC* pHost, QWidget* pParent);
  ~CSubdlgCCPiecewiseLinearFunction() override;

  int GetTemplateID() const override { return kTemplateID; }
  aeolyx_engine_lib::CCalculatedColumnDefinition* GetDefinition() override { return &m_definition; }
  void StoreControls() override;
  void LoadControls() override;
  // A committed cell stores the points and redraws the function.
  void OnGridCellChanged(int nRow, int nCol) override;

  CArrayGrid& GetGrid() const { return *m_pGrid; }
  plotting::MPlotCurvilinear& GetPlot() const { return *m_pPlot; }

 protected:
  void OnInitDialog() override;
  void PrepareControls() override;

 private:
  void OnDataChanged();
  // The definition's points, not the grid's rows.
  void RedrawFunctionPlot();

  CComboBoxOfColumns* m_pcmbSource;
  CArrayGrid* m_pGrid;
  plotting::MPlotCurvilinear* m_pPlot;
  aeolyx_engine_lib::CCalculatedColumnDefinitionPiecewiseLinearFunction m_definition;
  std::vector<float> m_afX;
  std::vector<float> m_afY;
};

}  // namespace ui
