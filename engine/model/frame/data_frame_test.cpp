/*
 * Checks how a data frame owns its columns and time grid: numbering, column IDs, keys, links,
 * sorting, comparison, copying, moving and caches. The fixture supplies a frame with a grid, no
 * columns and no dataset; tests that need a dataset ID build a second frame on a local CDataset.
 * AddColumn puts in columns by ID, type and subtype, and the getters that end in ForWriting,
 * opened with a test key, set up states directly. Order matters inside a test, because later
 * expectations rest on the columns, units and links left by earlier lines.
 */
#include "engine/model/frame/data_frame.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/model/append/append_settings.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/shear_model.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

class DataFrame : public ::testing::Test {
 protected:
  // Six steps of ten minutes from midnight, so the last step is stamped 00:50 and the frame ends
  // at 01:00.
  DataFrame() { SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 6); }
  CDataFrame m_frame;
};

// Four threads make 200 frames each. The set drops duplicates, so it reaches 800 only if no two
// frames drew the same number, and 0 must never be handed out.
TEST(DataFrameNumbers, EveryFrameHasItsOwnNumberAcrossThreads) {
  std::vector<std::vector<std::uint64_t>> numbers(4);
  std::vector<std::thread> threads;
  for (auto& list : numbers) {
    // Each thread appends to its own inner vector, and the outer one has its full size beforehand,
    // so the references stay valid and no lock is needed around the lists.
    threads.emplace_back([&list] {
      for (int i = 0; i < 200; ++i) {
        list.push_back(CDataFrame().GetFrameNumber());
      }
    });
  }
  // All threads must end before the lists are read below; destroying a thread that is still
  // joinable would also terminate the program.
  for (std::thread& thread : threads) {
    thread.join();
  }
  std::set<std::uint64_t> all;
  for (const auto& list : numbers) {
    all.insert(list.begin(), list.end());
  }
  EXPECT_EQ(all.size(), 800u);
  EXPECT_EQ(all.count(0), 0u);
}

// Clear drops what the frame contains (columns, grid, resampled mark, metadata) and keeps what
// says which frame it is: dataset, revision ID and frame number. The append settings survive too.
TEST_F(DataFrame, ClearKeepsIdentity) {
  CDataset dataset;
  dataset.m_sDatasetID = "Mast";
  // The dataset is declared before the frame, so it is destroyed after the frame that points to
  // it.
  CDataFrame frame(&dataset);
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 6);
  frame.GetRevisionIDForWriting(TestWriteKey()) = "rev3";
  frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "North";
  frame.GetResampledForWriting(TestWriteKey()) = true;
  AddColumn(frame, "WS", 3, 1);
  frame.GetAppendSettingsForWriting(TestWriteKey()) = std::make_unique<SAeolyxAppendSettings>();
  const std::uint64_t number = frame.GetFrameNumber();
  EXPECT_EQ(frame.GetDescription(), "North [Mast]");
  frame.Clear();
  EXPECT_TRUE(frame.GetColumnSlots().empty());
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), 0);
  EXPECT_FALSE(frame.GetReferenceDate().IsValid());
  EXPECT_EQ(frame.GetTimeStep(), 0);
  EXPECT_FALSE(frame.IsResampled());
  EXPECT_TRUE(frame.GetMetadata() == SDataFrameMetadata());
  EXPECT_EQ(frame.GetDataset(), &dataset);
  EXPECT_EQ(frame.GetRevisionID(), "rev3");
  EXPECT_EQ(frame.GetFrameNumber(), number);
  EXPECT_NE(frame.GetAppendSettings(), nullptr);
  // The description is the nickname, a space and the dataset ID in brackets. With the nickname
  // cleared, the space stays in front.
  EXPECT_EQ(frame.GetDescription(), " [Mast]");
}

TEST_F(DataFrame, TimeSeriesOfTheFrame) {
  EXPECT_EQ(m_frame.GetStart().GetTicks(), T("2020-01-01T00:00").GetTicks());
  // The end is exclusive: 6 steps of 10 minutes after 00:00 give 01:00, one step past the last
  // time stamp.
  EXPECT_EQ(m_frame.GetEnd().GetTicks(), T("2020-01-01T01:00").GetTicks());
  EXPECT_EQ(m_frame.GetNumberOfTimeSteps(), 6);
  // The column is given no start or end of its own here; it must report those of its frame.
  CDataColumn& column = AddColumn(m_frame, "WS", 3, 1);
  EXPECT_EQ(column.GetStart().GetTicks(), m_frame.GetStart().GetTicks());
  EXPECT_EQ(column.GetEnd().GetTicks(), m_frame.GetEnd().GetTicks());
}

