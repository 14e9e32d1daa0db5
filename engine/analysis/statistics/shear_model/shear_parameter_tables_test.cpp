// The shear-parameter tables: their shapes and values, equality within
// tolerance, the workbook-file and settings-file forms (older ones
// included, damaged counts refused), and the tables computed from data.
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <functional>
#include <sstream>

#include "engine/analysis/statistics/profiles/profile_breakdown_test_helpers.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::LoadBinary;
using testing::SaveBinary;

// SetAllValues overwrites the entries a table has, and what counts as a full set depends on the
// kind. A sector table takes its length from its data, so an empty one stays empty and keeps state
// 1, outdated. With three entries it becomes three times 0.2 and state 0, current.
TEST(ShearParameterTables, SetAllValuesKeepsEachShape) {
  CVizadivaShearParameterBySector emptySectors;
  emptySectors.SetAllValues(0.2f);
  EXPECT_TRUE(emptySectors.m_afValues.empty());
  EXPECT_EQ(emptySectors.GetState(), 1);  // nothing was set

  CVizadivaShearParameterBySector sectors;
  sectors.m_afValues = {1.0f, 2.0f, 3.0f};
  sectors.SetAllValues(0.2f);
  EXPECT_EQ(sectors.m_afValues, std::vector<float>(3, 0.2f));
  EXPECT_EQ(sectors.GetState(), 0);

  CVizadivaShearParameterByMonth months;
  EXPECT_EQ(months.m_afValues, std::vector<float>(12, 0.0f));
  EXPECT_EQ(months.GetState(), 1);
  // The list is emptied first so that SetAllValues has to bring back the twelve months itself; a
  // month table has a fixed length, unlike a sector table.
  months.m_afValues.clear();
  months.SetAllValues(0.2f);
  EXPECT_EQ(months.m_afValues, std::vector<float>(12, 0.2f));
  EXPECT_EQ(months.GetState(), 0);

  CVizadivaShearParameterBySectorAndHour sectorsByHour;
  ASSERT_EQ(sectorsByHour.m_aTables.size(), 24u);
  // One of the 24 hours gets a sector value. The fill reaches that entry and makes the outer table
  // current, while hour 4, which has nothing to fill, remains outdated.
  sectorsByHour.m_aTables[3].m_afValues = {1.0f};
  sectorsByHour.SetAllValues(0.5f);
  EXPECT_EQ(sectorsByHour.m_aTables[3].m_afValues, std::vector<float>{0.5f});
  EXPECT_EQ(sectorsByHour.m_aTables[3].GetState(), 0);
  EXPECT_EQ(sectorsByHour.m_aTables[4].GetState(), 1);  // still empty
  EXPECT_EQ(sectorsByHour.GetState(), 0);

  CVizadivaShearParameterByMonthAndHour monthsByHour;
  monthsByHour.SetAllValues(-0.65f);
  ASSERT_EQ(monthsByHour.m_aTables.size(), 12u);
  EXPECT_FLOAT_EQ(monthsByHour.m_aTables[11].m_afValues[23], -0.65f);
}

