#include <gtest/gtest.h>
#include <netcdf.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "platform/netcdf_library.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::AddExportDataset;
using testing::AddValueColumn;
using testing::CExportReceiver;
using testing::SetFlag;
using testing::T;

// Reads the file back through the netCDF-C library itself.
class CNetCDFReader {
 public:
  explicit CNetCDFReader(const std::string& path) { m_iStatus = nc_open(path.c_str(), NC_NOWRITE, &m_iFile); }
  ~CNetCDFReader() {
    if (m_iStatus == NC_NOERR) {
      nc_close(m_iFile);
    }
  }
  bool IsOpen() const { return m_iStatus == NC_NOERR; }

  std::size_t DimensionLength(const char* name) const {
    int id = -1;
    std::size_t length = 0;
    EXPECT_EQ(nc_inq_dimid(m_iFile, name, &id), NC_NOERR) << name;
    nc_inq_dimlen(m_iFile, id, &length);
    return length;
  }
  int Variable(const char* name) const {
    int id = -1;
    EXPECT_EQ(nc_inq_varid(m_iFile, name, &id), NC_NOERR) << name;
    return id;
  }
  std::string StringAttribute(int variable, const char* name) const {
    char* value = nullptr;
    EXPECT_EQ(nc_get_att_string(m_iFile, variable, name, &value), NC_NOERR) << name;
    std::string text = value != nullptr ? value : "";
    nc_free_string(1, &value);
    return text;
  }
  template <typename T, typename F>
  std::vector<T> Read(const char* name, std::size_t count, F get) const {
    std::vector<T> values(count);
    EXPECT_EQ(get(m_iFile, Variable(name), values.data()), NC_NOERR) << name;
    return values;
  }
  std::vector<std::string> Strings(const char* name, std::size_t count) const {
    std::vector<char*> pointers(count);
    EXPECT_EQ(nc_get_var_string(m_iFile, Variable(name), pointers.data()), NC_NOERR) << name;
    std::vector<std::string> texts(pointers.begin(), pointers.end());
    nc_free_string(count, pointers.data());
    return texts;
  }

  int m_iFile = -1;
  int m_iStatus = NC_NOERR;
};

// M1: 6 ten-minute steps from 2020-01-01 00:00 UTC+01. Columns Spd (mean,
// recalibrated at 00:30) and SpdSD (its standard deviation); Check on
// steps 1 and 2 of Spd, Icing on step 4 of SpdSD.
class NetCDFExport : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_netcdf_export_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    CDataset& dataset = AddExportDataset(m_workbook, "M1", "2020-01-01T00:00:00+01:00", 6);
    CDataFrame& frame = *dataset.m_pDataFrame;
    frame.m_metadata.m_sSiteDescription = "Hill top";
    frame.m_metadata.m_location.SetLatitude(45.5, 'S');
    frame.m_metadata.m_location.SetLongitude(7.25, 'E');
    frame.m_metadata.m_location.m_fElevation = 1000.0f;
    CDataColumn& speed = AddValueColumn(frame, "Spd", {1, 2, 3, -999999.0f, 5, 6});
    speed.m_iType = 3;
    speed.m_units.m_iUnits = 2;
    CCalibrationEvent first;
    first.m_fScale = 0.75f;
    first.m_sSerialNumber = "A1";
    CCalibrationEvent second = first;
    second.m_fScale = 0.8f;
    second.m_fOffset = 0.25f;
    second.m_sSerialNumber = "B2";
    speed.m_calibrationEvents.AddEvent(first, T("2019-12-01T00:00:00+01:00"));
    speed.m_calibrationEvents.AddEvent(second, T("2020-01-01T00:30:00+01:00"));
    CDataColumn& sd = AddValueColumn(frame, "SpdSD", {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f});
    sd.m_iType = 3;
    sd.m_iSubtype = 2;
    sd.m_aLinks.push_back({"Spd", LINK_TO_MEAN});
    speed.m_aLinks.push_back({"SpdSD", LINK_TO_STATISTIC});
    SetFlag(speed, "Check", 1, 2);
    SetFlag(sd, "Icing", 4, 4);

    m_settings.m_eFormat = EExportKind::NETCDF;
    m_settings.m_asDatasetIDs = {"M1"};
    m_settings.m_oakColumnsToExport = std::vector<TriKey>{{"M1", "", "SpdSD"}, {"M1", "", "Spd"}};
    m_settings.m_sFileName = (m_folder / "site.nc").string();
  }
  void TearDown() override { fs::remove_all(m_folder); }

  std::int32_t Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, nullptr);
  }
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
  EXPECT_EQ(file.Read<long long>("start_time", 6, nc_get_var_longlong).front(), firstStamp);
  const std::vector<float> values = file.Read<float>("data_point", 12, nc_get_var_float);
  EXPECT_FLOAT_EQ(values[0], 0.1f);
  EXPECT_FLOAT_EQ(values[6 + 3], -999999.0f);
  // [channel][time step][flag]: Icing on SpdSD at step 4, Check on Spd at 1 and 2.
  const std::vector<unsigned char> status = file.Read<unsigned char>("flag_status", 24, nc_get_var_uchar);
  EXPECT_EQ(status[(0 * 6 + 4) * 2 + 1], 1);
  EXPECT_EQ(status[(1 * 6 + 1) * 2 + 0], 1);
  EXPECT_EQ(std::count(status.begin(), status.end(), 1), 3);
  EXPECT_EQ(file.Read<unsigned char>("flag_inclusion", 2, nc_get_var_uchar), (std::vector<unsigned char>{1, 0}));
  // Two common periods, split at 00:30; the SD column shows offset 0.
  EXPECT_EQ(file.Read<double>("calibration_slope", 4, nc_get_var_double),
            (std::vector<double>{0.75, static_cast<double>(0.8f), 0.75, static_cast<double>(0.8f)}));
  EXPECT_EQ(file.Read<double>("calibration_offset", 4, nc_get_var_double), (std::vector<double>{0, 0, 0, 0.25}));
  EXPECT_EQ(file.Strings("calibration_serial", 4), (std::vector<std::string>{"A1", "B2", "A1", "B2"}));
  EXPECT_EQ(file.StringAttribute(file.Variable("data_point"), "long_name"), "calibrated data points");
}

