// Automatic column names: the naming context the frame writes and the
// names that the default column display settings assemble from it.

#include <gtest/gtest.h>

#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

constexpr std::int32_t kToStatistic = 2;
constexpr std::int32_t kToQualified = 4;

class DataFrameNaming : public ::testing::Test {
 protected:
  DataFrameNaming() { SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 6); }

  CDataColumn& Mean(const char* id, std::int32_t type, float height) { return AddColumn(m_frame, id, type, 1, height); }

  CDataColumn& Statistic(CDataColumn& mean, const char* id, std::int32_t subtype) {
    CDataColumn& statistic = AddColumn(m_frame, id, mean.GetType(), subtype, mean.GetHeight());
    Link(mean, statistic, kToStatistic);
    Link(statistic, mean, LINK_TO_MEAN);
    return statistic;
  }

  void Orient(CDataColumn& column, float degrees) {
    CCalibrationEvent event;
    event.m_fBoomOrientation = degrees;
    column.GetOwnCalibrationEventsForWriting(TestWriteKey()).GetEvents()[T("2020-01-01T00:00").GetTicks()] = event;
  }

  std::string Name(const char* id) { return m_frame.FindColumnByID(id)->GetAutomaticName(); }

  CColumnDisplaySettings::CColumnNamingSettings& Naming() {
    return m_frame.GetMetadataForWriting(TestWriteKey()).m_columnDisplaySettings.m_NamingSettings;
  }

  CDataFrame m_frame;
};

TEST_F(DataFrameNaming, OneSensorAndItsStatistics) {
  CDataColumn& speed = Mean("WS80", 3, 80.0f);
  Statistic(speed, "WS80_SD", 2);
  Statistic(speed, "WS80_Max", 4);
  Mean("T2", 6, 2.0f);
  Mean("Batt", 16, 0.0f);
  Mean("Misc", 2, 10.0f);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WS80"), "Spd 80m");
  EXPECT_EQ(Name("WS80_SD"), "Spd 80m SD");
  EXPECT_EQ(Name("WS80_Max"), "Spd 80m Max");
  EXPECT_EQ(Name("T2"), "Tmp 2m");
  EXPECT_EQ(Name("Batt"), "BattV");
  EXPECT_EQ(Name("Misc"), "Misc");  // type OTHER keeps its ID
  EXPECT_EQ(speed.GetLabel(false), "Spd 80m");
}

TEST_F(DataFrameNaming, SensorsAtOneHeightByLetterOrBoom) {
  CDataColumn& first = Mean("A80", 3, 80.0f);
  CDataColumn& second = Mean("B80", 3, 80.4f);  // within the colocation threshold
  Statistic(second, "B80_SD", 2);
  Mean("C60", 3, 60.0f);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("A80"), "Spd 80m A");
  EXPECT_EQ(Name("B80"), "Spd 80.4m B");
  EXPECT_EQ(Name("B80_SD"), "Spd 80.4m B SD");
  EXPECT_EQ(Name("C60"), "Spd 60m");
  EXPECT_EQ(second.GetNumberOfColumnsOfType(), 3u);
  EXPECT_EQ(second.GetIndexInType(), 1u);
  EXPECT_EQ(m_frame.FindColumnByID("B80_SD")->GetIndexAtHeight(), 1u);
  EXPECT_EQ(m_frame.FindColumnByID("B80_SD")->GetNumberOfColumnsAtHeight(), 2u);

  Orient(first, 90.0f);
  Orient(second, 270.0f);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_TRUE(first.GetFrameHasBoomOrientations());
  EXPECT_EQ(first.GetLatestCalibrationScale(), 90.0f);
  EXPECT_EQ(Name("A80"), "Spd 80m E");
  EXPECT_EQ(Name("B80_SD"), "Spd 80.4m W SD");
  EXPECT_EQ(Name("C60"), "Spd 60m N");

  for (auto* settings : std::initializer_list<CColumnDisplaySettings::CComponentNameSettings*>{
           &Naming().m_TypeNameSettings, &Naming().m_SubtypeNameSettings, &Naming().m_MeasurementHeightNameSettings,
           &Naming().m_BoomOrientationNameSettings}) {
    settings->m_ePrecedingCharacter = EPrecedingCharacter::UNDERSCORE;
  }
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("B80_SD"), "Spd_80.4m_W_SD");
}

