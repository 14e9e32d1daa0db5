#pragma once
// The call text of a stored procedure in each server's dialect, from the
// procedure's name and the number of parameters the driver reported. Only
// parameter markers are written: values are always bound.

#include <cstddef>
#include <string>

namespace aeolyx_engine_lib {

std::string BuildCallTextSQLServer(const std::string& name, std::size_t parameters);
std::string BuildCallTextMySQL(const std::string& name, std::size_t parameters);
std::string BuildCallTextPostgreSQL(const std::string& name, std::size_t parameters);
std::string BuildCallTextOracle(const std::string& name, std::size_t parameters);

}  // namespace aeolyx_engine_lib
