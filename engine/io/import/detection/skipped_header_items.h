#pragma once
// Header lines of a logger file that a format could not use (a number
// that does not read, a short block, a channel that names no column):
// passed over, counted and reported once per section as one warning,
// "WARNING_IMPORT_HEADER_ITEMS_SKIPPED", whose detail quotes the first.

#include <cstdint>
#include <string>

namespace callbacks {
class CCallbackTransmitter;
}

namespace aeolyx_engine_lib {

class CSkippedHeaderItems {
 public:
  // Counts the item; the first one is kept, cut to 80 bytes.
  void Skip(const std::string& line);
  std::uint64_t GetCount() const { return m_nCount; }
  // The warning and a log line, when anything was skipped.
  void Report(const callbacks::CCallbackTransmitter& transmitter) const;

 private:
  std::uint64_t m_nCount = 0;
  std::string m_sFirst;
};

}  // namespace aeolyx_engine_lib
