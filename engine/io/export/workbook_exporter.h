#pragma once
// Runs one export: builds the export's flag filter from the workbook and the
// settings, opens the output file, calls the writer of the export kind (from
// the registry of writers, which the io layer's registration call fills)
// and reports the outcome through its callback transmitter. It also holds
// what several writers share: the export period and time grid, the columns
// to export, whether a value is exported, the text of values and time
// stamps, and the notes at the head of text files.

#include <cstdint>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_context.h"

namespace platform {
class CFileReplacement;
}

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CLocation;
class CSegmentChain;
class CSmartSegment;
class CWorkbook;
class CWorkbookExporter;
enum class EExportKind : std::int32_t;
struct SFileExportSettings;

// The outcome codes of ExportToTextFile.
inline constexpr std::int32_t kExportSucceeded = 1;
inline constexpr std::int32_t kExportFailed = 5;

// The failure of an export kind whose writer is not built yet.
inline constexpr char kExportKindNotAvailableKey[] = "ERROR_EXPORT_KIND_NOT_AVAILABLE";

// The writer of one export kind.
struct SExportWriter {
  // Writes the export through the exporter's helpers (with `preview` a
  // short preview); whether it succeeded.
  bool (*m_write)(CWorkbookExporter& exporter, bool preview);
  // The writer makes its file itself: the exporter opens no stream for it,
  // and it has no preview.
  bool m_bMakesItsOwnFile = false;
  // The writer writes the whole days that hold the data: a specified range
  // is checked against those days, not against the data's first and last
  // instants.
  bool m_bWritesWholeDays = false;
};

// Enters the writer of an export kind under the kind's stored name
// (ExportKindNames); the writer must outlive the program. A kind taken by
// another writer is a program error (std::logic_error).
void RegisterExportWriter(EExportKind kind, std::string_view name, const SExportWriter* writer);
// The writer of a kind; null for a kind without a registered writer.
const SExportWriter* FindExportWriter(EExportKind kind);
// The stored name a kind's writer is registered under; empty when none.
std::string_view GetExportWriterRegisteredName(EExportKind kind);
// The kinds with a registered writer, in ascending order.
std::vector<EExportKind> GetExportWriterKinds();

// The period of one frame for an export: its own for the period types that
// follow the data, else the settings' specified range.
CDateRange GetFrameDateRange(const CDataFrame& frame, const SFileExportSettings& settings);

class CWorkbookExporter : public callbacks::CCallbackTransmitter {
 public:
  // The settings must outlive the exporter; neither is changed, but for
  // the values of stale calculated columns, which an export computes.
  // Never fails: an unusable dataset list leaves m_errorText set.
  CWorkbookExporter(CWorkbook& workbook, const SFileExportSettings& settings);
  CWorkbookExporter(const CWorkbookExporter&) = delete;
  CWorkbookExporter& operator=(const CWorkbookExporter&) = delete;
  ~CWorkbookExporter() override;

  // kExportSucceeded or kExportFailed. With `preview` the writers stop
  // early; `previewResults` is kept for the writers that fill one. A kind
  // without a writer fails before the file is touched: kinds 0 and 8 have
  // none by design, any other reports kExportKindNotAvailableKey. A text
  // file is written beside the target and put in its place only when
  // complete, so a failed export leaves an earlier file of that name as it
  // was.
  std::int32_t ExportToTextFile(bool preview, void* previewResults);

  // Shared helpers of the writers.
  // The export period; may be unset (writers then use all their data).
  CDateRange GetExportDateRange() const;
  // The period of one frame for the export: its own for the period types
  // that follow the data, else the specified range.
  CDateRange GetFrameDateRange(const CDataFrame& frame) const;
  // The grid of the export; used only with an export time step.
  CTimeContext GetExportTimeContext() const;
  // The export step on a grid from 1900-01-01 00:00 in the zone.
  CTimeContext GetExportGrid(std::optional<std::int32_t> zone) const;
  // The column to export for a key; with an export time step the column of
  // the dataset's frame resampled onto the export grid (progress through the
  // exporter's receiver). Null when it cannot be found.
  CDataColumn* GetExportColumn(const TriKey& key) const;
  // The file name the export pages propose: the default name, except for
  // the EPE export of a dataset with a frame, named after the dataset and
  // the first and last day of its period ("M1_20200101_20201231.txt").
  std::string GetDefaultExportFileName(const std::string& defaultName) const;
  // Whether the column's value at the row is written (tables built first).
  bool IsValueExported(const CDataColumn& column, std::size_t row) const;
  // Fixed notation: decimals above 0 as given, otherwise five significant
  // digits; through the system's number locale (no grouping) or the
  // classic one.
  static std::string FormatExportValue(float value, std::int32_t decimals, bool useSystemSettings);
  // The time stamp of a row of the grid by the settings' meaning, order of
  // date fields, date delimiter and time form.
  std::string GetRowTimeStampText(const CSmartSegment& grid, std::int64_t row) const;

  // The header notes of text files.
  void WriteCreatedLine();
  void WriteSiteAndFlagNotes(const CDataFrame& frame);
  void WriteFlagNotes(const CDataFrame& frame);
  // The site notes of the resource file; nothing for a dataset ID without
  // a dataset or a current frame.
  void WriteResourceFileSiteNotes(const std::string& datasetID);

