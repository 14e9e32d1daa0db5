#pragma once
// What showing a place on the web map asks of the desktop: a connection
// test, the desktop's handler of web addresses and the start of a browser.
// Behind an interface so that tests start no browser and touch no network.

#include <chrono>
#include <functional>
#include <string>

namespace platform {

class IDesktopWeb {
 public:
  virtual ~IDesktopWeb() = default;
  // True when a connection to the address's host (its port, else 443 for
  // https and 80 for http) opens within the time-out; false for an address
  // without a host or of another scheme.
  virtual bool CanConnect(const std::string& address, std::chrono::milliseconds timeout) = 0;
  // The desktop entry chosen for web addresses ("firefox.desktop"); empty
  // when none is set.
  virtual std::string GetWebAddressHandler() = 0;
  // The command line of that entry without its field codes; empty when the
  // entry is not found.
  virtual std::string GetHandlerCommandLine(const std::string& handler) = 0;
  // Starts the program with the address as its only argument, straight
  // and never through a shell, and does not wait for it; true when it
  // started.
  virtual bool StartBrowser(const std::string& program, const std::string& address) = 0;
};

// The desktop's own: the connection through a socket, the handler and its
// command line from the freedesktop.org association and entry files,
// the browser as a detached process.
IDesktopWeb& GetDesktopWeb();

// The handler of "x-scheme-handler/http" in the first mimeapps.list that
// names one: the user's configuration folder first, then the system's,
// then the data folders' (and their older defaults.list); the first entry
// of a list.
std::string FindWebAddressHandler();

// The "Exec" line of the entry's "[Desktop Entry]" group in the first
// applications folder that holds it (the user's data folder first), its
// field codes (%u, %U, %f, ...) removed and "%%" made "%", trimmed.
std::string FindDesktopEntryCommandLine(const std::string& entry);

// Opens a local file through the desktop's xdg-open, the file its only
// argument, without a shell and without waiting (xdg-open may wait for the
// browser it starts); failed runs once xdg-open cannot start or ends
// without success, as it does with "no method available for opening ..."
// on a desktop without a program for the file. False, with nothing
// started, when the desktop has no xdg-open.
bool OpenFileThroughXdgOpen(const std::string& path, std::function<void()> failed);

}  // namespace platform
