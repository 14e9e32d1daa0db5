/*
 * Exports small workbooks to netCDF files and reads them back, through the netCDF library itself
 * or the ncdump tool, so that the file on disk is judged and not the writer's own view of it. The
 * fixture builds a workbook with one dataset and the settings for it; a test alters either, calls
 * Export and then looks at the file, the returned status or the errors gathered by the receiver.
 * DescribeFile turns a whole file into text so that two files can be compared by content, and
 * FirstDifference does the like for long arrays. Each test has its own fixture object, and the
 * folder it writes to is removed afterwards.
 */
#include <gtest/gtest.h>
#include <netcdf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/netcdf_test_reader.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "platform/netcdf_library.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::AddExportDataset;
using testing::AddValueColumn;
using testing::CExportReceiver;
using testing::CNetCDFReader;
using testing::SetFlag;
using testing::T;
using testing::TestDataPath;

// Appends the values of a netCDF type, one a line: floats to the digits
// that tell every value apart.
void AppendValues(std::string& text, nc_type type, const void* data, std::size_t count) {
  // Only numbers pass through this buffer. The longest, a double at 17 significant digits, takes
  // about 24 characters, so 64 leaves room.
  char line[64];
  for (std::size_t i = 0; i < count; ++i) {
    switch (type) {
      case NC_FLOAT: std::snprintf(line, sizeof line, "%.9g", static_cast<const float*>(data)[i]); break;
      case NC_DOUBLE: std::snprintf(line, sizeof line, "%.17g", static_cast<const double*>(data)[i]); break;
      case NC_INT: std::snprintf(line, sizeof line, "%d", static_cast<const int*>(data)[i]); break;
      case NC_UBYTE: std::snprintf(line, sizeof line, "%u", static_cast<const unsigned char*>(data)[i]); break;
      case NC_INT64: std::snprintf(line, sizeof line, "%lld", static_cast<const long long*>(data)[i]); break;
      case NC_UINT64: std::snprintf(line, sizeof line, "%llu", static_cast<const unsigned long long*>(data)[i]); break;
      // Strings have no bounded length, so they go straight to the text and skip the buffer. The
      // quotes keep an empty string visible as a line of its own.
      case NC_STRING: text += std::string("\"") + static_cast<char* const*>(data)[i] + "\"\n"; continue;
      default: FAIL() << "type " << type; return;
    }
    text += line;
    text += '\n';
  }
}

