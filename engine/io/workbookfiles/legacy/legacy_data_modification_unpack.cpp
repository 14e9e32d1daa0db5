// The packed block of an older modification record, unpacked on demand:
// a schema, the kind, a byte, then the kind's settings and results records
// and the dataset as it was, all in the older archive's form.
#include <exception>
#include <sstream>

#include "engine/io/workbookfiles/legacy/legacy_archive.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_settings.h"
#include "platform/debug_output.h"

namespace LegacyFileOpen {

bool CLegacyDataModification::UnpackSettingsAndResults(std::int32_t expectedKind, ILegacyModSettings& settings,
                                                       ILegacyModResults& results,
                                                       SLegacyWindDataSequence& content) const {
  constexpr std::int32_t kNewestPackedSchema = 6;
  if (m_acPackedData.empty()) {
    return false;
  }
  try {
    std::istringstream stream(std::string(m_acPackedData.begin(), m_acPackedData.end()), std::ios::binary);
    CLegacyArchive ar(stream, "sig", false);
    if (!ar.IsReady()) {
      return false;
    }
    const auto schema = ar.Read<std::int32_t>();
    const auto kind = ar.Read<std::int32_t>();
    ar.Skip(1);
    if (kind != expectedKind || schema > kNewestPackedSchema) {
      return false;
    }
    settings.Read(ar);
    results.Read(ar);
    ReadDataSequence(content, ar);
    return true;
  } catch (const std::exception& e) {
    platform::WriteDebugOutput(std::string("Error when attempting to deserialize a legacy data modification: `") +
                               e.what() + "`.\n");
  } catch (...) {
    platform::WriteDebugOutput("Failed to unpack legacy blob\n");
  }
  return false;
}

}  // namespace LegacyFileOpen
