/*
 * Checks how a list of column settings changes the columns of a data frame, with entry 0 going to
 * column 0 and so on. The fixture builds one small frame of linked columns; a test fills in a few
 * entries, hands them to a changer and then looks at the message and at the IDs, types, links and
 * heights in the frame. An empty message stands for an applied template. ApplyColumnTemplate
 * returns its refusal as text, while ApplyTemplate throws it and leaves the frame as it was. A
 * default entry asks for nothing, so a test sets just the fields it is about.
 */
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Drops status texts and names the calling thread as its owner, so whichever thread asks finds
// itself to be the owner.
class CQuietReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
};

// Static columns in this order: a speed column with its standard
// deviation, a second speed column, a direction column, a quality column
// that qualifies the first speed column and a plain OTHER column; then a
// calculated column.
class ColumnSettingsTemplateTest : public ::testing::Test {
 protected:
  ColumnSettingsTemplateTest() {
    m_frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast A";
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
    // The third argument is the subtype: 1 makes a mean column, 2 the standard deviation of one.
    Add("WS80", 3, 1, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
    Add("WS80SD", 3, 2, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
    // A link is entered by hand at both ends, here and in the next call; the tests later check
    // both ends as well.
    testing::Link(Column("WS80"), Column("WS80SD"), LINK_TO_STATISTIC);
    testing::Link(Column("WS80SD"), Column("WS80"), LINK_TO_MEAN);
    Add("WS60", 3, 1, ToCode(EUnit::METRES_PER_SECOND), 60.0f);
    Add("WD58", 5, 1, 14, 58.0f);
    Add("QC", 1, 1, 0);
    testing::Link(Column("QC"), Column("WS80"), LINK_TO_QUALIFIED);
    testing::Link(Column("WS80"), Column("QC"), LINK_TO_QUALITY);
    Add("Other", 2, 1, 0, 10.0f);
    // The calculated column has to stay in the last slot, because CurrentSetUp leaves out that
    // slot without looking at what it holds.
    testing::MakeCalculated(Add("Calc", 2, 1, 0), 4000);
    EXPECT_TRUE(m_frame.IsConsistent());
  }

  // The reference stays good when slots are moved about, since a slot holds a pointer to its
  // column and not the column itself.
  CDataColumn& Add(const std::string& id, std::int32_t type, std::int32_t subtype, std::int32_t unit,
                   float height = 0.0f) {
    CDataColumn& column = testing::AddColumn(m_frame, id, type, subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = unit;
    return column;
  }
  // The ID must be in the frame, as the result of the search is dereferenced unchecked. After a
  // renaming the new ID has to be used, or At, whose index does not depend on names.
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }
  CDataColumn& At(std::size_t index) { return *m_frame.GetColumnSlots()[index]; }

  // What the frame's static columns say now, without display properties.
  std::vector<SColumnMetaDataForXML> CurrentSetUp() {
    std::vector<SColumnMetaDataForXML> entries;
    // Stops one short of the end to skip the calculated column: 7 slots give entries for indexes 0
    // to 5. Adding to i, and not subtracting from the unsigned size, keeps an empty frame from
    // wrapping around.
    for (std::size_t i = 0; i + 1 < m_frame.GetColumnSlots().size(); ++i) {
      SColumnMetaDataForXML entry(At(i));
      entry.m_osLabel.reset();
      entry.m_obCalculated.reset();
      entries.push_back(entry);
    }
    return entries;
  }

  // Returns the changer's message, empty on success. Each call has its own changer, which is gone
  // before the caller looks at the frame.
  std::string Apply(const std::vector<SColumnMetaDataForXML>& entries) {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    return changer.ApplyColumnTemplate(entries);
  }

  CDataFrame m_frame;
};

TEST_F(ColumnSettingsTemplateTest, MessagesForTemplatesThatCannotApply) {
  EXPECT_EQ(Apply({}), "the template file did not have any column settings");
  // A template that matches the frame in full counts as a failure with its own message, not as a
  // silent success.
  EXPECT_EQ(Apply(CurrentSetUp()), "the template file made no changes to the `Mast A` dataset.");

  // One refused parent: the column that asks for it, the ID it asks for and the message expected.
  struct SCase {
    std::size_t index;
    std::string parent;
    std::string message;
  };
  // Column 0 has subtype 1 and so may have no parent at all, even an existing mean column. Column
  // 1 has subtype 2 and may have one, but first the ID is unknown and then it names a column of
  // subtype 2, here the column itself.
  const SCase cases[] = {
      {0, "WS60", "column number 0 (WS80) is a mean column and cannot have a parent."},
      {1, "nothing",
       "could not find the requested parent column (nothing) when attempting to change column number 1 (WS80SD) in "
       "the template."},
      {1, "WS80SD", "the parent column for column number 1 (WS80SD) is not mean column and cannot be a parent."},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.message);
    // Taken afresh for every case, so the bad parent of one case is not carried into the next.
    std::vector<SColumnMetaDataForXML> entries = CurrentSetUp();
    entries[c.index].m_osParentColumn = c.parent;
    EXPECT_EQ(Apply(entries), c.message);
  }

  // Entry 1 stays at its defaults, and WS80SD is left alone.
  std::vector<SColumnMetaDataForXML> duplicate(3);
  duplicate[0].m_osColumnId = "WS60";
  duplicate[2].m_osColumnId = "ws60";
  // Two columns asking for one ID ignoring case: the second gets a number.
  EXPECT_EQ(Apply(duplicate), "");
  EXPECT_EQ(At(0).GetID(), "WS60");
  // The number is added to the ID as it was asked for, in lower case, although column 2 was called
  // WS60 before.
  EXPECT_EQ(At(2).GetID(), "ws60 (1)");

  std::vector<SColumnMetaDataForXML> associated(5);
  // An empty association is enough to be refused, because WS80SD has subtype 2.
  associated[1].m_oAssociatedHWSColumn.emplace();
  EXPECT_EQ(Apply(associated),
            "column number 1 (WS80SD) is not a mean column and cannot have an associated column.");

  CDataFrame calculatedOnly;
  testing::SetGrid(calculatedOnly, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
  calculatedOnly.GetMetadataForWriting(TestWriteKey()).m_sNickname = "Derived";
  testing::MakeCalculated(testing::AddColumn(calculatedOnly, "Calc", 2, 1), 4000);
  CDataFrameChangerDoNothingOnDestruction changer(calculatedOnly);
  // The six entries are valid in themselves; the refusal comes from the frame, whose one column is
  // calculated.
  EXPECT_EQ(changer.ApplyColumnTemplate(CurrentSetUp()), "the `Derived` dataset did not have any static columns");
}

// Each of the two IDs is still in use by the other column when the template arrives. Renaming one
// column after the other, with a check for duplicates at each step, would give a suffix such as
// the \" (1)\" seen above.
TEST_F(ColumnSettingsTemplateTest, IDsSwapBetweenColumnsWithoutSuffixes) {
  std::vector<SColumnMetaDataForXML> entries(3);
  entries[0].m_osColumnId = "WS60";
  entries[2].m_osColumnId = "WS80";
  // Entries past the static columns are ignored.
  entries.resize(9);
  // An unknown parent is refused when its entry is read, so the empty message shows that entry 8
  // was not.
  entries[8].m_osParentColumn = "nothing";
  EXPECT_EQ(Apply(entries), "");
  EXPECT_EQ(At(0).GetID(), "WS60");
  EXPECT_EQ(At(2).GetID(), "WS80");
  // The height tells the columns apart: column 0 took a new ID but is still the one at 80 m.
  EXPECT_EQ(At(0).GetHeight(), 80.0f);
  // References follow the columns.
  EXPECT_EQ(Column("WS80SD").GetLinks(), (std::vector<SColumnLink>{{"WS60", LINK_TO_MEAN}}));
  EXPECT_EQ(Column("QC").GetLinks(), (std::vector<SColumnLink>{{"WS60", LINK_TO_QUALIFIED}}));
  EXPECT_EQ(Column("Calc").GetID(), "Calc");
}

// A statistic column has the type of its mean column, whatever its own entry asks for.
TEST_F(ColumnSettingsTemplateTest, StatisticColumnsFollowTheirMeanColumnsType) {
  std::vector<SColumnMetaDataForXML> entries(2);
  entries[1].m_oiType = 4;
  // Changed, although the type stays.
  EXPECT_EQ(Apply(entries), "");
  EXPECT_EQ(Column("WS80SD").GetType(), 3);

  entries[0].m_oiType = 4;
  // Without a request of its own, WS80SD can get type 4 from WS80 alone.
  entries[1].m_oiType.reset();
  EXPECT_EQ(Apply(entries), "");
  EXPECT_EQ(Column("WS80").GetType(), 4);
  EXPECT_EQ(Column("WS80SD").GetType(), 4);
  EXPECT_TRUE(Column("WS80").HasLinkOfKind(LINK_TO_STATISTIC));
}

// Other starts with type 2, height 10 and no link. As a statistic of WS60 it takes over that
// column's height of 60 and its unit, and both columns get a link.
TEST_F(ColumnSettingsTemplateTest, AColumnBecomesAStatisticOfAnotherMeanColumn) {
  std::vector<SColumnMetaDataForXML> entries(6);
  entries[5].m_oiType = 3;
  entries[5].m_oiSubtype = 2;
  entries[5].m_osParentColumn = "WS60";
  EXPECT_EQ(Apply(entries), "");
  const CDataColumn& sd = Column("Other");
  EXPECT_EQ(sd.GetType(), 3);
  EXPECT_EQ(sd.GetSubtype(), 2);
  EXPECT_EQ(sd.GetHeight(), 60.0f);
  EXPECT_EQ(sd.GetUnitCode(), EUnit::METRES_PER_SECOND);
  EXPECT_EQ(sd.GetLinks(), (std::vector<SColumnLink>{{"WS60", LINK_TO_MEAN}}));
  EXPECT_EQ(Column("WS60").GetLinks(), (std::vector<SColumnLink>{{"Other", LINK_TO_STATISTIC}}));

  // Moving it to the first speed column, whose standard deviation becomes
  // a mean column of its own.
  entries = std::vector<SColumnMetaDataForXML>(6);
  entries[5].m_osParentColumn = "WS80";
  // WS80SD gives up subtype 2 in the same template that brings Other, also of subtype 2, to WS80.
  // Other's type and subtype were set by the first template, so its entry names just the new
  // parent.
  entries[1].m_oiSubtype = 1;
  EXPECT_EQ(Apply(entries), "");
  EXPECT_EQ(Column("Other").GetHeight(), 80.0f);
  // The former parent must not keep a link to a statistic that has moved away.
  EXPECT_TRUE(Column("WS60").GetLinks().empty());
  EXPECT_EQ(Column("WS80SD").GetSubtype(), 1);
  EXPECT_TRUE(m_frame.IsConsistent());
}

// WS80 starts with two statistics, WS80SD and WS80MAX. Turning the second into a mean column may
// cut that link alone.
TEST_F(ColumnSettingsTemplateTest, AStatisticColumnThatBecomesAMeanColumnLeavesItsSiblingsLinked) {
  CDataColumn& maximum = Add("WS80MAX", 3, 4, ToCode(EUnit::METRES_PER_SECOND), 80.0f);
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).insert(m_frame.GetColumnSlotsForWriting(TestWriteKey()).begin() + 2, std::move(m_frame.GetColumnSlotsForWriting(TestWriteKey()).back()));
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).pop_back();
  testing::Link(maximum, Column("WS80"), LINK_TO_MEAN);
  testing::Link(Column("WS80"), maximum, LINK_TO_STATISTIC);
  ASSERT_TRUE(m_frame.IsConsistent());
  std::vector<SColumnMetaDataForXML> entries(3);
  entries[2].m_oiSubtype = 1;
  EXPECT_EQ(Apply(entries), "");
  EXPECT_TRUE(maximum.GetLinks().empty());
  EXPECT_EQ(Column("WS80SD").GetLinks(), (std::vector<SColumnLink>{{"WS80", LINK_TO_MEAN}}));
  // Looks from the mean column's side, where a link cleared by mistake would not show in WS80SD's
  // own list.
  EXPECT_EQ(Column("WS80").FindLinkedColumnWithSubtype(2), &Column("WS80SD"));
}

