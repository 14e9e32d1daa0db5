#include "ui/analysis/turbulence_predicted_ti_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_datasets.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaNormalTurbulenceModelByDayAndHour;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::MissingValue;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;
namespace engine_testing = aeolyx_engine_lib::testing;

constexpr std::uint64_t kHoursOf2020 = 366 * 24;

// A leap year of hourly steps: a speed whose TI follows the season, so
// that neighbouring days fit other models, and a second speed without TI.
// The TI is missing at step 100.
class PredictedTIExport : public ::testing::Test {
 protected:
  void SetUp() override {
    aeolyx_engine_lib::CDataset& dataset = engine_testing::AddDataset(m_workbook, "Mast", nullptr, 0);
    m_pFrame = dataset.m_pDataFrame.get();
    engine_testing::SetGrid(*m_pFrame, "2020-01-01T00:00:00Z", 6 * engine_testing::kTenMinutes, kHoursOf2020);
    CDataColumn& speed = engine_testing::AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
    speed.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_iUnits =
        ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
    CDataColumn& ti = engine_testing::AddColumn(*m_pFrame, "TI80", ToCode(EMeasurementType::TI), 1, 80.0f);
    CDataColumn& other = engine_testing::AddColumn(*m_pFrame, "WS2", ToCode(EMeasurementType::HWS), 1, 40.0f);
    std::vector<float>& v = speed.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    std::vector<float>& t = ti.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    for (std::size_t k = 0; k < kHoursOf2020; ++k) {
      const double x = 7.0 + 4.0 * std::sin(0.37 * static_cast<double>(k));
      const double season = 0.04 * std::sin(2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(kHoursOf2020));
      v[k] = static_cast<float>(x);
      t[k] = static_cast<float>(0.08 + season + 0.35 / x + 0.015 * std::sin(1.7 * static_cast<double>(k)));
    }
    t[100] = MissingValue;
    other.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey()) = v;
    engine_testing::Link(speed, ti, aeolyx_engine_lib::LINK_TO_TI);
    m_akSpeeds = {speed.GetTriKey(), other.GetTriKey()};
    // The fit sees the faster steps only.
    m_fitFilter = std::make_unique<CFilterCriteria>(*m_pFrame);
    aeolyx_engine_lib::CFilterCriterionData faster;
    faster.m_kColumn = speed.GetTriKey();
    faster.m_iComparison = aeolyx_engine_lib::CFilterCriterionData::AT_LEAST;
    faster.m_fFirstLimit = 6.0f;
    m_fitFilter->m_aDataCriteria.push_back(faster);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  std::vector<TriKey> m_akSpeeds;
  std::unique_ptr<CFilterCriteria> m_fitFilter;
};

