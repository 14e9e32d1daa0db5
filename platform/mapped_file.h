#pragma once
// A file's bytes, read-only and addressable as one range: mapped into
// memory when the system can map the file, otherwise (pipes, devices,
// special files) read into a buffer. The file is opened for reading only,
// so other programs may go on reading it; the object unmaps when it is
// closed or destroyed.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class CMappedFile {
 public:
  CMappedFile() = default;
  CMappedFile(const CMappedFile&) = delete;
  CMappedFile& operator=(const CMappedFile&) = delete;
  ~CMappedFile();

  // A file opened before is closed first. False, with nothing open, when the
  // file does not exist, cannot be read or is a folder. An empty file opens
  // with size 0.
  bool Open(const std::string& path);
  void Close();

  bool IsOpen() const { return m_bOpen; }
  // Null when nothing is open or the file is empty.
  const char* GetData() const { return m_pData; }
  std::uint64_t GetSize() const { return m_nSize; }

 private:
  bool ReadAll(int descriptor);

  bool m_bOpen = false;
  const char* m_pData = nullptr;
  std::uint64_t m_nSize = 0;
  // The mapping, when the file is mapped.
  void* m_pMapping = nullptr;
  // The contents, when the file could not be mapped.
  std::vector<char> m_acBuffer;
};

}  // namespace platform
