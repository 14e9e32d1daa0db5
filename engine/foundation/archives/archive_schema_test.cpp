/*
 * Checks the schema version limit from both sides and the exception that reports a breach. The
 * second half covers the exception itself: its key, detail, code and creation time have to survive
 * copying and moving.
 */
#include "engine/foundation/archives/archive_schema.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/foundation/system/general_exception.h"

namespace {

using callbacks::general_exception;

TEST(ArchiveSchema, AcceptsEqualAndOlderVersions) {
  EXPECT_NO_THROW(utilities::ThrowIfArchiveSchemaTooRecent(0, 0, "CX"));
  EXPECT_NO_THROW(utilities::ThrowIfArchiveSchemaTooRecent(1, 3, "CX"));
}

TEST(ArchiveSchema, RefusesNewerVersions) {
  struct Case {
    std::uint16_t stored, supported;
    const char* className;
    const char* detail;
  };
  // The cases cover one above the limit, the largest 16-bit number and an empty class name, for
  // which the detail stays empty instead of naming a class with no text between the quotes.
  const Case cases[] = {
      {1, 0, "CMCPAlgorithmSettingsLinear",
       "The 'CMCPAlgorithmSettingsLinear' class had an archive schema too recent for this version of Aeolyte"},
      {65535, 1, "CX", "The 'CX' class had an archive schema too recent for this version of Aeolyte"},
      {2, 1, "", ""},
  };
  for (const Case& c : cases) {
    try {
      utilities::ThrowIfArchiveSchemaTooRecent(c.stored, c.supported, c.className);
      FAIL() << "no exception for " << c.stored;
    } catch (const general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
      EXPECT_EQ(e.GetCode(), 3);
      EXPECT_EQ(e.GetDetail(), c.detail);
    }
  }
}

TEST(GeneralException, KeepsKeyDetailCodeAndCreationTime) {
  const general_exception first("ERROR_A", "file.txt", 1);
  const general_exception second("ERROR_B");
  EXPECT_STREQ(first.what(), "ERROR_A");  // never the detail
  EXPECT_EQ(first.GetDetail(), "file.txt");
  EXPECT_EQ(second.GetCode(), 0);
  // Less or equal, because both exceptions may be created within the same clock tick.
  EXPECT_LE(first.GetCreationTicks(), second.GetCreationTicks());

  const general_exception copy = first;
  EXPECT_EQ(copy.GetCreationTicks(), first.GetCreationTicks());
  EXPECT_EQ(copy.GetDetail(), "file.txt");
  // Moves from a temporary copy, so first stays intact for the comparison below.
  general_exception moved(std::move(general_exception(copy)));
  EXPECT_EQ(moved.GetCreationTicks(), first.GetCreationTicks());
  EXPECT_STREQ(moved.what(), "ERROR_A");
}

}  // namespace
