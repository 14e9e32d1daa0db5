/*
 * Registers a single preview table that pairs the calibration history unit with its grid
 * formatter, passing the title and no further options.
 */
#include "engine/analysis/statistics/summaries/calibration_history.h"
#include "grids/formatters/calibration_history_table.h"
#include "grids/formatters/preview/preview_table_maker.h"

namespace ui::preview {

void RegisterCalibrationHistoryPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaCalibrationHistory, CGridFormatterCalibrationHistory>(
      "Calibration History"));
}

}  // namespace ui::preview
