// The stamps a reader keeps to know that a frame's column list, or a
// column's ID, is as it last saw it: every writer takes a stamp no frame or
// column had before, every read leaves it alone.

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::LoadBinary;
using testing::SaveBinary;
using testing::SetGrid;

// One point with two statistics: loading it gives a column each for "avg" and "sd". Their IDs come
// from the inner column names, WS80_Avg and WS80_SD, not from the point's own name, and both tests
// check for them.
constexpr const char* kStampStation = R"({
  "name": "Mast", "latitude_ddeg": 1, "longitude_ddeg": 2, "measurement_station_type_id": "mast",
  "measurement_point": [
    {"name": "WS80", "measurement_type_id": "wind_speed", "height_m": 80,
     "logger_measurement_config": [
       {"measurement_units_id": "m/s", "date_from": "2015-03-01T00:00:00",
        "column_name": [{"column_name": "WS80_Avg", "statistic_type_id": "avg"},
                        {"column_name": "WS80_SD", "statistic_type_id": "sd"}]}]}]
})";

// The one measurement point of the station above, on its own.
std::string StampPoint() {
  const std::string station = kStampStation;
  // The text sought must match the constant to the letter, spaces included. The last ']' of the
  // station closes its "measurement_point" array, so the cut ends just after the point's closing
  // brace and leaves one whole JSON object.
  const std::size_t first = station.find("{\"name\": \"WS80\"");
  return station.substr(first, station.rfind(']') - first);
}

// Stream and archive are locals here, so the reader must finish its work inside the callback and
// keep no reference to the archive.
void ReadJson(const std::string& text, const std::function<void(cereal::JSONInputArchive&)>& read) {
  std::istringstream stream(text);
  cereal::JSONInputArchive ar(stream);
  read(ar);
}

// Two speeds, and with `calculated` a calculated column between them
// (which sorts last), so that every writer has something to work on.
void FillFrame(CDataFrame& frame, bool calculated) {
  // The columns go in as WS80, Calc, WS60, which is out of sorted order on purpose when there is a
  // calculated one.
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 4);
  AddColumn(frame, "WS80", 3, 1, 80.0f);
  if (calculated) {
    testing::MakeCalculated(AddColumn(frame, "Calc", 3, 1, 80.0f), 1);
  }
  AddColumn(frame, "WS60", 3, 1, 60.0f);
}

// Runs the writers in turn on one frame, each starting from what the one before left. The set
// holds every stamp met so far, and insert().second is true only for a stamp not in it, so a stamp
// that returns after several steps fails as surely as one that did not change.
TEST(DataFrameColumnListStamp, EveryWriterTakesANewStampAndReadsLeaveIt) {
  CDataFrame source;
  FillFrame(source, false);
  // Saved before the loop, because one of the writers takes the contents out of the source frame.
  const std::string bytes = SaveBinary(source);
  const struct {
    const char* what;
    // Plain function pointers, so the lambdas cannot capture. The source frame and the record
    // reach them as arguments instead.
    void (*write)(CDataFrame&, CDataFrame& source, const std::string& bytes);
  } writers[] = {
      {"slots for writing, left as they were",
       [](CDataFrame& f, CDataFrame&, const std::string&) { (void)f.GetColumnSlotsForWriting(TestWriteKey()); }},
      {"slots for writing, the first taken away",
       [](CDataFrame& f, CDataFrame&, const std::string&) {
         auto& slots = f.GetColumnSlotsForWriting(TestWriteKey());
         // Takes WS80 away and leaves Calc before WS60. As calculated columns sort last, the next
         // writer has an order to change, and the sort after it finds the columns in order
         // already.
         slots.erase(slots.begin());
       }},
      {"columns sorted", [](CDataFrame& f, CDataFrame&, const std::string&) { (void)f.SortColumns(); }},
      {"columns sorted, order unchanged",
       [](CDataFrame& f, CDataFrame&, const std::string&) { (void)f.SortColumns(); }},
      {"read from a record", [](CDataFrame& f, CDataFrame&, const std::string& b) { LoadBinary(f, b); }},
      {"contents taken from another frame",
       [](CDataFrame& f, CDataFrame& s, const std::string&) { f.TakeContentsFrom(s); }},
      {"cleared", [](CDataFrame& f, CDataFrame&, const std::string&) { f.Clear(); }},
      {"read from a station",
       [](CDataFrame& f, CDataFrame&, const std::string&) {
         ReadJson(kStampStation, [&f](cereal::JSONInputArchive& ar) { f.LoadIEATask43(ar); });
       }},
  };
  CDataFrame frame;
  FillFrame(frame, true);
  // The two frames' stamps go into one set, since stamps must differ between frames as well as
  // over time. A size of 2 shows that they start apart.
  std::set<std::uint64_t> seen{frame.GetColumnListStamp(), source.GetColumnListStamp()};
  EXPECT_EQ(seen.size(), 2u);
  for (const auto& writer : writers) {
    const std::uint64_t before = frame.GetColumnListStamp();
    (void)frame.GetColumns();
    (void)frame.GetColumnSlots();
    (void)frame.GetColumnIDs();
    (void)frame.FindColumnByID("WS60");
    (void)frame.FindColumnsByIDs({"WS80", "WS60"});
    (void)frame.IsConsistent();
    (void)frame.MakeUniqueColumnID("WS80");
    // All the reads above share this one check, made before each writer, so it also covers a frame
    // that has just been cleared or loaded.
    EXPECT_EQ(frame.GetColumnListStamp(), before) << "read before " << writer.what;
    const std::uint64_t sourceBefore = source.GetColumnListStamp();
    writer.write(frame, source, bytes);
    EXPECT_TRUE(seen.insert(frame.GetColumnListStamp()).second) << writer.what;
    // Most writers leave the source alone. If one does change its stamp, as taking its contents
    // may, the new stamp must be unused as well.
    if (source.GetColumnListStamp() != sourceBefore) {
      EXPECT_TRUE(seen.insert(source.GetColumnListStamp()).second) << "the other frame, " << writer.what;
    }
  }
  // The station is read straight after Clear, so its two columns are the only ones. An ID left
  // over from an earlier step would show here.
  EXPECT_EQ(frame.GetColumnIDs(), (std::vector<std::string>{"WS80_Avg", "WS80_SD"}));  // as read last
  // The frame the contents left, and frames made new or by moving, start
  // on stamps no frame had: a frame at a freed frame's address never
  // passes for it.
  EXPECT_TRUE(source.GetColumns().empty());
  const CDataFrame fresh;
  EXPECT_TRUE(seen.insert(fresh.GetColumnListStamp()).second);
  const CDataFrame moved(std::move(frame));
  EXPECT_TRUE(seen.insert(moved.GetColumnListStamp()).second);
  // The frame moved from is read on purpose: it must have left its old stamp too, so that a reader
  // who remembers that stamp does not take the emptied frame for the one it saw.
  EXPECT_TRUE(seen.insert(frame.GetColumnListStamp()).second);
}

