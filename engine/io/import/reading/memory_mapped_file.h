#pragma once
// A measurement text file read through a line cursor. The file is mapped
// read-only (read into a buffer when it cannot be mapped) and read in
// place: only a file whose text is not UTF-8 (UTF-16 with or without a
// byte-order mark, or 8-bit text read as Windows-1252) is decoded into a
// UTF-8 copy. Files that look binary are refused. The open settles the
// text once, the whole file checked to be UTF-8: detection and the
// readers of the data rows read the same text (a caller that can detect
// again may have the check of a long text run beside detection instead,
// see ETextCheck). The cursor moves
// over the bytes line by line; a string is built only when a line or a
// field is read. A line ends at CR, LF or CR LF (and CR CR LF in files
// written that way); the line break belongs to the line it ends.
//
// CMemoryMappedTimeSeriesFile adds the three block starts that detection
// finds: the first line of the header, the column-label line and the first
// data line.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/texts/string_utilities.h"
#include "platform/mapped_file.h"

namespace aeolyx_engine_lib {

// The encoding the file was written in.
enum class EFileTextEncoding : std::int32_t { UTF8 = 0, WINDOWS_1252 = 1, UTF16_LE = 2, UTF16_BE = 3 };

class CMemoryMappedFile {
 public:
  // A piece of the text and its lines (see GetLineBlocks).
  struct SLineBlock {
    const char* begin;
    const char* end;
    std::uint64_t lines;
  };
  // The bytes a line block holds at most (up to its last line feed, and
  // the first bytes of a sequence it holds in part): small enough to stay
  // in a core's cache, and the copy each thread of the rows holds, so that
  // eight threads' copies stay within the import's 4.5 bytes a value cell.
  static constexpr std::size_t kLineBlockBytes = std::size_t{192} << 10;

  // When the open checks a long 8-bit text to be UTF-8. Before detection,
  // the text is settled when the open returns. Beside detection, the open
  // checks the detection window and returns while the rest is checked on
  // the engine's pool: until IsTextAsDetected answers, the text is the
  // file's bytes read as UTF-8, and a text that is not UTF-8 past the
  // window must be opened again and detected again.
  enum class ETextCheck { BEFORE_DETECTION, BESIDE_DETECTION };

  CMemoryMappedFile();
  CMemoryMappedFile(const CMemoryMappedFile&) = delete;
  CMemoryMappedFile& operator=(const CMemoryMappedFile&) = delete;
  ~CMemoryMappedFile();

  // Never throws. False, with nothing open, for a file that is missing or
  // unreadable, shorter than 4 bytes, marked as 32-bit text, or binary
  // (IsBinaryFile then tells so).
  bool Open(const std::string& path, ETextCheck check = ETextCheck::BEFORE_DETECTION);
  // Waits for a check beside detection; false when the text is not UTF-8
  // throughout, so that what was detected on it does not hold. True for a
  // text settled by the open.
  bool IsTextAsDetected() const;
  // Unmaps the file; a decoded copy stays.
  void Close();
  // Back to nothing open; the binary flag is kept for the caller to read.
  void Reset();

  bool IsOpen() const { return m_pData != nullptr && m_pFirstChar != nullptr; }
  bool IsBinaryFile() const { return m_bBinaryFile; }
  bool HasCRCRLFLineEnds() const { return m_bCRCRLFLineEnds; }
  EFileTextEncoding GetEncoding() const { return m_eEncoding; }
  const std::string& GetFilePath() const { return m_sFilePath; }
  // The size of the file on disk.
  std::uint64_t GetFileSize() const { return m_nFileSize; }
  // The text: from the first character (after any byte-order mark) to the
  // end. Null when nothing is open.
  const char* GetData() const { return m_pData; }
  const char* GetFirstChar() const { return m_pFirstChar; }
  const char* GetEnd() const { return m_pEnd; }
  const char* GetCursor() const { return m_pCursor; }

  // ---- The cursor ----
  bool IsPastEnd() const { return m_pCursor >= m_pEnd; }
  bool IsAtEndOfLine() const { return IsPastEnd() || *m_pCursor == '\r' || *m_pCursor == '\n'; }
  bool IsAtStartOfLine() const;
  // The cursor's line without NUL bytes; the cursor is left on its line
  // break. False when the cursor is past the end.
  bool ReadLine(std::string& text);
  // Characters from the start of the cursor's line to its end; 0 past the
  // end. The cursor stays.
  std::uint64_t GetLineLength() const;
  // Past the current line's break; false once the cursor left the text.
  bool MoveToNextLine();
  // To the start of the next line that holds more than blanks, tabs and
  // NULs; false when there is none.
  bool MoveToNextNonEmptyLine();
  void MoveToStartOfLine();
  // To the start of the line before; false on the first line.
  bool MoveToPreviousLine();
  // To the start of the first line that holds more than blanks, tabs and
  // NULs (past the end when there is none).
  void MoveToFirstNonEmptyLine();
  // To the start of the line holding the position; a position outside the
  // text leaves the cursor where it is.
  void MoveToLineAt(const char* position);
  // Below 0 counts as 0, above 100 as 1, above 1 as a percentage; the
  // position at that fraction of the text, inside the text.
  const char* GetPointerAtFraction(float fraction) const;
  // The part of the text before the cursor; 1 at the end.
  float GetFractionRead() const;
  // The detection window: the parts of the text that detection reads (of
  // a long text its first 8 MiB and its last MiB, each to a line's end;
  // all of a shorter one). Bounded by the text, never by time, a detection
  // step finds on a busy machine what it finds on a quiet one.
  bool IsInDetectionWindow(const char* position) const {
    return position < m_pDetectionEnd || position >= m_pDetectionTail;
  }
  // Where the window's first part ends and its last part starts; both are
  // the end when the window is the whole text.
  const char* GetDetectionEnd() const { return m_pDetectionEnd; }
  const char* GetDetectionTail() const { return m_pDetectionTail; }
  // The 1-based number of the line that holds the position, every line of
  // the text counted. Counting goes on from the position asked for last
  // when the new one lies further on, so asking in file order reads the
  // text once.
  std::uint64_t GetLineNumberAt(const char* position) const;

