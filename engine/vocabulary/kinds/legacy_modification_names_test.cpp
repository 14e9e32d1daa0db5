// The older versions' kind names: codes that share a name, the gaps
// between the runs of property codes, and the packed kinds above 1000.
#include "engine/vocabulary/kinds/legacy_modification_names.h"

#include <gtest/gtest.h>

namespace LegacyFileOpen {
namespace {

// Probes the edges of runs, where a wrong comparison would show: 132 is the last code of its run
// and 133 falls in the gap after it, as do 153 with 154 and 158 with 159. Then 0 and -4000 lie
// before the first run and 99999 after the last, so the search must cope with both ends of the
// table.
TEST(LegacyModificationNames, NamesEachCodeOfTheTableAndCountsTheRest) {
  const struct {
    std::int32_t m_iKind;
    const char* m_sName;
  } cases[] = {
      {100, "File import"},
      {1100, "File Import"},
      {101, "Configuration change"},
      {132, "Configuration change"},
      {140, "Configuration change"},
      {153, "Configuration change"},
      {158, "Configuration change"},
      {114, "Time shift"},
      {111, "Data deletion"},
      {200, "Data deletion"},
      {119, "Measure-correlate-predict"},
      {124, "NRG #40 TI adjustment"},
      {1124, "Special adjustment"},
      {313, "Unflag points via scatter plot"},
      {317, "Flag icing events"},
      {2000, "Correct tower distortion"},
      {133, "Unknown legacy mod type (133)"},
      {137, "Unknown legacy mod type (137)"},
      {154, "Unknown legacy mod type (154)"},
      {159, "Unknown legacy mod type (159)"},
      {0, "Unknown legacy mod type (0)"},
      {1101, "Unknown legacy mod type (1,101)"},
      {-4000, "Unknown legacy mod type (-4,000)"},
      {99999, "Unknown legacy mod type (99,999)"},
  };
  for (const auto& entry : cases) {
    // Compares the characters, not the pointers, because the left side is a std::string. The
    // streamed code tells which case failed.
    EXPECT_EQ(GetLegacyModificationName(entry.m_iKind), entry.m_sName) << entry.m_iKind;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
