/*
 * Checks which differences between a master and an appended column CompareColumnProperties
 * reports, and with which texts and state. Each test builds columns in the fixture's two frames,
 * changes a property and compares the rows that Compare makes of the discrepancy list. The master
 * is the left side, so swapping the arguments can change the texts.
 */
#include <gtest/gtest.h>

#include "engine/model/append/append_settings.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::Link;
using testing::SetGrid;
using testing::T;

class ColumnPropertyComparison : public ::testing::Test {
 protected:
  // The appended record starts a day after the master's two steps, so their times don't overlap.
  ColumnPropertyComparison() {
    SetGrid(m_master, "2020-01-01T00:00", kTenMinutes, 2);
    SetGrid(m_appended, "2020-01-02T00:00", kTenMinutes, 2);
  }

  // Property, LHS and RHS of each discrepancy, all of kind 3 named by the
  // master column.
  std::vector<std::vector<std::string>> Compare(const CDataColumn& master, const CDataColumn& appended,
                                                const std::vector<SDataColumnLink>& links = {}) {
    CDiscrepancyList list;
    master.GetSpy().CompareColumnProperties(appended, links, list);
    std::vector<std::vector<std::string>> found;
    for (const CDiscrepancy& d : list.GetDiscrepancies()) {
      // These are EXPECT checks because a fatal ASSERT needs a function that returns void, and
      // this one returns the rows.
      EXPECT_EQ(d.m_eKind, CDiscrepancy::COLUMN_PROPERTIES);
      EXPECT_EQ(d.m_sObject, master.GetID());
      // The state goes in as its number in text form, which is why the expected rows end in "10"
      // or "100".
      found.push_back({d.m_sProperty, d.m_sLHS, d.m_sRHS, std::to_string(d.m_eState)});
    }
    return found;
  }

  CDataFrame m_master;
  CDataFrame m_appended;
};

TEST_F(ColumnPropertyComparison, EqualColumnsAndHeights) {
  CDataColumn& master = AddColumn(m_master, "WS", 3, 1, 80.0f);
  // A height difference of 0.005 m goes unreported, while the 0.1 m set below is reported with one
  // decimal.
  CDataColumn& appended = AddColumn(m_appended, "WS", 3, 1, 80.005f);
  EXPECT_TRUE(Compare(master, appended).empty());
  appended.SetNumericProperty(CDataColumn::HEIGHT, 80.1f);
  EXPECT_EQ(Compare(master, appended), (std::vector<std::vector<std::string>>{{"Height (m)", "80.0", "80.1", "100"}}));
}

TEST_F(ColumnPropertyComparison, IdentityTypeAndVisibility) {
  CDataColumn& master = AddColumn(m_master, "WS", 3, 1);
  CDataColumn& appended = AddColumn(m_appended, "Speed", 5, 2);
  appended.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  // The link ties Speed to Other, not to WS, so it doesn't excuse the differing IDs and three
  // discrepancies are left.
  const auto found = Compare(master, appended, {{"Speed", "Other"}});
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], (std::vector<std::string>{"Column ID", "WS", "Speed", "10"}));
  EXPECT_EQ(found[1][0], "Type/subtype");  // one conflict, not a type and a subtype
  // The texts are the numbers of the visibility: 1 is the hidden appended column, 2 the master as
  // AddColumn left it.
  EXPECT_EQ(found[2], (std::vector<std::string>{"Visibility", "2", "1", "100"}));
  // Linked, the IDs match.
  EXPECT_EQ(Compare(master, appended, {{"Speed", "WS"}}).size(), 2u);
}

TEST_F(ColumnPropertyComparison, LabelsFollowTheLabelSwitches) {
  CDataColumn& master = AddColumn(m_master, "WS", 3, 1);
  CDataColumn& appended = AddColumn(m_appended, "WS", 3, 1);
  appended.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
  appended.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Top");
  EXPECT_EQ(Compare(master, appended), (std::vector<std::vector<std::string>>{{"Label", "", "Top", "10"}}));
  // The swap isn't symmetric. The automatic label reads as empty on the left but as "<per CDS>" on
  // the right, and the custom "Top", now on the left, isn't shown.
  EXPECT_EQ(Compare(appended, master), (std::vector<std::vector<std::string>>{{"Label", "", "<per CDS>", "10"}}));
  master.SetBoolProperty(CDataColumn::AUTOMATIC_LABEL, false);
  master.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Top");
  EXPECT_TRUE(Compare(master, appended).empty());
}

TEST_F(ColumnPropertyComparison, ChildColumnsAndCalibrationHistory) {
  CDataColumn& master = AddColumn(m_master, "WS", 3, 1);
  Link(master, AddColumn(m_master, "WS_SD", 3, 2), LINK_TO_STATISTIC);
  Link(master, AddColumn(m_master, "WS_MAX", 3, 4), LINK_TO_STATISTIC);
  CDataColumn& appended = AddColumn(m_appended, "WS", 3, 1);
  Link(appended, AddColumn(m_appended, "WS_SD", 3, 2), LINK_TO_STATISTIC);
  // The children are listed in the order of their links, and one missing child is enough for a
  // discrepancy.
  EXPECT_EQ(Compare(master, appended),
            (std::vector<std::vector<std::string>>{{"Child columns", "'WS_SD' and 'WS_MAX'", "'WS_SD'", "100"}}));

  CDataColumn& a = AddColumn(m_master, "Vane", 5, 1);
  CDataColumn& b = AddColumn(m_appended, "Vane", 5, 1);
  CCalibrationEvent event;
  for (const char* date : {"2019-01-01T00:00", "2019-06-01T00:00", "2019-09-01T00:00"}) {
    // The event is reused, so the scale grows by 0.1 from date to date and successive events
    // differ. Both columns get the same three.
    event.m_fScale += 0.1f;
    a.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, T(date));
    b.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, T(date));
  }
  EXPECT_TRUE(Compare(a, b).empty());
  // A fourth event on one side only makes the histories differ. The row carries no texts, just the
  // property and the state.
  event.m_fScale += 0.1f;
  b.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, T("2019-12-01T00:00"));
  EXPECT_EQ(Compare(a, b), (std::vector<std::vector<std::string>>{{"Calibration history", "", "", "10"}}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