// The input is one list per sector with a value for each hour or month, but the table is stored
// the other way round: one element per hour or month, holding a value per sector.
TEST(ShearParameterTables, SetValuesTakesOneListPerSector) {
  CVizadivaShearParameterBySectorAndHour byHour;
  // A list of the wrong length, no list at all and one bad list behind a good one are refused. The
  // checks after them show that a refusal stores nothing, not even the values of the good list.
  EXPECT_FALSE(byHour.SetValues({std::vector<float>(23, 1.0f)}));
  EXPECT_FALSE(byHour.SetValues({}));
  EXPECT_FALSE(byHour.SetValues({std::vector<float>(24, 1.0f), std::vector<float>(12, 1.0f)}));
  EXPECT_EQ(byHour.GetState(), 1);
  EXPECT_TRUE(byHour.m_aTables.front().m_afValues.empty());

  std::vector<std::vector<float>> lists(8, std::vector<float>(24));
  for (std::size_t s = 0; s < 8; ++s) {
    for (std::size_t h = 0; h < 24; ++h) {
      // Each pair gets its own number, so swapped indices would show: hour 5 must collect 5 from
      // sector 0, 105 from sector 1 and so on to 705. The numbers are whole and small, hence exact
      // as floats.
      lists[s][h] = static_cast<float>(100 * s + h);
    }
  }
  ASSERT_TRUE(byHour.SetValues(lists));
  ASSERT_EQ(byHour.m_aTables.size(), 24u);
  EXPECT_EQ(byHour.m_aTables[5].m_afValues, (std::vector<float>{5, 105, 205, 305, 405, 505, 605, 705}));
  EXPECT_EQ(byHour.m_aTables[5].GetState(), 0);
  EXPECT_EQ(byHour.GetState(), 0);

  CVizadivaShearParameterBySectorAndMonth byMonth;
  byMonth.m_aTables.resize(3);  // as a damaged file may leave it
  ASSERT_TRUE(byMonth.SetValues({std::vector<float>(12, 0.3f)}));
  EXPECT_EQ(byMonth.m_aTables.size(), 12u);

  CVizadivaShearParameterByMonthAndHour monthsByHour;
  CVizadivaShearParameterByMonthAndHour::Rows rows{};
  // One cell of zeroed rows is set, and the elements are cleared before the call, so SetValues
  // must rebuild twelve months and put the value at month 6, hour 13.
  rows[6][13] = 0.25f;
  monthsByHour.m_aTables.clear();
  ASSERT_TRUE(monthsByHour.SetValues(rows));
  ASSERT_EQ(monthsByHour.m_aTables.size(), 12u);
  EXPECT_FLOAT_EQ(monthsByHour.m_aTables[6].m_afValues[13], 0.25f);
  EXPECT_EQ(monthsByHour.m_aTables[6].GetState(), 0);
}

// The cases bracket a tolerance of about 1e-4. Between 0.2 and 0.20001 the relative difference is
// 5e-5 and passes; between 1 and 1.0002 it is 2e-4 and fails. Next to zero, where a relative
// measure alone would reject any difference, 0.00009 still passes and 0.0002 fails, whichever side
// holds the zero.
TEST(ShearParameterTables, CompareWithinARelativeTolerance) {
  struct SCase {
    float a;
    float b;
    bool equal;
  };
  const SCase cases[] = {{0.2f, 0.20001f, true}, {0.0f, 0.0002f, false}, {0.0f, 0.00009f, true},
                         {0.0002f, 0.0f, false}, {1.0f, 1.0002f, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " " << c.b);
    CVizadivaShearParameterByHour a;
    CVizadivaShearParameterByHour b;
    // A single hour differs while the other 23 keep equal defaults, so one entry outside the
    // tolerance has to be enough to make the tables unequal.
    a.m_afValues[7] = c.a;
    b.m_afValues[7] = c.b;
    EXPECT_EQ(a == b, c.equal);
  }
  CVizadivaShearParameterByHour current;
  current.SetState(0);
  EXPECT_FALSE(current == CVizadivaShearParameterByHour());  // states differ
  CVizadivaShearParameterBySector longer;
  // Tables of different length are unequal even though they have no common entry that differs.
  longer.m_afValues = {0.1f};
  EXPECT_FALSE(longer == CVizadivaShearParameterBySector());
  CVizadivaShearParameterBySectorAndMonth a;
  CVizadivaShearParameterBySectorAndMonth b;
  a.m_aTables[2].m_afValues = {0.1f, 0.2f};
  b.m_aTables[2].m_afValues = {0.1f, 0.200001f};
  EXPECT_TRUE(a == b);
  // The values still agree here; the state of one element is enough to make the combined tables
  // unequal.
  b.m_aTables[2].SetState(0);
  EXPECT_FALSE(a == b);
}

