// Combining the sensors of the generic mast file (two anemometers at each
// of three heights, three vanes, each with SD columns) through the dataset
// changer, as the revise dialogs fill the settings, and undoing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

// Combines the demo mast's sensors with the default settings and checks the columns this adds to
// the frame. Apply runs the change through a dataset changer and returns the new column IDs, which
// the tests then read back through Frame() and Values(). The anemometer test also undoes the
// change and checks that the frame is as before.
class ImportedMastCombine : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::AddDemoMasts(m_workbook);
    m_pDataset = m_workbook.FindDataset("mast_10min_demo");
  }
  CDataFrame& Frame() { return *m_pDataset->m_pDataFrame; }
  // The ID must name an existing column. The reference is into that column, so it must not be used
  // once the column is gone, for instance after an undo.
  const std::vector<float>& Values(const std::string& id) { return Frame().FindColumnByID(id)->GetValues(); }
  std::vector<std::string> Apply(IModSettings& settings) {
    const std::shared_ptr<IModResults> results = CDatasetChanger(*m_pDataset).ApplyModification(settings, {});
    // A change that yields no results gives an empty list, which fails the callers' checks on the
    // IDs. Results of another type make the reference cast throw.
    return results != nullptr ? dynamic_cast<const CModResultsNewDataColumns&>(*results).GetColumnIDs(0, 0)
                              : std::vector<std::string>{};
  }

  CWorkbook m_workbook;
  CDataset* m_pDataset = nullptr;
};

TEST_F(ImportedMastCombine, EachHeightsPairAveragedWithItsStatisticsAndUndone) {
  CModSettingsCombineAnemometers settings;
  settings.m_idDataset = m_pDataset->m_sDatasetID;
  settings.SetDefaultsFromDataFrame(Frame());
  ASSERT_EQ(settings.m_aSensorPairs.size(), 3u);
  const std::size_t columnsBefore = Frame().GetColumns().size();
  const std::vector<std::string> made = Apply(settings);
  // Three heights, each with a mean, an SD and a maximum, make 3 * 3 = 9 columns.
  ASSERT_EQ(made.size(), 9u);
  for (const char* height : {"80m", "60m", "40m"}) {
    const std::string mean = std::string("Speed ") + height + " cmb";
    for (const std::string& id : {mean, mean + " SD", mean + " Max"}) {
      EXPECT_NE(std::find(made.begin(), made.end(), id), made.end()) << id;
    }
  }
  // Where both anemometers read, the combined speed is their mean.
  const std::vector<float>& north = Values("Spd80mN");
  const std::vector<float>& south = Values("Spd80mS");
  const std::vector<float>& combined = Values("Speed 80m cmb");
  std::size_t compared = 0;
  for (std::size_t i = 0; i < combined.size(); ++i) {
    if (north[i] != MissingValue && south[i] != MissingValue) {
      EXPECT_NEAR(combined[i], (north[i] + south[i]) / 2.0f, 1e-4f) << i;
      ++compared;
    }
  }
  // Shows that the loop really compared values; with no shared readings it would pass without
  // testing anything.
  EXPECT_GT(compared, 100u);
  // The source columns are hidden and not removed, which is why their values could still be read
  // above.
  EXPECT_EQ(Frame().FindColumnByID("Spd80mN")->GetVisibility(), EColumnVisibility::HIDDEN);
  ASSERT_TRUE(CDatasetChanger(*m_pDataset).UndoLastRevision());
  // The references taken above are not used from here on, since the undo removes the combined
  // column.
  EXPECT_EQ(Frame().GetColumns().size(), columnsBefore);
  EXPECT_EQ(Frame().FindColumnByID("Speed 80m cmb"), nullptr);
  EXPECT_NE(Frame().FindColumnByID("Spd80mN")->GetVisibility(), EColumnVisibility::HIDDEN);
}

TEST_F(ImportedMastCombine, TheVanesGiveOneDirectionAndOneSD) {
  CModSettingsCombineDirectionSensors settings;
  settings.m_idDataset = m_pDataset->m_sDatasetID;
  settings.SetDefaultsFromDataFrame(Frame());
  ASSERT_EQ(settings.m_asColumnIDs.size(), 3u);
  // Taken before Apply, which receives the settings by non-const reference.
  const std::string name = settings.m_sNewColumnName;
  EXPECT_EQ(Apply(settings), (std::vector<std::string>{name, name + " SD"}));
  // The first vane wherever it reads.
  const std::vector<float>& first = Values(settings.m_asColumnIDs.front());
  const std::vector<float>& combined = Values(name);
  for (std::size_t i = 0; i < combined.size(); ++i) {
    if (first[i] != MissingValue) {
      // The vanes are not averaged: with the first at 350 and another at 10 the result is 350.
      // Steps where the first vane is missing are not checked here.
      EXPECT_FLOAT_EQ(combined[i], first[i]) << i;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