// A column that changes to a type unfit for its link loses it, and so does the column at the other
// end.
TEST_F(ColumnSettingsTemplateTest, TypeChangesReleaseAssociations) {
  CDataColumn& ti = Add("TI", 2, 1, 0);
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).insert(m_frame.GetColumnSlotsForWriting(TestWriteKey()).begin() + 6, std::move(m_frame.GetColumnSlotsForWriting(TestWriteKey()).back()));
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).pop_back();
  {
    // The scope ends the linker before Apply sets up another changer on the same frame.
    CDataFrameChangerDoNothingOnDestruction linker(m_frame);
    ASSERT_TRUE(linker.AddColumnLink("WS60", "TI", LINK_TO_TI));
  }
  // TI was added with type 2; adding the link made it 10. Without that, asking for type 2 below
  // would change nothing.
  ASSERT_EQ(ti.GetType(), 10);

  std::vector<SColumnMetaDataForXML> entries(7);
  entries[6].m_oiType = 2;
  // The same for the quality column at index 4, which qualifies WS80.
  entries[4].m_oiType = 2;
  EXPECT_EQ(Apply(entries), "");
  EXPECT_TRUE(ti.GetLinks().empty());
  EXPECT_FALSE(Column("WS60").HasLinkOfKind(LINK_TO_TI));
  EXPECT_TRUE(Column("QC").GetLinks().empty());
  EXPECT_FALSE(Column("WS80").HasLinkOfKind(LINK_TO_QUALITY));
}

