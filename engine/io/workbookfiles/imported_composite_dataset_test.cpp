// The composite of the two imported demo masts, one of them brought onto
// whole hours, taken each way round: the first dataset's columns as they
// are, the other's resampled onto its grid, the period of both, and the
// user's workbook left byte for byte as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/editing/changers/composite_dataset.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_record_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {
namespace {

constexpr char kTenMinutes[] = "mast_10min_demo";
constexpr char kHourly[] = "toa5_mast_demo";

// The two demo masts, the Campbell one on whole hours from 15:00, so that
// it starts half an hour before the other.
void AddMastsOnTwoSteps(CWorkbook& workbook) {
  testing::AddDemoMasts(workbook);
  CDataset& dataset = *workbook.FindDataset(kHourly);
  const SDateTime origin =
      date_time_functions::FloorToTimeStep(dataset.m_pDataFrame->GetReferenceDate(), kMicrosecondsPerHour);
  const CDataFrame* hourly = dataset.GetResampledDataFrame(CTimeContext(origin, kMicrosecondsPerHour));
  ASSERT_NE(hourly, nullptr);
  {
    CDatasetChanger changer(dataset);
    CDataFrameChangerComplete frame(*dataset.m_pDataFrame);
    frame.AssignDataFrame(*hourly);
    dataset.m_pDataFrame->GetResampledForWriting(frame.WriteKey()) = false;
  }
  CDataFrameChangerDoNothingOnDestruction(*dataset.m_pDataFrame).RecalculateStaleCalculatedColumns();
}

struct SOrder {
  const char* m_sBase;
  const char* m_sOther;
};

void PrintTo(const SOrder& order, std::ostream* os) { *os << order.m_sBase << " + " << order.m_sOther; }

class CompositeOfImportedMasts : public ::testing::TestWithParam<SOrder> {};

TEST_P(CompositeOfImportedMasts, HoldsBothOnTheFirstGridOverBothPeriods) {
  CWorkbook workbook;
  ASSERT_NO_FATAL_FAILURE(AddMastsOnTwoSteps(workbook));
  const CDataset& base = *workbook.FindDataset(GetParam().m_sBase);
  CDataset& other = *workbook.FindDataset(GetParam().m_sOther);
  const std::string before = testing::WorkbookRecord(workbook);

  const std::unique_ptr<CDataset> composite =
      MakeCompositeDataset(workbook, {GetParam().m_sBase, GetParam().m_sOther}, {});
  ASSERT_NE(composite, nullptr);
  EXPECT_EQ(testing::WorkbookRecord(workbook), before);
  EXPECT_TRUE(other.m_lstResampledDataFrames.empty());  // resampled from a copy
  EXPECT_EQ(composite->m_pWorkbook, nullptr);
  EXPECT_EQ(composite->m_sDatasetID, kCompositeDatasetID);

  const CDataFrame& frame = *composite->m_pDataFrame;
  const CDataFrame& first = *base.m_pDataFrame;
  EXPECT_EQ(frame.GetTimeStep(), first.GetTimeStep());
  EXPECT_TRUE(frame.IsConsistent());
  // The other dataset on the first's grid, as the workbook resamples it.
  const CDataFrame& resampled = *other.GetResampledDataFrame(CTimeContext(first.GetReferenceDate(), first.GetTimeStep()));
  const SDateTime start =
      date_time_functions::IsBefore(resampled.GetStart(), first.GetStart()) ? resampled.GetStart() : first.GetStart();
  EXPECT_TRUE(date_time_functions::AreEqual(frame.GetStart(), start));
  EXPECT_FALSE(date_time_functions::IsBefore(frame.GetEnd(), first.GetEnd()));
  EXPECT_FALSE(date_time_functions::IsBefore(frame.GetEnd(), resampled.GetEnd()));

  const auto expectColumns = [&](const CDataFrame& source, const std::string& datasetID) {
    const std::int64_t offset = (source.GetStart().GetTicks() - frame.GetStart().GetTicks()) /
                                (frame.GetTimeStep() * kTicksPerMicrosecond);
    for (const CDataColumn* column : source.GetColumns()) {
      const std::string id = MakeCompositeColumnID(datasetID, column->GetID());
      const CDataColumn* copy = frame.FindColumnByID(id);
      ASSERT_NE(copy, nullptr) << id;
      EXPECT_EQ(copy->GetType(), column->GetType()) << id;
      const std::vector<float>& values = copy->GetValues();
      ASSERT_EQ(values.size(), frame.GetNumberOfTimeSteps()) << id;
      for (std::int64_t t = 0; t < static_cast<std::int64_t>(values.size()); ++t) {
        const std::int64_t s = t - offset;
        const bool inside = s >= 0 && s < static_cast<std::int64_t>(column->GetValues().size());
        ASSERT_EQ(values[t], inside ? column->GetValues()[s] : MissingValue) << id << " step " << t;
      }
    }
  };
  expectColumns(first, base.m_sDatasetID);
  expectColumns(resampled, other.m_sDatasetID);
  EXPECT_EQ(frame.GetColumns().size(), first.GetColumns().size() + resampled.GetColumns().size());
}

INSTANTIATE_TEST_SUITE_P(BothWays, CompositeOfImportedMasts,
                         ::testing::Values(SOrder{kTenMinutes, kHourly}, SOrder{kHourly, kTenMinutes}));

// Which datasets the IDs give: unknown IDs skipped, the first dataset
// mentioned again dropped, fewer than two datasets no composite.
TEST(CompositeDatasetIDs, DatasetsTakenFromTheList) {
  CWorkbook workbook;
  ASSERT_NO_FATAL_FAILURE(AddMastsOnTwoSteps(workbook));
  const std::size_t tenMinuteColumns = workbook.FindDataset(kTenMinutes)->m_pDataFrame->GetColumns().size();
  const std::size_t hourlyColumns = workbook.FindDataset(kHourly)->m_pDataFrame->GetColumns().size();
  const struct {
    std::vector<std::string> m_asIDs;
    bool m_bMade;
    std::size_t m_nColumns;
  } cases[] = {
      {{kTenMinutes, kTenMinutes, kHourly, kTenMinutes}, true, tenMinuteColumns + hourlyColumns},
      {{"no such dataset", kHourly, kTenMinutes}, true, hourlyColumns + tenMinuteColumns},
      {{kTenMinutes}, false, 0},
      {{kTenMinutes, "no such dataset"}, false, 0},
      {{}, false, 0},
  };
  for (const auto& c : cases) {
    const std::unique_ptr<CDataset> composite = MakeCompositeDataset(workbook, c.m_asIDs, {});
    ASSERT_EQ(composite != nullptr, c.m_bMade) << ::testing::PrintToString(c.m_asIDs);
    if (composite != nullptr) {
      EXPECT_EQ(composite->m_pDataFrame->GetColumns().size(), c.m_nColumns) << ::testing::PrintToString(c.m_asIDs);
      EXPECT_EQ(composite->m_pDataFrame->GetTimeStep(),
                workbook.FindDataset(c.m_asIDs[0] == kTenMinutes ? kTenMinutes : kHourly)->m_pDataFrame->GetTimeStep());
    }
  }
}

// A dataset made by the program rather than read from a file: its measured
// speed has no calibration history, and joins the composite with one and
// with its values.
TEST(CompositeDatasetColumns, SpeedWithoutCalibrationHistoryJoins) {
  CWorkbook workbook;
  ASSERT_NE(testing::AddGenericDemoMast(workbook), nullptr);
  CDataset& made = testing::AddDataset(workbook, "Made", "2016-01-09T16:00:00", 12);
  CDataColumn& speed = testing::AddColumn(*made.m_pDataFrame, "Speed", 3, 1, 50.0f);
  speed.GetUnitsForWriting(TestWriteKey()) = workbook.FindDataset(kTenMinutes)->m_pDataFrame->FindColumnByID("Spd80mN")->GetUnits();
  ASSERT_TRUE(speed.GetOwnCalibrationEvents().IsEmpty());

  const std::unique_ptr<CDataset> composite = MakeCompositeDataset(workbook, {kTenMinutes, "Made"}, {});
  ASSERT_NE(composite, nullptr);
  const CDataColumn* joined = composite->m_pDataFrame->FindColumnByID(MakeCompositeColumnID("Made", "Speed"));
  ASSERT_NE(joined, nullptr);
  EXPECT_FALSE(joined->GetOwnCalibrationEvents().IsEmpty());
  EXPECT_EQ(std::count(joined->GetValues().begin(), joined->GetValues().end(), 1.0f), 12);
}

}  // namespace
}  // namespace aeolyx_engine_lib
