#include "app/document_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(DocumentPaths, ConvertedWorkbookKeepsFolderAndTitle) {
  EXPECT_EQ(GetConvertedWorkbookPath("/d/site.aeolyx"), "/d/site_v5.aeolyx");
  EXPECT_EQ(GetConvertedWorkbookPath("/d/a.b/site.v2.aeolyx"), "/d/a.b/site.v2_v5.aeolyx");
  // Letter case counts here.
  EXPECT_EQ(GetConvertedWorkbookPath("/d/site.AEOLYX"), "");
  EXPECT_EQ(GetConvertedWorkbookPath("/d/data.txt"), "");
}

TEST(DocumentPaths, SaveAsksOnlyWhenTheNameIsNoWorkbook) {
  struct SCase {
    std::string newPath;
    std::string currentPath;
    std::string title;
    bool replace;
    SSavePathChoice expected;
  };
  const std::vector<SCase> cases = {
      {"/d/site.aeolyx", "/d/data.txt", "data.txt", true, {false, "/d/site.aeolyx"}},
      {"/d/SITE.AEOLYX", "", "Untitled", true, {false, "/d/SITE.AEOLYX"}},
      {"", "", "Untitled", true, {true, "Untitled.aeolyx"}},
      {"", "", "Mast: North/2", true, {true, "Mast.aeolyx"}},
      {"/d/data.txt", "/d/data.txt", "data.txt", true, {true, "/d/data.aeolyx"}},
      {"", "/d/site.aeolyx", "site.aeolyx", true, {true, "/d/site.aeolyx"}},
      // A copy always proposes the workbook name of the current path.
      {"", "/d/site.Aeolyx", "site.Aeolyx", false, {true, "/d/site.aeolyx"}},
      {"", "/d/data", "data", false, {true, "/d/data.aeolyx"}},
  };
  for (const SCase& c : cases) {
    const SSavePathChoice choice = ChooseSavePath(c.newPath, c.currentPath, c.title, c.replace);
    EXPECT_EQ(choice.m_bPrompt, c.expected.m_bPrompt) << c.newPath << " | " << c.currentPath;
    EXPECT_EQ(choice.m_sPath, c.expected.m_sPath) << c.newPath << " | " << c.currentPath;
  }
}

}  // namespace

TEST(DocumentPaths, TheTemplateStringGivesEachTextInItsPlace) {
  const std::pair<EDocString, const char*> cases[] = {
      {EDocString::WindowTitle, "Aeolyte"},
      {EDocString::DocName, ""},
      {EDocString::FileNewName, "Aeolyte"},
      {EDocString::FilterName, "Aeolyte Files (*.aeolyx)"},
      {EDocString::FilterExt, ".aeolyx"},
      {EDocString::RegFileTypeID, "Aeolyte.Document"},
      {EDocString::RegFileTypeName, "Aeolyte.Document"},
  };
  for (const auto& [index, text] : cases) {
    EXPECT_EQ(GetDocString(index), text) << static_cast<int>(index);
  }
  EXPECT_EQ(GetWorkbookExtension(), "aeolyx");
  EXPECT_EQ(GetSaveFileFilter(), "Aeolyte Files (*.aeolyx)|*.aeolyx|All Files (*.*)|*.*||");
}
