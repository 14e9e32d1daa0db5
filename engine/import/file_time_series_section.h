#pragma once
// What one import file contributes as one time series before it becomes
// data columns: its time stamps, per file column the column record with its
// values and the metadata read from the column's labels, the header lines
// and, for files read as text, the data rows as cells. The line readers
// write into a section through IDataAdder; the raw data container owns the
// sections.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/number_text.h"
#include "engine/import/time_stamp_entry.h"
#include "engine/timeseries/time_context.h"

namespace aeolyx_engine_lib {

class CRDCTimeStats;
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
  // A new empty values vector.
  void MakeValues();
  // The values for writing; the cached statistics are dropped.
  std::vector<float>& GetValuesToEdit() {
    m_pStatistics.reset();
    if (!m_pValues) {
      MakeValues();
    }
    return *m_pValues;
  }

  // The column's label as read; becomes the data column's ID.
  std::string m_sColumnID;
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
  // The column's cell of every label row, in row order.
  std::vector<std::string> m_asHeaderTexts;
  std::shared_ptr<SFloatColumnStats> m_pStatistics;
  // One value per time stamp, -999999 for a missing one; null for a column
  // that is not imported.
  std::shared_ptr<std::vector<float>> m_pValues;
};

// A section's columns by their 0-based column number in the file.
using SectionColumnMap = std::map<std::size_t, SColumnDataAndMetaData>;

struct SSectionColumnData {
  // Of the section's time stamps; none when no time zone is known.
  std::optional<std::int32_t> m_oiUTCOffsetMinutes;
  // The name of the time series (a turbine's identifier in a SCADA file).
  std::string m_sName;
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
  // Appends the entry; the first entry of a section gets step 0.
  virtual void AddTimeStampWithStep(const STimeStampEntry& entry) = 0;
  virtual std::vector<bool>& GetSkippedColumns() = 0;
  virtual SSectionColumnData& GetColumnData() = 0;
  virtual std::vector<std::string>& GetHeaderLines() = 0;
  virtual std::vector<std::vector<std::string>>& GetDataRowTexts() = 0;
  virtual std::vector<std::vector<std::string>>& GetHeaderRowTexts() = 0;
  virtual std::size_t& GetMinimumCellCount() = 0;
  virtual std::size_t& GetMaximumCellCount() = 0;
  virtual std::vector<STimeStampEntry>& GetTimeStamps() = 0;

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
  std::vector<STimeStampEntry>& GetTimeStamps() override { return m_aTimeStamps; }

  ERawDataKind GetRawDataKind() const;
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

  // ---- The turbine-identifier column of a SCADA file, from text rows -------
  // The runs of rows that share a time stamp give the number of turbines;
  // a column among the first `columnLimit` with about that many distinct
  // texts, those with letters first. -1 when none qualifies.
  std::int64_t FindScadaIdColumnByRepeatCount(std::size_t columnLimit) const;
  // Counts, row by row, how each candidate column changes with the time
  // stamps, and chooses by the counts every 1000 rows; -1 when no column
  // wins within the search's time budget.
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
  std::shared_ptr<CRDCTimeStats> m_pTimeStatistics;
  // In file order.
  std::vector<STimeStampEntry> m_aTimeStamps;
};

// A cell as a number, without any locale: style 1 reads a decimal point,
// style 2 a decimal comma; when the text is not a plain number, a number
// shape of the style with thousands separators is read instead. -999999
// for any other style, text that does not convert and NaN; 0 for an empty
// text. `readable`: how many bytes from the text's start may be read (at
// least its size), so that a short cell is loaded in one word.
float ParseCellValue(std::string_view text, shared_constants::ENumberStyle style, std::size_t readable);
inline float ParseCellValue(std::string_view text, shared_constants::ENumberStyle style) {
  return ParseCellValue(text, style, text.size());
}

}  // namespace aeolyx_engine_lib
