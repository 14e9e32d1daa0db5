/*
 * Runs one write procedure from a list of typed arguments: the statement is prepared, the
 * arguments are bound in order, an optional byte parameter follows them, and the workhorse
 * executes the statement and fills the message. The output texts are collected after a successful
 * run, so they stay untouched on failure. Binding is a step of its own, usable on a statement that
 * a caller has prepared itself.
 */
#include "engine/io/database/database_export_calls.h"

#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/odbc_statement.h"

namespace aeolyx_engine_lib {

bool BindWriteArguments(CODBCStatement& statement, const std::vector<WriteArgument>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::size_t position = i + 1;
    const WriteArgument& argument = arguments[i];
    bool bound = false;
    // get_if gives null for an alternative the variant does not hold, so one branch runs per
    // argument; the last one is left for SNullArgument.
    if (const auto* text = std::get_if<std::string>(&argument)) {
      bound = statement.SetParameterString(position, *text);
    } else if (const auto* integer = std::get_if<std::int32_t>(&argument)) {
      bound = statement.SetParameterInteger(position, *integer);
    } else if (const auto* number = std::get_if<double>(&argument)) {
      bound = statement.SetParameterDouble(position, *number);
    } else if (const auto* flag = std::get_if<bool>(&argument)) {
      bound = statement.SetParameterBool(position, *flag);
    } else if (const auto* date = std::get_if<SDateTime>(&argument)) {
      bound = statement.SetParameterDateTime(position, *date);
    } else {
      bound = statement.SetParameterNull(position);
    }
    if (!bound) return false;
  }
  return true;
}

bool CallWriteProcedure(CDatabaseConnection& connection, const std::string& procedure,
                        const std::vector<WriteArgument>& arguments, std::string& message,
                        std::vector<std::string>* outputs, const std::vector<std::uint8_t>* bytes) {
  CODBCStatement statement(connection);
  if (!statement.Initialize(procedure) || !BindWriteArguments(statement, arguments)) return false;
  // A null `bytes` adds no parameter at all, while an empty vector still takes its position, bound
  // as NULL.
  const bool withBytes = bytes != nullptr && !bytes->empty();
  if (bytes != nullptr) {
    const std::size_t position = arguments.size() + 1;
    const auto length = static_cast<std::int64_t>(bytes->size());
    const bool bound =
        withBytes ? statement.SetParameterDataAtExecution(position, length) : statement.SetParameterNull(position);
    if (!bound) return false;
  }
  CDatabaseInteractionWorkhorse workhorse(connection, &message);
  const bool ok = withBytes ? workhorse.ExecuteWriteProcedure(statement, bytes->data(),
                                                              static_cast<std::int64_t>(bytes->size()))
                            : workhorse.ExecuteWriteProcedure(statement);
  if (ok && outputs != nullptr) {
    const auto& parameters = statement.GetParameters();
    // Entry 0 is the status; the inputs follow, then the outputs, then the
    // message.
    const std::size_t first = arguments.size() + (bytes != nullptr ? 1 : 0) + 1;
    outputs->clear();
    // With three inputs and bytes, `first` is 5. Of eight entries, 5 and 6 are then read, and 7,
    // the message, is left out.
    for (std::size_t i = first; i + 1 < parameters.size(); ++i) outputs->push_back(parameters[i].GetValueAsText());
  }
  return ok;
}

}  // namespace aeolyx_engine_lib
