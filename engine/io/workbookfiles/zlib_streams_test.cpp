#include "engine/io/workbookfiles/zlib_streams.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/foundation/streams/parallel_deflate.h"
#include "engine/foundation/streams/stream_test_helpers.h"
#include "engine/foundation/threads/thread_pool.h"

namespace utilities {
namespace {

using stream_tests::MakeWordText;

// The workbook's deflater: blocks that reach back no further than their
// own start.
std::string DeflatedInBlocks(const std::string& bytes, std::size_t blockBytes) {
  task_manager::CThreadPool pool(3);
  std::ostringstream out;
  CParallelDeflater deflater(out, pool, kWorkbookDeflateLevel, blockBytes);
  for (std::size_t done = 0; done < bytes.size();) {
    const std::span<char> room = deflater.GetFreeRoom();
    const std::size_t part = std::min(room.size(), bytes.size() - done);
    std::memcpy(room.data(), bytes.data() + done, part);
    EXPECT_TRUE(deflater.Commit(part));
    done += part;
  }
  EXPECT_TRUE(deflater.Finish());
  return out.str();
}

// One zlib stream flushed every `flushEvery` bytes: a sync flush keeps the
// window (later blocks reach back before the flush), a full flush empties
// it. `full` tells for each flush which it is, in turn.
std::string DeflatedWithFlushes(const std::string& bytes, int level, std::size_t flushEvery,
                                const std::vector<bool>& full) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, level), Z_OK);
  std::string out;
  std::vector<char> piece(1 << 16);
  std::size_t flushes = 0;
  for (std::size_t done = 0;;) {
    const std::size_t part = std::min(flushEvery, bytes.size() - done);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + done));
    z.avail_in = static_cast<uInt>(part);
    done += part;
    const bool last = done == bytes.size();
    const int flush = last ? Z_FINISH : full.empty() || !full[flushes++ % full.size()] ? Z_SYNC_FLUSH : Z_FULL_FLUSH;
    int result = Z_OK;
    do {
      z.next_out = reinterpret_cast<Bytef*>(piece.data());
      z.avail_out = static_cast<uInt>(piece.size());
      result = deflate(&z, flush);
      out.append(piece.data(), piece.size() - z.avail_out);
    } while (z.avail_out == 0 || (last && result != Z_STREAM_END));
    if (last) {
      break;
    }
  }
  deflateEnd(&z);
  return out;
}

// What the buffer serves, read in pieces of `piece` bytes, and whether
// the stream ended exactly; a stream of "x" follows the block in the
// source and must be left there.
struct SInflated {
  std::string m_sBytes;
  bool m_bEndedExactly = false;
  bool m_bSourceAfterBlock = false;
};

SInflated Inflate(const std::string& stream, std::uint64_t outputLength, std::size_t piece) {
  std::istringstream source(stream + "x");
  SInflated inflated;
  {
    CInflatingStreambuf inflater(source, stream.size(), outputLength);
    std::vector<char> part(piece);
    for (;;) {
      const std::streamsize read = inflater.sgetn(part.data(), static_cast<std::streamsize>(part.size()));
      if (read <= 0) {
        break;
      }
      inflated.m_sBytes.append(part.data(), static_cast<std::size_t>(read));
    }
    inflated.m_bEndedExactly = inflater.EndedExactly();
  }
  inflated.m_bSourceAfterBlock = source.get() == 'x';
  return inflated;
}

// Streams whose blocks can be inflated side by side and streams whose
// blocks reach back before their flush, and both mixed, at every size
// from none to many segments: the same bytes as plain zlib, whatever the
// reader's pieces. Stored blocks (level 0) hold the sync flush's own
// bytes inside their data, and a whole stream of blocks, so that places
// that look like a block start are not.
TEST(InflatingStreambuf, InflatesEveryKindOfStreamToItsBytes) {
  // Inside stored blocks, a stream of small blocks: from a place inside
  // it that looks like a block start, its own blocks inflate without a
  // fault, to other bytes.
  const std::string innerStream = DeflatedInBlocks(MakeWordText(2000000, 3), 700);
  std::string flushLike;
  for (int i = 0; i < 300000; ++i) {
    flushLike += i % 3 == 0 ? std::string("\0\0\xff\xff", 4) : MakeWordText(7, static_cast<std::uint32_t>(i));
  }
  const struct {
    const char* name;
    std::string text;
    std::string stream;
  } cases[] = {
      {"blocks, empty", "", DeflatedInBlocks("", 40000)},
      {"blocks, one byte", "s", DeflatedInBlocks("s", 40000)},
      {"blocks, one block", MakeWordText(39999), DeflatedInBlocks(MakeWordText(39999), 40000)},
      {"blocks, many", MakeWordText(3000017), DeflatedInBlocks(MakeWordText(3000017), 40000)},
      {"blocks, tiny", MakeWordText(700001), DeflatedInBlocks(MakeWordText(700001), 700)},
      {"blocks, large", MakeWordText(9000000), DeflatedInBlocks(MakeWordText(9000000), std::size_t{1} << 18)},
      {"sync flushes reaching back", MakeWordText(3000017), DeflatedWithFlushes(MakeWordText(3000017), 4, 40000, {})},
      {"sync and full flushes", MakeWordText(3000017), DeflatedWithFlushes(MakeWordText(3000017), 4, 40000, {true, false, false})},
      {"one call", MakeWordText(3000017), DeflatedWithFlushes(MakeWordText(3000017), 6, 3000017, {})},
      {"stored blocks holding flush bytes", flushLike, DeflatedWithFlushes(flushLike, 0, 100000, {true, false})},
      {"stored blocks holding a stream of blocks", innerStream, DeflatedWithFlushes(innerStream, 0, 1 << 20, {})},
      {"compressed blocks holding flush bytes", flushLike, DeflatedInBlocks(flushLike, 50000)},
  };
  for (const auto& c : cases) {
    for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{4097}}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
      const SInflated inflated = Inflate(c.stream, c.text.size(), piece);
      EXPECT_TRUE(inflated.m_sBytes == c.text) << inflated.m_sBytes.size() << " of " << c.text.size();
      EXPECT_TRUE(inflated.m_bEndedExactly);
      EXPECT_TRUE(inflated.m_bSourceAfterBlock);
    }
    SCOPED_TRACE(c.name);
    std::istringstream source(c.stream);
    std::string exact(c.text.size(), '\0');
    EXPECT_TRUE(InflateExactly(source, c.stream.size(), exact.data(), exact.size()));
    EXPECT_TRUE(exact == c.text);
  }
}

