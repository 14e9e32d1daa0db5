#include <gtest/gtest.h>

#include "engine/model/frame/data_frame.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// A speed column with a standard deviation, a spare speed column and two
// plain OTHER columns.
class DataFrameChangerLinksTest : public ::testing::Test {
 protected:
  DataFrameChangerLinksTest() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
    AddSpeed("WS80", 1, 80.0f);
    AddSpeed("WS80SD", 2, 80.0f);
    testing::Link(Column("WS80"), Column("WS80SD"), LINK_TO_STATISTIC);
    testing::Link(Column("WS80SD"), Column("WS80"), LINK_TO_MEAN);
    AddSpeed("WS60", 1, 60.0f);
    AddSpeed("WS60SD", 2, 60.0f);
    testing::AddColumn(m_frame, "Other", 2, 1, 10.0f).GetUnitsForWriting(TestWriteKey()).m_sUnits = "V";
    testing::AddColumn(m_frame, "Spare", 2, 1, 20.0f);
  }

  void AddSpeed(const std::string& id, std::int32_t subtype, float height) {
    testing::AddColumn(m_frame, id, 3, subtype, height).GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  }
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }
  bool Has(const std::string& from, const std::string& to, std::int32_t kind) {
    const std::vector<SColumnLink>& links = Column(from).GetLinks();
    return std::find(links.begin(), links.end(), SColumnLink{to, kind}) != links.end();
  }

  CDataFrame m_frame;
};

TEST_F(DataFrameChangerLinksTest, StatisticLinksNeedAMeanColumnWithoutThatStatistic) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  // WS80 has its SD already.
  EXPECT_FALSE(changer.AddColumnLink("WS80", "WS60SD", LINK_TO_STATISTIC));
  EXPECT_FALSE(changer.AddColumnLink("WS60SD", "WS80", LINK_TO_MEAN));
  // Kind 2 from a statistic column.
  EXPECT_FALSE(changer.AddColumnLink("WS60SD", "WS60", LINK_TO_STATISTIC));
  EXPECT_FALSE(changer.AddColumnLink("nothing", "WS60", LINK_TO_STATISTIC));
  EXPECT_FALSE(changer.AddColumnLink("WS60", "nothing", LINK_TO_STATISTIC));
  EXPECT_FALSE(changer.AddColumnLink("WS80", "WS80SD", LINK_TO_STATISTIC));  // there already

  // A mean column cannot be a statistic column, nor a column that is not a
  // quality column a quality column: nothing is written.
  EXPECT_FALSE(changer.AddColumnLink("WS60", "Spare", LINK_TO_STATISTIC));
  EXPECT_EQ(Column("Spare").GetHeight(), 20.0f);
  EXPECT_FALSE(changer.AddColumnLink("WS60", "WS80", LINK_TO_STATISTIC));
  EXPECT_FALSE(changer.AddColumnLink("WS60", "Spare", LINK_TO_QUALITY));
  EXPECT_EQ(Column("WS80").GetHeight(), 80.0f);
  EXPECT_TRUE(Column("WS60").GetLinks().empty());
  EXPECT_TRUE(Column("Spare").GetLinks().empty());

  Column("WS60SD").SetNumericProperty(CDataColumn::HEIGHT, 59.0f);
  EXPECT_TRUE(changer.AddColumnLink("WS60", "WS60SD", LINK_TO_STATISTIC));
  EXPECT_TRUE(Has("WS60", "WS60SD", LINK_TO_STATISTIC));
  EXPECT_TRUE(Has("WS60SD", "WS60", LINK_TO_MEAN));
  EXPECT_EQ(Column("WS60SD").GetHeight(), 60.0f);
  EXPECT_TRUE(m_frame.IsConsistent());
}

