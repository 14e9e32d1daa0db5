#include "grids/formatters/data_frame_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/column_segment_chain_collection.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlag;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::TestWriteKey;
using aeolyx_engine_lib::testing::AddColumn;
using aeolyx_engine_lib::testing::kTenMinutes;
using aeolyx_engine_lib::testing::SetGrid;
using testing::CGridHost;

constexpr platform::ColorRef kBlack = platform::MakeColorRef(0, 0, 0);
constexpr platform::ColorRef kWhite = platform::MakeColorRef(255, 255, 255);
constexpr platform::ColorRef kNavy = platform::MakeColorRef(0, 0, 128);
constexpr platform::ColorRef kPaleYellow = platform::MakeColorRef(255, 255, 153);
constexpr platform::ColorRef kSpeedColour = platform::MakeColorRef(231, 243, 254);
constexpr platform::ColorRef kTemperatureColour = 0xECECFFu;

void AddFlag(CDataFrame& frame, const std::string& id, platform::ColorRef colour) {
  frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag(id, colour, true, false, ""));
}

void SetFlag(CDataColumn& column, const std::string& flagID, const CSegmentChain& chain) {
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).RemoveFlag(flagID);
  column.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(flagID, chain);
}

CSegmentChain Segments(const CDataFrame& frame, const std::vector<CSegment>& segments) {
  CSegmentChain chain(frame);
  for (const CSegment& segment : segments) {
    chain.AppendSegment(segment);
  }
  return chain;
}

// Forty ten-minute steps from 2020-01-01 with a mean speed (5 + step / 4,
// missing at step 3), its standard deviation, a power density without a
// decimals preference, and flags "b" (pale, on steps 2 to 6) and "C" (dark,
// on steps 5 to 8) on the speed, and "Orphan", which the frame's list
// lacks, on steps 10 and 11 of the deviation. "C" sorts before "b" byte by
// byte, not ignoring case.
void FillTableFrame(CDataFrame& frame) {
  SetGrid(frame, "2020-01-01T00:00:00Z", kTenMinutes, 40);
  CDataColumn& speed = AddColumn(frame, "Speed 80", 3, 1, 80.0f);
  speed.GetUnitsForWriting(TestWriteKey()) = {2, ""};
  for (int step = 0; step < 40; ++step) {
    speed.GetValuesForWriting(TestWriteKey())[static_cast<std::size_t>(step)] = 5.0f + static_cast<float>(step) / 4;
  }
  speed.GetValuesForWriting(TestWriteKey())[3] = aeolyx_engine_lib::MissingValue;
  CDataColumn& deviation = AddColumn(frame, "Speed 80 SD", 3, 2, 80.0f);
  CDataColumn& density = AddColumn(frame, "WPD <80>", 17, 1, 80.0f);
  density.GetUnitsForWriting(TestWriteKey()) = {34, ""};
  auto& densities = density.GetValuesForWriting(TestWriteKey());
  densities[0] = 12.345f;
  densities[1] = 0.01234f;
  densities[2] = 1234.6f;
  densities[3] = -3.5f;
  AddFlag(frame, "b", kPaleYellow);
  AddFlag(frame, "C", kNavy);
  SetFlag(speed, "b", Segments(frame, {{2, 6}}));
  SetFlag(speed, "C", Segments(frame, {{5, 8}}));
  SetFlag(deviation, "Orphan", Segments(frame, {{10, 11}}));
}

class DataFrameTable : public ::testing::Test {
 protected:
  void SetUp() override {
    FillTableFrame(m_frame);
    m_formatter.m_pDataFrame = &m_frame;
    m_formatter.SetColumnIDs({"Speed 80", "Speed 80 SD", "WPD <80>", "Gone"});
  }

  CDataFrame m_frame;
  CGridFormatterDataFrame m_formatter;
};

