#include "engine/foundation/streams/parallel_deflate.h"

#include <gtest/gtest.h>
#include <isa-l/igzip_lib.h>
#include <sys/mman.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/streams/deflating_streambuf.h"
#include "engine/foundation/streams/stream_test_helpers.h"
#include "engine/foundation/threads/thread_pool.h"

namespace utilities {
namespace {

using stream_tests::MakeWordText;

// The bytes plain zlib inflates the stream to; a failure text otherwise.
std::string Uncompressed(const std::string& stream, std::size_t length) {
  std::string bytes(length + 1, '\0');
  uLongf made = bytes.size();
  const int result = uncompress(reinterpret_cast<Bytef*>(bytes.data()), &made,
                                reinterpret_cast<const Bytef*>(stream.data()), stream.size());
  if (result != Z_OK) {
    return "uncompress failed: " + std::to_string(result);
  }
  bytes.resize(made);
  return bytes;
}

// The bytes in pieces of at most `piece`, as an archive writes; false
// once a piece was refused.
bool Feed(CParallelDeflater& deflater, const std::string& bytes, std::size_t piece) {
  for (std::size_t done = 0; done < bytes.size();) {
    const std::span<char> room = deflater.GetFreeRoom();
    const std::size_t part = std::min({room.size(), piece, bytes.size() - done});
    std::memcpy(room.data(), bytes.data() + done, part);
    if (!deflater.Commit(part)) {
      return false;
    }
    done += part;
  }
  return true;
}

std::string Deflated(const std::string& bytes, task_manager::CThreadPool& pool, int level, std::size_t blockBytes,
                     std::size_t piece) {
  std::ostringstream out;
  CParallelDeflater deflater(out, pool, level, blockBytes);
  EXPECT_TRUE(Feed(deflater, bytes, piece));
  EXPECT_TRUE(deflater.Finish());
  EXPECT_EQ(deflater.GetBytesIn(), bytes.size());
  EXPECT_EQ(deflater.GetBytesOut(), out.str().size());
  return out.str();
}

// Values as a logger's columns hold them, four bytes each: noise-like
// readings with three decimals, or slowly varying ones with two and a few
// gaps.
std::string MakeValueBytes(std::size_t count, bool noiseLike) {
  std::string bytes(count * sizeof(float), '\0');
  std::uint32_t random = 12345;
  double level = 8.0;
  for (std::size_t i = 0; i < count; ++i) {
    random = random * 1664525u + 1013904223u;
    const double unit = static_cast<double>(random >> 8) / 16777216.0;
    level += (unit - 0.5) * 0.4 - (level - 8.0) * 0.01;
    const float value = noiseLike   ? static_cast<float>(std::round(unit * 30000.0) / 1000.0)
                        : i % 997 < 3 ? -999999.0f
                                      : static_cast<float>(std::round(level * 100.0) / 100.0);
    std::memcpy(bytes.data() + i * sizeof(float), &value, sizeof(float));
  }
  return bytes;
}

// Where in the inflated bytes each block but the last ends: after each
// sync flush's empty stored block (its length bytes 00 00 ff ff, ending
// on a byte boundary), as zlib reports the ends of deflate blocks; with
// `compressedEnds`, where each ends in the stream too. Empty when the
// stream does not inflate to its end.
std::vector<std::uint64_t> BlockEnds(const std::string& stream, std::size_t length,
                                     std::vector<std::uint64_t>* compressedEnds = nullptr) {
  std::vector<std::uint64_t> ends;
  std::vector<std::uint64_t> streamEnds;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    return ends;
  }
  std::string bytes(length + 1, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = reinterpret_cast<Bytef*>(bytes.data());
  z.avail_out = static_cast<uInt>(bytes.size());
  const std::string storedEmpty("\0\0\xff\xff", 4);
  int result = Z_OK;
  while (result == Z_OK) {
    result = inflate(&z, Z_BLOCK);
    const std::size_t taken = stream.size() - z.avail_in;
    if (result == Z_OK && (z.data_type & 128) != 0 && (z.data_type & 7) == 0 && taken >= 4 &&
        stream.compare(taken - 4, 4, storedEmpty) == 0 && (ends.empty() || ends.back() != z.total_out)) {
      ends.push_back(z.total_out);
      streamEnds.push_back(taken);
    }
  }
  inflateEnd(&z);
  if (result != Z_STREAM_END) {
    ends.clear();
    streamEnds.clear();
  }
  if (compressedEnds != nullptr) {
    *compressedEnds = std::move(streamEnds);
  }
  return ends;
}

// Two streams of the same blocks: the same bytes, block by block. The
// workbook's level gives bytes of the input alone, whichever state or
// process deflates it (kWorkbookDeflateLevel).
void ExpectTheSameBlocks(const std::string& stream, const std::string& other, std::size_t length) {
  std::vector<std::uint64_t> ends;
  std::vector<std::uint64_t> otherEnds;
  BlockEnds(stream, length, &ends);
  BlockEnds(other, length, &otherEnds);
  ASSERT_EQ(ends, otherEnds);
  ends.push_back(stream.size());
  std::uint64_t start = 0;
  for (std::size_t k = 0; k < ends.size(); ++k) {
    EXPECT_TRUE(stream.compare(start, ends[k] - start, other, start, ends[k] - start) == 0)
        << "block " << k << " (bytes " << start << " to " << ends[k] << ") differs";
    start = ends[k];
  }
  EXPECT_EQ(stream.size(), other.size());
}

// Blocks smaller and larger than deflate's 32 KiB window, one worker and
// several, and the lengths where blocks end: none, one byte, exactly a
// block, one byte more, many blocks and a short last one; text and
// noise-like values. The stream is the same blocks whatever the number of
// workers: each inflates on its own (EveryBlockInflatesOnItsOwn) and ends
// at the same byte of the input, one every block's bytes, and the stream
// inflates to the bytes, each block compressed to the same bytes
// (ExpectTheSameBlocks).
TEST(ParallelDeflate, PlainZlibInflatesTheStream) {
  task_manager::CThreadPool one(1);
  task_manager::CThreadPool four(4);
  for (const bool noiseLike : {false, true}) {
    for (const std::size_t block : {std::size_t{1000}, std::size_t{100000}}) {
      for (const std::size_t length : {std::size_t{0}, std::size_t{1}, block - 1, block, block + 1, 37 * block + 17}) {
        SCOPED_TRACE(std::string(noiseLike ? "noise-like " : "text ") + std::to_string(block) + " " +
                     std::to_string(length));
        std::string bytes = noiseLike ? MakeValueBytes(length / sizeof(float) + 1, true) : MakeWordText(length);
        bytes.resize(length);
        std::vector<std::uint64_t> ends;
        for (std::size_t end = block; end <= length; end += block) {
          ends.push_back(end);
        }
        std::string streams[2];
        for (task_manager::CThreadPool* pool : {&one, &four}) {
          SCOPED_TRACE(pool == &one ? "one worker" : "four workers");
          std::string& stream = streams[pool == &one ? 0 : 1];
          stream = Deflated(bytes, *pool, kWorkbookDeflateLevel, block, 4099);
          EXPECT_EQ(Uncompressed(stream, length), bytes);
          EXPECT_EQ(BlockEnds(stream, length), ends);
        }
        ExpectTheSameBlocks(streams[0], streams[1], length);
      }
    }
  }
}

// Every level of ISA-L, on text and on values that hardly compress (where
// the stored level's blocks are larger than their input): plain zlib
// inflates each, and the header is one zlib accepts.
TEST(ParallelDeflate, EveryLevelGivesAValidStream) {
  task_manager::CThreadPool pool(3);
  const std::string text = MakeWordText(300000);
  const std::string noise = MakeValueBytes(75000, true);
  for (const int level : {0, 1, 2, 3}) {
    for (const std::string* bytes : {&text, &noise}) {
      SCOPED_TRACE(std::to_string(level) + (bytes == &text ? " text" : " noise-like values"));
      const std::string stream = Deflated(*bytes, pool, level, 65536, 70000);
      EXPECT_EQ(Uncompressed(stream, bytes->size()), *bytes);
      EXPECT_EQ((static_cast<unsigned char>(stream[0]) * 256 + static_cast<unsigned char>(stream[1])) % 31, 0);
    }
  }
}

// Every block reaches back no further than its own start: from each place
// where a block begins after a sync flush, raw inflation with no window
// gives the block's own bytes, so that a reader can inflate the blocks on
// every core.
TEST(ParallelDeflate, EveryBlockInflatesOnItsOwn) {
  task_manager::CThreadPool pool(3);
  constexpr std::size_t kBlock = 40000;
  const std::string text = MakeWordText(20 * kBlock + 123);
  const std::string stream = Deflated(text, pool, kWorkbookDeflateLevel, kBlock, 4099);
  const std::string syncFlushEnd("\0\0\xff\xff", 4);
  std::vector<std::size_t> starts{2};
  for (std::size_t found = stream.find(syncFlushEnd); found != std::string::npos;
       found = stream.find(syncFlushEnd, found + 1)) {
    starts.push_back(found + syncFlushEnd.size());
  }
  ASSERT_EQ(starts.size(), 21u);
  for (std::size_t k = 0; k < starts.size(); ++k) {
    SCOPED_TRACE(k);
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : stream.size() - 4;
    z_stream z{};
    ASSERT_EQ(inflateInit2(&z, -15), Z_OK);
    std::string block(kBlock + 1, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + starts[k]));
    z.avail_in = static_cast<uInt>(end - starts[k]);
    z.next_out = reinterpret_cast<Bytef*>(block.data());
    z.avail_out = static_cast<uInt>(block.size());
    const int result = inflate(&z, Z_SYNC_FLUSH);
    block.resize(block.size() - z.avail_out);
    inflateEnd(&z);
    EXPECT_EQ(result, k + 1 < starts.size() ? Z_OK : Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u);
    EXPECT_TRUE(block == text.substr(k * kBlock, kBlock));
  }
}

// The room of a written block's output is used again by later blocks:
// blocks that shrink to next to nothing (a stuck logger's value)
// alternate with ones that do not shrink (random
// bytes) and noise-like values, put as copies and as shared arrays, so
// that room a small output left is filled by a large one and the other
// way round. The stream inflates to the bytes, with one worker and with
// several.
TEST(ParallelDeflate, OutputRoomUsedAgainHoldsOnlyItsOwnBlock) {
  constexpr std::size_t kBlock = 65536;
  std::string random(kBlock, '\0');
  std::uint32_t state = 99;
  for (char& c : random) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  std::string stuck(kBlock, '\0');
  const float value = 7.25f;
  for (std::size_t at = 0; at < kBlock; at += sizeof(float)) {
    std::memcpy(stuck.data() + at, &value, sizeof(float));
  }
  const std::string noise = MakeValueBytes(kBlock / sizeof(float), true);
  const std::string* const blocks[] = {&stuck, &random, &noise};
  for (const std::size_t workers : {std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(workers);
    task_manager::CThreadPool pool(workers);
    std::ostringstream out;
    std::string expected;
    std::vector<std::shared_ptr<const std::string>> arrays;
    CParallelDeflater deflater(out, pool, kWorkbookDeflateLevel, kBlock);
    for (int round = 0; round < 8; ++round) {
      for (const std::string* bytes : blocks) {
        ASSERT_TRUE(Feed(deflater, *bytes, 4099));
        expected += *bytes;
      }
      const auto& array =
          arrays.emplace_back(std::make_shared<const std::string>(round % 2 == 0 ? random + stuck : stuck + noise));
      ASSERT_TRUE(deflater.AppendShared(array, array->data(), array->size(), 1));
      expected += *array;
    }
    ASSERT_TRUE(deflater.Finish());
    EXPECT_EQ(deflater.GetBytesOut(), out.str().size());
    EXPECT_TRUE(Uncompressed(out.str(), expected.size()) == expected);
  }
}

// The workbook's level stays within 1.2 times what zlib's fastest level
// makes of the same blocks (each ended by a sync flush), the figure the
// save promises. ISA-L picks its match search by the processor, so its
// sizes differ from one kind to another and the bound is the promise on
// every kind, not one kind's figure. Measured, bytes over zlib's: text
// 1.12 on the baseline and SSE4.2 code (qemu-user's qemu64 and Nehalem),
// 1.07 with AVX2, under 1.05 with AVX-512; noise-like values 1.16 on the
// first three; logger-like values 1.02 on the first two, 1.12 with AVX2.
// Stored blocks, or ISA-L's level 0 on text and noise (1.39 and 1.58
// times), fail.
std::size_t BlocksDeflatedByZlib(const std::string& bytes, std::size_t blockBytes) {
  std::size_t total = 0;
  std::vector<Bytef> out(compressBound(blockBytes) + 64);
  for (std::size_t at = 0; at < bytes.size(); at += blockBytes) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at));
    z.avail_in = static_cast<uInt>(std::min(blockBytes, bytes.size() - at));
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
    total += z.total_out;
    deflateEnd(&z);
  }
  return total;
}

