#pragma once
// Every saved class writes an unsigned 16-bit schema version first and
// refuses data written by a newer program.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace utilities {

// Throws callbacks::general_exception "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"
// (code 3) when the stored version is greater than the supported one.
void ThrowIfArchiveSchemaTooRecent(std::uint16_t storedSchema, std::uint16_t supportedSchema,
                                   const std::string& className);
// Reads a class's schema from a binary archive and checks it as above.
std::uint16_t LoadArchiveSchema(cereal::BinaryInputArchive& ar, std::uint16_t supportedSchema,
                                const std::string& className);

// Values that records store in another width than they are held: an
// enumeration as a 32-bit integer, a switch as one byte (any non-zero byte
// reads as true).
void LoadBool(cereal::BinaryInputArchive& ar, bool& value);
std::int32_t LoadInt32(cereal::BinaryInputArchive& ar);
template <typename TEnum>
void LoadEnum(cereal::BinaryInputArchive& ar, TEnum& value) {
  value = static_cast<TEnum>(LoadInt32(ar));
}

// The schema of the workbook record being read, kept on the program's input
// archive for the records nested in it (nothing is kept on a plain archive);
// `unknown` when none is kept.
void SetArchiveWorkbookSchema(cereal::BinaryInputArchive& ar, std::uint16_t schema);
std::uint16_t GetArchiveWorkbookSchema(const cereal::BinaryInputArchive& ar, std::uint16_t unknown);

// Counts, texts and values of records, with the adapters of
// binary_archives.h.
// The switch of the adapter; true for a plain archive.
bool ArchiveIncludesValues(const cereal::BinaryOutputArchive& ar);

// Reads a u64 count of elements that take at least `minimumElementBytes`
// each. When the archive knows its remaining bytes and they cannot hold
// that many elements: callbacks::general_exception "ERROR_LFO_AEOLYX_DAMAGED".
std::uint64_t LoadArchiveCount(cereal::BinaryInputArchive& ar, std::uint64_t minimumElementBytes);
// A text: u64 length and the bytes, the length checked as above.
void LoadArchiveText(cereal::BinaryInputArchive& ar, std::string& text);
// A list of texts: u64 count, then each text as above.
std::vector<std::string> LoadArchiveTextList(cereal::BinaryInputArchive& ar);

// A vector of floats as one block: u64 count and the values' bytes.
void SaveFloatValues(cereal::BinaryOutputArchive& ar, const std::vector<float>& values);
// The same bytes; a buffer that takes shared bytes (ISharedBytesTarget) is
// handed the values with their owner and the count of their holders.
void SaveSharedFloatValues(cereal::BinaryOutputArchive& ar, const std::shared_ptr<const std::vector<float>>& values,
                           long holders);
// Replaces the values. The count is checked as above; with a plain archive
// the values are read in bounded blocks, so that a false count cannot
// allocate more than the bytes that are really there.
void LoadFloatValues(cereal::BinaryInputArchive& ar, std::vector<float>& values);
// The same values as an array that may be shared: the buffer's own where it
// reads them so (ISharedValuesSource), else a new one read as above.
std::shared_ptr<std::vector<float>> LoadSharedFloatValues(cereal::BinaryInputArchive& ar);
// A byte vector (a snapshot held inside another record), the same way: u64
// length and the bytes.
void SaveByteValues(cereal::BinaryOutputArchive& ar, const std::vector<std::uint8_t>& bytes);
void LoadByteValues(cereal::BinaryInputArchive& ar, std::vector<std::uint8_t>& bytes);

// cereal's record of a polymorphic pointer whose object is of the
// pointer's own class: u32 0x40000000 and a u8 valid flag of 1 before the
// object's body; u32 0 for no object.
void SaveOwnClassPointerStart(cereal::BinaryOutputArchive& ar, bool hasObject);
// True when an object's body follows. Id 0, or a valid flag of 0: false.
// An object of a registered class throws std::runtime_error "Error in " +
// reader + ": object of an unknown class".
bool LoadOwnClassPointerStart(cereal::BinaryInputArchive& ar, const std::string& reader);
// The class name of cereal's record of a polymorphic pointer: the u32 id,
// with the class name as a text where the id first appears. Empty for no
// object (id 0); an id never named before, or an object of the pointer's own
// class: cereal's exception. What follows is the pointer's valid flag and
// the object's body.
std::string LoadPolymorphicClassName(cereal::BinaryInputArchive& ar);
// cereal's record of a polymorphic pointer, read up to the object's body so
// that the reader checks the class before it makes the object: u32 id (with
// the class name as a text where the id first appears), then the u8 valid
// flag. The class name when an object follows; empty for no object. An id
// never named before, or an object of the pointer's own class: cereal's
// exception.
std::string LoadPolymorphicPointerStart(cereal::BinaryInputArchive& ar);
// The same where the pointer's own class may be written too (cereal's id
// 0x40000000): then `ownClassName`.
std::string LoadPolymorphicPointerStart(cereal::BinaryInputArchive& ar, const std::string& ownClassName);

}  // namespace utilities
