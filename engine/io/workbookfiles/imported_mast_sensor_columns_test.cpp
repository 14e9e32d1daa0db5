// The columns that merge sensors of two booms or several heights on the
// generic mast file: added by configuration changes, calculated with the
// frame, saved in the workbook file and reopened and recalculated equal.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using testing::TestProgramHeader;

class ImportedMastSensorColumns : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {testing::TestDataPath("generic/mast_10min_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    m_pDataset = m_workbook.FindDataset("mast_10min_demo");
    ASSERT_NE(m_pDataset, nullptr);
  }
  CDataFrame& Frame() { return *m_pDataset->m_pDataFrame; }
  const CDataColumn& Column(const std::string& id) { return *Frame().FindColumnByID(id); }

  void Add(const std::string& id, const CCalculatedColumnDefinition& definition) {
    CModSettingsConfigChange settings;
    settings.Reset(m_pDataset, true);
    SColumnEdit edit;
    edit.m_idNew = id;
    edit.m_pDefinition = CreateCalculatedColumnDefinition(definition.m_iTypeCode);
    edit.m_pDefinition->CopyFrom(definition);
    settings.m_aColumnEdits = {edit};
    settings.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
    settings.m_iSessionStep = kSessionStepClose;
    CDatasetChanger changer(*m_pDataset);
    ASSERT_NE(changer.ApplyModification(settings, {}), nullptr) << id;
  }
  bool IsUpToDate(const std::string& id) {
    const CColumnCalculator* calculator = Column(id).GetCalculator();
    return calculator != nullptr && calculator->IsUpToDate();
  }

  CWorkbook m_workbook;
  CDataset* m_pDataset = nullptr;
};

std::size_t CountValues(const std::vector<float>& values) {
  return static_cast<std::size_t>(std::count_if(values.begin(), values.end(), [](float v) { return v != MissingValue; }));
}

