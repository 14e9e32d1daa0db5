#pragma once
// The way out of a converter error: the error keys of a missing converter
// program or an encrypted logger file name the setting the user can give
// (a program location or an encryption code) for the converter's file type.

#include <cstdint>
#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CTextFileReadSettings;

// 27 for the "ERROR_SYMPHONIE_PRO..." keys, 25 for "ERROR_SDR_...", 48 for
// "ERROR_ZPH2CSV_NOT_FOUND", else 0.
std::int32_t GetConverterTypeID(const std::string& key);
// The setting the key concerns, from the settings' record of the type;
// false (value empty) for another key or without a record.
bool GetConverterSetting(const std::string& key, const CTextFileReadSettings& settings, std::string& value);
// Stores the setting the key concerns (making the type's record); false
// for another key.
bool StoreConverterSetting(const std::string& key, const std::string& value, CTextFileReadSettings& settings);
// Asks the user for the setting; true when an answer was stored.
bool ResolveConverterError(const std::string& key, CTextFileReadSettings& settings,
                           const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);
// Tells the receiver of a new program location, so that it is kept.
void ReportConverterSettingChange(const std::string& key, const CTextFileReadSettings& before,
                                  const CTextFileReadSettings& after,
                                  const std::shared_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
