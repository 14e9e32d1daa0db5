#pragma once
// The settings the analysis windows fill and keep for the statistics
// units: the dataset analysed, the described, binned and direction
// columns, how to bin them, the number of direction sectors, the chosen
// flags and month, and the filter of the analysis. Held in memory only:
// the units copy and compare them.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/time/year_month.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDataset;
class CWorkbook;

class CVizadivaSettings {
 public:
  CVizadivaSettings() = default;
  // The dataset's current frame: its filter, its primary speed column as
  // the value and both bin columns, its primary direction column.
  explicit CVizadivaSettings(const CDataset& dataset);
  // The workbook's filter and its first active dataset's columns.
  explicit CVizadivaSettings(const CWorkbook& workbook);
  CVizadivaSettings(const CVizadivaSettings&) = default;
  CVizadivaSettings& operator=(const CVizadivaSettings&) = default;
  virtual ~CVizadivaSettings();

  // Calendar months off, the preferred number of sectors, the first active
  // dataset with its primary speed and direction columns (the rest kept
  // when there is none), and a fresh filter for the whole workbook.
  void ResetToWorkbook(const CWorkbook& workbook);

  // Every member but the year and month; bin settings within a relative
  // 1e-4.
  bool operator!=(const CVizadivaSettings& other) const;

  std::string m_idDataset;
  TriKey m_kValueColumn;      // the described column
  TriKey m_kBinColumn;        // the binned column
  TriKey m_kSecondBinColumn;  // the second binned column of two-way binning
  CBinSettings m_BinSettings;
  CBinSettings m_SecondBinSettings;
  bool m_bMonthsOfYear = false;  // twelve calendar months over all years
  TriKey m_kWDColumn;
  std::uint64_t m_iSectors = 0;
  std::vector<TriKey> m_akColumns;              // the columns of multi-column units
  std::set<std::string> m_aidSelectedFlags;     // flags counted by data recovery
  CYearMonth m_YearMonth;                       // none: year and month -1
  CFilterCriteria m_FilterCriteria;

 private:
  // The primary speed column as value and both bin columns, the primary
  // direction column; keys without such a column stay as they are.
  void TakePrimaryColumns(const CDataFrame& frame);
};

// The user's number of direction sectors for wind roses, 0 when it is not
// positive.
std::uint64_t GetDefaultDirectionSectors();

}  // namespace aeolyx_engine_lib
