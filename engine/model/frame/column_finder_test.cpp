/*
 * Checks which columns a finder returns for an expression, and in which order. Most cases build a
 * small frame, fill in an expression and compare the IDs found, so a wrong order fails as well as
 * a wrong choice. The first fixture searches one frame through CColumnFinderDF; the second
 * searches a workbook through CColumnFinderWB, where the dataset ID in a key becomes decisive.
 * Heights, kinds and missing values are chosen so that each filter, relation or sort order gives a
 * result of its own.
 */
#include "engine/model/frame/column_finder.h"

#include <gtest/gtest.h>

#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

using IDs = std::vector<std::string>;

class ColumnFinder : public ::testing::Test {
 protected:
  ColumnFinder() : m_frame(&m_dataset) {
    m_dataset.m_sDatasetID = "Mast";
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 4);
  }

  // Makes a new finder for each search, so columns added or changed between two calls are seen.
  IDs Find(const CColumnExpression& expression) const {
    return GetColumnIDs(CColumnFinderDF(&m_frame).FindColumns(expression));
  }

  // Sets only what a height relation needs and leaves the other filters at their defaults, so that
  // the relation alone decides the result.
  static CColumnExpression Relation(EHeightRelation relation, float target, float tolerance = 1.0f) {
    CColumnExpression expression;
    expression.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
    expression.m_eHeightRelation = relation;
    expression.m_fTargetHeightInMetres = target;
    expression.m_fColocationThresholdInMetres = tolerance;
    return expression;
  }

  // Declared before the frame, which is constructed with its address; the reverse order of
  // destruction also lets the frame go first.
  CDataset m_dataset;
  CDataFrame m_frame;
};

// A single named column skips the tests of the expression. WS80 is hidden, is not higher than 100
// m and is not of type 5, yet it is found.
TEST_F(ColumnFinder, ASingleNamedColumnIsFoundWhateverElseTheExpressionAsks) {
  CDataColumn& hidden = AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  hidden.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  CColumnExpression expression = Relation(EHeightRelation::HIGHER, 100.0f);
  expression.m_akLimitingColumns = {TriKey("", "", "WS80")};
  expression.m_typekey = {5, 1};
  expression.m_eVisibilityFilter = EColumnVisibilityFilter::VISIBLE;
  EXPECT_EQ(Find(expression), IDs{"WS80"});

  expression.m_akLimitingColumns = {TriKey("Other", "", "WS80")};
  EXPECT_TRUE(Find(expression).empty());  // a finder of this frame has no candidates of another dataset
  expression.m_akLimitingColumns = {TriKey("Mast", "rev1", "*")};
  EXPECT_EQ(Find(expression), IDs{"WS80"});  // any column; the revision is not looked at
  // An empty column ID names nothing; only "*" stands for any column.
  expression.m_akLimitingColumns = {TriKey("Mast", "", "")};
  EXPECT_TRUE(Find(expression).empty());
}

TEST_F(ColumnFinder, LimitingColumnsKeepTheirOrderAndPassTheOtherTests) {
  AddColumn(m_frame, "WS40", 3, 1, 40.0f);
  AddColumn(m_frame, "WD", 5, 1, 38.0f);
  AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  CColumnExpression expression;
  expression.m_akLimitingColumns = {TriKey("", "", "WS80"), TriKey("", "", "Gone"), TriKey("", "", "WD"),
                                    TriKey("", "", "WS40")};
  // Sorting by height would give WD at 38, WS40, WS80. The list's own order stays instead, and the
  // missing column is skipped without leaving a gap.
  expression.m_eSortOrder = EColumnSortOrder::HEIGHT_ASCENDING;
  EXPECT_EQ(Find(expression), (IDs{"WS80", "WD", "WS40"}));  // no sorting
  // Subtype 0 accepts any subtype, so only the type sorts out WD. With several limiting columns
  // the other tests do apply, unlike with a single one.
  expression.m_typekey = {3, 0};
  EXPECT_EQ(Find(expression), (IDs{"WS80", "WS40"}));
  expression.m_idLimitingDatasetID = "Other";
  EXPECT_TRUE(Find(expression).empty());
}

