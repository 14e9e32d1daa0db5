/*
 * Checks the binary archives from both ends: saved bytes are compared with streams put together by
 * hand, and such streams, whole, cut short or with false counts, are read back. Several cases run
 * the program's adapter next to a plain cereal archive, because the helpers must find the adapter
 * behind the plain type and still work without it. Refusals by the size check are told apart from
 * cereal's own errors by exception type and text. The last test turns to the JSON reader's floats.
 */
#include "engine/foundation/archives/binary_archives.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <vector>

#include <cereal/types/set.hpp>
#include <cereal/types/vector.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/system/general_exception.h"

namespace utilities {
namespace {

using aeolyx_engine_lib::testing::AppendBytes;

// Nothing is written here; the archives share a stream only because their constructors need one.
// ArchiveIncludesValues receives each of them as cereal's base type.
TEST(BinaryArchives, OutputSwitchIsFoundBehindThePlainArchiveType) {
  std::stringstream stream;
  CBinaryOutputArchive without(stream, false);
  CBinaryOutputArchive with(stream, true);
  cereal::BinaryOutputArchive plain(stream);
  EXPECT_FALSE(ArchiveIncludesValues(without));
  EXPECT_TRUE(ArchiveIncludesValues(with));
  EXPECT_TRUE(ArchiveIncludesValues(plain));
}

TEST(BinaryArchives, TheWorkbookSchemaIsKeptOnTheProgramsInputArchive) {
  std::stringstream stream;
  CBinaryInputArchive input(stream);
  cereal::BinaryInputArchive plain(stream);
  EXPECT_EQ(GetArchiveWorkbookSchema(input, 99), 99);
  SetArchiveWorkbookSchema(input, 8);
  SetArchiveWorkbookSchema(plain, 8);  // nowhere to keep it
  EXPECT_EQ(GetArchiveWorkbookSchema(input, 99), 8);
  EXPECT_EQ(GetArchiveWorkbookSchema(plain, 99), 99);
}

TEST(BinaryArchives, FloatValuesAreOneCountAndOneBlock) {
  const std::vector<float> values{1.5f, -999999.0f, 3.0f};
  std::stringstream stream;
  {
    CBinaryOutputArchive ar(stream, true);
    SaveFloatValues(ar, values);
  }
  // Built without the archive, so a change of the count's width or of the order shows: 8 bytes of
  // count and 3 * 4 bytes of values make 20.
  std::string expected;
  AppendBytes(expected, std::uint64_t{3});
  for (float value : values) {
    AppendBytes(expected, value);
  }
  EXPECT_EQ(stream.str(), expected);

  for (bool plain : {false, true}) {
    std::stringstream in(expected);
    // Starts with one element, so a load that appended would give four values instead of three.
    std::vector<float> read{7.0f};
    if (plain) {
      cereal::BinaryInputArchive ar(in);
      LoadFloatValues(ar, read);
    } else {
      CBinaryInputArchive ar(in);
      LoadFloatValues(ar, read);
    }
    EXPECT_EQ(read, values);
  }
}

// Large blocks of known length are read in stretches of 8 MiB: lengths on
// either side of a stretch's end, and of several, come back in order,
// floats and bytes alike; a block that the data ends within still fails.
TEST(BinaryArchives, LargeBlocksReadInStretchesComeBackWhole) {
  // Has to equal kPreparedBytes / sizeof(float) of binary_archives.cpp, or the counts below no
  // longer fall on either side of a stretch's end.
  constexpr std::size_t kStretchFloats = std::size_t{1} << 21;
  for (const std::size_t count : {kStretchFloats - 1, kStretchFloats, kStretchFloats + 1, 2 * kStretchFloats + 3}) {
    SCOPED_TRACE(count);
    std::vector<float> values(count);
    for (std::size_t i = 0; i < count; ++i) {
      values[i] = static_cast<float>(i % 1000003) + 0.25f;
    }
    std::vector<std::uint8_t> bytes(count + 5);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 65536);
    }
    std::stringstream stream;
    {
      CBinaryOutputArchive ar(stream, true);
      SaveFloatValues(ar, values);
      SaveByteValues(ar, bytes);
    }
    const std::string archive = stream.str();
    {
      std::stringstream in(archive);
      CBinaryInputArchive ar(in);
      std::vector<float> readValues{7.0f};
      std::vector<std::uint8_t> readBytes{7};
      LoadFloatValues(ar, readValues);
      LoadByteValues(ar, readBytes);
      EXPECT_TRUE(readValues == values);
      EXPECT_TRUE(readBytes == bytes);
    }
    // Leaves the count whole and takes three bytes off the float block. The bytes left then hold
    // only count - 1 floats, so the count itself is refused before a stretch is read.
    std::stringstream cut(archive.substr(0, sizeof(std::uint64_t) + count * sizeof(float) - 3));
    CBinaryInputArchive ar(cut);
    std::vector<float> readValues;
    EXPECT_ANY_THROW(LoadFloatValues(ar, readValues));
  }
}

