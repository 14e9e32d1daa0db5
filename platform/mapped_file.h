#pragma once
// A file's bytes, read-only and addressable as one range: mapped into
// memory when the system can map the file, otherwise (pipes, devices,
// special files) read into a buffer. The file is opened for reading only,
// so other programs may go on reading it; the object unmaps when it is
// closed or destroyed.
//
// Another program may shorten the file while it is mapped. Reading the
// mapped bytes past the new end would stop the process (a bus error);
// instead, the mapping from the first such page to its end is replaced by
// zero bytes and WasTruncated tells so, for the reader to stop with an
// error once it sees it. The bytes past the new end on its last page read
// as zeros without a bus error: WasTruncated asks the file's size too.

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
  // with size 0. The pages are read in as they are first touched.
  bool Open(const std::string& path);
  void Close();

  bool IsOpen() const { return m_bOpen; }
  // Null when nothing is open or the file is empty.
  const char* GetData() const { return m_pData; }
  std::uint64_t GetSize() const { return m_nSize; }
  bool IsMapped() const { return m_pMapping != nullptr; }

  // Hints for a mapped file. The whole pages before `end` will not be read
  // again soon: they leave the process's memory (the bytes stay readable
  // and come back from the file if they are read). Each call releases only
  // the pages that the calls before it did not. Nothing for a buffered
  // file.
  void ReleaseBefore(const char* end);
  // The whole pages inside [begin, end) were only glanced at (the system
  // maps a large piece around every page touched): they leave the
  // process's memory as above. Only the mapping's own pages are touched,
  // whatever the range; nothing for a buffered file.
  void Release(const char* begin, const char* end) const;
  // The bytes of [begin, end), a range of GetData(), copied into `out`.
  // For a mapped file they are read from the file itself, so that none of
  // the mapping's pages is mapped in or has to leave again: that page work
  // is what many threads reading one mapping wait on each other for. Bytes
  // past a shortened file's new end read as zeros, as the mapping's do.
  void CopyBytes(const char* begin, const char* end, char* out) const;

  // Whether the file turned out shorter than when it was mapped; the bytes
  // past its end then read as zeros. Stays true until closed.
  bool WasTruncated() const;

 private:
  bool ReadAll(int descriptor);

  bool m_bOpen = false;
  const char* m_pData = nullptr;
  std::uint64_t m_nSize = 0;
  // The mapping, when the file is mapped, the guard slot that covers it and
  // the file, held open to learn its size.
  void* m_pMapping = nullptr;
  int m_iGuardSlot = -1;
  int m_iDescriptor = -1;
  // The end of the pages released so far.
  const char* m_pReleasedTo = nullptr;
  // The contents, when the file could not be mapped.
  std::vector<char> m_acBuffer;
};

}  // namespace platform
