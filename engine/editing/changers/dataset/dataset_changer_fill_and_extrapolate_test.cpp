// The runners of gap filling and vertical extrapolation on a small dataset:
// what foreign settings get, and when the database link goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer_test_fixture.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_test_helpers.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CTestModSettings;

class FillAndExtrapolateRunnerTest : public testing::DatasetChangerTest {
 protected:
  // A database link that stores everything but what the switch names.
  void ConnectWithout(std::int32_t databaseSwitch) {
    SDatasetDatabaseLink link;
    link.m_iDatabaseInterfaceRevision = 8;
    if (databaseSwitch >= 0) {
      link.m_abDatabasePermissions[static_cast<std::size_t>(databaseSwitch)] = false;
    }
    CDatasetChanger(m_dataset).SetDatabaseLink(link);
  }
  // The settings, or settings of their kind of another class, applied for
  // the dataset.
  std::shared_ptr<IModResults> ApplyOwnOrForeign(IModSettings& own, bool ownClass, const char* datasetID) {
    CTestModSettings foreign(own.GetKind());
    IModSettings& settings = ownClass ? own : foreign;
    settings.m_idDataset = datasetID;
    return Apply(settings);
  }
  bool Reported(const std::string& text) const {
    const std::vector<std::string>& texts = m_pReceiver->m_asTexts;
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

// Settings of another class or dataset give results naming the settings'
// dataset and the frame's nickname, and nothing else. A fill that ends
// drops a link that cannot store changed values, even when there was
// nothing to fill; one that stops at a range off the grid never does.
TEST_F(FillAndExtrapolateRunnerTest, GapFillingResultsAndTheDatabaseLink) {
  struct SCase {
    const char* m_sName;
    bool m_bOwnClass;
    const char* m_sDatasetID;
    bool m_bOffTheGrid;
    std::int32_t m_iSwitchOff;  // -1: every switch on
    bool m_bRuns;
    bool m_bConnectedAfter;
  };
  const SCase cases[] = {
      {"another class", false, "DS1", false, DATABASE_SWITCH_DATA_VALUES, false, true},
      {"another dataset", true, "DS2", false, DATABASE_SWITCH_DATA_VALUES, false, true},
      {"ended, values not stored", true, "DS1", false, DATABASE_SWITCH_DATA_VALUES, true, false},
      {"ended, values stored", true, "DS1", false, DATABASE_SWITCH_NEW_COLUMNS, true, true},
      {"off the grid, values not stored", true, "DS1", true, DATABASE_SWITCH_DATA_VALUES, true, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    m_pReceiver = std::make_shared<testing::CStatusReceiver>();
    ConnectWithout(c.m_iSwitchOff);
    CModSettingsReconstruction own;
    own.m_asColumnsToReconstruct = {"S1"};
    if (c.m_bOffTheGrid) {
      own.m_dateRange = COptionalDateRange(CDateRange(testing_support::T("2020-01-01T00:05:00"),
                                                      testing_support::T("2020-01-01T00:35:00")));
    }
    const std::shared_ptr<IModResults> results = ApplyOwnOrForeign(own, c.m_bOwnClass, c.m_sDatasetID);
    ASSERT_NE(results, nullptr);
    const auto* filled = dynamic_cast<const CModResultsReconstruction*>(results.get());
    ASSERT_NE(filled, nullptr);
    EXPECT_EQ(filled->m_dataset.m_sDatasetID, c.m_sDatasetID);
    EXPECT_EQ(filled->m_dataset.m_sNickname, "DS1");
    // A fill that ends records each target, filled or not.
    const bool recorded = c.m_bRuns && !c.m_bOffTheGrid;
    EXPECT_EQ(filled->HasEffect(), recorded);
    EXPECT_EQ(Reported("Filling gaps..."), c.m_bRuns);
    EXPECT_EQ(m_dataset.m_pDatabaseLink != nullptr, c.m_bConnectedAfter);
    ASSERT_EQ(Revisions(), recorded ? 1u : 0u);
    if (recorded) {
      ASSERT_TRUE(Undo());
    }
  }
}

// Settings of another class or dataset make nothing. A run prepares the
// calculated columns whether or not it made a column; only a column made
// drops a link that cannot store new columns.
TEST_F(FillAndExtrapolateRunnerTest, VerticalExtrapolationColumnsAndTheDatabaseLink) {
  struct SCase {
    const char* m_sName;
    bool m_bOwnClass;
    const char* m_sDatasetID;
    bool m_bWithSpeeds;
    std::int32_t m_iSwitchOff;
    std::size_t m_nColumnsMade;
    bool m_bConnectedAfter;
  };
  const SCase cases[] = {
      {"another class", false, "DS1", true, DATABASE_SWITCH_NEW_COLUMNS, 0, true},
      {"another dataset", true, "DS2", true, DATABASE_SWITCH_NEW_COLUMNS, 0, true},
      {"nothing to work from", true, "DS1", false, DATABASE_SWITCH_NEW_COLUMNS, 0, true},
      {"made, new columns not stored", true, "DS1", true, DATABASE_SWITCH_NEW_COLUMNS, 1, false},
      {"made, new columns stored", true, "DS1", true, DATABASE_SWITCH_DATA_VALUES, 1, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    m_pReceiver = std::make_shared<testing::CStatusReceiver>();
    ConnectWithout(c.m_iSwitchOff);
    CModSettingsVerticalExtrapolation own;
    own.SetRequestedHeights({40.0f});
    own.synthesize_direction_data = false;
    own.synthesize_temperature_data = false;
    own.synthesize_speed_data = c.m_bWithSpeeds;
    testing::SetConstantSource(own.speed_settings, {"S1", "S2"}, "S2", 0.2f);
    const std::shared_ptr<IModResults> results = ApplyOwnOrForeign(own, c.m_bOwnClass, c.m_sDatasetID);
    ASSERT_NE(results, nullptr);
    const auto* made = dynamic_cast<const CModResultsNewDataColumns*>(results.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_aResults.size(), c.m_nColumnsMade);
    for (const auto& entry : made->m_aResults) {
      EXPECT_NE(m_dataset.m_pDataFrame->FindColumnByID(entry.m_idColumn), nullptr) << entry.m_idColumn;
    }
    const bool runs = c.m_bOwnClass && std::string(c.m_sDatasetID) == "DS1";
    EXPECT_EQ(Reported("Preparing calculated columns for `DS1`..."), runs);
    EXPECT_EQ(m_dataset.m_pDatabaseLink != nullptr, c.m_bConnectedAfter);
    ASSERT_EQ(Revisions(), c.m_nColumnsMade > 0 ? 1u : 0u);
    if (Revisions() > 0) {
      ASSERT_TRUE(Undo());
    }
  }
}

// An extrapolation can be a session: the closing step that repeats the
// settings answers the session's results without running again, leaves
// one revision, and its undo takes the columns away.
TEST_F(FillAndExtrapolateRunnerTest, AnExtrapolationSessionIsOneRevision) {
  CModSettingsVerticalExtrapolation settings;
  settings.SetRequestedHeights({40.0f});
  settings.synthesize_direction_data = false;
  settings.synthesize_temperature_data = false;
  testing::SetConstantSource(settings.speed_settings, {"S1", "S2"}, "S2", 0.2f);
  settings.m_idDataset = "DS1";
  settings.m_sSessionTag = "preview";
  const std::shared_ptr<IModResults> first = Apply(settings);
  ASSERT_NE(first, nullptr);
  const std::vector<std::string> made = dynamic_cast<const CModResultsNewDataColumns&>(*first).GetColumnIDs(0, 0);
  ASSERT_EQ(made.size(), 1u);
  const std::size_t columns = m_dataset.m_pDataFrame->GetColumns().size();

  settings.m_iSessionStep = kSessionStepClose;
  const std::shared_ptr<IModResults> closing = Apply(settings);
  ASSERT_NE(closing, nullptr);
  EXPECT_EQ(dynamic_cast<const CModResultsNewDataColumns&>(*closing).GetColumnIDs(0, 0), made);
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumns().size(), columns);
  ASSERT_EQ(Revisions(), 1u);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(m_dataset.m_pDataFrame->FindColumnByID(made.front()), nullptr);
  EXPECT_EQ(m_dataset.m_pDataFrame->GetColumnIDs(), (std::vector<std::string>{"S1", "S2"}));
}

}  // namespace
}  // namespace aeolyx_engine_lib