  const std::string& GetErrorText() const { return m_errorText; }
  // The only steps that hold data when the exported frame leaves others out
  // as a whole (a scaled dataset's months that were not selected): outside
  // them a writer writes nothing but the missing value, not even a figure
  // it would derive. None: every step may hold data.
  void SetStepsWithData(std::shared_ptr<const CSegmentChain> pSteps) { m_pStepsWithData = std::move(pSteps); }
  const CSegmentChain* GetStepsWithData() const { return m_pStepsWithData.get(); }
  const CFilterCriterionFlag& GetFlagFilter() const { return m_flagFilter; }
  CWorkbook& GetWorkbook() const { return m_workbook; }
  const SFileExportSettings& GetSettings() const { return m_settings; }
  // The caller's preview result object (its type belongs to the export
  // kind); null when none was passed.
  void* GetPreviewResults() const { return m_previewResults; }
  // The text file the exporter opened for a writer that does not make its
  // own file (only while that writer runs).
  std::ostream& GetFile();

  // The steps of one flag on the column, with the flag's part in the
  // export's flag filter decided once.
  struct SFlagMask {
    std::string m_idFlag;
    std::vector<bool> m_abSteps;
    bool m_bSelected = false;
    bool m_bExcluded = false;
  };
  struct SColumnTables {
    std::vector<bool> m_abValid;
    std::vector<SFlagMask> m_aFlagMasks;  // ascending flag IDs, flags set on some row only
  };

  // The tables per column over the rows of the grid, in column order: which
  // steps hold data that pass the frame's own filter and which flags mark
  // each row (one mask per flag ID).
  void BuildColumnTables(const std::vector<CDataColumn*>& columns, const CSmartSegment& rows);
  const std::vector<SColumnTables>& GetColumnTables() const { return m_aColumnTables; }
  bool IsValueExported(const SColumnTables& tables, std::size_t row) const;

 private:
  // Every calculated column of the workbook that a change left stale is
  // computed before a writer reads it, so that an export writes the values
  // the engine computes in any state of the workbook.
  void ComputeStaleCalculatedColumns();
  const SColumnTables* FindColumnTables(const CDataColumn& column) const;
  // The site's name, description, position and elevation.
  void WriteSiteLines(const std::string& datasetID, const CDataFrame& frame);
  // The time-stamp sentence and the flag abbreviations of the notes.
  void WriteTimeStampAndAbbreviationNotes(const CDataFrame& frame);
  void WriteFlagLists();

  CWorkbook& m_workbook;
  const SFileExportSettings& m_settings;
  std::string m_errorText;
  CFilterCriterionFlag m_flagFilter;
  std::unique_ptr<platform::CFileReplacement> m_pFile;
  void* m_previewResults = nullptr;
  std::shared_ptr<const CSegmentChain> m_pStepsWithData;
  std::vector<SColumnTables> m_aColumnTables;
  std::map<TriKey, std::size_t> m_mapColumnTableIndex;
};

// The quality codes of the flags of a step: a table of patterns, each an
// ECMAScript regular expression searched case-insensitively in a flag ID,
// with the code it gives. The patterns are compiled once; which entry a flag
// ID matches first is kept per ID. Used by one export on one thread.
class CFlagQualityCodeTable {
 public:
  struct SEntry {
    std::string m_sPattern;
    std::int32_t m_iCode = 0;
  };
  explicit CFlagQualityCodeTable(std::vector<SEntry> entries);
  CFlagQualityCodeTable(const CFlagQualityCodeTable&) = delete;
  CFlagQualityCodeTable& operator=(const CFlagQualityCodeTable&) = delete;
  ~CFlagQualityCodeTable();

  // The code of the first entry that any of the flag IDs matches; -1 when
  // none does.
  template <typename TFlagIDs>
  std::int32_t GetCodeOfFlags(const TFlagIDs& flagIDs) {
    std::size_t first = m_aEntries.size();
    for (const std::string& flagID : flagIDs) {
      first = std::min(first, GetFirstEntryMatching(flagID));
    }
    return first < m_aEntries.size() ? m_aEntries[first].m_iCode : -1;
  }
  // The position of the first entry the flag ID matches; the number of
  // entries when none does.
  std::size_t GetFirstEntryMatching(const std::string& flagID);

 private:
  struct SPatterns;
  std::vector<SEntry> m_aEntries;
  std::unique_ptr<SPatterns> m_pPatterns;
  std::map<std::string, std::size_t> m_mapFirstEntryOfFlag;
};

// The quality code of the column at a step of the grid: -999 for a missing
// value, else the table's code of the flags set there (-1 when no entry
// matches them).
std::int32_t GetFlagQualityCode(CFlagQualityCodeTable& table, const ITimeContext& grid, const CDataColumn& column,
                                std::int64_t index);

// The latitude and longitude texts of a site in its own form; "unknown"
// for a site never located, which is no place at 0, 0.
std::pair<std::string, std::string> GetExportCoordinateTexts(const CLocation& location);

// False, with "ERROR_EXPORT_LOCATION_NOT_KNOWN" reported (detail the
// dataset), when the frame's site was never located: for the formats whose
// position is numbers only, which have no way to say "not known".
bool CheckExportLocationKnown(CWorkbookExporter& exporter, const CDataFrame& frame);

// "Created " with the local time: its short date, hours and minutes, with
// `secondsAndOffset` the seconds and the UTC offset; then " by " and the
// product and version when the product has a name.
std::string GetExportCreatedText(bool secondsAndOffset);

// The flag abbreviations of a frame: the one-letter code of each of its
// flags, made together over all of the frame's flag IDs.
std::map<std::string, std::string> GetFlagAbbreviations(const CDataFrame& frame);

}  // namespace aeolyx_engine_lib
