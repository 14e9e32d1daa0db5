// The program's entry: start-up reads the profile and the command line and
// decides between the command-line mode and the window before anything
// graphical is made, so that the command-line mode runs without a display.

#include <iostream>
#include <string>
#include <vector>

#include "app/aeolyte_app.h"
#include "app/command_line_mode.h"
#include "app/window_families.h"
#include "app/window_mode.h"
#include "engine/io/io_kinds.h"
#include "platform/malloc_arenas.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/panes/window_factory.h"
#include "ui/dataset/dataset_windows.h"

int main(int argc, char** argv) {
  // Before any worker allocates: each would reserve an arena of its own.
  platform::LimitMallocArenasToProcessors();
  // The engine's families (modification kinds, calculated columns, import
  // formats, export writers) before anything can use them.
  aeolyx_engine_lib::RegisterIoKinds();
  // The windows and dialogs; only the window mode opens them.
  RegisterWindowFamilies(ui::GetProgramWindowFactory());
  // The end of every import in the window, the start-up's included, opens
  // the new dataset's configuration; anything but OK cancels the import.
  ui::SetImportConfigurationDialog(&ui::RunConfigureDatasetDialog);
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CAeolyteApp::EStartupBranch branch = theApp.InitInstance(arguments);
  if (branch == CAeolyteApp::EStartupBranch::COMMAND_LINE) {
    return RunCommandLineMode(theApp, theApp.GetCommandLineInfo(), std::cout, std::cerr);
  }
  return RunWindowMode(theApp, branch, argc, argv);
}
