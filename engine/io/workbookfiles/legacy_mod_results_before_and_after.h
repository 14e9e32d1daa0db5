#pragma once
// The per-column before-and-after statistics of a modification as workbooks
// of older versions stored them, kept as read so that the revision's
// properties can still show what the change did.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace LegacyFileOpen {

// The fields in their stored order; of the figures only the mean is shown
// today, the others are kept so that a record compares whole.
struct SLegacyColumnStats {
  std::int32_t m_nCount = 0;
  float m_fMean = 0.0f;
  float m_fMin = 0.0f;
  float m_fMax = 0.0f;
  float m_fFifth = 0.0f;
  std::int32_t m_iSixth = 0;
  std::array<float, 4> m_afFurther{};
  std::int32_t m_iLast = 0;

  // Equal integers and every float within a relative 1e-4 of this record's
  // (absolute against 0).
  bool operator==(const SLegacyColumnStats& other) const;
};

struct SLegacyModResultsBeforeAndAfter {
  struct SColumn {
    std::int32_t m_iKind = 0;
    std::string m_sLabel;  // UTF-8
    std::string m_sText;
    SLegacyColumnStats m_statsBefore;
    SLegacyColumnStats m_statsAfter;
  };
  std::vector<SColumn> m_aColumns;  // in stored order
};

}  // namespace LegacyFileOpen