TEST_F(DataFrameTable, HeadingsFromTheFrameAndNothingForAMissingColumn) {
  CGridHost<CGridFormattedData> host(900, 300);
  CGridFormattedData& grid = host.Create();
  grid.DisplayFormatter(m_formatter, false);
  ASSERT_EQ(grid.GetNumberOfColumns(), 4);
  ASSERT_EQ(grid.GetNumberOfRows(), 40);
  ASSERT_EQ(grid.GetNumberOfHeadingRows(), 2);
  const struct {
    int col;
    int row;
    const char* text;
  } cases[] = {{-1, -2, "Start Time"},
               {-1, -1, "Start Time"},
               {0, -2, "Speed 80"},
               {0, -1, "(m/s)"},
               {1, -2, "Speed 80 SD"},
               {1, -1, ""},
               {2, -2, "WPD <80>"},
               {2, -1, "(W/m²)"},
               {3, -2, ""},
               {3, -1, ""},
               {-1, 0, "2020-01-01 00:00"},
               {-1, 39, "2020-01-01 06:30"}};
  for (const auto& c : cases) {
    EXPECT_EQ(grid.GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  EXPECT_EQ(m_formatter.GetColumnHeadingTooltip(0, 0), QStringLiteral("Speed 80"));
  EXPECT_EQ(m_formatter.GetColumnHeadingTooltip(0, 1), QString());
  EXPECT_EQ(m_formatter.GetColumnHeadingTooltip(3, 0), QString());
  std::vector<SCellRange> ranges{{0, 0, 1, 1}};
  m_formatter.GetMergedCells(ranges);
  EXPECT_TRUE(ranges.empty());
  // Labels come from the imported file: the page escapes them.
  const std::string html = m_formatter.GetHTMLTable(7);
  EXPECT_NE(html.find("WPD &lt;80&gt;"), std::string::npos);
  EXPECT_EQ(html.find("WPD <80>"), std::string::npos);
}

// The speed's three decimals, three significant digits without a decimals
// preference; the flag that sorts first wins, a flag the frame lacks is
// black, dark backgrounds take white text, a missing value stays empty
// under its flag's colour.
TEST_F(DataFrameTable, CellTextsAndFlagColours) {
  const platform::ColorRef densityColour =
      aeolyx_engine_lib::GetMeasurementTypeColor(static_cast<aeolyx_engine_lib::EMeasurementType>(17));
  const struct {
    int col;
    int row;
    const char* text;
    platform::ColorRef background;
    platform::ColorRef textColour;
  } cases[] = {
      {0, 0, "5.000", kSpeedColour, kBlack},   {0, 2, "5.500", kPaleYellow, kBlack},
      {0, 3, "", kPaleYellow, kBlack},         {0, 5, "6.250", kNavy, kWhite},
      {0, 8, "7.000", kNavy, kWhite},          {0, 9, "7.250", kSpeedColour, kBlack},
      {1, 0, "1.000", kWhite, kBlack},         {1, 10, "1.000", kBlack, kWhite},
      {1, 12, "1.000", kWhite, kBlack},        {2, 0, "12.3", densityColour, kBlack},
      {2, 1, "0.0123", densityColour, kBlack}, {2, 2, "1,235", densityColour, kBlack},
      {2, 3, "-3.50", densityColour, kBlack},  {3, 0, "", kWhite, kBlack},
      {0, 40, "", kSpeedColour, kBlack},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_formatter.GetCellText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
    EXPECT_EQ(m_formatter.GetBackgroundColor(c.col, c.row), c.background) << c.col << ", " << c.row;
    EXPECT_EQ(m_formatter.GetTextColor(c.col, c.row), c.textColour) << c.col << ", " << c.row;
  }

  // Without mood colours unflagged cells are white; flags still show.
  m_formatter.m_bShowColumnMoodColors = false;
  EXPECT_EQ(m_formatter.GetBackgroundColor(0, 0), kWhite);
  EXPECT_EQ(m_formatter.GetBackgroundColor(2, 0), kWhite);
  EXPECT_EQ(m_formatter.GetBackgroundColor(0, 6), kNavy);

  // Without a frame: no rows, no headings, black cells.
  CGridFormatterDataFrame empty;
  empty.SetColumnIDs({"Speed 80"});
  EXPECT_EQ(empty.GetNumberOfRows(), 0);
  EXPECT_EQ(empty.GetNumberOfColumns(), 1);
  EXPECT_EQ(empty.GetColumnHeadingText(-1, 0), QString());
  EXPECT_EQ(empty.GetColumnHeadingText(0, 0), QString());
  EXPECT_EQ(empty.GetRowHeadingText(0, 0), QString());
  EXPECT_EQ(empty.GetCellText(0, 0), QString());
  EXPECT_EQ(empty.GetBackgroundColor(0, 0), kBlack);
}

// A column that moves to another slot of the frame, or goes, between two
// looks is never read in its old place.
TEST_F(DataFrameTable, ColumnsThatMoveOrGoBetweenLooks) {
  ASSERT_EQ(m_formatter.GetCellText(0, 0), QStringLiteral("5.000"));
  ASSERT_EQ(m_formatter.GetBackgroundColor(1, 10), kBlack);
  // Each change asks for the slots anew, as the frame's writers do.
  auto& columnSlots = m_frame.GetColumnSlotsForWriting(TestWriteKey());
  std::swap(columnSlots[0], columnSlots[1]);
  EXPECT_EQ(m_formatter.GetCellText(0, 1), QStringLiteral("5.250"));
  EXPECT_EQ(m_formatter.GetBackgroundColor(0, 5), kNavy);
  EXPECT_EQ(m_formatter.GetBackgroundColor(1, 10), kBlack);
  EXPECT_EQ(m_formatter.GetColumnHeadingText(1, 0), QStringLiteral("Speed 80 SD"));
  m_frame.GetColumnSlotsForWriting(TestWriteKey()).erase(m_frame.GetColumnSlots().begin());
  EXPECT_EQ(m_formatter.GetCellText(1, 10), QString());
  EXPECT_EQ(m_formatter.GetBackgroundColor(1, 10), kWhite);
  EXPECT_EQ(m_formatter.GetColumnHeadingText(1, 0), QString());
  EXPECT_EQ(m_formatter.GetCellText(0, 2), QStringLiteral("5.500"));
  EXPECT_EQ(m_formatter.GetBackgroundColor(0, 2), kPaleYellow);
}

// The shown column renamed, or put back by another column, frame or
// record between two looks: each look reads the column that holds the
// shown ID now, never the one that had it (freed ones included).
TEST(DataFrameTableLooks, ColumnsRenamedOrReplacedBetweenLooks) {
  using FChange = void (*)(CDataFrame& frame, CDataFrame& other, CGridFormatterDataFrame& formatter);
  const struct {
    const char* what;
    FChange change;
    const char* heading;
    const char* text;               // at step 1
    platform::ColorRef background;  // at step 5
    platform::ColorRef mood;        // at step 0, without a flag
  } cases[] = {
      {"renamed away",
       [](CDataFrame& f, CDataFrame&, CGridFormatterDataFrame&) {
         ASSERT_TRUE(f.FindColumnByID("Speed 80")->SetID("Wind"));
       },
       "", "", kWhite, kWhite},
      {"renamed by the frame",
       [](CDataFrame& f, CDataFrame&, CGridFormatterDataFrame&) { ASSERT_TRUE(f.RenameColumn("Speed 80", "Wind")); },
       "", "", kWhite, kWhite},
      {"another column renamed to the shown ID",
       [](CDataFrame& f, CDataFrame&, CGridFormatterDataFrame&) {
         ASSERT_TRUE(f.FindColumnByID("Speed 80")->SetID("Wind"));
         ASSERT_TRUE(f.FindColumnByID("Speed 80 SD")->SetID("Speed 80"));
       },
       "Speed 80", "1.000", kWhite, kWhite},
      {"the shown IDs set again",
       [](CDataFrame&, CDataFrame&, CGridFormatterDataFrame& formatter) { formatter.SetColumnIDs({"Speed 80 SD"}); },
       "Speed 80 SD", "1.000", kWhite, kWhite},
      {"the columns taken from another frame",
       [](CDataFrame& f, CDataFrame& o, CGridFormatterDataFrame&) { f.TakeContentsFrom(o); }, "Speed 80", "9.000",
       kSpeedColour, kSpeedColour},
      {"another frame handed over",
       [](CDataFrame&, CDataFrame& o, CGridFormatterDataFrame& formatter) { formatter.m_pDataFrame = &o; }, "Speed 80",
       "9.000", kSpeedColour, kSpeedColour},
      {"the frame read again from a record",
       [](CDataFrame& f, CDataFrame& o, CGridFormatterDataFrame&) {
         aeolyx_engine_lib::testing::LoadBinary(f, aeolyx_engine_lib::testing::SaveBinary(o));
       },
       "Speed 80", "9.000", kSpeedColour, kSpeedColour},
      {"a new column of the ID in the freed one's slot",
       [](CDataFrame& f, CDataFrame& o, CGridFormatterDataFrame&) {
         auto column = std::make_unique<CDataColumn>(*o.FindColumnByID("Speed 80"));
         column->GetDataFrameForWriting(TestWriteKey()) = &f;
         f.GetColumnSlotsForWriting(TestWriteKey()).front() = std::move(column);
       },
       "Speed 80", "9.000", kSpeedColour, kSpeedColour},
      {"made a temperature",
       [](CDataFrame& f, CDataFrame&, CGridFormatterDataFrame&) {
         f.FindColumnByID("Speed 80")->GetTypeForWriting(TestWriteKey()) =
             aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::TMP);
       },
       "Speed 80", "5.25", kNavy, kTemperatureColour},
      {"made a deviation",
       [](CDataFrame& f, CDataFrame&, CGridFormatterDataFrame&) {
         f.FindColumnByID("Speed 80")->GetSubtypeForWriting(TestWriteKey()) =
             aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
       },
       "Speed 80", "5.250", kNavy, kWhite},
  };
  for (const auto& c : cases) {
    CDataFrame frame;
    FillTableFrame(frame);
    // The same columns, the speed at 9 everywhere and without flags.
    CDataFrame other;
    FillTableFrame(other);
    CDataColumn& otherSpeed = *other.FindColumnByID("Speed 80");
    otherSpeed.GetValuesForWriting(TestWriteKey()).assign(40, 9.0f);
    otherSpeed.GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
    CGridFormatterDataFrame formatter;
    formatter.m_pDataFrame = &frame;
    formatter.SetColumnIDs({"Speed 80"});
    ASSERT_EQ(formatter.GetCellText(0, 1), QStringLiteral("5.250"));
    ASSERT_EQ(formatter.GetBackgroundColor(0, 5), kNavy);
    ASSERT_EQ(formatter.GetBackgroundColor(0, 0), kSpeedColour);
    c.change(frame, other, formatter);
    EXPECT_EQ(formatter.GetColumnHeadingText(0, 0).toStdString(), c.heading) << c.what;
    EXPECT_EQ(formatter.GetCellText(0, 1).toStdString(), c.text) << c.what;
    EXPECT_EQ(formatter.GetBackgroundColor(0, 5), c.background) << c.what;
    EXPECT_EQ(formatter.GetBackgroundColor(0, 0), c.mood) << c.what;
  }
}

// A cut keeps whole characters: a byte count would split "°" or "²" and
// the heading would lose its text.
TEST_F(DataFrameTable, CutLabelsKeepWholeCharacters) {
  const struct {
    const char* label;
    int characters;
    const char* heading;
  } cases[] = {{"Temp°C 2", 5, "Temp°"}, {"Höhe 80", 3, "Höh"}, {"m²/s", 2, "m²"},
               {"Dir", 6, "Dir"},        {"ÅÄÖ", 0, ""},        {"日本語ラベル", 2, "日本"}};
  for (const auto& c : cases) {
    AddColumn(m_frame, c.label, 6, 1);
    m_formatter.SetColumnIDs({c.label});
    m_formatter.m_iMaximumColumnLabelCharacters = c.characters;
    m_formatter.m_bTruncateLabels = true;
    EXPECT_EQ(m_formatter.GetColumnHeadingText(0, 0).toStdString(), c.heading) << c.label;
    EXPECT_EQ(m_formatter.GetColumnHeadingTooltip(0, 0).toStdString(), c.label);
    m_formatter.m_bTruncateLabels = false;
    EXPECT_EQ(m_formatter.GetColumnHeadingText(0, 0).toStdString(), c.label);
  }
}

// The colour of the flag that sorts first among those holding the step,
// found with a plain search in the collection.
platform::ColorRef ExpectedBackground(const CDataFrame& frame, const CDataColumn& column, int row) {
  const std::set<std::string> flags = column.GetFlaggedSegments().GetFlagsAtIndex(row);
  if (flags.empty()) {
    return kSpeedColour;
  }
  return frame.GetFlagManager().FindFlag(*flags.begin())->m_iColor;
}

// Ten thousand steps of a speed with two flags of many short stretches,
// overlapping now and then, in a grid that shows about twenty rows.
class DataFrameTableScrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    SetGrid(m_frame, "2020-01-01T00:00:00Z", kTenMinutes, 10000);
    CDataColumn& speed = AddColumn(m_frame, "Speed 80", 3, 1, 80.0f);
    AddFlag(m_frame, "A", kNavy);
    AddFlag(m_frame, "B", kPaleYellow);
    std::vector<CSegment> a;
    std::vector<CSegment> b;
    for (std::int64_t first = 0; first < 10000; first += 7) {
      a.push_back({first, first + 2});
    }
    for (std::int64_t first = 4; first < 10000; first += 11) {
      b.push_back({first, first + 5});
    }
    SetFlag(speed, "A", Segments(m_frame, a));
    SetFlag(speed, "B", Segments(m_frame, b));
    m_formatter.m_pDataFrame = &m_frame;
    m_formatter.SetColumnIDs({"Speed 80"});
    m_host.Grid().m_pFormatter = &m_formatter;
    m_host.Create();
  }
  CGridFormattedDataLazyLoader& Grid() { return m_host.Grid(); }
  const CDataColumn& Speed() const { return *m_frame.GetColumnSlots().front(); }

  // Every shown row holds the cell the frame gives, nothing past it.
  void ExpectShownRows(const char* where) {
    const int top = Grid().GetTopRow();
    const int bottom = Grid().GetBottomRow();
    ASSERT_GT(bottom, top) << where;
    for (int row = top; row <= bottom; ++row) {
      EXPECT_EQ(Grid().GetCell(0, row).GetBackColor(), ExpectedBackground(m_frame, Speed(), row)) << where << row;
      EXPECT_EQ(Grid().GetText(0, row), QStringLiteral("1.000")) << where << row;
    }
    if (bottom + 1 < Grid().GetNumberOfRows()) {
      EXPECT_TRUE(Grid().IsCellEmpty(0, bottom + 1)) << where;
    }
  }

  CDataFrame m_frame;
  CGridFormatterDataFrame m_formatter;
  CGridHost<CGridFormattedDataLazyLoader> m_host{400, 17 * 22};
};

