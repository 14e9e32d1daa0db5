#pragma once
// Turns a column expression into the columns it describes. Analyses,
// calculated columns, flag rules and dialogs hold expressions, not columns;
// a finder made on the stack for one search (or a few) finds them among its
// candidates: the columns of one data frame, or of the active datasets of
// a workbook. A finder holds plain pointers and must not outlive what it
// searches; it changes nothing.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CColumnExpression;
class CDataColumn;
class CDataFrame;
class CWorkbook;

class CColumnFinder {
 public:
  CColumnFinder(const CColumnFinder&) = delete;
  CColumnFinder& operator=(const CColumnFinder&) = delete;
  virtual ~CColumnFinder();

  // The columns of the expression: a single named column as it is;
  // otherwise the candidates (limited to the expression's dataset and
  // limiting columns) that pass its pattern, kind, location and height
  // tests, without the anchor for NON_ANCHOR_MATCHING_COLUMNS, in the
  // expression's order (the limiting columns' order when it has any).
  std::vector<CDataColumn*> FindColumns(const CColumnExpression& expression) const;
  // The first candidate of the key's dataset whose ID is the key's ("*"
  // for any column); the revision is not looked at. Null when none.
  CDataColumn* FindColumnByKey(const TriKey& key) const;
  // The keys' columns in key order; keys without a column are skipped.
  std::vector<CDataColumn*> FindColumnsByKeys(const std::vector<TriKey>& keys) const;
  // The visible candidates of the type (and subtype, unless 0).
  std::size_t CountMatchingColumns(const STypeSubtypeKey& key) const;

 protected:
  CColumnFinder() = default;

  // The columns any search may return, for a dataset ID (empty: any).
  virtual std::vector<CDataColumn*> GetCandidateColumns(const std::string& datasetID) const = 0;
  // Whether the candidates come from several datasets.
  virtual bool SpansWorkbook() const = 0;
  // The first candidate of the dataset with exactly the ID ("*": any);
  // null when none.
  virtual CDataColumn* FindCandidateWithID(const std::string& datasetID, const std::string& columnID) const;

 private:
  // Keeps the columns in the expression's height relation to its target
  // height, or else to its anchor column's height.
  void ApplyHeightRelation(const CColumnExpression& expression, std::vector<CDataColumn*>& columns) const;
};

// A finder over the columns of one data frame, in the frame's order.
class CColumnFinderDF final : public CColumnFinder {
 public:
  explicit CColumnFinderDF(const CDataFrame* frame) : m_pDataFrame(frame) {}

 protected:
  // None when the ID names another dataset than the frame's.
  std::vector<CDataColumn*> GetCandidateColumns(const std::string& datasetID) const override;
  bool SpansWorkbook() const override { return false; }
  // Through the frame's index of IDs: a column of a wide frame is found
  // without listing the others.
  CDataColumn* FindCandidateWithID(const std::string& datasetID, const std::string& columnID) const override;

 private:
  const CDataFrame* m_pDataFrame;  // never owned
};

// A finder over the current frames of the workbook's active datasets, in
// the workbook's order; a key names a column of a dataset only with that
// dataset's ID (or "*").
class CColumnFinderWB final : public CColumnFinder {
 public:
  explicit CColumnFinderWB(const CWorkbook* workbook) : m_pWorkbook(workbook) {}

 protected:
  // The columns of the active dataset of the ID, or of every active
  // dataset for an empty ID.
  std::vector<CDataColumn*> GetCandidateColumns(const std::string& datasetID) const override;
  bool SpansWorkbook() const override { return true; }

 private:
  const CWorkbook* m_pWorkbook;  // never owned
};

}  // namespace aeolyx_engine_lib