// Everything a netCDF file says, as text: dimensions, global attributes
// but the creation time and version, and each variable's type, dimensions,
// compression, attributes and values. Storage (chunk shapes) is left out.
std::string DescribeFile(const std::string& path) {
  int file = -1;
  // A file that can't be opened gives an empty text as well as a test failure, so a caller that
  // compares two descriptions should also check that one of them has content.
  if (nc_open(path.c_str(), NC_NOWRITE, &file) != NC_NOERR) {
    ADD_FAILURE() << "cannot open " << path;
    return {};
  }
  std::string text;
  char name[NC_MAX_NAME + 1];
  int dimensionCount = 0;
  int variableCount = 0;
  nc_inq(file, &dimensionCount, &variableCount, nullptr, nullptr);
  for (int d = 0; d < dimensionCount; ++d) {
    std::size_t length = 0;
    nc_inq_dim(file, d, name, &length);
    text += "dimension " + std::string(name) + " = " + std::to_string(length) + "\n";
  }
  // Returns nothing, because ASSERT_EQ needs a void function; a failed assertion leaves this
  // lambda only, and the description goes on. It writes attribute names into the shared name
  // buffer, so a variable's own name must be in the text before its attributes are described.
  const auto describeAttributes = [&](int variable) {
    int count = 0;
    nc_inq_varnatts(file, variable, &count);
    for (int a = 0; a < count; ++a) {
      nc_type type = 0;
      std::size_t length = 0;
      nc_inq_attname(file, variable, a, name);
      nc_inq_att(file, variable, name, &type, &length);
      const std::string attribute = name;
      // These two differ between runs or builds without any change in the data, so they would
      // spoil a comparison with a stored file. Only the global ones are passed over; a variable's
      // attribute of the same name would be shown.
      if (variable == NC_GLOBAL && (attribute == "creation_time" || attribute == "creator_version")) {
        continue;
      }
      std::size_t size = 0;
      nc_inq_type(file, type, nullptr, &size);
      // Sized from the type's size in memory. For NC_STRING that is the size of a pointer, so the
      // buffer then holds char pointers and not the characters.
      std::vector<char> data(size * length);
      ASSERT_EQ(nc_get_att(file, variable, name, data.data()), NC_NOERR) << attribute;
      text += "attribute " + attribute + " type " + std::to_string(type) + ":\n";
      AppendValues(text, type, data.data(), length);
      if (type == NC_STRING) {
        // The library allocated the strings behind the pointers, and the vector frees only the
        // pointers. This must come after AppendValues, which still reads them.
        nc_free_string(length, reinterpret_cast<char**>(data.data()));
      }
    }
  };
  describeAttributes(NC_GLOBAL);
  for (int v = 0; v < variableCount; ++v) {
    nc_type type = 0;
    int rank = 0;
    int dimensions[NC_MAX_VAR_DIMS];
    nc_inq_var(file, v, name, &type, &rank, dimensions, nullptr);
    text += "variable " + std::string(name) + " type " + std::to_string(type) + " dimensions";
    // Starts at 1 so that a variable without dimensions counts as one value. One dimension of
    // length 0 makes the product 0, and then no values are read.
    std::size_t count = 1;
    for (int d = 0; d < rank; ++d) {
      std::size_t length = 0;
      nc_inq_dimlen(file, dimensions[d], &length);
      // Dimensions are shown by id, not by name, so two files match only if they define their
      // dimensions in the same order.
      text += " " + std::to_string(dimensions[d]);
      count *= length;
    }
    int shuffle = 0;
    int deflate = 0;
    int level = 0;
    nc_inq_var_deflate(file, v, &shuffle, &deflate, &level);
    text += " shuffle " + std::to_string(shuffle) + " deflate " + std::to_string(deflate) + " level " +
            std::to_string(level) + "\n";
    describeAttributes(v);
    std::size_t size = 0;
    nc_inq_type(file, type, nullptr, &size);
    std::vector<char> data(size * count);
    if (count > 0) {
      EXPECT_EQ(nc_get_var(file, v, data.data()), NC_NOERR) << name;
      AppendValues(text, type, data.data(), count);
      if (type == NC_STRING) {
        nc_free_string(count, reinterpret_cast<char**>(data.data()));
      }
    }
  }
  nc_close(file);
  return text;
}

