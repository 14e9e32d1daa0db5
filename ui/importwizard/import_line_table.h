#pragma once
// Where every line of the file being imported starts, for the wizard's
// list of lines. A file can hold millions of lines: a short scan finds the
// first ones at once, and a job on the thread pool finds the rest while
// the wizard is open, handing them over in large blocks so that the lock
// is taken and the wizard told rarely. The wizard's own thread never
// waits for the lock while it paints: it asks without waiting and skips a
// line the job holds up.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <vector>

namespace task_manager {
enum ETaskResults : std::int32_t;
}

namespace aeolyx_engine_lib {
class CMemoryMappedImportFile;
class CTimedScanResults;
}  // namespace aeolyx_engine_lib

namespace ui {

// The start of the line after the one at `p`: a line ends at the first CR
// or LF, its break is CR LF, a lone CR or LF, or CR CR LF in a file
// written that way. `end` when no line follows.
const char* FindNextLineStart(const char* p, const char* end, bool crcrlfLineEnds);

// "Found 1,234 lines in file." once every line is known, "... so far..."
// while the job runs; "Found no data in file" without a line.
std::string DescribeLineCount(std::uint64_t count, bool finished);

// The columns that the one delimiter of the scan gives: its count per line
// over most of the fields, plus one; 0 unless the scan holds exactly that
// delimiter.
std::uint64_t CountColumnsFound(const aeolyx_engine_lib::CTimedScanResults& scan, char delimiter);

class CImportLineTable {
 public:
  // Lines the job hands over at a time.
  static constexpr std::size_t kBlockLines = 500000;
  // Told on the job's thread: after each block (false), and once at the
  // end (true) unless the job was stopped.
  using FNotify = std::function<void(bool finished)>;

  CImportLineTable() = default;
  CImportLineTable(const CImportLineTable&) = delete;
  CImportLineTable& operator=(const CImportLineTable&) = delete;
  // Stops the job first.
  ~CImportLineTable();

  // Starts the table over from the file's scan: a short scan of the file
  // when `scan` holds no lines yet (from line `skipLines`, 0-based, or the
  // data start for a negative number), then the starts of the lines it
  // read; when the scan did not reach the end the job indexes the rest.
  // True when every line is known at once.
  bool Scan(aeolyx_engine_lib::CMemoryMappedImportFile& file, aeolyx_engine_lib::CTimedScanResults& scan,
            std::int64_t skipLines, FNotify notify);
  // The table of lines the scan read: every line when it reached the end,
  // else as many lines as it read from the start of the text, with the
  // file's cursor left on the next line.
  void Collect(aeolyx_engine_lib::CMemoryMappedImportFile& file, const aeolyx_engine_lib::CTimedScanResults& scan);
  // Indexes from the file's cursor to the end on the thread pool, room
  // for the blocks of about `estimate` lines reserved.
  void StartIndexing(const aeolyx_engine_lib::CMemoryMappedImportFile& file, std::uint64_t estimate, FNotify notify);
  // Tells the job to stop and waits for it; what it handed over stays.
  void Stop();
  // After the job's last report: waits for it to end.
  void FinishIndexing();
  // A job was started and not yet waited for.
  bool IsIndexing() const { return m_future.valid(); }
  // The job was told to stop (it checks before each 64 KiB of text).
  bool IsStopRequested() const { return m_bStopLineScan.load(); }
  // Stops the job and forgets every line.
  void Clear();

  std::uint64_t GetCount() const;
  // The line's start, or false when the job holds the table just now or
  // the line is not known.
  bool TryGetLineStart(std::uint64_t index, const char*& start) const;

 private:
  void IndexLines(const char* from, const char* end, bool crcrlf, const FNotify& notify);
  // The block joins the table as it is: the starts are never copied.
  void Append(std::vector<const char*> block);

  mutable std::mutex m_lineStartsMutex;
  // The starts in file order, in the blocks they were found in: the first
  // scan's lines, then the job's blocks.
  std::vector<std::vector<const char*>> m_aLineStartBlocks;
  // The index of each block's first line; and the lines in all.
  std::vector<std::uint64_t> m_anBlockFirstLines;
  std::uint64_t m_nLineStarts = 0;
  std::atomic<bool> m_bStopLineScan{false};
  std::future<task_manager::ETaskResults> m_future;
};

}  // namespace ui
