#include "engine/io/workbookfiles/legacy/legacy_long_term_adjustments.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <functional>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;
using testing::SArchiveOver;
using testing::ThrownKey;

using testing::ESettings;
using testing::WriteAdjustment;
using testing::WriteAlgorithms;
using testing::WriteDateRange;
using testing::WritePathway;
using testing::WriteSettings;

TEST(LegacyMCPSettingsTest, SettingsOfEachKindAndBaseSchema) {
  for (std::int32_t schema = 0; schema <= 3; ++schema) {
    CLegacyWriter w;
    WriteSettings(w, ESettings::Linear, schema);
    SArchiveOver over(w.Bytes());
    SMCPAlgorithmSettingsLinear settings;
    settings.Read(over.m_archive);
    EXPECT_EQ(settings.m_nSectors, 12) << schema;
    EXPECT_EQ(settings.m_nYearDivisions, 4);
    EXPECT_EQ(settings.m_fCutoffSpeed, 3.5F);
    EXPECT_EQ(settings.m_bUseCutoff, 1);
    EXPECT_EQ(settings.m_bSwitch, schema >= 1 ? 1 : 0);
    EXPECT_EQ(settings.m_sAbbreviation, "LLS");
    EXPECT_EQ(settings.m_nValue, schema == 3 ? 77 : 0);
    EXPECT_EQ(settings.m_bForceZeroIntercept, 1);
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U) << schema;
  }
  const struct {
    std::int32_t type;
    std::function<void(const SMCPAlgorithmSettings&)> check;
  } kinds[] = {
      {4, [](const SMCPAlgorithmSettings& s) {
         EXPECT_EQ(dynamic_cast<const SMCPAlgorithmSettingsSpeedSort&>(s).m_fTransitionSpeed, 4.5F);
       }},
      {5, [](const SMCPAlgorithmSettings& s) {
         EXPECT_EQ(dynamic_cast<const SMCPAlgorithmSettingsPiecewiseLinear&>(s).m_nValue2, 6);
       }},
      {7, [](const SMCPAlgorithmSettings& s) {
         EXPECT_EQ(dynamic_cast<const SMCPAlgorithmSettingsMatrix&>(s).m_nValue4, 3);
       }},
      {8, [](const SMCPAlgorithmSettings& s) {
         const auto& offset = dynamic_cast<const SMCPAlgorithmSettingsConstantOffset&>(s);
         EXPECT_EQ(offset.m_bFlag, 1);
         EXPECT_EQ(offset.m_fMinimumSpeed, 2.5F);
       }},
  };
  for (const auto& k : kinds) {
    CLegacyWriter w;
    WriteAlgorithms(w, {k.type});
    SArchiveOver over(w.Bytes().substr(4));
    const auto algorithm = ReadLegacyMCPAlgorithm(over.m_archive);
    EXPECT_EQ(algorithm->GetType(), k.type);
    EXPECT_NO_THROW(k.check(*algorithm->m_pSettings)) << k.type;
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U) << k.type;
  }
}

