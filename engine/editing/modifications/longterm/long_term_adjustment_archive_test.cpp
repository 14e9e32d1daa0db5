/*
 * Checks that a long-term adjustment's binary record reads back what was written, that records of
 * older layouts still load, and that damaged ones throw. Fill sets up an adjustment, Bytes turns
 * it into a record and Load reads one into another adjustment, which ExpectFields compares with
 * the first. Records of schemas 4, 3 and 1 are cut from a current one at the offsets SLayout works
 * out, and the damage is patched in at those offsets too. A change to the order or width of what
 * save writes therefore has to be followed in SLayout and in the cuts.
 */
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// The archive is new for each call, so its table of class names starts empty and the record spells
// out a name at its first use. That lets a record be loaded alone, and lets SLayout use the size
// of a part saved separately as its size within the whole.
template <typename T>
std::string Bytes(const T& value) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    value.save(ar);
  }
  return stream.str();
}

// An error from load passes through to the caller. Fields are assigned as they are read, so after
// a throw the adjustment may be half filled and should not be used for another case.
void Load(const std::string& bytes, CLongTermAdjustment& adjustment) {
  std::istringstream stream(bytes);
  utilities::CBinaryInputArchive ar(stream);
  adjustment.load(ar);
}

// An adjustment with no field at its default; the column choices stay
// empty when `withColumns` is clear, so that older layouts can be cut
// from its record.
void Fill(CLongTermAdjustment& adjustment, bool withColumns) {
  adjustment.m_nID = 41;
  adjustment.m_sTargetDatasetID = "A";
  if (withColumns) {
    adjustment.m_sTargetSpeedColumnID = "WS80";
    adjustment.m_sTargetDirectionColumnID = "WD78";
    adjustment.m_sTargetTemperatureColumnID = "T2";
    adjustment.m_sReferenceSpeedColumnID = "U50";
    adjustment.m_sReferenceDirectionColumnID = "D50";
    adjustment.m_sReferenceTemperatureColumnID = "T50";
  }
  adjustment.m_referenceOption = CReferenceOption(EReferenceOption::DATASET, "Merra", kNoReferenceAdjustmentID);
  adjustment.m_referenceDataRestriction =
      COptionalDateRange(CDateRange(testing::T("2001-01-01T00:00"), testing::T("2021-01-01T00:00")), true);
  adjustment.m_sDescription = "Twenty years";
  adjustment.m_bSelected = false;
  adjustment.m_nTimeStepOfComparisonMinutes = 10;
  adjustment.m_bTimeStepOfComparisonChosen = true;
  adjustment.m_concurrentDataRestriction =
      COptionalDateRange(CDateRange(testing::T("2019-06-01T00:00"), testing::T("2020-06-01T00:00")), true);
  adjustment.m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
  // The constructor must leave at least two speed algorithms, as one is erased here and front() is
  // used next. The shorter list also shows that load replaces the default algorithms instead of
  // adding to them.
  adjustment.m_apSpeedAlgorithms.erase(adjustment.m_apSpeedAlgorithms.begin());
  adjustment.m_apSpeedAlgorithms.front()->SetDirectionSectors(8);
  adjustment.m_pDirectionAlgorithm->SetDirectionSectors(12);
  // Stored under the class name ending in CMCPAlgorithmLinearOrthogonal, so reading it back
  // depends on the table that ties names to types.
  adjustment.m_pTemperatureAlgorithm = CreateMCPAlgorithm(EMCPAlgorithm::TOTAL_LEAST_SQUARES);
  adjustment.m_nSynthesisAlgorithmIndex = 1;
  adjustment.m_bOverwriteMeasuredData = true;
  adjustment.m_requestedExtendedDateRange = CDateRange(testing::T("2000-01-01T00:00"), testing::T("2020-01-01T00:00"));
  adjustment.m_pPathwayInputs->m_fTemperatureGradient = -0.8f;
  adjustment.m_pPathwayInputs->m_speedSettings.m_nDirectionSectors = 16;
  adjustment.m_pPathwayInputs->m_temperatureSettings.m_nDirectionSectors = 4;
  adjustment.m_pPathwayInputs->m_selectedMonths.m_aMonths = {CYearMonth(2020, 2)};
  adjustment.m_extrapolationResults.m_iSelectedRow = 0;
  adjustment.m_extrapolationResults.m_aRows.emplace_back("WS100");
  adjustment.m_extrapolationResults.m_nTimeSteps = 1000;
}

