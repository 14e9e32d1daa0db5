/*
 * Matches an algorithm's type to the class of its settings panel through a map of factories, and
 * builds only the panel asked for.
 */
#include "ui/longterm/mcp_settings_panels.h"

#include <functional>
#include <map>

#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "ui/longterm/dlg_mcp_algorithm_settings_curve_fit.h"
#include "ui/longterm/dlg_mcp_algorithm_settings_matrix.h"

namespace ui {

using aeolyx_engine_lib::CMCPAlgorithm;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMCPAlgorithm;

std::shared_ptr<CDlgMCPAlgorithmSettings> CreateMCPSettingsPanel(CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                                                 CMCPAlgorithm& algorithm, QWidget* pParent) {
  using FMake = std::function<std::shared_ptr<CDlgMCPAlgorithmSettings>()>;
  // The factories capture by value, so they are given a pointer: capturing the reference would
  // copy the algorithm, and the panel would not work on the caller's own object.
  CMCPAlgorithm* pAlgorithm = &algorithm;
  // The panel class is a template argument that no parameter could deduce, hence the spelled-out
  // make.operator()<...>() below.
  const auto make = [&]<class TPanel>() -> FMake {
    return [=] { return std::make_shared<TPanel>(pWorkbook, adjustmentID, pAlgorithm, pParent); };
  };
  // Filling the map builds no panel yet. Both least squares kinds share the linear panel.
  const std::map<EMCPAlgorithm, FMake> panels{
      {EMCPAlgorithm::LINEAR_LEAST_SQUARES, make.operator()<CDlgMCPAlgorithmSettingsLinear>()},
      {EMCPAlgorithm::TOTAL_LEAST_SQUARES, make.operator()<CDlgMCPAlgorithmSettingsLinear>()},
      {EMCPAlgorithm::VARIANCE_RATIO, make.operator()<CDlgMCPAlgorithmSettingsVarianceRatio>()},
      {EMCPAlgorithm::WEIBULL_FIT, make.operator()<CDlgMCPAlgorithmSettingsWeibullFit>()},
      {EMCPAlgorithm::SPEEDSORT, make.operator()<CDlgMCPAlgorithmSettingsSpeedSort>()},
      {EMCPAlgorithm::BULK_SPEED_RATIO, make.operator()<CDlgMCPAlgorithmSettingsBulkSpeedRatio>()},
      {EMCPAlgorithm::VERTICAL_SLICE, make.operator()<CDlgMCPAlgorithmSettingsPiecewiseLinear>()},
      {EMCPAlgorithm::MATRIX_TIME_SERIES, make.operator()<CDlgMCPAlgorithmSettingsMatrix>()},
  };
  const auto found = panels.find(algorithm.GetAlgorithmType());
  return found != panels.end() ? found->second() : nullptr;
}

}  // namespace ui
