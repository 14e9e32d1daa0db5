#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_phrases.h"

namespace LegacyFileOpen {
namespace {

// 1 March 2015 10:20 and 2 March 2015 06:00.
const SLegacyDate kStart{kLegacyDateValid, 42064.0 + (10 * 60 + 20) / 1440.0};
const SLegacyDate kEnd{kLegacyDateValid, 42065.25};
const SLegacyDate kNone{kLegacyDateNull, 42065.25};

struct SRecordFields {
  std::int32_t kind = 0;
  std::string text1{};
  std::vector<std::string> columns{};
  std::vector<float> values{};
  std::int32_t steps = 0;
  SLegacyDate start = kStart;
  SLegacyDate end = kEnd;
  std::vector<std::string> files{};
};

CLegacyDataModification Record(const SRecordFields& fields) {
  CLegacyDataModification record;
  record.m_nType = fields.kind;
  record.m_sText1 = fields.text1;
  record.m_sText2 = "stored text";
  record.m_sUser = "bob";
  record.m_asDataColumns = fields.columns;
  record.m_afValues = fields.values;
  record.m_nTimeSteps = fields.steps;
  record.m_dtStart = fields.start;
  record.m_dtEnd = fields.end;
  record.m_asFileRecords = fields.files;
  return record;
}

TEST(LegacyModificationDescriptionTest, SentenceOfEachKindForm) {
  const std::string start = DescribeLegacyDate(kStart);
  const std::string end = DescribeLegacyDate(kEnd);
  ASSERT_FALSE(start.empty());
  ASSERT_NE(start, end);
  const std::vector<std::string> six = {"a", "b", "c", "d", "e", "f"};
  const struct {
    const char* name;
    SRecordFields fields;
    std::string sentence;
  } cases[] = {
      {"import", {.kind = 100, .text1 = "site.csv"}, "Imported file 'site.csv'"},
      {"gaps without text", {.kind = 102}, "Filled gaps"},
      {"gaps with text", {.kind = 102, .text1 = "Filled by MCP"}, "Filled by MCP"},
      {"text as it stands", {.kind = 136, .text1 = "anything"}, "anything"},
      {"two deleted", {.kind = 106, .columns = {"A", "B"}}, "Deleted columns 'A' and 'B'"},
      {"six deleted", {.kind = 106, .columns = six}, "Deleted 6 columns"},
      {"deleted by the first text", {.kind = 106, .text1 = "x|y", .columns = {"", ""}}, "Deleted columns 'x' and 'y'"},
      {"segment of three",
       {.kind = 107, .columns = {"a", "b", "c"}},
       "Deleted from columns 'a', 'b', and 'c' the data segment from " + start + " to " + end},
      {"segment without start",
       {.kind = 107, .columns = {"a"}, .start = kNone},
       "Deleted from column 'a' the data segment from  to " + end},
      {"flagged data of four",
       {.kind = 109, .text1 = "Icing|Shade", .columns = {"a", "b", "c", "d"}},
       "Deleted from 4 columns all data flagged with 'Icing' and 'Shade' from " + start + " to " + end},
      {"unflagged data",
       {.kind = 111, .text1 = "Icing", .columns = {"a"}},
       "Deleted from column 'a' all data not flagged with 'Icing' from " + start + " to " + end},
      {"MCP with reference",
       {.kind = 110, .text1 = "Linear Least Squares|C:\\data\\ref.txt", .columns = {"S"}},
       "Created column 'S' using MCP algorithm 'Linear Least Squares' with reference dataset 'ref.txt'"},
      {"MCP without text", {.kind = 110, .columns = {"S", "T"}}, "Created columns 'S' and 'T' using MCP"},
      {"calibration applied",
       {.kind = 115, .columns = {"WS1"}, .values = {1.0F, 0.25F}, .end = kNone},
       "Applied calibration constants scale = 1 and offset = 0.25 to channel 'WS1' after " + start},
      {"calibration stored, grouped",
       {.kind = 116, .columns = {"WS1"}, .values = {1234.5678F, -0.5F}, .start = kNone, .end = kNone},
       "Stored calibration constants scale = 1,234.57 and offset = -0.5 for channel 'WS1'"},
      {"serial number",
       {.kind = 115, .text1 = "SN 7", .columns = {"WS1"}, .start = kNone, .end = kNone},
       "Set serial number for channel 'WS1' to 'SN 7'"},
      {"calibration without text", {.kind = 116, .values = {2.0F}, .start = kNone}, "Changed calibration before " + end},
      {"one appended file", {.kind = 117, .files = {"0|site.csv|1|OK|appended|1500"}}, "Appended 'site.csv'"},
      {"one appended, numbered", {.kind = 117, .files = {"5|site.csv|1|OK|appended|1500"}}, "Appended a single file"},
      {"one appended, short", {.kind = 117, .files = {"site.csv"}}, "Appended a single file"},
      {"two appended", {.kind = 117, .files = {"0|a|1|x|y|1", "0|b|1|x|y|1"}}, "Appended 2 files"},
      {"packed append that does not unpack", {.kind = 1117}, "Appended one or more files"},
      {"scaled factor", {.kind = 119, .columns = {"a"}, .values = {12.34F}}, "Applied scaled factor of 12.3 to column 'a' using MCP"},
      {"review deleted",
       {.kind = 121, .text1 = "R"},
       "'bob' deleted a review period for 'R' from " + start + " to " + end},
      {"boom", {.kind = 123, .columns = {"WS1"}, .values = {270.0F}, .start = kNone, .end = kNone},
       "Set boom orientation for channel 'WS1' to 270\u00B0"},
      {"column units", {.kind = 142, .text1 = "m/s", .columns = {"a", "b"}}, "Set the units to 'm/s' for columns 'a' and 'b'"},
      {"deleted steps",
       {.kind = 200, .text1 = "bad", .columns = {"a"}, .steps = 1},
       "Deleted from 1 column 1 time step of data starting at " + start + " (bad)"},
      {"restored steps",
       {.kind = 203, .columns = {"a", "b"}, .steps = 12},
       "Restored in 2 columns 12 time steps of data starting at " + start},
      {"filled steps",
       {.kind = 202, .columns = {"a", "b"}, .steps = 10},
       "Filled gaps in 2 columns of 10 time steps starting at " + start},
      {"rule without columns", {.kind = 304, .text1 = "whole rule"}, "Executed flag rule whole rule"},
      {"rule on one", {.kind = 304, .text1 = "R", .columns = {"a"}}, "Executed flag rule 'R' on column 'a'"},
      {"rule on six", {.kind = 304, .text1 = "R", .columns = six}, "Executed flag rule 'R' on 6 columns"},
      {"flag applied",
       {.kind = 305, .text1 = "Icing", .columns = {"a"}},
       "Manually applied 'Icing' flag between " + start + " and " + end + " to column 'a'"},
      {"scatter flagged",
       {.kind = 311, .text1 = "Icing", .columns = {"WS1"}, .steps = 12345},
       "Flagged by scatter plot 12,345 time steps with 'Icing' flag to column 'WS1'"},
      {"one flag removed", {.kind = 314, .text1 = "Icing", .columns = {"a"}}, "Removed flag 'Icing' from column 'a'"},
      {"flags removed", {.kind = 314, .text1 = "A|B", .columns = {"a", "b", "c"}}, "Removed flags 'A' and 'B' from 3 columns"},
      {"fixed", {.kind = 2000}, "Corrected tower distortion"},
      {"unknown", {.kind = 999}, "Unknown legacy mod type (999)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Record(c.fields).GetDescription(), c.sentence) << c.name;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
