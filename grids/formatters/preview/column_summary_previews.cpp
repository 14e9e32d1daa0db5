/*
 * Registers three summary previews, for data columns, data channels and environmental data, each
 * pairing an engine unit with its grid formatter. All three receive the same two options after the
 * title.
 */
#include "engine/analysis/statistics/summaries/data_channel_summary.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/analysis/statistics/summaries/environmental_summary.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/column_summary_tables.h"
#include "grids/formatters/preview/preview_table_maker.h"

namespace ui::preview {

void RegisterColumnSummaryPreviews(CPreviewTableRegistry& registry) {
  // As the tables window makes them: rows coloured, the user's choice of
  // completeness factors.
  const bool fractional = aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors();
  // The preference is read once per registration, so the three tables agree with each other, and
  // registration has to come after the user's preferences are in place.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaDataColumns, CGridFormatterDataColumns>(
      "Data Columns", true, fractional));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaDataChannelSummary, CGridFormatterDataChannelSummary>(
      "Data Channel Summary", true, fractional));
  registry.Add(
      MakePreviewTable<aeolyx_engine_lib::CVizadivaEnvironmentalSummary, CGridFormatterEnvironmentalSummary>(
          "Environmental Summary", true, fractional));
}

}  // namespace ui::preview
