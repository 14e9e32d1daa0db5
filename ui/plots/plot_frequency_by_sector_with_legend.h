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

  // A series per entry, named and coloured as the entry; counts with
  // `bOccurrences`, else percent of time; with `bWithoutEmpty` none for an
  // entry of no step. Titled with the caboodle's filter.
  void SetFrequencyBySector(const aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle& frequencies,
                            bool bOccurrences, bool bWithoutEmpty = false);
};

// Whether the entry's direction has a step under its filter, calm or not.
bool HasFrequencyStep(const aeolyx_engine_lib::SFrequencyBySectorEntry& entry);

}  // namespace ui
