#pragma once
// A buffer that reads a block of float values as an array of its own,
// which it may share (with the record that keeps the bytes read, or with
// an equal array read before), instead of copying them into the reader's
// memory. The array never changes while it is shared: its every writer
// copies it first.

#include <cstdint>
#include <memory>
#include <vector>

namespace utilities {

class ISharedValuesSource {
 public:
  // The next `count` values; null when the bytes end first.
  virtual std::shared_ptr<std::vector<float>> ReadSharedValues(std::uint64_t count) = 0;

 protected:
  ~ISharedValuesSource() = default;
};

}  // namespace utilities
