#pragma once
// Two sensors compared by direction sector on a rose beside its legend
// column: the median ratio or difference with its quartiles around it, or
// the medians of several pairs or periods, and a reference circle where
// the two agree (1 for a ratio, 0 for a difference). The looks the user
// gave the series survive a refill while their number stays.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaDifferenceBySector;
class CVizadivaRatioBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotRatioBySectorRose : public plotting::MPlotRoseWithLegend {
 public:
  CPlotRatioBySectorRose();
  ~CPlotRatioBySectorRose() override;

  // The rose of one comparison: the median, with the quartiles in a
  // lighter and a darker shade when asked (always for differences). A
  // comparison without sectors leaves the rose empty under its old title.
  void SetRatioData(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio, platform::ColorRef color,
                    bool withQuartiles);
  void SetDifferenceData(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                         platform::ColorRef color);
  // The median of one more pair or period; the host refreshes once it has
  // added all of them.
  void AddRatioSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio, platform::ColorRef color,
                      const std::string& name);
  void AddDifferenceSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference,
                           platform::ColorRef color, const std::string& name);
};

}  // namespace ui
