#include "engine/foundation/streams/packed_bytes.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/foundation/archives/archive_schema.h"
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


std::vector<float> MakeValues(std::size_t count, float seed) {
  std::vector<float> values(count);
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = seed + static_cast<float>(i % 977) * 0.25f;
  }
  return values;
}

// A record as a frame's: a text, value arrays and a text; the arrays are
// read shared, the way a column reads its values. `stopAfter` arrays are
// read before the reader gives up (throws), or stops (returns) when
// `stopQuietly`.
struct SRecordReader {
  std::size_t m_nStopAfter = ~std::size_t{0};
  bool m_bStopQuietly = false;
  std::vector<std::shared_ptr<std::vector<float>>> m_apRead;

  void operator()(std::istream& stream) {
    CBinaryInputArchive ar(stream);
    std::string text;
    LoadArchiveText(ar, text);
    const std::uint64_t count = LoadArchiveCount(ar, sizeof(std::uint64_t));
    for (std::uint64_t i = 0; i < count; ++i) {
      if (i == m_nStopAfter) {
        if (m_bStopQuietly) {
          return;
        }
        throw std::runtime_error("a record this reader does not know");
      }
      m_apRead.push_back(LoadSharedFloatValues(ar));
    }
    LoadArchiveText(ar, text);
  }
};

std::string RecordOf(const std::vector<std::vector<float>>& arrays) {
  std::string record;
  aeolyx_engine_lib::testing::AppendText(record, "frame");
  aeolyx_engine_lib::testing::AppendBytes(record, static_cast<std::uint64_t>(arrays.size()));
  for (const std::vector<float>& values : arrays) {
    aeolyx_engine_lib::testing::AppendBytes(record, static_cast<std::uint64_t>(values.size()));
    record.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
  }
  aeolyx_engine_lib::testing::AppendText(record, "end of the frame");
  return record;
}

// The record stored as packed bytes between two other values of an
// archive, read back with the offered arrays; the value after it must
// follow.
CPackedBytes LoadRecordedBetween(const std::string& record, std::vector<std::shared_ptr<std::vector<float>>> offered,
                                 SRecordReader& reader, std::uint64_t fewestShared = 1) {
  std::string archive;
  aeolyx_engine_lib::testing::AppendBytes(archive, std::uint32_t{7});
  aeolyx_engine_lib::testing::AppendText(archive, record);
  aeolyx_engine_lib::testing::AppendBytes(archive, std::uint32_t{9});
  std::stringstream stream(archive);
  CBinaryInputArchive ar(stream);
  ar.GetOfferedValues() = std::move(offered);
  std::uint32_t before = 0;
  std::uint32_t after = 0;
  ar(before);
  CPackedBytes packed;
  packed.LoadRecorded(ar, fewestShared, std::ref(reader));
  ar(after);
  EXPECT_EQ(before, 7u);
  EXPECT_EQ(after, 9u);
  return packed;
}

