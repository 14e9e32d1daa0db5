#pragma once
// The state the numeric reader carries from row to row, shared by its row
// by row and its chunked pass, and what a chunk of rows gives. Internal to
// the import engine.

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/stamps/date_time_parser.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/reading/row_problems.h"

namespace aeolyx_engine_lib {

class CRawDataContainer;
class CTextFileReadSettings;

struct CMemoryMappedImportFile::SNumericPass {
  SNumericPass(const CTextFileReadSettings& readSettings, CRawDataContainer& rawData,
               callbacks::CProgressTask& task)
      : settings(readSettings), container(rawData), progress(task) {}

  const CTextFileReadSettings& settings;
  CRawDataContainer& container;
  callbacks::CProgressTask& progress;
  std::vector<bool> mask;
  std::uint64_t lines = 0;
  std::int64_t timeLimitMs = 0;
  std::chrono::steady_clock::time_point start;
  bool stampsInRows = false;
  char delimiter = ',';
  std::uint64_t columnCount = 0;

  std::int64_t previousTicks = 0;
  std::int64_t previousStep = 0;
  std::uint64_t unreadableInRow = 0;
  // Label-like lines since the last readable stamp.
  std::vector<std::string> buffered;
  // Lines visited, and data rows of prescribed stamps.
  std::uint64_t processed = 0;
  std::uint64_t dataRows = 0;
  bool checked = false;
  // The time limit ended the pass.
  bool stopped = false;
  FieldList fields;
  std::string line;
  SDateTimeFields calendar;
  date_time_parsing::EDateTimeParserType failed = date_time_parsing::EDateTimeParserType::None;
};

// What every chunk is parsed by; fixed for the whole pass.
struct CMemoryMappedImportFile::SChunkLayout {
  const date_time_parsing::CDateTimeConfiguration* configuration;
  shared_constants::ENumberStyle style;
  // The file columns with values, in column order.
  std::vector<std::size_t> numericColumns;
  std::uint64_t columnCount;
  char delimiter;
  // The section whose numeric columns take the rows in place, their
  // values (in column order) and how many rows each holds.
  SFileTimeSeriesSection* section;
  std::vector<float*> placedColumns;
  std::size_t placedRows;
};

// The rows of one chunk, as the row by row reader would have added them.
struct CMemoryMappedImportFile::SRowChunk {
  // A row problem noted at a row of the chunk.
  struct SProblem {
    ERowProblem problem;
    std::size_t row;
    const char* line;
    std::uint64_t count;
  };

  const char* begin = nullptr;
  const char* end = nullptr;
  // The text's line blocks the chunk is read in, one after the other (the
  // first from `begin`), with its lines known beforehand; none when the
  // chunk is read whole and its lines counted then.
  const SLineBlock* blocks = nullptr;
  std::size_t blockCount = 0;
  // At most one row per line: the chunk's rows go to its own rows of the
  // section's placed columns, from row `first`, when they fit there, else
  // to `values`.
  std::uint64_t lineBound = 0;
  std::size_t first = 0;
  bool placed = false;
  // The first line not parsed (`end` when every line was): a row that
  // depends on the rows before it, read row by row when joined.
  const char* stop = nullptr;
  // Each row's stamp, and the offsets of the stamps that name their zone
  // (row, minutes east of UTC), applied when joined.
  std::vector<std::int64_t> ticks;
  std::vector<std::pair<std::size_t, std::int32_t>> zones;
  // Per numeric column of the section, in column order, unless placed.
  std::vector<std::vector<float>> values;
  std::vector<SProblem> problems;

  // Where the text read with a line block ends: the block's end, or after
  // the last block the chunk's (the blank lines up to the next chunk are
  // its own); the chunk's end when it is read whole.
  const char* TextEnd(std::size_t block) const { return block + 1 < blockCount ? blocks[block].end : end; }
};

// The bytes a chunk is parsed from: of a mapped file, a copy read from the
// file (the chunk, the byte before it and a few after it), so that parsing
// maps none of the file's pages in and leaves none to drop; of a text in
// memory, the text itself. `first` stands for the text's first character
// (or the byte before the chunk), `last` for its end.
struct CMemoryMappedImportFile::SChunkText {
  const char* first = nullptr;
  const char* begin = nullptr;
  const char* end = nullptr;
  const char* last = nullptr;
  // Where `first` lies in the text.
  const char* textFirst = nullptr;

  const char* InText(const char* p) const { return textFirst + (p - first); }
};

}  // namespace aeolyx_engine_lib
