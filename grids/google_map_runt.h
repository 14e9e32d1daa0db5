#pragma once
// Shows a measurement location on the web map in the desktop's browser:
// the connection test, the map query and the start of the browser. The
// desktop is passed in, so that tests start no browser and touch no
// network.

#include <string>

#include "platform/desktop_web.h"

namespace ui {

// The map service's addresses, profile values of "Settings": the home
// address answers the connection test, the map page takes the query.
inline constexpr const char* kWebMapSection = "Settings";
inline constexpr const char* kWebMapHomeEntry = "WebMapHome";
inline constexpr const char* kWebMapHomeDefault = "https://www.google.com";
inline constexpr const char* kWebMapPageEntry = "WebMapPage";
inline constexpr const char* kWebMapPageDefault = "https://maps.google.com/maps";

// The desktop's browser, looked up once.
struct SDefaultBrowser {
  // The desktop entry that handles web addresses, once found.
  std::string m_strHandlerKey;
  // The browser's program, once found.
  std::string m_strProgramPath;

  // The program cut from the handler's command line; asked of the desktop
  // until a handler is found, remembered afterwards. Empty when the desktop
  // names none.
  const std::string& GetProgramPath(platform::IDesktopWeb& desktop);
};

class CGoogleMapRunt {
 public:
  explicit CGoogleMapRunt(platform::IDesktopWeb& desktop = platform::GetDesktopWeb());

  // Latitude and longitude in signed decimal degrees (north and east
  // positive), the label in UTF-8 (left out of the query when empty).
  // False, with nothing started, when the map service does not answer or
  // one of its configured addresses is not a web address; true once the
  // start of the browser was tried, whatever came of it.
  bool ShowLocation(double latitude, double longitude, const std::string& label);

 private:
  platform::IDesktopWeb& m_desktop;
  SDefaultBrowser m_browser;
};

}  // namespace ui
