#pragma once
// A long-term adjustment brought into the workbook from a settings file
// that the user chose on the adjustments page.

#include <cstdint>
#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CWorkbook;

// Reads one adjustment from the file (XML, or JSON by the extension) and
// puts it in the place of the workbook's adjustment of the ID, under that
// ID, or last in the list when none has it (-1 for none). The workbook is
// marked changed, so that closing it asks to save the import. False, with
// the list as it was, when the file cannot be read; why has gone to the
// receiver.
bool ImportLongTermAdjustmentFile(const std::string& path, std::int64_t adjustmentID, CWorkbook& workbook,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