// A table of each kind with distinct values, current.
template <class TTable>
TTable Filled();
// Each kind has an explicit specialization because the shapes are filled differently. The primary
// template has no body, so a kind without a specialization fails at link time instead of being
// tested with an empty table.
template <>
CVizadivaShearParameterBySector Filled() {
  CVizadivaShearParameterBySector table;
  table.m_afValues = {0.1f, 0.2f, 0.3f};
  table.SetState(0);
  return table;
}
template <>
CVizadivaShearParameterByMonth Filled() {
  CVizadivaShearParameterByMonth table;
  for (std::size_t m = 0; m < 12; ++m) {
    table.m_afValues[m] = 0.01f * static_cast<float>(m);
  }
  table.SetState(0);
  return table;
}
template <>
CVizadivaShearParameterByHour Filled() {
  CVizadivaShearParameterByHour table;
  for (std::size_t h = 0; h < 24; ++h) {
    table.m_afValues[h] = -0.1f * static_cast<float>(h);
  }
  table.SetState(0);
  return table;
}
// This uses the hourly specialization, which therefore has to be declared above it: a
// specialization must come before the first use that would instantiate it. Months other than 4
// stay at their defaults.
template <>
CVizadivaShearParameterByMonthAndHour Filled() {
  CVizadivaShearParameterByMonthAndHour table;
  table.m_aTables[4] = Filled<CVizadivaShearParameterByHour>();
  table.SetState(0);
  return table;
}
template <>
CVizadivaShearParameterBySectorAndMonth Filled() {
  CVizadivaShearParameterBySectorAndMonth table;
  // Two sector lists become twelve monthly elements that each hold 0.5 and 0.7.
  table.SetValues({std::vector<float>(12, 0.5f), std::vector<float>(12, 0.7f)});
  return table;
}
// Hour 0 holds three sectors and the other 23 elements stay empty, so the round trips also cover
// elements of unequal length and state.
template <>
CVizadivaShearParameterBySectorAndHour Filled() {
  CVizadivaShearParameterBySectorAndHour table;
  table.m_aTables[0] = Filled<CVizadivaShearParameterBySector>();
  return table;
}

// Checks two binary forms: the bare body of a table, and the record of an owned table, which can
// also stand for a null pointer.
template <class TTable>
void ExpectBinaryRoundTrip() {
  SCOPED_TRACE(TTable().GetElementName());
  const TTable written = Filled<TTable>();
  TTable read;
  LoadBinary(read, SaveBinary(written));
  EXPECT_TRUE(read == written);

  std::stringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, true);
    SaveShearParameterTable<TTable>(ar, &written);
    // The null record follows the full one in the same stream. Reading it back as null also shows
    // that the first load stopped exactly at the end of its own record; one byte too many or too
    // few would spoil the second.
    SaveShearParameterTable<TTable>(ar, nullptr);
  }
  utilities::CBinaryInputArchive ar(stream);
  const std::unique_ptr<TTable> owned = LoadShearParameterTable<TTable>(ar);
  ASSERT_NE(owned, nullptr);
  EXPECT_TRUE(*owned == written);
  EXPECT_EQ(LoadShearParameterTable<TTable>(ar), nullptr);
}

TEST(ShearParameterTables, WorkbookFileRoundTrips) {
  ExpectBinaryRoundTrip<CVizadivaShearParameterBySector>();
  ExpectBinaryRoundTrip<CVizadivaShearParameterByMonth>();
  ExpectBinaryRoundTrip<CVizadivaShearParameterByHour>();
  ExpectBinaryRoundTrip<CVizadivaShearParameterByMonthAndHour>();
  ExpectBinaryRoundTrip<CVizadivaShearParameterBySectorAndMonth>();
  ExpectBinaryRoundTrip<CVizadivaShearParameterBySectorAndHour>();

  // The record of an owned hourly table, byte by byte.
  std::string expected;
  // Ten bytes come before the floats: 4 + 1 + 2 + 2 + 1. The 24 values then follow without a
  // count, which is what sets this form apart from some of the older ones below. Any change here
  // makes existing workbook files unreadable unless the reader learns both forms.
  AppendBytes(expected, std::uint32_t{0x40000000});
  AppendBytes(expected, std::uint8_t{1});
  AppendBytes(expected, std::uint16_t{2});
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, std::uint8_t{0});
  const CVizadivaShearParameterByHour hours = Filled<CVizadivaShearParameterByHour>();
  for (const float value : hours.m_afValues) {
    AppendBytes(expected, value);
  }
  std::stringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, true);
    SaveShearParameterTable(ar, &hours);
  }
  EXPECT_EQ(stream.str(), expected);
}