TEST_F(DataFrameChangerLinksTest, SpeedToOtherColumnMakesATurbulenceIntensityColumnAtItsHeight) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_TRUE(changer.AddColumnLink("WS80", "Spare", LINK_TO_TI));
  const CDataColumn& ti = Column("Spare");
  EXPECT_EQ(ti.GetType(), 10);
  EXPECT_EQ(ti.GetSubtype(), 1);
  EXPECT_EQ(ti.GetHeight(), 80.0f);
  EXPECT_TRUE(Has("Spare", "WS80", LINK_TO_SPEED));

  // Dissolving the association makes it a plain OTHER column again.
  EXPECT_FALSE(changer.RemoveAssociatedTIColumn("WS60"));
  EXPECT_TRUE(changer.RemoveAssociatedTIColumn("WS80"));
  EXPECT_EQ(ti.GetType(), 2);
  EXPECT_EQ(ti.GetUnits().m_iUnits, 0);
  EXPECT_TRUE(ti.GetLinks().empty());
  EXPECT_FALSE(Column("WS80").HasLinkOfKind(LINK_TO_TI));
  EXPECT_TRUE(Column("WS80").HasLinkOfKind(LINK_TO_STATISTIC));
}

TEST_F(DataFrameChangerLinksTest, OneWayLinksStayOnTheFirstColumn) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.AddColumnLink("WS80", "nothing", LINK_TO_CALCULATED_WPD));
  EXPECT_TRUE(changer.AddColumnLink("WS80", "Spare", LINK_TO_CALCULATED_WPD));
  EXPECT_FALSE(changer.AddColumnLink("WS80", "Spare", LINK_TO_CALCULATED_WPD));
  EXPECT_TRUE(Has("WS80", "Spare", LINK_TO_CALCULATED_WPD));
  EXPECT_TRUE(Column("Spare").GetLinks().empty());
  // A quality link from a column that is not a quality column is one-way too.
  EXPECT_TRUE(changer.AddColumnLink("Other", "Spare", LINK_TO_QUALIFIED));
  EXPECT_TRUE(Column("Spare").GetLinks().empty());
}

TEST_F(DataFrameChangerLinksTest, OnlyACompleteChangerPrunesWhenItLinks) {
  Column("WS60").GetLinksForWriting(TestWriteKey()).push_back({"gone", LINK_TO_QUALITY});
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    EXPECT_TRUE(changer.AddColumnLinkAndPrune("WS80", "Spare", LINK_TO_CALCULATED_WPD));
    EXPECT_TRUE(Column("WS60").HasLinkOfKind(LINK_TO_QUALITY));
  }
  CDataFrameChangerComplete changer(m_frame);
  EXPECT_FALSE(changer.AddColumnLinkAndPrune("WS80", "nothing", LINK_TO_CALCULATED_WPD));
  EXPECT_TRUE(Column("WS60").HasLinkOfKind(LINK_TO_QUALITY));
  EXPECT_TRUE(changer.AddColumnLinkAndPrune("WS60", "Spare", LINK_TO_CALCULATED_WPD));
  EXPECT_EQ(Column("WS60").GetLinks(), (std::vector<SColumnLink>{{"Spare", LINK_TO_CALCULATED_WPD}}));
}

TEST_F(DataFrameChangerLinksTest, SetStatisticColumn) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.SetStatisticColumn("nothing", "Spare", 2));
  // The current child.
  EXPECT_FALSE(changer.SetStatisticColumn("WS80", "WS80SD", 2));
  // A column that is not OTHER/MEAN only removes the old child.
  EXPECT_TRUE(changer.SetStatisticColumn("WS80", "WS60", 2));
  EXPECT_FALSE(Column("WS80").HasLinkOfKind(LINK_TO_STATISTIC));
  EXPECT_FALSE(Column("WS80SD").HasLinkOfKind(LINK_TO_MEAN));
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  EXPECT_EQ(Column("WS60").GetSubtype(), 1);

  // An OTHER/MEAN column becomes the statistic column and takes the mean
  // column's type, units and height.
  EXPECT_TRUE(changer.SetStatisticColumn("WS80", "Other", 3));
  const CDataColumn& minimum = Column("Other");
  EXPECT_EQ(minimum.GetType(), 3);
  EXPECT_EQ(minimum.GetSubtype(), 3);
  EXPECT_EQ(minimum.GetUnitCode(), EUnit::METRES_PER_SECOND);
  EXPECT_EQ(minimum.GetHeight(), 80.0f);
  EXPECT_TRUE(Has("WS80", "Other", LINK_TO_STATISTIC));
  EXPECT_TRUE(Has("Other", "WS80", LINK_TO_MEAN));

  // An empty ID removes the child of the subtype.
  EXPECT_TRUE(changer.SetStatisticColumn("WS80", "", 3));
  EXPECT_FALSE(Has("WS80", "Other", LINK_TO_STATISTIC));
  EXPECT_FALSE(changer.SetStatisticColumn("WS80", "", 3));
}

