/*
 * Runs the merge of a six-step appended column into a nine-step master and checks values, flags,
 * calibration events and the reported result. The fixture builds both columns, a test adds flags
 * or events where it needs them, and the merge then writes into the master and into a shared
 * result. That result gathers warnings and the changed mark over successive merges, so a test that
 * loops over cases must reset both it and the master's values.
 */
#include <gtest/gtest.h>

#include "engine/model/append/append_result.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/discrepancies/conflict_resolution_settings.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::T;

// The master covers steps 0..5 and is sized to 9; the appended data starts
// at master step 3 with 6 steps, so it overlaps steps 3..5 and adds 6..8.
class ColumnMerge : public ::testing::Test {
 protected:
  ColumnMerge()
      : m_master(testing::AddColumn(m_masterFrame, "ws", 1, 1)), m_appended(testing::AddColumn(m_appendedFrame, "ws", 1, 1)) {
    // The grids start three ten-minute steps apart, so appended step i is master step i + 3.
    testing::SetGrid(m_masterFrame, "2020-01-01T00:00", testing::kTenMinutes, 9);
    testing::SetGrid(m_appendedFrame, "2020-01-01T00:30", testing::kTenMinutes, 6);
    // The overlap pairs M with 10, 5 with M and 6 with 12: a gap in the master, a gap in the
    // appended data and a true conflict. This makes the four options give four different results.
    m_master.GetValuesForWriting(TestWriteKey()) = {1, 1, 1, M, 5, 6, M, M, M};
    m_appended.GetValuesForWriting(TestWriteKey()) = {10, M, 12, 13, 14, 15};
  }

  // No aspect is exempt here, and m_bWarnIfConflictResolved keeps its default, which the expected
  // conflict warnings rely on being set.
  void Merge(ETimeSeriesDataConflictOption option, EFlaggedSegmentsConflictOption flagOption) {
    SConflictResolutionOptionTimeSeriesData options;
    options.m_eOption = option;
    options.m_eFlaggedSegmentsOption = flagOption;
    // A warning from before the merge shows whether the merge adds to the list or, on an error,
    // empties it.
    m_result.AddWarning("WARNING_EARLIER", "");
    m_master.MergeAppendedData(m_appended, options, {}, m_appendedFrame, Chain(3, 5), Chain(6, 8), m_result);
  }

  // Indices are on the master's grid; chains for the appended column are built on m_appendedFrame
  // instead.
  CSegmentChain Chain(std::int64_t first, std::int64_t last) const {
    return CSegmentChain(m_masterFrame, CSegment(first, last));
  }

  // The frames must be declared before the column references, because the constructor adds the
  // columns to frames that have to exist by then.
  CDataFrame m_masterFrame;
  CDataFrame m_appendedFrame;
  CDataColumn& m_master;
  CDataColumn& m_appended;
  CAppendResult m_result;
};

TEST_F(ColumnMerge, ConflictOptionsDecideTheOverlap) {
  using E = ETimeSeriesDataConflictOption;
  struct SCase {
    E option;
    std::vector<float> values;
    const char* warning;
    bool masterChanged;
  };
  // Steps 6..8 become 13, 14, 15 in every case; only steps 3..5 differ. USE_MASTER expects no
  // changed master although those new steps are filled.
  const SCase cases[] = {
      {E::USE_MASTER, {1, 1, 1, M, 5, 6, 13, 14, 15}, "WARNING_TIME_SERIES_DATA_CONFLICT_APPENDED_IGNORED", false},
      {E::USE_MASTER_UNLESS_GAP, {1, 1, 1, 10, 5, 6, 13, 14, 15},
       "WARNING_TIME_SERIES_DATA_CONFLICT_APPENDED_IGNORED_KINDOF", true},
      {E::USE_APPENDED_UNLESS_GAP, {1, 1, 1, 10, 5, 12, 13, 14, 15},
       "WARNING_TIME_SERIES_DATA_CONFLICT_MASTER_OVERWRITTEN_KINDOF", true},
      {E::USE_APPENDED, {1, 1, 1, 10, M, 12, 13, 14, 15}, "WARNING_TIME_SERIES_DATA_CONFLICT_MASTER_OVERWRITTEN", true},
  };
  const std::vector<float> before = m_master.GetValues();
  for (const SCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.option));
    // The previous case has overwritten the values, so each case starts from the saved ones.
    m_master.GetValuesForWriting(TestWriteKey()) = before;
    m_result = CAppendResult();
    Merge(c.option, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA);
    EXPECT_EQ(m_master.GetValues(), c.values);
    // The earlier warning stays at index 0 and the conflict warning follows it. The size is
    // asserted first because index 1 is read next.
    ASSERT_EQ(m_result.m_aWarnings.size(), 2u);
    EXPECT_EQ(m_result.m_aWarnings[1], (SErrorOrWarningMessage{c.warning, "ws"}));
    EXPECT_EQ(m_result.m_eStatus, RESULT_STATUS_SUCCESS_WITH_WARNINGS);
    EXPECT_EQ(m_result.m_bMasterChanged, c.masterChanged);
  }
}