TEST(ParallelDeflate, TheWorkbooksLevelIsNearZlibsFastest) {
  task_manager::CThreadPool pool(3);
  constexpr std::size_t kBlock = kWorkbookDeflateBlockBytes;
  constexpr double kLargestRatio = 1.2;
  const struct {
    const char* m_szName;
    std::string m_sBytes;
  } cases[] = {{"noise-like values", MakeValueBytes(6 * kBlock / 4 + 1001, true)},
               {"logger-like values", MakeValueBytes(6 * kBlock / 4 + 1001, false)},
               {"text", MakeWordText(6 * kBlock + 1001)}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.m_szName);
    const std::string stream = Deflated(each.m_sBytes, pool, kWorkbookDeflateLevel, kBlock, 70000);
    EXPECT_EQ(Uncompressed(stream, each.m_sBytes.size()), each.m_sBytes);
    // The zlib header and the check.
    const std::size_t deflateData = stream.size() - 6;
    EXPECT_LE(static_cast<double>(deflateData),
              kLargestRatio * static_cast<double>(BlocksDeflatedByZlib(each.m_sBytes, kBlock)));
  }
}

// The deflate bytes ISA-L makes of one block alone at `level`, called once
// with a fresh stream, ended by a sync flush (or ending the stream): the
// save's strategy written out apart from the deflater, so that its level
// is pinned by what ISA-L gives rather than by the deflater's own
// constant.
std::string IsalBlockWith(isal_zstream& stream, const char* bytes, std::size_t count, int level, bool last) {
  std::vector<std::uint8_t> levelRoom(ISAL_DEF_LVL3_DEFAULT);
  std::string out(2 * count + 1024, '\0');
  isal_deflate_init(&stream);
  stream.level = static_cast<std::uint32_t>(level);
  stream.level_buf = levelRoom.data();
  stream.level_buf_size = static_cast<std::uint32_t>(levelRoom.size());
  stream.flush = SYNC_FLUSH;
  stream.end_of_stream = last ? 1 : 0;
  stream.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(bytes));
  stream.avail_in = static_cast<std::uint32_t>(count);
  stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  stream.avail_out = static_cast<std::uint32_t>(out.size());
  EXPECT_EQ(isal_deflate(&stream), COMP_OK);
  EXPECT_EQ(stream.avail_in, 0u);
  out.resize(out.size() - stream.avail_out);
  return out;
}