// An hourly body of schema 1, read as a workbook of the schema stores it.
CVizadivaShearParameterByHour LoadOlderHours(std::int32_t workbookSchema, const std::string& values) {
  std::string bytes;
  // The body says schema 1 in each case, so the form of the values has to be found from the
  // workbook schema given to the archive.
  AppendBytes(bytes, std::uint16_t{1});
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, std::uint8_t{0});
  bytes += values;
  std::stringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  ar.SetWorkbookSchema(workbookSchema);
  CVizadivaShearParameterByHour table;
  table.load(ar);
  // The reader must end exactly at the last byte. Surplus values left in the stream, or a count
  // taken for a value, would shift whatever is read next in a real workbook.
  EXPECT_EQ(stream.tellg(), static_cast<std::streamoff>(bytes.size()));
  return table;
}

// Builds consecutive values first, first + 1 and so on. The count in front is passed separately
// and may be left out or disagree with the number of floats, which the damaged cases rely on. With
// a count of 3 and three floats the text has 8 + 12 = 20 bytes.
std::string FloatsText(std::size_t count, float first = 0.1f, std::uint64_t* leadingCount = nullptr) {
  std::string bytes;
  if (leadingCount != nullptr) {
    AppendBytes(bytes, *leadingCount);
  }
  for (std::size_t i = 0; i < count; ++i) {
    AppendBytes(bytes, first + static_cast<float>(i));
  }
  return bytes;
}

TEST(ShearParameterTables, OlderHourlyBodiesAreReadByTheWorkbookSchema) {
  std::uint64_t three = 3;
  // Three stored values 0.1, 1.1 and 2.1 fill hours 0 to 2, and the later hours stay at 0. A
  // settings file behaves differently: there the last value is repeated to the end of the day.
  const CVizadivaShearParameterByHour counted = LoadOlderHours(7, FloatsText(3, 0.1f, &three));
  EXPECT_FLOAT_EQ(counted.m_afValues[2], 2.1f);
  EXPECT_FLOAT_EQ(counted.m_afValues[3], 0.0f);
  EXPECT_EQ(counted.GetState(), 0);

  std::uint64_t thirty = 30;
  // Of thirty values the first 24 are kept, so hour 23 is 0.1 + 23 = 23.1. The six others must
  // still be consumed, as the stream check in LoadOlderHours demands.
  const CVizadivaShearParameterByHour longer = LoadOlderHours(7, FloatsText(30, 0.1f, &thirty));
  EXPECT_FLOAT_EQ(longer.m_afValues[23], 23.1f);

  std::uint64_t twentyFour = 24;
  // Workbooks of schema 8 occur with and without the count, so the schema alone does not settle
  // the form and both bodies have to give the same table.
  const CVizadivaShearParameterByHour withCount = LoadOlderHours(8, FloatsText(24, 0.1f, &twentyFour));
  const CVizadivaShearParameterByHour withoutCount = LoadOlderHours(8, FloatsText(24));
  EXPECT_TRUE(withCount == withoutCount);
  EXPECT_FLOAT_EQ(withoutCount.m_afValues[0], 0.1f);
  EXPECT_FLOAT_EQ(withoutCount.m_afValues[23], 23.1f);
  EXPECT_TRUE(LoadOlderHours(17, FloatsText(24)) == withoutCount);
  EXPECT_TRUE(LoadOlderHours(-1, FloatsText(24)) == withoutCount);  // no workbook: today's form
}

// Expects a general_exception with exactly this key. A load that succeeds is recorded as a
// failure, and an exception of another type passes through and fails the test too.
void ExpectRefused(const std::string& bytes, const char* key, const std::function<void(utilities::CBinaryInputArchive&)>& load) {
  std::stringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  try {
    load(ar);
    ADD_FAILURE() << "read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), key);
  }
}

