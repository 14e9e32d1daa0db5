/*
 * Writes MCP algorithms to binary, JSON and XML text in memory, reads them back and compares type
 * and settings. Write and Read are a matched pair: they agree on each form's wrapping, so a change
 * to one needs the same change in the other. The refusal tests start from a good record made by
 * Write, damage it in place and expect Read to throw. Those binary edits rely on the record's byte
 * layout, so a change of layout breaks them even where loading still works.
 */
#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <cstring>
#include <functional>
#include <sstream>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

enum class EForm { BINARY, JSON, XML };

// The binary form stores the type itself and needs no node; the text forms go inside a node called
// "algorithm", which Read opens by the same name.
std::string Write(EForm form, const CMCPAlgorithm& algorithm) {
  std::stringstream stream;
  if (form == EForm::BINARY) {
    utilities::CBinaryOutputArchive ar(stream, true);
    SaveMCPAlgorithmWithType(ar, algorithm);
  } else if (form == EForm::JSON) {
    cereal::JSONOutputArchive ar(stream);
    ar.setNextName("algorithm");
    ar.startNode();
    SaveMCPAlgorithm(ar, algorithm);
    ar.finishNode();
  } else {
    utilities::CSettingsXMLOutputArchive ar(stream, "test");
    ar.setNextName("algorithm");
    ar.startNode();
    SaveMCPAlgorithm(ar, algorithm);
    ar.finishNode();
  }
  // Each archive lives only in its own branch, so it is destroyed before the text is taken. The
  // JSON archive writes its closing brace in its destructor, and taking the text earlier would
  // lose it.
  return stream.str();
}

std::unique_ptr<CMCPAlgorithm> Read(EForm form, const std::string& text) {
  std::istringstream stream(text);
  if (form == EForm::BINARY) {
    utilities::CBinaryInputArchive ar(stream);
    return LoadMCPAlgorithmWithType(ar);
  }
  // The generic parameter lets the JSON and XML archives share these steps. The load must come
  // between startNode and finishNode, or it would look for its values at the wrong level.
  const auto read = [](auto& ar) {
    ar.setNextName("algorithm");
    ar.startNode();
    std::unique_ptr<CMCPAlgorithm> algorithm = LoadMCPAlgorithm(ar);
    ar.finishNode();
    return algorithm;
  };
  if (form == EForm::JSON) {
    utilities::CJSONInputArchive ar(stream, true);
    return read(ar);
  }
  cereal::XMLInputArchive ar(stream);
  return read(ar);
}

// Every method with its settings away from the defaults; the constant
// offset twice, with the minimum speed off and on.
std::vector<std::unique_ptr<CMCPAlgorithm>> ChangedAlgorithms() {
  std::vector<std::unique_ptr<CMCPAlgorithm>> all;
  // Numbers that name no algorithm give null and are skipped. A type added above 8 is not covered
  // until this bound is raised, and the 9 used as an unknown id further down must then move too.
  for (std::int32_t type = 0; type <= 8; ++type) {
    std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(static_cast<EMCPAlgorithm>(type));
    if (!algorithm) {
      continue;
    }
    // The clone keeps the concrete settings class, which the casts below depend on. The edits
    // reach the algorithm only through SetSettings.
    std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm->GetSettings().Clone();
    settings->m_nDirectionSectors = 8;
    settings->m_nYearDivisions = 4;
    settings->m_bUseCutoff = true;
    // The speeds and sizes chosen here are exact in binary and short in decimal, so a text form
    // loses no digits and the settings can be compared directly.
    settings->m_fCutoffSpeed = 3.5f;
    // Settings that match none of these casts, the constant offset's among them, get only the four
    // shared changes above.
    if (auto* linear = dynamic_cast<CMCPAlgorithmSettingsLinear*>(settings.get())) {
      linear->m_bForceZeroIntercept = true;
    } else if (auto* sort = dynamic_cast<CMCPAlgorithmSettingsSpeedSort*>(settings.get())) {
      sort->m_fTransitionSpeed = 2.5f;
    } else if (auto* piecewise = dynamic_cast<CMCPAlgorithmSettingsPiecewiseLinear*>(settings.get())) {
      piecewise->m_nWindSpeedBins = 14;
    } else if (auto* matrix = dynamic_cast<CMCPAlgorithmSettingsMatrix*>(settings.get())) {
      matrix->m_fReferenceBinSize = 0.5f;
      matrix->m_fMovingAverageWindowHours = 6.0f;
      matrix->m_iJPDWindow = 5;
    }
    algorithm->SetSettings(*settings);
    all.push_back(std::move(algorithm));
  }
  std::unique_ptr<CMCPAlgorithm> offsetOn = CreateMCPAlgorithm(EMCPAlgorithm::CONSTANT_OFFSET);
  // The cast is unchecked and relies on CONSTANT_OFFSET having this settings class. The copy is by
  // value, so it can be edited.
  CMCPAlgorithmSettingsConstantOffset on = static_cast<const CMCPAlgorithmSettingsConstantOffset&>(offsetOn->GetSettings());
  on.m_bUseMinimumSpeed = true;
  on.m_fMinimumSpeed = 3.0f;
  offsetOn->SetSettings(on);
  all.push_back(std::move(offsetOn));
  return all;
}