// A count that the remaining bytes cannot hold is refused before anything
// is allocated; a plain archive reads in bounded blocks and fails at the
// end of the data.
TEST(BinaryArchives, FalseCountsAreRefused) {
  for (const std::uint64_t count : {std::uint64_t{3}, std::uint64_t{1} << 40, ~std::uint64_t{0}}) {
    std::string bytes;
    AppendBytes(bytes, count);
    AppendBytes(bytes, 1.0f);
    AppendBytes(bytes, 2.0f);
    std::vector<float> values;
    std::stringstream in(bytes);
    CBinaryInputArchive ar(in);
    try {
      LoadFloatValues(ar, values);
      FAIL() << count;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
    }
    // Eight bytes are left: as many characters, not more.
    std::string text;
    std::stringstream textIn(bytes);
    CBinaryInputArchive textAr(textIn);
    // Characters take one byte each, so the count of 3 that was too large for floats fits here;
    // the text gets the first three bytes of 1.0f.
    if (count <= 8) {
      LoadArchiveText(textAr, text);
      EXPECT_EQ(text.size(), count);
    } else {
      EXPECT_THROW(LoadArchiveText(textAr, text), callbacks::general_exception);
    }
  }
  std::string bytes;
  AppendBytes(bytes, std::uint64_t{1} << 40);
  AppendBytes(bytes, 1.0f);
  std::stringstream in(bytes);
  cereal::BinaryInputArchive plain(in);
  std::vector<float> values;
  EXPECT_THROW(LoadFloatValues(plain, values), cereal::Exception);
  // The first block sizes the vector to 4,194,304 floats before the read fails; the bound of twice
  // that leaves room for the library's growth.
  EXPECT_LE(values.capacity(), std::size_t{1} << 23);
}

// Every record reads its texts through cereal; the program's reader refuses
// a length the remaining bytes cannot hold before allocating anything.
TEST(BinaryArchives, TextsInRecordsAreBoundedByTheBytesLeft) {
  std::stringstream stream;
  {
    CBinaryOutputArchive out(stream, true);
    out(std::string("mast 1"), std::int32_t{7});
  }
  CBinaryInputArchive in(stream);
  std::string text;
  std::int32_t after = 0;
  // The length goes through the SizeTag load of archive_text.h, not through LoadArchiveText. The 7
  // behind the text comes back only if exactly six characters were taken.
  in(text, after);
  EXPECT_EQ(text, "mast 1");
  EXPECT_EQ(after, 7);

  std::string bytes;
  AppendBytes(bytes, std::uint64_t{1} << 40);
  bytes += "short";
  std::stringstream hostile(bytes);
  CBinaryInputArchive hostileAr(hostile);
  try {
    hostileAr(text);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// A pointer with an object starts with the id 0x40000000 and a valid flag of one byte; an empty
// pointer is the id 0 alone, without a flag, so the two take 5 and 4 bytes.
TEST(BinaryArchives, OwnClassPointerStart) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    SaveOwnClassPointerStart(ar, true);
    SaveOwnClassPointerStart(ar, false);
  }
  std::string expected;
  AppendBytes(expected, std::uint32_t{0x40000000});
  AppendBytes(expected, std::uint8_t{1});
  AppendBytes(expected, std::uint32_t{0});
  EXPECT_EQ(stream.str(), expected);

  // Object, none, a valid flag of 0, and an object of a registered class.
  AppendBytes(expected, std::uint32_t{0x40000000});
  AppendBytes(expected, std::uint8_t{0});
  AppendBytes(expected, std::uint32_t{0x80000001});
  std::stringstream in(expected);
  CBinaryInputArchive ar(in);
  // The four calls share one position and must follow the order of the records, at bytes 0, 5, 9
  // and 14. Reading a flag after the id 0 would shift the ones behind it.
  EXPECT_TRUE(LoadOwnClassPointerStart(ar, "reader"));
  EXPECT_FALSE(LoadOwnClassPointerStart(ar, "reader"));
  EXPECT_FALSE(LoadOwnClassPointerStart(ar, "reader"));
  EXPECT_THROW(LoadOwnClassPointerStart(ar, "reader"), std::runtime_error);
}

