#pragma once
// Reads a stored record straight from its stream and keeps the bytes it
// came from at once, without holding them twice: the value arrays the
// reader takes shared (ISharedValuesSource) are kept as shared pieces of
// the composed bytes, held by the arrays themselves, and every other byte
// is copied. An array equal to one offered (a frame's columns, read
// before the records that hold the same values again) is shared with it
// instead: its bytes are compared as they come and never held twice.

#include <cstdint>
#include <memory>
#include <streambuf>
#include <vector>

#include "engine/foundation/streams/composed_bytes.h"
#include "engine/foundation/streams/shared_values_source.h"

namespace utilities {

class CRecordingStreambuf final : public std::streambuf, public ISharedValuesSource {
 public:
  // Serves the next `length` bytes of `source` and records them in
  // `target`. Arrays read shared that match none of `offered` join it.
  CRecordingStreambuf(std::streambuf& source, std::uint64_t length, SComposedBytes& target,
                      std::vector<std::shared_ptr<std::vector<float>>>& offered);

  std::shared_ptr<std::vector<float>> ReadSharedValues(std::uint64_t count) override;

  // Records the bytes not read yet and closes the record; false when the
  // source ended before them.
  bool Finish();

 protected:
  int_type underflow() override;
  int_type uflow() override;
  std::streamsize xsgetn(char* bytes, std::streamsize count) override;
  // Only the current position and the end can be reached.
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  std::uint64_t Left() const { return m_nLength - m_nPosition; }
  // Reads exactly `count` bytes of the source into `bytes`.
  bool ReadSource(char* bytes, std::uint64_t count);
  // The offered array of `count` values whose first bytes are `head`.
  std::shared_ptr<std::vector<float>> FindOffered(std::uint64_t count, const std::vector<char>& head) const;
  // The rest of an array that began as `match`, read and compared as it
  // comes from `done` bytes on: `match` when all is equal, else an array
  // of its own; null when the source ends first.
  std::shared_ptr<std::vector<float>> ReadRestAgainst(const std::shared_ptr<std::vector<float>>& match,
                                                      std::uint64_t done);

  std::streambuf* m_pSource;
  std::uint64_t m_nLength;
  std::uint64_t m_nPosition = 0;
  bool m_bAtEnd = false;
  CComposingStreambuf m_writer;
  std::vector<std::shared_ptr<std::vector<float>>>* m_pOffered;
  std::vector<char> m_abBlock;  // the bytes being compared
};

}  // namespace utilities