// The five bytes that begin a body: its schema, the schema of its base part and one more byte.
// They let a test combine a valid start with damaged values.
std::string Header(std::uint16_t schema, std::uint16_t baseSchema = 0) {
  std::string bytes;
  AppendBytes(bytes, schema);
  AppendBytes(bytes, baseSchema);
  AppendBytes(bytes, std::uint8_t{1});
  return bytes;
}

TEST(ShearParameterTables, DamagedOrNewerBodiesAreRefused) {
  const auto loadMonths = [](utilities::CBinaryInputArchive& ar) { CVizadivaShearParameterByMonth().load(ar); };
  const auto loadSectors = [](utilities::CBinaryInputArchive& ar) { CVizadivaShearParameterBySector().load(ar); };
  const auto loadMonthsByHour = [](utilities::CBinaryInputArchive& ar) {
    CVizadivaShearParameterByMonthAndHour().load(ar);
  };
  // All thirteen floats are present, as are the 361 below, so the refusal must come from the count
  // being out of range and not from the stream running out.
  std::uint64_t thirteen = 13;
  ExpectRefused(Header(1) + FloatsText(13, 0.0f, &thirteen), "ERROR_LFO_AEOLYX_DAMAGED", loadMonths);
  std::uint64_t tooManySectors = 361;
  ExpectRefused(Header(1) + FloatsText(361, 0.0f, &tooManySectors), "ERROR_LFO_AEOLYX_DAMAGED", loadSectors);
  // The count promises 10^12 floats, about 4 TB, with two behind it. The expected key requires the
  // count to be rejected before memory is sized to it.
  std::uint64_t inflated = 1'000'000'000'000;
  ExpectRefused(Header(1) + FloatsText(2, 0.0f, &inflated), "ERROR_LFO_AEOLYX_DAMAGED", loadSectors);
  std::string thirteenMonths = Header(1);
  AppendBytes(thirteenMonths, thirteen);
  for (int m = 0; m < 13; ++m) {
    thirteenMonths += SaveBinary(CVizadivaShearParameterByHour());
  }
  ExpectRefused(thirteenMonths, "ERROR_LFO_AEOLYX_DAMAGED", loadMonthsByHour);
  std::string truncated = SaveBinary(Filled<CVizadivaShearParameterBySector>());
  // Four bytes, the size of one float, are missing at the end. The kind of exception is left open
  // here, unlike for a count out of range.
  truncated.resize(truncated.size() - 4);
  std::stringstream stream(truncated);
  utilities::CBinaryInputArchive ar(stream);
  EXPECT_ANY_THROW(CVizadivaShearParameterBySector().load(ar));

  testing::ExpectTooRecent(
      [] {
        CVizadivaShearParameterByHour table;
        // The table's own schema 2 is the current one, as the byte-by-byte record shows, so the
        // refusal has to come from the base schema 1.
        LoadBinary(table, Header(2, 1) + FloatsText(24));
      },
      "The 'vizadiva shear parameter' class had an archive schema too recent for this version of Aeolyte");
}

template <class TOutput, class TTable>
std::string SaveText(const TTable& table) {
  std::ostringstream stream;
  {
    // The cereal text archives complete their document in the destructor, so the archive must go
    // out of scope before the text is taken from the stream.
    TOutput ar(stream);
    ar.setNextName("settings");
    ar.startNode();
    table.save(ar);
    ar.finishNode();
  }
  return stream.str();
}

template <class TInput, class TTable>
void LoadText(TTable& table, const std::string& text) {
  std::istringstream stream(text);
  TInput ar(stream);
  // The name has to be set before the node is started, in the same order as when saving; the table
  // then finds its own entries inside that node.
  ar.setNextName("settings");
  ar.startNode();
  table.load(ar);
  ar.finishNode();
}

void MarkOutdated(CVizadivaShearParameter& table) { table.SetState(1); }
// Chosen for tables with an m_aTables member, whose elements carry a state of their own. Other
// tables do not satisfy the constraint and go to the overload above.
template <class TTable>
requires requires(TTable t) { t.m_aTables; }
void MarkOutdated(TTable& table) {
  table.SetState(1);
  for (auto& element : table.m_aTables) {
    element.SetState(1);
  }
}