// The changes build on each other, so their order matters: the second case needs the "Wind" set by
// the first, and the frame renames that same "Wind" to "Speed". Each row says whether the ID's
// stamp must be new or exactly as before.
TEST(DataColumnIDStamp, EveryWriterOfTheIDTakesANewStampAndOtherChangesLeaveIt) {
  CDataFrame frame;
  FillFrame(frame, false);
  CDataColumn& column = *frame.FindColumnByID("WS80");
  CDataColumn recorded;
  // This column belongs to no frame, so its ID is written through the write access, not through
  // SetID.
  recorded.GetIDForWriting(TestWriteKey()) = "Recorded";
  const std::string bytes = SaveBinary(recorded);
  const struct {
    const char* what;
    bool takesStamp;
    void (*change)(CDataColumn&, CDataFrame&, const std::string& bytes);
  } changes[] = {
      {"SetID", true, [](CDataColumn& c, CDataFrame&, const std::string&) { EXPECT_TRUE(c.SetID("Wind")); }},
      {"SetID, the same text", false,
       [](CDataColumn& c, CDataFrame&, const std::string&) { EXPECT_FALSE(c.SetID("Wind")); }},
      {"SetID, an ID the frame has", false,
       [](CDataColumn& c, CDataFrame&, const std::string&) { EXPECT_FALSE(c.SetID("ws60")); }},
      {"ID for writing, left as it was", true,
       [](CDataColumn& c, CDataFrame&, const std::string&) { (void)c.GetIDForWriting(TestWriteKey()); }},
      {"renamed by the frame", true,
       [](CDataColumn&, CDataFrame& f, const std::string&) { EXPECT_TRUE(f.RenameColumn("Wind", "Speed")); }},
      {"definition copied", true,
       [](CDataColumn& c, CDataFrame&, const std::string&) {
         CDataColumn copy;
         copy.GetIDForWriting(TestWriteKey()) = "Copied";
         c.CopyDefinitionFrom(copy);
       }},
      {"label, height and values", false,
       [](CDataColumn& c, CDataFrame&, const std::string&) {
         EXPECT_TRUE(c.SetTextProperty(CDataColumn::CUSTOM_LABEL, "Label"));
         (void)c.SetNumericProperty(CDataColumn::HEIGHT, 50.0f);
         // Values have their own write access. It must not touch the ID's stamp, or each edit of
         // data would look like a rename to readers of the ID.
         c.GetValuesForWriting(TestWriteKey())[0] = 2.0f;
         (void)c.GetLabel(true);
         (void)c.GetTriKey();
       }},
      {"read from a record", true,
       [](CDataColumn& c, CDataFrame& f, const std::string& b) {
         LoadBinary(c, b);
         EXPECT_EQ(c.GetID(), "Recorded");
         // Ties the column to its frame again after the load, so that the next case starts from a
         // column that has one.
         c.GetDataFrameForWriting(TestWriteKey()) = &f;
       }},
      {"read from a measurement point", true,
       [](CDataColumn& c, CDataFrame&, const std::string&) {
         std::vector<std::unique_ptr<CDataColumn>> statistics;
         ReadJson(StampPoint(), [&](cereal::JSONInputArchive& ar) { c.LoadIEATask43(ar, statistics); });
         EXPECT_EQ(c.GetID(), "WS80_Avg");
       }},
  };
  // Column stamps and the frame's list stamp share one set, so a number may not serve twice even
  // across the two kinds.
  std::set<std::uint64_t> seen{column.GetIDChangeStamp(), frame.FindColumnByID("WS60")->GetIDChangeStamp(),
                               frame.GetColumnListStamp()};
  EXPECT_EQ(seen.size(), 3u);
  for (const auto& change : changes) {
    const std::uint64_t before = column.GetIDChangeStamp();
    change.change(column, frame, bytes);
    if (change.takesStamp) {
      EXPECT_TRUE(seen.insert(column.GetIDChangeStamp()).second) << change.what;
    } else {
      EXPECT_EQ(column.GetIDChangeStamp(), before) << change.what;
    }
  }
  // A copy, wherever it lies, starts on a stamp of its own.
  const CDataColumn copy(column);
  // The same ID but another stamp: equal stamps tell of the same column unchanged, not of equal
  // text.
  EXPECT_EQ(copy.GetID(), column.GetID());
  EXPECT_TRUE(seen.insert(copy.GetIDChangeStamp()).second);
}

}  // namespace
}  // namespace aeolyx_engine_lib
