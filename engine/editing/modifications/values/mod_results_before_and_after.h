#pragma once
// The answer of the modifications that change values of existing columns in
// place (deleting data, scale and offset, time shift, calibration, tower
// distortion, special adjustments, flag segments...): each affected
// column's statistics just before and just after the change, so that the
// history can show what the change did.

#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CModResultsBeforeAndAfter final : public IModResults {
 public:
  struct SFascinatingData {
    std::string m_idColumn;
    // The custom label when the column has one, else the ID.
    std::string m_sLabel;
    SUnits m_units;
    CStatsDataColumn m_statsBefore;
    CStatsDataColumn m_statsAfter;
  };

  CModResultsBeforeAndAfter();
  CModResultsBeforeAndAfter(const CModResultsBeforeAndAfter&) = default;
  CModResultsBeforeAndAfter& operator=(const CModResultsBeforeAndAfter&) = default;

  // At least one column recorded.
  bool HasEffect() const override { return !m_aData.empty(); }
  // u16 version 0, the header, the entry count, then per entry u16 version
  // 1, ID, label, the units record (u16 0, code, text) and both statistics.
  // Entries of version 0 carry no label: it becomes the ID.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;
  // A later step of a session: MergeLater.
  bool MergeSessionStep(const IModResults& step, const IModSettings* sessionSettings) override;

  // The visible columns of the frame in display order. Nothing when a
  // recording exists: the first recording wins.
  void RecordBefore(const CDataFrame& frame);
  // The columns of the IDs (unknown IDs skipped), calculated columns left
  // out; each with its statistics under the frame's default filter as
  // "before" and empty statistics as "after".
  void RecordBefore(const CDataFrame& frame, const std::vector<std::string>& columnIDs);
  // Each entry's "after" from the frame's column of its ID now; empty
  // statistics for a column that is gone.
  void RecordAfter(const CDataFrame& frame);
  // A later result of the same kind: its "after" replaces this one's per
  // column (empty where the later result lacks the column); its other
  // columns are appended with empty "before". An empty object takes the
  // later entries whole.
  void MergeLater(const CModResultsBeforeAndAfter& later);
  // Empties the per-column list (a change that failed).
  void Clear() { m_aData.clear(); }

  // The first entry of the ID (exact bytes); std::runtime_error
  // "Unknow column ID in 'CModResultsBeforeAndAfter::GetColumnData'".
  const SFascinatingData& GetColumnData(const std::string& columnID) const;

  std::vector<SFascinatingData> m_aData;  // in recording order; IDs unique
};

}  // namespace aeolyx_engine_lib
