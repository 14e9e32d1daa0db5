#include "engine/foundation/streams/packed_bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/streams/deflating_streambuf.h"
#include "engine/foundation/streams/shared_bytes_target.h"

namespace utilities {
namespace {

// Bytes that compress somewhat, as a frame's records do.
std::vector<std::uint8_t> MakeBytes(std::size_t length, std::uint32_t seed = 11) {
  std::vector<std::uint8_t> bytes(length);
  std::uint32_t random = seed;
  for (std::size_t i = 0; i < length; ++i) {
    random = random * 1664525u + 1013904223u;
    bytes[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 0x41 : (random >> 24) % 23);
  }
  return bytes;
}

using TShared = std::shared_ptr<const std::vector<std::uint8_t>>;

// A part written as a copy, or handed over with its owner.
struct SPart {
  std::vector<std::uint8_t> m_abCopy{};
  TShared m_pShared{};
};

std::vector<std::uint8_t> Joined(const std::vector<SPart>& parts) {
  std::vector<std::uint8_t> bytes;
  for (const SPart& part : parts) {
    const std::vector<std::uint8_t>& piece = part.m_pShared ? *part.m_pShared : part.m_abCopy;
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  }
  return bytes;
}

CPackedBytes Composed(const std::vector<SPart>& parts) {
  return CPackedBytes::Compose([&parts](std::ostream& stream) {
    auto* target = dynamic_cast<ISharedBytesTarget*>(stream.rdbuf());
    ASSERT_NE(target, nullptr);
    for (const SPart& part : parts) {
      if (part.m_pShared) {
        ASSERT_TRUE(target->PutShared(part.m_pShared, reinterpret_cast<const char*>(part.m_pShared->data()),
                                      part.m_pShared->size(), part.m_pShared.use_count()));
      } else {
        stream.write(reinterpret_cast<const char*>(part.m_abCopy.data()),
                     static_cast<std::streamsize>(part.m_abCopy.size()));
      }
    }
  });
}

// Reads as the binary input archive does: the end measured, a few single
// bytes and one large read; then again from a position inside.
void ExpectReadsAs(const CPackedBytes& packed, const std::vector<std::uint8_t>& bytes) {
  packed.Read([&bytes](std::istream& stream) {
    ASSERT_TRUE(stream.seekg(0, std::ios_base::end));
    EXPECT_EQ(static_cast<std::uint64_t>(stream.tellg()), bytes.size());
    ASSERT_TRUE(stream.seekg(0));
    std::vector<std::uint8_t> read(bytes.size());
    const std::size_t single = std::min<std::size_t>(bytes.size(), 3);
    for (std::size_t i = 0; i < single; ++i) {
      read[i] = static_cast<std::uint8_t>(stream.get());
    }
    stream.read(reinterpret_cast<char*>(read.data() + single), static_cast<std::streamsize>(bytes.size() - single));
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(stream.get(), std::char_traits<char>::eof());

    stream.clear();
    const std::size_t inside = bytes.size() / 3;
    ASSERT_TRUE(stream.seekg(static_cast<std::streamoff>(inside)));
    std::vector<std::uint8_t> rest(bytes.size() - inside);
    stream.read(reinterpret_cast<char*>(rest.data()), static_cast<std::streamsize>(rest.size()));
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), bytes.begin() + static_cast<std::ptrdiff_t>(inside)));
  });
}

