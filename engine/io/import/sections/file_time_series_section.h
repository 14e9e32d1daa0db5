#pragma once
// What one import file contributes as one time series before it becomes
// data columns: its time stamps, per file column the column record with its
// values and the metadata read from the column's labels, the header lines
// and, for files read as text, the data rows as cells. The line readers
// write into a section through IDataAdder; the raw data container owns the
// sections.

#include <cstddef>
#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/texts/number_text.h"
#include "engine/io/import/sections/time_stamp_list.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/import/repeated_stamps_warning.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/time/time_context.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CImportFileFormatHandler;
class CRDCTimeStats;
class CSmartSegment;
class CTextFileReadSettings;
class IFileImportFormat;
struct SSCADAIdColumnSearch;

// One column of a file section.
struct SColumnDataAndMetaData {
  // Computed on first request from the values: minimum, maximum, mean and
  // variance of the values that are not missing, and the fraction of
  // missing ones (1 for an empty column).
  struct SFloatColumnStats {
    float m_fMinimum = 0.0f;
    float m_fMaximum = 0.0f;
    float m_fMean = 0.0f;
    float m_fVariance = 0.0f;
    float m_fMissingFraction = 1.0f;
  };

  // The cached statistics (made when missing); zeros and a missing
  // fraction of 1 for a column without values.
  const SFloatColumnStats& GetStats();
  // A new empty values vector of the column's own; a copy of the column
  // keeps the vector it shared. The cached statistics go with the old one.
  void CreateValues();
  // The values for writing; the cached statistics are dropped.
  std::vector<float>& GetValuesToEdit() {
    m_pStatistics.reset();
    if (!m_pValues) {
      CreateValues();
    }
    return *m_pValues;
  }

  // The column's label as read, cleaned and made unique by the
  // preparation; becomes the data column's ID.
  std::string m_sColumnID;
  // Carried with the record for the readers that fill them.
  std::array<std::string, 3> m_asCarriedTexts;
  std::int32_t m_nMeasurementType = 0;
  std::int32_t m_nStatisticSubtype = 0;
  std::int32_t m_nUnits = 0;
  // The unit as written in the file.
  std::string m_sUnits;
  // In m_nHeightUnit.
  float m_fHeight = 0.0f;
  std::int32_t m_nHeightUnit = 0;
  // The text the height was read from.
  std::string m_sHeightText;
  // Shared by a mean column and its SD, MIN and MAX children; -1 none.
  std::int32_t m_nFamily = -1;
  // The column number of the mean this column belongs to; -1 none.
  std::int64_t m_nParentColumn = -1;
  // The column number of the quality column at the same height; -1 none.
  std::int64_t m_nAssociatedColumn = -1;
  std::array<bool, 2> m_abCarriedFlags{};
  // The display label; the cleaned column ID when the file gives none.
  std::string m_sLabel;
  // Read with the column; moved into the sequence by the preparation.
  CCalibrationEvent m_calibrationEvent;
  CEventSequence<CCalibrationEvent> m_calibrationSequence;
  // The column's cell of every label row, in row order.
  std::vector<std::string> m_asHeaderTexts;
  std::shared_ptr<SFloatColumnStats> m_pStatistics;
  // One value per time stamp, -999999 for a missing one; null for a column
  // that is not imported.
  std::shared_ptr<std::vector<float>> m_pValues;
};

// A section's columns by their 0-based column number in the file.
using SectionColumnMap = std::map<std::size_t, SColumnDataAndMetaData>;

// One more than the largest family number of the columns; 0 when none has
// a family.
std::int32_t GetNextFamilyNumber(const SectionColumnMap& columns);

struct SSectionColumnData {
  // Of the section's time stamps; none when no time zone is known.
  std::optional<std::int32_t> m_oiUTCOffsetMinutes;
  std::uint64_t m_uCarriedNumber = 0;
  // The name of the time series: the site description of the header, or a
  // turbine's identifier in a SCADA file.
  std::string m_sName;
  // The project named in the header.
  std::string m_sProject;
  // Unit code of all column heights.
  std::int32_t m_nHeightUnit = 0;
  SectionColumnMap m_mapColumns;
};

// What a section holds.
enum class ERawDataKind : std::int32_t {
  EMPTY = 0,
  INVALID = 1,  // text rows and numeric columns at once
  NUMERIC_COLUMNS = 2,
  TEXT_ROWS = 3,
  OLDER_WORKBOOK = 4,
  OLDER_MCP_FILE = 5,
  TIME_STAMPS_ONLY = 6,  // every file column skipped
};

