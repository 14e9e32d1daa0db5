/*
 * Checks ShowLocation against a fake desktop that answers from preset fields and records
 * connections, lookups and starts, then the browser lookup against association files in a scratch
 * desktop. The path checked runs from the profile's addresses through the page check and the
 * connection test to the handler, its command line and the start. In the tables of cases each one
 * gets its own desktop and browser, because both keep what happened or was found before.
 */
#include "grids/google_map_runt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scratch_desktop_test_helper.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

// The desktop as the tests set it up: what the connection test answers,
// the handler and its command line; every question and start is recorded.
class CFakeDesktopWeb final : public platform::IDesktopWeb {
 public:
  bool CanConnect(const std::string& address, std::chrono::milliseconds) override {
    m_connections.push_back(address);
    return m_bOnline;
  }
  std::string GetWebAddressHandler() override {
    ++m_nHandlerLookups;
    return m_strHandler;
  }
  // A handler other than the preset one gets no command line, so a lookup with a wrong key would
  // show up as an empty program.
  std::string GetHandlerCommandLine(const std::string& handler) override {
    return handler == m_strHandler ? m_strCommandLine : std::string();
  }
  // An empty program counts as a failed start, but the attempt is recorded first; ShowLocation
  // does not look at the result.
  bool StartBrowser(const std::string& program, const std::string& address) override {
    m_starts.push_back({program, address});
    return !program.empty();
  }

  bool m_bOnline = true;
  std::string m_strHandler = "browser.desktop";
  // The path has a space and no quotes: cutting at the first space would give /opt/Web, while the
  // tests expect /opt/Web Browser/browser.
  std::string m_strCommandLine = "/opt/Web Browser/browser --new-window";
  std::vector<std::string> m_connections;
  int m_nHandlerLookups = 0;
  std::vector<std::pair<std::string, std::string>> m_starts;
};

TEST(GoogleMapRunt, StartsTheBrowserWithTheQueryOfTheConfiguredMapPage) {
  struct SCase {
    const char* label;
    const char* address;
  };
  const SCase cases[] = {
      {"Test Mast", "https://maps.example.org/maps?q=55.1235,-3.5(Test%20Mast)&z=10&t=p"},
      {"", "https://maps.example.org/maps?q=55.1235,-3.5&z=10&t=p"},
      // A location name read from a workbook cannot add to the query.
      {"M&M #1?t=k", "https://maps.example.org/maps?q=55.1235,-3.5(M%26M%20%231%3Ft%3Dk)&z=10&t=p"},
  };
  // Not passed to ShowLocation, which reads it through the profile application; it must therefore
  // live while the cases run.
  testing::CMemoryProfileApplication profile("");
  profile.WriteProfileString(kWebMapSection, kWebMapHomeEntry, "https://example.org");
  profile.WriteProfileString(kWebMapSection, kWebMapPageEntry, "https://maps.example.org/maps");
  for (const SCase& c : cases) {
    CFakeDesktopWeb desktop;
    CGoogleMapRunt runt(desktop);
    EXPECT_TRUE(runt.ShowLocation(55.123456, -3.5, c.label));
    EXPECT_EQ(desktop.m_connections, std::vector<std::string>{"https://example.org"});
    ASSERT_EQ(desktop.m_starts.size(), 1u);
    EXPECT_EQ(desktop.m_starts[0].first, "/opt/Web Browser/browser");
    EXPECT_EQ(desktop.m_starts[0].second, c.address);
  }
}

TEST(GoogleMapRunt, DefaultAddressesWithoutProfileValues) {
  CFakeDesktopWeb desktop;
  CGoogleMapRunt runt(desktop);
  EXPECT_TRUE(runt.ShowLocation(1.5, 2.0, "x"));
  EXPECT_EQ(desktop.m_connections, std::vector<std::string>{kWebMapHomeDefault});
  ASSERT_EQ(desktop.m_starts.size(), 1u);
  EXPECT_EQ(desktop.m_starts[0].second, std::string(kWebMapPageDefault) + "?q=1.5,2(x)&z=10&t=p");
}

