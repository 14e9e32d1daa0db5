#pragma once
// One write procedure of the export called by its catalogue name: the
// inputs bound by 1-based position (text, integer, double, flag, date-time
// or NULL), bytes sent at execution when given, the status and message
// judged by the call layer; the output parameters are read afterwards.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CODBCStatement;

struct SNullArgument {};
using WriteArgument = std::variant<std::string, std::int32_t, double, bool, SDateTime, SNullArgument>;

// Binds the arguments on a prepared statement (a prepared-once statement
// is bound again for each of its calls).
bool BindWriteArguments(CODBCStatement& statement, const std::vector<WriteArgument>& arguments);

// Prepares, binds, runs; `message` receives the procedure's message.
// `outputs` receives the texts of the output parameters after the inputs
// (the final message left out).
bool CallWriteProcedure(CDatabaseConnection& connection, const std::string& procedure,
                        const std::vector<WriteArgument>& arguments, std::string& message,
                        std::vector<std::string>* outputs = nullptr, const std::vector<std::uint8_t>* bytes = nullptr);

}  // namespace aeolyx_engine_lib