// The algorithms are held by pointer, so they are compared through their descriptions: the speed
// algorithms in order, then direction, then temperature. A missing speed algorithm shows as a
// shorter list. The last two pointers must not be null.
std::vector<std::string> AlgorithmTexts(const CLongTermAdjustment& adjustment) {
  std::vector<std::string> texts;
  for (const auto& algorithm : adjustment.m_apSpeedAlgorithms) {
    texts.push_back(algorithm->GetDescription());
  }
  texts.push_back(adjustment.m_pDirectionAlgorithm->GetDescription());
  texts.push_back(adjustment.m_pTemperatureAlgorithm->GetDescription());
  return texts;
}

// Where the items of a record of schema 4 or 5 without column choices stand.
struct SLayout {
  // A text takes 8 bytes of length plus its characters, so three empty column choices take 24.
  // With target "A" and reference "Merra", the target ends at 2 + 8 + 8 + 1 = 19, the reference
  // option takes 2 + 4 + 8 + 5 + 8 = 27 bytes, and the choices end at 19 + 24 + 27 + 24 = 94. The
  // offsets hold only while the six choices are empty.
  explicit SLayout(const CLongTermAdjustment& adjustment)
      : m_nAfterTarget(2 + 8 + 8 + adjustment.m_sTargetDatasetID.size()),
        m_nReferenceBytes(2 + 4 + 8 + adjustment.m_referenceOption.m_sDatasetID.size() + 8),
        m_nAfterChoices(m_nAfterTarget + 24 + m_nReferenceBytes + 24),
        m_nMethod(m_nAfterChoices + Bytes(adjustment.m_referenceDataRestriction).size() + 8 +
                  adjustment.m_sDescription.size() + 1 + 4 + Bytes(adjustment.m_concurrentDataRestriction).size()) {}

  // Members are initialised in the order of declaration, and the later offsets are computed from
  // the earlier ones, so this order must stay.
  std::size_t m_nAfterTarget;
  std::size_t m_nReferenceBytes;  // the reference option's record
  std::size_t m_nAfterChoices;    // after the reference's column choices
  std::size_t m_nMethod;          // the method; the speed algorithms' count follows
};

// Which groups of fields a record of each schema carries.
struct SCarried {
  // Present above schema 3.
  bool m_bColumns;
  // Present from schema 1 on; it stands for the scaling inputs and the extrapolation results as
  // well.
  bool m_bReferenceAndAlgorithms;
  // Present above schema 1.
  bool m_bMethod;
  // Present from schema 5 on.
  bool m_bStepChosen;  // whether the user chose the step of comparison
};