// A record read as it comes keeps the bytes it was read from exactly,
// whether the reader reads it all, gives up or stops early, and holds
// each array once: an array equal to an offered one is that array (one
// smaller than the bytes that pick the match, one larger than the blocks
// it is compared in), one that differs from it early or late, or that
// none matches, is its own, and a later equal one shares it.
TEST(PackedBytes, ARecordReadAsItComesKeepsItsBytesAndSharesEqualArrays) {
  const auto small = std::make_shared<std::vector<float>>(MakeValues(10, 1.0f));
  const auto large = std::make_shared<std::vector<float>>(MakeValues(100003, 2.0f));
  std::vector<float> early = *large;
  early[5] = -1.0f;
  std::vector<float> late = *large;
  late[90000] = -1.0f;
  const std::vector<float> unoffered = MakeValues(70000, 3.0f);
  const std::vector<std::vector<float>> arrays = {*small, *large, early, late, unoffered, unoffered, {}};
  const std::string record = RecordOf(arrays);
  const std::vector<std::uint8_t> bytes(record.begin(), record.end());

  const struct {
    const char* name;
    std::size_t stopAfter;
    bool quietly;
  } cases[] = {
      {"read whole", ~std::size_t{0}, false},
      {"reader gives up", 3, true},
      {"reader fails", 3, false},
      {"reader fails at once", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SRecordReader reader{c.stopAfter, c.quietly, {}};
    const CPackedBytes packed = LoadRecordedBetween(record, {small, large}, reader);
    EXPECT_EQ(packed.GetSize(), bytes.size());
    EXPECT_EQ(packed.Unpack(), bytes);
    EXPECT_TRUE(packed == CPackedBytes(bytes));
    ASSERT_EQ(reader.m_apRead.size(), std::min(c.stopAfter, arrays.size()));
    for (std::size_t i = 0; i < reader.m_apRead.size(); ++i) {
      EXPECT_EQ(*reader.m_apRead[i], arrays[i]) << i;
    }
    if (reader.m_apRead.size() == arrays.size()) {
      EXPECT_EQ(reader.m_apRead[0], small);
      EXPECT_EQ(reader.m_apRead[1], large);
      EXPECT_NE(reader.m_apRead[2], large);
      EXPECT_NE(reader.m_apRead[3], large);
      EXPECT_EQ(reader.m_apRead[5], reader.m_apRead[4]);
      // The bytes hold the arrays the reader got, and copies of the rest.
      EXPECT_LT(packed.GetHeldBytes(), 200u);
      reader.m_apRead.clear();
      EXPECT_EQ(large.use_count(), 2);
    }
  }
}

// Read from composed bytes, a value array handed over as one is that array
// itself, shared, as often as it comes; the bytes of an owner of another
// kind, and an array too small to be shared, are read as copies of their
// values. The reader reads on after each, and the bytes are those written.
TEST(PackedBytes, AValueArrayReadFromComposedBytesIsTheArrayItself) {
  const auto large = std::make_shared<std::vector<float>>(MakeValues(50000, 1.0f));
  const auto small = std::make_shared<std::vector<float>>(MakeValues(100, 2.0f));
  const std::vector<float> other = MakeValues(20000, 3.0f);
  const auto* first = reinterpret_cast<const std::uint8_t*>(other.data());
  const auto otherBytes =
      std::make_shared<const std::vector<std::uint8_t>>(first, first + other.size() * sizeof(float));
  const CPackedBytes packed = CPackedBytes::Compose([&](std::ostream& stream) {
    auto* target = dynamic_cast<ISharedBytesTarget*>(stream.rdbuf());
    ASSERT_NE(target, nullptr);
    const auto put = [&stream](const std::string& bytes) {
      stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    const auto count = [&put](std::size_t values) {
      std::string bytes;
      aeolyx_engine_lib::testing::AppendBytes(bytes, static_cast<std::uint64_t>(values));
      put(bytes);
    };
    std::string head;
    aeolyx_engine_lib::testing::AppendText(head, "frame");
    aeolyx_engine_lib::testing::AppendBytes(head, std::uint64_t{4});
    put(head);
    for (const auto& values : {large, small}) {
      count(values->size());
      ASSERT_TRUE(target->PutSharedValues(values, values.use_count()));
    }
    count(other.size());
    ASSERT_TRUE(target->PutShared(otherBytes, reinterpret_cast<const char*>(otherBytes->data()), otherBytes->size(),
                                  otherBytes.use_count()));
    count(large->size());
    ASSERT_TRUE(target->PutSharedValues(large, large.use_count()));
    std::string tail;
    aeolyx_engine_lib::testing::AppendText(tail, "end of the frame");
    put(tail);
  });
  const std::string record = RecordOf({*large, *small, other, *large});
  EXPECT_EQ(packed.Unpack(), std::vector<std::uint8_t>(record.begin(), record.end()));

  SRecordReader reader;
  packed.Read(std::ref(reader));
  ASSERT_EQ(reader.m_apRead.size(), 4u);
  EXPECT_EQ(reader.m_apRead[0], large);
  EXPECT_EQ(reader.m_apRead[3], large);
  EXPECT_NE(reader.m_apRead[1], small);
  EXPECT_EQ(*reader.m_apRead[1], *small);
  EXPECT_EQ(*reader.m_apRead[2], other);
  EXPECT_NE(static_cast<const void*>(reader.m_apRead[2]->data()), static_cast<const void*>(otherBytes->data()));
}

// Bytes fewer than the least to share are held as they are; a source
// that ends within the record fails.
TEST(PackedBytes, ARecordReadAsItComesSmallOrCut) {
  const auto large = std::make_shared<std::vector<float>>(MakeValues(5000, 2.0f));
  const std::string record = RecordOf({*large});
  SRecordReader reader;
  const CPackedBytes plain = LoadRecordedBetween(record, {large}, reader, record.size() + 1);
  EXPECT_EQ(plain.GetHeldBytes(), record.size());
  EXPECT_TRUE(reader.m_apRead.empty());

  std::string archive;
  aeolyx_engine_lib::testing::AppendText(archive, record);
  for (const std::size_t cut : {std::size_t{12}, archive.size() / 2, archive.size() - 1}) {
    SCOPED_TRACE(cut);
    std::stringstream stream(archive.substr(0, cut));
    CBinaryInputArchive ar(stream);
    CPackedBytes packed;
    SRecordReader cutReader;
    EXPECT_ANY_THROW(packed.LoadRecorded(ar, 1, std::ref(cutReader)));
  }
}

// Bytes of a copy, the array's count, then a float array handed over with
// its owner, then another copy: as a frame's record of one column kept for
// undo. `count` is the length the record gives (the array's by default).
CPackedBytes ComposedAround(const std::shared_ptr<std::vector<float>>& values, const std::string& before,
                            std::optional<std::uint64_t> count = std::nullopt) {
  return CPackedBytes::Compose([&](std::ostream& stream) {
    auto* target = dynamic_cast<ISharedBytesTarget*>(stream.rdbuf());
    ASSERT_NE(target, nullptr);
    stream << before;
    const std::uint64_t recorded = count.value_or(values->size());
    stream.write(reinterpret_cast<const char*>(&recorded), sizeof(recorded));
    ASSERT_TRUE(target->PutShared(values, reinterpret_cast<const char*>(values->data()),
                                  values->size() * sizeof(float), values.use_count()));
    stream << "after";
  });
}

// Written as pieces, an array the archive wrote before (the frame's) is a
// reference, an array met first is written once and referred to by the
// next record holding it; plain bytes stay bytes. Read back, each gives
// the same bytes, the references are the offered arrays themselves and
// the second record shares the array the first one read.
TEST(PackedBytes, PiecesReferToArraysWrittenBefore) {
  const auto frames = std::make_shared<std::vector<float>>(MakeValues(50000, 1.0f));
  const auto older = std::make_shared<std::vector<float>>(MakeValues(40000, 2.0f));
  const CPackedBytes records[] = {ComposedAround(frames, "first"), ComposedAround(older, "second"),
                                  ComposedAround(older, "third"), CPackedBytes(MakeBytes(300))};
  std::stringstream stream;
  {
    CBinaryOutputArchive ar(stream, true);
    ar.GetWrittenValues().push_back(
        {frames.get(), reinterpret_cast<const char*>(frames->data()), frames->size() * sizeof(float)});
    for (const CPackedBytes& record : records) {
      record.SaveReferring(ar);
    }
  }
  const std::string archive = stream.str();
  // The older array once, the frame's not at all.
  EXPECT_GT(archive.size(), older->size() * sizeof(float));
  EXPECT_LT(archive.size(), older->size() * sizeof(float) + 600);

  const auto offered = std::make_shared<std::vector<float>>(*frames);
  CBinaryInputArchive ar(stream);
  ar.GetOfferedValues().push_back(offered);
  CPackedBytes read[4];
  for (std::size_t i = 0; i < 4; ++i) {
    read[i].LoadReferring(ar);
    EXPECT_TRUE(read[i] == records[i]) << i;
    EXPECT_EQ(read[i].Unpack(), records[i].Unpack()) << i;
  }
  EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());
  EXPECT_EQ(offered.use_count(), 2 + 1);  // the test, the archive, the first record
  ASSERT_EQ(ar.GetOfferedValues().size(), 2u);
  EXPECT_EQ(ar.GetOfferedValues()[1].use_count(), 1 + 2);  // the archive, the two records
  EXPECT_EQ(*ar.GetOfferedValues()[1], *older);
  EXPECT_LT(read[2].GetHeldBytes(), 100u);
  EXPECT_EQ(read[3].GetHeldBytes(), 300u);
}

// Pieces that cannot be what was written are refused as damage: a place
// the archive does not offer, a kind unknown, pieces longer or shorter
// than the stored total, and bytes that end early.
TEST(PackedBytes, DamagedPiecesAreRefused) {
  using aeolyx_engine_lib::testing::AppendBytes;
  const auto pieces = [](std::uint64_t total, std::uint8_t kind, std::uint64_t count, const std::string& bytes) {
    std::string archive;
    AppendBytes(archive, total);
    AppendBytes(archive, std::uint64_t{1});
    AppendBytes(archive, kind);
    AppendBytes(archive, count);
    return archive + bytes;
  };
  const struct {
    const char* name;
    std::string archive;
  } cases[] = {
      {"a place not offered", pieces(4, 2, 1, "")},
      {"an unknown kind", pieces(4, 7, 4, "abcd")},
      {"longer than the total", pieces(3, 0, 4, "abcd")},
      {"shorter than the total", pieces(5, 0, 4, "abcd")},
      {"cut within the bytes", pieces(4, 0, 4, "ab")},
      {"cut within the values", pieces(8, 1, 2, "abcd")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::stringstream stream(c.archive);
    CBinaryInputArchive ar(stream);
    ar.GetOfferedValues().push_back(std::make_shared<std::vector<float>>(4));
    CPackedBytes packed;
    EXPECT_ANY_THROW(packed.LoadReferring(ar));
  }
}

// An array, written out or referred to, of another length than the count
// its record gives before it, with the bytes after it cut or padded so that
// the pieces still add up to the total, is refused when it is read, not
// when the record is read back for an undo; the lengths that agree read.
TEST(PackedBytes, AnArrayOfAnotherLengthThanItsRecordGivesIsRefused) {
  const auto frames = std::make_shared<std::vector<float>>(MakeValues(5000, 1.0f));
  const auto older = std::make_shared<std::vector<float>>(MakeValues(4000, 2.0f));
  const struct {
    const char* name;
    std::shared_ptr<std::vector<float>> values;
    std::uint64_t count;
    bool refused;
  } cases[] = {
      {"a reference, as long as its count", frames, 5000, false},
      {"values, as long as their count", older, 4000, false},
      {"a reference to a longer array", frames, 4999, true},
      {"a reference to a shorter array", frames, 5001, true},
      {"values longer than their count", older, 3000, true},
      {"values shorter than their count", older, 4001, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CPackedBytes record = ComposedAround(c.values, "record", c.count);
    std::stringstream stream;
    {
      CBinaryOutputArchive ar(stream, true);
      ar.GetWrittenValues().push_back(
          {frames.get(), reinterpret_cast<const char*>(frames->data()), frames->size() * sizeof(float)});
      record.SaveReferring(ar);
    }
    CBinaryInputArchive ar(stream);
    ar.GetOfferedValues().push_back(std::make_shared<std::vector<float>>(*frames));
    CPackedBytes read;
    if (c.refused) {
      EXPECT_THROW(read.LoadReferring(ar), cereal::Exception);
    } else {
      read.LoadReferring(ar);
      EXPECT_TRUE(read == record);
    }
  }
}

}  // namespace
}  // namespace utilities
