/*
 * Exercises column links, role expressions, renaming, dependencies and consistency on a small
 * frame that is built anew for each test. Tests add columns by numeric type and subtype, connect
 * them through AddLink or by writing links directly, and then compare both ends. Direct writing
 * allows states that AddLink refuses, such as dangling links. In the codes used here, type 1 is
 * QUALITY, 2 OTHER, 3 HWS, 5 WD, 9 WTO and 10 TI; subtype 1 is the mean and 2 the SD.
 */
#include <gtest/gtest.h>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

using Links = std::vector<SColumnLink>;

class ColumnLinks : public ::testing::Test {
 protected:
  // Four time steps: a calculated column needs exactly four values to be consistent.
  ColumnLinks() { SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 4); }

  // A column with the units its type needs, so that only what a test
  // changes makes it inconsistent.
  CDataColumn& Add(const std::string& id, std::int32_t type, std::int32_t subtype, float height = 80.0f) {
    CDataColumn& column = AddColumn(m_frame, id, type, subtype, height);
    // Types 1 and 2 get unit code 0 because IsConsistent rejects a code on them; the other types
    // get code 2, shown as "m/s" on a speed column.
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = type == 1 || type == 2 ? 0 : 2;
    return column;
  }

  CDataFrame m_frame;
};

TEST_F(ColumnLinks, MeanAndStatisticColumnsLinkBothWays) {
  CDataColumn& mean = Add("WS", 3, 1, 80.0f);
  // Starts at height 0, so the 80 m expected below can come from AddLink alone.
  CDataColumn& sd = Add("WS SD", 3, 2, 0.0f);
  EXPECT_TRUE(mean.AddLink(LINK_TO_STATISTIC, &sd, true));
  EXPECT_EQ(mean.GetLinks(), (Links{{"WS SD", LINK_TO_STATISTIC}}));
  EXPECT_EQ(sd.GetLinks(), (Links{{"WS", LINK_TO_MEAN}}));
  EXPECT_EQ(sd.GetHeight(), 80.0f);
  EXPECT_TRUE(mean.IsLinkValid(mean.GetLinks().front()));
  EXPECT_TRUE(sd.IsLinkValid(sd.GetLinks().front()));
  EXPECT_EQ(mean.FindLinkedColumnWithSubtype(2), &sd);
  EXPECT_EQ(sd.GetLinkedColumn(LINK_TO_MEAN), &mean);

  // A statistic column holds no kind 2; a mean takes one column per subtype.
  CDataColumn& other = Add("Other", 3, 2);
  EXPECT_EQ(sd.GetReciprocalLinkKind(LINK_TO_STATISTIC), LINK_NONE);
  // Refused even without the CanLink check, because GetReciprocalLinkKind gives LINK_NONE on a
  // statistic column. Nothing is stored.
  EXPECT_FALSE(sd.AddLink(LINK_TO_STATISTIC, &other, false));
  EXPECT_FALSE(sd.AddLink(LINK_TO_STATISTIC, &other, true));
  // The mean column already has a partner of subtype 2, so a second one is turned away; the next
  // line asks the same from the other side.
  EXPECT_FALSE(mean.AddLink(LINK_TO_STATISTIC, &other, true));
  EXPECT_FALSE(other.CanLink(LINK_TO_MEAN, &mean));
  // Subtype 4 is still free on the mean column, so this link is accepted and comes second in link
  // order.
  CDataColumn& maximum = Add("WS Max", 3, 4);
  EXPECT_TRUE(mean.AddLink(LINK_TO_STATISTIC, &maximum, true));
  EXPECT_EQ(mean.GetLinkedColumns(LINK_TO_STATISTIC), (std::vector<CDataColumn*>{&sd, &maximum}));
  EXPECT_TRUE(mean.IsConsistent());
  EXPECT_TRUE(sd.IsConsistent());

  // A column without a frame can neither be linked to nor start a link.
  CDataColumn outside;
  EXPECT_FALSE(mean.CanLink(LINK_TO_STATISTIC, &outside));
  EXPECT_FALSE(mean.CanLink(LINK_NONE, &sd));
  EXPECT_FALSE(outside.CanLink(LINK_TO_QUALITY, &sd));
}