void ExpectFields(const CLongTermAdjustment& read, const CLongTermAdjustment& written, const SCarried& carried) {
  // Supplies the expected value of a group the record does not carry, since load leaves such
  // fields as the constructor set them.
  const CLongTermAdjustment fresh(nullptr);
  const CLongTermAdjustment& columns = carried.m_bColumns ? written : fresh;
  const CLongTermAdjustment& reference = carried.m_bReferenceAndAlgorithms ? written : fresh;
  EXPECT_EQ(read.m_nID, written.m_nID);
  EXPECT_EQ(read.m_sTargetDatasetID, written.m_sTargetDatasetID);
  EXPECT_EQ(read.m_sTargetSpeedColumnID, columns.m_sTargetSpeedColumnID);
  EXPECT_EQ(read.m_sTargetTemperatureColumnID, columns.m_sTargetTemperatureColumnID);
  EXPECT_EQ(read.m_sReferenceDirectionColumnID, columns.m_sReferenceDirectionColumnID);
  EXPECT_TRUE(read.m_referenceOption == reference.m_referenceOption);
  EXPECT_TRUE(read.m_referenceDataRestriction.GetRange() == written.m_referenceDataRestriction.GetRange());
  EXPECT_EQ(read.m_referenceDataRestriction.IsSet(), written.m_referenceDataRestriction.IsSet());
  EXPECT_EQ(read.m_sDescription, written.m_sDescription);
  EXPECT_EQ(read.m_bSelected, written.m_bSelected);
  EXPECT_EQ(read.m_nTimeStepOfComparisonMinutes, written.m_nTimeStepOfComparisonMinutes);
  // Older records hold the step as derived: the next reference derives its own.
  EXPECT_EQ(read.m_bTimeStepOfComparisonChosen, carried.m_bStepChosen && written.m_bTimeStepOfComparisonChosen);
  EXPECT_TRUE(read.m_concurrentDataRestriction.GetRange() == written.m_concurrentDataRestriction.GetRange());
  EXPECT_EQ(read.m_eMethod, (carried.m_bMethod ? written : fresh).m_eMethod);
  EXPECT_EQ(AlgorithmTexts(read), AlgorithmTexts(reference));
  EXPECT_EQ(read.m_nSynthesisAlgorithmIndex, written.m_nSynthesisAlgorithmIndex);
  EXPECT_EQ(read.m_bOverwriteMeasuredData, written.m_bOverwriteMeasuredData);
  EXPECT_TRUE(read.m_requestedExtendedDateRange == written.m_requestedExtendedDateRange);
  EXPECT_FLOAT_EQ(read.m_pPathwayInputs->m_fTemperatureGradient, reference.m_pPathwayInputs->m_fTemperatureGradient);
  EXPECT_TRUE(read.m_pPathwayInputs->m_selectedMonths == reference.m_pPathwayInputs->m_selectedMonths);
  // The scaling fits work with the settings of the inputs read.
  EXPECT_EQ(read.m_zkSpeedAlgorithm.GetSettings().m_nDirectionSectors,
            reference.m_pPathwayInputs->m_speedSettings.m_nDirectionSectors);
  EXPECT_EQ(read.m_zkTemperatureAlgorithm.GetSettings().m_nDirectionSectors,
            reference.m_pPathwayInputs->m_temperatureSettings.m_nDirectionSectors);
  EXPECT_EQ(read.m_extrapolationResults.m_aRows.size(), reference.m_extrapolationResults.m_aRows.size());
  EXPECT_EQ(read.m_extrapolationResults.m_nTimeSteps, reference.m_extrapolationResults.m_nTimeSteps);
}

TEST(LongTermAdjustmentRecord, ReadsBackEqual) {
  CWorkbook workbook;
  CLongTermAdjustment written(&workbook);
  Fill(written, true);
  CLongTermAdjustment read(&workbook);
  Load(Bytes(written), read);
  // Load sets this flag to false before it reads the stored one, so only a written true can prove
  // that the byte was read.
  ASSERT_TRUE(written.m_bTimeStepOfComparisonChosen);
  ExpectFields(read, written, {true, true, true, true});
}