std::string IsalBlock(const char* bytes, std::size_t count, int level, bool last) {
  auto stream = std::make_unique<isal_zstream>();
  return IsalBlockWith(*stream, bytes, count, level, last);
}

// ISA-L at the workbook's level deflates the same bytes to the same bytes
// wherever its stream's state lies: the state mapped in turn at thousands
// of 64 KiB steps spread over the address space deflates a last block of
// 999 bytes of text to what it gave at the first. (Levels 1 and 2, on
// processors with AVX-512, gave these bytes other bytes at about one place
// in 1,300, by the state's address: bench/isal_repeat/isal_places.)
// ThreadSanitizer keeps the range the places are drawn from for its own
// shadow and meta memory and refuses every mapping there, so the test has
// no place to try in that build.
TEST(ParallelDeflate, TheWorkbooksLevelGivesTheSameBytesWhereverItsStateLies) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer keeps the addresses the state would be placed at for itself";
#endif
  constexpr std::size_t kPlaces = 6000;
  constexpr std::size_t kStep = std::size_t{1} << 16;
  const std::size_t mapped = (sizeof(isal_zstream) + kStep - 1) / kStep * kStep;
  const std::string text = MakeWordText(999);
  std::string first;
  std::size_t tried = 0;
  std::uint64_t random = 1;
  for (std::size_t k = 0; k < kPlaces; ++k) {
    random = random * 6364136223846793005u + 1442695040888963407u;
    const std::uintptr_t at = (0x100000000000u + (random >> 20) % 0x6f0000000000u) / kStep * kStep;
    void* const place = mmap(reinterpret_cast<void*>(at), mapped, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (place == MAP_FAILED) {
      continue;  // the process's own
    }
    auto* const stream = new (place) isal_zstream{};
    const std::string bytes = IsalBlockWith(*stream, text.data(), text.size(), kWorkbookDeflateLevel, true);
    munmap(place, mapped);
    if (tried++ == 0) {
      first = bytes;
    } else if (bytes != first) {
      ADD_FAILURE() << "the state at " << place << " gave " << bytes.size() << " bytes unlike the first place's "
                    << first.size();
      break;
    }
  }
  EXPECT_GT(tried, kPlaces / 2);
}

