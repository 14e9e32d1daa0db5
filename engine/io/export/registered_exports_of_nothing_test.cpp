// Every registered export writer, on two datasets of the bundled mast files
// (different names, periods and steps: the demo mast's ten minutes, and
// hourly means of the shifted mast's speeds): under a flag selection that
// lets no step through, and for a mast of speeds only (no direction,
// temperature or SD). A writer may refuse with its message or write no figure; a figure
// it derives from nothing (a mean, count, frequency or fit written as 0,
// 0.00 %, -1 or -999 where nothing was counted) fails. A time series' own
// missing-value marker is no figure. Each export is judged against the same
// export with the data: it may not write more of those fields than that,
// nor, where no step passes, any number more often (a default written on
// every step in place of a figure).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/exported_fields_of_nothing_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/frame/vane_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/settings/export_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

namespace fs = std::filesystem;
using testing::TestDataPath;

// The mast of speeds only, of another step: the hourly means of the
// shifted demo mast's speed columns, each hour stamped with its first ten
// minutes (a period five minutes off the demo mast's, a step six times
// its).
void WriteHourlySpeedsOnlyFile(const fs::path& path) {
  constexpr std::size_t kSpeeds = 6;
  constexpr std::size_t kStepsPerHour = 6;
  std::ifstream in(TestDataPath("generic/mast_10min_shifted.csv"));
  std::ofstream out(path);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> heading = testing::SplitFields(line, ',');
  heading.resize(kSpeeds + 1);
  std::vector<std::vector<std::string>> hour;
  const auto writeHour = [&out, &hour] {
    out << hour.front().front();
    for (std::size_t c = 1; c <= kSpeeds; ++c) {
      double sum = 0.0;
      for (const std::vector<std::string>& row : hour) {
        sum += std::stod(row.at(c));
      }
      out << ',' << utilities::FormatFixed(sum / static_cast<double>(hour.size()), 3);
    }
    out << '\n';
    hour.clear();
  };
  for (std::size_t i = 0; i < heading.size(); ++i) {
    out << (i > 0 ? "," : "") << heading[i];
  }
  out << '\n';
  while (std::getline(in, line)) {
    hour.push_back(testing::SplitFields(line, ','));
    if (hour.size() == kStepsPerHour) {
      writeHour();
    }
  }
}

class RegisteredExportsOfNothing : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("aeolyte_exports_of_nothing_" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    WriteHourlySpeedsOnlyFile(m_folder / "speeds_only.csv");
    for (const std::string& file :
         {TestDataPath("generic/mast_10min_demo.csv"), (m_folder / "speeds_only.csv").string()}) {
      CWorkbookSettingsAddData request;
      request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
      request.m_asFiles = {file};
      AddDataToWorkbook(m_workbook, request, {});
    }
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    // Every writer is tried on two steps.
    ASSERT_EQ(m_workbook.m_apDatasets[0]->m_pDataFrame->GetTimeStep(), kMicrosecondsPerTenMinutes);
    ASSERT_EQ(m_workbook.m_apDatasets[1]->m_pDataFrame->GetTimeStep(), kMicrosecondsPerHour);
    for (const auto& dataset : m_workbook.m_apDatasets) {
      // A flag on no step: selecting only it lets no step through.
      dataset->m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Hold", 0, true, true, ""));
      testing::PlaceSite(*dataset->m_pDataFrame, 55.5, 8.25);
    }
  }
  void TearDown() override { fs::remove_all(m_folder); }

  fs::path m_folder;
  CWorkbook m_workbook;
};

// The text a reader sees of the written file (a netCDF file through ncdump).
std::string ReadWrittenExport(const std::string& path) {
  std::ifstream probe(path, std::ios::binary);
  char magic[3] = {};
  probe.read(magic, 3);
  if (std::string(magic, 3) == "CDF" || std::string(magic + 1, 2) == "HD") {
    const std::string text = testing::RunCommand("ncdump '" + path + "' 2>/dev/null");
    // A file left unread would pass unjudged.
    EXPECT_FALSE(text.empty()) << "ncdump read nothing of " << path;
    return text;
  }
  return testing::ReadTextFile(path);
}

// Writers left out, and why.
const std::set<std::string> kLeftOut = {
    // A copy of the workbook in its own compressed form: the datasets' own
    // values, no figure derived from them, and no text to read.
    "AEOLYX",
};

