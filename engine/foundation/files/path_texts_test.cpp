/*
 * Pins the path functions with tables of literal cases and a few direct checks of the extension
 * tests. Each row of the first table feeds one path to four functions, so their different
 * treatment of separators and dots shows side by side. The checks use EXPECT, so a failing row is
 * reported and the remaining rows still run.
 */
#include "engine/foundation/files/path_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace file_functions;

TEST(PathTexts, SplitsAtEitherSeparator) {
  struct Case {
    const char* path;
    const char* name;
    const char* directory;
    const char* title;
    const char* extension;
  };
  // Covers both separators and their mix, a path that ends in a separator, and names with no dot,
  // a leading dot, a trailing dot or two dots.
  const Case cases[] = {
      {"C:\\data\\mast.csv", "mast.csv", "C:\\data\\", "mast", "csv"},
      {"C:/data/", "", "C:/data/", "", ""},
      {"mast.csv", "mast.csv", "", "mast", "csv"},
      {"", "", "", "", ""},
      {"C:\\data\\mast.old.csv", "mast.old.csv", "C:\\data\\", "mast.old", "csv"},
      {"C:\\data\\.hidden", ".hidden", "C:\\data\\", "", "hidden"},
      {"C:\\data\\README", "README", "C:\\data\\", "README", ""},
      {"C:\\data.old\\README", "README", "C:\\data.old\\", "README", "old\\README"},  // the last '.' of the path
      {"/srv/a\\b/mast.CSV", "mast.CSV", "/srv/a\\b/", "mast", "CSV"},
      {"name.", "name.", "", "name", ""},
  };
  for (const Case& c : cases) {
    // The streamed path tells which row failed, since all rows share these lines.
    EXPECT_EQ(GetFileNameFromPath(c.path), c.name) << c.path;
    EXPECT_EQ(GetDirectoryFromPath(c.path), c.directory) << c.path;
    EXPECT_EQ(GetFileTitleFromPath(c.path), c.title) << c.path;
    EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
  }
}

TEST(PathTexts, ChangesTheExtension) {
  struct Case {
    const char* path;
    const char* extension;
    const char* changed;
  };
  // An extension gives the same result with or without its dot, and a path without a dot gains
  // one.
  const Case cases[] = {
      {"mast.csv", ".txt", "mast.txt"},
      {"mast.csv", "txt", "mast.txt"},
      {"mast", "txt", "mast.txt"},
      {"mast.csv", "", "mast."},
      {"mast.csv", ".", "mast.."},  // a lone "." is used as it is
      {"C:\\data.old\\README", "txt", "C:\\data.txt"},
      {"", "txt", ".txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeFileExtension(c.path, c.extension), c.changed) << c.path << " " << c.extension;
  }
}

TEST(PathTexts, CombinesWithOneSeparator) {
  struct Case {
    const char* directory;
    const char* name;
    const char* combined;
  };
  // An empty directory still gains the separator, and an empty name leaves the directory with one
  // at its end.
  const Case cases[] = {
      {"C:\\data", "\\x.csv", "C:\\data\\x.csv"},
      {"C:/data/", "x.csv", "C:/data/x.csv"},
      {"", "x.csv", "\\x.csv"},
      {"C:\\data\\", "/x.csv", "C:\\data\\x.csv"},
      {"C:\\data", "", "C:\\data\\"},
      {"a", "//x", "a\\/x"},  // only one leading separator is removed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CombinePath(c.directory, c.name), c.combined) << c.directory << " + " << c.name;
  }
}

TEST(PathTexts, RecognisesXmlAndJsonInAnyCase) {
  EXPECT_TRUE(IsXmlExtension("a.XML"));
  EXPECT_TRUE(IsXmlExtension("C:\\x\\a.Xml"));
  // The text after the last dot is "bak" here; with no dot at all, as in the next line, the
  // extension is empty and does not match.
  EXPECT_FALSE(IsXmlExtension("a.xml.bak"));
  EXPECT_FALSE(IsXmlExtension("xml"));
  EXPECT_FALSE(IsXmlExtension("a.xmls"));
  EXPECT_TRUE(IsJsonExtension("b.JSON"));
  EXPECT_FALSE(IsJsonExtension("b.js"));
  EXPECT_FALSE(IsJsonExtension(""));
}

}  // namespace
