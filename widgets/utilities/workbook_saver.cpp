/*
 * Keeps the one installed saver in a function-local static, empty until SetWorkbookSaver fills it.
 */
#include "widgets/utilities/workbook_saver.h"

namespace ui {
namespace {

FSaveWorkbook& Saver() {
  static FSaveWorkbook saver;
  return saver;
}

}  // namespace

void SetWorkbookSaver(FSaveWorkbook save) { Saver() = std::move(save); }

const FSaveWorkbook& GetWorkbookSaver() { return Saver(); }

}  // namespace ui