// Older records, cut from a schema-5 record of an adjustment without
// column choices: schema 4 without the last byte (whether the step of
// comparison was chosen), and from it, as the six choices are six empty
// texts there, schema 3
// lacks the choices, schema 1 the method too; schema 0 also lacks the
// reference, the algorithms and the scaling inputs.
TEST(LongTermAdjustmentRecord, OlderSchemasKeepTheDefaultsOfWhatTheyLack) {
  CWorkbook workbook;
  CLongTermAdjustment written(&workbook);
  Fill(written, false);
  const std::string record = Bytes(written);
  const SLayout layout(written);
  // Takes the record by value and overwrites its first two bytes, where save puts the schema
  // number.
  const auto schema = [](std::string bytes, std::uint16_t value) {
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
  };
  const std::string schema4 = schema(record.substr(0, record.size() - 1), 4);
  // Keeps bytes 0 to 18, skips the target's 24, keeps the 27 of the reference option from 43 on,
  // and resumes at 94, past the reference's choices.
  const std::string schema3 =
      schema(schema4.substr(0, layout.m_nAfterTarget) +
                 schema4.substr(layout.m_nAfterTarget + 24, layout.m_nReferenceBytes) + schema4.substr(layout.m_nAfterChoices),
             3);
  // Both groups of choices stand before the method, so it moves forward by 2 * 24 = 48 bytes. The
  // 4 bytes dropped next are the method itself.
  const std::size_t methodIn3 = layout.m_nMethod - 48;
  const std::string schema1 = schema(schema3.substr(0, methodIn3) + schema3.substr(methodIn3 + 4), 1);
  std::stringstream zero;
  {
    cereal::BinaryOutputArchive ar(zero);
    // Written item by item in the order load reads schema 0.
    ar(std::uint16_t{0}, written.m_nID, written.m_sTargetDatasetID);
    written.m_referenceDataRestriction.save(ar);
    ar(written.m_sDescription, written.m_bSelected, written.m_nTimeStepOfComparisonMinutes);
    written.m_concurrentDataRestriction.save(ar);
    ar(written.m_nSynthesisAlgorithmIndex, written.m_bOverwriteMeasuredData);
    written.m_requestedExtendedDateRange.save(ar);
  }
  const struct {
    std::uint16_t m_nSchema;
    std::string m_sRecord;
    SCarried m_carried;
  } cases[] = {{4, schema4, {true, true, true, false}},
               {3, schema3, {false, true, true, false}},
               {1, schema1, {false, true, false, false}},
               {0, zero.str(), {false, false, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_nSchema);
    // A new adjustment for each case: fields an older record lacks are not reset by load, so a
    // reused one would still show the values of the case before.
    CLongTermAdjustment read(&workbook);
    Load(c.m_sRecord, read);
    ExpectFields(read, written, c.m_carried);
  }
}

TEST(LongTermAdjustmentRecord, DamagedRecordsAreRefused) {
  CWorkbook workbook;
  CLongTermAdjustment written(&workbook);
  Fill(written, false);
  const std::string record = Bytes(written);
  // The method takes 4 bytes and the count after it 8, so the type of the first speed algorithm
  // stands at count + 8.
  const std::size_t count = SLayout(written).m_nMethod + 4;
  // The type of the value decides how many bytes are overwritten, which is why the cases spell out
  // their integer types. A wider one would spill into the next item.
  const auto patched = [&record](std::size_t at, const auto& value) {
    std::string bytes = record;
    std::memcpy(bytes.data() + at, &value, sizeof value);
    return bytes;
  };
  const struct {
    const char* m_sName;
    std::string m_sRecord;
    const char* m_sKey;
  } cases[] = {
      {"unknown speed algorithm type", patched(count + 8, std::int32_t{99}), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"count beyond the record", patched(count, std::uint64_t{1} << 40), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"newer schema", patched(0, std::uint16_t{6}), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sName);
    CLongTermAdjustment read(&workbook);
    try {
      Load(c.m_sRecord, read);
      // Reached only when a damaged record loads without an error; it leaves the test at once, so
      // later cases do not run.
      FAIL();
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), c.m_sKey);
    }
  }
  // Cut short anywhere, reading stops with an error and touches no memory
  // it does not own.
  for (std::size_t length = 0; length < record.size(); length += 5) {
    CLongTermAdjustment read(&workbook);
    EXPECT_ANY_THROW(Load(record.substr(0, length), read)) << length;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