TEST_F(ColumnLinks, TurbulenceQualityAndOneWayKinds) {
  CDataColumn& speed = Add("WS", 3, 1, 80.0f);
  // Type 2, subtype 0 and height 0 all differ from what a TI link sets, so each of the three
  // overwrites shows.
  CDataColumn& ti = Add("TI", 2, 0, 0.0f);
  EXPECT_TRUE(speed.AddLink(LINK_TO_TI, &ti, true));
  EXPECT_EQ(ti.GetType(), 10);
  EXPECT_EQ(ti.GetSubtype(), 1);
  EXPECT_EQ(ti.GetHeight(), 80.0f);
  EXPECT_EQ(ti.GetLinks(), (Links{{"WS", LINK_TO_SPEED}}));

  CDataColumn& quality = Add("Q", 1, 1);
  // A speed column cannot qualify another column: that kind is open to QUALITY columns alone.
  EXPECT_FALSE(speed.AddLink(LINK_TO_QUALIFIED, &quality, true));
  EXPECT_TRUE(speed.AddLink(LINK_TO_QUALITY, &quality, true));
  EXPECT_EQ(quality.GetLinks(), (Links{{"WS", LINK_TO_QUALIFIED}}));
  EXPECT_FALSE(speed.AddLink(LINK_TO_CALCULATED_TI, &ti, true));
  // The calculated kinds have no reciprocal, so AddLink refuses them even when no second half is
  // wanted.
  EXPECT_FALSE(speed.AddLink(LINK_TO_CALCULATED_WPD, &ti, false));

  // The other column refuses kind 4: the first half stays, invalid, until
  // the invalid links are removed.
  CDataColumn& temperature = Add("T", 2, 1);
  EXPECT_FALSE(speed.AddLink(LINK_TO_QUALITY, &temperature, true));
  EXPECT_FALSE(speed.IsLinkValid(speed.GetLinks().back()));
  EXPECT_FALSE(speed.IsConsistent());
  EXPECT_TRUE(speed.RemoveInvalidLinks());
  // The links to TI and Q remain; the one to T is gone.
  EXPECT_EQ(speed.GetLinks().size(), 2u);
  EXPECT_TRUE(speed.IsConsistent());
  // Nothing invalid is left, so the second call reports no change.
  EXPECT_FALSE(speed.RemoveInvalidLinks());
}

TEST_F(ColumnLinks, ValidityOfEachKind) {
  CDataColumn& speed = Add("WS", 3, 1, 80.0f);
  CDataColumn& sd = Add("SD", 3, 2, 80.005f);
  Link(speed, sd, LINK_TO_STATISTIC);
  // Both halves are needed, since the statistic link counts as valid only if the SD column points
  // back.
  Link(sd, speed, LINK_TO_MEAN);
  EXPECT_TRUE(speed.IsLinkValid({"SD", LINK_TO_STATISTIC}));  // heights within a relative 1e-4
  // A difference of 0.1 m at 80 m is about 0.00125 relative, more than ten times the tolerance.
  sd.SetNumericProperty(CDataColumn::HEIGHT, 80.1f);
  EXPECT_FALSE(speed.IsLinkValid({"SD", LINK_TO_STATISTIC}));
  sd.SetNumericProperty(CDataColumn::HEIGHT, 80.0f);
  // Same type and height but another unit code is enough to break the link; the code is restored
  // for the cases below.
  sd.GetUnitsForWriting(TestWriteKey()).m_iUnits = 3;
  EXPECT_FALSE(speed.IsLinkValid({"SD", LINK_TO_STATISTIC}));
  sd.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;

  CDataColumn& ti = Add("TI", 10, 1);
  // Type and subtype 0 reach the last check of IsLinkValid and fail there.
  Add("Unset", 0, 0);
  Add("WPD", 17, 1);
  struct SCase {
    SColumnLink link;
    bool valid;
  };
  // None of these links but the first is stored on the speed column, as IsLinkValid judges
  // whatever link it is given. The WPD case passes because its kind asks for nothing beyond a set
  // type and subtype. The last case fails because TI is not calculated and the frame has automatic
  // columns.
  const SCase cases[] = {
      {{"SD", LINK_TO_STATISTIC}, true},
      {{"Gone", LINK_TO_STATISTIC}, false},
      {{"TI", LINK_NONE}, false},
      {{"TI", LINK_TO_TI}, true},
      {{"WS", LINK_TO_TI}, false},
      {{"TI", LINK_TO_QUALITY}, false},
      {{"TI", LINK_TO_SPEED}, false},
      {{"Unset", LINK_TO_QUALIFIED}, false},
      {{"WPD", LINK_TO_CALCULATED_WPD}, true},
      {{"TI", LINK_TO_CALCULATED_TI}, false},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(speed.IsLinkValid(c.link), c.valid) << c.link.m_idColumn << " " << c.link.m_eKind;
  }
  EXPECT_TRUE(ti.IsLinkValid({"WS", LINK_TO_SPEED}));
  m_frame.GetNoAutomaticColumnsForWriting(TestWriteKey()) = true;
  EXPECT_TRUE(speed.IsLinkValid({"TI", LINK_TO_CALCULATED_TI}));
  // Switched back, so that the next expectation rests on TI being calculated and not on the
  // frame's setting.
  m_frame.GetNoAutomaticColumnsForWriting(TestWriteKey()) = false;
  MakeCalculated(ti, 4100, true);
  EXPECT_TRUE(speed.IsLinkValid({"TI", LINK_TO_CALCULATED_TI}));

  CDataColumn orphan;
  EXPECT_FALSE(orphan.IsLinkValid({"WS", LINK_TO_QUALITY}));
}