// M1: 6 ten-minute steps from 2020-01-01 00:00 UTC+01. Columns Spd (mean,
// recalibrated at 00:30) and SpdSD (its standard deviation); Check on
// steps 1 and 2 of Spd, Icing on step 4 of SpdSD.
class NetCDFExport : public ::testing::Test {
 protected:
  // Builds data in which neighbouring cases differ: a missing value at step 3, a recalibration
  // inside the period, and flags on different steps of the two columns. Tests rely on these exact
  // numbers, so a change here must be carried into their expectations.
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder,
    // which matters because TearDown deletes it whole and FilesInFolder counts what is in it.
    m_folder = fs::temp_directory_path() / ("aeolyte_netcdf_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CDataset& dataset = AddExportDataset(m_workbook, "M1", "2020-01-01T00:00:00+01:00", 6);
    CDataFrame& frame = *dataset.m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sSiteDescription = "Hill top";
    // Given as a positive number with a hemisphere; the file is expected to hold it signed, as
    // -45.5.
    frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitude(45.5, 'S');
    frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLongitude(7.25, 'E');
    frame.GetMetadataForWriting(TestWriteKey()).m_location.SetElevation(1000.0f, 23);
    CDataColumn& speed = AddValueColumn(frame, "Spd", {1, 2, 3, -999999.0f, 5, 6});
    speed.GetTypeForWriting(TestWriteKey()) = 3;
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
    CCalibrationEvent first;
    first.m_fScale = 0.75f;
    first.m_sSerialNumber = "A1";
    // Starts as a copy, so whatever is not set below is the same in both events.
    CCalibrationEvent second = first;
    second.m_fScale = 0.8f;
    second.m_fOffset = 0.25f;
    second.m_sSerialNumber = "B2";
    // Dated a month before the data, so this calibration is already in force at step 0. The second
    // begins at 00:30, the start of step 3, and so splits the six steps into two periods of three.
    speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(first, T("2019-12-01T00:00:00+01:00"));
    speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(second, T("2020-01-01T00:30:00+01:00"));
    CDataColumn& sd = AddValueColumn(frame, "SpdSD", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    sd.GetTypeForWriting(TestWriteKey()) = 3;
    sd.GetSubtypeForWriting(TestWriteKey()) = 2;
    // The two columns are linked in both directions. No calibration is added to SpdSD here, yet
    // the file is expected to show slopes and serial numbers for it that match those of Spd.
    sd.GetLinksForWriting(TestWriteKey()).push_back({"Spd", LINK_TO_MEAN});
    speed.GetLinksForWriting(TestWriteKey()).push_back({"SpdSD", LINK_TO_STATISTIC});
    SetFlag(speed, "Check", 1, 2);
    SetFlag(sd, "Icing", 4, 4);

    m_settings.m_eFormat = EExportKind::NETCDF;
    m_settings.m_asDatasetIDs = {"M1"};
    // The reverse of the order in which the columns were added. SpdSD is therefore channel 0 and
    // Spd channel 1, and an export that kept the frame's order would be noticed.
    m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "SpdSD"}, {"M1", "", "Spd"}};
    m_settings.m_sFileName = (m_folder / "site.nc").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Makes a new exporter on each call from the settings as they are then, so a test can change
  // them and export again. The receiver is the same one throughout the test.
  std::int32_t Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, nullptr);
  }
  // Counts the direct entries of the folder, subfolders included, so a leftover temporary file or
  // a folder made on the way would raise the number.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
  }

  fs::path m_folder;
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<CExportReceiver> m_pReceiver = std::make_shared<CExportReceiver>();
};

