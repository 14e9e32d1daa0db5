/*
 * Reads and writes the counted blocks of the binary records: a 64-bit count, then the raw elements
 * or characters. The loads get their counts from LoadArchiveCount, which weighs them against the
 * end of the stream as measured once in the constructor. The helpers take cereal's archive types
 * and look for the program's adapters with dynamic_cast, so a plain archive gets default answers.
 * The shared float functions also ask the stream's buffer whether it takes or gives whole arrays
 * itself.
 */
#include "engine/foundation/archives/binary_archives.h"

#include "engine/foundation/archives/archive_schema.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "engine/foundation/streams/shared_bytes_target.h"
#include "engine/foundation/streams/shared_values_source.h"
#include "engine/foundation/system/general_exception.h"
#include "platform/memory_advice.h"

namespace utilities {
namespace {

// Floats read per block when the stream's end is unknown (16 MB); other
// values in blocks of the same bytes.
constexpr std::size_t kValueBlock = std::size_t{1} << 22;
// The pages of a large block whose length is known are made present in
// stretches of this many bytes.
constexpr std::size_t kPreparedBytes = std::size_t{1} << 23;

void ThrowDamaged() { throw callbacks::general_exception("ERROR_LFO_AEOLYX_DAMAGED"); }

}  // namespace

// Finds the end by seeking there and back, and keeps it as an absolute position. When the stream
// gives no position, m_iEnd stays at -1 and the counts read later go unchecked.
CBinaryInputArchive::CBinaryInputArchive(std::istream& stream) : cereal::BinaryInputArchive(stream), m_pStream(&stream) {
  const std::istream::pos_type position = stream.tellg();
  if (position == std::istream::pos_type(-1)) {
    stream.clear();
    return;
  }
  if (stream.seekg(0, std::ios_base::end)) {
    m_iEnd = static_cast<std::int64_t>(stream.tellg());
  }
  // clear() has to come before seekg: a failed seek to the end leaves failbit set, and seekg does
  // nothing on a failed stream, so reading would not resume at the old position.
  stream.clear();
  stream.seekg(position);
}

// The position is asked for at each call, since reads move it: with the end at 20 and the position
// at 12, 8 bytes remain.
std::int64_t CBinaryInputArchive::GetRemainingBytes() const {
  if (m_iEnd < 0) {
    return -1;
  }
  const std::istream::pos_type position = m_pStream->tellg();
  if (position == std::istream::pos_type(-1)) {
    return -1;
  }
  return std::max<std::int64_t>(0, m_iEnd - static_cast<std::int64_t>(position));
}

std::streambuf* CBinaryOutputArchive::GetBuffer() const { return m_pStream->rdbuf(); }

std::streambuf* CBinaryInputArchive::GetBuffer() const { return m_pStream->rdbuf(); }

bool ArchiveIncludesValues(const cereal::BinaryOutputArchive& ar) {
  const auto* adapter = dynamic_cast<const CBinaryOutputArchive*>(&ar);
  return adapter == nullptr || adapter->IncludesValues();
}

void SetArchiveWorkbookSchema(cereal::BinaryInputArchive& ar, std::uint16_t schema) {
  if (auto* adapter = dynamic_cast<CBinaryInputArchive*>(&ar)) {
    adapter->SetWorkbookSchema(schema);
  }
}

std::uint16_t GetArchiveWorkbookSchema(const cereal::BinaryInputArchive& ar, std::uint16_t unknown) {
  const auto* adapter = dynamic_cast<const CBinaryInputArchive*>(&ar);
  return adapter != nullptr && adapter->GetWorkbookSchema() >= 0 ? static_cast<std::uint16_t>(adapter->GetWorkbookSchema())
                                                                 : unknown;
}

std::uint64_t LoadArchiveCount(cereal::BinaryInputArchive& ar, std::uint64_t minimumElementBytes) {
  std::uint64_t count = 0;
  ar(count);
  const auto* adapter = dynamic_cast<const CBinaryInputArchive*>(&ar);
  const std::int64_t remaining = adapter != nullptr ? adapter->GetRemainingBytes() : -1;
  // The limit is a quotient because count * minimumElementBytes could overflow and pass. With 8
  // bytes left and 4-byte elements it is 2, so a count of 3 is refused. A minimum of 0 turns the
  // check off, which also avoids a division by zero.
  if (remaining >= 0 && minimumElementBytes > 0 &&
      count > static_cast<std::uint64_t>(remaining) / minimumElementBytes) {
    ThrowDamaged();
  }
  return count;
}

void LoadArchiveText(cereal::BinaryInputArchive& ar, std::string& text) {
  const std::uint64_t length = LoadArchiveCount(ar, 1);
  if (length > text.max_size()) {
    ThrowDamaged();
  }
  text.resize(static_cast<std::size_t>(length));
  ar(cereal::binary_data(text.data(), text.size()));
}

std::vector<std::string> LoadArchiveTextList(cereal::BinaryInputArchive& ar) {
  // Each text takes at least its 64-bit length.
  const std::uint64_t count = LoadArchiveCount(ar, sizeof(std::uint64_t));
  std::vector<std::string> texts(static_cast<std::size_t>(count));
  for (std::string& text : texts) {
    LoadArchiveText(ar, text);
  }
  return texts;
}

namespace {

template <typename TValue>
void SaveValues(cereal::BinaryOutputArchive& ar, const std::vector<TValue>& values) {
  ar(static_cast<std::uint64_t>(values.size()));
  ar(cereal::binary_data(values.data(), values.size() * sizeof(TValue)));
}

template <typename TValue>
void LoadValues(cereal::BinaryInputArchive& ar, std::vector<TValue>& values) {
  const std::uint64_t count = LoadArchiveCount(ar, sizeof(TValue));
  if (count > values.max_size()) {
    ThrowDamaged();
  }
  const auto* adapter = dynamic_cast<const CBinaryInputArchive*>(&ar);
  if (adapter != nullptr && adapter->GetRemainingBytes() >= 0) {
    // Reserving the whole count keeps the block in one place: PrepareLargeWrite is given memory
    // past size(), which must already belong to the vector, and the resizes below then never move
    // it.
    values.reserve(static_cast<std::size_t>(count));
    // A stretch at a time, each read just after its pages are made present:
    // a stream that inflates its bytes on other threads goes on with them
    // meanwhile instead of waiting for the pages of the whole block.
    constexpr std::size_t kStretch = kPreparedBytes / sizeof(TValue);
    // For 4-byte floats a stretch is 8,388,608 / 4 = 2,097,152 values, so a count of 2,097,153
    // takes two passes, the second for one value.
    for (std::size_t done = 0; done < count;) {
      const std::size_t part = std::min<std::size_t>(kStretch, static_cast<std::size_t>(count) - done);
      platform::PrepareLargeWrite(values.data() + done, part * sizeof(TValue));
      values.resize(done + part);
      ar(cereal::binary_data(values.data() + done, part * sizeof(TValue)));
      done += part;
    }
    return;
  }
  // Without a known end the vector grows only as blocks arrive, so a false count fails at the end
  // of the data with at most one block sized in vain. A block is 4,194,304 floats or 16,777,216
  // bytes.
  constexpr std::size_t kBlock = kValueBlock * sizeof(float) / sizeof(TValue);
  values.clear();
  std::size_t done = 0;
  while (done < count) {
    const std::size_t block = std::min<std::size_t>(kBlock, static_cast<std::size_t>(count) - done);
    values.resize(done + block);
    ar(cereal::binary_data(values.data() + done, block * sizeof(TValue)));
    done += block;
  }
}

}  // namespace

void SaveFloatValues(cereal::BinaryOutputArchive& ar, const std::vector<float>& values) { SaveValues(ar, values); }

void SaveSharedFloatValues(cereal::BinaryOutputArchive& ar, const std::shared_ptr<const std::vector<float>>& values,
                           long holders) {
  const auto* adapter = dynamic_cast<const CBinaryOutputArchive*>(&ar);
  auto* target = adapter != nullptr ? dynamic_cast<ISharedBytesTarget*>(adapter->GetBuffer()) : nullptr;
  if (target == nullptr) {
    SaveValues(ar, *values);
    return;
  }
  // The count goes through the archive and the values straight to its buffer; cereal's binary
  // archive writes to that same buffer without holding bytes back, so the two stay in order.
  // `values` must not be null on either path.
  ar(static_cast<std::uint64_t>(values->size()));
  if (!target->PutSharedValues(values, holders)) {
    throw cereal::Exception("Failed to write " + std::to_string(values->size() * sizeof(float)) +
                            " bytes to output stream!");
  }
}

void LoadFloatValues(cereal::BinaryInputArchive& ar, std::vector<float>& values) { LoadValues(ar, values); }

std::shared_ptr<std::vector<float>> LoadSharedFloatValues(cereal::BinaryInputArchive& ar) {
  const auto* adapter = dynamic_cast<const CBinaryInputArchive*>(&ar);
  auto* source = adapter != nullptr ? dynamic_cast<ISharedValuesSource*>(adapter->GetBuffer()) : nullptr;
  if (source == nullptr) {
    auto values = std::make_shared<std::vector<float>>();
    LoadValues(ar, *values);
    return values;
  }
  const std::uint64_t count = LoadArchiveCount(ar, sizeof(float));
  std::shared_ptr<std::vector<float>> values = source->ReadSharedValues(count);
  // A null result becomes an exception, so callers get a non-null pointer on both paths.
  if (values == nullptr) {
    throw cereal::Exception("Failed to read " + std::to_string(count) + " values from input stream!");
  }
  return values;
}

void SaveByteValues(cereal::BinaryOutputArchive& ar, const std::vector<std::uint8_t>& bytes) { SaveValues(ar, bytes); }

void LoadByteValues(cereal::BinaryInputArchive& ar, std::vector<std::uint8_t>& bytes) { LoadValues(ar, bytes); }

}  // namespace utilities
