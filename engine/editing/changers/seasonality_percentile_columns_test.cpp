#include "engine/editing/changers/seasonality_percentile_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/foundation/dates/time_units.h"

#include "engine/analysis/statistics/time/seasonality_profile.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {


// The profile of a ten-minute year whose values are 0 to 5 within each
// hour: the 0th percentile is 0 and the 100th 5 at every hour.
class PercentileColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& source = *testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", 52560).m_pDataFrame;
    CDataColumn& column = testing::AddColumn(source, "T", ToCode(EMeasurementType::TMP), 1, 2.0f);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::DEGREES_CELSIUS);
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = static_cast<float>(k % 6);
    }
    ASSERT_TRUE(m_profile.Generate(source, "T", CFilterCriteria(source), false));
    m_pTarget = testing::AddDataset(m_workbook, "Percentiles", nullptr, 0).m_pDataFrame.get();
  }

  std::vector<std::string> ColumnIDs() const {
    std::vector<std::string> ids;
    for (const CDataColumn* column : m_pTarget->GetColumns()) {
      ids.push_back(column->GetID());
    }
    return ids;
  }

  CWorkbook m_workbook;
  CVizadivaSeasonalityProfile m_profile;
  CDataFrame* m_pTarget = nullptr;
};

TEST(PercentileColumnsYear, FirstYearAfterThatIsNoLeapYear) {
  EXPECT_EQ(GetPercentileColumnsYear(2026), 2027);
  EXPECT_EQ(GetPercentileColumnsYear(2027), 2029);
  EXPECT_EQ(GetPercentileColumnsYear(2031), 2033);
  EXPECT_EQ(GetPercentileColumnsYear(2099), 2100);  // 2100 is no leap year
}

TEST_F(PercentileColumns, TenPercentStepsWithTheFixedPalette) {
  {
    CDataFrameChangerBasic changer(*m_pTarget);
    ASSERT_TRUE(CreatePercentileColumns(m_profile, changer, 10.0f, 2027));
  }
  EXPECT_EQ(ColumnIDs(), (std::vector<std::string>{"P100", "P90", "P80", "P70", "P60", "P50", "P40", "P30", "P20",
                                                   "P10", "P0"}));
  // A year of data: the whole year of its first value.
  EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), 8760);
  EXPECT_EQ(m_pTarget->GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_TRUE(date_time_functions::AreEqual(m_pTarget->GetReferenceDate(), testing::T("2021-01-01T00:00:00Z")));
  const std::vector<CDataColumn*> columns = m_pTarget->GetColumns();
  EXPECT_EQ(columns.front()->GetCustomColor(), 0x241ACBu);
  EXPECT_EQ(columns.back()->GetCustomColor(), 0x73008Du);
  EXPECT_EQ(columns.front()->GetType(), ToCode(EMeasurementType::OTHER));
  EXPECT_EQ(columns.front()->GetValues()[0], 5.0f);
  EXPECT_EQ(columns.front()->GetValues()[8759], 5.0f);
  EXPECT_EQ(columns.back()->GetValues()[4000], 0.0f);
}

TEST_F(PercentileColumns, OtherStepsAndAFrameInUse) {
  {
    CDataFrameChangerBasic changer(*m_pTarget);
    ASSERT_TRUE(CreatePercentileColumns(m_profile, changer, 25.0f, 2026));
  }
  EXPECT_EQ(ColumnIDs(), (std::vector<std::string>{"P100", "P75", "P50", "P25", "P0"}));
  const std::vector<std::uint32_t> shades = utilities::GetLightToDarkShades(0xA329A3, 5);
  EXPECT_EQ(m_pTarget->GetColumns()[1]->GetCustomColor(), shades[1]);

  // A frame that holds columns is refused, not cleared.
  auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  {
    CDataFrameChangerBasic changer(*m_pTarget);
    changer.SetCallbackReceiver(receiver);
    EXPECT_FALSE(CreatePercentileColumns(m_profile, changer, 10.0f, 2026));
  }
  EXPECT_EQ(ColumnIDs().size(), 5u);
  ASSERT_TRUE(receiver->HasExceptions());
  EXPECT_STREQ(receiver->GetLatestException().what(), "ERROR_DATAFRAME_NOT_EMPTY");

  CDataFrame& fine = *testing::AddDataset(m_workbook, "Fine", nullptr, 0).m_pDataFrame;
  {
    CDataFrameChangerBasic changer(fine);
    ASSERT_TRUE(CreatePercentileColumns(m_profile, changer, 0.25f, 2026));  // treated as 1 %
  }
  EXPECT_EQ(fine.GetColumns().size(), 101u);
  EXPECT_EQ(fine.GetColumns()[1]->GetID(), "P99");
}

