#include "grids/google_map_runt.h"

#include <chrono>

#include "platform/wait_cursor.h"
#include "platform/web_map_address.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

namespace {

// Long enough for a slow line, short enough for a user who waits.
constexpr std::chrono::milliseconds kConnectionTimeout{3000};

std::string ReadWebMapSetting(const char* entry, const char* defaultValue) {
  const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  return pApplication == nullptr ? defaultValue
                                 : utilities::ReadProfileString(*pApplication, kWebMapSection, entry, defaultValue);
}

// Only a web page without a query of its own takes the map query, so that
// an edited profile can neither make the browser open a local file or a
// handler of another scheme nor add to the query.
bool IsMapPage(const std::string& address) {
  return platform::IsWebAddress(address) && address.find_first_of("?#") == std::string::npos;
}

}  // namespace

const std::string& SDefaultBrowser::GetProgramPath(platform::IDesktopWeb& desktop) {
  if (m_strHandlerKey.empty()) {
    m_strHandlerKey = desktop.GetWebAddressHandler();
    m_strProgramPath = m_strHandlerKey.empty()
                           ? std::string()
                           : platform::GetProgramOfCommandLine(desktop.GetHandlerCommandLine(m_strHandlerKey));
  }
  return m_strProgramPath;
}

CGoogleMapRunt::CGoogleMapRunt(platform::IDesktopWeb& desktop) : m_desktop(desktop) {}

bool CGoogleMapRunt::ShowLocation(double latitude, double longitude, const std::string& label) {
  const platform::CWaitCursor wait;
  const std::string home = ReadWebMapSetting(kWebMapHomeEntry, kWebMapHomeDefault);
  const std::string mapPage = ReadWebMapSetting(kWebMapPageEntry, kWebMapPageDefault);
  if (!IsMapPage(mapPage) || !m_desktop.CanConnect(home, kConnectionTimeout)) {
    return false;
  }
  m_desktop.StartBrowser(m_browser.GetProgramPath(m_desktop),
                         platform::BuildWebMapAddress(mapPage, latitude, longitude, label));
  return true;
}

}  // namespace ui