// The model fitted under the user's filter predicts at every step of the
// default filter, 29 February from 28 February's models and 31 December
// of the leap year from day 365; the speed without TI gets no columns.
TEST_F(PredictedTIExport, PredictsEveryDefaultStepFromTheModelFittedUnderTheUsersFilter) {
  CWorkbook target;
  ASSERT_EQ(BuildPredictedTIWorkbook(m_workbook, "Mast", m_akSpeeds, *m_fitFilter, target, {}),
            EPredictedTIOutcome::BUILT);
  ASSERT_EQ(target.m_apDatasets.size(), 1u);
  const CDataFrame& copy = *target.m_apDatasets.front()->m_pDataFrame;
  EXPECT_EQ(copy.GetNumberOfTimeSteps(), m_pFrame->GetNumberOfTimeSteps());
  std::vector<std::string> ids;
  for (const CDataColumn* pColumn : copy.GetColumns()) {
    ids.push_back(pColumn->GetID());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"WS", "TI80", "WS2", "TI80_PredMeanTI", "TI80_PredTI"}));
  const CDataColumn& means = *copy.FindColumnByID("TI80_PredMeanTI");
  const CDataColumn& predictions = *copy.FindColumnByID("TI80_PredTI");
  EXPECT_EQ(means.GetType(), ToCode(EMeasurementType::OTHER));

  CVizadivaNormalTurbulenceModelByDayAndHour model;
  ASSERT_TRUE(model.GenerateWithFilter(*m_pFrame, "WS", "TI80", *m_fitFilter));
  CVizadivaNormalTurbulenceModelByDayAndHour unfiltered;
  ASSERT_TRUE(unfiltered.GenerateWithFilter(*m_pFrame, "WS", "TI80", CFilterCriteria(*m_pFrame)));
  const struct {
    const char* name;
    std::size_t dayOfYear;  // from 1, as the calendar counts 2020
    std::uint64_t modelDay;  // from 1, as the table counts
  } cases[] = {
      {"27 February", 58, 58}, {"28 February", 59, 59}, {"29 February", 60, 59},
      {"1 March", 61, 60},     {"31 December", 366, 365},
  };
  const std::vector<float>& speeds = m_pFrame->FindColumnByID("WS")->GetValues();
  for (const auto& c : cases) {
    for (const std::uint64_t hour : {0u, 13u, 23u}) {
      const std::size_t step = (c.dayOfYear - 1) * 24 + hour;
      const std::size_t slot = (c.modelDay - 1) * 24 + hour;
      const float speed = speeds[step];
      EXPECT_FLOAT_EQ(means.GetValues()[step], model.m_aModels[slot].GetMeanTI(speed)) << c.name << " " << hour;
      EXPECT_FLOAT_EQ(predictions.GetValues()[step],
                      model.GetRepresentativeTI(c.modelDay - 1, hour, speed, model.m_fSpreadFactor))
          << c.name << " " << hour;
      EXPECT_NE(means.GetValues()[step], unfiltered.m_aModels[slot].GetMeanTI(speed))
          << c.name << " " << hour << ": fitted under the user's filter";
    }
  }
  // The cases tell the days apart: 29 February's neighbours fit otherwise.
  EXPECT_NE(model.m_aModels[58 * 24 + 13].GetMeanTI(speeds[59 * 24 + 13]),
            model.m_aModels[59 * 24 + 13].GetMeanTI(speeds[59 * 24 + 13]));
  // Slower steps pass the default filter: predicted too; the step without
  // TI is not.
  std::size_t slow = 0;
  while (speeds[slow] >= 6.0f || slow == 100) {
    ++slow;
  }
  EXPECT_NE(means.GetValues()[slow], MissingValue);
  EXPECT_NE(predictions.GetValues()[slow], MissingValue);
  EXPECT_EQ(means.GetValues()[100], MissingValue);
  EXPECT_EQ(predictions.GetValues()[100], MissingValue);
}

// A step the model's table does not cover keeps the missing value in both
// columns rather than a -1 that would read as a measured intensity.
TEST_F(PredictedTIExport, StepsTheTableDoesNotCoverStayMissing) {
  CVizadivaNormalTurbulenceModelByDayAndHour model;
  ASSERT_TRUE(model.GenerateWithFilter(*m_pFrame, "WS", "TI80", *m_fitFilter));
  model.m_aModels.resize(24 * 31);  // January alone
  std::vector<float> means(kHoursOf2020, MissingValue);
  std::vector<float> predictions(kHoursOf2020, MissingValue);
  WritePredictedTI(*m_pFrame, *m_pFrame->FindColumnByID("WS"), *m_pFrame->FindColumnByID("TI80"), model, means,
                   predictions);
  EXPECT_NE(means[24 * 31 - 1], MissingValue);
  EXPECT_NE(predictions[24 * 31 - 1], MissingValue);
  for (std::size_t step = 24 * 31; step < kHoursOf2020; step += 97) {
    EXPECT_EQ(means[step], MissingValue) << step;
    EXPECT_EQ(predictions[step], MissingValue) << step;
  }
}

