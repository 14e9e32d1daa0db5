#include "engine/io/database/db_connection_file.h"

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/database/database_password.h"
#include "engine/vocabulary/import/connection_string_attributes.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "platform/text_conversion.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kFailure = 3;

// The settings file's line ends and its trimmed text set aside.
std::string WithoutLineEnds(const std::string& text) {
  std::string kept;
  for (const char c : utilities::Trim(text)) {
    if (c != '\r' && c != '\n') kept += c;
  }
  return kept;
}

// Deciphered whole, it is text, and without its passwords it is the
// string the file holds beside it (from which an older writer may have
// left out fewer of them).
bool IsTheFilesTypedString(const std::string& typed, const std::string& stored) {
  return !typed.empty() && platform::IsValidUtf8(typed) &&
         WithoutLineEnds(WithoutPasswordAttributes(typed)) == WithoutLineEnds(WithoutPasswordAttributes(stored));
}

void ReportDamaged(const std::string& path, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const std::string text = "The connection file \"" + path +
                           "\" cannot be used: the connection string it holds enciphered is damaged. Delete the "
                           "file and add the connection again.";
  utilities::OutputDebugText(text);
  if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
    target->SetStatusText(text, false);
    target->AddException(callbacks::general_exception("ERROR_DB_CONNECTION_FILE_DAMAGED", text, kFailure));
  }
}

}  // namespace

bool SaveDBConnectionFile(const std::string& path, const SDBConnectionProperties& properties,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  SDBConnectionProperties stored = properties;
  stored.m_sPassword = EncryptDatabasePassword(properties.GetPassword(false));
  stored.m_sDatasource = WithoutPassword(properties).m_sDatasource;
  stored.m_sEncipheredDatasource =
      stored.m_sDatasource == properties.m_sDatasource ? std::string() : EncryptDatabasePassword(properties.m_sDatasource);
  return SaveToXMLFileForOwner(path, stored, receiver);
}

bool LoadDBConnectionFile(const std::string& path, SDBConnectionProperties& properties,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (!LoadFromXMLFile(path, properties, receiver)) {
    return false;
  }
  properties.m_sFilePath = path;
  properties.m_sPassword = properties.m_sUserName.empty() || properties.m_sPassword.empty()
                               ? std::string()
                               : EncryptDatabasePassword(properties.GetPassword(false));
  const bool enciphered = !properties.m_sEncipheredDatasource.empty();
  const std::string typed = DecryptDatabasePassword(properties.m_sEncipheredDatasource);
  properties.m_sEncipheredDatasource.clear();
  // Used or saved again, a damaged string could connect elsewhere, or be
  // written with its password no longer read as one.
  if (enciphered && !IsTheFilesTypedString(typed, properties.m_sDatasource)) {
    ReportDamaged(path, receiver);
    return false;
  }
  // A password the file holds in plain, as an older writer kept it: the
  // file holds it no longer than this read.
  const bool plain = WithoutPassword(properties).m_sDatasource != properties.m_sDatasource;
  if (enciphered) {
    properties.m_sDatasource = typed;
  }
  if (plain) {
    SaveDBConnectionFile(path, properties, receiver);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