TEST_F(ColumnFinder, HeightRelations) {
  AddColumn(m_frame, "A", 3, 1, 60.0f);
  AddColumn(m_frame, "B", 3, 1, 80.0f);
  AddColumn(m_frame, "C", 3, 1, 80.0f);
  AddColumn(m_frame, "D", 3, 1, 40.0f);
  struct SCase {
    EHeightRelation relation;
    float target;
    IDs expected;
  };
  // HIGHEST keeps both columns at 80, since ties are not broken. HIGHER and LOWER are strict: A at
  // exactly 60 is in neither. With a target of 60.5 and a tolerance of 1, A is 0.5 away and so
  // colocated. NA ignores the target.
  const SCase cases[] = {
      {EHeightRelation::HIGHEST, -1.0f, {"B", "C"}}, {EHeightRelation::LOWEST, -1.0f, {"D"}},
      {EHeightRelation::HIGHER, 60.0f, {"B", "C"}},  {EHeightRelation::LOWER, 60.0f, {"D"}},
      {EHeightRelation::COLOCATED, 60.5f, {"A"}},    {EHeightRelation::NON_COLOCATED, 60.5f, {"B", "C", "D"}},
      {EHeightRelation::CLOSEST, 79.0f, {"B", "C"}}, {EHeightRelation::NA, 10.0f, {"A", "B", "C", "D"}},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Find(Relation(c.relation, c.target)), c.expected) << static_cast<int>(c.relation);
  }
}

TEST_F(ColumnFinder, ClosestKeepsWhatLiesWithinTheToleranceOfTheNearest) {
  AddColumn(m_frame, "High", 3, 1, 82.0f);
  AddColumn(m_frame, "Above", 3, 1, 80.6f);
  AddColumn(m_frame, "Below", 3, 1, 79.5f);
  // Below is 0.5 from the target, Above 0.6 and High 2.0. The result is nearest first, not in
  // frame order. Above and Below are 1.1 apart, more than the tolerance of 1, so it is their
  // distances from the target that count.
  EXPECT_EQ(Find(Relation(EHeightRelation::CLOSEST, 80.0f)), (IDs{"Below", "Above"}));

  // Without a target height the anchor column's height is the reference.
  CColumnExpression anchored;
  // The reference is now 80.6 with a tolerance of 0.5, and Below is 1.1 away.
  anchored.SetColumnAnchor(TriKey("Mast", "", "Above"), 0.5f, 3);
  anchored.m_eSortOrder = EColumnSortOrder::NONE;
  EXPECT_EQ(Find(anchored), (IDs{"Above"}));
  anchored.m_eExpressionType = EColumnExpressionType::NON_ANCHOR_MATCHING_COLUMNS;
  // Leaving out the anchor does not let the next nearest column take its place.
  EXPECT_TRUE(Find(anchored).empty());
}

// The stored -1 is then used as a height like any other: Ground at 0 is 1 away and just within the
// tolerance, Top at 10 is not. An anchor that cannot be found gives the same result.
TEST_F(ColumnFinder, WithoutTargetOrAnchorTheStoredTargetIsTheReference) {
  AddColumn(m_frame, "Ground", 6, 1, 0.0f);
  AddColumn(m_frame, "Top", 6, 1, 10.0f);
  EXPECT_EQ(Find(Relation(EHeightRelation::COLOCATED, -1.0f)), IDs{"Ground"});
  CColumnExpression expression = Relation(EHeightRelation::COLOCATED, -1.0f);
  expression.m_kColumnAnchor = TriKey("Mast", "", "Gone");
  EXPECT_EQ(Find(expression), IDs{"Ground"});
}

// With a unit of speed as height unit no height in metres exists. Even HIGHEST and LOWEST, which
// need no reference, then find nothing, and NON_COLOCATED does not take an unknown height for a
// different one.
TEST_F(ColumnFinder, HeightsThatCannotBeConvertedToMetresFailEveryRelation) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 2;  // m/s
  AddColumn(m_frame, "A", 3, 1, 60.0f);
  for (const EHeightRelation relation :
       {EHeightRelation::CLOSEST, EHeightRelation::HIGHEST, EHeightRelation::LOWEST, EHeightRelation::COLOCATED,
        EHeightRelation::NON_COLOCATED, EHeightRelation::HIGHER}) {
    EXPECT_TRUE(Find(Relation(relation, 10.0f)).empty()) << static_cast<int>(relation);
  }
}

// The anchor is itself a candidate and passes the kind test, so only the expression type decides
// whether it is returned.
TEST_F(ColumnFinder, TheAnchorIsNeverAmongNonAnchorMatches) {
  AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  AddColumn(m_frame, "WS60", 3, 1, 60.0f);
  CColumnExpression expression;
  expression.m_eExpressionType = EColumnExpressionType::NON_ANCHOR_MATCHING_COLUMNS;
  expression.m_kColumnAnchor = TriKey("Mast", "", "WS80");
  expression.m_typekey = {3, 1};
  EXPECT_EQ(Find(expression), IDs{"WS60"});
  expression.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  EXPECT_EQ(Find(expression), (IDs{"WS80", "WS60"}));
}

