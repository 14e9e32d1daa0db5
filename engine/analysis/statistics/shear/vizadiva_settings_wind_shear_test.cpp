/*
 * Checks which values the wind-shear settings take from a frame or a workbook, and the filter
 * criteria, comparison and description they produce. The frame tests share a fixture whose frame
 * has a time grid but no columns; each test adds the columns it needs before building the
 * settings, because the constructor reads the frame once. The last test builds its own workbook,
 * in which dataset order matters. Several tests loop over a table of cases, with the expected
 * values beside the inputs.
 */
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::kTenMinutes;
using testing::SetGrid;

class WindShearSettingsOfFrame : public ::testing::Test {
 protected:
  // Six ten-minute steps are enough, as the tests look at columns and settings and not at measured
  // values.
  void SetUp() override { SetGrid(m_frame, "2021-03-01T00:00:00Z", kTenMinutes, 6); }

  // The unit is written after the column is added, so a test can store speeds in another unit and
  // check the conversion of limits.
  CDataColumn& AddSpeed(const std::string& id, float height, std::int32_t units = 2) {
    CDataColumn& column = AddColumn(m_frame, id, 3, 1, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
    return column;
  }

  CDataFrame m_frame;
};

// A shear-speed column calculated from the named speeds.
class CShearSpeedDefinition final : public CCalculatedColumnDefinition {
 public:
  explicit CShearSpeedDefinition(std::vector<std::string> sources)
      : CCalculatedColumnDefinition(1810), m_asSources(std::move(sources)) {}
  // Reports success without writing a value: the tests need the definition only for the input
  // columns it names.
  bool Calculate(CDataColumn&, const std::weak_ptr<callbacks::ICallbackReceiver>&) override { return true; }
  void InitialiseForDataFrame(const CDataFrame&) override {}
  // Returns the columns in the order of the IDs, which the expected defaults rely on.
  std::vector<CDataColumn*> GetInputColumns(const CDataFrame& frame) const override {
    return frame.FindColumnsByIDs(m_asSources);
  }