// The workbook file's blocks, as its save writes them (the stream buffer
// at its own block size): each block is the bytes ISA-L's level 3 makes of
// it alone, byte for byte. The inputs tell the levels apart (each of
// levels 1 and 2 gives some block another size), so that another level,
// or a level chosen by content, fails; levels 1 and 2 asked of the
// deflater are level 3.
TEST(ParallelDeflate, TheWorkbooksBlocksAreLevelThreeAlone) {
  constexpr std::size_t kBlock = kWorkbookDeflateBlockBytes;
  constexpr std::size_t kLength = 3 * kBlock + 1001;
  // A stuck logger's value, and a stretch of noise-like values stored
  // again and again (a copied column), which the faster levels match
  // worst.
  std::string stuck(kLength, '\0');
  for (std::size_t at = 0; at + sizeof(float) <= stuck.size(); at += sizeof(float)) {
    const float value = 7.25f;
    std::memcpy(stuck.data() + at, &value, sizeof(float));
  }
  const std::string stretch = MakeValueBytes(2500, true);
  std::string copied;
  while (copied.size() < kLength) {
    copied += stretch;
  }
  copied.resize(kLength);
  const struct {
    const char* m_szName;
    std::string m_sBytes;
  } cases[] = {{"text", MakeWordText(kLength)},
               {"noise-like values", MakeValueBytes(kLength / 4, true)},
               {"logger-like values", MakeValueBytes(kLength / 4, false)},
               {"a stuck logger's values", stuck},
               {"values stored again", copied}};
  // Whether some block tells level 1 and level 2 apart from level 3.
  bool levelOneApart = false;
  bool levelTwoApart = false;
  task_manager::CThreadPool pool(3);
  for (const auto& each : cases) {
    SCOPED_TRACE(each.m_szName);
    const std::string& bytes = each.m_sBytes;
    std::ostringstream out;
    CDeflatingStreambuf deflater(out);
    std::ostream stream(&deflater);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(stream.good());
    ASSERT_TRUE(deflater.Finish());
    ASSERT_EQ(Uncompressed(out.str(), bytes.size()), bytes);
    for (const int asked : {1, 2}) {
      SCOPED_TRACE(asked);
      ExpectTheSameBlocks(Deflated(bytes, pool, asked, kBlock, 70000), out.str(), bytes.size());
    }
    std::vector<std::uint64_t> ends;
    BlockEnds(out.str(), bytes.size(), &ends);
    ends.push_back(out.str().size() - 4);
    ASSERT_EQ(ends.size(), (bytes.size() + kBlock - 1) / kBlock);
    std::uint64_t start = 2;
    for (std::size_t k = 0; k < ends.size(); ++k) {
      const char* const block = bytes.data() + k * kBlock;
      const std::size_t count = std::min(kBlock, bytes.size() - k * kBlock);
      const bool last = k + 1 == ends.size();
      const std::string three = IsalBlock(block, count, 3, last);
      EXPECT_TRUE(out.str().compare(start, ends[k] - start, three) == 0)
          << "block " << k << ": " << ends[k] - start << " bytes, where level 3 gives " << three.size();
      levelOneApart = levelOneApart || IsalBlock(block, count, 1, last).size() != three.size();
      levelTwoApart = levelTwoApart || IsalBlock(block, count, 2, last).size() != three.size();
      start = ends[k];
    }
  }
  EXPECT_TRUE(levelOneApart) << "no block whose size tells level 1 from level 3";
  EXPECT_TRUE(levelTwoApart) << "no block whose size tells level 2 from level 3";
}

