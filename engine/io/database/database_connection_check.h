#pragma once
// The connection test of the database dialogs: connect, count the datasets
// the user is offered, and compare the procedures the database has with
// those its interface revision requires. Every finding is a status line.

#include <memory>
#include <optional>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

struct SDBConnectionProperties;

// `webPage`: datasets are described on a web page, which needs the
// web-page procedure. Empty when it connected; else why not, as
// CDatabaseConnection::DescribeConnectFailure puts it after the caller's
// own sentence (empty where neither the driver nor the grammar gave a
// reason), so that a dialog's status line tells this test's cause.
std::optional<std::string> TestDatabaseConnection(const SDBConnectionProperties& properties, const std::string& userName, bool webPage,
                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
