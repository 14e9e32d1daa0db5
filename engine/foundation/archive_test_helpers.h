#pragma once
// Binary records for tests: an object written to bytes (with or without
// values), bytes read into an object through the program's reader (which
// checks counts against the bytes left), and values appended to expected
// bytes as the archive writes them (little-endian, as on every machine the
// program runs on).

#include <sstream>
#include <string>

#include "engine/foundation/binary_archives.h"

namespace aeolyx_engine_lib::testing {

template <typename T>
std::string SaveBinary(const T& object, bool includeValues = true) {
  std::stringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, includeValues);
    object.save(ar);
  }
  return stream.str();
}

template <typename T>
void LoadBinary(T& object, const std::string& bytes) {
  std::stringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  object.load(ar);
}

template <typename TValue>
void AppendBytes(std::string& bytes, TValue value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

inline void AppendText(std::string& bytes, const std::string& text) {
  AppendBytes(bytes, static_cast<std::uint64_t>(text.size()));
  bytes += text;
}

}  // namespace aeolyx_engine_lib::testing
