#pragma once
// What a target made or read is saved (the plain workbook file, as the
// saver writes it) and opened again: the open must succeed and hold the
// same datasets, which a second save shows byte for byte. A workbook the
// program writes and then refuses to open loses the user's work at the next
// open, so any failure here stops the target as a crash does.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_fuzz {

inline std::string SavedWorkbookBytes(const aeolyx_engine_lib::CWorkbook& workbook,
                                      const aeolyx_engine_lib::SWorkbookFileHeader& header) {
  std::ostringstream written;
  written << aeolyx_engine_lib::MakeWorkbookFileHeaderLines(header);
  {
    utilities::CBinaryOutputArchive ar(written, true);
    workbook.save(ar);
  }
  return written.str();
}

[[noreturn]] inline void StopRoundTrip(const std::string& why) {
  std::fprintf(stderr, "Saved workbook does not open again as saved: %s\n", why.c_str());
  std::abort();
}

inline void CheckSavedWorkbookReopens(const aeolyx_engine_lib::CWorkbook& workbook) {
  using namespace aeolyx_engine_lib;
  static const SWorkbookFileHeader program = MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo());
  std::string saved;
  std::string again;
  try {
    saved = SavedWorkbookBytes(workbook, program);
    std::istringstream stream(saved);
    CWorkbook reopened;
    if (!ReadWorkbookFile(stream, program, reopened)) {
      StopRoundTrip("not taken for a workbook file");
    }
    again = SavedWorkbookBytes(reopened, program);
  } catch (const std::exception& e) {
    StopRoundTrip(e.what());
  }
  if (again != saved) {
    StopRoundTrip("the reopened workbook saves " + std::to_string(again.size()) + " bytes, the first save " +
                  std::to_string(saved.size()));
  }
}

}  // namespace aeolyx_fuzz