TEST_F(DataFrameChangerLinksTest, UnlinkingChildren) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.RemoveChildLink("WS80", "nothing"));
  EXPECT_FALSE(changer.m_bPruneLinksOnFinish);
  // Both exist but are not linked: nothing changes, yet the answer is true.
  EXPECT_TRUE(changer.RemoveChildLink("WS60", "WS80SD"));
  EXPECT_TRUE(Has("WS80", "WS80SD", LINK_TO_STATISTIC));
  EXPECT_TRUE(Has("WS80SD", "WS80", LINK_TO_MEAN));

  EXPECT_FALSE(changer.RemoveChildLinks("WS60"));
  // A dangling child link of the same subtype goes with the real one; the
  // link of another kind stays.
  Column("WS80").GetLinksForWriting(TestWriteKey()).push_back({"gone", LINK_TO_STATISTIC});
  Column("WS80").GetLinksForWriting(TestWriteKey()).push_back({"Spare", LINK_TO_CALCULATED_WPD});
  EXPECT_TRUE(changer.RemoveChildLinks("WS80"));
  EXPECT_EQ(Column("WS80").GetLinks(), (std::vector<SColumnLink>{{"Spare", LINK_TO_CALCULATED_WPD}}));
  EXPECT_TRUE(Column("WS80SD").GetLinks().empty());
  EXPECT_FALSE(changer.UnlinkParentAndChild(nullptr, &Column("WS80SD")));
}

TEST_F(DataFrameChangerLinksTest, RemoveColumnLinksOfKind) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  EXPECT_FALSE(changer.RemoveColumnLinksOfKind("Spare", LINK_TO_QUALITY));
  EXPECT_FALSE(changer.m_bPruneLinksOnFinish);
  // Links of other kinds only: true, nothing removed, pruning asked for.
  EXPECT_TRUE(changer.RemoveColumnLinksOfKind("WS80", LINK_TO_QUALITY));
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  EXPECT_TRUE(Has("WS80", "WS80SD", LINK_TO_STATISTIC));
  // Only the links of the kind go, a dangling link of another kind stays.
  Column("WS80").GetLinksForWriting(TestWriteKey()).push_back({"gone", LINK_TO_CALCULATED_WPD});
  EXPECT_TRUE(changer.RemoveColumnLinksOfKind("WS80", LINK_TO_STATISTIC));
  EXPECT_EQ(Column("WS80").GetLinks(), (std::vector<SColumnLink>{{"gone", LINK_TO_CALCULATED_WPD}}));
}

TEST_F(DataFrameChangerLinksTest, SetColumnExpressionAndCopyParentConfiguration) {
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  const CColumnExpression expression(TriKey("", "", "WS80"));
  EXPECT_FALSE(changer.SetColumnExpression("WS80SD", ASSOCIATED_HWS_COLUMN, expression));
  EXPECT_FALSE(changer.SetColumnExpression("nothing", ASSOCIATED_HWS_COLUMN, expression));
  EXPECT_FALSE(changer.m_bPruneLinksOnFinish);
  EXPECT_TRUE(changer.SetColumnExpression("Other", ASSOCIATED_HWS_COLUMN, expression));
  EXPECT_TRUE(changer.m_bPruneLinksOnFinish);
  EXPECT_TRUE(Column("Other").GetColumnExpressions().at(ASSOCIATED_HWS_COLUMN) == expression);

  CDataColumn& child = Column("Other");
  EXPECT_TRUE(changer.CopyParentConfiguration(&Column("WS80"), &child));
  EXPECT_EQ(child.GetType(), 3);
  EXPECT_EQ(child.GetUnitCode(), EUnit::METRES_PER_SECOND);
  EXPECT_EQ(child.GetHeight(), 80.0f);
  EXPECT_FALSE(changer.CopyParentConfiguration(&Column("WS80"), &child));
  // Texts count only where both codes are 0.
  child.GetUnitsForWriting(TestWriteKey()).m_sUnits = "ignored";
  EXPECT_FALSE(changer.CopyParentConfiguration(&Column("WS80"), &child));
  EXPECT_TRUE(changer.CopyParentConfiguration(&Column("Spare"), &child));
  EXPECT_EQ(child.GetUnits().m_sUnits, "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