TEST_F(NetCDFExport, WritesTheLayoutReadBackByTheLibrary) {
  m_settings.m_iTimeStampMeaning = 2;
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(FilesInFolder(), 1u);  // no temporary file left beside it
  CNetCDFReader file(m_settings.m_sFileName);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.StringAttribute(NC_GLOBAL, "schema"), "NDS1.0");
  EXPECT_EQ(file.StringAttribute(NC_GLOBAL, "dataset_name"), "M1");
  EXPECT_EQ(file.StringAttribute(NC_GLOBAL, "dataset_description"), "Hill top");
  // The statuses of the four reads below are not looked at. Each variable starts at 0, which none
  // of the expectations accepts, so an attribute that can't be read still fails the test.
  double latitude = 0.0;
  double elevation = 0.0;
  int zone = 0;
  unsigned long long step = 0;
  nc_get_att_double(file.m_iFile, NC_GLOBAL, "dataset_latitude", &latitude);
  nc_get_att_double(file.m_iFile, NC_GLOBAL, "dataset_elevation", &elevation);
  nc_get_att_int(file.m_iFile, NC_GLOBAL, "time_zone_offset", &zone);
  nc_get_att_ulonglong(file.m_iFile, NC_GLOBAL, "time_step_length", &step);
  EXPECT_DOUBLE_EQ(latitude, -45.5);
  EXPECT_DOUBLE_EQ(elevation, 1000.0);
  // The offset is in minutes: +01:00 gives 60. The step is in microseconds: 10 minutes are 600
  // seconds, or 600,000,000.
  EXPECT_EQ(zone, 60);
  EXPECT_EQ(step, 600'000'000ull);

  EXPECT_EQ(file.DimensionLength("time_step"), 6u);
  EXPECT_EQ(file.DimensionLength("channel"), 2u);
  EXPECT_EQ(file.DimensionLength("flag"), 2u);
  EXPECT_EQ(file.DimensionLength("calibration_period"), 2u);

  EXPECT_EQ(file.Strings("channel_id", 2), (std::vector<std::string>{"SpdSD", "Spd"}));
  EXPECT_EQ(file.Strings("flag_name", 2), (std::vector<std::string>{"Check", "Icing"}));
  // The SD column's parent is the exported mean column; the mean its own.
  EXPECT_EQ(file.Read<int>("channel_parent", 2, nc_get_var_int), (std::vector<int>{1, 1}));
  // Middle of the first step: 2020-01-01 00:05 on the dataset's own clock.
  const std::int64_t firstStamp = 1577836800LL * 1'000'000 + 300LL * 1'000'000;
  // 1577836800 is midnight of 2020-01-01 read as if it were UTC, so the dataset's +01:00 is not
  // subtracted; the true instant would be 3600 seconds less.
  EXPECT_EQ(file.Read<long long>("start_time", 6, nc_get_var_longlong).front(), firstStamp);
  // Twelve values are 2 channels of 6 steps, with the steps varying fastest. Index 6 + 3 is thus
  // step 3 of channel 1, the missing value of Spd, which must arrive unchanged.
  const std::vector<float> values = file.Read<float>("data_point", 12, nc_get_var_float);
  EXPECT_FLOAT_EQ(values[0], 0.1f);
  EXPECT_FLOAT_EQ(values[6 + 3], -999999.0f);
  // [channel][time step][flag]: Icing on SpdSD at step 4, Check on Spd at 1 and 2.
  const std::vector<unsigned char> status = file.Read<unsigned char>("flag_status", 24, nc_get_var_uchar);
  // The index is (channel * 6 + step) * 2 + flag, so this is element 9, and the next line looks at
  // element 14.
  EXPECT_EQ(status[(0 * 6 + 4) * 2 + 1], 1);
  EXPECT_EQ(status[(1 * 6 + 1) * 2 + 0], 1);
  // Two steps with Check and one with Icing make three ones in all, so no flag has spread to
  // another step or channel.
  EXPECT_EQ(std::count(status.begin(), status.end(), 1), 3);
  EXPECT_EQ(file.Read<unsigned char>("flag_inclusion", 2, nc_get_var_uchar), (std::vector<unsigned char>{1, 0}));
  // Two common periods, split at 00:30; the SD column shows offset 0.
  EXPECT_EQ(file.Read<double>("calibration_slope", 4, nc_get_var_double),
            (std::vector<double>{0.75, static_cast<double>(0.8f), 0.75, static_cast<double>(0.8f)}));
  // Ordered by channel, then period: 0 and 0 for SpdSD, 0 and 0.25 for Spd. An added constant
  // moves a mean but leaves a standard deviation as it is, while a slope scales both, hence the
  // equal slopes above. Those are compared with 0.8f widened to double, which is not the double
  // 0.8.
  EXPECT_EQ(file.Read<double>("calibration_offset", 4, nc_get_var_double), (std::vector<double>{0, 0, 0, 0.25}));
  EXPECT_EQ(file.Strings("calibration_serial", 4), (std::vector<std::string>{"A1", "B2", "A1", "B2"}));
  EXPECT_EQ(file.StringAttribute(file.Variable("data_point"), "long_name"), "calibrated data points");
}

// The header as ncdump shows it (Debian netcdf-bin).
// A location that is not known (never given, or dropped on import as off
// the globe) is absent from the file rather than written as 0, 0, a real
// place; a place given at 0, 0 is written; the elevation stays either way.
TEST_F(NetCDFExport, ALocationNotKnownIsAbsent) {
  // The first two cases have the same coordinates and differ only in m_bKnown, so the test can
  // tell an absent location from one at 0, 0.
  struct SCase {
    const char* m_sWhat;
    bool m_bKnown;
    double m_fLatitude;
    double m_fLongitude;
  };
  for (const SCase& c : {SCase{"not known", false, 0.0, 0.0}, SCase{"at 0, 0", true, 0.0, 0.0},
                         SCase{"in the south-west", true, -33.5, -70.25}}) {
    SCOPED_TRACE(c.m_sWhat);
    CLocation& location = m_workbook.GetDataset("M1")->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_location;
    // Drops the place from SetUp or from the case before; otherwise the unknown case would still
    // carry old coordinates. The elevation has to be set after this, as it is part of the same
    // object.
    location = CLocation();
    location.SetElevation(250.0f, 23);
    if (c.m_bKnown) {
      location.SetLatitudeLongitude(c.m_fLatitude, c.m_fLongitude);
    }
    ASSERT_EQ(Export(), kExportSucceeded);
    CNetCDFReader file(m_settings.m_sFileName);
    ASSERT_TRUE(file.IsOpen());
    for (const char* name : {"dataset_latitude", "dataset_latitude_units", "dataset_longitude",
                             "dataset_longitude_units"}) {
      int attribute = -1;
      // Compares presence with m_bKnown, so one check covers both directions: all four attributes
      // must be there for a known place and none for an unknown one.
      EXPECT_EQ(nc_inq_attid(file.m_iFile, NC_GLOBAL, name, &attribute) == NC_NOERR, c.m_bKnown) << name;
    }
    // Starts outside the range of real coordinates, since 0 is a right answer in the second case
    // and could not show that nothing was read.
    double latitude = 99.0;
    double longitude = 999.0;
    double elevation = 0.0;
    if (c.m_bKnown) {
      ASSERT_EQ(nc_get_att_double(file.m_iFile, NC_GLOBAL, "dataset_latitude", &latitude), NC_NOERR);
      ASSERT_EQ(nc_get_att_double(file.m_iFile, NC_GLOBAL, "dataset_longitude", &longitude), NC_NOERR);
      EXPECT_DOUBLE_EQ(latitude, c.m_fLatitude);
      EXPECT_DOUBLE_EQ(longitude, c.m_fLongitude);
    }
    ASSERT_EQ(nc_get_att_double(file.m_iFile, NC_GLOBAL, "dataset_elevation", &elevation), NC_NOERR);
    EXPECT_DOUBLE_EQ(elevation, 250.0);
  }
}