TEST_F(ColumnFinder, KindVisibilityOriginAndSourceLinkTests) {
  AddColumn(m_frame, "WS", 3, 1, 80.0f);
  CDataColumn& sd = AddColumn(m_frame, "WS SD", 3, 2, 80.0f);
  // The link to the mean column is what the two source link cases at the end of the table tell
  // apart.
  Link(sd, *m_frame.FindColumnByID("WS"), LINK_TO_MEAN);
  CDataColumn& hidden = AddColumn(m_frame, "WS2", 3, 1, 60.0f);
  hidden.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  CDataColumn& user = AddColumn(m_frame, "User", 3, 1, 80.0f);
  MakeCalculated(user, 300);
  CDataColumn& automatic = AddColumn(m_frame, "Auto", 3, 2, 80.0f);
  MakeCalculated(automatic, 4300, true);

  struct SCase {
    STypeSubtypeKey key;
    EColumnVisibilityFilter visibility;
    EColumnOriginFilter origin;
    ESourceLinkFilter link;
    IDs expected;
  };
  using V = EColumnVisibilityFilter;
  using O = EColumnOriginFilter;
  using L = ESourceLinkFilter;
  // A 0 in the key accepts any type or subtype, and the filters are combined. VISIBLE with STATIC,
  // for example, drops WS2 as hidden and User and Auto as calculated, which leaves WS and WS SD.
  const SCase cases[] = {
      {{3, 1}, V::ANY, O::ANY, L::ANY, {"WS", "WS2", "User"}},
      {{0, 2}, V::ANY, O::ANY, L::ANY, {"WS SD", "Auto"}},
      {{0, 0}, V::HIDDEN, O::ANY, L::ANY, {"WS2"}},
      {{0, 0}, V::VISIBLE, O::STATIC, L::ANY, {"WS", "WS SD"}},
      {{0, 0}, V::ANY, O::CALCULATED, L::ANY, {"User", "Auto"}},
      {{0, 0}, V::ANY, O::USER_GENERATED_CALCULATED, L::ANY, {"User"}},
      {{0, 0}, V::ANY, O::AUTOGENERATED_CALCULATED, L::ANY, {"Auto"}},
      {{0, 0}, V::ANY, O::STATIC_OR_USER_GENERATED, L::ANY, {"WS", "WS SD", "WS2", "User"}},
      {{0, 0}, V::ANY, O::ANY, L::WITH_SOURCE_LINK, {"WS SD"}},
      {{0, 0}, V::ANY, O::STATIC, L::WITHOUT_SOURCE_LINK, {"WS", "WS2"}},
  };
  for (const SCase& c : cases) {
    CColumnExpression expression("", c.key, c.visibility, c.origin, EColumnSortOrder::NONE);
    // The constructor takes no link filter, so it is set afterwards.
    expression.m_eSourceLinkFilter = c.link;
    EXPECT_EQ(Find(expression), c.expected);
  }
  const CColumnFinderDF finder(&m_frame);
  EXPECT_EQ(finder.CountMatchingColumns({3, 1}), 2u);  // the hidden speed column does not count
  // Subtype 0 counts every visible column of type 3: WS, WS SD, User and Auto.
  EXPECT_EQ(finder.CountMatchingColumns({3, 0}), 4u);
  // Hidden columns do belong to the principal ones. The argument adds the calculated columns,
  // while WS SD, linked to its mean, is left out both times.
  EXPECT_EQ(GetColumnIDs(m_frame.GetPrincipalColumns(false)), (IDs{"WS", "WS2"}));
  EXPECT_EQ(GetColumnIDs(m_frame.GetPrincipalColumns(true)), (IDs{"WS", "WS2", "User", "Auto"}));
}