// How a reader or a binary format fills a section.
class IDataAdder {
 public:
  virtual ~IDataAdder();

  // Whether the time stamps form a usable time series: a prescribed step,
  // or regular enough steps with columns that have data.
  virtual bool IsConsistentTimeSeries() = 0;
  // A cell as a number in the style (1 decimal point, 2 decimal comma);
  // -999999 for anything that does not convert. An empty text gives 0.
  virtual float ParseValue(std::string_view text, shared_constants::ENumberStyle style) = 0;
  virtual void ReserveTimeSteps(std::size_t count) = 0;
  virtual void SetTimeContext(const CTimeContext& context) = 0;
  virtual void SetSectionName(const std::string& name) = 0;
  // Appends the stamp with its step from the previous one (0 for the first).
  virtual void AddTimeStamp(std::int64_t ticks) = 0;
  // Appends the entry's stamp. Its step is the one from the stamp before
  // (0 for the first of a section), as every reader gives it.
  virtual void AddTimeStampWithStep(const STimeStampEntry& entry) = 0;
  virtual std::vector<bool>& GetSkippedColumns() = 0;
  virtual SSectionColumnData& GetColumnData() = 0;
  virtual std::vector<std::string>& GetHeaderLines() = 0;
  virtual std::vector<std::vector<std::string>>& GetDataRowTexts() = 0;
  virtual std::vector<std::vector<std::string>>& GetHeaderRowTexts() = 0;
  virtual std::size_t& GetMinimumCellCount() = 0;
  virtual std::size_t& GetMaximumCellCount() = 0;
  virtual CTimeStampList& GetTimeStamps() = 0;

 protected:
  IDataAdder() = default;
  IDataAdder(const IDataAdder&) = default;
  IDataAdder& operator=(const IDataAdder&) = default;
};

struct SFileTimeSeriesSection final : public IDataAdder {
  SFileTimeSeriesSection();
  ~SFileTimeSeriesSection() override;

  bool IsConsistentTimeSeries() override;
  float ParseValue(std::string_view text, shared_constants::ENumberStyle style) override;
  void ReserveTimeSteps(std::size_t count) override { m_aTimeStamps.reserve(count); }
  void SetTimeContext(const CTimeContext& context) override { m_timeContext = context; }
  void SetSectionName(const std::string& name) override { m_columnData.m_sName = name; }
  void AddTimeStamp(std::int64_t ticks) override;
  void AddTimeStampWithStep(const STimeStampEntry& entry) override;
  std::vector<bool>& GetSkippedColumns() override { return m_abSkippedColumns; }
  SSectionColumnData& GetColumnData() override { return m_columnData; }
  std::vector<std::string>& GetHeaderLines() override { return m_asHeaderLines; }
  std::vector<std::vector<std::string>>& GetDataRowTexts() override { return m_aasDataRowTexts; }
  std::vector<std::vector<std::string>>& GetHeaderRowTexts() override { return m_aasHeaderRowTexts; }
  std::size_t& GetMinimumCellCount() override { return m_nMinimumCellCount; }
  std::size_t& GetMaximumCellCount() override { return m_nMaximumCellCount; }
  CTimeStampList& GetTimeStamps() override { return m_aTimeStamps; }

  using ReceiverPtr = std::weak_ptr<callbacks::ICallbackReceiver>;

  ERawDataKind GetRawDataKind() const;
  // A family number that no column of the section uses yet.
  std::int32_t GetNextFamilyNumber() const { return aeolyx_engine_lib::GetNextFamilyNumber(m_columnData.m_mapColumns); }
  // The statistics of the time stamps (steps of ten years or more left out
  // of the sums), made when missing and kept until the stamps change.
  // Throws "ERROR_IMPORT_RAWDATA_CONTAINER_INVALID" for an invalid section.
  CRDCTimeStats& GetTimeStatsToEdit();
  // Columns with values of which a fraction below 1 - `coverage` (clamped
  // to 0..1) is missing.
  std::size_t CountColumnsWithCoverage(float coverage);
  // The most values any column holds.
  std::size_t GetLongestColumnLength() const;
  // Whether the stamps run backwards: by the most frequent step when the
  // section is a usable series with a known step, else by negative steps
  // outnumbering positive ones five to one. `mainStep` gets the known step
  // (0 when the section is not usable).
  bool IsDescending(std::int64_t& mainStep);

