#include "engine/model/frame/data_frame_metadata.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace {

using namespace aeolyx_engine_lib;

std::vector<CDiscrepancy> Compare(const SDataFrameMetadata& a, const SDataFrameMetadata& b) {
  CDiscrepancyList list;
  a.CompareTo(b, list);
  return list.GetDiscrepancies();
}

TEST(DataFrameMetadata, Defaults) {
  const SDataFrameMetadata metadata;
  EXPECT_EQ(metadata.m_eStationType, 7);
  EXPECT_EQ(metadata.m_iHeightUnits, 23);
  EXPECT_EQ(metadata.m_fCalmThreshold, 3.0f);
  EXPECT_EQ(metadata.m_fColocationThreshold, 1.0f);
  EXPECT_EQ(metadata.m_eWeibullFitAlgorithm, 1);
  EXPECT_EQ(metadata.m_eSAMSpeed, 3);
  EXPECT_EQ(metadata.m_iNicknameSourceLevel, 0);
  EXPECT_FALSE(metadata.m_bAddEWADColumn);
  EXPECT_TRUE(metadata == SDataFrameMetadata());
  EXPECT_TRUE(Compare(metadata, SDataFrameMetadata()).empty());
}

TEST(DataFrameMetadata, SourceLevelsCountForEqualityOnly) {
  SDataFrameMetadata a;
  SDataFrameMetadata b;
  b.m_iNicknameSourceLevel = 2;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(Compare(a, b).empty());

  SDataFrameMetadata metadata;
  EXPECT_FALSE(metadata.SetNickname("ignored", SDataFrameMetadata::NEVER_SET));
  EXPECT_TRUE(metadata.SetNickname("From file", SDataFrameMetadata::LEVEL_1));
  EXPECT_TRUE(metadata.SetNickname("Renamed", SDataFrameMetadata::LEVEL_1));
  EXPECT_TRUE(metadata.SetNickname("Station", SDataFrameMetadata::SET_EXPLICITLY));
  EXPECT_FALSE(metadata.SetNickname("Import", SDataFrameMetadata::LEVEL_2));
  EXPECT_EQ(metadata.m_sNickname, "Station");
  EXPECT_TRUE(metadata.SetColor(0x0000FF, SDataFrameMetadata::LEVEL_2));
  EXPECT_FALSE(metadata.SetColor(0x00FF00, SDataFrameMetadata::LEVEL_1));
  EXPECT_TRUE(metadata.SetColor(0x00FF00, SDataFrameMetadata::SET_EXPLICITLY));
  EXPECT_EQ(metadata.m_crColor, 0x00FF00u);
}

TEST(DataFrameMetadata, ThresholdsAreNearlyEqual) {
  struct SCase {
    float a;
    float b;
    bool differs;
  };
  for (const SCase& c : {SCase{3.0f, 3.0002f, false}, SCase{3.0f, 3.001f, true}, SCase{0.0f, 0.00005f, false},
                         SCase{0.0f, 0.0002f, true}}) {
    SDataFrameMetadata left;
    SDataFrameMetadata right;
    left.m_fCalmThreshold = c.a;
    right.m_fCalmThreshold = c.b;
    const std::vector<CDiscrepancy> found = Compare(left, right);
    ASSERT_EQ(found.size(), c.differs ? 1u : 0u) << c.a << " " << c.b;
    EXPECT_EQ(left == right, !c.differs);
    if (c.differs) {
      EXPECT_EQ(found[0].m_sProperty, "Calm threshold (m/s)");
      EXPECT_EQ(found[0].m_eState, 10);
    }
  }
}

TEST(DataFrameMetadata, ComparisonItemsAndStates) {
  SDataFrameMetadata left;
  SDataFrameMetadata right;
  left.m_eStationType = 0;
  right.m_eStationType = 12;  // no name for it: the number, never a failure
  left.m_sNickname = "North";
  right.m_sNickname = "South";
  right.m_sProjectName = "Project";
  right.m_iHeightUnits = 26;
  right.m_eSAMDirection = 1;
  right.m_bAddEWADColumn = true;
  const std::vector<CDiscrepancy> found = Compare(left, right);
  ASSERT_EQ(found.size(), 6u);
  EXPECT_EQ(found[0].m_sProperty, "Type");
  EXPECT_EQ(found[0].m_sLHS, "Tubular Met Tower");
  EXPECT_EQ(found[0].m_sRHS, "12");
  EXPECT_EQ(found[1].m_sProperty, "Nickname");
  EXPECT_EQ(found[1].m_eState, 10);
  EXPECT_EQ(found[2].m_sProperty, "Project name");
  EXPECT_EQ(found[2].m_eState, 100);
  EXPECT_EQ(found[3].m_sProperty, "Height units");
  EXPECT_EQ(found[3].m_sLHS, "m");
  EXPECT_EQ(found[3].m_sRHS, "ft");
  EXPECT_EQ(found[4].m_sProperty, "Direction SAM");
  EXPECT_EQ(found[4].m_sRHS, "1");
  EXPECT_EQ(found[5].m_sProperty, "Add energy-weighted air density column");
  EXPECT_EQ(found[5].m_sRHS, "true");
  for (const CDiscrepancy& discrepancy : found) {
    EXPECT_EQ(discrepancy.m_eKind, 1);
    EXPECT_EQ(discrepancy.m_sObject, "Dataset");
  }
}

