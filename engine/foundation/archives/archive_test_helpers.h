#pragma once
// Binary records for tests: an object written to bytes (with or without
// values), bytes read into an object through the program's reader (which
// checks counts against the bytes left), and values appended to expected
// bytes as the archive writes them (little-endian, as on every machine the
// program runs on).

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/system/general_exception.h"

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

// A load that must refuse a record newer than the program, with the detail
// naming the record.
inline void ExpectTooRecent(const std::function<void()>& load, const std::string& detail) {
  try {
    load();
    ADD_FAILURE() << "a newer record was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    EXPECT_EQ(e.GetDetail(), detail);
  }
}

}  // namespace aeolyx_engine_lib::testing