// Single characters and large writes through the stream buffer, as the
// archive mixes them.
TEST(ParallelDeflate, StreamBufferTakesSmallAndLargeWrites) {
  const std::string text = MakeWordText(5 * 40000 + 123);
  std::ostringstream out;
  CDeflatingStreambuf deflater(out, 40000);
  std::ostream stream(&deflater);
  stream.put(text[0]);
  stream.write(text.data() + 1, 99999);
  for (std::size_t i = 100000; i < 100100; ++i) {
    stream.put(text[i]);
  }
  stream.write(text.data() + 100100, static_cast<std::streamsize>(text.size() - 100100));
  ASSERT_TRUE(stream.good());
  ASSERT_TRUE(deflater.Finish());
  EXPECT_EQ(deflater.GetBytesIn(), text.size());
  EXPECT_EQ(Uncompressed(out.str(), text.size()), text);
}

// What the deflater wrote to `out`, as a file being written gives it back.
CParallelDeflater::FWrittenBytesReader ReaderOf(const std::ostringstream& out) {
  return [&out](std::uint64_t offset, char* bytes, std::size_t count) {
    const std::string written = out.str();
    if (offset > written.size() || count > written.size() - offset) {
      return false;
    }
    std::memcpy(bytes, written.data() + offset, count);
    return true;
  };
}

