#pragma once
// How a vendor's converter program is run for the logger formats that need
// one (NRG RWD and RLD, ZephIR binary): the text-import settings keep one
// set per file type.

#include <cstdint>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

struct SExternalExecutableParameters {
  // Location of the program. Only the user's preferences supply it: the
  // stored form is never read back into it.
  std::string m_sExecutablePath;
  // How often the running program is polled, and the pause before it is
  // started when old output files were removed.
  std::int64_t m_iPollIntervalMilliseconds = 200;
  // A program still running after this long is terminated.
  std::int64_t m_iTimeoutSeconds = 10;
  // Where the program writes its text file.
  std::string m_sOutputFolder;
  // 1: the NRG converter's command line carries the password (a quiet
  // switch instead when it is empty or "ignore"); else its default switch.
  std::int32_t m_iPasswordMode = 0;
  // Stored; no converter reads it.
  bool m_bUnusedFlag = false;
  // The NRG converter first tries the file without the quiet switch when no
  // password is given, the veto is clear and the first-attempt flag set.
  bool m_bFirstAttemptVeto = true;
  bool m_bFirstAttempt = true;
  // Password or key file for encrypted logger files. Kept in memory for the
  // import that needs it; the stored form writes it empty.
  std::string m_sPassword;

  friend bool operator==(const SExternalExecutableParameters&, const SExternalExecutableParameters&) = default;

  // Binary form: schema 0, path, poll interval, time-out, output folder,
  // password mode, the three flags, password (always empty).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

}  // namespace aeolyx_engine_lib
