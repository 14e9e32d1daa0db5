#pragma once
// The frequency rose of several direction columns beside its legend
// column: one closed line per column, in occurrences or in percent of
// time. The user's series looks come back on every refill.

#include "plotting/plot_polar_rose_with_legend.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyBySectorCaboodle;
struct SFrequencyBySectorEntry;
}

namespace ui {

class CPlotFrequencyBySectorWithLegend : public plotting::MPlotRoseWithLegend {
 public:
  CPlotFrequencyBySectorWithLegend();
  ~CPlotFrequencyBySectorWithLegend() override;

  // A series per entry of a step, named and coloured as the entry (an
  // entry of no step draws none: a line on the 0 % circle would read as
  // measured); counts with `bOccurrences`, else percent of time. Titled
  // with the caboodle's filter, and saying so where no entry keeps a step.
  void SetFrequencyBySector(const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& frequencies,
                            bool bOccurrences);
};

// Whether the entry's direction has a step under its filter, calm or not.
bool HasFrequencyStep(const aeolyx_engine_lib::SFrequencyBySectorEntry& entry);

}  // namespace ui
