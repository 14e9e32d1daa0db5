#pragma once
// A buffer that takes a large block of bytes together with the object that
// owns them, instead of a copy: a frame snapshot kept for undo holds the
// columns' values without copying them, and a compressing buffer that sees
// the same owner's bytes a second time gives out the compressed bytes
// again instead of compressing them twice. The owner never changes the
// bytes while anyone shares them.

#include <cstddef>
#include <memory>
#include <vector>

namespace utilities {

class ISharedBytesTarget {
 public:
  // The bytes follow those written so far. `holders` is how many records
  // hold these bytes, the writer's own included: as often they may come
  // again. False when the buffer failed.
  virtual bool PutShared(const std::shared_ptr<const void>& owner, const char* bytes, std::size_t count,
                         long holders) = 0;
  // A value array's bytes, as PutShared puts them; a buffer that keeps the
  // array may give it back, shared, to a reader of the bytes.
  virtual bool PutSharedValues(const std::shared_ptr<const std::vector<float>>& values, long holders) {
    return PutShared(values, reinterpret_cast<const char*>(values->data()), values->size() * sizeof(float), holders);
  }

 protected:
  ~ISharedBytesTarget() = default;
};

}  // namespace utilities
