#pragma once
// For the tests that must leave a workbook untouched: its whole binary
// record with values, as a workbook file holds it, to compare byte for
// byte before and after.

#include <sstream>
#include <string>

#include "engine/foundation/archives/binary_archives.h"
#include "engine/model/workbook/workbook.h"

namespace aeolyx_engine_lib::testing {

inline std::string WorkbookRecord(const CWorkbook& workbook) {
  std::ostringstream stream;
  {
    utilities::CBinaryOutputArchive ar(stream, true);
    workbook.save(ar);
  }
  return stream.str();
}

}  // namespace aeolyx_engine_lib::testing
