// The KML export of the sites of datasets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/settings/export_enums.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::AddExportDataset;
using testing::CExportReceiver;

// Each test adds its sites to an empty workbook, names them in the settings and compares the text
// that Export() returns.
class KMLExport : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps test programs running at the same time out of each other's folder.
    // Tests within one process share the name, so TearDown() has to clear it.
    m_folder = fs::temp_directory_path() / ("aeolyte_kml_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    m_settings.m_eFormat = EExportKind::XML;
    // Two settings choose this document: XML as the export kind and KML as the format within it.
    m_settings.m_eXMLFormat = EXMLExportFormat::KML;
    m_settings.m_sFileName = (m_folder / "sites.kml").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // The new site has no position yet. Unless a test fills it through LocationOf(), its placemark
  // is written without a point.
  CDataFrame& AddSite(const std::string& id, const std::string& nickname) {
    CDataFrame& frame = *AddExportDataset(m_workbook, id, "2020-01-01T00:00:00Z", 6).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = nickname;
    return frame;
  }
  CLocation& LocationOf(CDataFrame& frame) { return frame.GetMetadataForWriting(TestWriteKey()).m_location; }

  std::string Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    // A non-fatal check, since gtest's fatal ones cannot be used in a function that returns a
    // value. After a failed export the file is therefore still read.
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded);
    return testing::ReadTextFile(m_settings.m_sFileName);
  }
  // xmllint (Debian libxml2-utils) finds the document well formed.
  bool IsWellFormed() const { return testing::IsWellFormedXML(m_settings.m_sFileName); }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<CExportReceiver> m_pReceiver = std::make_shared<CExportReceiver>();
};

TEST_F(KMLExport, PlacemarksInTheOrderOfTheIDsWithSignedCoordinates) {
  CLocation& south = LocationOf(AddSite("Cape", "Cape mast"));
  // Rounding to 6 decimals happens before the text is made with 7, so -34.3568123 becomes
  // -34.356812 and is written as -34.3568120.
  south.SetLatitudeLongitude(-34.3568123, -18.4740456);  // kept to 6 decimals
  south.SetElevation(12.5f, 23);
  CLocation& north = LocationOf(AddSite("Fjell", "Fjell"));
  north.SetLatitudeLongitude(60.1234567, 5.25);
  north.SetElevation(1000.0f, ToCode(EUnit::FEET));  // written in metres
  AddSite("Bare", "");  // a site never located: a placemark without a point
  // Fjell is named before Cape although it was added after it, which shows that this list sets the
  // order. Nope has no dataset and leaves no trace in the document.
  m_settings.m_asDatasetIDs = {"Fjell", "Nope", "Cape", "Bare"};
  const std::string kml = Export();
  EXPECT_TRUE(IsWellFormed()) << kml;
  // The expected height comes from the program's own conversion and float formatting, so the text
  // can be compared to the last digit.
  const float fjellMetres = utilities::ConvertUnitsOfValue(1000.0f, ToCode(EUnit::FEET), ToCode(EUnit::METRES));
  // The whole text is compared, tabs and line ends included. KML puts longitude before latitude,
  // so 5.25 comes first for Fjell.
  EXPECT_EQ(kml,
            "<?xml version = '1.0' encoding = 'UTF-8'?>\n"
            "<kml xmlns='http://www.opengis.net/kml/2.2'>\n"
            "\t<Document>\n"
            "\t\t<Placemark>\n"
            "\t\t\t<name>Fjell</name>\n"
            "\t\t\t<description>Fjell</description>\n"
            "\t\t\t<Point><coordinates>5.2500000,60.1234570," +
                utilities::FormatRoundTripFloat(fjellMetres) +
                "</coordinates></Point>\n"
                "\t\t</Placemark>\n"
                "\t\t<Placemark>\n"
                "\t\t\t<name>Cape mast</name>\n"
                "\t\t\t<description>Cape</description>\n"
                "\t\t\t<Point><coordinates>-18.4740460,-34.3568120,12.5</coordinates></Point>\n"
                "\t\t</Placemark>\n"
                "\t\t<Placemark>\n"
                "\t\t\t<name></name>\n"
                "\t\t\t<description>Bare</description>\n"
                "\t\t</Placemark>\n"
                "\t</Document>\n"
                "</kml>\n");
}

// No text of a dataset can break the document or add elements to it.
TEST_F(KMLExport, TextsOfDatasetsStayText) {
  // The nickname goes into the name element and the ID into the description. Unescaped, this
  // nickname would close its element and open a second one.
  LocationOf(AddSite("A&B <Point>", "x</name><name>y")).SetLatitudeLongitude(60.0, 5.0);
  // The character \x01 cannot be held in XML 1.0 and is dropped, so the description expected below
  // ends right after the apostrophe. Both sites get a position because the count at the end is of
  // points.
  LocationOf(AddSite("quote\"'\x01", "tab\tline")).SetLatitudeLongitude(-34.0, 18.0);
  m_settings.m_asDatasetIDs = {"A&B <Point>", "quote\"'\x01"};
  const std::string kml = Export();
  EXPECT_TRUE(IsWellFormed()) << kml;
  EXPECT_NE(kml.find("<name>x&lt;/name&gt;&lt;name&gt;y</name>"), std::string::npos) << kml;
  EXPECT_NE(kml.find("<description>A&amp;B &lt;Point&gt;</description>"), std::string::npos) << kml;
  EXPECT_NE(kml.find("<description>quote&quot;&#39;</description>"), std::string::npos) << kml;
  // xmllint reads two placemarks, each with one name and one point.
  const std::string count = "xmllint --xpath \"count(//*[local-name()='Placemark']/*[local-name()='Point'])\" '" +
                            m_settings.m_sFileName + "' 2>/dev/null | grep -qx 2";
  // The pipeline's status is that of grep, which is 0 only when a line of the output is exactly 2.
  // The local-name() tests are needed because the elements are in the KML namespace.
  EXPECT_EQ(std::system(count.c_str()), 0) << kml;
}

TEST_F(KMLExport, NoDatasetFoundGivesAnEmptyDocument) {
  // An unknown ID is not an error: Export() expects success here too, and the document is just its
  // empty frame.
  m_settings.m_asDatasetIDs = {"Nope"};
  EXPECT_EQ(Export(),
            "<?xml version = '1.0' encoding = 'UTF-8'?>\n<kml xmlns='http://www.opengis.net/kml/2.2'>\n"
            "\t<Document>\n\t</Document>\n</kml>\n");
  EXPECT_TRUE(IsWellFormed());
}

}  // namespace
}  // namespace aeolyx_engine_lib
