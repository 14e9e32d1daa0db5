#pragma once
// What the long-term kinds of reports read of the workbook's long-term
// adjustments.

namespace aeolyx_engine_lib {
class CLongTermAdjustment;
class CVizadivaExpurgatedDatasetStats;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

// The expurgated-dataset statistics of the first adjustment that has them,
// each computing them when it has none yet; null when none does.
const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats* FindExpurgatedDatasetStats(
    aeolyx_engine_lib::CWorkbook& workbook);

// The workbook's first long-term adjustment; null without one.
aeolyx_engine_lib::CLongTermAdjustment* FindFirstLongTermAdjustment(aeolyx_engine_lib::CWorkbook& workbook);

// The adjustment's own choice between its two result sets: the restricted
// figures while its comparison page filters by date range.
bool UsesRestrictedResults(const aeolyx_engine_lib::CLongTermAdjustment& adjustment);

// The comparison periods of the adjustments' monthly profiles.
inline constexpr int kLongTermAllData = 0;
inline constexpr int kLongTermConcurrentData = 1;

}  // namespace ui