TEST_F(ColumnLinks, TheFirstLinkOfAKindDecides) {
  CDataColumn& speed = Add("WS", 3, 1);
  CDataColumn& sd = Add("SD", 3, 2);
  // Written directly, with the dangling link in front of the good one.
  sd.GetLinksForWriting(TestWriteKey()) = {{"Gone", LINK_TO_MEAN}, {"WS", LINK_TO_MEAN}};
  // The single lookup stops at the dangling link, while the list lookup passes over it and finds
  // the speed column.
  EXPECT_EQ(sd.GetLinkedColumn(LINK_TO_MEAN), nullptr);
  EXPECT_EQ(sd.GetLinkedColumns(LINK_TO_MEAN), std::vector<CDataColumn*>{&speed});
  sd.RemoveLinks(LINK_TO_QUALITY);  // removes the dangling link too
  EXPECT_EQ(sd.GetLinks(), (Links{{"WS", LINK_TO_MEAN}}));
  sd.RemoveLinks(LINK_NONE);
  EXPECT_TRUE(sd.GetLinks().empty());
}

TEST_F(ColumnLinks, DetachingAStatisticColumnMakesItIndependent) {
  CDataColumn& speed = Add("WS", 3, 1);
  CDataColumn& sd = Add("SD", 3, 2);
  ASSERT_TRUE(speed.AddLink(LINK_TO_STATISTIC, &sd, true));
  CCalibrationEvent calibration;
  calibration.m_fScale = 0.75f;
  // The event is added to the mean column after linking, so the SD column can have it only by
  // taking it over in DetachFromMeanColumn.
  speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(calibration, T("2019-06-01T00:00"));
  EXPECT_TRUE(sd.DetachFromMeanColumn());
  EXPECT_TRUE(sd.GetLinks().empty());
  EXPECT_EQ(sd.GetType(), 2);
  EXPECT_EQ(sd.GetSubtype(), 1);
  EXPECT_EQ(sd.GetUnits().m_iUnits, 0);
  // The code is gone but its text remains: the "m/s" read before the reset is stored as plain
  // text.
  EXPECT_EQ(sd.GetUnits().m_sUnits, "m/s");
  EXPECT_TRUE(sd.GetOwnCalibrationEvents() == speed.GetOwnCalibrationEvents());

  // Without a mean column there are no events to take over, so one default event at the frame's
  // reference date is expected.
  CDataColumn& lone = Add("Lone", 3, 2);
  lone.DetachFromMeanColumn();
  ASSERT_EQ(lone.GetOwnCalibrationEvents().GetNumberOfEvents(), 1u);
  EXPECT_EQ(lone.GetOwnCalibrationEvents().GetEvents().begin()->first, m_frame.GetReferenceDate().GetTicks());
}

