// Calculated columns of every kind on a dataset imported from a real logger
// file (north and south anemometers at three heights, vanes, temperature,
// humidity and pressure): their values, and the same values, statuses and
// definitions after the workbook is saved, reopened and recalculated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_dew_point.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/time/calculated_column_definition_date_time.h"
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/numbers/dew_point.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CScratchFolder;
using testing::TestDataPath;
using testing::TestProgramHeader;

class MastFileCalculatedColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    CDataset* dataset = m_workbook.FindDataset("mast_10min_demo");
    ASSERT_NE(dataset, nullptr);
    m_pFrame = dataset->m_pDataFrame.get();
  }
  static CModSettingsConfigChange AddingColumn(const std::string& id,
                                               std::unique_ptr<CCalculatedColumnDefinition> definition) {
    CModSettingsConfigChange settings;
    settings.m_idDataset = "mast_10min_demo";
    settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
    SColumnEdit edit;
    edit.m_idNew = id;
    edit.m_pDefinition = std::move(definition);
    settings.m_aColumnEdits.push_back(std::move(edit));
    return settings;
  }
  // Adds the column as the calculated-column dialog does.
  void Add(const std::string& id, std::unique_ptr<CCalculatedColumnDefinition> definition) {
    CDataFrameChangerComplete changer(*m_pFrame);
    ASSERT_TRUE(changer.AddCalculatedColumnFromConfigChange(AddingColumn(id, std::move(definition)))) << id;
  }
  // Adds the column as a recorded change of the dataset.
  void AddAsRevision(const std::string& id, std::unique_ptr<CCalculatedColumnDefinition> definition) {
    CModSettingsConfigChange settings = AddingColumn(id, std::move(definition));
    ASSERT_NE(CWorkbookChanger(m_workbook).ModifyDataset(settings, {}), nullptr) << id;
  }
  // The column IDs of the frame once the workbook is saved and reopened.
  std::vector<std::string> ReopenedColumnIDs() const {
    CScratchFolder folder;
    const std::string path = folder.File("mast.aeolyx");
    EXPECT_TRUE(SWorkbookSaver().SaveWorkbook(path, m_workbook, TestProgramHeader()));
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
    return reopened != nullptr ? reopened->FindDataset("mast_10min_demo")->m_pDataFrame->GetColumnIDs()
                               : std::vector<std::string>{};
  }
  static void Recalculate(CDataFrame& frame) {
    CDataFrameChangerDoNothingOnDestruction changer(frame);
    changer.InvalidateCalculatedColumns();
    changer.RecalculateCalculatedColumns();
  }
  const std::vector<float>& Values(const std::string& id) const {
    return m_pFrame->FindColumnByID(id)->GetValues();
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

template <typename TDefinition, typename... TArgs>
std::unique_ptr<TDefinition> Make(TArgs... args) {
  return std::make_unique<TDefinition>(args...);
}

TEST_F(MastFileCalculatedColumns, EveryKindCalculatedSavedReopenedAndRecalculated) {
  auto average = Make<CCalculatedColumnDefinitionCombineColumns>(300);
  average->SetPrimaryAndBackupColumns("Spd80mN", "Spd80mS");
  Add("Avg80", std::move(average));
  auto backup = Make<CCalculatedColumnDefinitionCombineColumns>(302);
  backup->SetPrimaryAndBackupColumns("Spd80mN", "Spd80mS");
  Add("PB80", std::move(backup));
  auto median = Make<CCalculatedColumnDefinitionCombineColumns>(301);
  median->SetCombinedColumns({"Spd80mN", "Spd60mN", "Spd40mN", "Spd80mS"});
  Add("Median", std::move(median));
  auto veer = Make<CCalculatedColumnDefinitionCombineColumns>(306);
  veer->SetPrimaryAndBackupColumns("Dir78mS", "Dir38mS");
  Add("Veer", std::move(veer));
  auto dewPoint = Make<CCalculatedColumnDefinitionDewPoint>();
  dewPoint->InitialiseForDataFrame(*m_pFrame);
  Add("DewPoint", std::move(dewPoint));
  auto moving = Make<CCalculatedColumnDefinitionMovingAverage>();
  moving->SetFirstSourceColumnID("Spd80mN");
  moving->m_eAlignment = 0;
  Add("Moving", std::move(moving));
  auto daily = Make<CCalculatedColumnDefinitionAccumulation>();
  daily->SetFirstSourceColumnID("Spd80mN");
  Add("DailySum", std::move(daily));
  auto turn = Make<CCalculatedColumnDefinitionFirstDifference>();
  turn->SetFirstSourceColumnID("Dir78mS");
  Add("Turn", std::move(turn));
  auto polynomial = Make<CCalculatedColumnDefinitionPolynomialFunction>();
  polynomial->SetFirstSourceColumnID("Avg80");  // a calculated input
  polynomial->m_afCoefficients = {0.5f, 2.0f};
  Add("Poly", std::move(polynomial));
  auto curve = Make<CCalculatedColumnDefinitionPiecewiseLinearFunction>();
  curve->SetFirstSourceColumnID("Spd80mN");
  curve->SetPoints({3.0f, 12.0f, 25.0f}, {0.0f, 2000.0f, 2000.0f});
  Add("Power", std::move(curve));
  // The sun's place in the sky needs the site.
  m_pFrame->GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(55.5, -8.25);
  Add("Zenith", Make<CCalculatedColumnDefinitionSolarVariables>(3004));
  Add("Hour", Make<CCalculatedColumnDefinitionDateTime>(500));
  Recalculate(*m_pFrame);

  // The values against the inputs, step by step.
  const std::vector<float>& north = Values("Spd80mN");
  const std::vector<float>& south = Values("Spd80mS");
  const std::size_t steps = north.size();
  ASSERT_GT(steps, 100u);
  double daySum = 0.0;
  std::int32_t day = -1;
  for (std::size_t i = 0; i < steps; ++i) {
    SCOPED_TRACE(i);
    const float n = north[i];
    const float s = south[i];
    const bool hasNorth = n != MissingValue;
    const bool hasSouth = s != MissingValue;
    const float expectedAverage = hasNorth && hasSouth ? (n + s) / 2.0f : hasNorth ? n : hasSouth ? s : MissingValue;
    EXPECT_FLOAT_EQ(Values("Avg80")[i], expectedAverage);
    EXPECT_EQ(Values("PB80")[i], hasNorth ? n : s);
    const float t = Values("T2m")[i];
    const float rh = Values("RH2m")[i];
    if (t != MissingValue && rh != MissingValue) {
      EXPECT_FLOAT_EQ(Values("DewPoint")[i], utilities::CalculateDewPoint(t, rh));
    }
    // A trailing window of 9 steps that needs 7 of them valid (75 %).
    double sum = 0.0;
    int valid = 0;
    for (std::size_t k = i >= 8 ? i - 8 : 0; i >= 8 && k <= i; ++k) {
      sum += north[k] != MissingValue ? north[k] : 0.0;
      valid += north[k] != MissingValue ? 1 : 0;
    }
    if (valid >= 7) {
      EXPECT_NEAR(Values("Moving")[i], sum / valid, 1e-4);
    } else {
      EXPECT_EQ(Values("Moving")[i], MissingValue);
    }
    const SDateTime centre = m_pFrame->GetRecordCentreTime(static_cast<std::int64_t>(i));
    const std::int32_t today = date_time_functions::TicksToCalendarFields(centre.GetTicks()).tm_mday;
    const double contribution = hasNorth ? n : 0.0;
    daySum = today == day ? daySum + contribution : contribution;
    day = today;
    EXPECT_NEAR(Values("DailySum")[i], daySum, 1e-3);
  }
  // Humidity of 100 % at the first step: the dew point is the temperature.
  ASSERT_EQ(Values("RH2m")[0], 100.0f);
  EXPECT_NEAR(Values("DewPoint")[0], Values("T2m")[0], 1e-5f);
  EXPECT_FLOAT_EQ(Values("Poly")[0], 0.5f + 2.0f * Values("Avg80")[0]);

  // Saved, reopened: every definition and value; recalculated: the same
  // values and statuses again.
  CScratchFolder folder;
  const std::string path = folder.File("mast.aeolyx");
  SWorkbookSaver saver;
  ASSERT_TRUE(saver.SaveWorkbook(path, m_workbook, TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  CDataFrame& frame = *reopened->FindDataset("mast_10min_demo")->m_pDataFrame;
  // Every column in the order it was saved in (the columns added here after
  // the automatic ones of the import), its definition, flags and values.
  ASSERT_EQ(frame.GetColumnIDs(), m_pFrame->GetColumnIDs());
  for (const CDataColumn* written : m_pFrame->GetColumns()) {
    SCOPED_TRACE(written->GetID());
    const CDataColumn* read = frame.FindColumnByID(written->GetID());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(*read == *written);
    EXPECT_TRUE(read->GetFlaggedSegments() == written->GetFlaggedSegments());
    EXPECT_EQ(read->GetValues(), written->GetValues());
  }

  Recalculate(frame);
  for (const auto& slot : m_pFrame->GetColumnSlots()) {
    if (!slot->IsCalculated()) {
      continue;
    }
    SCOPED_TRACE(slot->GetID());
    const CDataColumn* read = frame.FindColumnByID(slot->GetID());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->GetCalculator()->GetDefinition()->IsEqual(*slot->GetCalculator()->GetDefinition(), true));
    EXPECT_EQ(read->GetCalculator()->IsUpToDate(), slot->GetCalculator()->IsUpToDate());
    EXPECT_TRUE(read->GetCalculator()->IsUpToDate());
    EXPECT_EQ(read->GetValues(), slot->GetValues());
  }
}

// The columns keep their order when the workbook is saved and reopened and
// when a change is undone, whether the user's calculated column came after
// the automatic columns of the import (added by the frame's changer) or
// before them (a recorded change groups the calculated columns ahead of the
// automatic ones).
TEST_F(MastFileCalculatedColumns, ColumnsKeepTheirOrderThroughReopeningAndUndo) {
  auto average = Make<CCalculatedColumnDefinitionCombineColumns>(300);
  average->SetPrimaryAndBackupColumns("Spd80mN", "Spd80mS");
  Add("Avg80", std::move(average));
  const std::vector<std::string> addedLast = m_pFrame->GetColumnIDs();
  ASSERT_EQ(addedLast.back(), "Avg80");
  EXPECT_EQ(ReopenedColumnIDs(), addedLast);

  auto backup = Make<CCalculatedColumnDefinitionCombineColumns>(302);
  backup->SetPrimaryAndBackupColumns("Spd80mN", "Spd80mS");
  AddAsRevision("PB80", std::move(backup));
  const std::vector<std::string> grouped = m_pFrame->GetColumnIDs();
  const auto position = [&grouped](const char* id) {
    return std::find(grouped.begin(), grouped.end(), id) - grouped.begin();
  };
  ASSERT_LT(position("Avg80"), position("Air Density"));
  ASSERT_LT(position("PB80"), position("Air Density"));
  EXPECT_EQ(ReopenedColumnIDs(), grouped);

  ASSERT_TRUE(CWorkbookChanger(m_workbook).UndoLastRevision("mast_10min_demo"));
  EXPECT_EQ(m_pFrame->GetColumnIDs(), addedLast);
  EXPECT_EQ(ReopenedColumnIDs(), addedLast);
}

}  // namespace
}  // namespace aeolyx_engine_lib