// Every registered writer but those left out, with its registered name.
std::vector<std::pair<EExportKind, std::string>> JudgedWriters() {
  std::vector<std::pair<EExportKind, std::string>> writers;
  for (const EExportKind kind : GetExportWriterKinds()) {
    if (std::string name(GetExportWriterRegisteredName(kind)); kLeftOut.count(name) == 0) {
      writers.emplace_back(kind, std::move(name));
    }
  }
  return writers;
}

struct SNothingExport {
  std::int32_t m_iOutcome = kExportFailed;
  bool m_bReported = false;
  bool m_bWritten = false;
  std::string m_sText;
};

TEST_F(RegisteredExportsOfNothing, WriteNoFigureMadeFromNothing) {
  ASSERT_FALSE(GetExportWriterKinds().empty());
  const std::string full = m_workbook.m_apDatasets[0]->m_sDatasetID;
  const std::string speeds = m_workbook.m_apDatasets[1]->m_sDatasetID;
  ASSERT_NE(full, speeds);
  const auto exportOf = [&](SFileExportSettings settings, const std::string& fileName) {
    settings.m_sFileName = (m_folder / fileName).string();
    auto receiver = std::make_shared<testing::CExportReceiver>();
    SNothingExport result;
    {
      CWorkbookExporter exporter(m_workbook, settings);
      exporter.SetCallbackReceiver(receiver);
      result.m_iOutcome = exporter.ExportToTextFile(false, nullptr);
    }
    result.m_bReported = !receiver->GetExceptions().empty();
    result.m_bWritten = fs::exists(settings.m_sFileName);
    result.m_sText = result.m_bWritten ? ReadWrittenExport(settings.m_sFileName) : std::string();
    return result;
  };
  std::size_t judged = 0;
  for (const auto& [kind, name] : JudgedWriters()) {
    SCOPED_TRACE(name);
    // No step passes: the flag selection takes only a flag set on no step.
    // The baseline is the same export with every step.
    SFileExportSettings every;
    every.m_eFormat = kind;
    every.m_asDatasetIDs = {full, speeds};
    every.m_kSpdColumn = TriKey(full, "", "Spd80mN");
    every.m_kDirColumn = TriKey(full, "", "Dir78mS");
    every.m_kTmpColumn = TriKey(full, "", "T2m");
    every.m_oakColumnsToExport = std::vector<TriKey>{{full, "", "Spd80mN"},
                                                     {full, "", "Spd80mNStd"},
                                                     {full, "", "Dir78mS"},
                                                     {full, "", "T2m"},
                                                     {speeds, "", "Spd80mN"}};
    // MM2: a group with its temperature and one without.
    every.m_layoutraHeightGroups = {{"Spd80mN", "Dir78mS", "T2m", "Spd80mNStd"}, {"Spd60mN", "Dir58mS", "", ""}};
    SFileExportSettings none = every;
    none.m_setIncludedFlagIDs = {"Hold"};
    // The mast of speeds only; the baseline is the full mast's same columns.
    SFileExportSettings withAll;
    withAll.m_eFormat = kind;
    withAll.m_asDatasetIDs = {full};
    withAll.m_kSpdColumn = TriKey(full, "", "Spd80mN");
    withAll.m_oakColumnsToExport = std::vector<TriKey>{{full, "", "Spd80mN"}, {full, "", "Spd60mN"}};
    withAll.m_layoutraHeightGroups = {{"Spd80mN", "", "", ""}};
    SFileExportSettings speedsOnly = withAll;
    speedsOnly.m_asDatasetIDs = {speeds};
    speedsOnly.m_kSpdColumn = TriKey(speeds, "", "Spd80mN");
    speedsOnly.m_oakColumnsToExport = std::vector<TriKey>{{speeds, "", "Spd80mN"}, {speeds, "", "Spd60mN"}};
    const std::set<std::string> markers = testing::MissingMarkersOf(name);
    for (const auto& [tried, baseline] : {std::pair{none, every}, std::pair{speedsOnly, withAll}}) {
      const bool noStep = !tried.m_setIncludedFlagIDs.empty();
      SCOPED_TRACE(noStep ? "no step passes" : "speeds only");
      const SNothingExport result = exportOf(tried, name + (noStep ? "_none.txt" : "_speeds.txt"));
      if (result.m_iOutcome != kExportSucceeded) {
        // A refusal says why and leaves no file.
        EXPECT_TRUE(result.m_bReported);
        EXPECT_FALSE(result.m_bWritten);
        continue;
      }
      ++judged;
      const SNothingExport reference = exportOf(baseline, name + "_baseline.txt");
      const auto count = noStep ? &testing::CountNumberFields : &testing::CountNothingFields;
      const std::map<std::string, std::size_t> seen = count(result.m_sText);
      const std::map<std::string, std::size_t> expected = reference.m_iOutcome == kExportSucceeded
                                                              ? count(reference.m_sText)
                                                              : std::map<std::string, std::size_t>();
      for (const auto& [field, count] : seen) {
        if (markers.count(field) != 0) {
          continue;
        }
        const std::size_t allowed = expected.count(field) != 0 ? expected.at(field) : 0;
        EXPECT_LE(count, allowed) << "\"" << field << "\" written " << count << " times, " << allowed
                                  << " with the data:\n"
                                  << result.m_sText.substr(0, 2000);
      }
    }
  }
  EXPECT_GT(judged, 0u);
}