TEST_F(DataFrameTableScrolling, ShownRowsAreFilledAndTheSameAfterScrollingBack) {
  Grid().DisplayFormatter(m_formatter, false);
  ASSERT_EQ(Grid().GetTopRow(), 0);
  ExpectShownRows("first display ");
  EXPECT_TRUE(Grid().IsCellEmpty(0, 5000));
  Grid().verticalScrollBar()->setValue(5000);
  ExpectShownRows("at 5000 ");
  Grid().verticalScrollBar()->setValue(5003);
  ExpectShownRows("three rows on ");
  Grid().verticalScrollBar()->setValue(100);
  ExpectShownRows("back at 100 ");
  EXPECT_TRUE(Grid().IsCellEmpty(0, 3000));
  QTest::keyClick(&Grid(), Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(Grid().GetBottomRow(), 9999);
  ExpectShownRows("at the end ");
  Grid().verticalScrollBar()->setValue(0);
  ExpectShownRows("back at the top ");
}

// Rows asked in every order a grid asks them: on, back, one step back
// after each row (the edges of each segment and gap among them), and
// jumps; each gives the colour the chains hold.
TEST_F(DataFrameTableScrolling, RowsAskedOnBackAndAcrossEachEdge) {
  std::vector<int> rows;
  for (int row = 0; row < 300; ++row) {
    rows.push_back(row);
  }
  for (int row = 299; row >= 0; --row) {
    rows.push_back(row);
  }
  for (int row = 1; row < 300; ++row) {
    rows.insert(rows.end(), {row, row - 1, row + 1});
  }
  rows.insert(rows.end(), {9999, 0, 5000, 4999, 5001, 20, 9998, 3});
  for (const int row : rows) {
    ASSERT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, Speed(), row)) << row;
  }
}

