/*
 * Implements what every data frame changer shares: registering with the frame's spy, growing the
 * frame, changing visibility, and invalidating or recalculating calculated columns. The
 * constructor stops background readers before registering, so that edits find the frame
 * unobserved. Edits mostly write to the model at once and leave flags behind, which the destructor
 * of a basic changer reads to choose its finishing work. Recalculation belongs after that
 * destructor has run, on a changer that finishes nothing.
 */
#include "engine/editing/changers/frame/data_frame_changer.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/editing/changers/finish_without_throwing.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "platform/processes.h"

namespace aeolyx_engine_lib {
namespace {

// The calculator is asked only once the column is known to be calculated, so a measured column is
// never stale.
bool IsStale(const CDataColumn& column) { return column.IsCalculated() && !column.GetCalculator()->IsUpToDate(); }

void TraceInconsistency(const CDataFrame& frame, const char* what) {
  utilities::OutputDebugText("Data frame `" + frame.GetDatasetID() + "` " + what + "\n");
}

}  // namespace

IDataFrameChangerBase::IDataFrameChangerBase(CDataFrame& frame) : m_pDataFrame(&frame) {
  const CDataset* dataset = frame.GetDataset();
  // Comparing addresses tells the dataset's own frame from another frame that merely names the
  // same dataset. Only changes to the former concern the workbook's block and its readers.
  const bool ownFrame = dataset != nullptr && dataset->m_pWorkbook != nullptr && dataset->m_pDataFrame.get() == &frame;
  if (ownFrame) {
    dataset->m_pWorkbook->RefuseChangeWhileBlocked();
  }
  // The view's statistics job must not read the frame while it changes.
  frame.GetSpy().StopBackgroundWork();
  // Nor may other readers of the workbook, when this is a dataset's own frame.
  if (ownFrame) {
    dataset->m_pWorkbook->StopBackgroundReaders();
  }
  // Registration comes last: if a step above throws, no destructor runs for this object, and the
  // spy would be left pointing at a changer that never came to life.
  frame.GetSpy().m_pActiveChanger = this;
}

// Runs after the destructors of the derived classes, so the changer is still registered while
// their finishing work is done.
IDataFrameChangerBase::~IDataFrameChangerBase() { m_pDataFrame->GetSpy().m_pActiveChanger = nullptr; }

std::int64_t IDataFrameChangerBase::GetNumberOfTimeSteps() const { return m_pDataFrame->GetNumberOfTimeSteps(); }

const SDateTime& IDataFrameChangerBase::GetStart() const { return m_pDataFrame->GetStart(); }

const std::int64_t& IDataFrameChangerBase::GetTimeStep() const { return m_pDataFrame->GetTimeStep(); }

// Scans the slots in order and skips empty ones. Should an ID be repeated, the first column with
// it is returned.
CDataColumn* IDataFrameChangerBase::GetColumn(const std::string& id) const {
  for (const auto& column : m_pDataFrame->GetColumnSlots()) {
    if (column && column->GetID() == id) {
      return column.get();
    }
  }
  return nullptr;
}

std::vector<CDataColumn*> IDataFrameChangerBase::GetColumns() const { return m_pDataFrame->GetColumns(); }

bool IDataFrameChangerBase::AppendTimeSteps(std::uint64_t count) {
  if (count == 0) {
    return false;
  }
  // Each column's array is its own to change: the columns are lengthened
  // side by side, each in one allocation (an array still shared with the
  // frame it was copied from is read once, into its new length).
  const std::vector<CDataColumn*> columns = GetColumns();
  task_manager::RunPieces(task_manager::g_ThreadPool, columns.size(), platform::GetUsableProcessorCount(),
                          [&](std::size_t k) {
                            // This handle is taken before write access is requested, so the old
                            // values stay readable while the new array is filled. With 1000 old
                            // values and a count of 144, the reserve asks for 1144 and neither the
                            // assign nor the insert has to reallocate.
                            const std::shared_ptr<const std::vector<float>> before = columns[k]->ShareValues();
                            std::vector<float>& values = columns[k]->GetValuesToReplace(WriteKey());
                            values.reserve(before->size() + count);
                            values.assign(before->begin(), before->end());
                            values.insert(values.end(), count, MissingValue);
                          });
  m_pDataFrame->GetNumberOfTimeStepsForWriting(WriteKey()) += count;
  // Makes a basic changer clear the frame's cache with 1 instead of 0 when it ends.
  m_bValuesChangedOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::SetVisibilityMode(const std::string& columnID, std::int32_t mode) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr) {
    return false;
  }
  const auto visibility = static_cast<EColumnVisibility>(mode);
  std::vector<CDataColumn*> columns = column->GetLinkedColumns(LINK_TO_STATISTIC);
  // The column joins its statistic columns in one list, so the result is also true when the column
  // already had the mode and only a statistic column differed.
  columns.insert(columns.begin(), column);
  bool changed = false;
  for (CDataColumn* target : columns) {
    if (target->GetVisibility() != visibility) {
      target->GetVisibilityForWriting(WriteKey()) = visibility;
      changed = true;
    }
  }
  if (changed) {
    m_bPruneLinksOnFinish = true;
  }
  return changed;
}

// Even a caller that only wants to read may change the frame here, because missing settings are
// created. The frame owns them, so the reference does not depend on this changer's lifetime.
SAeolyxAppendSettings& IDataFrameChangerBase::GetAppendSettings() {
  if (!m_pDataFrame->GetAppendSettings()) {
    m_pDataFrame->GetAppendSettingsForWriting(WriteKey()) = std::make_unique<SAeolyxAppendSettings>();
  }
  return *m_pDataFrame->GetAppendSettingsForWriting(WriteKey());
}