// The page is checked before the connection, so a refused page leaves m_connections empty; only
// the offline case, whose page passes, asks once.
TEST(GoogleMapRunt, NothingStartedOfflineOrForAnAddressThatIsNoWebPage) {
  struct SCase {
    bool bOnline;
    const char* mapPage;
    bool bAsksConnection;
  };
  const SCase cases[] = {
      {false, kWebMapPageDefault, true},
      {true, "file:///home/user/evil.html", false},
      {true, "javascript:alert(1)", false},
      {true, "--remote-debugging-port=9222", false},
      {true, "https://maps.example.org/maps?x=1", false},
      {true, "", false},
  };
  for (const SCase& c : cases) {
    testing::CMemoryProfileApplication profile("");
    profile.WriteProfileString(kWebMapSection, kWebMapPageEntry, c.mapPage);
    CFakeDesktopWeb desktop;
    desktop.m_bOnline = c.bOnline;
    CGoogleMapRunt runt(desktop);
    EXPECT_FALSE(runt.ShowLocation(55.0, -3.0, "Mast")) << c.mapPage;
    EXPECT_EQ(desktop.m_connections.size(), c.bAsksConnection ? 1u : 0u) << c.mapPage;
    EXPECT_TRUE(desktop.m_starts.empty()) << c.mapPage;
  }
}

// The handler key is the mark of a finished lookup. The first call finds none and leaves it empty,
// the second asks again and finds one, the third uses what was stored: two lookups for three
// starts.
TEST(GoogleMapRunt, BrowserLookedUpOnceFoundAndAgainUntilThen) {
  CFakeDesktopWeb desktop;
  desktop.m_strHandler.clear();
  CGoogleMapRunt runt(desktop);
  // Without a handler the start is still tried (and fails) and counts.
  EXPECT_TRUE(runt.ShowLocation(0.0, 0.0, ""));
  ASSERT_EQ(desktop.m_starts.size(), 1u);
  EXPECT_EQ(desktop.m_starts[0].first, "");
  desktop.m_strHandler = "browser.desktop";
  EXPECT_TRUE(runt.ShowLocation(0.0, 0.0, ""));
  EXPECT_TRUE(runt.ShowLocation(0.0, 0.0, ""));
  EXPECT_EQ(desktop.m_nHandlerLookups, 2);
  ASSERT_EQ(desktop.m_starts.size(), 3u);
  EXPECT_EQ(desktop.m_starts[2].first, "/opt/Web Browser/browser");
}

// Quotes are stripped and options cut off. The key is kept even when the command line yields no
// program, so the desktop is not asked again.
TEST(DefaultBrowser, ProgramCutFromTheHandlersCommandLine) {
  struct SCase {
    const char* commandLine;
    const char* program;
  };
  const SCase cases[] = {
      {"\"/opt/My Browser/b\" --x", "/opt/My Browser/b"},
      {"/usr/lib/b/b --new-window", "/usr/lib/b/b"},
      {"b", "b"},
      {"", ""},
  };
  for (const SCase& c : cases) {
    CFakeDesktopWeb desktop;
    desktop.m_strCommandLine = c.commandLine;
    SDefaultBrowser browser;
    EXPECT_EQ(browser.GetProgramPath(desktop), c.program) << c.commandLine;
    EXPECT_EQ(browser.m_strHandlerKey, "browser.desktop");
  }
}

// The desktop's own lookup, from the user's association to the program of
// the entry's command line.
TEST(DefaultBrowser, FoundThroughTheDesktopsAssociationAndEntryFiles) {
  struct SCase {
    const char* exec;
    const char* program;
  };
  const SCase cases[] = {
      {"\"/opt/My Browser/browser\" --new-window %u", "/opt/My Browser/browser"},
      {"/usr/lib/browser/browser %U", "/usr/lib/browser/browser"},
      {"browser", "browser"},
  };
  for (const SCase& c : cases) {
    const platform::testing::CScratchDesktop desktop;
    // mimeapps.list names the entry for x-scheme-handler/http, and that entry is then read from
    // applications under XDG_DATA_DIRS. Its Exec line holds the command, in which %u and %U stand
    // for the address and are not part of the program.
    desktop.Write("XDG_CONFIG_HOME", "mimeapps.list", "[Default Applications]\nx-scheme-handler/http=web.desktop\n");
    desktop.Write("XDG_DATA_DIRS", "applications/web.desktop", std::string("[Desktop Entry]\nExec=") + c.exec + "\n");
    SDefaultBrowser browser;
    EXPECT_EQ(browser.GetProgramPath(platform::GetDesktopWeb()), c.program) << c.exec;
    EXPECT_EQ(browser.m_strHandlerKey, "web.desktop");
  }
  // No association file is written here, so no handler is found and the program stays empty.
  const platform::testing::CScratchDesktop none;
  SDefaultBrowser browser;
  EXPECT_EQ(browser.GetProgramPath(platform::GetDesktopWeb()), "");
}

}  // namespace
}  // namespace ui