// cereal's containers read their sizes through the same check: a size the
// bytes left cannot hold is refused before the container is made.
TEST(BinaryArchives, ContainerSizesAreBoundedByTheBytesLeft) {
  const std::vector<float> floats{1.0f, 2.0f};
  const std::vector<std::string> texts{"a", "bc"};
  const std::set<std::int32_t> numbers{3, 4};
  std::stringstream stream;
  {
    CBinaryOutputArchive ar(stream, true);
    ar(floats, texts, numbers);
  }
  {
    CBinaryInputArchive ar(stream);
    std::vector<float> readFloats;
    std::vector<std::string> readTexts;
    std::set<std::int32_t> readNumbers;
    ar(readFloats, readTexts, readNumbers);
    EXPECT_EQ(readFloats, floats);
    EXPECT_EQ(readTexts, texts);
    EXPECT_EQ(readNumbers, numbers);
  }
  // Takes the container by value just to fix its type. Only the size check's error counts: no
  // exception gives false, and a std::bad_alloc or std::length_error from an attempted allocation
  // escapes and fails the test.
  const auto refused = [](const std::string& bytes, auto container) {
    std::stringstream in(bytes);
    CBinaryInputArchive ar(in);
    try {
      ar(container);
    } catch (const callbacks::general_exception& e) {
      return std::string(e.what()) == "ERROR_LFO_AEOLYX_DAMAGED";
    }
    return false;
  };
  // Nine is the smallest size refused: eight bytes are left and the check for containers asks for
  // one byte per element, whatever the element's type.
  for (const std::uint64_t size : {std::uint64_t{9}, std::uint64_t{1} << 31, ~std::uint64_t{0}}) {
    std::string bytes;
    AppendBytes(bytes, size);
    AppendBytes(bytes, 1.0f);
    AppendBytes(bytes, 2.0f);
    EXPECT_TRUE(refused(bytes, std::vector<float>())) << size;
    EXPECT_TRUE(refused(bytes, std::vector<std::string>())) << size;
    EXPECT_TRUE(refused(bytes, std::set<std::int32_t>())) << size;
  }
}

