/*
 * Tests the equality of SLegacyColumnStats by changing a copy of one fixed record and comparing it
 * with an unchanged one.
 */
#include "engine/io/workbookfiles/legacy_mod_results_before_and_after.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace LegacyFileOpen {
namespace {

// The minimum is 0 so that the cases can reach the absolute comparison; the other figures are not
// 0 and are compared relatively.
SLegacyColumnStats Record() {
  SLegacyColumnStats stats;
  stats.m_nCount = 100;
  stats.m_fMean = 7.5f;
  stats.m_fMin = 0.0f;
  stats.m_fMax = 20.0f;
  stats.m_fFifth = 1.5f;
  stats.m_iSixth = 2;
  stats.m_afFurther = {1.0f, 2.0f, 3.0f, 4.0f};
  stats.m_iLast = 3;
  return stats;
}

// Each field taken into the comparison, floats by a relative tolerance
// and against 0 by an absolute one.
TEST(LegacyColumnStats, EqualityOfEveryField) {
  struct SCase {
    const char* what;
    std::function<void(SLegacyColumnStats&)> change;
    bool equal;
  };
  // For the mean of 7.5 a relative 1e-4 allows about 0.00075, so 7.5004 still passes and 7.501
  // does not. Against 0 the limit is 0.0001 itself.
  const std::vector<SCase> cases = {
      {"nothing", [](SLegacyColumnStats&) {}, true},
      {"count", [](SLegacyColumnStats& s) { s.m_nCount = 99; }, false},
      {"second integer", [](SLegacyColumnStats& s) { s.m_iSixth = 0; }, false},
      {"last integer", [](SLegacyColumnStats& s) { s.m_iLast = 0; }, false},
      {"mean within tolerance", [](SLegacyColumnStats& s) { s.m_fMean = 7.5004f; }, true},
      {"mean beyond tolerance", [](SLegacyColumnStats& s) { s.m_fMean = 7.501f; }, false},
      {"maximum", [](SLegacyColumnStats& s) { s.m_fMax = 20.01f; }, false},
      {"fifth figure", [](SLegacyColumnStats& s) { s.m_fFifth = 1.6f; }, false},
      {"last further figure", [](SLegacyColumnStats& s) { s.m_afFurther[3] = 4.01f; }, false},
      {"minimum near 0", [](SLegacyColumnStats& s) { s.m_fMin = 0.00005f; }, true},
      {"minimum off 0", [](SLegacyColumnStats& s) { s.m_fMin = 0.001f; }, false},
  };
  for (const SCase& c : cases) {
    // A fresh record for each case keeps the changes from adding up.
    SLegacyColumnStats other = Record();
    c.change(other);
    EXPECT_EQ(Record() == other, c.equal) << c.what;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
