// For the test that a workbook saves to the same bytes in every process
// (testtools/same_bytes_in_every_process): opens a workbook file and saves
// it again, as a user who opens and saves does.
// Usage: aeolyte_resave_workbook INPUT.aeolyx OUTPUT.aeolyx

#include <exception>
#include <iostream>
#include <memory>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/io_kinds.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/workbook/workbook.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " INPUT.aeolyx OUTPUT.aeolyx\n";
    return 2;
  }
  aeolyx_engine_lib::RegisterIoKinds();
  const aeolyx_engine_lib::SWorkbookFileHeader header =
      aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo());
  try {
    const std::unique_ptr<aeolyx_engine_lib::CWorkbook> workbook =
        aeolyx_engine_lib::OpenWorkbookFile(argv[1], header);
    if (!workbook) {
      std::cerr << "could not open " << argv[1] << " as a workbook\n";
      return 1;
    }
    aeolyx_engine_lib::SWorkbookSaver saver(std::make_shared<callbacks::CQuietReceiver>());
    if (!saver.SaveWorkbook(argv[2], *workbook, header)) {
      std::cerr << "could not write " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