// Settings of one column that reach others: a unit spreads to the other speed column, while height
// and calibration pass from a mean column to its standard deviation.
TEST_F(ColumnSettingsTemplateTest, UnitsHeightsCalibrationsAndDisplay) {
  std::vector<SColumnMetaDataForXML> entries(6);
  entries[0].m_oUnits = SUnitValue{4, ""};
  entries[0].m_ofHeight = 82.0f;
  entries[5].m_oUnits = SUnitValue{0, "V"};
  entries[5].m_osLabel = "Battery";
  entries[5].m_obVisible = false;
  // One event that halves the values, set at the frame's reference date.
  CEventSequence<CCalibrationEvent> events;
  CCalibrationEvent event;
  event.m_fScale = 0.5f;
  events.AddEvent(event, m_frame.GetReferenceDate());
  entries[0].m_oCalibration = events;
  EXPECT_EQ(Apply(entries), "");
  // Every speed column takes the unit.
  EXPECT_EQ(Column("WS80").GetUnits().m_iUnits, 4);
  EXPECT_EQ(Column("WS60").GetUnits().m_iUnits, 4);
  EXPECT_EQ(Column("WS80").GetHeight(), 82.0f);
  EXPECT_EQ(Column("WS80SD").GetHeight(), 82.0f);
  // WS80SD had no calibration in its entry; the events of WS80 were stored in it as its own.
  EXPECT_TRUE(Column("WS80SD").GetOwnCalibrationEvents() == events);
  EXPECT_EQ(Column("Other").GetUnits().m_sUnits, "V");
  EXPECT_EQ(Column("Other").GetLabel(false), "Battery");
  EXPECT_EQ(Column("Other").GetVisibility(), EColumnVisibility::HIDDEN);
}

