#pragma once
// Two columns compared by direction sector, as their ratio or their
// difference against the sector midpoint: the median with its quartiles
// around it, and a reference line where the two agree (1 for a ratio, 0
// for a difference). Further comparisons add their median lines. A sector
// without values is a gap in every form: a drawn 0 would read as two
// sensors agreeing where there are no data.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaDifferenceBySector;
class CVizadivaRatioBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotRatioBySector : public plotting::MPlotCurvilinearWithLegend {
 public:
  CPlotRatioBySector();
  ~CPlotRatioBySector() override;

  // The plot of one ratio comparison, the user's edits kept: the median,
  // with the quartiles in a lighter and a darker shade when asked.
  void SetData(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio, platform::ColorRef color, bool withPercentiles);
  // The median line of one more comparison beside what is there; the
  // host refreshes once it has added all of them.
  void AddRatioSeries(const aeolyx_engine_lib::CVizadivaRatioBySector& ratio, platform::ColorRef color,
                      const std::string& name);
  // The plot of one difference comparison with both quartiles, in the
  // difference's units.
  void SetDifferenceData(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference, platform::ColorRef color);
  void AddDifferenceSeries(const aeolyx_engine_lib::CVizadivaDifferenceBySector& difference, platform::ColorRef color,
                           const std::string& name);

  platform::ColorRef m_clrDefault;

 private:
  // The settings group taken before and applied after, the texts named
  // after the comparison.
  void Retitle(const plotting::CSettingsGroupMPlotCurvilinear& group, const std::string& title);
};

}  // namespace ui
