// One deletion over several datasets: elements, previews, settings files.

#include "engine/editing/modifications/values/workbook_settings_delete_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

// Gives each test a new in-memory workbook with three ten-step datasets and a temporary folder for
// settings files. gtest builds the fixture anew per test, so a test may erase datasets without
// affecting the others.
class WorkbookSettingsDeleteDataTest : public ::testing::Test {
 protected:
  WorkbookSettingsDeleteDataTest() {
    // This order becomes the workbook's order, which the tests rely on when they address elements
    // by index: Mast 0, Lidar 1, Reference 2.
    for (const char* id : {"Mast", "Lidar", "Reference"}) {
      auto dataset = std::make_unique<CDataset>();
      dataset->m_sDatasetID = id;
      dataset->m_pWorkbook = &m_workbook;
      CDataFrame& frame = *dataset->m_pDataFrame;
      frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = std::string(id) + " nick";
      // The ten steps of ten minutes stand at 00:00, 00:10 and so on up to 01:30; the step counts
      // expected from the previews follow from this grid.
      testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 10);
      testing::AddColumn(frame, "A", 3, 1, 10.0f);
      testing::AddColumn(frame, "B", 3, 1, 20.0f);
      m_workbook.m_apDatasets.push_back(std::move(dataset));
    }
  }

  // Joins without adding a separator, so the folder's path has to end with one for the file to
  // land inside the folder.
  std::string Path(const char* name) const { return m_folder.GetPath() + name; }

  testing::CScopedPreferences m_preferences;
  CWorkbook m_workbook;
  file_functions::CTemporaryFolder m_folder{"delete-settings"};
};

TEST_F(WorkbookSettingsDeleteDataTest, ElementsFollowTheWorkbookOrder) {
  CWorkbookSettingsDeleteData settings;
  EXPECT_EQ(settings.GetModificationKind(), 0);
  EXPECT_FALSE(settings.GetDateRange().GetStart().IsValid());
  // The keys are not in workbook order, name a dataset that does not exist and split Reference
  // over two places. The result puts Mast first, drops Gone and gathers Reference's columns as B,
  // A, the order of its keys rather than the alphabetical one.
  settings.SetColumns(&m_workbook, {TriKey("Reference", "", "B"), TriKey("Mast", "", "A"), TriKey("Gone", "", "A"),
                                    TriKey("Reference", "", "A")});
  EXPECT_EQ(settings.GetDatasetIDs(), (std::vector<std::string>{"Mast", "Reference"}));
  EXPECT_EQ(settings.GetColumnKeys(), (std::vector<TriKey>{TriKey("Mast", "", "A"), TriKey("Reference", "", "B"),
                                                           TriKey("Reference", "", "A")}));
  EXPECT_EQ(settings.GetModificationKind(), MOD_KIND_DELETE_DATA);
  EXPECT_FALSE(settings.SetDatasets({"Mast", "Reference"}));  // the same datasets: the columns stay
  EXPECT_EQ(settings.GetColumnKeys().size(), 3u);
  // A different list replaces the elements by default ones, so Reference loses the columns it had
  // although it was among the old datasets.
  EXPECT_TRUE(settings.SetDatasets({"Reference"}));
  EXPECT_TRUE(settings.GetColumnKeys().empty());

  settings.SetSessionStep(4);
  ASSERT_EQ(settings.GetModSettings().size(), 1u);
  EXPECT_EQ(settings.GetModSettings().front()->m_iSessionStep, 4);

  settings.SetColumns(nullptr, {TriKey("Mast", "", "A")});
  EXPECT_TRUE(settings.m_aSettings.empty());
}

TEST_F(WorkbookSettingsDeleteDataTest, PreviewsNameTheShortenedDatasets) {
  CWorkbookSettingsDeleteData settings;
  settings.SetColumns(&m_workbook, {TriKey("Mast", "", "A"), TriKey("Mast", "", "B"), TriKey("Lidar", "", "A"),
                                    TriKey("Lidar", "", "B"), TriKey("Reference", "", "A")});
  // Every element starts with the range 00:00 to 00:30. It takes out the steps at 00:00, 00:10 and
  // 00:20 and spares the one at 00:30, hence the 3 steps expected for Mast.
  for (CModSettingsDeleteData& element : settings.m_aSettings) {
    element.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
    element.m_dateRange = CDateRange(T("2020-01-01T00:00"), T("2020-01-01T00:30"));
  }
  // The Lidar dataset keeps only its first step: its end is cut.
  settings.m_aSettings[1].m_dateRange = CDateRange(T("2020-01-01T00:10"), T("2020-01-01T02:00"));
  // Index 2 is Reference. Its element stays in the settings, so three elements yield two previews.
  m_workbook.m_apDatasets.erase(m_workbook.m_apDatasets.begin() + 2);  // no preview without a dataset
  const CWorkbookSettingsDeleteData::CPreviewOfEffects previews = settings.GetPreviewOfEffects(&m_workbook);
  ASSERT_EQ(previews.m_aPreviews.size(), 2u);
  using SNamed = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(previews.GetDatasetsShortenedAtStart(), (SNamed{{"Mast", "Mast nick"}}));
  EXPECT_EQ(previews.GetDatasetsShortenedAtEnd(), (SNamed{{"Lidar", "Lidar nick"}}));
  EXPECT_EQ(previews.m_aPreviews[0].m_nStepsRemovedAtStart, 3u);
  // Just the step at 00:00 lies before Lidar's range, so 9 of 10 steps go; the range may end after
  // the last step.
  EXPECT_EQ(previews.m_aPreviews[1].m_nStepsRemovedAtEnd, 9u);
  EXPECT_TRUE(settings.GetPreviewOfEffects(nullptr).m_aPreviews.empty());
}