TEST_F(ColumnLinks, RoleExpressionsFindAndAreRepaired) {
  CDataColumn& speed = Add("WS", 3, 1, 80.0f);
  CDataColumn& direction = Add("WD", 5, 1, 78.0f);
  CDataColumn& output = Add("Power", 9, 1, 80.0f);
  CColumnExpression anchored;
  // The speed column at 80 m is 2 m above the direction column, within the 5 m allowed.
  anchored.SetColumnAnchor(direction.GetTriKey(), 5.0f, 3);
  direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);
  EXPECT_TRUE(direction.IsColumnExpressionValid(ASSOCIATED_HWS_COLUMN, anchored));
  EXPECT_EQ(direction.GetAssociatedColumn(), &speed);
  // The same expression fails here because the role belongs to direction columns.
  EXPECT_FALSE(speed.IsColumnExpressionValid(ASSOCIATED_HWS_COLUMN, anchored));

  CColumnExpression named;
  named.SetLimitingColumn(speed.GetTriKey());
  EXPECT_TRUE(direction.IsColumnExpressionValid(ASSOCIATED_HWS_COLUMN, named));
  // The column exists, but type 9 is not a speed column.
  named.SetLimitingColumn(TriKey("", "", "Power"));
  EXPECT_FALSE(direction.IsColumnExpressionValid(ASSOCIATED_HWS_COLUMN, named));
  EXPECT_TRUE(direction.IsColumnExpressionValid(7, named));  // other roles are never judged

  // Finds the direction column, yet asks for columns of any visibility, which the role does not
  // permit.
  CColumnExpression toDirection("", {5, 1}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                                EColumnSortOrder::NONE);
  output.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_WD_COLUMN, toDirection);
  EXPECT_FALSE(output.IsConsistent());  // the expression must ask for visible columns
  EXPECT_TRUE(output.RepairColumnExpressions());
  EXPECT_TRUE(output.IsConsistent());
  // The first repair set the filter to visible columns, so there is nothing left to change.
  EXPECT_FALSE(output.RepairColumnExpressions());

  // On a speed column a role-1 expression goes; on a direction column an
  // expression of another form is anchored on the column itself.
  speed.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);
  EXPECT_TRUE(speed.RepairColumnExpressions());
  EXPECT_FALSE(speed.HasColumnExpression(ASSOCIATED_HWS_COLUMN));
  // An expression that looks for direction columns in the speed role: wrong in form but not tied
  // to a single column, so it is rewritten instead of removed.
  direction.GetColumnExpressionsForWriting(TestWriteKey())[ASSOCIATED_HWS_COLUMN] = toDirection;
  EXPECT_TRUE(direction.RepairColumnExpressions());
  const CColumnExpression& repaired = direction.GetColumnExpressions().at(ASSOCIATED_HWS_COLUMN);
  EXPECT_EQ(repaired.m_kColumnAnchor, direction.GetTriKey());
  // The rewritten expression takes the frame's threshold, not the 5 m used earlier in this test.
  EXPECT_EQ(repaired.m_fColocationThresholdInMetres, m_frame.GetMetadata().m_fColocationThreshold);
  EXPECT_EQ(direction.GetAssociatedColumn(), &speed);

  // A statistic column carries no role expressions.
  CDataColumn& sd = Add("WD SD", 5, 2);
  ASSERT_TRUE(direction.AddLink(LINK_TO_STATISTIC, &sd, true));
  EXPECT_FALSE(sd.IsColumnExpressionValid(ASSOCIATED_HWS_COLUMN, anchored));
  sd.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);
  // The mean link is valid and stays; it is what makes the expression invalid.
  sd.RemoveInvalidLinks();
  EXPECT_FALSE(sd.HasColumnExpression(ASSOCIATED_HWS_COLUMN));
  direction.RemoveColumnExpression(0);
  EXPECT_TRUE(direction.GetColumnExpressions().empty());
}

TEST_F(ColumnLinks, RenamingReachesLinksExpressionsAndDefinitions) {
  CDataColumn& speed = Add("WS", 3, 1);
  Add("TI", 10, 1);
  CDataColumn& sd = Add("SD", 3, 2);
  // Just the half held by the speed column is needed, because renaming does not check links.
  Link(speed, sd, LINK_TO_STATISTIC);
  auto definition = std::make_unique<CTestDefinition>(4300);
  definition->SetSpeedColumnID("WS");
  definition->SetSourceColumnID("TI");
  sd.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(std::move(definition), &sd);
  // Equal IDs count as no change, even though the definition does refer to TI.
  EXPECT_FALSE(sd.RenameColumnReferences("TI", "TI"));
  EXPECT_TRUE(sd.RenameColumnReferences("TI", "TI80"));
  // Input 1 is the source column; input 0, the speed column, is not looked at here.
  EXPECT_EQ(sd.GetCalculator()->GetDefinition()->m_aInputs[1].m_expression.m_akLimitingColumns.front().m_sColumnID,
            "TI80");
  EXPECT_TRUE(speed.RenameColumnReferences("SD", "WS SD"));
  EXPECT_EQ(speed.GetLinks().front().m_idColumn, "WS SD");
  // An ID that nothing refers to changes nothing and gives false.
  EXPECT_FALSE(speed.RenameColumnReferences("Gone", "Here"));
}