// Shared bytes met again give out the compressed blocks of their first
// time, kept in memory or read back from the target: the stream inflates
// to the bytes, as does the one that compresses every block afresh (each
// holder written as if alone), and what is read back of the target is
// written again byte for byte right where the repeat stands; each stream
// is the one compressed afresh, byte for byte. The bytes before a
// repeat the same as before its first time, or others; a repeat at the
// start, and right after its first time, while that is still being
// compressed; lengths of whole blocks, with a short last block, and too
// short for blocks of their own; three holders; two shared blocks
// interleaved; many arrays just long enough to share, each after a short
// record (a wide frame's columns), more blocks than may be out at once,
// and full blocks after them.
TEST(ParallelDeflate, SharedBytesMetAgainGiveTheSameStream) {
  task_manager::CThreadPool pool(3);
  constexpr std::size_t kBlock = 40000;
  const auto shared = [](std::size_t length, std::size_t seed) {
    return std::make_shared<const std::string>(MakeWordText(length + seed).substr(seed));
  };
  const std::shared_ptr<const std::string> whole = shared(6 * kBlock, 11);
  const std::shared_ptr<const std::string> ragged = shared(3 * kBlock + 777, 5);
  const std::shared_ptr<const std::string> small = shared(50000, 3);
  const std::string p = MakeWordText(70000);
  const std::string q = MakeWordText(70001).substr(1);
  // A part is plain bytes or a shared block with its holders.
  struct SPart {
    std::string m_sPlain{};
    std::shared_ptr<const std::string> m_pShared{};
    long m_nHolders = 0;
  };
  const auto s = [](const std::shared_ptr<const std::string>& bytes, long holders) { return SPart{"", bytes, holders}; };
  std::vector<SPart> narrow;
  std::vector<std::shared_ptr<const std::string>> columns;
  for (std::size_t i = 0; i < 60; ++i) {
    columns.push_back(shared(66000 + i, i));
  }
  for (int time = 0; time < 2; ++time) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      narrow.push_back(SPart{"column " + std::to_string(i), nullptr, 0});
      narrow.push_back(s(columns[i], 2));
    }
    narrow.push_back(SPart{p, nullptr, 0});
  }
  const struct {
    const char* name;
    std::vector<SPart> parts;
  } cases[] = {
      {"same bytes before", {{p}, s(whole, 2), {p}, s(whole, 2), {"end"}}},
      {"other bytes before", {{p}, s(whole, 2), {q}, s(whole, 2)}},
      {"at the start", {s(ragged, 2), {p}, s(ragged, 2), {"end"}}},
      {"short last block", {{p}, s(ragged, 2), {p}, s(ragged, 2), {"end"}}},
      {"too short to share", {{p}, s(small, 2), {p}, s(small, 2), {"end"}}},
      {"three holders", {{p}, s(whole, 3), {p}, s(whole, 3), {q}, s(whole, 3), {"end"}}},
      {"interleaved", {{p}, s(whole, 2), s(ragged, 2), {p}, s(whole, 2), s(ragged, 2), {"end"}}},
      {"back to back", {{p}, s(whole, 2), s(whole, 2), {"end"}}},
      {"held once", {{p}, s(whole, 1), {p}, s(ragged, 1)}},
      {"many short arrays", narrow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string expected;
    enum EMode { KEPT, READ_BACK, ALONE };
    std::string streams[3];
    // Each read back: where it was read, how long, and where the target
    // stood (where it is written again).
    struct SRead {
      std::uint64_t m_nFrom;
      std::size_t m_nCount;
      std::uint64_t m_nTo;
    };
    std::vector<SRead> reads;
    for (const EMode mode : {KEPT, READ_BACK, ALONE}) {
      const bool alone = mode == ALONE;
      std::ostringstream out;
      CParallelDeflater deflater(out, pool, kWorkbookDeflateLevel, kBlock);
      if (mode == READ_BACK) {
        // A repeat's run is read in pieces, each written before the next
        // is read.
        deflater.SetReadBack([&out, &reads, reader = ReaderOf(out)](std::uint64_t offset, char* bytes,
                                                                    std::size_t count) {
          reads.push_back({offset, count, static_cast<std::uint64_t>(out.str().size())});
          return reader(offset, bytes, count);
        });
      }
      for (const SPart& part : c.parts) {
        if (part.m_pShared) {
          ASSERT_TRUE(deflater.AppendShared(part.m_pShared, part.m_pShared->data(), part.m_pShared->size(),
                                            alone ? 1 : part.m_nHolders));
        } else {
          ASSERT_TRUE(Feed(deflater, part.m_sPlain, 4099));
        }
      }
      ASSERT_TRUE(deflater.Finish());
      EXPECT_EQ(deflater.GetBytesOut(), out.str().size());
      streams[mode] = out.str();
    }
    for (const SPart& part : c.parts) {
      expected += part.m_pShared ? *part.m_pShared : part.m_sPlain;
    }
    for (const EMode mode : {KEPT, READ_BACK, ALONE}) {
      EXPECT_EQ(Uncompressed(streams[mode], expected.size()), expected) << mode;
    }
    for (const EMode mode : {KEPT, READ_BACK}) {
      SCOPED_TRACE(mode);
      ExpectTheSameBlocks(streams[mode], streams[ALONE], expected.size());
    }
    const std::string& read = streams[READ_BACK];
    for (const SRead& each : reads) {
      ASSERT_LE(each.m_nTo + each.m_nCount, read.size());
      EXPECT_LE(each.m_nFrom + each.m_nCount, each.m_nTo);
      EXPECT_TRUE(read.compare(each.m_nTo, each.m_nCount, read, each.m_nFrom, each.m_nCount) == 0)
          << each.m_nFrom << " to " << each.m_nTo;
    }
    // Something is read back where shared bytes of blocks of their own
    // come again, and only there (shorter ones are put as a copy).
    constexpr std::size_t kShortestShared = std::size_t{1} << 16;
    const bool repeats = std::any_of(c.parts.begin(), c.parts.end(), [](const SPart& part) {
      return part.m_pShared && part.m_nHolders > 1 && part.m_pShared->size() >= kShortestShared;
    });
    EXPECT_EQ(!reads.empty(), repeats);
  }
}