TEST(DataFrameMetadata, LocationsAndDisplacementHeights) {
  SDataFrameMetadata left;
  SDataFrameMetadata right;
  left.m_location.m_DD.m_dLatitude = right.m_location.m_DD.m_dLatitude = 45.0;
  right.m_location.m_DD.m_cLatitudeHemisphere = 'S';
  right.m_location.m_eCoordinateSystem = CLocation::DD;
  left.m_location.SetElevation(100.0f, 23);
  right.m_location.SetElevation(328.084f, 26);  // feet: the same height
  std::vector<CDiscrepancy> found = Compare(left, right);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].m_sProperty, "Latitude");
  EXPECT_EQ(found[0].m_eState, 100);
  EXPECT_EQ(found[0].m_sRHS, "S 45.000000");

  right.m_location = left.m_location;
  right.m_location.SetElevation(200.0f, 26);
  found = Compare(left, right);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].m_sProperty, "Elevation (m)");
  EXPECT_EQ(found[0].m_sLHS, "100");
  EXPECT_EQ(found[0].m_sRHS, "61.0");  // in metres

  right.m_location = left.m_location;
  right.m_displacementHeightSettings.m_fHeight = 10.0f;
  found = Compare(left, right);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].m_sProperty, "Displacement height");
  EXPECT_EQ(found[0].m_eState, 100);
  right.m_displacementHeightSettings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_MONTH;
  EXPECT_EQ(Compare(left, right)[0].m_sProperty, "Displacement height settings");
}

TEST(DataFrameMetadata, ColumnDisplayAndPrimaryColumnSettings) {
  SDataFrameMetadata left;
  SDataFrameMetadata right;
  right.m_columnDisplaySettings.m_NamingSettings.m_bAssembleLabels = false;
  std::vector<CDiscrepancy> found = Compare(left, right);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].m_sProperty, "Column display settings");
  EXPECT_EQ(found[0].m_sLHS, "");
  EXPECT_EQ(found[0].m_sRHS, "");
  right.m_columnDisplaySettings.m_strName = "Mast A";
  found = Compare(left, right);
  EXPECT_EQ(found[0].m_sRHS, "Mast A");

  right = left;
  right.m_primaryColumnSettings.m_fTargetHeight = 80.0f;
  found = Compare(left, right);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].m_sProperty, "Primary column target height (m)");
}

TEST(DataFrameMetadata, BinaryFormKeepsTheEWADSwitch) {
  SDataFrameMetadata metadata;
  metadata.m_eStationType = 3;
  metadata.SetNickname("Lidar", SDataFrameMetadata::SET_EXPLICITLY);
  metadata.m_sDataLogger = "Logger";
  metadata.m_fCalmThreshold = 2.5f;
  metadata.m_eIECStandardEdition = 0;
  metadata.m_bAddColocatedSpeedRatioColumns = true;
  metadata.m_displacementHeightSettings.m_fHeight = 12.0f;
  metadata.m_location.SetElevation(250.0f, 23);
  metadata.m_columnDisplaySettings.m_strName = "Named";
  metadata.m_columnDisplaySettings.m_bIsDefault = false;
  metadata.m_primaryColumnSettings.m_fTargetHeight = 90.0f;
  metadata.m_bAddEWADColumn = true;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    metadata.save(ar);
  }
  const std::string bytes = out.str();
  EXPECT_EQ(bytes.substr(0, 6), std::string("\0\0\3\0\0\0", 6));

  SDataFrameMetadata loaded;
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  EXPECT_FALSE(loaded.m_bAddEWADColumn);  // not stored: the reader's value stays
  loaded.m_bAddEWADColumn = true;
  EXPECT_TRUE(loaded == metadata);

  std::string newer = bytes;
  newer[0] = 1;
  std::istringstream newerIn(newer);
  cereal::BinaryInputArchive newerAr(newerIn);
  SDataFrameMetadata untouched;
  EXPECT_THROW(untouched.load(newerAr), callbacks::general_exception);
  EXPECT_TRUE(untouched == SDataFrameMetadata());
}

}  // namespace