TEST_F(ColumnLinks, DependenciesOfColumns) {
  CDataColumn& speed = Add("WS", 3, 1, 80.0f);
  CDataColumn& intensity = Add("TI", 10, 1, 80.0f);
  CDataColumn& direction = Add("WD", 5, 1, 78.0f);
  CDataColumn& sd = Add("SD", 3, 2, 80.0f);
  // One direction is enough, since GetReferencedColumns follows the SD column's own link to its
  // mean.
  Link(sd, speed, LINK_TO_MEAN);
  CColumnExpression anchored;
  anchored.SetColumnAnchor(direction.GetTriKey(), 5.0f, 3);
  direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);
  // The expression finds the speed column, 2 m away with 5 m allowed.
  EXPECT_EQ(direction.GetReferencedColumns(), std::vector<CDataColumn*>{&speed});
  EXPECT_TRUE(direction.DependsOn(&speed));
  EXPECT_FALSE(direction.DependsOn(nullptr));
  EXPECT_EQ(sd.GetReferencedColumns(), std::vector<CDataColumn*>{&speed});

  CDataColumn& calculated = Add("Calc", 3, 2, 80.0f);
  auto definition = std::make_unique<CTestDefinition>(4300);
  definition->SetSpeedColumnID("WS");
  definition->SetSourceColumnID("TI");
  calculated.GetCalculatorForWriting(TestWriteKey()) = std::make_unique<CColumnCalculator>(std::move(definition), &calculated);
  Link(calculated, speed, LINK_TO_MEAN);
  // The speed column is reached through the mean link and through the calculator but is listed
  // once. It comes first because references precede calculator sources.
  EXPECT_EQ(calculated.GetInputColumns(), (std::vector<CDataColumn*>{&speed, &intensity}));
  // TI is no referenced column of Calc, so this answer comes from the calculator's definition.
  EXPECT_TRUE(calculated.DependsOn(&intensity));
  EXPECT_FALSE(calculated.DependsOn(&direction));

  CDataColumn orphan;
  EXPECT_TRUE(orphan.GetReferencedColumns().empty());
  EXPECT_FALSE(orphan.DependsOn(&speed));
}

TEST_F(ColumnLinks, ConsistencyOfAColumn) {
  CDataColumn& speed = Add("WS", 3, 1);
  EXPECT_TRUE(speed.IsConsistent());  // a mean column without links
  CDataColumn& sd = Add("SD", 3, 2);
  // It has neither kind of link, and a column without links must be a mean.
  EXPECT_FALSE(sd.IsConsistent());  // a statistic column needs its mean column
  speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 0;
  EXPECT_FALSE(speed.IsConsistent());
  speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
  CDataColumn& other = Add("O", 2, 1);
  other.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
  // Type 2 must not have a unit code.
  EXPECT_FALSE(other.IsConsistent());
  other.GetUnitsForWriting(TestWriteKey()).m_iUnits = 0;
  EXPECT_TRUE(other.IsConsistent());

  // A flag on a missing value.
  speed.GetValuesForWriting(TestWriteKey())[1] = MissingValue;
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(2, 3)));
  // The check reads the missing values from the cache, which must be cleared after values are
  // written directly.
  speed.ClearCache(1);
  EXPECT_TRUE(speed.IsConsistent());
  speed.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(0, 1)));
  speed.ClearCache(1);
  EXPECT_FALSE(speed.IsConsistent());
  // The inconsistency of one column shows at frame level too.
  EXPECT_FALSE(m_frame.IsConsistent());

  // A calculated column needs a value per step; until it is computed its
  // flags are not judged.
  CDataColumn& calculated = Add("Calc", 3, 1);
  MakeCalculated(calculated, 4300, true);
  calculated.GetUnitsForWriting(TestWriteKey()).m_iUnits = 0;  // the units of a calculated column are not judged
  calculated.GetValuesForWriting(TestWriteKey()).assign(4, MissingValue);
  calculated.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(0, 1)));
  EXPECT_TRUE(calculated.IsConsistent());
  // From here on the values count as computed, so the flag on missing values is held against the
  // column.
  calculated.GetCalculatorForWriting(TestWriteKey())->SetUpToDate(true);
  calculated.ClearCache(1);
  EXPECT_FALSE(calculated.IsConsistent());
  // With the flags gone, the three values against four time steps are the sole reason for the
  // failure below.
  calculated.GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  calculated.GetValuesForWriting(TestWriteKey()).resize(3);
  EXPECT_FALSE(calculated.IsConsistent());

  CDataColumn orphan;
  // Its type is neither QUALITY nor OTHER, so unit code 0 is rejected.
  EXPECT_FALSE(orphan.IsConsistent());  // no type: it needs a unit code
  orphan.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
  EXPECT_TRUE(orphan.IsConsistent());
  // Any link at all is inconsistent on a column without a frame.
  orphan.GetLinksForWriting(TestWriteKey()).push_back({"WS", LINK_TO_QUALITY});
  EXPECT_FALSE(orphan.IsConsistent());
}

}  // namespace