// The automatic TI and power density of two anemometers at one height, and
// a logger's TI linked to its speed: each keeps its speed's letter, or its
// boom, and the automatic TI beside the logger's says that it is the
// calculation, so that no two read alike in a column list.
TEST_F(DataFrameNaming, DerivedColumnsKeepTheirSensorsLetter) {
  CDataColumn& first = Mean("A80", 3, 80.0f);
  CDataColumn& second = Mean("B80", 3, 80.0f);
  const struct {
    const char* m_szID;
    CDataColumn* m_pSpeed;
    std::int32_t m_iType;
    std::int32_t m_iLink;
    std::int32_t m_iCalculation;  // 0: measured
  } derived[] = {{"TI_A", &first, 10, LINK_TO_CALCULATED_TI, 4100}, {"TI_B", &second, 10, LINK_TO_CALCULATED_TI, 4100},
                 {"WPD_A", &first, 17, LINK_TO_CALCULATED_WPD, 4200},
                 {"WPD_B", &second, 17, LINK_TO_CALCULATED_WPD, 4200}, {"LoggerTI_B", &second, 10, LINK_TO_TI, 0}};
  for (const auto& d : derived) {
    CDataColumn& column = Mean(d.m_szID, d.m_iType, 80.0f);
    if (d.m_iCalculation != 0) {
      MakeCalculated(column, d.m_iCalculation);
    } else {
      Link(column, *d.m_pSpeed, LINK_TO_SPEED);
    }
    Link(*d.m_pSpeed, column, d.m_iLink);
  }
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("A80"), "Spd 80m A");
  EXPECT_EQ(Name("TI_A"), "TI 80m A");
  EXPECT_EQ(Name("TI_B"), "TI 80m B (calculated)");
  EXPECT_EQ(Name("WPD_A"), "WPD 80m A");
  EXPECT_EQ(Name("WPD_B"), "WPD 80m B");
  EXPECT_EQ(Name("LoggerTI_B"), "TI 80m B");

  Orient(first, 90.0f);
  Orient(second, 270.0f);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("TI_A"), "TI 80m E");
  EXPECT_EQ(Name("WPD_B"), "WPD 80m W");
}

// A stored copy of a power density kept beside its calculation (the
// database import keeps both where they disagree): the calculation says
// so, where both read "WPD 80m" in every list.
TEST_F(DataFrameNaming, ACalculationBesideItsStoredCopySaysSo) {
  CDataColumn& speed = Mean("WS80", 3, 80.0f);
  CDataColumn& stored = Mean("WPD 80m", 17, 80.0f);
  Link(stored, speed, LINK_TO_SPEED);
  CDataColumn& calculated = Mean("WPD 80m (calculated)", 17, 80.0f);
  MakeCalculated(calculated, 4200);
  Link(speed, calculated, LINK_TO_CALCULATED_WPD);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WPD 80m"), "WPD 80m");
  EXPECT_EQ(Name("WPD 80m (calculated)"), "WPD 80m (calculated)");
  EXPECT_EQ(calculated.GetLabel(false), "WPD 80m (calculated)");
  // Alone, the calculation reads as before.
  CDataColumn& other = Mean("WS60", 3, 60.0f);
  CDataColumn& alone = Mean("WPD60", 17, 60.0f);
  MakeCalculated(alone, 4200);
  Link(other, alone, LINK_TO_CALCULATED_WPD);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WPD60"), "WPD 60m");
}

TEST_F(DataFrameNaming, EqualNamesGetLetters) {
  Mean("WS80", 3, 80.0f);
  Mean("WS60", 3, 60.0f);
  Naming().m_aeComponentsOfName = {EColumnNameComponent::TYPE};
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WS80"), "Spd A");
  EXPECT_EQ(Name("WS60"), "Spd B");

  Naming().m_aeComponentsOfName = {EColumnNameComponent::SUBTYPE, EColumnNameComponent::TYPE};
  Statistic(*m_frame.FindColumnByID("WS80"), "WS80_SD", 2);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WS80_SD"), "SD Spd");

  Naming().m_aeComponentsOfName.clear();
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WS80"), "WS80");
  Naming().m_aeComponentsOfName = {EColumnNameComponent::TYPE};
  Naming().m_bAssembleLabels = false;
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WS60"), "WS60");
}

TEST_F(DataFrameNaming, CombinedAndQualityColumns) {
  CDataColumn& first = Mean("A80", 3, 80.0f);
  Orient(first, 90.0f);
  CDataColumn& average = Mean("Avg80", 3, 80.0f);
  MakeCalculated(average, 300);
  CDataColumn& quality = Mean("Q80", 1, 80.0f);
  Link(quality, first, kToQualified);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("A80"), "Spd 80m E");
  EXPECT_EQ(Name("Avg80"), "Spd 80m cmb");
  EXPECT_EQ(average.GetNumberOfCalculatedColumnsAtHeight(), 1u);
  EXPECT_EQ(Name("Q80"), "Spd 80m E Quality");

  // A second combined column at the height: both get letters.
  CDataColumn& median = Mean("Med80", 3, 80.0f);
  MakeCalculated(median, 301);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("Avg80"), "Spd 80m cmb A");
  EXPECT_EQ(Name("Med80"), "Spd 80m cmb B");

  // The frame's only mean direction, a combination: "COMPDir".
  CDataColumn& direction = Mean("WD", 5, 78.0f);
  MakeCalculated(direction, 400);
  m_frame.UpdateAutomaticColumnNames();
  EXPECT_EQ(Name("WD"), "COMPDir");
}

TEST_F(DataFrameNaming, HiddenAndEmptyFrames) {
  CDataFrame empty;
  empty.UpdateAutomaticColumnNames();  // nothing to do
  CDataColumn& speed = Mean("WS80", 3, 80.0f);
  CDataColumn& hidden = Mean("WS80b", 3, 80.0f);
  hidden.GetVisibilityForWriting(TestWriteKey()) = EColumnVisibility::HIDDEN;
  m_frame.UpdateAutomaticColumnNames();
  // A hidden column is not counted at the height, but its name is made
  // unique with the others.
  EXPECT_EQ(speed.GetNumberOfColumnsAtHeight(), 1u);
  EXPECT_EQ(hidden.GetNumberOfColumnsAtHeight(), 0u);
  EXPECT_EQ(Name("WS80"), "Spd 80m A");
  EXPECT_EQ(Name("WS80b"), "Spd 80m B");
}

}  // namespace