TEST_F(ColumnMerge, StopOnOverlapWritesNothing) {
  m_master.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", Chain(3, 4));
  // Appended steps 3..5 are master steps 6..8, outside the overlap. The flag must still not
  // arrive, since a stop gives up the whole merge and not just the overlap.
  m_appended.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", CSegmentChain(m_appendedFrame, CSegment(3, 5)));
  const std::vector<float> before = m_master.GetValues();
  Merge(ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA);
  EXPECT_EQ(m_master.GetValues(), before);
  EXPECT_EQ(m_result.m_eStatus, RESULT_STATUS_FAILED);
  EXPECT_EQ(m_result.m_sErrorKey, "ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED");
  EXPECT_EQ(m_result.m_sErrorDetail, "ws");
  // The error also drops the warning added before the merge.
  EXPECT_TRUE(m_result.m_aWarnings.empty());
  EXPECT_EQ(m_master.GetFlaggedSegments().GetSegmentChainForFlag("icing").ToIndexText(), Chain(3, 4).ToIndexText());
}

TEST_F(ColumnMerge, WithoutOverlapOnlyNewStepsChange) {
  SConflictResolutionOptionTimeSeriesData options;
  // Called directly because Merge passes a fixed overlap of 3..5. The appended data still has
  // values for those steps, but without an overlap they are not read into the master.
  m_master.MergeAppendedData(m_appended, options, {}, m_appendedFrame, CSegmentChain(m_masterFrame), Chain(6, 8),
                             m_result);
  EXPECT_EQ(m_master.GetValues(), (std::vector<float>{1, 1, 1, M, 5, 6, 13, 14, 15}));
  EXPECT_TRUE(m_result.m_aWarnings.empty());
  EXPECT_EQ(m_result.m_eStatus, RESULT_STATUS_SUCCESS);
}

TEST_F(ColumnMerge, FlagsMoveWithAppendedData) {
  m_master.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", Chain(2, 4));
  m_master.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("mast only", Chain(3, 5));
  // Appended step 1 is master step 4. The merge clears 3..5 from the master's 2..4, leaving 2, and
  // then adds 4; step 3 stays cleared. The flag that only the master has is not touched, although
  // its values are replaced.
  m_appended.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("icing", CSegmentChain(m_appendedFrame, CSegment(1, 1)));
  Merge(ETimeSeriesDataConflictOption::USE_APPENDED, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA);
  CSegmentChain icing(m_masterFrame);
  icing.AddTimeStep(2);
  icing.AddTimeStep(4);
  EXPECT_EQ(m_master.GetFlaggedSegments().GetSegmentChainForFlag("icing").ToIndexText(), icing.ToIndexText());
  EXPECT_EQ(m_master.GetFlaggedSegments().GetSegmentChainForFlag("mast only").ToIndexText(), Chain(3, 5).ToIndexText());
}

TEST_F(ColumnMerge, CalibrationFollowsTakenValuesOfMeanColumnsOnly) {
  CCalibrationEvent changed;
  changed.m_fScale = 0.75f;
  m_master.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(CCalibrationEvent(), T("2020-01-01T00:00"));
  m_appended.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(changed, T("2020-01-01T00:30"));
  const CEventSequence<CCalibrationEvent> before = m_master.GetOwnCalibrationEvents();

  // With this subtype the merge returns before the calibration overlay, so the events must stay
  // equal.
  m_master.GetSubtypeForWriting(TestWriteKey()) = 2;
  Merge(ETimeSeriesDataConflictOption::USE_MASTER, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA);
  EXPECT_TRUE(m_master.GetOwnCalibrationEvents() == before);

  // Now the column counts as a mean column. USE_MASTER takes nothing from the overlap, so only
  // steps 6..8, from 01:00 on, receive the appended calibration.
  m_master.GetSubtypeForWriting(TestWriteKey()) = 1;
  Merge(ETimeSeriesDataConflictOption::USE_MASTER, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA);
  // 01:10 is step 7, a new step, and has the appended scale. 00:20 is step 2, before the appended
  // data, and keeps the master's.
  EXPECT_EQ(m_master.GetOwnCalibrationEvents().FindEventAt(T("2020-01-01T01:10"))->second.m_fScale, 0.75f);
  EXPECT_EQ(m_master.GetOwnCalibrationEvents().FindEventAt(T("2020-01-01T00:20"))->second.m_fScale, 1.0f);
  EXPECT_TRUE(m_result.m_bMasterChanged);
}

}  // namespace
}  // namespace aeolyx_engine_lib
