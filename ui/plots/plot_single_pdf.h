#pragma once
// The frequency histogram of one column: its bins as bars, in percent or as
// counts, with the fitted Weibull density drawn over the percentages.

#include <cstdint>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyByBin;
}

namespace ui {

class CPlotSinglePDF : public plotting::MPlotCurvilinear {
 public:
  enum EDisplayMode : std::int32_t {
    DISPLAY_PERCENT = 0,
    DISPLAY_COUNTS = 1,  // no Weibull curve: it is a density, not a count
    // Any other value draws no bars.
  };

  CPlotSinglePDF();
  ~CPlotSinglePDF() override;

  // Replaces the plot's series, the user's texts and series styles kept.
  // The short legend names the curve by its k alone.
  void SetData(const aeolyx_engine_lib::CVizadivaFrequencyByBin& unit, platform::ColorRef color, bool shortLegend);

  // Read at each SetData; the owner sets it.
  std::int32_t m_iDisplayMode = DISPLAY_PERCENT;
};

}  // namespace ui
