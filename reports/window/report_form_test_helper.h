#pragma once
// The two forms the report windows write, as the save dialog's file types
// choose them (the Word document first, the web page second), and the
// reading of a written report.

#include <fstream>
#include <sstream>
#include <string>

namespace ui::testing {

struct SReportForm {
  int nType;                // the file type's position in the save dialog
  const char* szExtension;  // what a name typed without one takes
  const char* szStart;      // how the written file begins
};

inline constexpr SReportForm kReportForms[] = {{1, ".htm", "<!DOCTYPE html>"}, {0, ".doc", "MIME-Version: 1.0\r"}};

// The whole file; empty when it does not open.
inline std::string ReadReportFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return std::move(text).str();
}

}  // namespace ui::testing
