#pragma once
// The answer of the modifications that add columns (combining anemometers
// or direction sensors, vertical extrapolation): one record per new column
// with its identity and its statistics when it was made.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class CModResultsNewDataColumns final : public IModResults {
 public:
  class CDataColumnResults {
   public:
    CDataColumnResults() = default;
    CDataColumnResults(const CDataColumnResults&) = default;
    CDataColumnResults& operator=(const CDataColumnResults&) = default;
    virtual ~CDataColumnResults();

    std::string m_idColumn;
    std::int32_t m_iType = 0;
    std::int32_t m_iSubtype = 0;  // 1 mean, 2 SD, 3 minimum, 4 maximum
    std::string m_sLabel;
    std::string m_sUnitsText;
    std::vector<CStatsDataColumn> m_aStatistics;
  };

  CModResultsNewDataColumns();
  CModResultsNewDataColumns(const CModResultsNewDataColumns&) = default;
  CModResultsNewDataColumns& operator=(const CModResultsNewDataColumns&) = default;

  // At least one record.
  bool HasEffect() const override { return !m_aResults.empty(); }
  // No results header: u16 version 10, the record count, each record (its
  // own version 10, ID, type, subtype, label, units, the statistics list).
  // Reading refuses counts the bytes left cannot hold.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  void AddResults(const std::string& columnID, std::int32_t type, std::int32_t subtype, const std::string& label,
                  const std::string& unitsText, const CStatsDataColumn& statistics);
  void AddResults(const std::string& columnID, std::int32_t type, std::int32_t subtype, const std::string& label,
                  const std::string& unitsText, const std::vector<CStatsDataColumn>& statistics);
  // A record of a column of a frame as it is now: its ID (as label too),
  // type, subtype, units text and its statistics under the frame's default
  // filter (with the distribution for a mean horizontal speed).
  void RecordNewColumn(const CDataColumn& column);
  // Exact comparison of IDs.
  bool HasResults(const std::string& columnID) const;
  // The first record of the ID; std::runtime_error "No results for column
  // ID in CModResultsNewDataColumns::GetResults" when there is none.
  const CDataColumnResults& GetResults(const std::string& columnID) const;
  // The last statistics of the ID's record (after scaling, when the values
  // were scaled) and the first (before); std::runtime_error "No results for
  // column ID in CModResultsNewDataColumns::GetFinalStats" (or
  // "...::GetIntermediateStats") without a record or statistics.
  const CStatsDataColumn& GetFinalStats(const std::string& columnID) const;
  const CStatsDataColumn& GetIntermediateStats(const std::string& columnID) const;
  // The IDs of the records of the type and subtype, in order; every ID for
  // type 0.
  std::vector<std::string> GetColumnIDs(std::int32_t type, std::int32_t subtype) const;
  void Clear(std::size_t capacity);

  std::vector<CDataColumnResults> m_aResults;

 private:
  const CDataColumnResults* Find(const std::string& columnID) const;
};

}  // namespace aeolyx_engine_lib