// Held as they are, or composed: of copies alone (a shared block too
// small to share is copied), of a shared block at the start, in the
// middle, at the end, and of two in a row. Each gives back, reads and
// compares as the bytes written, and a composition holds only its copies.
TEST(PackedBytes, HeldBytesGiveBackWhatWasWritten) {
  const TShared large = std::make_shared<const std::vector<std::uint8_t>>(MakeBytes(100001, 5));
  const TShared other = std::make_shared<const std::vector<std::uint8_t>>(MakeBytes(9000, 7));
  const TShared tiny = std::make_shared<const std::vector<std::uint8_t>>(MakeBytes(100, 3));
  const std::vector<std::uint8_t> head = MakeBytes(4099);
  const std::vector<std::uint8_t> tail = MakeBytes(17, 2);
  const struct {
    const char* name;
    std::vector<SPart> parts;
    std::size_t sharedBytes;
  } cases[] = {
      {"nothing", {}, 0},
      {"copies alone", {{head}, {{}, tiny}, {tail}}, 0},
      {"shared at the start", {{{}, large}, {tail}}, large->size()},
      {"shared in the middle", {{head}, {{}, large}, {tail}}, large->size()},
      {"shared at the end", {{head}, {{}, large}}, large->size()},
      {"two shared in a row", {{head}, {{}, large}, {{}, other}, {tail}}, large->size() + other->size()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = Joined(c.parts);
    const CPackedBytes plain(bytes);
    const CPackedBytes composed = Composed(c.parts);
    for (const CPackedBytes* packed : {&plain, &composed}) {
      EXPECT_EQ(packed->GetSize(), bytes.size());
      EXPECT_EQ(packed->IsEmpty(), bytes.empty());
      EXPECT_EQ(packed->Unpack(), bytes);
      ExpectReadsAs(*packed, bytes);
    }
    EXPECT_EQ(composed.GetHeldBytes(), bytes.size() - c.sharedBytes);
    EXPECT_TRUE(composed == plain);
    EXPECT_TRUE(plain == composed);
    const CPackedBytes copy = composed;
    EXPECT_TRUE(copy == composed);
    // Pieces cut elsewhere.
    EXPECT_TRUE(composed == Composed({SPart{bytes, nullptr}}));
    if (!bytes.empty()) {
      std::vector<std::uint8_t> changed = bytes;
      changed[changed.size() / 2] ^= 1;
      EXPECT_FALSE(composed == CPackedBytes(changed));
      EXPECT_FALSE(composed == Composed({SPart{changed, nullptr}}));
      changed.pop_back();
      EXPECT_FALSE(composed == CPackedBytes(changed));
    }
  }
}

// Written to a plain archive, composed bytes are the bytes themselves; a
// compressing archive is handed their shared block, in the middle of a
// block and twice in a row (the second time given out again), and plain
// zlib inflates the stream to the same archive; read back, they are the
// same bytes.
TEST(PackedBytes, StoredAsTheBytesThemselves) {
  const TShared large = std::make_shared<const std::vector<std::uint8_t>>(MakeBytes(700001, 5));
  const std::vector<SPart> parts = {{MakeBytes(5)}, {{}, large}, {MakeBytes(333, 9)}};
  const CPackedBytes plain(Joined(parts));
  const CPackedBytes composed = Composed(parts);
  const std::string expected = aeolyx_engine_lib::testing::SaveBinary(plain);
  EXPECT_EQ(aeolyx_engine_lib::testing::SaveBinary(composed), expected);

  const std::string before(12345, 'b');
  const std::string after(70001, 'a');
  const std::string whole = before + expected + expected + after;
  std::ostringstream file;
  CDeflatingStreambuf buffer(file, 40000);
  {
    std::ostream stream(&buffer);
    CBinaryOutputArchive ar(stream, true);
    ar(cereal::binary_data(before.data(), before.size()));
    composed.save(ar);
    composed.save(ar);
    ar(cereal::binary_data(after.data(), after.size()));
  }
  ASSERT_TRUE(buffer.Finish());
  EXPECT_EQ(buffer.GetBytesIn(), whole.size());
  std::string inflated(whole.size() + 1, '\0');
  uLongf made = inflated.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &made,
                       reinterpret_cast<const Bytef*>(file.str().data()), file.str().size()),
            Z_OK);
  inflated.resize(made);
  EXPECT_TRUE(inflated == whole);

  CPackedBytes read;
  aeolyx_engine_lib::testing::LoadBinary(read, expected);
  EXPECT_TRUE(read == composed);
}

}  // namespace
}  // namespace utilities