TEST_F(NetCDFExport, NcdumpShowsTheSchema) {
  // The shell returns a non-zero status when the tool is not found. The test is then skipped, as
  // the tool's absence says nothing about the export.
  if (std::system("command -v ncdump >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ncdump is not installed";
  }
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::string command = "ncdump -h '" + m_settings.m_sFileName + "'";
  // The deleter is pclose, so the pipe is closed on each way out, a failed assertion included.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_NE(pipe, nullptr);
  std::string header;
  std::array<char, 4096> buffer{};
  // fgets stops at a line's end or a full buffer. Appending the pieces joins a longer line again,
  // so the search below does not depend on the buffer's size.
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
    header += buffer.data();
  }
  // Each piece is searched for on its own, so the order of the header does not matter. The
  // suffixes show the stored type: ULL for an unsigned 64-bit attribute and f for a float.
  for (const char* expected :
       {"time_step = 6 ;", "channel = 2 ;", "flag = 2 ;", "calibration_period = 2 ;", "int64 start_time(time_step) ;",
        "string channel_id(channel) ;", "float data_point(channel, time_step) ;",
        "ubyte flag_status(channel, time_step, flag) ;", "double calibration_slope(channel, calibration_period) ;",
        "string calibration_serial(channel, calibration_period) ;", "data_point:missing_value = -999999.f ;",
        "start_time:units = \"microseconds since 1970-01-01T00:00:00\" ;", ":schema = \"NDS1.0\" ;",
        ":dataset_longitude = 7.25 ;", ":time_step_length = 600000000ULL ;",
        ":time_step_length_units = \"microseconds\" ;"}) {
    EXPECT_NE(header.find(expected), std::string::npos) << expected << "\n" << header;
  }
}

TEST_F(NetCDFExport, DatasetWithoutFlagsOrCalibrations) {
  CDataset& plain = AddExportDataset(m_workbook, "Plain", "2020-01-01T00:00:00Z", 3);
  // Empties the flag manager, so the file has no flags to name and its flag dimension has length
  // 0.
  plain.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).Clear();
  AddValueColumn(*plain.m_pDataFrame, "T", {1, 2, 3});
  // The dataset ids in the settings still name M1, which has 6 steps. The 3 expected below show
  // that the period comes from the exported column's dataset.
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"Plain", "", "T"}};
  ASSERT_EQ(Export(), kExportSucceeded);
  CNetCDFReader file(m_settings.m_sFileName);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.DimensionLength("flag"), 0u);
  EXPECT_EQ(file.DimensionLength("calibration_period"), 0u);
  EXPECT_EQ(file.DimensionLength("time_step"), 3u);
}

