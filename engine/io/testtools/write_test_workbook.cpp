// For the tests under a real X server, which start the program on a
// workbook: the program's command line opens one file, so a workbook of
// several datasets is written here, one dataset per data file, as the
// engine imports them.
// Usage: aeolyte_test_workbook OUTPUT.aeolyx DATAFILE...

#include <iostream>
#include <memory>
#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/io_kinds.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/workbook/workbook.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: " << argv[0] << " OUTPUT.aeolyx DATAFILE...\n";
    return 2;
  }
  aeolyx_engine_lib::RegisterIoKinds();
  aeolyx_engine_lib::CWorkbook workbook;
  const auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  for (int n = 2; n < argc; ++n) {
    const std::size_t nBefore = workbook.GetAllDatasets().size();
    aeolyx_engine_lib::AddDataToWorkbook(
        workbook,
        aeolyx_engine_lib::CWorkbookSettingsAddData(aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD, {argv[n]}),
        receiver);
    if (workbook.GetAllDatasets().size() != nBefore + 1) {
      std::cerr << "could not import " << argv[n] << " as a dataset\n";
      return 1;
    }
  }
  aeolyx_engine_lib::SWorkbookSaver saver(receiver);
  if (!saver.SaveWorkbook(
          argv[1], workbook,
          aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()))) {
    std::cerr << "could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
