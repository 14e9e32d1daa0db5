#pragma once
// Several frequency distributions of one quantity overlaid, one line each
// through its own bin centres. The first distribution after a clearing
// binds the plot to its units; one in other units is refused.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyByBin;
}

namespace ui {

class CPlotMultiplePDF : public plotting::MPlotCurvilinear {
 public:
  CPlotMultiplePDF();
  ~CPlotMultiplePDF() override;

  // One more line, in percent or as counts; false, and nothing added, when
  // its units text is not exactly the plot's; nothing added, and true, for
  // a distribution with no value in its bins.
  bool AddDistribution(const aeolyx_engine_lib::CVizadivaFrequencyByBin& distribution, bool percent,
                       const std::string& name, platform::ColorRef color);
  // Also frees the plot for distributions in other units.
  void RemoveAllSeries() override;

 private:
  bool m_bUnitsSet = false;
  std::string m_sUnits;
};

}  // namespace ui