// An association can be found by height or by a named column. For the direction column at 58 m the
// closest speed column is WS60, 2 m away against 22 m for WS80.
TEST_F(ColumnSettingsTemplateTest, AssociatedColumns) {
  std::vector<SColumnMetaDataForXML> entries(5);
  entries[3].m_oAssociatedHWSColumn.emplace();
  entries[3].m_oAssociatedHWSColumn->m_eHeightRelation = EHeightRelation::CLOSEST;
  entries[4].m_oAssociatedHWSColumn.emplace();
  // QC qualifies WS80 at first; naming WS60 here brings it a link to that column.
  entries[4].m_oAssociatedHWSColumn->SetLimitingColumn(TriKey("", "", "WS60"));
  EXPECT_EQ(Apply(entries), "");
  const CDataColumn& direction = Column("WD58");
  ASSERT_TRUE(direction.HasColumnExpression(ASSOCIATED_HWS_COLUMN));
  EXPECT_EQ(direction.GetAssociatedColumn(), &Column("WS60"));
  const std::vector<SColumnLink> quality = Column("QC").GetLinks();
  EXPECT_NE(std::find(quality.begin(), quality.end(), SColumnLink{"WS60", LINK_TO_QUALIFIED}), quality.end());
  // The quality column is the one link WS60 has: the direction column keeps its association in an
  // expression and leaves no link behind.
  EXPECT_EQ(Column("WS60").GetLinks(), (std::vector<SColumnLink>{{"QC", LINK_TO_QUALITY}}));
  // The same again changes nothing, and the whole association stays.
  EXPECT_EQ(Apply(entries), "the template file made no changes to the `Mast A` dataset.");
  EXPECT_EQ(Column("WS60").GetLinks(), (std::vector<SColumnLink>{{"QC", LINK_TO_QUALITY}}));
}

