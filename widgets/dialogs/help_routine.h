#pragma once
// The application's help routine: the help commands of the dialogs, the
// pane windows, the property pages and the main frame come here with the
// command HH_HELP_CONTEXT (control_ids.h) and a context number.

#include <cstdint>
#include <string>

namespace ui {

// The help file the application ships; empty while none is known.
void SetHelpFilePath(const std::string& path);
const std::string& GetHelpFilePath();

// When the help file exists, opens it in the desktop's viewer; otherwise
// tells the user where the file belongs (MakeMissingHelpFileMessage, with a
// warning icon) through the application's prompts.
void ShowHelp(unsigned command, std::uintptr_t data);

// The product name, that the help file (its name) cannot be found, the
// folder it belongs in (with its final separator), and whom to ask.
std::string MakeMissingHelpFileMessage(const std::string& product, const std::string& helpFilePath,
                                       const std::string& maker);

}  // namespace ui
