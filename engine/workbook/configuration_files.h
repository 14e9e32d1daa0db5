#pragma once
// Configurations as files: an IEA Task 43 JSON data-model file read into a
// workbook (one dataset per measurement location), for copying its column
// configuration and calibrations onto another workbook's datasets.

#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CWorkbook;

// Reads the file's header members (not kept) and its measurement locations
// into the workbook. Never throws: every failure is reported to the
// receiver and answered false. True when the workbook then holds a dataset.
bool ReadIEATask43JSONFile(const std::string& path, CWorkbook& workbook,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
