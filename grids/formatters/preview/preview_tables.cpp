/*
 * Runs the registration call of each table family on one registry, so that a caller gets the full
 * set from a single call. The registry appends, so the order of these calls is the order in which
 * the tables are listed.
 */
#include "grids/formatters/preview/preview_tables.h"

namespace ui::preview {

// Nothing is cleared first and Add does not look for duplicates, so a second run on the same
// registry would list the tables twice. A family that is declared in the header but not called
// here stays out of the full set.
void RegisterAllPreviewTables(CPreviewTableRegistry& registry) {
  RegisterColumnSummaryPreviews(registry);
  RegisterMeanOfMonthlyMeansPreviews(registry);
  RegisterCalibrationHistoryPreviews(registry);
  RegisterWorkbookSummaryPreviews(registry);
  RegisterFlagStatisticsPreviews(registry);
  RegisterDistributionPreviews(registry);
  RegisterMonthlyStatusPreviews(registry);
  RegisterPeriodStatisticsPreviews(registry);
  RegisterTurbulencePreviews(registry);
  RegisterInflowAnglePreviews(registry);
  RegisterMCPPreviews(registry);
  RegisterLongTermComparisonPreviews(registry);
  RegisterCorrelationPreviews(registry);
  RegisterComparisonPreviews(registry);
  RegisterTowerDistortionPreviews(registry);
  RegisterProfilePreviews(registry);
  RegisterFrequencyBySectorPreviews(registry);
  RegisterDataCoveragePreviews(registry);
  RegisterFlaggingPreviews(registry);
  RegisterLongRecordPreviews(registry);
  RegisterModResultsPreviews(registry);
  RegisterExtrapolationTestPreviews(registry);
  RegisterSensorComparisonPreviews(registry);
  RegisterShearCaboodlePreviews(registry);
  RegisterBreakdownPreviews(registry);
  RegisterLongTermAdjustmentPreviews(registry);
  RegisterGapFillUncertaintyPreviews(registry);
}

}  // namespace ui::preview
