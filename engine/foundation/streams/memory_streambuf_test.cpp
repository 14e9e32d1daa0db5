/*
 * Tests the two memory stream buffers alone and then together under a cereal archive. The output
 * tests watch the target string while the buffer lives, to see its room, and again after an inner
 * scope has ended, because the destructor is what cuts the string to its final length. The input
 * tests mostly call the buffer directly, so that results such as eof are seen without a stream's
 * state flags in between.
 */
#include "engine/foundation/streams/memory_streambuf.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cereal/types/vector.hpp>

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using utilities::file_export_streambuf;
using utilities::file_import_streambuf;

// The bytes repeat every 251 places, which does not divide the 1,000,000 byte steps of the
// string's growth, so a block stored one such step off would not match.
std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) {
    bytes[i] = static_cast<char>(i * 7 % 251);
  }
  return bytes;
}

// Follows the string from 1,000,000 to 4,000,000 bytes of room and checks that growth happens only
// when a byte no longer fits.
TEST(ExportStreambuf, GrowsByDoublingAndEndsAtTheBytesWritten) {
  const std::string source = Pattern(2'500'000);
  std::string target;
  {
    file_export_streambuf buffer(target);
    std::ostream out(&buffer);
    EXPECT_EQ(target.size(), 1'000'000u);
    // Fills the room exactly; the string doubles at the next byte, not at this one.
    out.write(source.data(), 1'000'000);
    EXPECT_EQ(target.size(), 1'000'000u);
    out.put(source[1'000'000]);
    EXPECT_EQ(target.size(), 2'000'000u);
    out.write(source.data() + 1'000'001, 1'499'999);  // one write across the next doubling
    EXPECT_EQ(target.size(), 4'000'000u);
    EXPECT_TRUE(out.good());
  }
  EXPECT_EQ(target.size(), 2'500'000u);
  EXPECT_EQ(target, source);
  // The standard leaves shrink_to_fit as a request, and this expects the library to have met it.
  EXPECT_EQ(target.capacity(), target.size());
}

TEST(ExportStreambuf, NothingWrittenLeavesAnEmptyTarget) {
  std::string target;
  { file_export_streambuf buffer(target); }
  // The constructor's 1,000,000 bytes of room are gone again, since the write position never left
  // 0.
  EXPECT_TRUE(target.empty());
}

TEST(ExportStreambuf, OverwritesAGivenTargetFromItsStart) {
  std::string target = "abcdef";
  {
    file_export_streambuf buffer(target);
    std::ostream out(&buffer);
    out << "XYZ";
  }
  // The old "def" lay behind the write position and was cut off.
  EXPECT_EQ(target, "XYZ");
  target = "ab";
  {
    file_export_streambuf buffer(target);
    std::ostream out(&buffer);
    out << "12345";  // 2, 4, then 8 bytes of room
  }
  EXPECT_EQ(target, "12345");
}