// Whether the text writes the value, to any number of decimals down to one
// (a decimal comma too, read apart: in a text of decimal points a comma
// parts the fields): a field that reads as a number within half of the
// last decimal it shows.
bool WritesValue(const std::string& text, double value) {
  static const std::regex fields[] = {std::regex(R"([-+]?[0-9]+\.[0-9]+)"), std::regex(R"([-+]?[0-9]+,[0-9]+)")};
  for (const std::regex& field : fields) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), field); it != std::sregex_iterator(); ++it) {
      std::string number = it->str();
      std::replace(number.begin(), number.end(), ',', '.');
      const std::size_t point = number.find('.');
      const double half = 0.5 * std::pow(10.0, -static_cast<double>(number.size() - point - 1));
      if (std::fabs(std::stod(number) - value) <= half) {
        return true;
      }
    }
  }
  return false;
}

// The writers that write no value of a step, and why: every other writes
// the demo mast's 80 m speed where every step passes.
const std::map<std::string, std::string> kWritersOfNoValue = {
    {"TAB", "a frequency table by sector and speed bin: shares of the steps"},
    {"WINDSIM_WWS", "a frequency table by sector and speed bin: shares of the steps"},
    {"WINDFARMER_WTI", "turbulence intensity by sector and speed bin: a figure of the steps"},
    {"JSON", "the stations as the data model describes them: places, heights and sensors"},
    {"XML", "its documents describe the datasets, their flagged segments, the files imported or their places"},
    {"XML_FOR_REGRESSION", "the settings the datasets were imported with"},
    {"MGM", "it checks the selection and writes no data"},
};

// The formats that carry a step's flags themselves, and so write every
// value whatever the selection: WRA marks each value with the quality code
// of its flags (its page offers no flag selection); NetCDF holds every
// channel's flags at every step, and whether each flag counts in
// calculations, for its reader to apply.
const std::set<std::string> kFlagsCarriedByTheFormat = {"WRA", "NETCDF"};

