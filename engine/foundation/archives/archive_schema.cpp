/*
 * Checks schema numbers and reads the small values and pointer headers that stand before an
 * object's body in a binary archive. LoadArchiveSchema passes the stored number to the version
 * check, which throws on a newer one. For pointers an id is read first and turned into a class
 * name, which the archive remembers for ids that recur; the valid byte is read only when the id
 * stands for an object. Reads must follow the order of the writes, since nothing in the data marks
 * where a field begins.
 */
#include "engine/foundation/archives/archive_schema.h"

#include <cereal/archives/binary.hpp>
#include <stdexcept>

#include "engine/foundation/system/general_exception.h"

namespace utilities {
namespace {

// cereal's polymorphic-pointer ids: no object, and an object of the
// pointer's own class.
constexpr std::uint32_t kNoObject = 0;
constexpr std::uint32_t kObjectOfOwnClass = 0x40000000;
// Set on the id where its class name follows.
constexpr std::uint32_t kNewClassName = 0x80000000;

}  // namespace

void ThrowIfArchiveSchemaTooRecent(std::uint16_t storedSchema, std::uint16_t supportedSchema,
                                   const std::string& className) {
  if (storedSchema <= supportedSchema) {
    return;
  }
  std::string detail;
  if (!className.empty()) {
    detail = "The '" + className + "' class had an archive schema too recent for this version of Aeolyte";
  }
  throw callbacks::general_exception("ERROR_OPEN_V5_SCHEMA_TOO_RECENT", std::move(detail), 3);
}

std::uint16_t LoadArchiveSchema(cereal::BinaryInputArchive& ar, std::uint16_t supportedSchema,
                                const std::string& className) {
  std::uint16_t schema = 0;
  ar(schema);
  ThrowIfArchiveSchemaTooRecent(schema, supportedSchema, className);
  return schema;
}

void LoadBool(cereal::BinaryInputArchive& ar, bool& value) {
  std::uint8_t stored = 0;
  ar(stored);
  value = stored != 0;
}

std::int32_t LoadInt32(cereal::BinaryInputArchive& ar) {
  std::int32_t value = 0;
  ar(value);
  return value;
}

void SaveOwnClassPointerStart(cereal::BinaryOutputArchive& ar, bool hasObject) {
  if (hasObject) {
    ar(kObjectOfOwnClass, std::uint8_t{1});
  } else {
    ar(kNoObject);
  }
}

bool LoadOwnClassPointerStart(cereal::BinaryInputArchive& ar, const std::string& reader) {
  std::uint32_t id = 0;
  ar(id);
  if (id == kNoObject) {
    return false;
  }
  if (id != kObjectOfOwnClass) {
    throw std::runtime_error("Error in " + reader + ": object of an unknown class");
  }
  std::uint8_t valid = 0;
  ar(valid);
  return valid != 0;
}

namespace {

// The class name of the record whose id was read; empty for no object.
std::string LoadClassNameOfId(cereal::BinaryInputArchive& ar, std::uint32_t id) {
  if (id == kNoObject) {
    return {};
  }
  if ((id & kObjectOfOwnClass) != 0) {
    throw cereal::Exception("An object of the pointer's own class where a class name was expected");
  }
  std::string name;
  // An id of 0x80000001 is followed by its name, which cereal registers under 1 with the top bit
  // removed; a later plain 1 finds the name there.
  if ((id & kNewClassName) != 0) {
    LoadArchiveText(ar, name);
    ar.registerPolymorphicName(id, name);
  } else {
    name = ar.getPolymorphicName(id);
  }
  if (name.empty()) {
    throw cereal::Exception("An object without a class name");
  }
  return name;
}

std::string LoadValidName(cereal::BinaryInputArchive& ar, std::string name) {
  // No valid byte follows id 0, so reading one here would consume the first byte of the next
  // record.
  if (name.empty()) {
    return {};
  }
  std::uint8_t valid = 0;
  ar(valid);
  return valid != 0 ? name : std::string();
}

}  // namespace

std::string LoadPolymorphicClassName(cereal::BinaryInputArchive& ar) {
  std::uint32_t id = 0;
  ar(id);
  return LoadClassNameOfId(ar, id);
}

std::string LoadPolymorphicPointerStart(cereal::BinaryInputArchive& ar) {
  return LoadValidName(ar, LoadPolymorphicClassName(ar));
}

std::string LoadPolymorphicPointerStart(cereal::BinaryInputArchive& ar, const std::string& ownClassName) {
  std::uint32_t id = 0;
  ar(id);
  // The own-class id is compared first because LoadClassNameOfId throws on it. ownClassName must
  // not be empty, or LoadValidName would take it for no object and leave the valid byte unread.
  return LoadValidName(ar, id == kObjectOfOwnClass ? ownClassName : LoadClassNameOfId(ar, id));
}

}  // namespace utilities
