/*
 * Loads a settings file into a separate adjustment and hands it to the workbook only once loading
 * has succeeded, so a failed read leaves the list untouched.
 */
#include "engine/editing/changers/longterm/adjustment_file_import.h"

#include <utility>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_file.h"

namespace aeolyx_engine_lib {

bool ImportLongTermAdjustmentFile(const std::string& path, std::int64_t adjustmentID, CWorkbook& workbook,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  auto adjustment = std::make_unique<CLongTermAdjustment>(&workbook);
  if (!LoadLongTermAdjustmentFile(path, *adjustment, receiver)) {
    return false;
  }
  // The changer is a temporary, so its destructor marks the workbook as changed when this
  // statement ends.
  CWorkbookChangerLTA(workbook, receiver).PutImportedAdjustment(std::move(adjustment), adjustmentID);
  return true;
}

}  // namespace aeolyx_engine_lib
