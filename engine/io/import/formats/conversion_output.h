#pragma once
// The text file a format's conversion writes: a new private folder made
// for the import, never a name made from the input in the shared temporary
// folder, so that no input lying there is truncated by its own conversion
// and no file that another user left there is followed or deleted. The
// folder is removed when the format that made it goes away (after the
// import). Every write and the close are checked: a conversion whose
// output is incomplete fails instead of handing half a file on.

#include <fstream>
#include <iosfwd>
#include <memory>
#include <string>

namespace file_functions {
class CTemporaryFolder;
}

namespace aeolyx_engine_lib {

class CConversionOutput {
 public:
  CConversionOutput();
  CConversionOutput(const CConversionOutput&) = delete;
  CConversionOutput& operator=(const CConversionOutput&) = delete;
  ~CConversionOutput();

  // A new folder (the one of an earlier conversion is removed) and the file
  // of that name in it opened for writing; false when either cannot be made.
  bool Open(const std::string& fileName);
  std::ostream& Stream() { return m_file; }
  // Closes the file; false when a write or the close failed.
  bool Close();
  const std::string& GetPath() const { return m_sPath; }

 private:
  std::unique_ptr<file_functions::CTemporaryFolder> m_pFolder;
  std::ofstream m_file;
  std::string m_sPath;
};

// Reads the next line of a text stream without its line end (LF, CR LF or
// a lone CR at the end) and without NUL bytes; false at the end.
bool ReadConversionLine(std::istream& input, std::string& line);

}  // namespace aeolyx_engine_lib
