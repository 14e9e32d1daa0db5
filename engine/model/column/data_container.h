#pragma once
// Something that keeps results derived from its data and must drop them
// when the data changes.

#include <cstdint>

namespace aeolyx_engine_lib {

class IDataContainer {
 public:
  virtual ~IDataContainer() = default;
  // Mode 1: the values changed and everything goes; any other mode: only
  // flags or settings changed.
  virtual void ClearCache(std::int32_t mode) = 0;

 protected:
  IDataContainer() = default;
  IDataContainer(const IDataContainer&) = default;
  IDataContainer& operator=(const IDataContainer&) = default;
};

}  // namespace aeolyx_engine_lib
