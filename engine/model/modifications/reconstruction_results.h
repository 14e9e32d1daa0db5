#pragma once
// What gap filling did: per destination column, per method that ran (an
// MCP fit on a column of another dataset, or a fill from within the
// dataset), the steps it filled and the column's statistics before, of
// what it inserted and after. Held per dataset as the results of the
// gap-filling change (results type 6) and per run over the workbook.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/modifications/mod_settings.h"
#include "engine/model/modifications/reconstruction_notice.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/r_squared.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CWorkbook;

// A dataset as the results name it: its ID and the nickname it had then.
// Two identities are the same dataset when their IDs are equal.
struct SDatasetIDAndNickname {
  std::string m_sDatasetID;
  std::string m_sNickname;
};

struct SReconstructionResultsBase {
  virtual ~SReconstructionResultsBase();
  virtual std::string GetMethodName() const = 0;
  virtual std::string GetDescription() const { return GetMethodName(); }
  virtual CRSquared GetRSquared() const = 0;
  virtual std::uint32_t GetColor() const = 0;
  // Both before and after.
  void SetStatsBefore(const CStatsDataColumn& stats);
  std::int64_t GetNumberOfInsertedTimeSteps() const { return m_filledSteps.GetNumberOfTimeSteps(); }

  CSegmentChain m_filledSteps;
  CStatsDataColumn m_statsBefore;
  CStatsDataColumn m_statsInserted;
  CStatsDataColumn m_statsAfter;
};

struct SReconstructionResultsIntraDataset final : public SReconstructionResultsBase {
  // 0 pattern-based at the same height, 1 at other heights, 2 Markov, 4 TI
  // lookup table; 3 and others unknown.
  std::int32_t m_iKind = 3;

  std::string GetMethodName() const override;
  CRSquared GetRSquared() const override { return {}; }
  std::uint32_t GetColor() const override;
};

struct SReconstructionResultsMCPBased final : public SReconstructionResultsBase {
  CRSquared m_rSquared;
  std::int64_t m_iReserved = 0;
  SDatasetIDAndNickname m_sourceDataset;
  std::string m_sSourceColumnLabel;
  std::uint32_t m_uSourceColor = 0;  // not stored

  std::string GetMethodName() const override { return m_sSourceColumnLabel; }
  std::string GetDescription() const override { return "MCP from " + m_sSourceColumnLabel; }
  CRSquared GetRSquared() const override { return m_rSquared; }
  std::uint32_t GetColor() const override { return m_uSourceColor; }
};

class CReconstructionResultsForOneDestinationColumn {
 public:
  CReconstructionResultsForOneDestinationColumn() = default;
  // The frame's column of that ID, else a key of the ID alone and kind 0/0.
  CReconstructionResultsForOneDestinationColumn(const CDataFrame& frame, const std::string& columnID);
  // The key as given; the kind of the column it names (0/0 for none).
  CReconstructionResultsForOneDestinationColumn(const CWorkbook& workbook, const TriKey& key);
  CReconstructionResultsForOneDestinationColumn(const CReconstructionResultsForOneDestinationColumn& other);
  CReconstructionResultsForOneDestinationColumn& operator=(const CReconstructionResultsForOneDestinationColumn& other);
  virtual ~CReconstructionResultsForOneDestinationColumn();

  // MCP-based first, then within the dataset, each in stored order.
  std::vector<const SReconstructionResultsBase*> GetAllMethodResults() const;
  // Those that filled a step.
  std::vector<const SReconstructionResultsBase*> GetFillingMethodResults() const;
  // Of the first and the last method; null without methods.
  const CStatsDataColumn* GetStatsBefore() const;
  const CStatsDataColumn* GetStatsAfter() const;
  // The valid steps before, with every method's filled steps; made once.
  const CSegmentChain& GetValidAfter() const;
  // The steps the MCP fits filled; an empty chain on the valid-before grid
  // without them.
  CSegmentChain GetMCPFilledSegments() const;

  // u16 version 2, the key, the kind, the MCP-based and the within-dataset
  // results; versions 0 and 1 are read too.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  TriKey m_key;
  STypeSubtypeKey m_kind;
  std::vector<SReconstructionResultsMCPBased> m_aMCPBasedResults;
  std::vector<SReconstructionResultsIntraDataset> m_aIntraDatasetResults;
  CSegmentChain m_validBefore;  // not stored

 private:
  mutable std::unique_ptr<CSegmentChain> m_pValidAfter;  // not stored
};

class CModResultsReconstruction final : public IModResults {
 public:
  CModResultsReconstruction();
  // Another results type: std::runtime_error "Error in IModResults::operator=".
  CModResultsReconstruction(const CModResultsReconstruction& other);
  ~CModResultsReconstruction() override;

  bool HasEffect() const override { return HasResults(); }
  // A destination column with a method's results.
  bool HasResults() const;
  // u16 schema 0, the results header, the dataset, then the destination
  // columns; every count is checked against the bytes left.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  std::unique_ptr<IModResults> Clone() const override;

  // The first record of the key; null without one.
  CReconstructionResultsForOneDestinationColumn* FindDestinationColumn(const TriKey& key);
  const CReconstructionResultsForOneDestinationColumn* FindDestinationColumn(const TriKey& key) const;
  CReconstructionResultsForOneDestinationColumn& FindOrAddDestinationColumn(const CWorkbook& workbook,
                                                                            const TriKey& key);
  void AddMCPBasedResults(const CWorkbook& workbook, const TriKey& key, const SReconstructionResultsMCPBased& results);
  // Dropped when the frame has no such column.
  void AddIntraDatasetResults(const CDataFrame& frame, const std::string& columnID,
                              const SReconstructionResultsIntraDataset& results);
  void ClearDestinationColumns() { m_aDestinationColumns.clear(); }
  std::vector<TriKey> GetDestinationColumnKeys() const;
  // The distinct sources of the MCP fits, in first-seen order.
  std::vector<SDatasetIDAndNickname> GetMCPSourceDatasets() const;

  SDatasetIDAndNickname m_dataset;
  std::vector<CReconstructionResultsForOneDestinationColumn> m_aDestinationColumns;
};

class CWorkbookResultsReconstruction {
 public:
  CWorkbookResultsReconstruction() = default;
  virtual ~CWorkbookResultsReconstruction();

  CModResultsReconstruction* FindDatasetResults(const std::string& datasetID);
  // The dataset's results; null without them.
  const CModResultsReconstruction* FindModResults(const std::string& datasetID) const;
  CModResultsReconstruction& FindOrAddDatasetResults(const SDatasetIDAndNickname& dataset);
  std::vector<TriKey> GetDestinationColumnKeys() const;
  // The key's valid steps before filling; none given: no steps.
  void SetValidBefore(const CWorkbook& workbook, const TriKey& key, const CSegmentChain* chain);

  std::int32_t m_iStatus = -2;
  std::vector<CModResultsReconstruction> m_aDatasetResults;
  std::vector<SReconstructionNotice> m_aNotices;
};

}  // namespace aeolyx_engine_lib
