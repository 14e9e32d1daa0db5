#pragma once
// The hodograph of the wind shear window: one arrow per sensor height,
// its length the mean speed and its angle the vector-mean direction, in
// the sensor's colour and labelled with its height. What the user set on
// the plot's pages survives a rebuild.

#include <string>

#include "plotting/plot_polar_hodograph.h"

namespace aeolyx_engine_lib {
class CVizadivaHodographData;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotHodograph : public plotting::MPlotHodograph {
 public:
  CPlotHodograph();
  ~CPlotHodograph() override;

  void SetData(const aeolyx_engine_lib::CVizadivaHodographData& data);

  std::string m_sBaseTitle = "Mean Speed and Direction";
};

}  // namespace ui