TEST(MCPAlgorithmArchive, RoundTripsOfEveryMethodInEveryForm) {
  for (const EForm form : {EForm::BINARY, EForm::JSON, EForm::XML}) {
    for (const std::unique_ptr<CMCPAlgorithm>& written : ChangedAlgorithms()) {
      const std::string text = Write(form, *written);
      const std::unique_ptr<CMCPAlgorithm> read = Read(form, text);
      ASSERT_NE(read, nullptr);
      // Names the failing case: the Weibull fit in JSON gives "1 WBL".
      const std::string what = std::to_string(static_cast<int>(form)) + " " + written->GetAbbreviation();
      EXPECT_EQ(read->GetAlgorithmType(), written->GetAlgorithmType()) << what;
      EXPECT_TRUE(read->GetSettings().IsEqual(written->GetSettings())) << what << "\n" << text;
      EXPECT_EQ(read->GetProperties().GetNumberOfDataPoints(), 0u) << what;
      if (form != EForm::BINARY) {
        EXPECT_NE(text.find(GetMCPAlgorithmName(written->GetAlgorithmType())), std::string::npos) << what;
      }
    }
  }
}

// The constant offset's minimum speed stays off through a text archive.
TEST(MCPAlgorithmArchive, MinimumSpeedSwitchOffStaysOff) {
  const std::unique_ptr<CMCPAlgorithm> offset = CreateMCPAlgorithm(EMCPAlgorithm::CONSTANT_OFFSET);
  for (const EForm form : {EForm::JSON, EForm::XML}) {
    const std::string text = Write(form, *offset);
    // The switch is stored by absence: when off, no such name is written, so the 4.0 expected
    // below comes from the defaults and not from the text.
    EXPECT_EQ(text.find("minimum_speed"), std::string::npos);
    const std::unique_ptr<CMCPAlgorithm> algorithm = Read(form, text);
    const auto& read = static_cast<const CMCPAlgorithmSettingsConstantOffset&>(algorithm->GetSettings());
    EXPECT_FALSE(read.m_bUseMinimumSpeed);
    EXPECT_FLOAT_EQ(read.m_fMinimumSpeed, 4.0f);
  }
}

// A method whose settings are the base alone, stored by its type only,
// reads with the method's defaults.
TEST(MCPAlgorithmArchive, TypeOnlyRecordOfBaseSettingsReads) {
  const std::pair<EForm, std::string> records[] = {
      {EForm::JSON, R"({"algorithm": {"algorithm_type": "WEIBULL_FIT"}})"},
      {EForm::XML, "<?xml version=\"1.0\"?><virarurar><algorithm><algorithm_type>WEIBULL_FIT</algorithm_type>"
                   "</algorithm></virarurar>"},
  };
  // Comparing with a fresh algorithm keeps the test right when a default changes.
  const std::unique_ptr<CMCPAlgorithm> defaults = CreateMCPAlgorithm(EMCPAlgorithm::WEIBULL_FIT);
  for (const auto& [form, text] : records) {
    const std::unique_ptr<CMCPAlgorithm> read = Read(form, text);
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(read->GetAlgorithmType(), EMCPAlgorithm::WEIBULL_FIT) << text;
    EXPECT_TRUE(read->GetSettings().IsEqual(defaults->GetSettings())) << text;
    EXPECT_EQ(read->GetAbbreviation(), "WBL") << text;
  }
}