TEST_F(NetCDFExport, SpecifiedRangeClipsOnlyInsideTheData) {
  m_settings.m_eDateRangeType = EDateRangeType::SPECIFIC_DATE_RANGE;
  // The end is exclusive: 00:10 to 00:40 keeps the steps that start at 00:10, 00:20 and 00:30.
  m_settings.m_drSpecifiedDateRange = CDateRange(T("2020-01-01T00:10:00+01:00"), T("2020-01-01T00:40:00+01:00"));
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(CNetCDFReader(m_settings.m_sFileName).DimensionLength("time_step"), 3u);
  // This range lies wholly after the data. It is expected to be ignored, giving all 6 steps and
  // not an empty file.
  m_settings.m_drSpecifiedDateRange = CDateRange(T("2021-01-01T00:00:00+01:00"), T("2021-02-01T00:00:00+01:00"));
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(CNetCDFReader(m_settings.m_sFileName).DimensionLength("time_step"), 6u);
}

// A file written before the data and flags were written channel by
// channel: the same variables, attributes and values. M2 starts two steps
// into M1 and runs on past it; its column has the flags M1 names.
TEST_F(NetCDFExport, SameContentAsTheFileOfTheWholeArrays) {
  // 00:20 is step 2 of M1, so the first four values of Dir fall on steps 2 to 5 of M1, and 350 and
  // 355 lie past its end.
  CDataset& later = AddExportDataset(m_workbook, "M2", "2020-01-01T00:20:00+01:00", 6);
  CDataColumn& direction = AddValueColumn(*later.m_pDataFrame, "Dir", {10, 20, -999999.0f, 40, 350, 355});
  SetFlag(direction, "Icing", 0, 1);
  SetFlag(direction, "Check", 3, 5);
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "SpdSD"}, {"M2", "", "Dir"}, {"M1", "", "Spd"}};
  m_settings.m_iTimeStampMeaning = 3;
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::string described = DescribeFile(m_settings.m_sFileName);
  // Makes sure that there is something to compare; two files that both failed to open would give
  // equal, empty texts.
  EXPECT_NE(described.find("variable flag_status"), std::string::npos);
  EXPECT_EQ(described, DescribeFile(TestDataPath("netcdf/three_channels_two_datasets.nc")));
}

// Where two read-back arrays first differ; -1 when they are the same.
template <typename T>
std::int64_t FirstDifference(const std::vector<T>& expected, const std::vector<T>& actual) {
  // The form of std::mismatch used below takes no end for the second range and would read past a
  // shorter one. Any result but -1 counts as a difference, so 0 serves here.
  if (expected.size() != actual.size()) {
    return 0;
  }
  // For {1, 2, 3} against {1, 5, 3} the result is 1. Reporting an index spares the log hundreds of
  // thousands of printed values.
  const auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin());
  return mismatch.first == expected.end() ? -1 : mismatch.first - expected.begin();
}

