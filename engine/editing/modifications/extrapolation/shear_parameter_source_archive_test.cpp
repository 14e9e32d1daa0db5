/*
 * Checks the stored record of a shear parameter source from three sides. A record built byte by
 * byte pins the layout independently of the writer, a save and load of a filled source covers the
 * tables and statistics, and damaged or too recent records must end in an exception. The
 * hand-built record serves both the layout test and the schema refusal, so a layout change has to
 * be made there as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;

// A record written from its layout: schema, the two column fields, the
// user-specified byte, a constant of 0.2 and no table nor statistics.
std::string HandWrittenSource(std::uint16_t schema) {
  // With schema 0 the record is 88 bytes: 2 for the schema, 12 for the first text, 8 + 12 + 12 for
  // the list, 1 + 1 + 4 for the flag and the constant, and 9 * 4 for the pointers.
  std::string bytes;
  AppendBytes(bytes, schema);
  AppendText(bytes, "WS80");
  AppendBytes(bytes, std::uint64_t{2});
  AppendText(bytes, "WS40");
  AppendText(bytes, "WS80");
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, std::uint8_t{1});
  AppendBytes(bytes, 0.2f);
  // Eight tables and the statistics, each null pointer being a 32-bit zero.
  for (int pointer = 0; pointer < 9; ++pointer) {
    AppendBytes(bytes, std::uint32_t{0});
  }
  return bytes;
}

// The source starts with a table and statistics that the record lacks, which shows that loading
// replaces the former state instead of adding to it.
TEST(ShearParameterSourceArchive, ReadsTheLayoutAndWritesItBack) {
  CShearParameterSource source;
  source.SetShearParametersByHour(CVizadivaShearParameterByHour());  // replaced by the record's none
  source.GetCachedStatistics();                                      // dropped
  const std::string bytes = HandWrittenSource(0);
  testing::LoadBinary(source, bytes);
  EXPECT_EQ(source.column_from_which_to_extrapolate, "WS80");
  EXPECT_EQ(source.columns_from_which_to_calculate, (std::vector<std::string>{"WS40", "WS80"}));
  EXPECT_TRUE(source.m_bUserSpecified);
  ASSERT_TRUE(source.shear_parameter_constant != nullptr);
  EXPECT_EQ(*source.shear_parameter_constant, 0.2f);
  EXPECT_FALSE(source.HasShearParameters(ELookupTableType::BY_HOUR));
  EXPECT_TRUE(source.m_pStatistics == nullptr);
  // Comparing bytes catches a change made to save and load alike, which a round trip alone would
  // not notice.
  EXPECT_EQ(testing::SaveBinary(source), bytes);
}

TEST(ShearParameterSourceArchive, EveryTableAndTheStatisticsComeBack) {
  CShearParameterSource original;
  original.columns_from_which_to_calculate = {"SD40", "SD80"};
  CVizadivaShearParameterByMonth months;
  months.SetAllValues(0.11f);
  original.SetShearParametersByMonth(months);
  original.SetShearParametersByHour(CVizadivaShearParameterByHour());  // outdated
  CVizadivaShearParameterBySector sectors;
  sectors.m_afValues = {0.1f, 0.2f, 0.3f};
  sectors.SetState(0);
  original.SetShearParametersBySector(sectors);
  // The setters store copies, so the same local can be refilled. Three sectors in one table and
  // two in the other make a mix-up of these two members, which share a type, visible.
  sectors.m_afValues = {0.4f, 0.5f};
  original.SetShearParametersBySectorTS(sectors);
  CVizadivaShearParameterByMonthAndHour monthsAndHours;
  monthsAndHours.SetAllValues(0.12f);
  original.SetShearParametersByMonthAndHour(monthsAndHours);
  CVizadivaShearParameterBySectorAndMonth sectorsAndMonths;
  sectorsAndMonths.m_aTables.front() = sectors;
  original.SetShearParametersBySectorAndMonth(sectorsAndMonths);
  CVizadivaShearParameterBySectorAndHour sectorsAndHours;
  sectorsAndHours.m_aTables.back() = sectors;
  sectorsAndHours.SetState(0);
  original.SetShearParametersBySectorAndHour(sectorsAndHours);
  // Only the last sub-table changes, enough to tell the two sector-and-hour members apart.
  sectorsAndHours.m_aTables.back().m_afValues = {0.6f};
  original.SetShearParametersBySectorAndHourTS(sectorsAndHours);
  CStatsWithDistribution& statistics = original.GetCachedStatistics();
  statistics.m_nCount = 7;
  statistics.m_fMean = 0.17f;
  statistics.m_fSD = 0.03f;

  CShearParameterSource loaded;
  testing::LoadBinary(loaded, testing::SaveBinary(original));
  EXPECT_EQ(loaded, original);
  // The equality above leaves the statistics out, so they are checked on their own.
  ASSERT_TRUE(loaded.m_pStatistics != nullptr);
  EXPECT_EQ(loaded.m_pStatistics->m_nCount, 7u);
  EXPECT_EQ(loaded.m_pStatistics->m_fMean, 0.17f);
  EXPECT_EQ(loaded.m_pStatistics->m_fSD, 0.03f);
}

TEST(ShearParameterSourceArchive, RefusesANewerSchemaAndCountsBeyondTheBytes) {
  CShearParameterSource source;
  // Schema 1 is one above the supported number; the rest of the record is well formed, so only the
  // schema can cause the refusal.
  testing::ExpectTooRecent([&] { testing::LoadBinary(source, HandWrittenSource(1)); },
                           "The 'CShearParameterSource' class had an "
                           "archive schema too recent for this version of Aeolyte");
  std::string bytes;
  AppendBytes(bytes, std::uint16_t{0});
  AppendText(bytes, "WS80");
  // The record ends right after this count, with no bytes left for even one of the 2^40 texts.
  AppendBytes(bytes, std::uint64_t{1} << 40);  // columns that the bytes cannot hold
  try {
    testing::LoadBinary(source, bytes);
    // Reached only when loading did not throw; without it the test would pass silently.
    ADD_FAILURE() << "a count beyond the bytes was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