 protected:
  // Length of the line break at `p` (on CR or LF).
  std::size_t GetLineBreakLength(const char* p) const;
  bool IsLineStart(const char* p) const;
  // The start of the line that holds `p`; past the end, of the last line.
  const char* FindLineStart(const char* p) const;
  // The same within [first, end), a copy of part of the text that starts
  // at a line start or just before one: as in the text, for every `p` whose
  // line starts inside the copy.
  bool IsLineStartIn(const char* p, const char* first, const char* end) const;
  const char* FindLineStartIn(const char* p, const char* first, const char* end) const;
  // Hints about the mapped text (see platform::CMappedFile); nothing for a
  // decoded copy.
  void ReleaseTextBefore(const char* end) { m_file.ReleaseBefore(end); }
  void ReleaseText(const char* begin, const char* end) const { m_file.Release(begin, end); }
  // Whether the text is the mapped file's (not a decoded copy), and its
  // bytes of [begin, end) copied without mapping the file's pages in.
  bool IsTextMapped() const { return m_file.IsMapped(); }
  // Consecutive pieces of a long mapped text, each ending after a line
  // feed but the last (at the text's end), with their lines as a reader
  // of the piece alone counts them (import_scanning::CountLinesOfPiece).
  // The open's UTF-8 check reads every byte in such pieces anyway, so the
  // rows need not count lines on a copy of their own. Empty for a short text, a decoded copy, or a text
  // with a piece of no line feed.
  // A check beside detection is waited for.
  const std::vector<SLineBlock>& GetLineBlocks() const;
  void CopyText(const char* begin, const char* end, char* out) const { m_file.CopyBytes(begin, end, out); }
  // Another program shortened the file while it was mapped: the bytes past
  // its new end read as zeros.
  bool WasFileTruncated() const { return m_file.WasTruncated(); }

  const char* m_pData = nullptr;
  std::uint64_t m_nFileSize = 0;
  const char* m_pFirstChar = nullptr;
  // One past the last byte of the text.
  const char* m_pEnd = nullptr;
  std::string m_sFilePath;
  bool m_bBinaryFile = false;
  bool m_bCRCRLFLineEnds = false;
  EFileTextEncoding m_eEncoding = EFileTextEncoding::UTF8;
  // The decoded text of a file that is not UTF-8.
  std::string m_sFileCopy;
  const char* m_pCursor = nullptr;
  const char* m_pDetectionEnd = nullptr;
  const char* m_pDetectionTail = nullptr;

 private:
  // Replaces the raw contents by their UTF-8 text, starting `offset` bytes
  // in, as the encoding requires.
  void DecodeContents(std::size_t offset);
  // Takes the decoded text in place of the mapped file.
  void TakeDecodedText(std::string text);
  void SetDetectionWindow();
  void DetectCRCRLFLineEnds();
  // Starts the check of a long mapped text beside detection once its
  // detection window is UTF-8; false, with nothing started, otherwise.
  bool StartCheckBesideDetection(std::string_view bytes);
  // Takes the result of a check beside detection, waiting for it.
  void AwaitTextCheck() const;

  class CTextCheck;
  platform::CMappedFile m_file;
  mutable std::vector<SLineBlock> m_aLineBlocks;
  mutable std::shared_ptr<CTextCheck> m_pTextCheck;
  mutable bool m_bTextAsDetected = true;
  ETextCheck m_eTextCheck = ETextCheck::BEFORE_DETECTION;
  // Where GetLineNumberAt counted to: a line start and its number.
  mutable const char* m_pCountedLine = nullptr;
  mutable std::uint64_t m_nCountedLine = 0;
};

class CMemoryMappedTimeSeriesFile : public CMemoryMappedFile {
 public:
  CMemoryMappedTimeSeriesFile() = default;
  virtual ~CMemoryMappedTimeSeriesFile();

  // The block starts; null when unknown. Setting the data start forgets
  // the cached number of data lines.
  const char* GetFirstLine() const { return m_pFirstLine; }
  const char* GetLabelLine() const { return m_pLabelLine; }
  const char* GetDataStart() const { return m_pDataStart; }
  void SetFirstLine(const char* line) { m_pFirstLine = line; }
  void SetLabelLine(const char* line) { m_pLabelLine = line; }
  void SetDataStart(const char* line);

  bool IsInDataSection() const { return m_pDataStart != nullptr && m_pCursor >= m_pDataStart; }
  // At or after the data start; when that is unknown, past the end.
  bool IsAtEndOfHeader() const;
  // Whether one of the first `maxLines` non-empty lines before the data
  // contains the text (case matters).
  bool ContainsTextInHeader(const std::string& text, std::uint64_t maxLines);
  // Whether the pattern is found (case matters) in one of the first
  // `maxLines` non-empty lines before the data; `matches` gets the whole
  // match and the groups.
  bool MatchesRegexInHeader(const std::string& pattern, utilities::StringList& matches, std::uint64_t maxLines);

 protected:
  const char* m_pFirstLine = nullptr;
  const char* m_pLabelLine = nullptr;
  const char* m_pDataStart = nullptr;
  // Lines from the data start to the end, counted once.
  std::optional<std::uint64_t> m_nDataLineCount;
};

}  // namespace aeolyx_engine_lib