// The walk's position is a hint: a chain that changed between two looks
// (flags set or taken away in the dialog) still gives the right colour,
// forwards and backwards.
TEST_F(DataFrameTableScrolling, ChainsThatChangeBetweenLooksGiveTheRightColours) {
  CDataColumn& speed = *m_frame.GetColumnSlots().front();
  for (int row = 0; row < 600; ++row) {
    ASSERT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, speed, row)) << row;
  }
  const struct {
    const char* what;
    std::vector<CSegment> a;
  } changes[] = {
      {"fewer segments", {{590, 620}}},
      {"segments moved", {{3, 4}, {300, 301}, {599, 600}, {605, 700}}},
      {"many more segments", {}},
  };
  for (const auto& change : changes) {
    std::vector<CSegment> a = change.a;
    if (a.empty()) {
      for (std::int64_t first = 0; first < 2000; first += 3) {
        a.push_back({first, first});
      }
    }
    SetFlag(speed, "A", Segments(m_frame, a));
    for (const int row : {600, 601, 650, 10, 299, 300, 301, 599, 2000, 1}) {
      EXPECT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, speed, row))
          << change.what << " " << row;
    }
  }
}

// Flags renamed, extended in place, taken away or recoloured between two
// looks, on rows whose colour the walk has just found: each look gives the
// colour the frame holds now.
TEST_F(DataFrameTableScrolling, FlagsRenamedExtendedTakenAwayOrRecolouredBetweenLooks) {
  CDataColumn& speed = *m_frame.GetColumnSlots().front();
  auto& flags = speed.GetFlaggedSegmentsForWriting(TestWriteKey());
  AddFlag(m_frame, "0", kBlack);
  AddFlag(m_frame, "Z", kWhite);
  const struct {
    const char* what;
    void (*change)(CDataFrame&, aeolyx_engine_lib::CColumnSegmentChainCollection&);
  } changes[] = {
      // "A" holds 0-2, 7-9, ...; "B" holds 4-9, 15-20, ...: rows 7-9 show "A".
      {"A renamed after B", [](CDataFrame&, auto& f) { f.RenameFlag("A", "Z"); }},
      {"Z renamed before B", [](CDataFrame&, auto& f) { f.RenameFlag("Z", "0"); }},
      // The last segment of "0" (9996-9998) grows by one step in place.
      {"a step added to the last segment", [](CDataFrame&, auto& f) { f.AddTimeStep({"0"}, 9999); }},
      {"a step added in a gap", [](CDataFrame&, auto& f) { f.AddTimeStep({"B"}, 3); }},
      {"flag taken away", [](CDataFrame&, auto& f) { f.RemoveFlag("0"); }},
      {"flag recoloured",
       [](CDataFrame& frame, auto&) {
         CFlag recoloured = *frame.GetFlagManager().FindFlag("B");
         recoloured.m_iColor = platform::MakeColorRef(10, 200, 30);
         frame.GetFlagManagerForWriting(TestWriteKey()).UpdateFlag(recoloured);
       }},
  };
  for (const auto& change : changes) {
    for (int row = 0; row < 40; ++row) {
      ASSERT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, speed, row)) << row;
    }
    ASSERT_EQ(m_formatter.GetBackgroundColor(0, 9998), ExpectedBackground(m_frame, speed, 9998));
    change.change(m_frame, flags);
    for (const int row : {3, 4, 7, 8, 9, 10, 12, 14, 15, 9998, 9999, 9997, 0, 1}) {
      EXPECT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, speed, row))
          << change.what << " " << row;
    }
  }
}