// A target that cannot give back what it was written fails the stream at
// the repeat; the failure is never an ended stream.
TEST(ParallelDeflate, AFailedReadBackFailsTheStream) {
  task_manager::CThreadPool pool(2);
  const auto shared = std::make_shared<const std::string>(MakeWordText(300000));
  std::ostringstream out;
  CParallelDeflater deflater(out, pool, kWorkbookDeflateLevel, 40000);
  deflater.SetReadBack([](std::uint64_t, char*, std::size_t) { return false; });
  ASSERT_TRUE(deflater.AppendShared(shared, shared->data(), shared->size(), 2));
  const bool repeated = deflater.AppendShared(shared, shared->data(), shared->size(), 2);
  EXPECT_FALSE(repeated && deflater.Finish());
  EXPECT_TRUE(deflater.GetFreeRoom().empty());
}

// A target that takes only so many bytes.
class CShortTarget final : public std::streambuf {
 public:
  explicit CShortTarget(std::size_t room) : m_nRoom(room) {}

 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override {
    const std::streamsize taken = std::min<std::streamsize>(count, static_cast<std::streamsize>(m_nRoom));
    m_nRoom -= static_cast<std::size_t>(taken);
    return taken;
  }
  int_type overflow(int_type) override { return traits_type::eof(); }

