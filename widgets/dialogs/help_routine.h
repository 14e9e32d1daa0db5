#pragma once
// The application's help routine: the help commands of the dialogs, the
// pane windows, the property pages and the main frame come here with a
// command of control_ids.h (HH_HELP_CONTEXT with a window's context number,
// or the contents or the index).
//
// The help is a folder of HTML pages beside the program: its contents page
// (the help file), topics.html (the index) and contexts.txt, which names the
// page of each context number ("<number> <page>" per line). The desktop's
// browser shows the page.

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// The help routine's commands beside HH_HELP_CONTEXT: the help's start, its
// contents and its index.
inline constexpr unsigned HH_DISPLAY_TOPIC = 0;
inline constexpr unsigned HH_DISPLAY_TOC = 1;
inline constexpr unsigned HH_DISPLAY_INDEX = 2;

// The help file the application ships (the contents page); empty while
// none is known.
void SetHelpFilePath(const std::string& path);
const std::string& GetHelpFilePath();

// The page the command opens, in the help file's folder: the topic of the
// context number, the index, or the contents for the other commands and for
// a number the help names no page for.
std::string GetHelpPageFor(const std::string& helpFilePath, unsigned command, std::uintptr_t data);

// What shows a page; the desktop's browser unless set (the tests watch
// which page opens). An empty function sets the browser again.
void SetHelpPageOpener(std::function<void(const std::string& page)> open);

// When the help file exists, opens the command's page (through the
// opener), and tells the user the page's file when the desktop cannot show
// it (MakeUnopenedHelpPageMessage); otherwise tells the user where the file
// belongs (MakeMissingHelpFileMessage). Both with a warning icon, through
// the application's prompts.
void ShowHelp(unsigned command, std::uintptr_t data);

// The product name, that the help file (its name) cannot be found, the
// folder it belongs in (with its final separator), and whom to ask.
std::string MakeMissingHelpFileMessage(const std::string& product, const std::string& helpFilePath,
                                       const std::string& maker);

// The product name, that no program shows web pages, and the page's file.
std::string MakeUnopenedHelpPageMessage(const std::string& product, const std::string& page);

}  // namespace ui
