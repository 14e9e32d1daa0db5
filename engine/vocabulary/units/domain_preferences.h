#pragma once
// The part of the user's preferences that speaks the column vocabulary: unit
// symbols, column keys and type keys in words, descriptions of settings, and
// the conversion of spreadsheets. The application implements it together
// with the foundation's preferences and installs it with
// SetDomainPreferences, which installs it as the foundation's preferences
// too. Without an application the built-in object answers: the unit table's
// symbols, keys joined by "~", and empty sentences.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class TriKey;
class CColumnExpression;
class CDisplacementHeightSettings;
class CPrimaryColumnSetting;
class CTextFileReadSettings;
// Outcome of converting a spreadsheet file into a text file.
enum EConvertReturnOptions : std::int32_t;

class IEngineLibDomainPreferences : public IEngineLibUserPreferences {
 public:
  ~IEngineLibDomainPreferences() override;

  // The unit's symbol; "<unknown>" for a code the unit table lacks.
  virtual std::string GetUnitsText(std::int32_t unitCode) const;
  // The name of a type key ("type/subtype") in a form 0, 1 or 2; the
  // application's text, empty here.
  virtual std::string GetColumnTypeKeyText(const STypeSubtypeKey& key, bool showMeanSubtype,
                                           std::int32_t nameForm) const;
  // The key's non-empty parts, dataset, revision and column, joined by "~".
  virtual std::string GetColumnKeyText(const TriKey& key) const;
  // Sentences of the application; empty here.
  virtual std::string DescribeColumnSearch(const CColumnExpression& search, bool singular) const;
  virtual std::string DescribeDisplacementHeightSetting(const CDisplacementHeightSettings& setting) const;
  virtual std::string DescribeColumnChoice(const CPrimaryColumnSetting& choice, std::int32_t option) const;
  // Converts the spreadsheet file that the settings name into a text file
  // and points the settings at it; here nothing is converted (5).
  virtual EConvertReturnOptions ConvertExcelFileToTextFile(CTextFileReadSettings& settings,
                                                           std::weak_ptr<callbacks::ICallbackReceiver> receiver) const;

  // Decimals preferred for a column type; -1 for no preference.
  std::int32_t GetPreferredDecimals(const STypeSubtypeKey& key) const;
  // Replaces the converter entries of the SymPRO (27), SDR (25) and ZPH2CSV
  // (48) formats by the preferred programs with the standard run settings.
  void SetConverterDefaults(CTextFileReadSettings& settings) const;

 protected:
  IEngineLibDomainPreferences() = default;
};

// The installed object, or the built-in one.
IEngineLibDomainPreferences& GetDomainPreferences();
// Installs the object here and as the foundation's preferences; nullptr
// puts both built-in objects back.
void SetDomainPreferences(IEngineLibDomainPreferences* preferences);

// The column type keys for which a dataset has a primary column, in order:
// speed mean, speed SD, direction mean, temperature mean.
const std::vector<STypeSubtypeKey>& GetPrimaryColumnTypeKeys();
// The subtypes that list pairs with a type, in list order.
std::vector<std::int32_t> GetPrimarySubtypes(std::int32_t type);

}  // namespace aeolyx_engine_lib
