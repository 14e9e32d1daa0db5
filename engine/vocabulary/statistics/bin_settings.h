#pragma once
// How the values of one column are cut into bins for a statistic: the
// column, an optional bin width and first edge, and whether the first bin
// is half as wide.

#include <string>

#include "engine/vocabulary/settings/optional_float.h"

namespace aeolyx_engine_lib {

class CBinSettings {
 public:
  CBinSettings() = default;
  CBinSettings(const CBinSettings&) = default;
  CBinSettings& operator=(const CBinSettings&) = default;
  virtual ~CBinSettings() = default;

  // Optionals compare their values also while they are off.
  bool operator==(const CBinSettings& other) const {
    return m_RelevantColumnID == other.m_RelevantColumnID && m_fBinWidth == other.m_fBinWidth &&
           m_fBinStart == other.m_fBinStart && m_bFirstBinHalfWidth == other.m_bFirstBinHalfWidth;
  }

  std::string m_RelevantColumnID;
  COptionalFloat m_fBinWidth;
  COptionalFloat m_fBinStart;
  bool m_bFirstBinHalfWidth = false;
};

}  // namespace aeolyx_engine_lib
