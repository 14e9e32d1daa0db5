/*
 * Turns a numeric type code into readable text by one lookup in a constant table.
 */
#include "engine/io/database/sql_type_names.h"

#include <map>

namespace aeolyx_engine_lib {

std::string GetSQLTypeName(std::int16_t code) {
  // Built once, on the first call, and only read afterwards. Names repeat: -6 and -26 both give
  // "tiny int", so a name does not lead back to one code.
  static const std::map<std::int16_t, std::string> names{
      {-153, "SQL Server table value parameter"},
      {-28, "unsigned tiny int"},
      {-27, "unsigned big int"},
      {-26, "tiny int"},
      {-25, "big integer"},
      {-18, "unsigned long"},
      {-17, "unsigned short"},
      {-16, "long"},
      {-15, "short"},
      {-10, "ntext"},
      {-9, "variable wide char"},
      {-8, "wide char"},
      {-7, "bit"},
      {-6, "tiny int"},
      {-5, "big int"},
      {-4, "long variable binary"},
      {-3, "variable binary"},
      {-2, "binary"},
      {-1, "text"},
      {0, "<unknown type>"},
      {1, "char"},
      {2, "numeric"},
      {3, "decimal"},
      {4, "long"},
      {5, "short"},
      {6, "float"},
      {7, "real"},
      {8, "double"},
      {9, "date"},
      {10, "time"},
      {11, "timestamp"},
      {12, "variable length text"},
      {93, "SQL timestamp"},
      {99, "default"},
  };
  // A code without an entry, such as 13, gets the same text as code 0, so callers cannot tell the
  // two apart.
  const auto found = names.find(code);
  return found == names.end() ? "<unknown type>" : found->second;
}

}  // namespace aeolyx_engine_lib
