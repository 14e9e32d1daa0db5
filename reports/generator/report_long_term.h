#pragma once
// What the long-term kinds of reports read of the workbook's long-term
// adjustments.

namespace aeolyx_engine_lib {
class CVizadivaExpurgatedDatasetStats;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

// The expurgated-dataset statistics of the first adjustment that has them,
// each computing them when it has none yet; null when none does.
const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats* FindExpurgatedDatasetStats(
    aeolyx_engine_lib::CWorkbook& workbook);

}  // namespace ui