TEST(LegacyMCPSettingsTest, AlgorithmsWithoutSettingsAndNewerSchemasAreRefused) {
  CLegacyWriter newerOwn;
  WriteSettings(newerOwn, ESettings::ConstantOffset, 3, 1);
  CLegacyWriter newerBase;
  WriteSettings(newerBase, ESettings::Linear, 4);
  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"Weibull fit", CLegacyWriter().I32(3).Raw(std::string(40, '\0')).Bytes(), kLegacyDamagedKey},
      {"unknown type", CLegacyWriter().I32(9).Raw(std::string(40, '\0')).Bytes(), kLegacyDamagedKey},
      {"negative type", CLegacyWriter().I32(-1).Raw(std::string(40, '\0')).Bytes(), kLegacyDamagedKey},
      {"newer own schema", CLegacyWriter().I32(8).Raw(newerOwn.Bytes()).Bytes(),
       "ERROR_LFO_UNKNOWN_MCP_ALGORITHM_SETTINGS_CONSTANTOFFSET_SCHEMA"},
      {"newer base schema", CLegacyWriter().I32(0).Raw(newerBase.Bytes()).Bytes(),
       "ERROR_LFO_UNKNOWN_MCP_ALGORITHM_SETTINGS_SCHEMA"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::KeyOfReading(c.bytes, [](CLegacyArchive& ar) { ReadLegacyMCPAlgorithm(ar); }), c.key)
        << c.name;
  }
  const struct {
    std::int32_t type;
    bool settings;
  } made[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, true}, {5, true}, {6, true}, {7, true}, {8, true}};
  for (const auto& m : made) {
    const auto algorithm = CreateLegacyMCPAlgorithm(m.type);
    ASSERT_NE(algorithm, nullptr) << m.type;
    EXPECT_EQ(algorithm->GetType(), m.type);
    EXPECT_EQ(algorithm->m_pSettings != nullptr, m.settings) << m.type;
  }
  EXPECT_EQ(CreateLegacyMCPAlgorithm(9), nullptr);
}

TEST(LegacyMCPSettingsTest, PathwayInputsOfEachSchema) {
  for (std::int32_t schema = 0; schema <= 2; ++schema) {
    CLegacyWriter w;
    WritePathway(w, schema);
    SArchiveOver over(w.Bytes());
    SLegacyBKROTabInputs inputs;
    inputs.Read(over.m_archive);
    ASSERT_NE(inputs.m_pSpeedSettings, nullptr) << schema;
    EXPECT_EQ(inputs.m_pTemperatureSettings != nullptr, schema == 0) << schema;
    EXPECT_EQ(inputs.m_anByHeight1.size(), 2U);
    EXPECT_EQ(inputs.m_anByHeight2.size(), 1U);
    EXPECT_EQ(inputs.m_sText, schema == 2 ? "pathway" : "");
    EXPECT_EQ(inputs.m_aYearMonths, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2020, 7}}));
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U) << schema;
  }
  CLegacyWriter newer;
  WritePathway(newer, 3);
  EXPECT_EQ(testing::KeyOfReading(newer.Bytes(), [](CLegacyArchive& ar) { SLegacyBKROTabInputs().Read(ar); }),
            "ERROR_LFO_UNKNOWN_BKRO_TAB_INPUTS_SCHEMA");
  // Inputs that hold extrapolation settings read them whole.
  CLegacyWriter extrapolated;
  WritePathway(extrapolated, 2, true);
  testing::WriteVerticalExtrapolation(extrapolated, 2, {60.0F, 80.0F});
  testing::SArchiveOver over(extrapolated.Bytes());
  SLegacyBKROTabInputs inputs;
  inputs.Read(over.m_archive);
  EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
  ASSERT_NE(inputs.m_pExtrapolation, nullptr);
  EXPECT_EQ(inputs.m_pExtrapolation->m_afHeights, (std::vector<float>{60.0F, 80.0F}));
}

class LegacyMultiMCPInputsTest : public ::testing::Test {
 protected:
  LegacyMultiMCPInputsTest() {
    for (const char* name : {"a.aeolyx", "b.aeolyx", "c.aeolyx"}) {
      std::ofstream(m_folder.GetPath() + name, std::ios::binary)
          << testing::Container(testing::WorkbookBytes(testing::SWorkbookContents{}));
    }
  }
  // Both families: two on-site workbooks and one long-term one.
  static void WriteFamilies(CLegacyWriter& w) {
    w.I32(0).I32(2);
    for (const char* name : {".\\a.aeolyx", ".\\b.aeolyx"}) {
      w.I32(5).Text(name).Text("").Byte(0).I32(0).Byte(0).I32(0).I32(0).I32(0);
    }
    w.I32(0).I32(1).I32(5).Text(".\\c.aeolyx").Text("").Byte(0).I32(0).Byte(0).I32(0).I32(0).I32(0);
  }
  SLegacyMultiMCPInputs Read(const std::string& bytes) {
    SLegacyMultiMCPInputs inputs;
    inputs.m_onsite.m_sBaseFolder = m_folder.GetPath();
    inputs.m_longTerm.m_sBaseFolder = m_folder.GetPath();
    SArchiveOver over(bytes);
    TOpenedPaths opened;
    inputs.Read(over.m_archive, opened);
    EXPECT_EQ(over.m_archive.GetBytesLeft(), 0U);
    return inputs;
  }

