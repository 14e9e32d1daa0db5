#pragma once
// The bound of a detection step that reads line after line: it reads while
// the file's cursor stays in the detection window
// (CMemoryMappedFile::IsInDetectionWindow), so that the step's result
// depends on the file alone. Internal to the import engine.

#include "engine/io/import/reading/memory_mapped_file.h"

namespace aeolyx_engine_lib::import_scanning {

class CDetectionWindow {
 public:
  explicit CDetectionWindow(const CMemoryMappedFile& file) : m_pFile(&file) {}

  // The cursor has left the window.
  bool IsLeft() const { return !m_pFile->IsInDetectionWindow(m_pFile->GetCursor()); }

 private:
  const CMemoryMappedFile* m_pFile;
};

}  // namespace aeolyx_engine_lib::import_scanning