TEST_F(WorkbookSettingsDeleteDataTest, SettingsFilesRoundTripInXmlAndJson) {
  for (const char* name : {"delete.xml", "delete.json"}) {
    CWorkbookSettingsDeleteData settings;
    settings.SetColumns(&m_workbook, {TriKey("Mast", "", "A"), TriKey("Lidar", "", "B")});
    // The shared settings are set on all elements because the file keeps one copy, taken from the
    // first; LoadFromFile then gives it to each rebuilt element.
    for (CModSettingsDeleteData& element : settings.m_aSettings) {
      element.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
      element.m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
      element.m_asFlagIDs = {"Icing"};
      element.m_dateRange = CDateRange(T("2020-01-01T00:00"), T("2020-01-01T00:30"));
    }
    ASSERT_TRUE(settings.SaveToFile(Path(name))) << name;

    CWorkbookSettingsDeleteData read;
    ASSERT_TRUE(read.LoadFromFile(&m_workbook, Path(name))) << name;
    EXPECT_EQ(read.GetDatasetIDs(), (std::vector<std::string>{"Mast", "Lidar"}));
    EXPECT_EQ(read.GetColumnKeys(), settings.GetColumnKeys());
    for (const CModSettingsDeleteData& element : read.m_aSettings) {
      EXPECT_EQ(element.m_eDeleteMechanism, EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE) << name;
      EXPECT_EQ(element.m_eDeleteMode, EDeleteMode::DELETE_FLAGGED_SEGMENTS);
      EXPECT_EQ(element.m_asFlagIDs, std::set<std::string>{"Icing"});
      EXPECT_EQ(element.m_dateRange, settings.GetDateRange());
    }

    // With flags ignored the file's flags are not taken over.
    settings.ClearFlagSelection();
    // The flag goes back on element 0 because its text form is what SaveToFile writes. The object
    // named read still holds Icing from the first load, so the empty set below also shows that
    // loading replaces old flags.
    settings.m_aSettings[0].m_asFlagIDs = {"Icing"};
    ASSERT_TRUE(settings.SaveToFile(Path(name)));
    ASSERT_TRUE(read.LoadFromFile(&m_workbook, Path(name)));
    for (const CModSettingsDeleteData& element : read.m_aSettings) {
      EXPECT_EQ(element.m_eDeleteMode, EDeleteMode::IGNORE_FLAGS);
      EXPECT_TRUE(element.m_asFlagIDs.empty()) << name;
    }
  }
}

TEST_F(WorkbookSettingsDeleteDataTest, FilesWithoutSettingsOrElements) {
  CWorkbookSettingsDeleteData settings;
  EXPECT_FALSE(settings.SaveToFile(Path("empty.xml")));  // nothing to save: no file
  EXPECT_FALSE(file_functions::FileExists(Path("empty.xml")));
  EXPECT_FALSE(settings.LoadFromFile(&m_workbook, Path("missing.xml")));

  settings.SetColumns(&m_workbook, {TriKey("Mast", "", "A")});
  {
    // The inner block closes both streams at its end, which flushes them before LoadFromFile opens
    // the files.
    std::ofstream other(Path("other.xml"));
    other << "<?xml version=\"1.0\"?>\n<virarurar><something_else>1</something_else></virarurar>\n";
    std::ofstream json(Path("other.json"));
    json << "{\"something_else\": 1}\n";
  }
  for (const char* name : {"other.xml", "other.json"}) {
    // Filled again on each pass, because the previous load left no elements and the emptiness
    // check would otherwise prove nothing.
    settings.SetColumns(&m_workbook, {TriKey("Mast", "", "A")});
    EXPECT_TRUE(settings.LoadFromFile(&m_workbook, Path(name))) << name;
    EXPECT_TRUE(settings.m_aSettings.empty()) << name;
  }

  // A file that names an unknown mechanism is refused and changes nothing.
  {
    std::ofstream bad(Path("bad.json"));
    bad << "{\"delete_data_settings\": {\"delete_mechanism\": \"DELETE_ALL\", \"delete_mode\": \"IGNORE_FLAGS\","
           " \"columns\": []}}\n";
  }
  // The element must exist before the load: had the file been accepted, its empty column list
  // would have left none, so finding Mast afterwards shows that nothing was changed.
  settings.SetColumns(&m_workbook, {TriKey("Mast", "", "A")});
  EXPECT_THROW(settings.LoadFromFile(&m_workbook, Path("bad.json")), callbacks::general_exception);
  EXPECT_EQ(settings.GetDatasetIDs(), std::vector<std::string>{"Mast"});
}

}  // namespace
}  // namespace aeolyx_engine_lib