TEST_F(ColumnSettingsTemplateTest, ApplyTemplateTriesFirstAndLeavesTheFrameWhenItFails) {
  auto receiver = std::make_shared<CQuietReceiver>();
  std::vector<SColumnMetaDataForXML> entries = CurrentSetUp();
  // A valid renaming next to a refused parent shows that no part of a failing template reaches the
  // frame.
  entries[2].m_osColumnId = "WS62";
  entries[0].m_osParentColumn = "WD58";
  {
    CDataFrameChangerDoNothingOnDestruction changer(m_frame);
    changer.SetCallbackReceiver(receiver);
    try {
      changer.ApplyTemplate(entries, "C:\\templates\\mast.xml");
      FAIL() << "no exception";
    } catch (const callbacks::general_exception& failure) {
      EXPECT_STREQ(failure.what(), "ERROR_FAILED_TO_APPLY_TEMPLATE");
      // The name in the message is the last part of the path, after the backslash, followed by the
      // text ApplyColumnTemplate would return.
      EXPECT_EQ(failure.GetDetail(),
                "Aeolyte failed to apply the `mast.xml` template file: column number 0 (WS80) is a mean column and "
                "cannot have a parent.");
      EXPECT_EQ(failure.GetCode(), 3);
    }
  }
  EXPECT_EQ(At(2).GetID(), "WS60");
  // The failure goes to the receiver as well as to the caller, and the receiver keeps it for the
  // last check of this test.
  ASSERT_TRUE(receiver->HasExceptions());
  EXPECT_EQ(receiver->GetLatestException().GetDetail().find("Aeolyte failed to apply the `mast.xml`"), 0u);

  // Without a path the name is left out; a receiver that holds an exception
  // gets it back.
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  try {
    changer.ApplyTemplate(CurrentSetUp(), "");
    FAIL() << "no exception";
  } catch (const callbacks::general_exception& failure) {
    EXPECT_EQ(failure.GetDetail(),
              "Aeolyte failed to apply the template file: the template file made no changes to the `Mast A` dataset.");
  }
  changer.SetCallbackReceiver(receiver);
  // With the parent gone the template could be applied, so the exception below comes from the one
  // the receiver still holds.
  entries[0].m_osParentColumn.reset();
  EXPECT_THROW(changer.ApplyTemplate(entries, ""), callbacks::general_exception);
  EXPECT_EQ(At(2).GetID(), "WS60");
}

TEST_F(ColumnSettingsTemplateTest, ApplyTemplateChangesTheFrameAfterASuccessfulTrial) {
  std::vector<SColumnMetaDataForXML> entries = CurrentSetUp();
  entries[2].m_osColumnId = "WS62";
  entries[2].m_ofHeight = 62.0f;
  // A new receiver, since one that holds an exception would make ApplyTemplate throw.
  auto receiver = std::make_shared<CQuietReceiver>();
  CDataFrameChangerDoNothingOnDestruction changer(m_frame);
  changer.SetCallbackReceiver(receiver);
  // The trial gives the same empty message as a real run, yet the ID stays WS60 until
  // ApplyTemplate is called.
  EXPECT_EQ(changer.TryColumnTemplate(entries), "");
  EXPECT_EQ(At(2).GetID(), "WS60");
  EXPECT_TRUE(changer.ApplyTemplate(entries, "mast.xml"));
  EXPECT_EQ(At(2).GetID(), "WS62");
  EXPECT_EQ(At(2).GetHeight(), 62.0f);
  // The grid has 6 steps, and the column still has a value for each after its settings changed.
  EXPECT_EQ(At(2).GetValues().size(), 6u);
  EXPECT_TRUE(m_frame.IsConsistent());
}

}  // namespace
}  // namespace aeolyx_engine_lib