TEST_F(ImportedMastSensorColumns, CalculateSaveReopenAndRecalculateEqual) {
  CCalculatedColumnDefinitionReconstructAndAverage reconstruct;
  reconstruct.SetFirstSourceColumnID("Spd80mN");
  reconstruct.SetSecondColumnID("Spd80mS");
  reconstruct.SetDirectionColumnID("Dir78mS");
  reconstruct.m_iNumSectors = 12;
  reconstruct.m_iMinOccurrences = 5;
  reconstruct.m_fMinR2 = 0.5f;
  CCalculatedColumnDefinitionCombineByBoomOrientation boom;
  boom.SetSensorColumnIDs("Spd60mN", "Spd60mS");
  boom.SetDirectionColumnID("Dir58mS");
  CCalculatedColumnDefinitionREWS rews;
  rews.m_fHubHeight = 60.0f;
  rews.m_fRotorDiameter = 80.0f;
  rews.AddInputColumnIDs({"Spd80mN", "Spd60mN", "Spd40mN"});
  std::int32_t status = 0;
  ASSERT_TRUE(rews.CheckInputs(Frame(), status)) << status;
  ASSERT_EQ(rews.GetRotorSlices(Frame()).size(), 3u);
  Add("Reconstructed", reconstruct);
  Add("ByBoom", boom);
  Add("REWS", rews);
  // Each change computed what it made stale: the workbook's calculation
  // finds nothing left to do.
  EXPECT_FALSE(CWorkbookChanger(m_workbook).CalculateColumnsInWorkbook());

  // The regression of the pair: sectors with the wind of the record fit
  // closely, as the two anemometers of one height should.
  CVizadivaRegressionBySector regression;
  ASSERT_TRUE(reconstruct.RunRegressionBySector(Frame(), regression));
  ASSERT_EQ(regression.m_aBins.size(), 12u);
  EXPECT_GT(regression.m_iTotalCount, 100u);
  float bestR2 = 0.0f;
  for (const CVizadivaRegressionBySectorBin& bin : regression.m_aBins) {
    bestR2 = std::max(bestR2, bin.m_Regression.m_fR2);
  }
  EXPECT_GT(bestR2, 0.9f);

  for (const char* id : {"Reconstructed", "ByBoom", "REWS"}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(IsUpToDate(id));
    EXPECT_GT(CountValues(Column(id).GetValues()), 100u);
  }
  // Neither boom has a calibration history from the text file: where both
  // are usable the first sensor counts.
  const std::vector<float>& byBoom = Column("ByBoom").GetValues();
  const std::vector<float>& first = Column("Spd60mN").GetValues();
  for (std::size_t i = 0; i < byBoom.size(); ++i) {
    if (first[i] != MissingValue && Column("Dir58mS").GetValues()[i] != MissingValue) {
      EXPECT_EQ(byBoom[i], first[i]) << i;
    }
  }
  // Where both anemometers hold a value the reconstruction is their mean.
  const std::vector<float>& north = Column("Spd80mN").GetValues();
  const std::vector<float>& south = Column("Spd80mS").GetValues();
  for (std::size_t i = 0; i < north.size(); ++i) {
    if (north[i] != MissingValue && south[i] != MissingValue) {
      EXPECT_FLOAT_EQ(Column("Reconstructed").GetValues()[i], (north[i] + south[i]) / 2.0f) << i;
      break;
    }
  }

  testing::CScratchFolder folder;
  const std::string path = folder.File("sensor_columns.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, m_workbook, TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  CDataFrame& frame = *reopened->FindDataset("mast_10min_demo")->m_pDataFrame;
  const auto expectSame = [&](const char* when, bool calculated) {
    for (const char* id : {"Reconstructed", "ByBoom", "REWS"}) {
      SCOPED_TRACE(std::string(id) + " " + when);
      const CDataColumn* read = frame.FindColumnByID(id);
      ASSERT_NE(read, nullptr);
      ASSERT_NE(read->GetCalculator(), nullptr);
      EXPECT_EQ(read->GetCalculator()->IsUpToDate(), calculated);
      EXPECT_TRUE(read->GetCalculator()->GetDefinition()->IsEqual(*Column(id).GetCalculator()->GetDefinition(), true));
      EXPECT_EQ(read->GetValues(), Column(id).GetValues());
    }
  };
  // The file keeps the values; the opened workbook calculates its columns
  // as an open does.
  expectSame("reopened", false);
  EXPECT_TRUE(CWorkbookChanger(*reopened).CalculateColumnsInWorkbook());
  expectSame("calculated after the open", true);
  { CDataFrameChangerBasic changer(frame); }
  EXPECT_EQ(frame.FindColumnByID("REWS")->GetValues().front(), MissingValue);
  {
    CDataFrameChangerDoNothingOnDestruction changer(frame);
    EXPECT_TRUE(changer.RecalculateStaleCalculatedColumns());
  }
  expectSame("recalculated", true);
}

// The file's two anemometers at each height (north and south booms) read
// "A" and "B", and so do the automatic TI and power density made from
// them: no two visible mean columns share a label.
TEST_F(ImportedMastSensorColumns, EveryVisibleMeanColumnHasALabelOfItsOwn) {
  std::vector<std::string> labels;
  for (const CDataColumn* column : Frame().GetColumns()) {
    if (column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN && column->IsVisible()) {
      labels.push_back(column->GetLabel(false));
    }
  }
  for (const char* szLabel : {"TI 80m A", "TI 80m B", "WPD 40m A", "WPD 40m B"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), szLabel), labels.end()) << szLabel;
  }
  std::sort(labels.begin(), labels.end());
  EXPECT_EQ(std::adjacent_find(labels.begin(), labels.end()), labels.end())
      << *std::adjacent_find(labels.begin(), labels.end());
}

}  // namespace
}  // namespace aeolyx_engine_lib