// Through the window: the saved file reopens with the copy and two columns
// per speed column with TI; a save that fails says so as File > Save does.
class PredictedTIExportFromTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTurbulence>(IDD_ANALYZE_TURBULENCE, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
    SetApplicationPrompts(&m_prompts);
    SetExceptionSentences([](const callbacks::general_exception& error) {
      return std::string("Sentence of ") + error.what();
    });
    m_folder = std::filesystem::temp_directory_path() / ("predicted_ti_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
  }
  void TearDown() override {
    SetApplicationPrompts(nullptr);
    SetExceptionSentences({});
    std::filesystem::remove_all(m_folder);
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeTurbulence> m_pWindow;
  platform::CScriptedUserPrompts m_prompts;
  std::filesystem::path m_folder;
};

TEST_F(PredictedTIExportFromTheWindow, SavesTheCopyWithTwoColumnsPerSpeedAndReportsAFailedSave) {
  const std::string datasetID = m_pWindow->GetDatasetCombo()->GetSelectedDatasetID();
  std::vector<std::string> expected;
  // Calculated columns are made again from the stored ones when a file opens.
  for (const CDataColumn* pColumn : m_workbook.GetDataset(datasetID)->m_pDataFrame->GetColumns()) {
    if (!pColumn->IsCalculated()) {
      expected.push_back(pColumn->GetID());
    }
  }
  std::size_t nWithTI = 0;
  for (const TriKey& key : m_pWindow->GetSettings()->m_akSpeedColumns) {
    const CDataColumn* pTI = aeolyx_engine_lib::FindTIColumn(*m_workbook.GetDataColumn(key));
    if (pTI != nullptr) {
      expected.push_back(pTI->GetID() + "_PredMeanTI");
      expected.push_back(pTI->GetID() + "_PredTI");
      ++nWithTI;
    }
  }
  ASSERT_GE(nWithTI, 3u) << "<all speed columns>";
  const std::string path = (m_folder / "out.aeolyx").string();
  m_prompts.AnswerSaveFile(path);
  m_pWindow->OnExportPredictedTI();
  ASSERT_EQ(m_prompts.GetQuestions().size(), 1u);
  EXPECT_EQ(m_prompts.GetQuestions()[0].strInitialPath, datasetID + "_PredictedTI.aeolyx");
  const std::unique_ptr<CWorkbook> pRead = aeolyx_engine_lib::OpenWorkbookFile(path, engine_testing::TestProgramHeader());
  ASSERT_NE(pRead, nullptr);
  ASSERT_EQ(pRead->m_apDatasets.size(), 1u);
  std::vector<std::string> ids;
  for (const CDataColumn* pColumn : pRead->m_apDatasets.front()->m_pDataFrame->GetColumns()) {
    if (!pColumn->IsCalculated()) {
      ids.push_back(pColumn->GetID());
    }
  }
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(m_workbook.m_apDatasets.size(), 1u) << "the document's workbook is not changed";

  // One speed column from here on: each model takes its time.
  testing::Choose(*m_pWindow->GetDisplayCombo(), CDlgAnalyzeTurbulence::BY_SPEED);
  testing::Choose(*m_pWindow->GetSpeedCombo(), 1);
  // Into a folder that does not exist: the user is told, nothing is left.
  const std::string unwritable = (m_folder / "missing" / "out.aeolyx").string();
  m_prompts.AnswerSaveFile(unwritable);
  m_prompts.AnswerMessageBox(platform::EPromptAnswer::Ok);
  m_pWindow->OnExportPredictedTI();
  ASSERT_EQ(m_prompts.GetQuestions().size(), 3u);
  EXPECT_EQ(m_prompts.GetQuestions()[2].strText.rfind("Sentence of ERROR_", 0), 0u)
      << m_prompts.GetQuestions()[2].strText << ": in the sentence of its error, as File > Save says it";
  EXPECT_FALSE(std::filesystem::exists(unwritable));

  // Cancelled: nothing asked further, nothing written.
  m_prompts.AnswerSaveFile(std::nullopt);
  m_pWindow->OnExportPredictedTI();
  EXPECT_EQ(m_prompts.GetQuestions().size(), 4u);
}

}  // namespace
}  // namespace ui