// Where the flag selection lets no step through, a writer that writes the
// data's values writes none of them: each value it leaves out is its
// format's missing marker (or a flag's code), or the writer refuses. The
// demo mast's 80 m speed holds one value throughout, which a writer of
// values writes with the data.
TEST_F(RegisteredExportsOfNothing, NoValueOfAStepTheSelectionLeavesOut) {
  constexpr double kSpeed = 23.4567;  // m/s, no other figure of the files
  CDataFrame& frame = *m_workbook.m_apDatasets[0]->m_pDataFrame;
  frame.FindColumnByID("Spd80mN")
      ->GetValuesForWriting(TestWriteKey())
      .assign(frame.GetNumberOfTimeSteps(), static_cast<float>(kSpeed));
  frame.ClearCache(0);
  const std::string id = m_workbook.m_apDatasets[0]->m_sDatasetID;
  ASSERT_FALSE(GetExportWriterKinds().empty());
  for (const auto& [kind, name] : JudgedWriters()) {
    SCOPED_TRACE(name);
    SFileExportSettings every;
    every.m_eFormat = kind;
    every.m_sFileName = (m_folder / (name + "_values.txt")).string();
    every.m_asDatasetIDs = {id};
    every.m_kSpdColumn = TriKey(id, "", "Spd80mN");
    every.m_kDirColumn = TriKey(id, "", "Dir78mS");
    every.m_kTmpColumn = TriKey(id, "", "T2m");
    every.m_oakColumnsToExport = std::vector<TriKey>{{id, "", "Spd80mN"}, {id, "", "Dir78mS"}, {id, "", "T2m"}};
    every.m_layoutraHeightGroups = {{"Spd80mN", "Dir78mS", "T2m", ""}};
    // The rows of a table on a common grid: the mast's own step.
    every.m_iExportTimeStepInMinutes = 10;
    SFileExportSettings none = every;
    none.m_setIncludedFlagIDs = {"Hold"};
    std::string texts[2];
    std::int32_t outcomes[2] = {kExportFailed, kExportFailed};
    for (const std::size_t tried : {0u, 1u}) {
      const SFileExportSettings& settings = tried == 0 ? every : none;
      auto receiver = std::make_shared<testing::CExportReceiver>();
      CWorkbookExporter exporter(m_workbook, settings);
      exporter.SetCallbackReceiver(receiver);
      outcomes[tried] = exporter.ExportToTextFile(false, nullptr);
      texts[tried] = outcomes[tried] == kExportSucceeded ? ReadWrittenExport(settings.m_sFileName) : std::string();
      if (tried == 1 && outcomes[tried] != kExportSucceeded) {
        EXPECT_FALSE(receiver->GetExceptions().empty()) << "a refusal says why";
      }
    }
    if (const auto named = kWritersOfNoValue.find(name); named != kWritersOfNoValue.end()) {
      EXPECT_FALSE(outcomes[0] == kExportSucceeded && WritesValue(texts[0], kSpeed))
          << "named as writing no value (" << named->second << "), it writes the speed";
      continue;
    }
    if (outcomes[0] != kExportSucceeded || !WritesValue(texts[0], kSpeed)) {
      ADD_FAILURE() << "a writer of values writes not the speed with every step (outcome " << outcomes[0]
                    << "):\n"
                    << texts[0].substr(0, 3000);
      continue;
    }
    if (kFlagsCarriedByTheFormat.count(name) != 0) {
      EXPECT_EQ(outcomes[1], kExportSucceeded);
      EXPECT_TRUE(WritesValue(texts[1], kSpeed));
      continue;
    }
    EXPECT_FALSE(WritesValue(texts[1], kSpeed)) << texts[1].substr(0, 3000);
  }
}

// The text of a written export without the lines that name when it was
// made, which differ from one export to the next.
std::string WithoutTimeOfMaking(const std::string& text) {
  static const std::regex made("creat", std::regex::icase);
  std::string kept;
  for (const std::string& line : testing::SplitLines(text)) {
    if (!std::regex_search(line, made)) {
      kept += line + '\n';
    }
  }
  return kept;
}

// A column of no measurement height (a shear parameter, which stores the 0
// every calculated column is given) through every registered writer, on
// each dataset: the height it stores never reaches the file, so that no
// file gives it the ground's 0 m (the writers that describe heights write
// their own "not known" for it). Each file is read back as the next
// program would (a netCDF file through ncdump).
TEST_F(RegisteredExportsOfNothing, NoHeightForAColumnThatHasNone) {
  constexpr float kStoredHeight = 37.25f;  // m, no height of the masts'
  std::vector<CDataColumn*> exponents;
  for (const auto& dataset : m_workbook.m_apDatasets) {
    CDataFrame& frame = *dataset->m_pDataFrame;
    CDataColumn& exponent = testing::AddColumn(frame, "Alpha", ToCode(EMeasurementType::SHEAR_SPD),
                                               ToCode(EMeasurementSubtype::MEAN), 0.0f);
    exponent.GetValuesForWriting(TestWriteKey()).assign(frame.GetNumberOfTimeSteps(), 0.143f);
    frame.ClearCache(0);
    exponents.push_back(&exponent);
  }
  std::size_t judged = 0;
  for (const auto& [kind, name] : JudgedWriters()) {
    SCOPED_TRACE(name);
    for (std::size_t d = 0; d < m_workbook.m_apDatasets.size(); ++d) {
      const std::string id = m_workbook.m_apDatasets[d]->m_sDatasetID;
      SCOPED_TRACE(id);
      SFileExportSettings settings;
      settings.m_eFormat = kind;
      settings.m_sFileName = (m_folder / (name + "_heights.txt")).string();
      settings.m_asDatasetIDs = {id};
      settings.m_kSpdColumn = TriKey(id, "", "Spd80mN");
      if (d == 0) {
        settings.m_kDirColumn = TriKey(id, "", "Dir78mS");
      }
      settings.m_oakColumnsToExport = std::vector<TriKey>{{id, "", "Spd80mN"}, {id, "", "Alpha"}};
      settings.m_layoutraHeightGroups = {{"Spd80mN", "", "", ""}};
      std::int32_t outcomes[2] = {kExportFailed, kExportFailed};
      std::string texts[2];
      for (const std::size_t stored : {0u, 1u}) {
        exponents[d]->SetNumericProperty(CDataColumn::HEIGHT, stored == 0 ? 0.0f : kStoredHeight);
        CWorkbookExporter exporter(m_workbook, settings);
        exporter.SetCallbackReceiver(std::make_shared<testing::CExportReceiver>());
        outcomes[stored] = exporter.ExportToTextFile(false, nullptr);
        if (outcomes[stored] == kExportSucceeded) {
          texts[stored] = WithoutTimeOfMaking(ReadWrittenExport(settings.m_sFileName));
        }
      }
      exponents[d]->SetNumericProperty(CDataColumn::HEIGHT, 0.0f);
      EXPECT_EQ(outcomes[0], outcomes[1]);
      if (outcomes[0] != kExportSucceeded) {
        continue;
      }
      ++judged;
      EXPECT_EQ(texts[0], texts[1]) << "the file gives the exponent the height it stores";
    }
  }
  EXPECT_GT(judged, 0u);
}

