// A line of a file's header is never the table: whatever its cell count
// (the table's, one more, padded with the delimiter) and whatever its
// value holds (the delimiter, decimal commas), it is read as header and
// the table keeps its names, types and heights; the place it gives is
// read. Where a header line stands right above the data, the table has no
// names and the open says so.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/import/import_test_files.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::SignedLongitude;
using testing_support::Two;

constexpr char kHeaderAboveData[] = "WARNING_IMPORT_HEADER_LINE_ABOVE_DATA";
constexpr int kSteps = 144;

// Ten-minute rows of a stamp and a speed (and a direction): decimal
// commas with semicolons.
std::string Rows(char delimiter, int columns) {
  const bool comma = delimiter == ';';
  std::string text;
  for (int step = 0; step < kSteps; ++step) {
    const int minutes = step * 10;
    text += "2020-01-01 " + Two(minutes / 60) + ":" + Two(minutes % 60);
    text += delimiter + std::to_string(5 + step % 4) + (comma ? ",5" : ".5");
    if (columns > 2) {
      text += delimiter + std::to_string(180 + step % 7);
    }
    text += "\n";
  }
  return text;
}

struct SExpected {
  const char* id;
  EMeasurementType type;
  float height;
};

struct SPlace {
  double latitude;
  double longitude;
  std::optional<float> elevation;
};

// The file imported with no format chosen: its columns as expected, the
// place (or none), and the warning of a header line above the data only
// when `warned`.
void ExpectRead(const std::string& what, const std::string& text, const std::vector<SExpected>& columns,
                const std::optional<SPlace>& place, bool warned = false) {
  SCOPED_TRACE(what);
  const testing_support::CTestFolder folder;
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  const testing_support::SImportedSections read(folder.Write(text, "header.csv"), 0, receiver);
  ASSERT_TRUE(read.prepared);
  const SFileTimeSeriesSection& section = read.Section();
  std::string ids;
  for (const auto& [number, column] : section.m_columnData.m_mapColumns) {
    ids += " '" + column.m_sColumnID + "'";
  }
  for (const SExpected& e : columns) {
    const SColumnDataAndMetaData& column = read.Column(e.id);
    EXPECT_EQ(column.m_nMeasurementType, ToCode(e.type)) << e.id << ids;
    EXPECT_FLOAT_EQ(column.m_fHeight, e.height) << e.id;
    ASSERT_TRUE(column.m_pValues) << e.id;
    EXPECT_EQ(column.m_pValues->size(), static_cast<std::size_t>(kSteps)) << e.id;
  }
  const CLocation& location = section.m_location;
  EXPECT_EQ(location.IsKnown(), place.has_value());
  if (place) {
    EXPECT_NEAR(location.m_DD.m_dLatitude, place->latitude, 1e-6);
    EXPECT_NEAR(SignedLongitude(location), place->longitude, 1e-6);
  }
  const std::optional<float> elevation = place ? place->elevation : std::nullopt;
  EXPECT_EQ(location.HasElevation(), elevation.has_value());
  if (elevation && location.HasElevation()) {
    EXPECT_FLOAT_EQ(location.GetElevation(), *elevation);
  }
  EXPECT_EQ(receiver->FindException(kHeaderAboveData) != nullptr, warned);
}

const std::vector<SExpected> kThree = {{"Spd80m", EMeasurementType::HWS, 80.0f},
                                       {"Dir78m", EMeasurementType::WD, 78.0f}};
const std::vector<SExpected> kTwo = {{"Spd50m", EMeasurementType::HWS, 50.0f}};

