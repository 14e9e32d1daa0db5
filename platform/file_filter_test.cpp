/*
 * Checks the filter conversion as text, then the generated patterns through Qt's own wildcard
 * matching, and last the extension added to a saved name. Each test runs a table of cases and goes
 * on after a failed one.
 */
#include "platform/file_filter.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <string>
#include <vector>

namespace {

// The third case mixes ";" with blanks and has digits, which stay outside the letter pairs:
// "*.c99" becomes "*.[cC]99".
TEST(FileFilterTest, BecomesQtNameFiltersThatKeepTheDescriptions) {
  struct SCase {
    std::string filter;
    std::vector<std::string> expected;
  };
  const std::vector<SCase> cases{
      {"Text (*.txt)|*.txt|All (*.*)|*.*||", {"Text (*.txt) (*.[tT][xX][tT])", "All (*.*) (*)"}},
      {"Symphonie (*.rwd *.nsd)|*.rwd;*.nsd|", {"Symphonie (*.rwd *.nsd) (*.[rR][wW][dD] *.[nN][sS][dD])"}},
      {"Wind (*.aeolyx *.txt)|*.aeolyx; *.aeolyxMCP; *.c99|",
       {"Wind (*.aeolyx *.txt) (*.[aA][eE][oO][lL][yY][xX] *.[aA][eE][oO][lL][yY][xX][mM][cC][pP] *.[cC]99)"}},
      // The list ends at an empty description or a missing pattern list.
      {"Text (*.txt)|*.txt||Lost|*.x|", {"Text (*.txt) (*.[tT][xX][tT])"}},
      {"Text (*.txt)|*.txt|Dangling", {"Text (*.txt) (*.[tT][xX][tT])"}},
      {"", {}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(platform::ToQtNameFilters(c.filter), c.expected) << c.filter;
  }
}

TEST(FileFilterTest, PatternsMatchNamesRegardlessOfLetterCase) {
  struct SCase {
    std::string pattern;
    std::string name;
    bool bMatches;
  };
  const std::vector<SCase> cases{
      {"*.txt", "data.txt", true},     {"*.txt", "DATA.TXT", true},       {"*.eTWS", "site.etws", true},
      {"*.xlsx", "Book1.XlSx", true},  {"*.txt", "data.txt.bak", false},  {"*.txt", "datatxt", false},
      {"*.*", "README", true},         {"*.*", "a.b", true},              {"*.c99", "LOG.C99", true},
  };
  for (const SCase& c : cases) {
    const QString wildcard = QString::fromStdString(platform::CaseInsensitivePattern(c.pattern));
    // No case-insensitive option is set, so the letter pairs alone must make "DATA.TXT" match. The
    // expression is anchored to the whole name, which is why "*.txt" rejects "data.txt.bak".
    const QRegularExpression expression(QRegularExpression::wildcardToRegularExpression(wildcard));
    EXPECT_EQ(expression.match(QString::fromStdString(c.name)).hasMatch(), c.bMatches) << c.pattern << " " << c.name;
  }
}

}  // namespace

// A name saved without extension takes the chosen type's; a type of no
// single extension, or none chosen, gives the default; a name with an
// extension keeps it.
TEST(FileFilterTest, ANameWithoutExtensionTakesTheChosenTypes) {
  // Types count from 0. Type 1 has two patterns, of which the first gives "htm"; type 2 is "*.*"
  // and 7 lies past the end, so both fall back on the default "doc". The path "/r.d/overview2"
  // shows that a dot in a folder name is no extension.
  const std::string filter = "Word (*.doc)|*.doc|Web page (*.htm)|*.htm;*.html|All Files (*.*)|*.*||";
  const struct {
    const char* szPath;
    int nType;
    const char* szExpected;
  } cases[] = {
      {"/r/overview2", 1, "/r/overview2.htm"},   {"/r/overview2", 0, "/r/overview2.doc"},
      {"/r/overview2", 2, "/r/overview2.doc"},   {"/r/overview2", 7, "/r/overview2.doc"},
      {"/r/overview2.doc", 1, "/r/overview2.doc"}, {"/r.d/overview2", 1, "/r.d/overview2.htm"},
      {"C:\\r\\overview2", 1, "C:\\r\\overview2.htm"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::WithFileTypeExtension(c.szPath, filter, c.nType, "doc"), c.szExpected) << c.szPath << c.nType;
  }
}
