// The program's entry: start-up reads the profile and the command line and
// decides between the command-line mode and the window before anything
// graphical is made.

#include <string>
#include <vector>

#include "app/aeolyte_app.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (theApp.InitInstance(arguments)) {
    case CAeolyteApp::EStartupBranch::COMMAND_LINE:
      // No command-line job is built into this program yet: a command line
      // that asks for no known job ends with exit code 1 and no output.
      return 1;
    case CAeolyteApp::EStartupBranch::REOPEN_LAST_WORKBOOK:
    case CAeolyteApp::EStartupBranch::OPEN_NAMED_FILE:
    case CAeolyteApp::EStartupBranch::NEW_WORKBOOK:
      // The main window is not part of this program yet; the start ends
      // here as a start whose window closed at once.
      theApp.CompleteStartup();
      return theApp.ExitInstance();
  }
  return 1;
}
