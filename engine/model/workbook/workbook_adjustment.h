#pragma once
// What the workbook knows of the long-term adjustments in its list: their
// IDs, target datasets, references and selection, and what it asks of them
// when its list of datasets changes, when it loads, moves in or drops
// adjustments. The adjustments themselves are made by the editing layer,
// which derives them from this and registers their maker.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/settings/reference_option.h"

namespace aeolyx_engine_lib {

class CWorkbook;

// An adjustment that names no other one carries this ID in its reference.
inline constexpr std::uint64_t kNoReferenceAdjustmentID = 8888;

class IWorkbookAdjustment {
 public:
  virtual ~IWorkbookAdjustment();

  virtual std::int64_t GetID() const = 0;
  virtual const std::string& GetTargetDatasetID() const = 0;
  virtual const CReferenceOption& GetReferenceOption() const = 0;
  // Its check box in the list of adjustments.
  virtual bool IsSelected() const = 0;
  virtual bool UsesDataset(const std::string& datasetID) const = 0;
  // Follows the datasets renamed from the IDs it names, then answers
  // whether its target and its reference exist.
  virtual bool RefreshAndCheckValidity() = 0;
  // The workbook's list of datasets changed: the comparisons with other
  // datasets and the concurrent data go.
  virtual void ReactToChangeInListOfDatasets() = 0;
  // The workbook whose list now holds it.
  virtual void SetWorkbook(CWorkbook* workbook) = 0;
  // Renumbering: a new ID, and a reference to another adjustment that
  // follows that one's new ID (no dataset named).
  virtual void SetID(std::int64_t adjustmentID) = 0;
  virtual void ReferToAdjustment(std::int64_t adjustmentID) = 0;

  // The workbook file's record of the adjustment.
  virtual void save(cereal::BinaryOutputArchive& ar) const = 0;
  virtual void load(cereal::BinaryInputArchive& ar) = 0;

 protected:
  IWorkbookAdjustment() = default;
  IWorkbookAdjustment(const IWorkbookAdjustment&) = default;
  IWorkbookAdjustment& operator=(const IWorkbookAdjustment&) = default;
};

// A new adjustment of the workbook, as the editing layer makes it, for the
// load to fill; null in a program that registered no maker.
using FMakeWorkbookAdjustment = std::unique_ptr<IWorkbookAdjustment> (*)(CWorkbook& workbook);
void RegisterWorkbookAdjustmentMaker(FMakeWorkbookAdjustment make);
std::unique_ptr<IWorkbookAdjustment> MakeWorkbookAdjustment(CWorkbook& workbook);

// When the smallest ID of the list is below `lowestNewID`, every ID and
// every reference to an ID between the smallest and the largest is moved
// up by the same amount, so that the smallest becomes `lowestNewID`;
// otherwise nothing changes.
void RenumberWorkbookAdjustments(const std::vector<std::unique_ptr<IWorkbookAdjustment>>& adjustments,
                                 std::int64_t lowestNewID);

}  // namespace aeolyx_engine_lib
