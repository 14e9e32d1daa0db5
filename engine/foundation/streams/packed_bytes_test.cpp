#include "engine/foundation/streams/packed_bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <istream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/streams/deflating_streambuf.h"
#include "engine/foundation/threads/thread_pool.h"

namespace utilities {
namespace {

// Bytes that compress somewhat, as a frame's records do.
std::vector<std::uint8_t> MakeBytes(std::size_t length) {
  std::vector<std::uint8_t> bytes(length);
  std::uint32_t random = 11;
  for (std::size_t i = 0; i < length; ++i) {
    random = random * 1664525u + 1013904223u;
    bytes[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 0x41 : (random >> 24) % 23);
  }
  return bytes;
}

CPackedBytes Deflated(const std::vector<std::uint8_t>& bytes) {
  return CPackedBytes::Deflate([&bytes](std::ostream& stream) {
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  });
}

// Nothing, one byte, less than a block, several blocks and a short last
// one.
TEST(PackedBytes, DeflatedBytesGiveBackWhatWasWritten) {
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{4099},
                                   3 * kWorkbookDeflateBlockBytes + 17}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> bytes = MakeBytes(length);
    const CPackedBytes deflated = Deflated(bytes);
    const CPackedBytes plain(bytes);
    EXPECT_TRUE(deflated.IsDeflated());
    EXPECT_EQ(deflated.GetSize(), length);
    EXPECT_EQ(deflated.IsEmpty(), length == 0);
    EXPECT_EQ(deflated.Unpack(), bytes);
    EXPECT_TRUE(deflated == CPackedBytes(bytes));
    // Read as the binary input archive reads: the end measured, then a few
    // single bytes and one large read.
    for (const CPackedBytes* packed : {&deflated, static_cast<const CPackedBytes*>(&plain)}) {
      packed->Read([&bytes](std::istream& stream) {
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
      });
    }
    const CPackedBytes copy = deflated;
    EXPECT_TRUE(copy == deflated);
    if (length > kWorkbookDeflateBlockBytes) {
      EXPECT_LT(deflated.GetHeldBytes(), length * 3 / 4);
    }
  }
  std::vector<std::uint8_t> other = MakeBytes(4099);
  other[4000] ^= 1;
  EXPECT_FALSE(Deflated(MakeBytes(4099)) == Deflated(other));
  EXPECT_FALSE(Deflated(MakeBytes(4099)) == CPackedBytes(MakeBytes(4098)));
}

// The writer never waits for a pool: with every worker of both pools
// held, the deflation returns, the first readers (two threads at once, on
// copies) compress the blocks themselves, and bytes dropped unread leave
// their blocks undone.
TEST(PackedBytes, DeflationGoesOnInTheBackgroundUntilRead) {
  std::promise<void> open;
  const std::shared_future<void> gate = open.get_future().share();
  std::atomic<std::uint32_t> held{0};
  std::uint32_t workers = 0;
  for (task_manager::CThreadPool* pool : {&task_manager::g_ThreadPool, &task_manager::g_BackgroundPool}) {
    for (std::uint32_t i = 0; i < pool->GetWorkerCount(); ++i, ++workers) {
      pool->AddJob([&held, gate] {
        ++held;
        gate.wait();
      });
    }
  }
  while (held < workers) {
    std::this_thread::yield();
  }
  const std::vector<std::uint8_t> bytes = MakeBytes(5 * kWorkbookDeflateBlockBytes + 99);
  const CPackedBytes deflated = Deflated(bytes);
  const CPackedBytes copy = deflated;
  EXPECT_EQ(deflated.GetSize(), bytes.size());
  { const CPackedBytes dropped = Deflated(MakeBytes(3 * kWorkbookDeflateBlockBytes)); }
  std::vector<std::uint8_t> other;
  std::thread reader([&copy, &other] { other = copy.Unpack(); });
  EXPECT_EQ(deflated.Unpack(), bytes);
  reader.join();
  EXPECT_EQ(other, bytes);
  EXPECT_LT(deflated.GetHeldBytes(), bytes.size() * 3 / 4);
  open.set_value();
  EXPECT_TRUE(task_manager::g_ThreadPool.WaitUntilIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(task_manager::g_BackgroundPool.WaitUntilIdle(std::chrono::seconds(10)));
}

// Written to a plain archive, deflated bytes are the bytes themselves; a
// compressing archive takes them in whole, in the middle of a block and
// twice in a row, and plain zlib inflates the stream to the same archive.
TEST(PackedBytes, StoredAsTheBytesThemselves) {
  for (const std::size_t length : {std::size_t{0}, std::size_t{5}, std::size_t{700001}}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> bytes = MakeBytes(length);
    const CPackedBytes plain(bytes);
    const CPackedBytes deflated = Deflated(bytes);
    const std::string expected = aeolyx_engine_lib::testing::SaveBinary(plain);
    EXPECT_EQ(aeolyx_engine_lib::testing::SaveBinary(deflated), expected);

    const std::string before(12345, 'b');
    const std::string after(70001, 'a');
    const std::string whole = before + expected + expected + after;
    std::ostringstream file;
    CDeflatingStreambuf buffer(file, 40000);
    {
      std::ostream stream(&buffer);
      CBinaryOutputArchive ar(stream, true);
      ar(cereal::binary_data(before.data(), before.size()));
      deflated.save(ar);
      deflated.save(ar);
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
    EXPECT_FALSE(read.IsDeflated());
    EXPECT_TRUE(read == deflated);
  }
}

}  // namespace
}  // namespace utilities