// The hours the columns cover: a record shorter than a year only its own
// days, on its own dates; a year or more the year of its first value (a
// leap year's 8,784 hours); no values the year after the current one that
// is no leap year. Only the hours that hold values have any: the first
// day's hours before the first value are missing, not the same window's
// values over and over.
TEST(PercentileColumnsSpan, TheRecordsOwnDaysOrTheYearOfItsFirstValue) {
  const struct {
    const char* m_szName;
    const char* m_szStart;
    std::uint64_t m_nTenMinuteSteps;
    const char* m_szFirstHour;
    std::int64_t m_iHours;
    std::int64_t m_iFirstHourWithValues;
    std::int64_t m_iHoursWithValues;
  } cases[] = {
      {"a day and a half of January", "2016-01-09T15:30:00Z", 195, "2016-01-09T00:00:00Z", 48, 15, 33},
      {"a winter across the new year", "2015-11-20T00:00:00Z", 90 * 144, "2015-11-20T00:00:00Z", 90 * 24, 0,
       90 * 24},
      {"a leap year", "2016-01-01T00:00:00Z", 366 * 144, "2016-01-01T00:00:00Z", 8784, 0, 8784},
      {"two years from June", "2021-06-01T00:00:00Z", 730 * 144, "2021-01-01T00:00:00Z", 8760, 0, 8760},
      {"no values", "2021-06-01T00:00:00Z", 0, "2027-01-01T00:00:00Z", 8760, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szName);
    CWorkbook workbook;
    CDataFrame& source =
        *testing::AddDataset(workbook, "Mast", c.m_szStart, std::max<std::uint64_t>(c.m_nTenMinuteSteps, 6)).m_pDataFrame;
    CDataColumn& column = testing::AddColumn(source, "T", ToCode(EMeasurementType::TMP), 1, 2.0f);
    std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = c.m_nTenMinuteSteps == 0 ? MissingValue : static_cast<float>(k % 7);
    }
    CVizadivaSeasonalityProfile profile;
    ASSERT_TRUE(profile.Generate(source, "T", CFilterCriteria(source), false));
    CDataFrame& target = *testing::AddDataset(workbook, "Percentiles", nullptr, 0).m_pDataFrame;
    {
      CDataFrameChangerBasic changer(target);
      ASSERT_TRUE(CreatePercentileColumns(profile, changer, 10.0f, 2026));
    }
    EXPECT_TRUE(date_time_functions::AreEqual(target.GetReferenceDate(), testing::T(c.m_szFirstHour)));
    EXPECT_EQ(target.GetNumberOfTimeSteps(), c.m_iHours);
    ASSERT_EQ(target.GetColumns().front()->GetValues().size(), static_cast<std::size_t>(c.m_iHours));
    for (const CDataColumn* percentile : target.GetColumns()) {
      const std::vector<float>& hours = percentile->GetValues();
      const auto first = std::find_if(hours.begin(), hours.end(), [](float v) { return v != MissingValue; });
      EXPECT_EQ(first == hours.end() ? -1 : first - hours.begin(), c.m_iFirstHourWithValues) << percentile->GetID();
      EXPECT_EQ(std::count_if(hours.begin(), hours.end(), [](float v) { return v != MissingValue; }),
                c.m_iHoursWithValues)
          << percentile->GetID();
    }
  }
}

}  // namespace
// Every value of every column is the profile's own value at its percentile
// in the middle of the hour, bit for bit: a leap year of scattered values
// with a month-long gap, so that the windows' distributions differ from hour
// to hour and 29 February reads 28 February's records. The gap's hours,
// which no year of the record holds, are missing.
TEST(PercentileColumnsValues, EqualTheProfilesValueAtEachHour) {
  CWorkbook workbook;
  CDataFrame& source = *testing::AddDataset(workbook, "Mast", "2016-01-01T00:00:00Z", 366 * 144).m_pDataFrame;
  CDataColumn& column = testing::AddColumn(source, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  std::vector<float>& values = column.GetValuesForWriting(TestWriteKey());
  std::uint32_t state = 12345;
  for (std::size_t k = 0; k < values.size(); ++k) {
    state = state * 1664525u + 1013904223u;
    const bool inGap = k >= 100 * 144 && k < 131 * 144;
    values[k] = inGap ? MissingValue : static_cast<float>(state >> 8) / 16777216.0f * 20.0f;
  }
  CVizadivaSeasonalityProfile profile;
  ASSERT_TRUE(profile.Generate(source, "WS", CFilterCriteria(source), false));
  CDataFrame& target = *testing::AddDataset(workbook, "Percentiles", nullptr, 0).m_pDataFrame;
  {
    CDataFrameChangerBasic changer(target);
    ASSERT_TRUE(CreatePercentileColumns(profile, changer, 10.0f, 2026));
  }
  ASSERT_EQ(target.GetNumberOfTimeSteps(), 8784);
  const std::vector<CDataColumn*> columns = target.GetColumns();
  ASSERT_EQ(columns.size(), 11u);
  std::size_t differing = 0;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const float percentile = static_cast<float>(10 - c) * 10.0f;
    for (std::int64_t k = 0; k < target.GetNumberOfTimeSteps(); ++k) {
      const bool inGap = k >= 100 * 24 && k < 131 * 24;
      const float expected =
          inGap ? MissingValue
                : profile.GetValueAtPercentile(
                      percentile, date_time_functions::AddTicks(target.GetReferenceDate(),
                                                                k * kTicksPerHour + kTicksPerHour / 2));
      differing += std::bit_cast<std::uint32_t>(columns[c]->GetValues()[k]) != std::bit_cast<std::uint32_t>(expected);
    }
  }
  EXPECT_EQ(differing, 0u);
}

}  // namespace aeolyx_engine_lib
