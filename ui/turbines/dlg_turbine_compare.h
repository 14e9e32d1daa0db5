#pragma once
// The power curves of several turbine models in one plot, as power output
// or as percent of rated power, in a palette of 45 colours used in turn. A
// series the user hid in the legend stays hidden when the view changes. In
// percent of rated power a model whose rated power is not positive draws
// nothing, and its legend entry says so.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/vocabulary/turbines/turbine_properties.h"
#include "widgets/dialogs/html_help_dialog.h"

class QRadioButton;

namespace plotting {
class MPlotCurvilinearWithLegend;
}

namespace ui {

class CDlgTurbineCompare : public CHTMLHelpDialog {
 public:
  static constexpr int kTemplateID = 644;
  static constexpr const char* kPlacementSection = "WindowPlacement-TurbineComparison";
  static constexpr int kPowerID = 6158;
  static constexpr int kPercentID = 6130;
  enum EPlotType { POWER_OUTPUT = 0, PERCENT_OF_RATED_POWER = 1 };
  static const std::array<std::uint32_t, 45>& GetPalette();

  CDlgTurbineCompare(std::vector<aeolyx_engine_lib::CTurbineProperties> models, QWidget* pParent);
  ~CDlgTurbineCompare() override;

  int GetHelpContextID() const override { return kTemplateID; }
  plotting::MPlotCurvilinearWithLegend& GetPlot() const { return *m_pPlot; }
  int GetPlotType() const { return m_nPlotType; }
  void SetPlotType(int nPlotType);
  // The model each series of the plot draws, in series order.
  const std::vector<std::size_t>& GetSeriesModels() const { return m_anSeriesModels; }

 protected:
  bool OnInitDialog() override;

 private:
  void Draw();

  std::vector<aeolyx_engine_lib::CTurbineProperties> m_models;
  int m_nPlotType = POWER_OUTPUT;
  std::vector<std::size_t> m_anSeriesModels;
  QRadioButton* m_pPower;
  QRadioButton* m_pPercent;
  plotting::MPlotCurvilinearWithLegend* m_pPlot;
};

// The comparison of the models, modally.
void CompareTurbines(QWidget* pParent, std::vector<aeolyx_engine_lib::CTurbineProperties> models);

}  // namespace ui