TEST_F(DataFrame, UniqueColumnIDs) {
  AddColumn(m_frame, "WS", 3, 1);
  AddColumn(m_frame, "T (3)", 6, 1);
  AddColumn(m_frame, "Column (1)", 2, 1);
  // Clashes are found ignoring case, yet the proposal keeps its spelling: "ws" meets "WS" and
  // becomes "ws (1)". A number already at the end is counted up, so "T (3)" gives "T (4)" and not
  // "T (3) (1)". Proposals that are empty, one character long or have white space at an end are
  // replaced by "Column (n)", and n is 2 because "Column (1)" is taken.
  const std::pair<const char*, const char*> cases[] = {
      {"WD", "WD"},       {"WS", "WS (1)"},           {"ws", "ws (1)"},         {"T (3)", "T (4)"},
      {" WD", "Column (2)"}, {"W", "Column (2)"},      {"", "Column (2)"},       {"WD\t", "Column (2)"}};
  for (const auto& [proposal, unique] : cases) {
    EXPECT_EQ(m_frame.MakeUniqueColumnID(proposal), unique) << proposal;
  }
  // With both "WS" and "WS (1)" in the frame, the count moves on to the next free number.
  AddColumn(m_frame, "WS (1)", 3, 2);
  EXPECT_EQ(m_frame.MakeUniqueColumnID("WS"), "WS (2)");
  EXPECT_EQ(m_frame.FindColumnByID("ws"), nullptr);  // look-ups are exact
  EXPECT_NE(m_frame.FindColumnByID("WS"), nullptr);
  EXPECT_EQ(m_frame.FindColumnByID(""), nullptr);

  EXPECT_TRUE(m_frame.CanRenameColumn("WS", "ws"));  // a change of case only
  // "t (3)" clashes with the column "T (3)", since availability ignores case. The next two lines
  // refuse a blank new ID and an old ID that no column has.
  EXPECT_FALSE(m_frame.CanRenameColumn("WS", "t (3)"));
  EXPECT_FALSE(m_frame.CanRenameColumn("WS", "   "));
  EXPECT_FALSE(m_frame.CanRenameColumn("\t", "WD"));
  EXPECT_TRUE(m_frame.CanRenameColumn("WS", "WD"));
  EXPECT_FALSE(m_frame.IsColumnIDAvailable("Column (1)"));
}

TEST_F(DataFrame, RenamingAColumnRenamesTheReferencesToIt) {
  CDataColumn& mean = AddColumn(m_frame, "WS", 3, 1);
  CDataColumn& sd = AddColumn(m_frame, "WS SD", 3, 2);
  // Links name their target by column ID, not by pointer, so a rename has to rewrite them in the
  // other columns.
  sd.GetLinksForWriting(TestWriteKey()).push_back({"WS", LINK_TO_MEAN});
  mean.GetLinksForWriting(TestWriteKey()).push_back({"WS SD", LINK_TO_STATISTIC});
  // False means that nothing was renamed: the new ID equals the old one, or no column has the old
  // ID.
  EXPECT_FALSE(m_frame.RenameColumn("WS", "WS"));
  EXPECT_FALSE(m_frame.RenameColumn("Gone", "Here"));
  // Found ignoring case; the references held the column's own spelling.
  EXPECT_TRUE(m_frame.RenameColumn("ws", "Speed"));
  EXPECT_EQ(mean.GetID(), "Speed");
  EXPECT_EQ(sd.GetLinks()[0].m_idColumn, "Speed");
}