// A settings file's text gives the settings file's key; a workbook's binary
// record the damaged workbook's (once "Failed to parse XML file." for a
// workbook that holds no XML).
void ExpectUnknownType(const std::function<void()>& read, const char* key) {
  try {
    read();
    ADD_FAILURE() << "no error";
  } catch (const callbacks::general_exception& e) {
    // The key depends on the form read, so the caller passes it; the detail is the same for all.
    // An exception of another type is not caught here and fails the test.
    EXPECT_STREQ(e.what(), key);
    EXPECT_NE(e.GetDetail().find("Unknown MCP algorith"), std::string::npos);
  }
}

TEST(MCPAlgorithmArchive, UnknownTypesAndSettingsClassesAreRefused) {
  const std::unique_ptr<CMCPAlgorithm> linear = CreateMCPAlgorithm(EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  const std::string json = Write(EForm::JSON, *linear);
  // "LINEAR" is the start of a valid name, so this also shows that names must match whole.
  for (const char* name : {"<unknown>", "LINEAR"}) {
    std::string changed = json;
    changed.replace(changed.find("LINEAR_LEAST_SQUARES"), std::string("LINEAR_LEAST_SQUARES").size(), name);
    ExpectUnknownType([&] { Read(EForm::JSON, changed); }, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
  }
  std::string bytes = Write(EForm::BINARY, *linear);
  for (const std::int32_t id : {-1, 9, 1000}) {
    // The type id fills the first four bytes. Overwriting them keeps the record's length, so only
    // the id is wrong.
    std::memcpy(bytes.data(), &id, sizeof(id));
    ExpectUnknownType([&] { Read(EForm::BINARY, bytes); }, "ERROR_LFO_AEOLYX_DAMAGED");
  }
  // A settings class that is no MCP settings class.
  std::string other = Write(EForm::BINARY, *linear);
  const std::size_t name = other.find("CMCPAlgorithmSettingsLinear");
  ASSERT_NE(name, std::string::npos);
  // The name becomes "CMCPXlgorithmSettingsLinear". Its length is unchanged, so the stored length
  // still fits and only the class lookup can fail.
  other[name + 4] = 'X';
  ExpectUnknownType([&] { Read(EForm::BINARY, other); }, "ERROR_LFO_AEOLYX_DAMAGED");
}

TEST(MCPAlgorithmArchive, NewerSchemasAndCutShortRecordsFail) {
  const std::unique_ptr<CMCPAlgorithm> sort = CreateMCPAlgorithm(EMCPAlgorithm::SPEEDSORT);
  std::string bytes = Write(EForm::BINARY, *sort);
  std::string newer = bytes;
  newer[4] = 1;  // after the type id
  testing::ExpectTooRecent([&] { Read(EForm::BINARY, newer); },
                           "The 'MCP algorithm' class had an archive schema too recent for this version of Aeolyte");
  // Tries every shorter record, from empty to one byte missing; the full length is left out
  // because it reads.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_ANY_THROW(Read(EForm::BINARY, bytes.substr(0, length))) << length;
  }
  // A text length far beyond the bytes there: refused before it allocates.
  const std::size_t name = bytes.find("aeolyx_engine_lib");
  ASSERT_NE(name, std::string::npos);
  std::string damaged = bytes;
  const std::uint64_t huge = 1ULL << 60;
  // Overwrites the eight bytes just before the class name, which hold its length. This works only
  // while the namespace begins the stored text.
  std::memcpy(damaged.data() + name - sizeof(huge), &huge, sizeof(huge));
  EXPECT_ANY_THROW(Read(EForm::BINARY, damaged));
  // Division counts whose grid would wrap its size: the damaged-file key
  // before any grid is made.
  CMCPAlgorithmSettingsSpeedSort counts = static_cast<const CMCPAlgorithmSettingsSpeedSort&>(sort->GetSettings());
  // 2^62 sectors times 4 year divisions is 2^64, which wraps to 0 in 64 bits, so a check of the
  // plain product would see a tiny grid.
  counts.m_nDirectionSectors = std::uint64_t{1} << 62;
  counts.m_nYearDivisions = 4;
  const std::unique_ptr<CMCPAlgorithm> wrapping = CreateMCPAlgorithm(EMCPAlgorithm::SPEEDSORT);
  wrapping->SetSettings(counts);
  for (const EForm form : {EForm::BINARY, EForm::JSON}) {
    try {
      Read(form, Write(form, *wrapping));
      ADD_FAILURE() << "read";
    } catch (const callbacks::general_exception& e) {
      // Both forms give the damaged key here, whereas an unknown type in JSON gives the parse key.
      EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
