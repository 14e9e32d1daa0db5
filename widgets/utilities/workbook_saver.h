#pragma once
// How a window below the application shell saves the open workbook: the
// application installs the document's save-if-modified, which asks the
// user first and answers whether the workbook is saved (no longer
// modified) afterwards. Without one installed there is no document to
// save.

#include <functional>

class QWidget;

namespace ui {

using FSaveWorkbook = std::function<bool(QWidget* pParent)>;

void SetWorkbookSaver(FSaveWorkbook save);
// Empty while none is installed.
const FSaveWorkbook& GetWorkbookSaver();

}  // namespace ui