TEST_F(DataFrame, ConsistencyOfIDsAndColumns) {
  AddColumn(m_frame, "WS", 3, 1).GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
  CDataColumn& direction = AddColumn(m_frame, "WD", 5, 1);
  direction.GetUnitsForWriting(TestWriteKey()).m_iUnits = 16;
  EXPECT_TRUE(m_frame.HasUniqueColumnIDs());
  EXPECT_TRUE(m_frame.IsConsistent());
  // "wd" differs from "WD" in case only, which already counts as a duplicate ID.
  CDataColumn& other = AddColumn(m_frame, "wd", 5, 2);
  other.GetUnitsForWriting(TestWriteKey()).m_iUnits = 16;
  EXPECT_FALSE(m_frame.HasUniqueColumnIDs());
  EXPECT_FALSE(m_frame.IsConsistent());
  other.GetIDForWriting(TestWriteKey()) = "x";
  EXPECT_FALSE(m_frame.IsConsistent());
  other.GetIDForWriting(TestWriteKey()) = "WD_SD";
  EXPECT_FALSE(m_frame.IsConsistent());  // a statistic column without its mean column
  // The link runs from the mean column to its statistic. It was the last thing lacking, so the
  // frame is consistent from here on.
  ASSERT_TRUE(direction.AddLink(LINK_TO_STATISTIC, &other, true));
  EXPECT_TRUE(m_frame.IsConsistent());
  // Appends a null slot. It makes the frame inconsistent although GetColumns hides it: four slots,
  // three columns.
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).emplace_back();
  EXPECT_FALSE(m_frame.IsConsistent());
  EXPECT_EQ(m_frame.GetColumns().size(), 3u);  // null slots are skipped
}

TEST_F(DataFrame, ColumnSearchesRunThroughTheFinder) {
  AddColumn(m_frame, "WS40", 3, 1, 40.0f);
  AddColumn(m_frame, "WD", 5, 1, 38.0f);
  AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  CColumnExpression highest;
  // Type 3 with subtype 1 matches both speed columns and leaves out the direction column at 38.
  highest.m_typekey = {3, 1};
  highest.m_eHeightRelation = EHeightRelation::HIGHEST;
  EXPECT_EQ(m_frame.FindFirstColumn(highest), m_frame.FindColumnByID("WS80"));
  // NA lifts the restriction to the highest column, so both speeds return. Descending height
  // reverses the order in which they were added, which shows that the sort took place.
  highest.m_eHeightRelation = EHeightRelation::NA;
  highest.m_eSortOrder = EColumnSortOrder::HEIGHT_DESCENDING;
  EXPECT_EQ(GetColumnIDs(m_frame.FindColumns(highest)), (std::vector<std::string>{"WS80", "WS40"}));
  // No column has type 7: the single search answers null and the list search an empty list.
  highest.m_typekey = {7, 1};
  EXPECT_EQ(m_frame.FindFirstColumn(highest), nullptr);
  EXPECT_TRUE(m_frame.FindColumns(highest).empty());
}

TEST_F(DataFrame, KeysAndLookups) {
  AddColumn(m_frame, "WS", 3, 1);
  // A key holds dataset ID, revision ID and column ID. For a frame without a dataset the first two
  // are empty, and a key that names a dataset does not match.
  EXPECT_NE(m_frame.FindColumnByTriKey(TriKey("", "", "WS")), nullptr);
  EXPECT_EQ(m_frame.FindColumnByTriKey(TriKey("Mast", "", "WS")), nullptr);
  EXPECT_EQ(m_frame.GetCurrentColumnKeys(), std::vector<TriKey>{TriKey("", "", "WS")});

  CDataset dataset;
  dataset.m_sDatasetID = "Mast";
  CDataFrame frame(&dataset);
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 6);
  frame.GetRevisionIDForWriting(TestWriteKey()) = "rev1";
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1);
  AddColumn(frame, "WD", 5, 1);
  EXPECT_EQ(frame.FindColumnByTriKey(TriKey("", "", "WS")), nullptr);  // an empty dataset ID names no dataset
  // The revision must match as well: an empty one does not stand for "rev1".
  EXPECT_EQ(frame.FindColumnByTriKey(TriKey("Mast", "", "WS")), nullptr);
  EXPECT_EQ(frame.FindColumnByTriKey(TriKey("Mast", "rev1", "WS")), &speed);
  // GetCurrentColumnKeys leaves the revision empty, while GetTriKeys below fills in "rev1". Only
  // the second kind of key finds its column through FindColumnByTriKey in this frame.
  EXPECT_EQ(frame.GetCurrentColumnKeys()[0], TriKey("Mast", "", "WS"));
  EXPECT_EQ(GetTriKeys(frame.GetColumns())[1], TriKey("Mast", "rev1", "WD"));
  // IDs without a column are dropped silently, so three IDs give two columns.
  EXPECT_EQ(frame.FindColumnsByIDs({"WD", "Gone", "WS"}).size(), 2u);
  EXPECT_EQ(MakeTriKeys({"A"}, "D"), std::vector<TriKey>{TriKey("D", "", "A")});
  // Rekeying replaces the dataset ID and also empties the revision: ("X", "rev", "A") becomes
  // ("D", "", "A").
  EXPECT_EQ(RekeyToDataset({TriKey("X", "rev", "A")}, "D"), std::vector<TriKey>{TriKey("D", "", "A")});
  EXPECT_EQ(JoinQuotedColumnIDs(frame.GetColumns()), "'WS' and 'WD'");
  EXPECT_EQ(JoinQuotedColumnIDs({}), "");
}