TEST_F(ColumnFinder, ColumnIDPatternsMatchTheWholeIDAndAreBounded) {
  AddColumn(m_frame, "Speed80", 3, 1, 80.0f);
  AddColumn(m_frame, "Speed80 SD", 3, 2, 80.0f);
  AddColumn(m_frame, std::string(5000, 'a'), 3, 1, 80.0f);
  CColumnExpression expression;
  expression.m_strColumnIDPattern = "speed[0-9]+";
  // Speed80 SD is not found because the pattern must cover the whole ID; a match at its start is
  // not enough. Case is ignored until the next switch.
  EXPECT_EQ(Find(expression), IDs{"Speed80"});
  expression.m_bPatternCaseSensitive = true;
  EXPECT_TRUE(Find(expression).empty());
  expression.m_strColumnIDPattern = "(";
  EXPECT_TRUE(Find(expression).empty());  // an invalid pattern matches nothing
  // A stored pattern that would recurse per character of a long ID.
  expression.m_strColumnIDPattern = "((((a))))*";
  // The one match is the ID of 5000 letters, so a long ID is searched to its end.
  EXPECT_EQ(Find(expression).size(), 1u);
  // The second alternative would match Speed80, so the empty result shows that the length of the
  // pattern, over 2000 characters, rules it out before any matching.
  expression.m_strColumnIDPattern = ".*" + std::string(2000, 'x') + "|Speed80";
  EXPECT_TRUE(Find(expression).empty());  // longer than a stored pattern may be
}

// The position compared is the one in the frame's metadata, so all columns of a frame pass or fail
// this test together.
TEST_F(ColumnFinder, LocationTestsCompareTheFramesPositions) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_location.m_DD.m_dLatitude = 55.5;
  AddColumn(m_frame, "WS", 3, 1, 80.0f);
  CColumnExpression expression;
  expression.m_location.m_DD.m_dLatitude = 55.5;
  expression.m_eLocationRelation = ELocationRelation::SAME_LOCATION;
  EXPECT_EQ(Find(expression), IDs{"WS"});
  expression.m_eLocationRelation = ELocationRelation::OTHER_LOCATION;
  EXPECT_TRUE(Find(expression).empty());
  // The latitude number is still 55.5 on both sides; the hemisphere alone makes it another
  // location.
  expression.m_location.m_DD.m_cLatitudeHemisphere = 'S';
  EXPECT_EQ(Find(expression), IDs{"WS"});
}

TEST_F(ColumnFinder, OrdersByHeightOrByTheDisplaySettings) {
  AddColumn(m_frame, "T", 6, 1, 2.0f);
  AddColumn(m_frame, "WS40", 3, 1, 40.0f);
  AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  CColumnExpression expression("", {0, 0}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                               EColumnSortOrder::HEIGHT_ASCENDING);
  EXPECT_EQ(Find(expression), (IDs{"T", "WS40", "WS80"}));
  expression.m_eSortOrder = EColumnSortOrder::HEIGHT_DESCENDING;
  EXPECT_EQ(Find(expression), (IDs{"WS80", "WS40", "T"}));
  expression.m_eSortOrder = EColumnSortOrder::DISPLAY_ORDER;
  // Display order puts the speeds before T and, with the settings as they start, the higher one
  // first. Here that equals descending height, so the case with changed settings below tells the
  // two apart.
  EXPECT_EQ(Find(expression), (IDs{"WS80", "WS40", "T"}));
  // A value outside the enumeration falls back to the display order. WS40, WS80, T can come
  // neither from sorting by height, which would put T first, nor from the frame's order.
  expression.m_eSortOrder = static_cast<EColumnSortOrder>(17);
  m_frame.GetMetadataForWriting(TestWriteKey()).m_columnDisplaySettings.m_OrderSettings.m_eColumnHeightOrder = EColumnHeightOrder::BOTTOM_TO_TOP;
  EXPECT_EQ(Find(expression), (IDs{"WS40", "WS80", "T"}));
  expression.m_eSortOrder = EColumnSortOrder::NONE;
  EXPECT_EQ(Find(expression), (IDs{"T", "WS40", "WS80"}));
}

// Of four time steps A has three values and B and C have four. B stays ahead of C because the sort
// keeps equal columns in frame order.
TEST_F(ColumnFinder, OrdersByDataRecoveryKeepingTiesInPlace) {
  AddColumn(m_frame, "A", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey())[0] = MissingValue;
  AddColumn(m_frame, "B", 3, 1, 60.0f);
  AddColumn(m_frame, "C", 3, 1, 80.0f);
  CColumnExpression expression("", {3, 1}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                               EColumnSortOrder::DATA_RECOVERY);
  // This search must come before the change, so that the second one would show a recovery figure
  // wrongly kept. B then has two values of four and falls behind A with three.
  EXPECT_EQ(Find(expression), (IDs{"B", "C", "A"}));
  // The recovery each column keeps goes with a change of its values.
  {
    CDataColumnChangerForSettingDataPoints changer(*m_frame.FindColumnByID("B"));
    changer.GetValues()[0] = MissingValue;
    changer.GetValues()[1] = MissingValue;
  }
  EXPECT_EQ(Find(expression), (IDs{"C", "A", "B"}));
}

