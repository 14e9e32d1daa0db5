#include "engine/io/database/db_connection_file.h"

#include <filesystem>
#include <system_error>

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

// A text of an older or a hand-edited file that is not UTF-8 read as its
// writer meant it: each byte that is no part of UTF-8 a Windows-1252
// (Latin-1) character, so that it is written back as what it reads.
void ReadAsUtf8(std::string& text) {
  std::string utf8;
  if (platform::RepairUtf8AsWindows1252(text, utf8)) text = std::move(utf8);
}

// Deciphered whole, it is text, and without its passwords it is the
// string the file holds beside it (from which an older writer may have
// left out fewer of them).
bool IsTheFilesTypedString(const std::string& typed, const std::string& stored) {
  return !typed.empty() && platform::IsValidUtf8(typed) &&
         WithoutLineEnds(WithoutPasswordAttributes(typed)) == WithoutLineEnds(WithoutPasswordAttributes(stored));
}

void Report(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const char* key, const std::string& text) {
  utilities::OutputDebugText(text);
  if (const std::shared_ptr<callbacks::ICallbackReceiver> target = receiver.lock()) {
    target->SetStatusText(text, false);
    target->AddException(callbacks::general_exception(key, text, kFailure));
  }
}

void ReportDamaged(const std::string& path, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  Report(receiver, "ERROR_DB_CONNECTION_FILE_DAMAGED",
         "The connection file \"" + path +
             "\" cannot be used: the connection string it holds enciphered is damaged. Delete the file and add the "
             "connection again.");
}

void ReportRefused(const std::string& path, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                   const SDBConnectionProperties& properties) {
  Report(receiver, "ERROR_DB_CONNECTION_FILE_REFUSED",
         "The connection file \"" + path + "\" is not used: its connection string is refused. " +
             DescribeConnectionPropertiesFault(properties) + " Select the connection and click Edit to mend it.");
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
  // A password element an older writer kept in plain text (or in the older
  // form), or a file others may read that holds one, is written again at
  // once, enciphered and the owner's alone.
  const bool passwordNotCurrent =
      !properties.m_sPassword.empty() && DecryptDatabasePassword(properties.m_sPassword).empty();
  std::error_code error;
  const std::filesystem::perms permissions = std::filesystem::status(path, error).permissions();
  const bool readableByOthers =
      !error && (permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all)) !=
                    std::filesystem::perms::none;
  properties.m_sPassword = properties.m_sUserName.empty() || properties.m_sPassword.empty()
                               ? std::string()
                               : EncryptDatabasePassword(properties.GetPassword(false));
  for (std::string* pText : {&properties.m_sName, &properties.m_sDescription, &properties.m_sDatasource,
                              &properties.m_sUserName}) {
    ReadAsUtf8(*pText);
  }
  const bool enciphered = !properties.m_sEncipheredDatasource.empty();
  std::string typed = DecryptDatabasePassword(properties.m_sEncipheredDatasource);
  ReadAsUtf8(typed);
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
  // The password finder reads refused strings too: a refused one is
  // enciphered like any other, and read whole, to be mended.
  const bool holdsPassword = !properties.m_sPassword.empty() || enciphered || plain;
  if (plain || passwordNotCurrent || (holdsPassword && readableByOthers)) {
    SaveDBConnectionFile(path, properties, receiver);
  }
  const EConnectionStringFault fault = ConnectionPropertiesFault(properties);
  if (fault != EConnectionStringFault::NONE) {
    ReportRefused(path, receiver, properties);
    return false;
  }
  return true;
}

}  // namespace aeolyx_engine_lib