// The answer is a frame only when the list is not empty and each entry is a column which that same
// frame holds. Mixed frames, a null entry or a column without a frame give null.
TEST_F(DataFrame, CommonFrameOfColumns) {
  CDataColumn& a = AddColumn(m_frame, "A1", 3, 1);
  CDataColumn& b = AddColumn(m_frame, "B1", 3, 1);
  CDataFrame other;
  CDataColumn& c = AddColumn(other, "C1", 3, 1);
  CDataColumn orphan;
  EXPECT_EQ(GetCommonDataFrame({&a, &b}), &m_frame);
  EXPECT_EQ(GetCommonDataFrame({&b}), &m_frame);
  EXPECT_EQ(GetCommonDataFrame({&a, &c}), nullptr);
  EXPECT_EQ(GetCommonDataFrame({&a, nullptr}), nullptr);
  EXPECT_EQ(GetCommonDataFrame({&orphan}), nullptr);
  EXPECT_EQ(GetCommonDataFrame({}), nullptr);
  // A column that points at the frame without belonging to it.
  orphan.GetDataFrameForWriting(TestWriteKey()) = &m_frame;
  EXPECT_EQ(GetCommonDataFrame({&a, &orphan}), nullptr);
}

TEST_F(DataFrame, SortPutsCalculatedColumnsLast) {
  CDataColumn& automatic = AddColumn(m_frame, "TI", 10, 1);
  MakeCalculated(automatic, 4100, true);
  CDataColumn& calculated = AddColumn(m_frame, "Avg", 3, 1);
  MakeCalculated(calculated, 300);
  AddColumn(m_frame, "WS", 3, 1);
  // Puts a null slot in front of the others. The references taken above stay valid, because the
  // slots own the columns through pointers and only the pointers shift.
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).emplace(m_frame.GetColumnSlots().begin());
  AddColumn(m_frame, "WD", 5, 1);
  // Before sorting the slots are null, TI, Avg, WS, WD. Plain columns go first in their old order,
  // then the calculated one, then the one marked with true in MakeCalculated, and the null slot
  // last. The return value tells whether anything moved, so the second call gives false.
  EXPECT_TRUE(m_frame.SortColumns());
  EXPECT_EQ(m_frame.GetColumnIDs(), (std::vector<std::string>{"WS", "WD", "Avg", "TI"}));
  EXPECT_EQ(m_frame.GetColumnSlots().back(), nullptr);
  EXPECT_FALSE(m_frame.SortColumns());

  CDataColumn& sd = AddColumn(m_frame, "WS_SD", 3, 2);
  // Once linked to its mean, WS_SD is no principal column and is missing from both lists. The
  // argument decides whether calculated columns are included.
  Link(sd, *m_frame.FindColumnByID("WS"), LINK_TO_MEAN);
  EXPECT_EQ(GetColumnIDs(m_frame.GetPrincipalColumns(false)), (std::vector<std::string>{"WS", "WD"}));
  EXPECT_EQ(GetColumnIDs(m_frame.GetPrincipalColumns(true)), (std::vector<std::string>{"WS", "WD", "Avg", "TI"}));
}

