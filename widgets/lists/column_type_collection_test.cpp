/*
 * Checks the name lookups of the collection against tables of expected texts, for codes that have
 * an entry and codes that have none, and then the order of the subtype list.
 */
#include "widgets/lists/column_type_collection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ui {
namespace {

TEST(ColumnTypeCollection, NamesOfTypesAndSubtypes) {
  const CColumnTypeCollection collection;
  // The code comes first so that one table row holds both the lookup's input and its three
  // expected texts, for types and subtypes alike.
  struct SCase {
    std::int32_t code;
    const char* abbreviation;
    const char* shortName;
    const char* longName;
  };
  // Vocabulary types without an entry (none, displacement height, the
  // shear and gradient types, the unused 13) read "<unknown>".
  for (const SCase& c : std::vector<SCase>{{3, "Spd", "Speed", "Wind Speed"},
                                           {23, "EWAD", "EW Density", "Energy Weighted Air Density"},
                                           {2, "Other", "Other", "Other"},
                                           {0, "<unknown>", "<unknown>", "<unknown>"},
                                           {13, "<unknown>", "<unknown>", "<unknown>"},
                                           {19, "<unknown>", "<unknown>", "<unknown>"},
                                           {22, "<unknown>", "<unknown>", "<unknown>"}}) {
    const SColumnTypeNames names = collection.GetTypeNames(c.code);
    // The comparison is by content, since one side is a std::string. The code is streamed in
    // because a failure inside the loop would not otherwise tell which case it belongs to.
    EXPECT_EQ(names.m_strAbbreviation, c.abbreviation) << c.code;
    EXPECT_EQ(names.m_strShortName, c.shortName) << c.code;
    EXPECT_EQ(names.m_strLongName, c.longName) << c.code;
  }
  // Codes 0 and 5 lie just outside the subtype range of 1 to 4.
  for (const SCase& c : std::vector<SCase>{{1, "Mean", "Mean", "Mean"},
                                           {2, "SD", "SD", "Standard Deviation"},
                                           {4, "Max", "Max", "Maximum"},
                                           {0, "<unknown>", "<unknown>", "<unknown>"},
                                           {5, "<unknown>", "<unknown>", "<unknown>"}}) {
    const SColumnTypeNames names = collection.GetSubtypeNames(c.code);
    EXPECT_EQ(names.m_strAbbreviation, c.abbreviation) << c.code;
    EXPECT_EQ(names.m_strShortName, c.shortName) << c.code;
    EXPECT_EQ(names.m_strLongName, c.longName) << c.code;
  }
  std::vector<std::int32_t> subtypes;
  for (const SColumnSubtypeEntry& entry : collection.GetSubtypes()) {
    subtypes.push_back(entry.m_iSubtype);
  }
  // Comparing whole vectors checks order and number as well as the codes. The inner parentheses
  // keep the commas of the braces from splitting the macro's arguments.
  EXPECT_EQ(subtypes, (std::vector<std::int32_t>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace ui
