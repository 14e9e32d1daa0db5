// The table preview: opens the logger file or workbook named on the command
// line (without one, the generic mast file of the project's test data) and
// shows every registered table of every active dataset.

#include <QApplication>
#include <memory>
#include <string>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/io_kinds.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/preview/table_preview_window.h"

namespace {

// A workbook file as it is, any other file imported as a dataset.
std::unique_ptr<aeolyx_engine_lib::CWorkbook> OpenFile(const std::string& path) {
  using namespace aeolyx_engine_lib;
  std::unique_ptr<CWorkbook> pWorkbook =
      OpenWorkbookFile(path, MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo()));
  if (pWorkbook != nullptr) {
    return pWorkbook;
  }
  pWorkbook = std::make_unique<CWorkbook>();
  AddDataToWorkbook(*pWorkbook, CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_ADD, {path}),
                    std::make_shared<callbacks::CQuietReceiver>());
  return pWorkbook;
}

}  // namespace

int main(int argc, char** argv) {
  aeolyx_engine_lib::RegisterIoKinds();
  QApplication application(argc, argv);
  const std::string path = argc > 1 ? argv[1] : std::string(AEOLYTE_TEST_DATA_DIR) + "/generic/mast_10min_demo.csv";
  const std::unique_ptr<aeolyx_engine_lib::CWorkbook> pWorkbook = OpenFile(path);
  ui::preview::CPreviewTableRegistry registry;
  ui::preview::RegisterAllPreviewTables(registry);
  ui::preview::CTablePreviewWindow window(*pWorkbook, registry);
  window.setWindowTitle(QString::fromStdString(path));
  window.resize(1200, 700);
  window.show();
  return QApplication::exec();
}