TEST_F(DataFrame, UnitsOfAColumnAgainstTheFrame) {
  CDataColumn& first = AddColumn(m_frame, "WS80", 3, 1);
  first.GetUnitsForWriting(TestWriteKey()) = {2, ""};
  CDataColumn& second = AddColumn(m_frame, "WS60", 3, 1);
  second.GetUnitsForWriting(TestWriteKey()) = {2, ""};
  EXPECT_TRUE(m_frame.AreColumnUnitsConsistent(second));
  second.GetUnitsForWriting(TestWriteKey()) = {5, ""};  // mph, while the frame's first speed column is in m/s
  EXPECT_FALSE(m_frame.AreColumnUnitsConsistent(second));
  second.GetUnitsForWriting(TestWriteKey()) = {23, ""};  // metres measure no speed
  EXPECT_FALSE(m_frame.AreColumnUnitsConsistent(second));
  // A column of type 2 passes without units being set, but the same column fails once its type is
  // 0.
  CDataColumn& other = AddColumn(m_frame, "Counts", 2, 1);
  EXPECT_TRUE(m_frame.AreColumnUnitsConsistent(other));
  other.GetTypeForWriting(TestWriteKey()) = 0;
  EXPECT_FALSE(m_frame.AreColumnUnitsConsistent(other));

  std::vector<float> speeds = {1.0f, 2.0f};
  // WS80, the first speed column, still has unit 2, so the frame's speeds count as metres per
  // second and the numbers stay as they are.
  CDataFrameQuery(&m_frame).ConvertSpeedsToMetresPerSecond(speeds);
  EXPECT_EQ(speeds, (std::vector<float>{1.0f, 2.0f}));
  EXPECT_EQ(CDataFrameQuery(&m_frame).GetUnitsOfFirstColumnOfQuantity(0).m_iUnits, 0);
}

TEST_F(DataFrame, EqualityComparesDefinitionsNotValues) {
  CDataColumn& speed = AddColumn(m_frame, "WS", 3, 1);
  AddColumn(m_frame, "WD", 5, 1);
  CDataFrame copy;
  copy.CopyPropertiesFrom(m_frame);
  for (const CDataColumn* column : m_frame.GetColumns()) {
    copy.GetColumnSlotsForWriting(TestWriteKey()).push_back(std::make_unique<CDataColumn>(*column));
    // Each cloned column must point at the frame that now holds it.
    copy.GetColumnSlots().back()->GetDataFrameForWriting(TestWriteKey()) = &copy;
  }
  EXPECT_TRUE(copy.IsEqualTo(m_frame));
  // Changes the values of one side only; equality must not notice.
  speed.GetValuesForWriting(TestWriteKey()).assign(6, 9.0f);
  EXPECT_TRUE(copy.IsEqualTo(m_frame));
  speed.GetSubtypeForWriting(TestWriteKey()) = 2;
  EXPECT_FALSE(copy.IsEqualTo(m_frame));
  speed.GetSubtypeForWriting(TestWriteKey()) = 1;
  // Settings on one side only make the frames differ. Two separate default objects are equal
  // again, so content is compared and not the pointers.
  copy.GetAppendSettingsForWriting(TestWriteKey()) = std::make_unique<SAeolyxAppendSettings>();
  EXPECT_FALSE(copy.IsEqualTo(m_frame));
  m_frame.GetAppendSettingsForWriting(TestWriteKey()) = std::make_unique<SAeolyxAppendSettings>();
  EXPECT_TRUE(copy.IsEqualTo(m_frame));
  m_frame.GetAppendSettingsForWriting(TestWriteKey())->m_aDataColumnLinks.emplace_back("A", "WS");
  EXPECT_FALSE(copy.IsEqualTo(m_frame));
  // Both sides drop their settings, so that the client name is the only difference left for the
  // next check.
  m_frame.GetAppendSettingsForWriting(TestWriteKey()).reset();
  copy.GetAppendSettingsForWriting(TestWriteKey()).reset();
  copy.GetMetadataForWriting(TestWriteKey()).m_sClientName = "Client";
  EXPECT_FALSE(copy.IsEqualTo(m_frame));
  copy.GetMetadataForWriting(TestWriteKey()).m_sClientName.clear();
  SetGrid(copy, "2020-01-01T00:00+01:00", kTenMinutes, 6);
  EXPECT_FALSE(copy.IsEqualTo(m_frame));  // the same instant written in another offset
}

