#pragma once
// The import wizard joins the program: the status windows offer it to the
// importer from then on.

#include <string>

namespace ui {

// `openFileFilter`: the data files "Open File" offers (file_filter.h).
void RegisterImportWizard(const std::string& openFileFilter);

}  // namespace ui
