// Hand-made files of the text, sodar, lidar and spreadsheet formats, each
// imported as a user would open it: found by its own stage and format,
// converted where the format converts, typed, flagged and converted after
// the import.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column_segment_chain_collection.h"
#include "engine/model/data_column.h"
#include "engine/model/data_frame.h"
#include "engine/model/dataset.h"
#include "engine/model/workbook.h"
#include "engine/vocabulary/file_types.h"
#include "engine/vocabulary/measurement_codes.h"
#include "engine/vocabulary/text_file_read_settings.h"
#include "engine/vocabulary/unit_codes.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr char kByHeader[] = "Found file type using header info";
constexpr char kByLabels[] = "Found file type using column labels";
constexpr char kInvalid[] = "invalid";

struct SColumn {
  const char* id;
  EMeasurementType type;
  EMeasurementSubtype subtype;
  float height;
  EUnit units;
  float first;
  float last;
};

// A value that carries a flag after the import ("invalid" for the frame's
// invalid-data flag).
struct SFlagged {
  const char* column;
  std::int64_t step;
  const char* flag;
};

struct SFormatFile {
  const char* name;
  std::string path;
  EFileTypes type;
  // The stage's status text; empty for a converted file or a prescribed
  // type.
  const char* stage;
  bool prescribed;
  std::int64_t steps;
  std::vector<SColumn> columns;
  std::vector<SFlagged> flagged;
};

void PrintTo(const SFormatFile& c, std::ostream* os) { *os << c.name; }

std::string Describe(const CDataFrame& frame) {
  std::string text;
  for (const CDataColumn* column : frame.GetColumns()) {
    text += "\n  '" + column->GetID() + "' type " + std::to_string(column->GetType()) + "/" +
            std::to_string(column->GetSubtype()) + " height " + std::to_string(column->GetHeight()) + " units " +
            std::to_string(column->GetUnits().m_iUnits) + " '" + column->GetUnits().m_sUnits + "'";
  }
  return text;
}

class FormatFile : public ::testing::TestWithParam<SFormatFile> {};

TEST_P(FormatFile, IsFoundByItsFormatAndImported) {
  const SFormatFile& c = GetParam();
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(receiver);
  CTextFileReadSettings settings;
  settings.m_sFilePath = testing_support::TestDataPath("import_formats/" + c.path);
  if (c.prescribed) {
    settings.m_eFileType.Set(static_cast<std::int32_t>(c.type), EHowValueZidSet::BY_USER);
  }
  CWorkbook workbook;
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  ASSERT_TRUE(results->HasEffect()) << results->m_sErrorKey << " " << results->m_sErrorDetail;
  const CTextFileReadSettings& used = results->m_textFileReadSettings;
  const bool converted = used.m_sFilePath != settings.m_sFilePath;
  EXPECT_EQ(converted ? used.m_eOriginalFileType : used.m_eFileType.value, static_cast<std::int32_t>(c.type));
  if (*c.stage != '\0') {
    EXPECT_TRUE(receiver->HasStatus(c.stage)) << c.stage;
  }
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);
  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(frame.GetNumberOfTimeSteps(), c.steps);
  for (const SColumn& e : c.columns) {
    const CDataColumn* column = frame.FindColumnByID(e.id);
    ASSERT_NE(column, nullptr) << e.id << Describe(frame);
    EXPECT_EQ(column->GetType(), ToCode(e.type)) << e.id;
    EXPECT_EQ(column->GetSubtype(), static_cast<std::int32_t>(e.subtype)) << e.id;
    EXPECT_FLOAT_EQ(column->GetHeight(), e.height) << e.id;
    EXPECT_EQ(column->GetUnits().m_iUnits, ToCode(e.units)) << e.id;
    ASSERT_EQ(column->GetValues().size(), static_cast<std::size_t>(c.steps)) << e.id;
    EXPECT_FLOAT_EQ(column->GetValues().front(), e.first) << e.id;
    EXPECT_FLOAT_EQ(column->GetValues().back(), e.last) << e.id;
  }
  // Exactly the expected values carry a flag.
  std::set<std::string> expected;
  for (const SFlagged& f : c.flagged) {
    const std::string flag =
        std::string(f.flag) == kInvalid ? frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData : f.flag;
    expected.insert(std::string(f.column) + "@" + std::to_string(f.step) + ":" + flag);
  }
  std::set<std::string> found;
  for (const CDataColumn* column : frame.GetColumns()) {
    CFlagLookup lookup(column->GetFlaggedSegments());
    for (std::int64_t step = 0; step < c.steps; ++step) {
      for (const std::string& flag : lookup.GetFlagsAtIndex(step)) {
        found.insert(column->GetID() + "@" + std::to_string(step) + ":" + flag);
      }
    }
  }
  EXPECT_EQ(found, expected);
}

using T = EMeasurementType;
using S = EMeasurementSubtype;
using U = EUnit;

INSTANTIATE_TEST_SUITE_P(
    Import, FormatFile,
    ::testing::Values(
        SFormatFile{"Vortex", "modelled_series/vortex.txt", EFileTypes::VORTEX, kByLabels, false, 6,
                    {{"M(m/s)", T::HWS, S::MEAN, 100.0f, U::METRES_PER_SECOND, 5.1f, 10.1f}},
                    {}}),
    [](const ::testing::TestParamInfo<SFormatFile>& info) { return info.param.name; });

}  // namespace