// The header as ncdump shows it (Debian netcdf-bin).
TEST_F(NetCDFExport, NcdumpShowsTheSchema) {
  if (std::system("command -v ncdump >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "ncdump is not installed";
  }
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::string command = "ncdump -h '" + m_settings.m_sFileName + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_NE(pipe, nullptr);
  std::string header;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
    header += buffer.data();
  }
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
  plain.m_pDataFrame->m_flagManager.Clear();
  AddValueColumn(*plain.m_pDataFrame, "T", {1, 2, 3});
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
  m_settings.m_drSpecifiedDateRange = CDateRange(T("2020-01-01T00:10:00+01:00"), T("2020-01-01T00:40:00+01:00"));
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(CNetCDFReader(m_settings.m_sFileName).DimensionLength("time_step"), 3u);
  m_settings.m_drSpecifiedDateRange = CDateRange(T("2021-01-01T00:00:00+01:00"), T("2021-02-01T00:00:00+01:00"));
  ASSERT_EQ(Export(), kExportSucceeded);
  EXPECT_EQ(CNetCDFReader(m_settings.m_sFileName).DimensionLength("time_step"), 6u);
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
  EXPECT_EQ(FilesInFolder(), 0u);
}

TEST_F(NetCDFExport, MissingLibraryFailsThisExportOnly) {
  const std::vector<std::string> names = platform::GetNetCDFLibraryNames();
  platform::SetNetCDFLibraryNames({"libaeolyte-no-such-netcdf.so"});
  std::ofstream(m_settings.m_sFileName) << "old";
  EXPECT_EQ(Export(), kExportFailed);
  platform::SetNetCDFLibraryNames(names);
  ASSERT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_UNKNOWN"));
  EXPECT_EQ(m_pReceiver->GetFirstException().GetDetail(), "Could not load the NetCDF library");
  EXPECT_EQ(m_pReceiver->GetExceptions().size(), 1u);
  // The earlier file stays as it was; the next export works.
  std::ifstream old(m_settings.m_sFileName);
  std::string text;
  old >> text;
  EXPECT_EQ(text, "old");
  EXPECT_EQ(Export(), kExportSucceeded);
}

}  // namespace
}  // namespace aeolyx_engine_lib
