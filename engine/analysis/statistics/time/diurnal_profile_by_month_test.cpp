#include "engine/analysis/statistics/time/diurnal_profile_by_month.h"

#include <gtest/gtest.h>

#include "engine/analysis/statistics/time/diurnal_profile_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::Counts;
using testing::SetGrid;

// Hourly data of 1 to 3 January and 1 to 3 February 2021 (the steps
// between are missing): two speeds and a direction, each value its hour.
// Speed A misses hour 1 of 1 January, the direction hour 2 of every day.
class DiurnalProfileByMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", nullptr, 0).m_pDataFrame.get();
    const std::size_t hours = (31 + 3) * 24;
    SetGrid(*m_pFrame, "2021-01-01T00:00:00Z", kMicrosecondsPerHour, hours);
    const auto add = [&](const char* id, EMeasurementType type) -> CDataColumn& {
      CDataColumn& column = AddColumn(*m_pFrame, id, ToCode(type), ToCode(EMeasurementSubtype::MEAN));
      std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
      for (std::size_t i = 0; i < hours; ++i) {
        const bool kept = i < 3 * 24 || i >= 31 * 24;
        values[i] = kept ? static_cast<float>(i % 24) : MissingValue;
      }
      return column;
    };
    add("A", EMeasurementType::HWS).GetValuesForWriting(TestWriteKey())[1] = MissingValue;
    add("B", EMeasurementType::HWS);
    CDataColumn& direction = add("D", EMeasurementType::WD);
    for (std::size_t day = 0; day < 34; ++day) {
      direction.GetValuesForWriting(TestWriteKey())[day * 24 + 2] = MissingValue;
    }
  }
  TriKey Key(const char* id) const { return TriKey("Mast", "", id); }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(DiurnalProfileByMonth, EachColumnOverItsOwnSteps) {
  CVizadivaDiurnalProfileByMonthCaboodle caboodle;
  EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, {}, CFilterCriteria(m_workbook)));
  EXPECT_TRUE(caboodle.m_Profiles.empty());
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {Key("A"), Key("D"), Key("None")}, CFilterCriteria(m_workbook)));
  const CVizadivaDiurnalProfileByMonth* a = caboodle.GetProfiles(Key("A"));
  ASSERT_NE(a, nullptr);
  std::vector<std::uint64_t> january(24, 3);
  january[1] = 2;
  EXPECT_EQ(Counts(a->m_aMonths[0]), january);
  EXPECT_EQ(a->m_aMonths[0].GetHourlyMeans(), testing::HourOfDay());
  EXPECT_EQ(Counts(a->m_aMonths[1]), std::vector<std::uint64_t>(24, 3));
  EXPECT_EQ(Counts(a->m_aMonths[2]), std::vector<std::uint64_t>(24, 0));
  EXPECT_EQ(caboodle.GetProfiles(Key("D"))->m_aMonths[0].m_aHours[2].m_nCount, 0u);
  // A key without a column keeps reset profiles.
  ASSERT_NE(caboodle.GetProfiles(Key("None")), nullptr);
  EXPECT_EQ(Counts(caboodle.GetProfiles(Key("None"))->m_aMonths[0]), std::vector<std::uint64_t>(24, 0));
  EXPECT_EQ(caboodle.GetProfiles(Key("B")), nullptr);
  // A later run replaces only its own keys.
  const CVizadivaDiurnalProfileByMonth* before = caboodle.GetProfiles(Key("D"));
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {Key("B")}, CFilterCriteria(m_workbook)));
  EXPECT_EQ(caboodle.GetProfiles(Key("D")), before);
  EXPECT_NE(caboodle.GetProfiles(Key("B")), nullptr);
}

// Concurrent data within the dataset: the speeds share the steps where both
// hold values, the direction keeps its own; a key without a column is
// skipped and forms no group that would analyse every column together.
TEST_F(DiurnalProfileByMonth, ColumnsOfOneTypeShareTheirSteps) {
  CFilterCriteria filter(m_workbook);
  filter.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  CVizadivaDiurnalProfileByMonthCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(m_workbook, {Key("None"), Key("A"), Key("B"), Key("D")}, filter));
  std::vector<std::uint64_t> january(24, 3);
  january[1] = 2;
  EXPECT_EQ(Counts(caboodle.GetProfiles(Key("B"))->m_aMonths[0]), january);  // A's gap
  std::vector<std::uint64_t> directions(24, 3);
  directions[2] = 0;
  EXPECT_EQ(Counts(caboodle.GetProfiles(Key("D"))->m_aMonths[0]), directions);
  EXPECT_EQ(caboodle.GetProfiles(Key("None")), nullptr);
  EXPECT_FALSE(caboodle.GenerateVizadivas(m_workbook, {Key("None")}, filter));
}

}  // namespace
}  // namespace aeolyx_engine_lib