// A frame without a dataset has no ID to compare with, so a dataset ID in an expression or key
// excludes nothing. A finder over a null frame finds nothing.
TEST_F(ColumnFinder, AFrameWithoutADatasetServesEveryDatasetID) {
  CDataFrame orphan;
  SetGrid(orphan, "2020-01-01T00:00", kTenMinutes, 4);
  AddColumn(orphan, "WS", 3, 1, 80.0f);
  CColumnExpression expression;
  expression.m_idLimitingDatasetID = "Any";
  EXPECT_EQ(GetColumnIDs(CColumnFinderDF(&orphan).FindColumns(expression)), IDs{"WS"});
  EXPECT_EQ(CColumnFinderDF(&orphan).FindColumnByKey(TriKey("Any", "", "WS")), orphan.FindColumnByID("WS"));
  EXPECT_EQ(CColumnFinderDF(nullptr).FindColumnByKey(TriKey("", "", "WS")), nullptr);
}

}  // namespace

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

// The three datasets hold columns with the same IDs, so only the dataset part of a key can tell
// them apart. The last one, Off, is made inactive.
class ColumnFinderOfWorkbook : public ::testing::Test {
 protected:
  ColumnFinderOfWorkbook() {
    for (const char* id : {"North", "South", "Off"}) {
      auto dataset = std::make_unique<CDataset>();
      dataset->m_sDatasetID = id;
      dataset->m_pWorkbook = &m_workbook;
      CDataFrame& frame = *dataset->m_pDataFrame;
      SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 4);
      AddColumn(frame, "WS", 3, 1, 80.0f);
      AddColumn(frame, "T", 6, 1, 2.0f);
      m_workbook.m_apDatasets.push_back(std::move(dataset));
    }
    m_workbook.m_apDatasets.back()->m_bActive = false;
  }

  // Indexes follow the order of creation: 0 is North, 1 South, 2 Off.
  CDataFrame& FrameOf(std::size_t index) { return *m_workbook.m_apDatasets[index]->m_pDataFrame; }

  CWorkbook m_workbook;
};

TEST_F(ColumnFinderOfWorkbook, KeysNeedTheirDataset) {
  const CColumnFinderWB finder(&m_workbook);
  EXPECT_EQ(finder.FindColumnByKey(TriKey("South", "", "WS")), FrameOf(1).FindColumnByID("WS"));
  EXPECT_EQ(finder.FindColumnByKey(TriKey("South", "", "*")), FrameOf(1).FindColumnByID("WS"));
  // A frame finder accepts an empty dataset ID in a key, but across a workbook it would be
  // ambiguous, so nothing is found.
  EXPECT_EQ(finder.FindColumnByKey(TriKey("", "", "WS")), nullptr);
  EXPECT_EQ(finder.FindColumnByKey(TriKey("Off", "", "WS")), nullptr);  // an inactive dataset
  EXPECT_EQ(finder.FindColumnByKey(TriKey("Gone", "", "WS")), nullptr);
  EXPECT_EQ(CColumnFinderWB(nullptr).FindColumnByKey(TriKey("South", "", "WS")), nullptr);
}

TEST_F(ColumnFinderOfWorkbook, SearchesRunOverTheActiveDatasetsInWorkbookOrder) {
  const CColumnFinderWB finder(&m_workbook);
  CColumnExpression expression("", {0, 0}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                               EColumnSortOrder::DISPLAY_ORDER);
  const std::vector<CDataColumn*> columns = finder.FindColumns(expression);
  // Two active datasets with two columns each; Off adds none. Within each dataset the display
  // order applies, but the datasets stay in workbook order and their columns are not mixed.
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(GetTriKeys(columns), (std::vector<TriKey>{TriKey("North", "", "WS"), TriKey("North", "", "T"),
                                                      TriKey("South", "", "WS"), TriKey("South", "", "T")}));
  expression.m_idLimitingDatasetID = "South";
  expression.m_typekey = {3, 1};
  EXPECT_EQ(finder.FindColumns(expression), std::vector<CDataColumn*>{FrameOf(1).FindColumnByID("WS")});
  // One speed column each in North and South; the inactive dataset does not count.
  EXPECT_EQ(finder.CountMatchingColumns({3, 1}), 2u);

  CColumnExpression named;
  // The keys run against the workbook order, South before North, and the result follows the keys.
  named.m_akLimitingColumns = {TriKey("South", "", "T"), TriKey("North", "", "WS")};
  EXPECT_EQ(GetTriKeys(finder.FindColumns(named)),
            (std::vector<TriKey>{TriKey("South", "", "T"), TriKey("North", "", "WS")}));
}

}  // namespace
