#pragma once
// The packed settings of an older modification record, unpacked into a
// typed record of its kind. The records exist to be described and shown;
// nothing converts them into current settings.

#include <cstdint>

namespace LegacyFileOpen {

class CLegacyArchive;

class ILegacyModSettings {
 public:
  virtual ~ILegacyModSettings() = default;
  // The older modification kind the record belongs to.
  virtual std::int32_t GetKindCode() const = 0;
  virtual void Read(CLegacyArchive& ar) = 0;
};

}  // namespace LegacyFileOpen
