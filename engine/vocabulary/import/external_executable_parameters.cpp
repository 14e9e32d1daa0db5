#include "engine/vocabulary/import/external_executable_parameters.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kExecutableParametersSchema = 0;

bool LoadFlag(cereal::BinaryInputArchive& ar) {
  std::uint8_t byte = 0;
  ar(byte);
  return byte != 0;
}

}  // namespace

void SExternalExecutableParameters::save(cereal::BinaryOutputArchive& ar) const {
  // A password never goes into a file in clear; the slot stays for the
  // layout's sake.
  ar(kExecutableParametersSchema, m_sExecutablePath, m_iPollIntervalMilliseconds, m_iTimeoutSeconds, m_sOutputFolder,
     m_iPasswordMode, m_bUnusedFlag, m_bFirstAttemptVeto, m_bFirstAttempt, std::string());
}

void SExternalExecutableParameters::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kExecutableParametersSchema, "SExternalExecutableParameters");
  // A stored program path is never run: it could name any program. The
  // path stays as it is; the owner takes it from the user's preferences.
  std::string storedPath;
  ar(storedPath, m_iPollIntervalMilliseconds, m_iTimeoutSeconds, m_sOutputFolder, m_iPasswordMode);
  m_bUnusedFlag = LoadFlag(ar);
  m_bFirstAttemptVeto = LoadFlag(ar);
  m_bFirstAttempt = LoadFlag(ar);
  ar(m_sPassword);
}

}  // namespace aeolyx_engine_lib