// The record of a polymorphic pointer up to the object: the class name
// where the id first appears, the id alone later, no object for id 0 or a
// valid flag of 0.
TEST(BinaryArchives, PolymorphicPointerStartNamesTheClassBeforeTheObject) {
  // The top bit of an id says that a name follows, so 0x80000001 introduces id 1 with its name and
  // the later plain 1 refers back to it. No object bytes follow the flags, because the helper
  // stops before the object.
  std::string bytes;
  AppendBytes(bytes, std::uint32_t{0x80000001});
  aeolyx_engine_lib::testing::AppendText(bytes, "ns::CColumn");
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, std::uint32_t{1});
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, std::uint32_t{0});
  AppendBytes(bytes, std::uint32_t{0x80000002});
  aeolyx_engine_lib::testing::AppendText(bytes, "ns::COther");
  AppendBytes(bytes, std::uint8_t{0});
  std::stringstream in(bytes);
  CBinaryInputArchive ar(in);
  // The second call finds the name only because this same archive met it in the first; a separate
  // archive per record would not know id 1.
  EXPECT_EQ(LoadPolymorphicPointerStart(ar), "ns::CColumn");
  EXPECT_EQ(LoadPolymorphicPointerStart(ar), "ns::CColumn");
  EXPECT_EQ(LoadPolymorphicPointerStart(ar), "");
  EXPECT_EQ(LoadPolymorphicPointerStart(ar), "");

  // Each record gets a fresh archive, so no names carry over between them. An empty result means
  // that nothing was thrown.
  const auto failure = [](const std::string& record) -> std::string {
    std::stringstream stream(record);
    CBinaryInputArchive archive(stream);
    try {
      LoadPolymorphicPointerStart(archive);
    } catch (const callbacks::general_exception& e) {
      return e.what();
    } catch (const cereal::Exception&) {
      return "cereal";
    }
    return "";
  };
  std::string unnamed;
  AppendBytes(unnamed, std::uint32_t{7});
  AppendBytes(unnamed, std::uint8_t{1});
  std::string ownClass;
  AppendBytes(ownClass, std::uint32_t{0x40000000});
  AppendBytes(ownClass, std::uint8_t{1});
  std::string hugeName;
  AppendBytes(hugeName, std::uint32_t{0x80000001});
  AppendBytes(hugeName, std::uint64_t{1} << 31);
  hugeName += "ns::CColumn";
  // The id, the 64-bit length and 5 of the 11 characters: the length exceeds what is left.
  const std::string cutName = bytes.substr(0, 4 + 8 + 5);
  // An empty result means no object, so an empty class name in front of a valid object has to
  // fail.
  std::string emptyName;
  AppendBytes(emptyName, std::uint32_t{0x80000001});
  aeolyx_engine_lib::testing::AppendText(emptyName, "");
  AppendBytes(emptyName, std::uint8_t{1});
  EXPECT_EQ(failure(unnamed), "cereal");
  EXPECT_EQ(failure(ownClass), "cereal");
  EXPECT_EQ(failure(hugeName), "ERROR_LFO_AEOLYX_DAMAGED");
  EXPECT_EQ(failure(cutName), "ERROR_LFO_AEOLYX_DAMAGED");
  EXPECT_EQ(failure(emptyName), "cereal");
}

TEST(JsonArchives, FloatsFromNumbersAndTextsAndNullsWhenSkipped) {
  const char* document = R"({"a": 1.5, "b": "2.25", "c": null, "d": "2.5 m", "e": true})";
  for (bool skipNulls : {false, true}) {
    std::istringstream in(document);
    CJSONInputArchive ar(in, skipNulls);
    EXPECT_EQ(SkipsNullMembers(ar), skipNulls);
    double value = 0.0;
    EXPECT_TRUE(LoadJsonFloat(ar, "a", value));
    EXPECT_EQ(value, 1.5);
    float single = 0.0f;
    EXPECT_TRUE(LoadJsonFloat(ar, "b", single));
    EXPECT_EQ(single, 2.25f);
    if (skipNulls) {
      // The 1.5 is left from member "a": a skipped null does not touch the value.
      EXPECT_FALSE(LoadJsonFloat(ar, "c", value));
      EXPECT_EQ(value, 1.5);
    } else {
      EXPECT_THROW(LoadJsonFloat(ar, "c", value), cereal::Exception);
    }
    // from_chars stops at the space before the m, and a text not used up to its end is refused.
    EXPECT_THROW(LoadJsonFloat(ar, "d", value), cereal::Exception);
    EXPECT_THROW(LoadJsonFloat(ar, "e", value), cereal::Exception);
  }
  std::istringstream in(R"({"a": null})");
  cereal::JSONInputArchive plain(in);
  EXPECT_FALSE(SkipsNullMembers(plain));
}

}  // namespace
}  // namespace utilities
