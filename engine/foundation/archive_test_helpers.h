#pragma once
// Binary records for tests: an object written to bytes, bytes read into an
// object, and values appended to expected bytes as the archive writes them
// (little-endian, as on every machine the program runs on).

#include <cereal/archives/binary.hpp>
#include <sstream>
#include <string>

namespace aeolyx_engine_lib::testing {

template <typename T>
std::string SaveBinary(const T& object) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    object.save(ar);
  }
  return stream.str();
}

template <typename T>
void LoadBinary(T& object, const std::string& bytes) {
  std::stringstream stream(bytes);
  cereal::BinaryInputArchive ar(stream);
  object.load(ar);
}

template <typename TValue>
void AppendBytes(std::string& bytes, TValue value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace aeolyx_engine_lib::testing
