#pragma once
// Everything one import file produced before datasets are made: the list of
// time-series sections, in the order the readers started them. Only the
// last section receives rows; a reader starts a further section when the
// time stamps of the file begin again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/io/import/sections/file_time_series_section.h"

namespace LegacyFileOpen {
struct SLegacyAeolyxMCPFile;
struct SLegacyWindDataSequence;
}  // namespace LegacyFileOpen

namespace aeolyx_engine_lib {

class CImportFileFormatHandler;
class CTextFileReadSettings;

// Where the time stamps of the sections come from.
enum class ETimeContextMode : std::int32_t {
  NOT_STARTED = 0,
  IMPLIED = 1,         // no date in the file: an hourly grid from 2000-01-01 00:00
  PRESCRIBED = 2,      // start and step from the settings
  READ_AMBIGUOUS = 3,  // read from the rows, ambiguous dates allowed
  READ = 4,            // read from the rows
};

class CRawDataContainer : public callbacks::CCallbackTransmitter {
 public:
  using SectionList = std::vector<std::unique_ptr<SFileTimeSeriesSection>>;

  CRawDataContainer();
  CRawDataContainer(const CRawDataContainer&) = delete;
  CRawDataContainer& operator=(const CRawDataContainer&) = delete;
  ~CRawDataContainer() override;

  // Destroys every section and any older workbook or MCP file; mode and
  // number style 0.
  void Reset();
  // An older workbook read whole by its format, kept until the importer
  // converts it.
  void SetLegacyWorkbook(std::unique_ptr<LegacyFileOpen::SLegacyWindDataSequence> workbook);
  const LegacyFileOpen::SLegacyWindDataSequence* GetLegacyWorkbook() const { return m_pLegacyWorkbook.get(); }
  // The same for an older MCP file.
  void SetLegacyMCPFile(std::unique_ptr<LegacyFileOpen::SLegacyAeolyxMCPFile> file);
  const LegacyFileOpen::SLegacyAeolyxMCPFile* GetLegacyMCPFile() const { return m_pLegacyMCPFile.get(); }
  // Starts an import of a text file with one section: false without
  // column flags or expected lines, and for a configuration that reads no
  // day when reading numbers (or a year or month alone). Sets the mode:
  // prescribed when the settings give a start and a step, implied when
  // the file holds no date, else read (ambiguous when the dates may be).
  bool BeginTextImport(const CTextFileReadSettings& settings, const std::vector<bool>& skippedColumns,
                       std::size_t expectedLines, bool numeric);
  // Appends a section for the columns (skipped ones flagged) with room for
  // the lines; a numeric one gets a column record per file column, with an
  // empty values vector unless skipped. Throws
  // "ERROR_IMPORT_NEW_TIMESERIES_WITH_PRESCRIBED_CONTEXT" for a second
  // section of a prescribed time context.
  SFileTimeSeriesSection* AddSection(const std::vector<bool>& skippedColumns, std::size_t expectedLines,
                                     bool numeric);
  // A label row: cell i to the header texts of column i of the last section.
  void AddHeaderRow(const std::vector<std::string>& cells);
  // A label row of a text import: the cells of the columns not skipped.
  void AddHeaderRowTexts(const std::vector<std::string>& cells);
  // One value per column with values, in column order: the cell converted
  // with the number style, or -999999 when the row has no such cell, it is
  // empty or its number is not finite. The count of numbers that were not
  // finite.
  std::size_t AddDataRowNumbers(SFileTimeSeriesSection& section, const std::vector<std::string>& cells);
  // Rows written in place: every numeric column of the section grows to
  // the rows it has room for, at least `capacity` (and its rows so far),
  // filled with missing values, so that a reader can write
  // rows beyond the ones added straight into the columns; rows added go to
  // the first row not holding a value yet. EndPlacedRows cuts the columns
  // to the rows that hold values. The columns are made on up to `threads`
  // threads of the engine's pool.
  void BeginPlacedRows(SFileTimeSeriesSection& section, std::size_t capacity, std::uint32_t threads = 1);
  static void EndPlacedRows(SFileTimeSeriesSection& section);
  // A data row of a text import: the cells of the columns not skipped; the
  // section's fewest and most cells follow.
  void AddDataRowTexts(const std::vector<std::string>& cells);
  // An older workbook or MCP file when one is held; else invalid when any section is;
  // otherwise the kind of the last section.
  ERawDataKind GetRawDataKind() const;
  // Turns every section into numeric columns on a time grid; a section
  // that cannot be prepared among several is dropped (and logged). False
  // when none remains. Throws "ERROR_IMPORT_RAWDATA_CONTAINER_INVALID" for
  // an invalid container; the keys of the time-step fixes pass through.
  bool PrepareRawData(CImportFileFormatHandler& formats, CTextFileReadSettings& settings);
  // The error of a file that could not be mapped into memory: locked by
  // another program, a binary file that failed, or any other file.
  [[noreturn]] static void ThrowFileMappingError(bool binaryFile);

  const SectionList& GetSections() const { return m_apSections; }
  SFileTimeSeriesSection* GetLastSection() const {
    return m_apSections.empty() ? nullptr : m_apSections.back().get();
  }
  ETimeContextMode GetTimeContextMode() const { return m_eTimeContextMode; }
  // The importer reads a SCADA file's stamps from its rows.
  void SetTimeContextMode(ETimeContextMode mode) { m_eTimeContextMode = mode; }
  shared_constants::ENumberStyle GetNumberStyle() const { return m_eNumberStyle; }
  void SetNumberStyle(shared_constants::ENumberStyle style) { m_eNumberStyle = style; }

 private:
  SectionList m_apSections;
  ETimeContextMode m_eTimeContextMode = ETimeContextMode::NOT_STARTED;
  shared_constants::ENumberStyle m_eNumberStyle = shared_constants::ENumberStyle::UNKNOWN;
  // The numeric columns of the section rows were last added to, in column
  // order, so that a row of thousands of cells does not walk the column
  // map; forgotten whenever a section is added or removed.
  const SFileTimeSeriesSection* m_pNumericSection = nullptr;
  std::vector<std::pair<std::size_t, SColumnDataAndMetaData*>> m_aNumericColumns;
  std::unique_ptr<LegacyFileOpen::SLegacyWindDataSequence> m_pLegacyWorkbook;
  std::unique_ptr<LegacyFileOpen::SLegacyAeolyxMCPFile> m_pLegacyMCPFile;
};

}  // namespace aeolyx_engine_lib
