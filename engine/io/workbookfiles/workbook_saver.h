#pragma once
// Writes a workbook file: compressed when it can, plain otherwise. Every
// write goes to a new working file beside the target (".part-XXXXXX"), which is
// checked, synced and only then renamed over the target, so a failed or
// interrupted save leaves the previous file as it was, leaves no working
// file behind and is never reported as a success. A target that is a
// folder or a write-protected file, and one in a folder that is missing or
// takes no new file, is refused before anything is written
// ("ERROR_SAVE_TARGET_IS_A_FOLDER", "ERROR_SAVE_TARGET_WRITE_PROTECTED",
// "ERROR_SAVE_FOLDER_MISSING", "ERROR_SAVE_FOLDER_WRITE_PROTECTED"); the
// detail gives the path and the reason in the program's words.
// Status texts, log lines and the error keys (also
// "ERROR_UNABLE_TO_SAVE_WORKBOOK" and
// "ERROR_UNKNOWN_ERROR_WHILE_SAVING_WORKBOOK", code 3) go to the receiver;
// without one only the result tells the outcome.
//
// Calling order: make the saver with the receiver of the operation, take
// the header from the user preferences (MakeWorkbookFileHeader of
// GetFileCreatorInfo), call SaveWorkbook, drop the saver.

#include <memory>
#include <string>

#include "engine/foundation/threads/callback_transmitter.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace platform {
class CFileReplacement;
}

namespace aeolyx_engine_lib {

class CWorkbook;
struct SWorkbookFileHeader;

struct SWorkbookSaver : public callbacks::CCallbackTransmitter {
  explicit SWorkbookSaver(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver = {});
  SWorkbookSaver(const SWorkbookSaver&) = delete;
  SWorkbookSaver& operator=(const SWorkbookSaver&) = delete;
  ~SWorkbookSaver() override;

  // The whole workbook to the UTF-8 path: compressed, else plain. True when
  // the target now holds it; false for an empty path (nothing reported).
  bool SaveWorkbook(const std::string& path, const CWorkbook& workbook, const SWorkbookFileHeader& header);
  // One form to the path. The compressed save reports only status texts
  // when it cannot write (the plain form follows), but reports an error
  // when its complete file could not replace the target.
  bool SaveCompressed(const std::string& path, const CWorkbook& workbook, const SWorkbookFileHeader& header);
  bool SaveUncompressed(const std::string& path, const CWorkbook& workbook, const SWorkbookFileHeader& header);

 private:
  // FAILED lets the plain form try; the others end the save.
  enum class EOutcome { SAVED, FAILED, NOT_REPLACED, REFUSED };
  EOutcome WriteCompressed(const std::string& path, const CWorkbook& workbook, const SWorkbookFileHeader& header);
  EOutcome WriteUncompressed(const std::string& path, const CWorkbook& workbook, const SWorkbookFileHeader& header);
  // The complete working file could not replace the target.
  void ReportNotReplaced(const std::string& path, const platform::CFileReplacement& file);
};

}  // namespace aeolyx_engine_lib