  // The section's regular grid: the prescribed one over the longest column,
  // else the grid of the time statistics from the phase of the stamps
  // (empty for irregular stamps), in the section's time zone.
  CSmartSegment GetTimeGrid();

  // ---- Preparation into numeric columns -------------------------------------
  // Converts text rows that look numeric, then processes the columns and
  // the time stamps and applies the calibrations. False when the section
  // cannot become numeric columns on a time grid (or was cancelled).
  bool PrepareSection(CImportFileFormatHandler& formats, CTextFileReadSettings& settings,
                      shared_constants::ENumberStyle style, const ReceiverPtr& receiver);
  // The format's header processing, the column steps and the time-step
  // fixes, in order; false when cancelled or when nothing is left.
  bool ProcessSection(CImportFileFormatHandler& formats, CTextFileReadSettings& settings, const ReceiverPtr& receiver);
  // One column per cell position of the text rows (-999999 where a row has
  // no cell); the rows are released.
  void ConvertTextRowsToNumbers(shared_constants::ENumberStyle style);
  // Every column's calibration into its sequence, from the start of the
  // time grid; a scale of 0 becomes 1 and is reported as a warning.
  void ApplyCalibrationEvents(const ReceiverPtr& receiver);

  // ---- Column clean-up, metadata and families ------------------------------
  // Drops columns without values, and empty untyped columns named as time,
  // date, unused or skipped columns.
  void RemoveEmptyColumns();
  void CleanUpColumnLabels(const ReceiverPtr& receiver);
  // Trims the ID, removes the unit text it repeats and doubled underscores.
  static void CleanUpColumnLabel(SColumnDataAndMetaData& column);
  void DecideHeightUnits(const CTextFileReadSettings& settings);
  // The column descriptions of the settings: discards, then per column its
  // items, then parents named by ID.
  void ApplyColumnMetadata(const CTextFileReadSettings& settings);
  void AssignColumnsToGroups(IFileImportFormat& format);
  // Families become links from SD, MIN and MAX columns to their mean;
  // a column without one becomes a mean.
  void TranslateFamiliesToColumnNumbers();
  // Links each column to a quality column at its height.
  void AssignAssociatedColumns();
  void MakeColumnIdsUnique();
  static void NormalizeColumnId(const std::string& stem, std::size_t columnNumber, SColumnDataAndMetaData& column);

  // ---- Time-step problems ----------------------------------------------------
  // Brings the stamps onto one regular grid as the settings' time-series
  // options ask, moving the values with them; false when no grid can be
  // found. Throws the "ERROR_IMPORT_..." key of a problem it may not fix.
  bool HandleTimeStepProblems(CTextFileReadSettings& settings);
  // The section's time zone: that of its stamps when they name one (moved
  // into a zone the user chose), else the settings' zone when set.
  void TakeTimeZone(CTextFileReadSettings& settings);
  // After the stamps changed: the removed stamps in time order, and the
  // statistics made again when next asked for.
  void NoteStampsChanged();
  // Hourly or 10-minute stamps from 2000-01-01 for a file of a known
  // length without stamps.
  bool GenerateTimeStampsForKnownLength();
  bool SortTimeStamps();
  bool RemoveLeadingAndOutOfPhaseTimeStamps(const CTextFileReadSettings& settings, std::int64_t phase,
                                            std::int64_t stepTicks);
  bool RemoveOutOfPhaseTimeStamps(std::int64_t phase, std::int64_t stepTicks);
  bool RespaceRepeatedTimeStamps(std::int64_t phase, std::int64_t stepTicks);
  bool FindShiftedSteps(std::int64_t stepTicks, std::vector<STimeStampEntry>& shifted);
  bool RebuildRegularTimeStamps(std::int64_t phase, std::int64_t stepTicks, const std::vector<STimeStampEntry>& shifted);
  bool ResolveRepeatedTimeStamps(const CTextFileReadSettings& settings);
  void FillMissingTimeSteps(std::int64_t phase, std::int64_t stepTicks);
  // Filling the gaps may not make more than a hundred time steps of every
  // row: a stamp years off (a slip of the keys, a logger's clock reset)
  // would turn a small file into mostly empty steps. Throws
  // "ERROR_IMPORT_GAPS_WOULD_GROW_DATASET_HUNDREDFOLD", naming the largest
  // gap, before anything is filled.
  void ThrowIfGapsGrowHundredfold(std::int64_t stepTicks) const;
  void RecordTimeStampAnomalies(std::int64_t phase, std::int64_t stepTicks);

