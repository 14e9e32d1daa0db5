#pragma once
// Configurations as files: a frame's column configuration written to and
// read from a settings file, an IEA Task 43 JSON data-model file read into a
// workbook (one dataset per measurement location), and the configuration
// and calibrations of one workbook's datasets copied onto another's.

#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CModSettingsConfigChange;
class CWorkbook;

// Writes the frame's stored columns as a "configuration" settings file;
// false, writing nothing, when the frame has none. A file that cannot be
// written is reported to the receiver.
bool SaveColumnConfigurationFile(const std::string& path, const CDataFrame& frame,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
// Takes the column roster of a "configuration" file or, failing that, of a
// text-import settings file; false when neither gives a column. The
// settings then name the file and hold no column edits.
bool LoadColumnConfigurationFile(const std::string& path, CModSettingsConfigChange& settings,
                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// Reads the file's header members (not kept) and its measurement locations
// into the workbook. Never throws: every failure is reported to the
// receiver and answered false. True when the workbook then holds a dataset.
bool ReadIEATask43JSONFile(const std::string& path, CWorkbook& workbook,
                           const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// Each target dataset takes the configuration and calibration of the
// source dataset at its position (as far as both lists go), and with them
// the source's ID and nickname when its ID differs. True when any pair
// changed; false for a source without datasets.
bool ApplyConfigurationByPosition(const std::string& path, const CWorkbook& source, CWorkbook& target,
                                  const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