// The shown column's flags rewritten whole between two looks, through the
// column's own writers, or the column put back by a new one in its slot:
// each look gives the colours the frame holds now.
TEST_F(DataFrameTableScrolling, ColumnsFlagsReplacedWholeBetweenLooks) {
  AddFlag(m_frame, "0", kBlack);
  CDataColumn& source = AddColumn(m_frame, "Source", 3, 1, 80.0f);
  SetFlag(source, "0", Segments(m_frame, {{0, 4}, {9990, 9999}}));
  const struct {
    const char* what;
    void (*change)(CDataFrame&, const CDataColumn& source);
  } changes[] = {
      {"flags copied from another column",
       [](CDataFrame& frame, const CDataColumn& from) {
         frame.GetColumnSlots().front()->GetFlaggedSegmentsForWriting(TestWriteKey()) = from.GetFlaggedSegments();
       }},
      {"flags cleared and set again",
       [](CDataFrame& frame, const CDataColumn&) {
         CDataColumn& speed = *frame.GetColumnSlots().front();
         speed.GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
         SetFlag(speed, "B", Segments(frame, {{1, 3}, {9995, 9996}}));
       }},
      {"trailing steps taken away",
       [](CDataFrame& frame, const CDataColumn&) { frame.GetColumnSlots().front()->RemoveTrailingTimeSteps(4); }},
      {"a new column in the same slot",
       [](CDataFrame& frame, const CDataColumn&) {
         auto& columnSlots = frame.GetColumnSlotsForWriting(TestWriteKey());
         columnSlots.front().reset();
         CDataColumn& added = AddColumn(frame, "Speed 80", 3, 1, 80.0f);
         SetFlag(added, "A", Segments(frame, {{2, 2}, {9996, 9999}}));
         columnSlots.front() = std::move(columnSlots.back());
         columnSlots.pop_back();
       }},
  };
  for (const auto& change : changes) {
    for (int row = 0; row < 40; ++row) {
      ASSERT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, Speed(), row)) << row;
    }
    ASSERT_EQ(m_formatter.GetBackgroundColor(0, 9996), ExpectedBackground(m_frame, Speed(), 9996));
    change.change(m_frame, source);
    for (const int row : {1, 2, 3, 4, 5, 7, 8, 9, 9995, 9996, 9997, 9999, 0}) {
      EXPECT_EQ(m_formatter.GetBackgroundColor(0, row), ExpectedBackground(m_frame, Speed(), row))
          << change.what << " " << row;
    }
  }
}