 private:
  std::vector<std::string> m_asSources;
};

// The defaults come from the calculated shear-speed column when it names its sources, and from the
// frame's own speeds otherwise.
TEST_F(WindShearSettingsOfFrame, ACalculatedShearSpeedNamesTheDefaultColumns) {
  for (const float height : {40.0f, 60.0f, 80.0f}) {
    AddSpeed("WS" + std::to_string(static_cast<int>(height)), height);
  }
  CDataColumn& shear = AddColumn(m_frame, "Shear speed", 0, 1, 100.0f);
  struct SCase {
    std::vector<std::string> sources;
    std::vector<std::string> defaults;
  };
  // Named sources keep their order and leave WS60 out. The fallback lists the highest speed first,
  // although the columns were added from 40 m upwards.
  const SCase cases[] = {
      {{"WS40", "WS80"}, {"WS40", "WS80"}},
      {{}, {"WS80", "WS60", "WS40"}},  // naming none: the frame's speeds
  };
  for (const SCase& c : cases) {
    // Each case replaces the calculator of the same column, so the frame never holds two
    // shear-speed columns.
    shear.GetCalculatorForWriting(TestWriteKey()) =
        std::make_unique<CColumnCalculator>(std::make_unique<CShearSpeedDefinition>(c.sources), &shear);
    std::vector<std::string> ids;
    for (const TriKey& key : CDataFrameQuery(&m_frame).GetShearColumnKeys(1)) {
      ids.push_back(key.m_sColumnID);
    }
    EXPECT_EQ(ids, c.defaults);
    // The key order is already checked through the query; here the count shows that the
    // constructor takes the same defaults.
    EXPECT_EQ(CVizadivaSettingsWindShear(m_frame, 1, false).m_akColumnsFromWhichToCalculate.size(), c.defaults.size());
  }
  // Standard deviations have no calculated source.
  EXPECT_TRUE(CDataFrameQuery(&m_frame).GetShearColumnKeys(2).empty());
}

TEST_F(WindShearSettingsOfFrame, TakeTheFramesColumnsAndDefaults) {
  // With no columns at all, the fixed defaults show through. The 16 sectors are the exception: the
  // reset writes 0 and the initialisation then replaces it.
  const CVizadivaSettingsWindShear empty(m_frame, 1, false);
  EXPECT_FLOAT_EQ(empty.m_fMinSpeedTargetHeightInMetres, 50.0f);  // no primary speed column
  EXPECT_TRUE(empty.m_akColumnsFromWhichToCalculate.empty());
  EXPECT_FALSE(empty.m_ofMaxVeer.m_bIsSet);
  // The limit keeps its value although it is switched off, since the initialisation touches only
  // the flag.
  EXPECT_FLOAT_EQ(empty.m_ofMaxVeer.m_fValue, 100.0f);
  EXPECT_EQ(empty.m_iSectors, 16u);
  EXPECT_EQ(empty.m_iSpecificHeightPair, -1);
  EXPECT_EQ(empty.m_FilterCriteria.m_concurrency.m_iMode, CConcurrencyRequirement::WITHIN_DATASETS);
  EXPECT_EQ(empty.m_paaTwoHeightColumnCombinations, nullptr);

  AddSpeed("WS40", 40.0f);
  AddSpeed("WS80", 80.0f);
  AddColumn(m_frame, "WD38", 5, 1, 38.0f);
  m_frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings.m_fHeight = 7.0f;
  const CVizadivaSettingsWindShear one(m_frame, 1, true);
  EXPECT_EQ(one.m_akColumnsFromWhichToCalculate.size(), 2u);
  // The primary speed column is the 80 m one, although WS40 was added first.
  EXPECT_FLOAT_EQ(one.m_fMinSpeedTargetHeightInMetres, 80.0f);
  EXPECT_EQ(one.m_kWDColumn.m_sColumnID, "WD38");
  EXPECT_FALSE(one.m_ofMaxVeer.m_bIsSet);  // directions at one height
  EXPECT_FALSE(one.m_ofDisplacementHeightOverride.m_bIsSet);
  // The 7 m from the metadata are carried along as a value while the override stays off.
  EXPECT_FLOAT_EQ(one.m_ofDisplacementHeightOverride.m_fValue, 7.0f);
  ASSERT_NE(one.m_paaTwoHeightColumnCombinations, nullptr);
  // Two speed heights, 40 m and 80 m, allow exactly one pair.
  EXPECT_EQ(one.m_paaTwoHeightColumnCombinations->size(), 1u);

  // A second direction height, 58 m beside 38 m, is what switches the veer limit on.
  AddColumn(m_frame, "WD58", 5, 1, 58.0f);
  EXPECT_TRUE(CVizadivaSettingsWindShear(m_frame, 1, false).m_ofMaxVeer.m_bIsSet);
}

TEST_F(WindShearSettingsOfFrame, GivenColumnsStayTheProfilesColumns) {
  AddSpeed("WS40", 40.0f);
  AddSpeed("WS60", 60.0f);
  AddSpeed("WS80", 80.0f);
  CVizadivaSettingsWindShear settings(m_frame, 1, false);
  // WS60 is named before WS40, against the order of the defaults, so the check below shows both
  // that the choice is kept and that its order is.
  settings.InitialiseFromDataFrame(m_frame, CDataFrameQuery(&m_frame).GetColumnKeysFromIDs({"WS60", "WS40"}), false);
  EXPECT_EQ(GetColumnIDs(CDataFrameQuery(&m_frame).GetColumnsByKeys(settings.m_akColumnsFromWhichToCalculate)),
            (std::vector<std::string>{"WS60", "WS40"}));
  // The second call also shows that the earlier choice of two columns is not kept: an unknown key
  // leads back to all three speeds.
  settings.InitialiseFromDataFrame(m_frame, {TriKey("", "", "Unknown")}, false);
  EXPECT_EQ(settings.m_akColumnsFromWhichToCalculate.size(), 3u);  // none found: the defaults
}

TEST_F(WindShearSettingsOfFrame, BuildTheMinimumSpeedCriteria) {
  struct SCase {
    bool targetSet;
    bool enforce;
    std::int32_t units;
    std::vector<std::string> columns;  // of the criteria, in order
    float limit;
  };
  // The first case has both minimums available and expects one criterion, because the
  // target-height minimum takes precedence. In the last case neither applies and no criterion is
  // added.
  const SCase cases[] = {
      {true, true, 2, {"WS80"}, 4.0f},                   // only the target height's
      {true, false, 5, {"WS80"}, 4.0f / 0.44704f},       // converted into mph
      {false, true, 5, {"WS80", "WS40"}, 3.0f},          // every sensor, as stored
      {false, false, 2, {}, 0.0f},
  };
  for (const SCase& c : cases) {
    // Removes the columns of the previous case, so that the same IDs can be added again with this
    // case's unit.
    m_frame.GetColumnSlotsForWriting(TestWriteKey()).clear();
    AddSpeed("WS80", 80.0f, c.units);
    AddSpeed("WS40", 40.0f, c.units);
    CVizadivaSettingsWindShear settings(m_frame, 1, false);
    // Overrides the constructor's default, which has this minimum switched on.
    settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet = c.targetSet;
    settings.m_bEnforceAdditionalFilterCriteria = c.enforce;
    // The height matches no sensor on purpose: 80 m is 10 m away and 40 m is 30 m away, so WS80 is
    // the nearest.
    settings.m_fMinSpeedTargetHeightInMetres = 70.0f;
    const CFilterCriteria filter = settings.BuildFilterCriteria(m_frame);
    std::vector<std::string> columns;
    for (const CFilterCriterionData& criterion : filter.m_aDataCriteria) {
      // Criteria on a whole dataset are passed over; the table lists only those on a column.
      if (!criterion.m_bDatasetLevel) {
        columns.push_back(criterion.m_kColumn.m_sColumnID);
        EXPECT_EQ(criterion.m_iComparison, CFilterCriterionData::AT_LEAST);
        EXPECT_NEAR(criterion.m_fFirstLimit, c.limit, 1e-3f);
      }
    }
    EXPECT_EQ(columns, c.columns);
  }
}

TEST_F(WindShearSettingsOfFrame, CompareEveryMember) {
  AddSpeed("WS80", 80.0f);
  const CVizadivaSettingsWindShear settings(m_frame, 1, true);
  CVizadivaSettingsWindShear other(settings);
  EXPECT_TRUE(other == settings);
  // Compares the pointers, not the contents: the copy must own lists of its own while still being
  // equal.
  EXPECT_NE(other.m_paaTwoHeightColumnCombinations, settings.m_paaTwoHeightColumnCombinations);
  other.m_BinSettings.m_fBinWidth.m_fValue = 5.0f;  // not set, still compared
  EXPECT_FALSE(other == settings);
  // Assignment has to bring back the changed bin width, which the next check confirms.
  other = settings;
  EXPECT_TRUE(other == settings);
  // Only the combinations differ now, so the inequality must come from their contents.
  other.SetTwoHeightColumnCombinations({{"WS80"}});
  EXPECT_FALSE(other == settings);
}

TEST_F(WindShearSettingsOfFrame, DescribeOneItemALine) {
  AddSpeed("WS80", 80.0f);
  // The frame has no direction column, which is why no m_kWDColumn line is expected.
  CVizadivaSettingsWindShear settings(m_frame, 1, false);
  settings.SetTwoHeightColumnCombinations({{"A", "B"}, {"C"}});
  std::ostringstream text;
  settings.Describe(nullptr, text);
  const std::string description = text.str();
  EXPECT_EQ(description.find("m_kWDColumn = "), std::string::npos);
  // The frame aggregates its speeds by the MoMM profile unless told otherwise.
  EXPECT_NE(description.find("m_eShearAggregationMethod = Aggregate profile - MoMM\n"), std::string::npos);
  EXPECT_NE(description.find("m_BinSettings = { m_RelevantColumnID = '' m_bFirstBinHalfWidth = no }\n"),
            std::string::npos);
  EXPECT_NE(description.find("m_iSpecificHeightPair= -1\n"), std::string::npos);
  // The 4 is the fixed default and the 80 is the height of WS80, the only speed column.
  EXPECT_NE(description.find("m_ofMinSpeedMPSForTargetHeightSpeedSensors = 4\nm_fMinSpeedTargetHeightInMetres = 80\n"),
            std::string::npos);
  EXPECT_NE(description.find("m_paaTwoHeightColumnCombinations = { { 'A''B'} { 'C'} }\n"), std::string::npos);
  EXPECT_EQ(description.find("m_FilterCriteria"), std::string::npos);
  // The same settings with a frame add the filter section that the null frame left out.
  std::ostringstream withFrame;
  settings.Describe(&m_frame, withFrame);
  EXPECT_NE(withFrame.str().find("m_FilterCriteria =\n"), std::string::npos);
}

// The workbook order is Mast, Lidar, Empty; the calls below name the datasets in other orders to
// show which order each method follows.
TEST(WindShearSettingsOfWorkbook, CollectTheDatasetsColumnsInTheirOrder) {
  CWorkbook workbook;
  CDataFrame& mast = *testing::AddDataset(workbook, "Mast", "2020-01-01T00:00", 2).m_pDataFrame;
  CDataFrame& lidar = *testing::AddDataset(workbook, "Lidar", "2020-01-01T00:00", 2).m_pDataFrame;
  testing::AddDataset(workbook, "Empty", "2020-01-01T00:00", 2);
  AddColumn(mast, "WS80", 3, 1, 80.0f);
  AddColumn(mast, "WS40", 3, 1, 40.0f);
  AddColumn(lidar, "WS100", 3, 1, 100.0f);

  // Lidar is listed first, so its column leads and its 100 m becomes the target height. The ID
  // without a dataset adds nothing.
  CVizadivaSettingsWindShear settings(workbook, {"Lidar", "Mast", "Missing"}, 1);
  const auto ids = [&settings] {
    std::vector<std::string> result;
    for (const TriKey& key : settings.m_akColumnsFromWhichToCalculate) {
      result.push_back(key.m_sDatasetID + ":" + key.m_sColumnID);
    }
    return result;
  };
  EXPECT_EQ(ids(), (std::vector<std::string>{"Lidar:WS100", "Mast:WS80", "Mast:WS40"}));
  EXPECT_FLOAT_EQ(settings.m_fMinSpeedTargetHeightInMetres, 100.0f);
  EXPECT_FLOAT_EQ(CVizadivaSettingsWindShear(workbook, {"Empty"}, 1).m_fMinSpeedTargetHeightInMetres, 50.0f);

  // Only the target-height criterion of each dataset with speeds.
  const CFilterCriteria filter = settings.BuildFilterCriteria(workbook, {"Mast", "Lidar", "Empty"});
  // The criteria follow the listed IDs. For the mast, 80 m is nearer to the target of 100 m than
  // 40 m is; the dataset without speeds adds no criterion.
  ASSERT_EQ(filter.m_aDataCriteria.size(), 2u);
  EXPECT_EQ(filter.m_aDataCriteria[0].m_kColumn.m_sColumnID, "WS80");
  EXPECT_EQ(filter.m_aDataCriteria[1].m_kColumn.m_sColumnID, "WS100");

  // The mast's columns are replaced and come first, as the mast does.
  settings.ReplaceDatasetColumns({TriKey("Mast", "", "WS40"), TriKey("Lidar", "", "WS1")}, workbook, "Mast");
  EXPECT_EQ(ids(), (std::vector<std::string>{"Mast:WS40", "Lidar:WS100"}));
  // No dataset of this name exists in the workbook, so the given keys replace the whole list, the
  // mast's and the lidar's included.
  settings.ReplaceDatasetColumns({TriKey("Other", "", "X")}, workbook, "Other");
  EXPECT_EQ(ids(), (std::vector<std::string>{"Other:X"}));

  CFilterCriteria given;
  // A mode set by the caller must survive, which shows that this constructor does not force its
  // own concurrency default on the given filter.
  given.m_concurrency.m_iMode = 2;
  const CVizadivaSettingsWindShear acrossDatasets(workbook, given, true);
  EXPECT_TRUE(acrossDatasets.m_akColumnsFromWhichToCalculate.empty());
  EXPECT_EQ(acrossDatasets.m_eShearAggregationMethod, 0);
  EXPECT_FALSE(acrossDatasets.m_ofMinSpeedMPSForTargetHeightSpeedSensors.m_bIsSet);
  EXPECT_FLOAT_EQ(acrossDatasets.m_fMinSpeedTargetHeightInMetres, 80.0f);  // the mast, the one with two heights
  EXPECT_TRUE(acrossDatasets.m_bEnforceAdditionalFilterCriteria);
  EXPECT_EQ(acrossDatasets.m_FilterCriteria.m_concurrency.m_iMode, 2);
}

}  // namespace
}  // namespace aeolyx_engine_lib