  // ---- The turbine-identifier column of a SCADA file, from text rows -------
  // The runs of rows that share a time stamp give the number of turbines;
  // a column among the first `columnLimit` with about that many distinct
  // texts, those with letters first. -1 when none qualifies.
  std::int64_t FindScadaIdColumnByRepeatCount(std::size_t columnLimit) const;
  // Counts, row by row, how each candidate column changes with the time
  // stamps, and chooses by the counts every 1000 rows; -1 when no column
  // wins within the rows or the search's line limit.
  std::int64_t FindScadaIdColumnByRowTest(SSCADAIdColumnSearch& search) const;
  // File column -> position among the columns kept, for the columns below
  // the search's limit; each becomes a candidate with its cell of the
  // first row.
  std::map<std::size_t, std::size_t> MapCellIndices(SSCADAIdColumnSearch& search) const;
  std::int64_t ChooseScadaIdCandidate(SSCADAIdColumnSearch& search) const;

  SSectionColumnData m_columnData;
  // Header lines split into the cells of the columns not skipped.
  std::vector<std::vector<std::string>> m_aasHeaderRowTexts;
  // Data rows held as cells of the columns not skipped.
  std::vector<std::vector<std::string>> m_aasDataRowTexts;
  std::size_t m_nMinimumCellCount = SIZE_MAX;
  std::size_t m_nMaximumCellCount = 0;
  // A prescribed reference date and step; step 0 when none.
  CTimeContext m_timeContext;
  // Whole header lines that are not column labels.
  std::vector<std::string> m_asHeaderLines;
  // One per file column: not imported (time-stamp and skipped columns).
  std::vector<bool> m_abSkippedColumns;
  // From the header.
  CLocation m_location;
  // One-based position in the stamps -> a stamp whose step is wrong.
  std::map<std::size_t, STimeStampEntry> m_mapTimeStampAnomalies;
  // Ticks subtracted from every stamp for the time-stamp meaning.
  std::int64_t m_iTimeShift = 0;
  // The zone the stamps named themselves ("...Z", "...+02:00"); the
  // stamps are its wall-clock times.
  std::optional<std::int32_t> m_oiStampZone;
  std::vector<STimeStampEntry> m_aRemovedTimeStamps;
  std::vector<STimeStampEntry> m_aInsertedTimeStamps;
  // What the repeated-stamp setting made of stamps the file gives more
  // than once; told as the import's warning.
  std::optional<SRepeatedStamps> m_oRepeatedStamps;
  std::shared_ptr<CRDCTimeStats> m_pTimeStatistics;
  // In file order until sorted.
  CTimeStampList m_aTimeStamps;
  // While the reader in chunks writes rows in place (see
  // CRawDataContainer::BeginPlacedRows): the rows of the numeric columns
  // that hold values; the columns are longer.
  std::optional<std::size_t> m_onPlacedRows;

 private:
  // Keeps, in every column and in the stamps, the positions `keep` marks;
  // the others go to the removed stamps. One pass per column.
  void KeepTimeStamps(const std::vector<bool>& keep);
  // Whether the statistics count stamps with exactly one step, not 0.
  bool HasOneCleanStep();
  // The phase of the stamps in ticks, when it can be found.
  std::optional<std::int64_t> DetectPhase();
  [[noreturn]] void ThrowWithAnomalies(const char* key, std::int64_t phase, std::int64_t stepTicks);
};

// The time zone named in the file name ("Mast_UTC+2.csv", "MastUTC.csv"),
// with the source DETECTED where the settings' precedence allows.
void DetectUtcOffsetFromFileName(CTextFileReadSettings& settings);

// A cell as a number, without any locale: style 1 reads a decimal point,
// style 2 a decimal comma; when the text is not a plain number, a number
// shape of the style with thousands separators is read instead. -999999
// for any other style and text that does not convert; 0 for an empty
// text. A number beyond the range of a float is infinite, and "inf" and
// "nan" read as what they name. `readable`: how many bytes from the
// text's start may be read (at least its size), so that a short cell is
// loaded in one word.
float ReadCellNumber(std::string_view text, shared_constants::ENumberStyle style, std::size_t readable);
// The same with every value that is not finite read as -999999.
float ParseCellValue(std::string_view text, shared_constants::ENumberStyle style, std::size_t readable);
inline float ParseCellValue(std::string_view text, shared_constants::ENumberStyle style) {
  return ParseCellValue(text, style, text.size());
}

}  // namespace aeolyx_engine_lib
