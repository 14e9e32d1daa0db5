/*
 * Builds call texts that hold a `?` for each value to bind. With 3 reported parameters SQL Server
 * and Oracle get `{ ? = CALL p (?, ?)}`, MySQL `CALL p( ?, ?, ? );` and PostgreSQL `{CALL p (?,
 * ?)}`, which leaves the return value out.
 */
#include "engine/io/database/procedure_call_texts.h"

namespace aeolyx_engine_lib {
namespace {

// The separator precedes each marker but the first, so 3 gives `?, ?, ?` and 0 an empty text.
std::string Markers(std::size_t count) {
  std::string markers;
  for (std::size_t i = 0; i < count; ++i) markers += i == 0 ? "?" : ", ?";
  return markers;
}

// Servers that report the return value as a parameter take it as "? =".
std::size_t WithoutReturnValue(std::size_t parameters) { return parameters > 1 ? parameters - 1 : 1; }

}  // namespace

std::string BuildCallTextSQLServer(const std::string& name, std::size_t parameters) {
  if (parameters == 1) return "{CALL " + name + "}";
  return "{ ? = CALL " + name + " (" + Markers(WithoutReturnValue(parameters)) + ")}";
}

std::string BuildCallTextMySQL(const std::string& name, std::size_t parameters) {
  if (parameters == 0) return "CALL " + name + ";";
  return "CALL " + name + "( " + Markers(parameters) + " );";
}

std::string BuildCallTextPostgreSQL(const std::string& name, std::size_t parameters) {
  if (parameters == 0) return "{CALL " + name + "()}";
  return "{CALL " + name + " (" + Markers(WithoutReturnValue(parameters)) + ")}";
}

std::string BuildCallTextOracle(const std::string& name, std::size_t parameters) {
  if (parameters == 1) return "{? = CALL " + name + "() }";
  return "{ ? = CALL " + name + " (" + Markers(WithoutReturnValue(parameters)) + ")}";
}

}  // namespace aeolyx_engine_lib
