/*
 * Connects long-term adjustments to the workbook: a registered maker creates them, and the methods
 * respond to changes in its datasets and adjustments.
 */
#include "engine/editing/modifications/longterm/long_term_adjustment_maker.h"

#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"

namespace aeolyx_engine_lib {
namespace {

// The new adjustment is not yet in the workbook's list; the caller owns it.
std::unique_ptr<IWorkbookAdjustment> MakeLongTermAdjustment(CWorkbook& workbook) {
  return std::make_unique<CLongTermAdjustment>(&workbook);
}

}  // namespace

void RegisterLongTermAdjustmentMaker() { RegisterWorkbookAdjustmentMaker(&MakeLongTermAdjustment); }

bool CLongTermAdjustment::RefreshAndCheckValidity() {
  // Refreshed first, so that validity is judged on current references.
  RefreshDatasetReferences();
  return IsValid();
}

void CLongTermAdjustment::ReactToChangeInListOfDatasets() {
  DeleteVizadivasComparingToAllOtherCandidates();
  GetFigures(false).ResetData();
  GetFigures(true).ResetData();
}

void CLongTermAdjustment::ReferToAdjustment(std::int64_t adjustmentID) {
  m_referenceOption.m_eKind = EReferenceOption::ADJUSTMENT;
  // Cleared so that no dataset ID remains beside the adjustment's.
  m_referenceOption.m_sDatasetID.clear();
  m_referenceOption.m_nAdjustmentID = static_cast<std::uint64_t>(adjustmentID);
}

}  // namespace aeolyx_engine_lib