TEST_F(DataFrame, PropertiesAndContentsMoveBetweenFrames) {
  m_frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "North";
  m_frame.GetMetadataForWriting(TestWriteKey()).m_eSAMSpeed = 1;
  m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0, true, false, ""));
  m_frame.GetAppendSettingsForWriting(TestWriteKey()) = std::make_unique<SAeolyxAppendSettings>();
  CDataColumn& speed = AddColumn(m_frame, "WS", 3, 1);
  CColumnExpression anchored;
  // The anchor has an empty dataset ID, as keys do in a frame without a dataset. It is there to be
  // rewritten when a dataset's frame takes the column.
  anchored.m_kColumnAnchor = TriKey("", "", "WS");
  speed.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, anchored);

  CDataFrame copy;
  copy.CopyPropertiesFrom(m_frame);
  EXPECT_TRUE(copy.GetMetadata() == m_frame.GetMetadata());
  EXPECT_TRUE(copy.GetFlagManager() == m_frame.GetFlagManager());
  EXPECT_EQ(copy.GetNumberOfTimeSteps(), 6);
  // The settings are not shared: the copy must not hold the source's pointer.
  EXPECT_NE(copy.GetAppendSettings(), m_frame.GetAppendSettings());
  EXPECT_TRUE(copy.GetColumnSlots().empty());
  // The model the source would make for itself; the source keeps none.
  ASSERT_NE(copy.GetExistingShearModel(), nullptr);
  EXPECT_EQ(m_frame.GetExistingShearModel(), nullptr);
  EXPECT_EQ(copy.GetExistingShearModel()->GetHeightLayers()[0].m_eAggregationMethod,
            EShearAggregationMethod::TIME_SERIES_MEDIAN);

  CDataset dataset;
  dataset.m_sDatasetID = "Mast";
  CDataFrame owned(&dataset);
  // Taking contents moves the columns, points them at the new frame and rewrites the anchor from
  // ("", "", "WS") to ("Mast", "", "WS"). The source is left without columns and without a valid
  // reference date.
  owned.TakeContentsFrom(m_frame);
  ASSERT_EQ(owned.GetColumnSlots().size(), 1u);
  EXPECT_EQ(owned.GetColumnSlots()[0]->GetDataFrame(), &owned);
  EXPECT_EQ(owned.GetColumnSlots()[0]->GetColumnExpressions().at(1).m_kColumnAnchor, TriKey("Mast", "", "WS"));
  EXPECT_EQ(owned.GetMetadata().m_sNickname, "North");
  EXPECT_TRUE(m_frame.GetColumnSlots().empty());
  EXPECT_FALSE(m_frame.GetReferenceDate().IsValid());

  const std::uint64_t number = owned.GetFrameNumber();
  owned.GetRevisionIDForWriting(TestWriteKey()) = "rev2";
  // Unlike TakeContentsFrom, the move constructor carries the identity along: frame number,
  // dataset and revision ID. The moved-from frame is read below on purpose, since it must be left
  // without settings and columns.
  CDataFrame moved(std::move(owned));
  EXPECT_EQ(moved.GetFrameNumber(), number);
  EXPECT_EQ(moved.GetDataset(), &dataset);
  EXPECT_EQ(moved.GetRevisionID(), "rev2");
  EXPECT_NE(moved.GetAppendSettings(), nullptr);
  EXPECT_EQ(owned.GetAppendSettings(), nullptr);
  ASSERT_EQ(moved.GetColumnSlots().size(), 1u);
  EXPECT_EQ(moved.GetColumnSlots()[0]->GetDataFrame(), &moved);
  EXPECT_TRUE(owned.GetColumnSlots().empty());
}

TEST_F(DataFrame, ShearModelAndCaches) {
  EXPECT_EQ(m_frame.GetExistingShearModel(), nullptr);
  // GetShearModel makes the model on the first call and returns the same object afterwards;
  // GetExistingShearModel only looks and may return null.
  CShearModel& model = m_frame.GetShearModel();
  EXPECT_EQ(&model, &m_frame.GetShearModel());
  ASSERT_NE(model.GetFilterCriteria(), nullptr);
  EXPECT_EQ(model.GetFilterCriteria()->m_concurrency.m_iMode, 1);

  CDataColumn& speed = AddColumn(m_frame, "WS", 3, 1);
  // Holding the shared pointer keeps the old chain alive. Otherwise a new chain could land at the
  // same address and the comparison below would prove nothing.
  const std::shared_ptr<const CSegmentChain> valid = speed.GetCache().GetSegmentChain(CDataColumnCache::VALID);
  m_frame.ClearCache(1);
  EXPECT_NE(speed.GetCache().GetSegmentChain(CDataColumnCache::VALID), valid);
}

}  // namespace
