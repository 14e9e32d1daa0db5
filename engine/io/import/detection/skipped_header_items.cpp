/*
 * Tallies header items as they are passed over and turns the tally into one log line and one
 * warning, without clearing it afterwards.
 */
#include "engine/io/import/detection/skipped_header_items.h"

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::size_t kQuotedLength = 80;

}  // namespace

void CSkippedHeaderItems::Skip(const std::string& line) {
  // The old count is compared, so the first call alone stores its line, even an empty one.
  if (m_nCount++ == 0) {
    m_sFirst = std::string(utilities::CutUtf8(line, kQuotedLength));
  }
}

void CSkippedHeaderItems::Report(const callbacks::CCallbackTransmitter& transmitter) const {
  if (m_nCount == 0) {
    return;
  }
  const std::string detail = std::to_string(m_nCount) + " header items passed over, the first: '" + m_sFirst + "'";
  transmitter.WriteToLog(detail);
  transmitter.ReportException(callbacks::general_exception("WARNING_IMPORT_HEADER_ITEMS_SKIPPED", detail, 1));
}

}  // namespace aeolyx_engine_lib