template <class TTable>
void ExpectTextRoundTrips() {
  SCOPED_TRACE(TTable().GetElementName());
  const TTable written = Filled<TTable>();
  TTable fromXml;
  LoadText<cereal::XMLInputArchive>(fromXml, SaveText<cereal::XMLOutputArchive>(written));
  TTable fromJson;
  LoadText<cereal::JSONInputArchive>(fromJson, SaveText<cereal::JSONOutputArchive>(written));
  // The state stays in the workbook file: a loaded table is outdated.
  TTable expected = written;
  // Equality includes the states, and the written table is current, so comparing with it directly
  // would fail even if each value had survived.
  MarkOutdated(expected);
  EXPECT_TRUE(fromXml == expected);
  EXPECT_TRUE(fromJson == expected);
}

TEST(ShearParameterTables, SettingsFileRoundTrips) {
  ExpectTextRoundTrips<CVizadivaShearParameterBySector>();
  ExpectTextRoundTrips<CVizadivaShearParameterByMonth>();
  ExpectTextRoundTrips<CVizadivaShearParameterByHour>();
  ExpectTextRoundTrips<CVizadivaShearParameterByMonthAndHour>();
  ExpectTextRoundTrips<CVizadivaShearParameterBySectorAndMonth>();
  ExpectTextRoundTrips<CVizadivaShearParameterBySectorAndHour>();

  // Each element of a combined table is a node of its own element name
  // holding its entry.
  const std::string xml = SaveText<cereal::XMLOutputArchive>(Filled<CVizadivaShearParameterBySectorAndMonth>());
  EXPECT_NE(xml.find("<shear_parameter_by_sector_and_month size=\"dynamic\">"), std::string::npos) << xml;
  // The four tabs are cereal's indentation: the inner list lies below the root, the settings node,
  // the outer list and its element. A missing or additional level would break the match.
  EXPECT_NE(xml.find("<shear_parameter_by_sector>\n\t\t\t\t<shear_parameter_by_sector size=\"dynamic\">"),
            std::string::npos)
      << xml;
  const std::string json = SaveText<cereal::JSONOutputArchive>(Filled<CVizadivaShearParameterBySectorAndMonth>());
  EXPECT_NE(json.find("\"shear_parameter_by_sector_and_month\": [\n"), std::string::npos) << json;
}

TEST(ShearParameterTables, ShortHourListsFillTheDayAndLongListsAreRefused) {
  CVizadivaShearParameterByHour hours = Filled<CVizadivaShearParameterByHour>();
  // Hours 3 to 23 take the last value given, 0.3, in place of what Filled had put there.
  LoadText<cereal::JSONInputArchive>(hours, R"({"settings": {"shear_parameter_by_hour": [0.1, 0.2, 0.3]}})");
  EXPECT_FLOAT_EQ(hours.m_afValues[0], 0.1f);
  EXPECT_FLOAT_EQ(hours.m_afValues[2], 0.3f);
  EXPECT_FLOAT_EQ(hours.m_afValues[23], 0.3f);
  // An empty list has no last value to repeat, so the table keeps the 0.3 from the load before.
  LoadText<cereal::JSONInputArchive>(hours, R"({"settings": {"shear_parameter_by_hour": []}})");
  EXPECT_FLOAT_EQ(hours.m_afValues[23], 0.3f);

  CVizadivaShearParameterByMonth months;
  const std::string thirteen =
      R"({"settings": {"shear_parameter_by_month": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]}})";
  try {
    // The thirteenth month is refused with the settings key, not the key for a damaged workbook,
    // and the check after it shows that none of the first twelve values was kept.
    LoadText<cereal::JSONInputArchive>(months, thirteen);
    ADD_FAILURE() << "read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_SETTINGS_TOO_MANY_ENTRIES");
  }
  EXPECT_EQ(months.m_afValues, std::vector<float>(12, 0.0f));
}

}  // namespace
}  // namespace aeolyx_engine_lib