// Damage anywhere (the header, a block's bytes, the bytes that end a
// flush, the check), a stream cut at a block start, and lengths that do
// not fit it: never ended exactly, never more bytes than allowed, on the
// stream inflated side by side as on the one inflated in order.
TEST(InflatingStreambuf, DamagedStreamsNeverEndExactly) {
  const std::string text = MakeWordText(2000000);
  for (const bool inBlocks : {true, false}) {
    const std::string stream =
        inBlocks ? DeflatedInBlocks(text, 40000) : DeflatedWithFlushes(text, 4, 40000, {});
    const std::size_t flushEnd = stream.find(std::string("\0\0\xff\xff", 4), stream.size() / 2) + 4;
    ASSERT_GT(flushEnd, stream.size() / 2);
    const auto flipped = [&stream](std::size_t offset, char mask) {
      std::string bytes = stream;
      bytes[offset] = static_cast<char>(bytes[offset] ^ mask);
      return bytes;
    };
    // The flag set, the header's check bits made right again.
    std::string withDictionaryFlag = stream;
    const unsigned flags = (static_cast<unsigned char>(stream[1]) | 0x20u) & 0xE0u;
    const unsigned first = static_cast<unsigned char>(stream[0]) * 256u + flags;
    withDictionaryFlag[1] = static_cast<char>(flags + (31 - first % 31) % 31);
    // Bytes between the end of the deflate data and the check.
    const std::string afterTheEnd = stream.substr(0, stream.size() - 4) + "ab" + stream.substr(stream.size() - 4);
    const struct {
      const char* name;
      std::string stream;
      std::uint64_t length;
    } cases[] = {
        {"header", flipped(0, 0x0F), text.size()},
        {"bytes after the last block", afterTheEnd, text.size()},
        {"dictionary flag", withDictionaryFlag, text.size()},
        {"first block", flipped(9, 0x10), text.size()},
        {"middle block", flipped(stream.size() / 2 + 3, 0x01), text.size()},
        {"last block", flipped(stream.size() - 9, 0x40), text.size()},
        {"a flush's end", flipped(flushEnd - 1, 0x01), text.size()},
        {"after a flush", flipped(flushEnd, 0x80), text.size()},
        {"check", flipped(stream.size() - 1, 0x01), text.size()},
        {"cut at a block start", stream.substr(0, flushEnd), text.size()},
        {"cut in the check", stream.substr(0, stream.size() - 2), text.size()},
        {"only the header", stream.substr(0, 2), text.size()},
        {"output one short", stream, text.size() - 1},
        {"output one long", stream, text.size() + 1},
        {"output none", stream, 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(inBlocks ? "blocks, " : "one stream, ") + c.name);
      const SInflated inflated = Inflate(c.stream, c.length, 1 << 16);
      EXPECT_FALSE(inflated.m_bEndedExactly);
      EXPECT_LE(inflated.m_sBytes.size(), c.length);
      std::istringstream source(c.stream);
      std::string exact(c.length, '\0');
      EXPECT_FALSE(InflateExactly(source, c.stream.size(), exact.data(), exact.size()));
    }
  }
}

// A reader that stops early or seeks to the end leaves the threads safe:
// the buffer goes while segments are still being inflated.
TEST(InflatingStreambuf, AReaderGivingUpEarlyIsSafe) {
  const std::string text = MakeWordText(6000000);
  const std::string stream = DeflatedInBlocks(text, 40000);
  for (const std::size_t stop : {std::size_t{0}, std::size_t{1}, std::size_t{300000}}) {
    SCOPED_TRACE(stop);
    std::istringstream source(stream);
    CInflatingStreambuf inflater(source, stream.size(), text.size());
    std::string start(stop, '\0');
    EXPECT_EQ(inflater.sgetn(start.data(), static_cast<std::streamsize>(stop)), static_cast<std::streamsize>(stop));
    EXPECT_EQ(start, text.substr(0, stop));
    EXPECT_EQ(inflater.pubseekoff(0, std::ios_base::end, std::ios_base::in),
              static_cast<std::streamoff>(text.size()));
  }
}

}  // namespace
}  // namespace utilities
