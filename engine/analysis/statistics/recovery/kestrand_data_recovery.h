#pragma once
// The turbine maker's monthly data-recovery tables: one row per analysed
// column, grouped by kind of measurement, or one per measurement height;
// each row holds the recovery of every calendar month of the analysis
// period and of the whole period as fractions from 0 to 1 (0 for a month
// without possible points). No status, progress or stored settings.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery.h"

namespace aeolyx_engine_lib {

class CVizadivaKESTRANDRRByColumnAndMonth : public CVizadivaDataRecovery {
 public:
  class CDataColumnStats {
   public:
    virtual ~CDataColumnStats();

    std::string m_sLabel;  // without the frame's name
    std::string m_sUnits;
    std::int32_t m_iColor = 0;  // the type's colour for a mean, else white
    float m_fHeight = -1.0f;    // metres
    std::int32_t m_iDecimals = 0;
    std::vector<float> m_afMonthlyRecovery;  // month 0: the first of the period
    float m_fOverallRecovery = 0.0f;
  };
  // Rows m_nFirstRow to m_nLastRow (inclusive) of the column rows.
  struct SColumnGroup {
    std::string m_sName;
    std::int64_t m_nFirstRow = 0;
    std::int64_t m_nLastRow = -1;
  };

  CVizadivaKESTRANDRRByColumnAndMonth() = default;
  ~CVizadivaKESTRANDRRByColumnAndMonth() override;

  // The settings' keys, highest first (a key without a column at 2 m), in
  // the groups "Wind Speed", "Direction", "Temperature", "RH", "Pressure",
  // then "Other" (other types and keys without a column); the groups name
  // positions in the list returned.
  std::vector<TriKey> GroupColumnKeys(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // The grouped columns found in the current frame of the first grouped
  // key's dataset, one row each; the groups then name the rows of their
  // own found columns. False without keys, dataset or frame (the rows as
  // they were).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // Null for a row past the list.
  const CDataColumnStats* GetRow(std::size_t row) const;

  std::vector<CDataColumnStats> m_aColumnStats;
  std::int64_t m_nFirstYear = 0;
  std::int64_t m_nFirstMonth = 0;  // 0 January
  std::vector<SColumnGroup> m_aColumnGroups;
};

class CVizadivaKESTRANDRRByHeightAndMonth : public CVizadivaDataRecovery {
 public:
  class CStatsForOneHeight {
   public:
    virtual ~CStatsForOneHeight();

    std::vector<const CDataColumn*> m_apColumns;  // not owned, in joining order
    std::vector<std::string> m_asColumnLabels;
    float m_fHeight = -1.0f;                 // the mean of the level's heights, metres
    std::vector<float> m_afMonthlyRecovery;  // of all the level's columns together
    float m_fOverallRecovery = -1.0f;
  };

  CVizadivaKESTRANDRRByHeightAndMonth() = default;
  ~CVizadivaKESTRANDRRByHeightAndMonth() override;

  // The settings' columns of the types measured at a height found in the
  // frame, in levels within 1e-4 m of their mean height, ascending; always
  // true.
  bool Generate(const CDataFrame& frame, const CVizadivaSettings& settings);
  // Null for a row past the list.
  const CStatsForOneHeight* GetRow(std::size_t row) const;

  std::vector<CStatsForOneHeight> m_aHeightStats;
  std::int64_t m_nFirstYear = 0;
  std::int64_t m_nFirstMonth = 0;  // 0 January
};

}  // namespace aeolyx_engine_lib