// Covers each seek direction and the clamping at both ends, then the refusal to move the input
// side.
TEST(ExportStreambuf, SeeksTheOutputSideWithinTheString) {
  std::string target;
  {
    file_export_streambuf buffer(target);
    std::ostream out(&buffer);
    out << "0123456789";
    EXPECT_EQ(out.tellp(), 10);
    out.seekp(2);
    out << "ab";
    // The write of "ab" ended at 4, so this goes to 1.
    out.seekp(-3, std::ios_base::cur);
    EXPECT_EQ(out.tellp(), 1);
    out.seekp(-100, std::ios_base::beg);
    EXPECT_EQ(out.tellp(), 0);
    out.seekp(-999'990, std::ios_base::end);  // the end of the string, not of the text written
    EXPECT_EQ(out.tellp(), 10);
    out.seekp(5, std::ios_base::end);
    EXPECT_EQ(out.tellp(), 1'000'000);
    // The last position decides the final length: four bytes remain, "01" from the first write and
    // "ab" from the second.
    out.seekp(4);
  }
  EXPECT_EQ(target, "01ab");

  std::string other;
  file_export_streambuf buffer(other);
  for (auto which : {std::ios_base::in, std::ios_base::in | std::ios_base::out}) {
    try {
      // Called on the buffer itself, because an ostream's seekp would name only the output side.
      buffer.pubseekoff(0, std::ios_base::cur, which);
      ADD_FAILURE() << "the input side cannot be moved";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Not supported");
    }
  }
}

TEST(ImportStreambuf, ReadsTheRangeByteByByte) {
  const char bytes[] = {'a', '\xFF', 'c'};
  file_import_streambuf buffer(bytes, bytes + 3);
  std::vector<std::streamsize> available;
  std::vector<int> read;
  for (;;) {
    available.push_back(buffer.in_avail());
    EXPECT_EQ(buffer.sgetc(), buffer.sgetc());  // looking does not move
    const int ch = buffer.sbumpc();
    if (ch == std::char_traits<char>::eof()) {
      break;
    }
    read.push_back(ch);
  }
  // The fourth round records 0 before it meets the end, so this list is one longer than the bytes
  // read.
  EXPECT_EQ(available, (std::vector<std::streamsize>{3, 2, 1, 0}));
  EXPECT_EQ(read, (std::vector<int>{'a', 0xFF, 'c'}));  // bytes as unsigned values
  EXPECT_EQ(buffer.sgetc(), std::char_traits<char>::eof());

  // An empty range is at its end from the start.
  file_import_streambuf empty(bytes, bytes);
  EXPECT_EQ(empty.sgetc(), std::char_traits<char>::eof());
  EXPECT_EQ(empty.sbumpc(), std::char_traits<char>::eof());
}

TEST(ImportStreambuf, PutsBackOnlyTheByteJustRead) {
  const char bytes[] = "xyz";
  file_import_streambuf buffer(bytes, bytes + 3);
  EXPECT_EQ(buffer.sputbackc('x'), std::char_traits<char>::eof());  // at the first byte
  EXPECT_EQ(buffer.sbumpc(), 'x');
  EXPECT_EQ(buffer.sputbackc('q'), std::char_traits<char>::eof());  // a different byte
  // The refused put-back has not moved the position.
  EXPECT_EQ(buffer.sgetc(), 'y');
  EXPECT_EQ(buffer.sputbackc('x'), 'x');
  EXPECT_EQ(buffer.sgetc(), 'x');
  EXPECT_EQ(buffer.sungetc(), std::char_traits<char>::eof());
}

// The cases run on one buffer in table order, and those relative to the current place build on the
// row before: from 7, an offset of -2 gives 5, and from there 100 is held at 10.
TEST(ImportStreambuf, SeeksAreKeptWithinTheRange) {
  const char bytes[] = "0123456789";
  file_import_streambuf buffer(bytes, bytes + 10);
  struct Case {
    std::streamoff offset;
    std::ios_base::seekdir direction;
    std::streamoff expected;
  };
  const Case cases[] = {
      {-5, std::ios_base::beg, 0}, {5, std::ios_base::end, 10}, {-3, std::ios_base::end, 7},
      {-2, std::ios_base::cur, 5}, {100, std::ios_base::cur, 10}, {4, std::ios_base::beg, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(buffer.pubseekoff(c.offset, c.direction), c.expected) << c.offset;
  }
  EXPECT_EQ(buffer.sbumpc(), '4');
  EXPECT_EQ(buffer.pubseekpos(8), 8);
  EXPECT_EQ(buffer.sbumpc(), '8');
  EXPECT_EQ(buffer.in_avail(), 1);
}

// The use the buffers exist for: an archive written into memory and read back.
TEST(MemoryStreambufs, CarryABinaryArchive) {
  const std::vector<double> values = {1.5, -2.25, 1e300};
  const std::string name = "mast 80 m";
  std::string bytes;
  {
    // The scope has to close before the bytes are measured or read, since until then the string
    // still has its spare room.
    file_export_streambuf buffer(bytes);
    std::ostream out(&buffer);
    cereal::BinaryOutputArchive archive(out);
    archive(values, name);
  }
  // Each of the two lengths takes 8 bytes, so the sum is 8 + 24 + 8 + 9 = 49.
  EXPECT_EQ(bytes.size(), 8u + 3 * 8u + 8u + name.size());

  std::vector<double> valuesRead;
  std::string nameRead;
  file_import_streambuf buffer(bytes.data(), bytes.data() + bytes.size());
  std::istream in(&buffer);
  cereal::BinaryInputArchive archive(in);
  archive(valuesRead, nameRead);
  EXPECT_EQ(valuesRead, values);
  EXPECT_EQ(nameRead, name);
  // Reading took exactly the bytes that writing produced.
  EXPECT_EQ(buffer.in_avail(), 0);
}

}  // namespace