TEST(HeaderAboveTable, ALineOfTheTablesCellCountIsHeader) {
  const std::string names3 = "Timestamp,Spd80m,Dir78m\n";
  ExpectRead("no place", "Site: Demo mast\nProject: X,,\n" + names3 + Rows(',', 3), kThree, std::nullopt);
  ExpectRead("padded place", "Latitude: 45.5,,\nLongitude: 7.25,,\nElevation: 350 m,,\n" + names3 + Rows(',', 3),
             kThree, SPlace{45.5, 7.25, 350.0f});
  ExpectRead("semicolons, decimal commas",
             "Site:;Demo mast;;\nLat: 45,5 N  Lon: 7,25 E;;\nElevation:;120 m;;\nTimestamp;Spd80m;Dir78m\n" +
                 Rows(';', 3),
             kThree, SPlace{45.5, 7.25, 120.0f});
  const std::string names2 = "Timestamp,Spd50m\n";
  ExpectRead("both coordinates on one line", "Latitude: 45.5, Longitude: 7.25\n" + names2 + Rows(',', 2), kTwo,
             SPlace{45.5, 7.25, std::nullopt});
  ExpectRead("both coordinates on a later line", "Site: A\nLatitude: 45.5, Longitude: 7.25\n" + names2 + Rows(',', 2),
             kTwo, SPlace{45.5, 7.25, std::nullopt});
  ExpectRead("a place name with a comma",
             "Location: Hinesburg, VT\nLatitude: 44.3\nLongitude: -73.1\nElevation: 100 m\n" + names2 + Rows(',', 2),
             kTwo, SPlace{44.3, -73.1, 100.0f});
  ExpectRead("a comment of the delimiter", "Comment: one, two, three, four\nLatitude: 44.3, Longitude: -73.1\n" +
                                               names3 + Rows(',', 3),
             kThree, SPlace{44.3, -73.1, std::nullopt});
  ExpectRead("a title padded to the table", "Wind data export,,\nLatitude: 44.3,,\nLongitude: -73.1,,\n" + names3 +
                                                Rows(',', 3),
             kThree, SPlace{44.3, -73.1, std::nullopt});
}

// A header line of every cell count from one to two more than the table's,
// first, last or between the others, keeps the names and the place.
TEST(HeaderAboveTable, AHeaderLineOfEveryCellCountIsHeader) {
  const std::string place = "Latitude: 44.3\nLongitude: -73.1\n";
  for (const char delimiter : {',', ';', '\t'}) {
    const std::string d(1, delimiter);
    const std::string names = "Timestamp" + d + "Spd80m" + d + "Dir78m\n";
    for (int cells = 1; cells <= 5; ++cells) {
      for (const std::string& first : {std::string("Comment: a"), std::string("Site:"), std::string("Note=b")}) {
        std::string line = first;
        for (int cell = 1; cell < cells; ++cell) {
          line += d + (cell % 2 == 0 ? std::string() : "x" + std::to_string(cell));
        }
        line += "\n";
        const std::string rows = Rows(delimiter, 3);
        const std::string what = "'" + line.substr(0, line.size() - 1) + "' ";
        ExpectRead(what + "first", line + place + names + rows, kThree, SPlace{44.3, -73.1, std::nullopt});
        ExpectRead(what + "last", place + line + names + rows, kThree, SPlace{44.3, -73.1, std::nullopt});
        ExpectRead(what + "between", "Latitude: 44.3\n" + line + "Longitude: -73.1\n" + names + rows, kThree,
                   SPlace{44.3, -73.1, std::nullopt});
      }
    }
  }
}

// Rows of units and statistics under the names stay the table's; a header
// line above them is the header's.
TEST(HeaderAboveTable, HeadingRowsStayTheTables) {
  ExpectRead("units row", "Project: X,,\nTimestamp,Spd80m,Dir78m\n,m/s,deg\n" + Rows(',', 3), kThree, std::nullopt);
  ExpectRead("statistics row", "Latitude: 45.5, Longitude: 7.25,\nTimestamp,Spd80m,Dir78m\n,Avg,Avg\n" + Rows(',', 3),
             kThree, SPlace{45.5, 7.25, std::nullopt});
}

// A header line right above the data leaves the table without names: the
// columns are named by their numbers, the file's header keeps the line,
// and the open warns, quoting it.
TEST(HeaderAboveTable, AHeaderLineRightAboveTheDataIsToldAndShown) {
  const std::string text = "Latitude: 45.5,,\nLongitude: 7.25,,\n" + Rows(',', 3);
  ExpectRead("no names", text, {{"Column_1", EMeasurementType::OTHER, 10.0f}}, SPlace{45.5, 7.25, std::nullopt},
             true);
  testing_support::CTestFolder folder;
  const testing_support::SPreparedFile prepared(folder, text);
  std::uint64_t header = 0;
  std::uint64_t labels = 0;
  std::uint64_t data = 0;
  // What the wizard's structure page shows: two header lines, the data
  // from the third, no line of names.
  ASSERT_TRUE(prepared.file->GetBlockStartLineNumbers(header, labels, data));
  EXPECT_EQ(header, 1u);
  EXPECT_EQ(data, 3u);
  const char* names = prepared.file->GetLabelLine();
  EXPECT_TRUE(names == nullptr || names == prepared.file->GetDataStart());
  const auto warning = folder.GetReceiver()->FindException(kHeaderAboveData);
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->GetDetail(), "'Longitude: 7.25,,'");
}

}  // namespace
