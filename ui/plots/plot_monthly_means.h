#pragma once
// The twelve monthly means of one or more series over a January-to-December
// axis, empty months as gaps.

#include <string>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear.h"

namespace aeolyx_engine_lib {
class CVizadivaSingleMonthlyProfile;
}

namespace ui {

class CPlotMonthlyMeans : public plotting::MPlotCurvilinear {
 public:
  CPlotMonthlyMeans();
  ~CPlotMonthlyMeans() override;

  // The plot's only series, the user's texts and series styles kept.
  void SetData(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile, const std::string& name,
               platform::ColorRef color);
  // Adds one series (earlier ones stay) and titles the plot with the
  // prefix and the profile's label; every series is then drawn as line
  // and markers.
  void AddMonthlyMeans(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile, const std::string& name,
                       platform::ColorRef color);

 protected:
  // Put before the profile's label in the title.
  std::string m_sTitlePrefix;
};

}  // namespace ui
