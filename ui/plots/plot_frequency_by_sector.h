#pragma once
// A rose of one closed line per column: the share of time (or of wind
// energy) from each direction sector. The user's series looks come back
// when a rebuild has as many columns.

#include <string>

#include "plotting/plot_polar_rose.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyBySectorCaboodle;
class CVizadivaTotalWindEnergyBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CPlotFrequencyBySector : public plotting::MPlotRose {
 public:
  CPlotFrequencyBySector();
  ~CPlotFrequencyBySector() override;

  // The energy shares of each speed column.
  void SetData(const aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector& energy);
  // The time shares of each direction column.
  void SetData(const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& frequencies);
  // Shares are read from the centre: the radial axis starts at 0, else an
  // even rose would look lopsided.
  float GetRadialMinimum() const override;

 private:
  // After the series: the saved looks, the title with the description, the
  // legend below for a few series and at the right for more.
  void Finish(const plotting::MPlotRoseSettings& saved, const char* title, const std::string& description);
};

}  // namespace ui
