// A header field cut as its line lays it out: the padding of the file's
// delimiter, quoted cells and the separator before another key taken off,
// and nothing else, so that the grammar reads the field whole.

#include "engine/io/import/header_location.h"

#include <gtest/gtest.h>

namespace {

using aeolyx_engine_lib::HeaderFieldText;
using aeolyx_engine_lib::UnquotedHeaderLine;

TEST(HeaderField, CutAsTheLineLaysItOut) {
  const struct {
    const char* value;
    char delimiter;
    bool beforeKey;
    const char* field;
  } cases[] = {
      {" 43.25;;;;;;", ';', false, "43.25"},
      {";43.25;;;", ';', false, "43.25"},
      {" 43.25\t\t\t", '\t', false, "43.25"},
      {"43,25,,,,", ',', false, "43,25"},
      {" \"43.25\" ", '\0', false, "43.25"},
      // A closing double quote alone is the seconds' mark.
      {"45\xC2\xB0" "30'15\"", '\0', false, "45\xC2\xB0" "30'15\""},
      {"\"45\xC2\xB0" "30'15\"\"", '\0', false, "45\xC2\xB0" "30'15\""},
      {" 43.25, ", '\t', true, "43.25"},
      {" 43.25; ", '\t', true, "43.25"},
      // Without another key a comma is the field's own.
      {" 43.25,", '\t', false, "43.25,"},
      // What stands inside the field stays for the grammar to judge.
      {"43.25;7.5;;", ';', false, "43.25;7.5"},
      {"", ';', false, ""},
      {";;;;", ';', false, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HeaderFieldText(c.value, c.delimiter, c.beforeKey), c.field) << c.value;
  }
}

TEST(HeaderField, QuotedCellsOfALine) {
  const struct {
    const char* line;
    char delimiter;
    const char* unquoted;
  } cases[] = {
      {"\"latitude: 43.25\";;;;", ';', "latitude: 43.25;;;;"},
      {"\"Latitude:\";\"45\xC2\xB0" "30'15\"\"\";;", ';', "Latitude:;45\xC2\xB0" "30'15\";;"},
      {"Elevation:,,\"1 200,5 m\",,", ',', "Elevation:,,1 200,5 m,,"},
      // A line whose quotes open no cell, or a quote never closed, as it stands.
      {"Latitude: 45\xC2\xB0" "30'15\";;", ';', "Latitude: 45\xC2\xB0" "30'15\";;"},
      {"\"latitude: 43.25;;", ';', "\"latitude: 43.25;;"},
      {"\"a\"b;c", ';', "\"a\"b;c"},
      {"\"latitude: 43.25\"", '\0', "\"latitude: 43.25\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnquotedHeaderLine(c.line, c.delimiter), c.unquoted) << c.line;
  }
}

}  // namespace
