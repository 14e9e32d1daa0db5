/*
 * Walks the workbook's adjustment list in order and returns the first entry that a given test
 * accepts, either on its ID or on its target dataset. The workbook keeps ownership of what is
 * returned.
 */
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib {

namespace {

// Empty entries are skipped before the test sees them.
template <class TMatch>
CLongTermAdjustment* FindFirst(const CWorkbook& workbook, TMatch matches) {
  for (const auto& adjustment : workbook.m_apAdjustments) {
    if (adjustment != nullptr && matches(*adjustment)) {
      // The first match ends the search; the cast gives null if it is of another class.
      return dynamic_cast<CLongTermAdjustment*>(adjustment.get());
    }
  }
  return nullptr;
}

}  // namespace

CLongTermAdjustment* FindLongTermAdjustment(const CWorkbook& workbook, std::int64_t adjustmentID) {
  return FindFirst(workbook, [adjustmentID](const IWorkbookAdjustment& a) { return a.GetID() == adjustmentID; });
}

CLongTermAdjustment* FindLongTermAdjustmentOf(const CWorkbook& workbook, const std::string& targetDatasetID) {
  return FindFirst(workbook,
                   [&targetDatasetID](const IWorkbookAdjustment& a) { return a.GetTargetDatasetID() == targetDatasetID; });
}

}  // namespace aeolyx_engine_lib