bool IDataFrameChangerBase::PruneColumnLinks() {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    // The call must stand left of the ||. The other way round, the first column that changed would
    // short-circuit the rest and leave their links unpruned.
    changed = column->RemoveInvalidLinks() || changed;
  }
  return changed;
}

void IDataFrameChangerBase::InvalidateCalculatedColumns() {
  // One array of missing values for all: each column gets its own when it
  // is calculated again.
  std::shared_ptr<std::vector<float>> missing;
  for (CDataColumn* column : GetColumns()) {
    if (column->IsCalculated()) {
      column->GetCalculatorForWriting(WriteKey())->ResetValues(&missing);
    }
  }
}

bool IDataFrameChangerBase::PrepareCalculatedColumns() {
  ReportStatus(MakeStatusText("Preparing calculated columns", "for"));
  return CreateAutomaticCalculatedColumns();
}

std::size_t IDataFrameChangerBase::CountStaleCalculatedColumns() const {
  std::size_t count = 0;
  for (const CDataColumn* column : GetColumns()) {
    count += IsStale(*column) ? 1 : 0;
  }
  return count;
}

// For dataset `a`, the text "Recalculating calculated columns" with "in" gives "Recalculating
// calculated columns in `a`...".
std::string IDataFrameChangerBase::MakeStatusText(const std::string& text, const std::string& preposition) const {
  const std::string datasetID = m_pDataFrame->GetDatasetID();
  if (datasetID.empty()) {
    return text + "...";
  }
  return text + " " + preposition + " `" + datasetID + "`...";
}

bool IDataFrameChangerBase::RecalculateStaleCalculatedColumns() {
  if (CountStaleCalculatedColumns() == 0) {
    return false;
  }
  m_pDataFrame->UpdateAutomaticColumnNames();
  RecalculateCalculatedColumns();
  return true;
}

void IDataFrameChangerBase::RecalculateCalculatedColumns() {
  // Both caches go before the cancel test, so even a run cancelled at once has dropped them.
  m_pDataFrame->GetSpy().ClearCaches();
  m_pDataFrame->ClearCache(0);
  if (IsCancelled()) {
    return;
  }
  std::size_t stale = CountStaleCalculatedColumns();
  ReportStatus(MakeStatusText("Recalculating calculated columns", "in"));
  const std::weak_ptr<callbacks::ICallbackReceiver> receiver = GetReceiver();
  callbacks::CProgressTask progress(receiver, "Calculating columns", stale, 1000);
  // A column waits for its calculated inputs: each pass computes those
  // whose inputs are ready, until a pass makes no progress.
  std::size_t before = stale + 1;
  while (stale > 0 && stale < before && !IsCancelled()) {
    before = stale;
    std::vector<CDataColumn*> pass;
    for (CDataColumn* column : GetColumns()) {
      if (IsStale(*column)) {
        pass.push_back(column);
      }
    }
    for (CDataColumn* column : pass) {
      if (IsCancelled()) {
        break;
      }
      // Progress steps only for columns that were really computed, so it stops short of the total
      // when some stay stale.
      if (column->UpdateCalculatedColumn(receiver)) {
        progress.Step();
      }
    }
    // Counting this pass alone is enough, since the columns outside it were up to date when it was
    // collected.
    stale = static_cast<std::size_t>(
        std::count_if(pass.begin(), pass.end(), [](const CDataColumn* column) { return IsStale(*column); }));
  }
}

CDataFrameChangerForIDchanges::~CDataFrameChangerForIDchanges() {
  // An exception leaving a destructor would end the program, hence the wrapper. Calculated values
  // are left alone here, as this changer resets none.
  FinishWithoutThrowing("CDataFrameChangerForIDchanges", [this] {
    m_pDataFrame->GetSpy().ClearCaches();
    m_pDataFrame->UpdateAutomaticColumnNames();
    if (!m_pDataFrame->IsConsistent()) {
      TraceInconsistency(*m_pDataFrame, "is not consistent after its column IDs changed");
    }
  });
}

CDataFrameChangerBasic::~CDataFrameChangerBasic() {
  FinishWithoutThrowing("CDataFrameChangerBasic", [this] {
    CDataFrame& frame = *m_pDataFrame;
    // A repeated ID is only traced, not repaired, and the finishing goes on.
    if (m_bCheckColumnIDsOnFinish && !frame.HasUniqueColumnIDs()) {
      TraceInconsistency(frame, "has column IDs that are not unique");
    }
    frame.GetSpy().ClearCaches();
    frame.ClearCache(m_bValuesChangedOnFinish ? 1 : 0);
    // This flag starts out true. An operation that touches nothing the calculated columns read has
    // to clear it before the changer ends, or all of them lose their values and need
    // recalculating.
    if (m_bResetCalculatedOnFinish) {
      InvalidateCalculatedColumns();
    }
    if (m_bPruneLinksOnFinish) {
      PruneColumnLinks();
    }
    frame.UpdateAutomaticColumnNames();
    // Checked last, so that the verdict covers the frame as the resetting, pruning and relabelling
    // left it.
    if (!frame.IsConsistent()) {
      TraceInconsistency(frame, "is not consistent");
    }
  });
}

}  // namespace aeolyx_engine_lib