 private:
  std::size_t m_nRoom;
};

TEST(ParallelDeflate, AFailedTargetFailsTheStream) {
  task_manager::CThreadPool pool(2);
  const std::string text = MakeWordText(200000);
  for (const std::size_t room : {std::size_t{0}, std::size_t{1000}, std::size_t{1} << 20}) {
    SCOPED_TRACE(room);
    CShortTarget target(room);
    std::ostream out(&target);
    CParallelDeflater deflater(out, pool, kWorkbookDeflateLevel, 10000);
    const bool fed = Feed(deflater, text, text.size());
    EXPECT_EQ(fed && deflater.Finish(), room > text.size());
  }
}

// A stream given up half-way drops its waiting blocks; the workers never
// touch what the writer freed.
TEST(ParallelDeflate, AStreamGivenUpLeavesTheWorkersSafe) {
  task_manager::CThreadPool pool(2);
  const std::string text = MakeWordText(500000);
  std::ostringstream out;
  {
    CParallelDeflater deflater(out, pool, kWorkbookDeflateLevel, 5000);
    EXPECT_TRUE(Feed(deflater, text, text.size()));
  }
  EXPECT_TRUE(pool.WaitUntilIdle(std::chrono::seconds(30)));
}

}  // namespace
}  // namespace utilities
