#pragma once
// What the server itself says it is, asked once the connection opens:
// the driver's own report names the address it was given, which two
// servers on one address (a port forward, a container, a staging copy of
// the same names) share.

#include "engine/io/database/database_product.h"
#include "platform/odbc_calls.h"

namespace aeolyx_engine_lib {

struct SReachedDatabase;

// For the systems known to answer (MariaDB and MySQL: host name, port,
// database and the account logged in), fills the server's fields of
// `reached`; true when it answered all of them. Other systems, or a server
// that does not answer, leave them empty.
bool AskServerIdentity(platform::IOdbcCalls& calls, platform::OdbcHandle connection, EDatabaseServerType type,
                       SReachedDatabase& reached);

}  // namespace aeolyx_engine_lib
