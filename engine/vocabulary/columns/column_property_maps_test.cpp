/*
 * Checks that the property maps compare entry by entry, have a fixed byte layout and load as a
 * whole or not at all. Save and Load move the maps through a string of bytes, which the tests
 * compare, build by hand or alter. The expected bytes assume a little-endian machine, as cereal's
 * plain binary archive writes numbers in the machine's own order.
 */
#include "engine/vocabulary/columns/column_property_maps.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cmath>
#include <sstream>

#include "engine/foundation/system/general_exception.h"

namespace {

using aeolyx_engine_lib::SColumnPropertyMaps;

// Each map gets at least one entry, with keys listed out of order and an empty text among them, so
// a map skipped by save or load would show.
SColumnPropertyMaps MakeProperties() {
  SColumnPropertyMaps properties;
  properties.m_mapBoolProperties = {{3, false}, {2, true}};
  properties.m_mapIntProperties = {{9, -4}};
  properties.m_mapNumericProperties = {{1, 80.0f}};
  properties.m_mapTextProperties = {{4, "Speed 80 m"}, {2, ""}};
  properties.m_mapColorProperties = {{1, 0x00FF8811u}};
  return properties;
}

std::string Save(const SColumnPropertyMaps& properties) {
  std::stringstream stream;
  cereal::BinaryOutputArchive ar(stream);
  properties.save(ar);
  return stream.str();
}

void Load(const std::string& bytes, SColumnPropertyMaps& properties) {
  std::stringstream stream(bytes);
  cereal::BinaryInputArchive ar(stream);
  properties.load(ar);
}

TEST(ColumnPropertyMaps, EqualityComparesEveryEntry) {
  const SColumnPropertyMaps properties = MakeProperties();
  SColumnPropertyMaps other = properties;
  EXPECT_TRUE(properties == other);
  other.m_mapNumericProperties[1] = 80.0000001f;
  EXPECT_EQ(other.m_mapNumericProperties[1], 80.0f);  // below float resolution: still equal
  // Near 80 neighbouring floats lie about 0.0000076 apart, so 80.00001f is the next float up,
  // while 80.0000001f above rounds back to 80.
  other.m_mapNumericProperties[1] = 80.00001f;
  EXPECT_FALSE(properties == other);

  SColumnPropertyMaps a;
  SColumnPropertyMaps b;
  a.m_mapNumericProperties[1] = 1.0f;
  b.m_mapNumericProperties[1] = 1.0000001f;
  EXPECT_FALSE(a == b);
  a.m_mapNumericProperties[1] = NAN;
  EXPECT_FALSE(a == a);

  SColumnPropertyMaps emptyText;
  SColumnPropertyMaps withText;
  // A key with an empty text is still an entry and differs from a missing key.
  withText.m_mapTextProperties[4] = "";
  EXPECT_FALSE(emptyText == withText);
}

TEST(ColumnPropertyMaps, BinaryFormInKeyOrder) {
  SColumnPropertyMaps properties;
  properties.m_mapBoolProperties = {{3, false}, {2, true}};
  properties.m_mapTextProperties = {{4, "ab"}};
  const std::string bytes = Save(properties);
  // The length is given as a sum because the text is full of zeros: 2 for the schema, 8 for each
  // count, 10 for two booleans of 4 + 1 bytes, then key, length and characters of the text.
  const std::string expected("\x00\x00"                                                    // schema
                             "\x02\0\0\0\0\0\0\0" "\x02\0\0\0\x01" "\x03\0\0\0\x00"       // booleans by key
                             "\0\0\0\0\0\0\0\0"                                            // integers
                             "\0\0\0\0\0\0\0\0"                                            // numbers
                             "\x01\0\0\0\0\0\0\0" "\x04\0\0\0" "\x02\0\0\0\0\0\0\0" "ab"  // texts
                             "\0\0\0\0\0\0\0\0",                                           // colours
                             2 + 8 + 10 + 8 + 8 + 8 + 4 + 8 + 2 + 8);
  EXPECT_EQ(bytes, expected);

  const SColumnPropertyMaps full = MakeProperties();
  SColumnPropertyMaps read;
  // Key 77 is not in the stream and must be gone afterwards, since loading replaces entries and
  // does not add to them.
  read.m_mapIntProperties = {{77, 1}};
  Load(Save(full), read);
  EXPECT_TRUE(read == full);
}

TEST(ColumnPropertyMaps, ReadingKeepsTheFirstOfARepeatedKeyAndRefusesNewerSchemas) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    // The explicit types fix how many bytes each number takes. The counts of the other four maps
    // are zero, and only the numeric map has entries, both under key 1.
    ar(std::uint16_t{0}, std::uint64_t{0}, std::uint64_t{0}, std::uint64_t{2}, std::int32_t{1}, 80.0f,
       std::int32_t{1}, 60.0f, std::uint64_t{0}, std::uint64_t{0});
  }
  SColumnPropertyMaps read;
  Load(stream.str(), read);
  EXPECT_EQ(read.m_mapNumericProperties.at(1), 80.0f);

  const SColumnPropertyMaps before = MakeProperties();
  SColumnPropertyMaps target = before;
  std::string newer = Save(before);
  // Raises the low byte of the schema from 0 to 1. The load throws before any map is swapped, so
  // the target keeps its contents.
  newer[0] = 1;
  try {
    Load(newer, target);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
  }
  EXPECT_TRUE(target == before);
}

}  // namespace