// Channels of several slices, read back whole: one of the frame, and one
// of a dataset that starts inside the period and runs on past its end;
// flags on both sides of the slices' edges.
TEST_F(NetCDFExport, LongChannelsAcrossSlices) {
  constexpr std::size_t kSteps = 150'001;
  constexpr std::size_t kLaterStart = 70'000;
  constexpr std::size_t kLaterSteps = 100'000;
  // The start of Later is 70,000 ten-minute steps after that of Long: 486 days, 2 hours and 40
  // minutes. A change to kLaterStart needs a matching change to that date.
  CDataset& longer = AddExportDataset(m_workbook, "Long", "2020-01-01T00:00:00Z", kSteps);
  CDataset& later = AddExportDataset(m_workbook, "Later", "2021-05-01T02:40:00Z", kLaterSteps);
  std::vector<float> own(kSteps);
  std::vector<float> other(kLaterSteps);
  for (std::size_t j = 0; j < kSteps; ++j) {
    // These values are multiples of 0.5, while those of the other column end in .25 or similar
    // quarters, so no value can pass for one of the other channel. Both kinds are exact in float
    // and can be compared for equality.
    own[j] = static_cast<float>(j % 1000) * 0.5f;
  }
  for (std::size_t j = 0; j < kLaterSteps; ++j) {
    other[j] = static_cast<float>(j % 777) + 0.25f;
  }
  CDataColumn& first = AddValueColumn(*longer.m_pDataFrame, "A", own);
  CDataColumn& second = AddValueColumn(*later.m_pDataFrame, "B", other);
  // The two ranges lie across 65,536 and 131,072, the first two multiples of 2 to the 16th, so a
  // step lost or doubled there would show.
  SetFlag(first, "Check", 65'530, 65'545);
  SetFlag(first, "Icing", 131'071, 131'072);
  SetFlag(second, "Icing", 0, 10);
  SetFlag(second, "Check", 60'000, kLaterSteps - 1);
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"Long", "", "A"}, {"Later", "", "B"}};
  ASSERT_EQ(Export(), kExportSucceeded);

  std::vector<float> values(own);
  std::vector<unsigned char> status(2 * kSteps * 2, 0);
  // Marks an inclusive range of steps and cuts it at the end of the period. For channel 1, flag 1
  // and step 70,000 the index is (150,001 + 70,000) * 2 + 1 = 440,003.
  const auto flag = [&](std::size_t channel, std::size_t flagIndex, std::size_t from, std::size_t to) {
    for (std::size_t j = from; j <= to && j < kSteps; ++j) {
      status[(channel * kSteps + j) * 2 + flagIndex] = 1;
    }
  };
  for (std::size_t j = 0; j < kSteps; ++j) {
    // The first comparison must come first, since the unsigned subtraction would wrap for earlier
    // steps. Step 69,999 is missing, step 70,000 takes other[0], and the last step, 150,000, takes
    // other[80,000]; the rest of the column is left out.
    values.push_back(j >= kLaterStart && j - kLaterStart < kLaterSteps ? other[j - kLaterStart] : -999999.0f);
  }
  flag(0, 0, 65'530, 65'545);
  flag(0, 1, 131'071, 131'072);
  flag(1, 1, kLaterStart, kLaterStart + 10);
  // Check runs to the end of the later dataset, which is past the period, so it is expected up to
  // the last exported step.
  flag(1, 0, kLaterStart + 60'000, kSteps - 1);
  CNetCDFReader file(m_settings.m_sFileName);
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(FirstDifference(values, file.Read<float>("data_point", 2 * kSteps, nc_get_var_float)), -1);
  EXPECT_EQ(FirstDifference(status, file.Read<unsigned char>("flag_status", 4 * kSteps, nc_get_var_uchar)), -1);
}

TEST_F(NetCDFExport, NoColumnFailsWithoutAFile) {
  m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "Unknown"}};
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_NO_COLUMNS_TO_EXPORT"));
  EXPECT_FALSE(fs::exists(m_settings.m_sFileName));
}

TEST_F(NetCDFExport, UnwritablePlaceFailsAndKeepsNothing) {
  m_settings.m_sFileName = (m_folder / "missing" / "site.nc").string();
  EXPECT_EQ(Export(), kExportFailed);
  EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_UNABLE_TO_WRITE_FILE"));
  // A count of 0 also shows that the export did not create the missing folder.
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(NetCDFExport, MissingLibraryFailsThisExportOnly) {
  // The list of names outlives this test, so it is kept here and put back straight after the
  // export, before an assertion could end the test and leave later ones without the library.
  const std::vector<std::string> names = platform::GetNetCDFLibraryNames();
  platform::SetNetCDFLibraryNames({"libaeolyte-no-such-netcdf.so"});
  // The temporary stream is closed at the end of this statement, so the old content is on disk
  // before the export starts.
  std::ofstream(m_settings.m_sFileName) << "old";
  EXPECT_EQ(Export(), kExportFailed);
  platform::SetNetCDFLibraryNames(names);
  ASSERT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_UNKNOWN"));
  EXPECT_EQ(m_pReceiver->GetFirstException().GetDetail(), "Could not load the NetCDF library");
  // The failure must be reported once, not again by each level it passes through.
  EXPECT_EQ(m_pReceiver->GetExceptions().size(), 1u);
  // The earlier file stays as it was; the next export works.
  std::ifstream old(m_settings.m_sFileName);
  std::string text;
  old >> text;
  EXPECT_EQ(text, "old");
  // A failed load must not be remembered: with the names restored, the same workbook and settings
  // export well.
  EXPECT_EQ(Export(), kExportSucceeded);
}

}  // namespace
}  // namespace aeolyx_engine_lib