  file_functions::CTemporaryFolder m_folder{"legacy_mcp_inputs_"};
};

TEST_F(LegacyMultiMCPInputsTest, AdjustmentsReadBackAndThoseWithoutTheirDatasetsAreDropped) {
  CLegacyWriter w;
  w.I32(10);
  WriteFamilies(w);
  w.I32(6);
  WriteAdjustment(w, 40, 0, 2, 0);   // kept
  WriteAdjustment(w, 41, 1, 3, 0);   // refers to position 0: the adjustment 40
  WriteAdjustment(w, 42, 0, 0, 5);   // kind 0 with a reference: dropped
  WriteAdjustment(w, 43, 2, 1, 0);   // no third on-site workbook: dropped
  WriteAdjustment(w, 44, 0, 1, 1);   // kept
  WriteAdjustment(w, 45, 0, 2, 1);   // no second long-term workbook: dropped
  const auto inputs = Read(w.Bytes());
  ASSERT_EQ(inputs.m_adjustments.size(), 3U);
  const auto& first = inputs.m_adjustments[0];
  EXPECT_EQ(first.m_nID, 40);
  EXPECT_EQ(first.m_sName, "LTA 40");
  EXPECT_EQ(first.m_nValue1, 5);
  ASSERT_EQ(first.m_aAlgorithms.size(), 3U);
  EXPECT_EQ(first.m_aAlgorithms[1]->GetType(), 4);
  EXPECT_EQ(static_cast<const SMCPAlgorithmSettingsConstantOffset&>(*first.m_offsetAlgorithm.m_pSettings).m_fMinimumSpeed,
            2.5F);
  EXPECT_EQ(first.m_pathway.m_sText, "pathway");
  EXPECT_EQ(first.m_nValue5, 9);
  ASSERT_EQ(first.m_aRows.size(), 1U);
  EXPECT_EQ(first.m_aRows[0].m_sText1, "row");
  EXPECT_EQ(inputs.m_adjustments[1].m_nReference, 40);
  EXPECT_EQ(inputs.m_adjustments[2].m_nID, 44);
}

TEST_F(LegacyMultiMCPInputsTest, StoredPositionBeyondTheListIsDamage) {
  CLegacyWriter w;
  w.I32(9);
  WriteFamilies(w);
  w.Byte(0);
  WriteDateRange(w);
  w.I32(1);
  WriteAdjustment(w, 1, 0, 3, 1);
  EXPECT_EQ(ThrownKey([&] { Read(w.Bytes()); }), kLegacyDamagedKey);
}