// The widths are those of a font with six-pixel digits and grow with a
// wider font, so that neither a value nor a time stamp is cut (a margin of
// two pixels each side).
TEST(DataFrameTableWidths, FitTheValuesAndStampsInTheProgramsFont) {
  const QFont before = QApplication::font();
  struct SCase {
    int m_iPixels;
    float m_fMultiplier;
  };
  for (const SCase& c : std::vector<SCase>{{7, 1.0f}, {12, 1.0f}, {16, 1.0f}, {24, 1.0f}, {12, 1.5f}, {16, 0.5f}}) {
    QFont font = before;
    font.setPixelSize(c.m_iPixels);
    QApplication::setFont(font);
    CGridFormatterDataFrame formatter;
    formatter.m_fColumnWidthMultiplier = c.m_fMultiplier;
    const QFontMetrics metrics(font);
    SCOPED_TRACE(std::to_string(c.m_iPixels) + " px, times " + std::to_string(c.m_fMultiplier));
    if (metrics.horizontalAdvance(QLatin1Char('0')) <= 6) {
      EXPECT_EQ(formatter.GetColumnWidth(-1), 135);
      EXPECT_EQ(formatter.GetColumnWidth(0), static_cast<int>(46.0f * c.m_fMultiplier));
    }
    EXPECT_GE(formatter.GetColumnWidth(-1), 135);
    EXPECT_GE(formatter.GetColumnWidth(3), static_cast<int>(46.0f * c.m_fMultiplier));
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("2016-01-10 14:30")) + 4, formatter.GetColumnWidth(-1));
    if (c.m_fMultiplier >= 1.0f) {
      EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("13.630")) + 4, formatter.GetColumnWidth(0));
    }
  }
  QApplication::setFont(before);
}

}  // namespace
}  // namespace ui
