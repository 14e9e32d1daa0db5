#pragma once
// The open's check that a long 8-bit text is UTF-8 throughout, in pieces
// side by side: the calling thread and jobs of the engine's pool, one
// fewer than the usable cores, take them in turn. Each piece ends after a
// line feed, which no sequence spans, and is read from the file in blocks
// rather than through the mapping, so that the check maps none of the
// file's pages in (many threads mapping and dropping pages of one mapping
// wait on each other) and no more of the file is resident than before its
// rows are read. The blocks end after their last line feed and carry their
// lines, counted while they are in the cache, for the rows.
//
// The pieces that hold the detection window are taken first: once they
// are checked, detection may read the window while the jobs check the
// rest.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/io/import/reading/memory_mapped_file.h"

namespace platform {
class CMappedFile;
}

namespace aeolyx_engine_lib {

class CUtf8TextCheck {
 public:
  using SLineBlock = CMemoryMappedFile::SLineBlock;

  // `text`, a range of the file's mapping, longer than a piece; the window
  // is its bytes before `windowEnd` and from `windowTail` on. Cuts the
  // pieces and starts the jobs.
  CUtf8TextCheck(std::string_view text, const platform::CMappedFile& file, const char* windowEnd,
                 const char* windowTail);
  CUtf8TextCheck(const CUtf8TextCheck&) = delete;
  CUtf8TextCheck& operator=(const CUtf8TextCheck&) = delete;
  // Pieces not taken yet are left; those being checked are waited for, so
  // that no job reads the file afterwards.
  ~CUtf8TextCheck();

  // Whether the pieces of the window are UTF-8; the calling thread takes
  // those no job took, then waits for the others. Each rethrows what a
  // piece's check threw.
  bool IsWindowUtf8();
  // Whether the whole text is, waited for in the same way; then `blocks`
  // gets the text's line blocks, left empty when a block holds no line
  // feed.
  bool IsUtf8Throughout(std::vector<SLineBlock>& blocks);

 private:
  struct SPieces;
  std::shared_ptr<SPieces> m_pPieces;
};

}  // namespace aeolyx_engine_lib
