#pragma once
// The command-line mode: start-up hands over to it whenever a switch was
// given, before anything graphical is made. It re-saves a workbook or a
// measurement file as a workbook file ("-open a.csv -save b.aeolyx"),
// exports the datasets of a workbook file to NetCDF "NDS1.0" files
// ("-open a.aeolyx -exportnds b.nc [-alldatasetsnumeric]
// [-schema NDS1.0]"), or prints the usage ("-help"). It reports by the
// exit code and one key written to standard output and then to standard
// error; on a failure the reasons go to standard error first, one a line
// with the engine's key and its sentence (why a file did not open, what
// the save refused), and a re-saved measurement file's import warnings
// likewise. An unknown flag, or a flag without its value, gives its reason
// and the usage text, and exit code 1.

#include <iosfwd>

class CAeolyteApp;
class CSmartCmdLineInfo;

// The exit code of the process: 0 for success and for the usage text, 1
// for a failure or a command line that asks for no known job. Sets the
// application's command-line mode.
int RunCommandLineMode(CAeolyteApp& app, const CSmartCmdLineInfo& info, std::ostream& out, std::ostream& err);
