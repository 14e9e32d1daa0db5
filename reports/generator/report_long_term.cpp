/*
 * Picks the long-term adjustments out of all the workbook's adjustments by their dynamic type, in
 * the order the workbook holds them. The pointers handed out are not the caller's to delete.
 */
#include "reports/generator/report_long_term.h"

#include "engine/analysis/statistics/longterm/expurgated_dataset_stats.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"

namespace ui {

// An adjustment whose statistics hold no groups is passed over, so the result may come from a
// later adjustment than the one FindFirstLongTermAdjustment returns.
const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats* FindExpurgatedDatasetStats(
    aeolyx_engine_lib::CWorkbook& workbook) {
  for (const auto& pAdjustment : workbook.m_apAdjustments) {
    auto* pLongTerm = dynamic_cast<aeolyx_engine_lib::CLongTermAdjustment*>(pAdjustment.get());
    if (pLongTerm == nullptr) {
      continue;
    }
    // Computed on first request.
    const aeolyx_engine_lib::CVizadivaExpurgatedDatasetStats& stats = pLongTerm->GetExpurgatedDatasetStats();
    if (!stats.m_aGroups.empty()) {
      return &stats;
    }
  }
  return nullptr;
}

aeolyx_engine_lib::CLongTermAdjustment* FindFirstLongTermAdjustment(aeolyx_engine_lib::CWorkbook& workbook) {
  for (const auto& pAdjustment : workbook.m_apAdjustments) {
    if (auto* pLongTerm = dynamic_cast<aeolyx_engine_lib::CLongTermAdjustment*>(pAdjustment.get())) {
      return pLongTerm;
    }
  }
  return nullptr;
}

// Only whether the range is set counts here, not which dates it spans.
bool UsesRestrictedResults(const aeolyx_engine_lib::CLongTermAdjustment& adjustment) {
  return adjustment.m_comparisonDateRange.IsSet();
}

}  // namespace ui
