#include "platform/web_map_address.h"

#include <gtest/gtest.h>

#include <locale>
#include <string>

namespace platform {
namespace {

constexpr const char* kMapPage = "https://maps.example.org/maps";

TEST(WebMapAddress, LabelAndCoordinatesCannotChangeTheQuery) {
  struct SCase {
    double latitude;
    double longitude;
    const char* label;
    const char* query;
  };
  const SCase cases[] = {
      {55.123456, -3.5, "Test Mast", "q=55.1235,-3.5(Test%20Mast)&z=10&t=p"},
      {55.123456, -3.5, "", "q=55.1235,-3.5&z=10&t=p"},
      // Reserved characters of a name read from a workbook stay inside it.
      {-33.9, 18.4, "A&B #2?x=1", "q=-33.9,18.4(A%26B%20%232%3Fx%3D1)&z=10&t=p"},
      {0.0, 179.99999, "M\u00e4st (N)/1+", "q=0,180(M%C3%A4st%20%28N%29%2F1%2B)&z=10&t=p"},
      {1e-05, -90.0, "x", "q=1e-05,-90(x)&z=10&t=p"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(BuildWebMapAddress(kMapPage, c.latitude, c.longitude, c.label), std::string(kMapPage) + "?" + c.query)
        << c.label;
  }
}

// A decimal comma and grouping of the user's locale.
struct SCommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// A global locale with a decimal comma changes nothing.
TEST(WebMapAddress, NumbersInTheCLocaleWhateverTheUsers) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new SCommaPunct));
  const std::string address = BuildWebMapAddress(kMapPage, 55.5, 1234.25, "");
  std::locale::global(previous);
  EXPECT_EQ(address, std::string(kMapPage) + "?q=55.5,1234.25&z=10&t=p");
}

TEST(WebMapAddress, ProgramCutFromTheCommandLine) {
  struct SCase {
    const char* line;
    const char* program;
  };
  const SCase cases[] = {
      {"\"C:\\Program Files\\Browser\\browser.exe\" -osint -url \"%1\"", "C:\\Program Files\\Browser\\browser.exe"},
      {"C:\\Program Files\\Browser\\browser.exe -url", "C:\\Program Files\\Browser\\browser.exe"},
      // An opening quote without its closing one: the backslash rule.
      {"\"C:\\Apps\\b.exe -x", "\"C:\\Apps\\b.exe"},
      // No blank after the last backslash, or no backslash past the first
      // character: the whole line.
      {"C:\\Program Files\\Browser\\browser.exe", "C:\\Program Files\\Browser\\browser.exe"},
      {"\\browser -url", "\\browser -url"},
      {"firefox %u", "firefox %u"},
      {"/usr/lib/firefox/firefox --new-window", "/usr/lib/firefox/firefox"},
      {"/opt/My Browser/bin/browser -x", "/opt/My Browser/bin/browser"},
      {"/usr/bin/browser", "/usr/bin/browser"},
      {"", ""},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(GetProgramOfCommandLine(c.line), c.program) << c.line;
  }
}

}  // namespace
}  // namespace platform