TEST_F(LegacyMultiMCPInputsTest, SingleInputsOfTheOlderSchemas) {
  const struct {
    std::int32_t schema;
    std::int32_t onsite;
    std::size_t adjustments;
    float minimumSpeed;
    std::vector<float> heights;  // of the stored extrapolation; none stored when empty
  } cases[] = {{8, 1, 1, 2.5F, {}}, {8, 2, 0, 0.0F, {}}, {5, 0, 1, 2.5F, {}},        {5, 0, 1, 2.5F, {60.0F, 80.0F}},
               {4, 0, 1, 3.5F, {}}, {2, 0, 1, 3.5F, {}}, {0, 1, 1, 0.0F, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "schema " << c.schema << ", on-site " << c.onsite);
    CLegacyWriter w;
    w.I32(c.schema);
    WriteFamilies(w);
    if (c.schema >= 3) {
      w.Byte(0);
      WriteDateRange(w);
    }
    w.I32(c.onsite).I32(0);
    if (c.schema == 8) {
      w.Byte(1);
      WriteDateRange(w);
    }
    w.I32(5);
    if (c.schema >= 1) {
      WriteAlgorithms(w, {0});
    }
    if (c.schema >= 2) {
      WriteSettings(w, c.schema <= 4 ? ESettings::Linear : ESettings::ConstantOffset);
      WriteSettings(w, ESettings::Linear);
      w.I32(6).Byte(1);
      WriteDateRange(w);
    }
    if (c.schema >= 7) {
      WritePathway(w, 2);
    } else if (c.schema >= 3) {
      WriteSettings(w, ESettings::Linear);
      WriteSettings(w, ESettings::Linear);
      if (c.schema < 6) {
        w.F32(0.1F).F32(0.2F);
      } else {
        w.I32(1).F32(0.1F).I32(1).F32(0.2F);
      }
      w.I32(0).Byte(0).F32(0.0F).Byte(0).F32(0.0F).I32(0).Byte(c.heights.empty() ? 0 : 1);
      if (!c.heights.empty()) {
        testing::WriteVerticalExtrapolation(w, 2, c.heights);
      }
    }
    if (c.schema >= 4) {
      w.I32(0).I32(0);
    }
    const auto inputs = Read(w.Bytes());
    ASSERT_EQ(inputs.m_adjustments.size(), c.adjustments);
    if (c.adjustments == 1) {
      const auto& adjustment = inputs.m_adjustments[0];
      EXPECT_EQ(adjustment.m_nID, 1);
      EXPECT_EQ(adjustment.m_nOnsiteDataset, c.onsite);
      EXPECT_EQ(adjustment.m_nReferenceKind, 2);
      EXPECT_EQ(adjustment.m_nValue1, 5);
      EXPECT_EQ(adjustment.m_aAlgorithms.size(), c.schema >= 1 ? 1U : 0U);
      EXPECT_EQ(
          static_cast<const SMCPAlgorithmSettingsConstantOffset&>(*adjustment.m_offsetAlgorithm.m_pSettings).m_fMinimumSpeed,
          c.minimumSpeed);
      if (c.schema == 5) {
        // One copy of each stored value per target height; 80 m alone
        // when the file stores no extrapolation.
        const std::vector<float> heights = c.heights.empty() ? std::vector<float>{80.0F} : c.heights;
        ASSERT_NE(adjustment.m_pathway.m_pExtrapolation, nullptr);
        EXPECT_EQ(adjustment.m_pathway.m_pExtrapolation->m_afHeights, heights);
        EXPECT_EQ(adjustment.m_pathway.m_anByHeight1,
                  std::vector<std::uint32_t>(heights.size(), std::bit_cast<std::uint32_t>(0.1F)));
        EXPECT_EQ(adjustment.m_pathway.m_anByHeight2,
                  std::vector<std::uint32_t>(heights.size(), std::bit_cast<std::uint32_t>(0.2F)));
      }
    }
  }
}

TEST_F(LegacyMultiMCPInputsTest, NewerSchemasGiveTheirKeys) {
  CLegacyWriter container;
  container.I32(12);
  CLegacyWriter adjustment;
  adjustment.I32(11);
  WriteFamilies(adjustment);
  adjustment.I32(1).I32(2);
  for (const auto& [name, bytes, key] :
       {std::tuple{"container", container.Bytes(), "ERROR_LFO_UNKNOWN_MULTI_MCP_INPUTS_SCHEMA"},
        std::tuple{"adjustment", adjustment.Bytes() + std::string(100, '\0'),
                   "ERROR_LFO_UNKNOWN_LEGACY_LONG_TERM_ADJUSTMENT_SCHEMA"}}) {
    SLegacyMultiMCPInputs inputs;
    inputs.m_onsite.m_sBaseFolder = m_folder.GetPath();
    inputs.m_longTerm.m_sBaseFolder = m_folder.GetPath();
    SArchiveOver over(bytes);
    TOpenedPaths opened;
    EXPECT_EQ(ThrownKey([&] { inputs.Read(over.m_archive, opened); }), key) << name;
  }
}

}  // namespace
}  // namespace LegacyFileOpen
