// The stored forms of an MCP algorithm: its type and its settings; the
// fitted properties are never stored, an algorithm read is unfitted.

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/system/general_exception.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kSchema = 0;
constexpr const char* kAlgorithmType = "algorithm_type";
constexpr const char* kBaseSettingsClass = "aeolyx_engine_lib::CMCPAlgorithmSettings";

// The registered settings classes by the names the archives give them.
constexpr std::array<std::pair<std::string_view, EMCPSettingsKind>, 6> kSettingsClasses{{
    {"aeolyx_engine_lib::CMCPAlgorithmSettings", EMCPSettingsKind::BASE},
    {"aeolyx_engine_lib::CMCPAlgorithmSettingsLinear", EMCPSettingsKind::LINEAR},
    {"aeolyx_engine_lib::CMCPAlgorithmSettingsSpeedSort", EMCPSettingsKind::SPEED_SORT},
    {"aeolyx_engine_lib::CMCPAlgorithmSettingsPiecewiseLinear", EMCPSettingsKind::PIECEWISE_LINEAR},
    {"aeolyx_engine_lib::CMCPAlgorithmSettingsMatrix", EMCPSettingsKind::MATRIX},
    {"aeolyx_engine_lib::CMCPAlgorithmSettingsConstantOffset", EMCPSettingsKind::CONSTANT_OFFSET},
}};

// What a settings file holds is a text the user may have edited; what a
// workbook's binary archive holds can only be damaged.
constexpr const char* kTextDamagedKey = "ERROR_XML_FILE_FAILED_TO_PARSE_FILE";
constexpr const char* kWorkbookDamagedKey = "ERROR_LFO_AEOLYX_DAMAGED";

// An algorithm of a known type; the error for any other, with the key of
// the kind of file it came from.
std::unique_ptr<CMCPAlgorithm> MakeKnownAlgorithm(EMCPAlgorithm type, const char* unknownKey) {
  std::unique_ptr<CMCPAlgorithm> algorithm = CreateMCPAlgorithm(type);
  if (!algorithm) {
    if (FindMCPMethod(type) == nullptr) {
      throw callbacks::general_exception(unknownKey,
                                         "Unknown MCP algorithm type " + std::to_string(static_cast<int>(type)) + ".", 3);
    }
    throw callbacks::general_exception(kMCPAlgorithmNotAvailableKey, GetMCPAlgorithmDisplayName(type), 3);
  }
  return algorithm;
}

template <class TArchive>
void SaveText(TArchive& ar, const CMCPAlgorithm& algorithm) {
  ar(cereal::make_nvp(kAlgorithmType, GetMCPAlgorithmName(algorithm.GetAlgorithmType())));
  algorithm.GetSettings().save(ar);
}

template <class TArchive>
std::unique_ptr<CMCPAlgorithm> LoadText(TArchive& ar) {
  std::string name;
  ar(cereal::make_nvp(kAlgorithmType, name));
  std::unique_ptr<CMCPAlgorithm> algorithm = MakeKnownAlgorithm(GetStoredMCPAlgorithmType(name), kTextDamagedKey);
  std::unique_ptr<CMCPAlgorithmSettings> settings = algorithm->GetSettings().Clone();
  settings->load(ar);
  algorithm->SetSettings(*settings, true);
  return algorithm;
}

}  // namespace

void CMCPAlgorithm::save(cereal::BinaryOutputArchive& ar) const {
  ar(kSchema);
  ar(m_pSettings);
}

void CMCPAlgorithm::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kSchema, "MCP algorithm");
  const std::string name = utilities::LoadPolymorphicPointerStart(ar, kBaseSettingsClass);
  if (name.empty()) {
    return;  // no settings stored: the defaults stay
  }
  const auto* entry = std::find_if(kSettingsClasses.begin(), kSettingsClasses.end(),
                                   [&](const auto& known) { return known.first == name; });
  if (entry == kSettingsClasses.end()) {
    throw callbacks::general_exception(kWorkbookDamagedKey, "Unknown MCP algorithm settings class '" + name + "'.", 3);
  }
  std::unique_ptr<CMCPAlgorithmSettings> settings = MakeMCPAlgorithmSettings(entry->second);
  settings->load(ar);
  SetSettings(*settings, true);
}

void SaveMCPAlgorithm(cereal::JSONOutputArchive& ar, const CMCPAlgorithm& algorithm) { SaveText(ar, algorithm); }
void SaveMCPAlgorithm(cereal::XMLOutputArchive& ar, const CMCPAlgorithm& algorithm) { SaveText(ar, algorithm); }
std::unique_ptr<CMCPAlgorithm> LoadMCPAlgorithm(cereal::JSONInputArchive& ar) { return LoadText(ar); }
std::unique_ptr<CMCPAlgorithm> LoadMCPAlgorithm(cereal::XMLInputArchive& ar) { return LoadText(ar); }

void SaveMCPAlgorithmWithType(cereal::BinaryOutputArchive& ar, const CMCPAlgorithm& algorithm) {
  ar(static_cast<std::int32_t>(algorithm.GetAlgorithmType()));
  algorithm.save(ar);
}

std::unique_ptr<CMCPAlgorithm> LoadMCPAlgorithmWithType(cereal::BinaryInputArchive& ar) {
  std::unique_ptr<CMCPAlgorithm> algorithm =
      MakeKnownAlgorithm(static_cast<EMCPAlgorithm>(utilities::LoadInt32(ar)), kWorkbookDamagedKey);
  algorithm->load(ar);
  return algorithm;
}

}  // namespace aeolyx_engine_lib