// A mast's vane whose weighting speed is missing at every step, as the
// direction and an exported column, through every registered writer,
// against the same mast with that vane weighted by a measured speed: the
// vane's mean (of wind vectors) is no figure, so no file writes it as a
// number the other does not ("0.0", which reads as north), nor as "nan".
TEST(RegisteredExportsOfAVaneWithoutItsSpeed, WriteNoMeanOfIt) {
  const fs::path folder = fs::temp_directory_path() / ("aeolyte_exports_of_a_vane_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  CWorkbook without;
  testing::PlaceSite(testing::AddMastOfTwoVanes(without, 190.0f, 210.0f), 55.5, 8.25);
  CWorkbook with;
  CDataFrame& weighted = testing::AddMastOfTwoVanes(with, 190.0f, 210.0f);
  testing::PlaceSite(weighted, 55.5, 8.25);
  weighted.FindColumnByID(testing::kVaneWithoutItsSpeed)
      ->GetColumnExpressionsForWriting(TestWriteKey())
      .insert_or_assign(ASSOCIATED_HWS_COLUMN, testing::ExpressionNaming("WS80"));
  static const std::regex notANumber(R"(\b-?(nan|inf)\b)", std::regex::icase);
  std::size_t judged = 0;
  for (const auto& [kind, name] : JudgedWriters()) {
    SCOPED_TRACE(name);
    SFileExportSettings settings;
    settings.m_eFormat = kind;
    settings.m_asDatasetIDs = {"Mast"};
    settings.m_kSpdColumn = TriKey("Mast", "", "WS80");
    settings.m_kDirColumn = TriKey("Mast", "", testing::kVaneWithoutItsSpeed);
    settings.m_oakColumnsToExport =
        std::vector<TriKey>{{"Mast", "", "WS80"}, {"Mast", "", testing::kVaneWithoutItsSpeed}};
    settings.m_layoutraHeightGroups = {{"WS80", testing::kVaneWithoutItsSpeed, "", ""}};
    std::int32_t outcomes[2] = {kExportFailed, kExportFailed};
    std::string texts[2];
    for (const std::size_t weighs : {0u, 1u}) {
      settings.m_sFileName = (folder / (name + (weighs == 0 ? "_without.txt" : "_with.txt"))).string();
      CWorkbookExporter exporter(weighs == 0 ? without : with, settings);
      exporter.SetCallbackReceiver(std::make_shared<testing::CExportReceiver>());
      outcomes[weighs] = exporter.ExportToTextFile(false, nullptr);
      if (outcomes[weighs] == kExportSucceeded) {
        texts[weighs] = WithoutTimeOfMaking(ReadWrittenExport(settings.m_sFileName));
      }
    }
    if (outcomes[0] != kExportSucceeded) {
      continue;
    }
    ++judged;
    EXPECT_FALSE(std::regex_search(texts[0], notANumber)) << texts[0].substr(0, 3000);
    const std::map<std::string, std::size_t> written = testing::CountNumberFields(texts[0]);
    const std::map<std::string, std::size_t> ofTheWeighted = testing::CountNumberFields(texts[1]);
    for (const auto& [field, count] : written) {
      const std::size_t allowed = ofTheWeighted.count(field) != 0 ? ofTheWeighted.at(field) : 0;
      EXPECT_LE(count, allowed) << "\"" << field << "\" written " << count << " times, " << allowed
                                << " with the vane weighted:\n"
                                << texts[0].substr(0, 3000);
    }
  }
  fs::remove_all(folder);
  EXPECT_GT(judged, 0u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
