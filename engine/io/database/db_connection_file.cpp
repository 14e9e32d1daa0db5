#include "engine/io/database/db_connection_file.h"

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/io/database/database_password.h"
#include "engine/vocabulary/import/db_connection_properties.h"

namespace aeolyx_engine_lib {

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
  const std::string typed = DecryptDatabasePassword(properties.m_sEncipheredDatasource);
  const bool plain = properties.m_sEncipheredDatasource.empty() &&
                     WithoutPassword(properties).m_sDatasource != properties.m_sDatasource;
  properties.m_sEncipheredDatasource.clear();
  if (!typed.empty()) {
    properties.m_sDatasource = typed;
  } else if (plain) {
    // A file written before typed passwords were enciphered: it holds the
    // password no longer than this read.
    SaveDBConnectionFile(path, properties, receiver);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
