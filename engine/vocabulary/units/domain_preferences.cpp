/*
 * Gives the engine one object to ask for names, texts and decimals that depend on the application.
 * GetDomainPreferences returns the installed object, or else a built-in one that passes its
 * identity questions on to the user preferences. SetDomainPreferences installs an object for both
 * levels. The interface's base methods supply fallback answers: real texts for units and column
 * keys, empty ones for descriptions, and decimals and converter entries drawn from the object's
 * own getters.
 */
#include "engine/vocabulary/units/domain_preferences.h"

#include <atomic>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// The object that answers when no application has installed its own.
class CBuiltInDomainPreferences final : public IEngineLibDomainPreferences {
 public:
  // The user preferences are fetched anew on each call, so a change of them shows at once.
  std::string GetProductName() const override { return GetUserPreferences().GetProductName(); }
  std::string GetCompanyName() const override { return GetUserPreferences().GetCompanyName(); }
  std::string GetUserName() const override { return GetUserPreferences().GetUserName(); }
  SSoftwareIdentity GetFileCreatorInfo() const override { return GetUserPreferences().GetFileCreatorInfo(); }
};

// Not owned: whoever installs an object keeps it alive for as long as it may be used. Null stands
// for the built-in one.
std::atomic<IEngineLibDomainPreferences*> g_pInstalledDomainPreferences{nullptr};

}  // namespace

IEngineLibDomainPreferences::~IEngineLibDomainPreferences() = default;

std::string IEngineLibDomainPreferences::GetUnitsText(std::int32_t unitCode) const {
  return utilities::GetUnitText(unitCode);
}

// Joins the parts that are not empty with '~': dataset "A" and column "C" without a revision give
// "A~C", and an empty key gives an empty text. The result doesn't show which part was left out.
std::string IEngineLibDomainPreferences::GetColumnKeyText(const TriKey& key) const {
  std::string text;
  for (const std::string* part : {&key.m_sDatasetID, &key.m_sRevisionID, &key.m_sColumnID}) {
    if (part->empty()) {
      continue;
    }
    if (!text.empty()) {
      text += '~';
    }
    text += *part;
  }
  return text;
}

std::string IEngineLibDomainPreferences::DescribeColumnSearch(const CColumnExpression& /*search*/,
                                                            bool /*singular*/) const {
  return {};
}

std::string IEngineLibDomainPreferences::DescribeDisplacementHeightSetting(
    const CDisplacementHeightSettings& /*setting*/) const {
  return {};
}

std::string IEngineLibDomainPreferences::DescribeColumnChoice(const CPrimaryColumnSetting& /*choice*/,
                                                            std::int32_t /*option*/) const {
  return {};
}

EConvertReturnOptions IEngineLibDomainPreferences::ConvertExcelFileToTextFile(
    CTextFileReadSettings& /*settings*/, std::weak_ptr<callbacks::ICallbackReceiver> receiver) const {
  receiver.reset();
  return static_cast<EConvertReturnOptions>(5);
}

std::int32_t IEngineLibDomainPreferences::GetPreferredDecimals(const STypeSubtypeKey& key) const {
  switch (static_cast<EMeasurementType>(key.m_iType)) {
    case EMeasurementType::HWS:
      // The only type whose subtype matters: the maximum has its own number of decimals.
      return static_cast<EMeasurementSubtype>(key.m_iSubtype) == EMeasurementSubtype::MAX ? GetDecimalsHWSMax()
                                                                                          : GetDecimalsHWS();
    case EMeasurementType::VWS:
      return GetDecimalsVWS();
    case EMeasurementType::WD:
      return GetDecimalsWindDirection();
    case EMeasurementType::TMP:
      return GetDecimalsTemperature();
    case EMeasurementType::PRES:
      return GetDecimalsAirPressure();
    case EMeasurementType::RH:
      return GetDecimalsRH();
    case EMeasurementType::TI:
      return GetDecimalsTI();
    case EMeasurementType::AIR_DENSITY:
    case EMeasurementType::EWAD:
      return GetDecimalsAirDensity();
    case EMeasurementType::GHI:
    case EMeasurementType::DHI:
    case EMeasurementType::DNI:
      return GetDecimalsSolarRadiation();
    default:
      // No preference for this type; callers must test for it before using the result as a count.
      return -1;
  }
}

void IEngineLibDomainPreferences::SetConverterDefaults(CTextFileReadSettings& settings) const {
  const auto entry = [](std::string path) {
    return SExternalExecutableParameters{std::move(path), 200, 10, std::string(), 0, false, true, true, std::string()};
  };
  // The entries differ only in their path. Assigning replaces what the settings held under these
  // three codes and leaves other codes alone.
  settings.m_mapExternalExecutables[27] = entry(GetSymPROLocation());
  settings.m_mapExternalExecutables[25] = entry(GetSDRLocation());
  settings.m_mapExternalExecutables[48] = entry(GetZPH2CSVLocation());
}


IEngineLibDomainPreferences& GetDomainPreferences() {
  static CBuiltInDomainPreferences builtIn;
  // Pairs with the release store in SetDomainPreferences, so a thread that sees the pointer also
  // sees the object as it was when installed.
  IEngineLibDomainPreferences* installed = g_pInstalledDomainPreferences.load(std::memory_order_acquire);
  return installed != nullptr ? *installed : builtIn;
}

void SetDomainPreferences(IEngineLibDomainPreferences* preferences) {
  g_pInstalledDomainPreferences.store(preferences, std::memory_order_release);
  // A second step after the store above, so another thread may briefly see the new domain
  // preferences with the old user preferences.
  SetUserPreferences(preferences);
}

// The kinds with a primary column are those that gap filling synthesises.
const std::vector<STypeSubtypeKey>& GetPrimaryColumnTypeKeys() {
  // Copied once, on the first call. The two iterators come from separate calls, which must
  // therefore refer to the same container.
  static const std::vector<STypeSubtypeKey> keys(GetGapFillingTypeKeys().begin(), GetGapFillingTypeKeys().end());
  return keys;
}

std::vector<std::int32_t> GetPrimarySubtypes(std::int32_t type) {
  std::vector<std::int32_t> subtypes;
  for (const EMeasurementSubtype subtype : GetGapFillingSubtypes(static_cast<EMeasurementType>(type))) {
    subtypes.push_back(static_cast<std::int32_t>(subtype));
  }
  return subtypes;
}

std::string IEngineLibDomainPreferences::GetColumnTypeKeyText(const STypeSubtypeKey& /*key*/, bool /*showMeanSubtype*/,
                                                            std::int32_t /*nameForm*/) const {
  return {};
}

}  // namespace aeolyx_engine_lib
