#include "engine/editing/changers/seasonality_percentile_columns.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(m_pTarget->GetNumberOfTimeSteps(), 8760);
  EXPECT_EQ(m_pTarget->GetTimeStep(), kMicrosecondsPerHour);
  EXPECT_TRUE(date_time_functions::AreEqual(m_pTarget->GetReferenceDate(), testing::T("2029-01-01T00:00:00Z")));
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

}  // namespace
}  // namespace aeolyx_engine_lib
