#pragma once
// The workbook-wide form of one modification: one settings object per
// dataset it touches, handed one by one to the datasets' changers.

#include <cstdint>
#include <vector>

namespace aeolyx_engine_lib {

class IModSettings;

class IWorkbookSettings {
 public:
  virtual ~IWorkbookSettings() = default;

  // The kind of the first element; 0 without elements.
  virtual std::int32_t GetModificationKind() const = 0;
  // The elements, in order; owned by this object.
  virtual std::vector<IModSettings*> GetModSettings() = 0;
  // The session step of every element.
  virtual void SetSessionStep(std::int32_t step) = 0;

 protected:
  IWorkbookSettings() = default;
  IWorkbookSettings(const IWorkbookSettings&) = default;
  IWorkbookSettings& operator=(const IWorkbookSettings&) = default;
};

}  // namespace aeolyx_engine_lib
