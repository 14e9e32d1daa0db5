#pragma once
// The program's binary archives: cereal's binary archives with what the
// workbook records need beyond them. The output archive carries the switch
// that says whether data frames and columns write their values; the input
// archive knows how many bytes are left, so that a count read from a damaged
// or hostile file is refused before anything is allocated for it.
//
// The record functions take cereal's archive types; the helpers of
// archive_schema.h find these adapters behind them and fall back to cereal's
// behaviour for a plain archive (values included, counts not checked
// against the stream's end). This header pulls cereal in: .cpp files only.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include <cereal/archives/binary.hpp>

namespace utilities {

class CBinaryOutputArchive final : public cereal::BinaryOutputArchive {
 public:
  CBinaryOutputArchive(std::ostream& stream, bool includeValues)
      : cereal::BinaryOutputArchive(stream), m_pStream(&stream), m_bIncludeValues(includeValues) {}

  bool IncludesValues() const { return m_bIncludeValues; }
  // Where the archive writes, so that a record can hand over bytes that
  // the buffer takes in another form (CPackedBytes).
  std::streambuf* GetBuffer() const;

  // A value array written already (a frame's column), as a record written
  // next may hold it again (a snapshot of the frame kept for undo).
  struct SWrittenValues {
    const void* m_pOwner = nullptr;
    const char* m_pBytes = nullptr;
    std::size_t m_nBytes = 0;
  };
  // Such a record refers to an array by its place in this list, which the
  // reader builds alike (CBinaryInputArchive::GetOfferedValues), instead of
  // writing the values again.
  std::vector<SWrittenValues>& GetWrittenValues() { return m_aWrittenValues; }

 private:
  std::ostream* m_pStream;
  bool m_bIncludeValues;
  std::vector<SWrittenValues> m_aWrittenValues;
};

class CBinaryInputArchive final : public cereal::BinaryInputArchive {
 public:
  // Measures where the stream ends; a stream that cannot seek leaves the
  // remaining bytes unknown.
  explicit CBinaryInputArchive(std::istream& stream);

  // The bytes between the read position and the end; -1 when unknown.
  std::int64_t GetRemainingBytes() const;

  // The schema of the workbook record being read, for the records nested in
  // it whose older forms depend on it; -1 until the workbook sets it.
  void SetWorkbookSchema(std::int32_t schema) { m_iWorkbookSchema = schema; }
  std::int32_t GetWorkbookSchema() const { return m_iWorkbookSchema; }

  // Where the archive reads, so that a record can take bytes in another
  // form (ISharedValuesSource).
  std::streambuf* GetBuffer() const;
  // Value arrays read already (a frame's columns) that the records read
  // next may hold again (its revisions' snapshots): a record read through
  // CPackedBytes::LoadRecorded shares such an array instead of a copy.
  std::vector<std::shared_ptr<std::vector<float>>>& GetOfferedValues() { return m_apOfferedValues; }

 private:
  std::istream* m_pStream;
  std::int64_t m_iEnd = -1;
  std::int32_t m_iWorkbookSchema = -1;
  std::vector<std::shared_ptr<std::vector<float>>> m_apOfferedValues;
};

}  // namespace utilities
