/*
 * Carries out a deletion described by settings, predicts its effect, and stores the settings in
 * binary, XML and JSON. Apply records the frame around DeleteFromDataFrame, which runs Delete on
 * one changer and then recalculates the calculated columns under a second one. Delete takes its
 * steps from a CPreviewOfEffect, so the preview and the deletion share one selection. The binary
 * form depends on field order and a schema number, while the text form finds its entries by key
 * and may lack some of them.
 */
#include "engine/editing/modifications/values/delete_data_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include <typeinfo>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/model/filters/filter_criterion_flag.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/settings/text_lists.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Written at the head of each binary record and given to the loader as its own schema. A change to
// the record's layout needs a higher number here and a branch for the older layout in load.
constexpr std::uint16_t kDeleteDataSchema = 11;
// SaveText and LoadText share these keys. A renamed key makes texts written earlier read as if the
// entry were absent, without an error.
constexpr const char* kMechanismKey = "delete_mechanism";
constexpr const char* kModeKey = "delete_mode";
constexpr const char* kDeleteDateRangeKey = "date_range";
constexpr const char* kFlagIDsKey = "flag_IDs";
// The chain re-anchored on the frame's grid and clipped to its steps; false
// when it does not lie on that grid.
bool FitToFrame(CSegmentChain& chain, const CDataFrame& frame) {
  if (chain.GetTimeStep() != frame.GetTimeStep() || !date_time_functions::IsOnTimeGrid(chain, frame.GetReferenceDate())) {
    return false;
  }
  // Re-anchoring comes first because both clips count from the frame's step 0. On a frame of 10
  // steps, a segment that then reads -3..4 is cut to 0..4.
  chain.SetReferenceDate(frame.GetReferenceDate());
  chain.RemoveNegativeIndices();
  chain.RemoveIndicesAbove(frame.GetNumberOfTimeSteps() - 1);
  return true;
}

template <typename TArchive>
void SaveText(TArchive& ar, const CModSettingsDeleteData& settings) {
  // The enumerators go out as names, so the text does not depend on their numeric values.
  ar(cereal::make_nvp(kMechanismKey, std::string(GetEnumName(DeleteMechanismNames, settings.m_eDeleteMechanism))),
     cereal::make_nvp(kModeKey, std::string(GetEnumName(DeleteModeNames, settings.m_eDeleteMode))));
  if (settings.m_dateRange.GetStart().IsValid()) {
    // The range writes its own entries into a node opened by hand, so startNode and finishNode
    // must stay paired around its save.
    ar.setNextName(kDeleteDateRangeKey);
    ar.startNode();
    settings.m_dateRange.save(ar);
    ar.finishNode();
  }
  if (!settings.m_asFlagIDs.empty()) {
    ar(cereal::make_nvp(kFlagIDsKey, utilities::StringListFromSet(settings.m_asFlagIDs)));
  }
}

using utilities::HasKey;

// Everything is read before anything changes, so that a refused name
// leaves the settings as they were.
template <typename TArchive>
void LoadText(TArchive& ar, CModSettingsDeleteData& settings) {
  // The first three locals start from the current settings, so an absent key writes the old value
  // back below. flagIDs starts empty instead, which is why absent flags clear the set.
  EDeleteMechanism mechanism = settings.m_eDeleteMechanism;
  EDeleteMode mode = settings.m_eDeleteMode;
  CDateRange range = settings.m_dateRange;
  std::vector<std::string> flagIDs;
  std::string name;
  if (HasKey(ar, kMechanismKey)) {
    ar(cereal::make_nvp(kMechanismKey, name));
    mechanism = GetEnumFromName<EDeleteMechanism>(DeleteMechanismNames, name);
  }
  if (HasKey(ar, kModeKey)) {
    ar(cereal::make_nvp(kModeKey, name));
    mode = GetEnumFromName<EDeleteMode>(DeleteModeNames, name);
  }
  if (HasKey(ar, kDeleteDateRangeKey)) {
    // Read into a separate object, so that a range without a valid start does not replace the one
    // already held. The node is closed before that test, which leaves the archive at the parent in
    // either case.
    CDateRange read;
    ar.setNextName(kDeleteDateRangeKey);
    ar.startNode();
    read.load(ar);
    ar.finishNode();
    if (read.GetStart().IsValid()) {
      range = read;
    }
  }
  if (HasKey(ar, kFlagIDsKey)) {
    ar(cereal::make_nvp(kFlagIDsKey, flagIDs));
  }
  settings.m_eDeleteMechanism = mechanism;
  settings.m_eDeleteMode = mode;
  settings.m_dateRange = range;
  settings.m_asFlagIDs = utilities::StringSetFromList(flagIDs);
}

}  // namespace

const char* CModSettingsDeleteData::GetElementName() const { return "dataset_delete_data_settings"; }
// The XML and JSON overloads all go through the same two templates, so both formats carry the same
// keys and follow the same rules for absent entries.
void CModSettingsDeleteData::save(cereal::XMLOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsDeleteData::load(cereal::XMLInputArchive& ar) { LoadText(ar, *this); }
void CModSettingsDeleteData::save(cereal::JSONOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsDeleteData::load(cereal::JSONInputArchive& ar) { LoadText(ar, *this); }

CModSettingsDeleteData::CModSettingsDeleteData() : IModSettings(MOD_KIND_DELETE_DATA) {}

void CModSettingsDeleteData::save(cereal::BinaryOutputArchive& ar) const {
  // The order of these writes is the format: load reads them back in the same sequence. The casts
  // fix the width of both enumerations at 32 bits.
  ar(kDeleteDataSchema);
  SaveCommon(ar);
  ar(static_cast<std::int32_t>(m_eDeleteMechanism), m_asColumnIDs);
  m_dateRange.save(ar);
  ar(static_cast<std::int32_t>(m_eDeleteMode), utilities::StringListFromSet(m_asFlagIDs));
}

void CModSettingsDeleteData::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kDeleteDataSchema, "CModSettingsDeleteData");
  // Reads the common part that SaveCommon wrote, and has to run before the fields of this class.
  serialize(ar);
  // Reading four bytes here would swallow the start of the column list. With one byte there are
  // two outcomes, so an older record never yields DELETE_DATA_OUTSIDE_DATE_RANGE.
  if (schema < 11) {
    std::uint8_t deletesColumns = 0;
    ar(deletesColumns);
    m_eDeleteMechanism = deletesColumns != 0 ? EDeleteMechanism::DELETE_COLUMNS : EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  } else {
    // The number is not checked against the known mechanisms. An unknown one selects no steps in
    // Compute, and Delete then returns false.
    m_eDeleteMechanism = static_cast<EDeleteMechanism>(utilities::LoadInt32(ar));
  }
  m_asColumnIDs = utilities::LoadArchiveTextList(ar);
  m_dateRange.load(ar);
  m_eDeleteMode = static_cast<EDeleteMode>(utilities::LoadInt32(ar));
  m_asFlagIDs = utilities::StringSetFromList(utilities::LoadArchiveTextList(ar));
}

std::unique_ptr<IModSettings> CModSettingsDeleteData::Clone() const {
  return std::make_unique<CModSettingsDeleteData>(*this);
}

bool CModSettingsDeleteData::IsEqualTo(const IModSettings& other) const {
  // The type test must come first, since the static_cast below relies on it.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& settings = static_cast<const CModSettingsDeleteData&>(other);
  // Column IDs compare as a list, so {"B", "A"} differs from {"A", "B"}; the flag IDs are a set
  // and have no order.
  return m_eDeleteMechanism == settings.m_eDeleteMechanism && m_eDeleteMode == settings.m_eDeleteMode &&
         m_asColumnIDs == settings.m_asColumnIDs && m_dateRange == settings.m_dateRange &&
         m_asFlagIDs == settings.m_asFlagIDs;
}

bool CModSettingsDeleteData::DeleteFromDataFrame(CDataFrame& frame,
                                                 const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  // Declared outside the scope so that it outlives the changer. The recalculation further down
  // runs whatever its value is.
  bool deleted = false;
  {
    // Its finishing drops the caches and makes every calculated column
    // stale, so that none keeps values of the deleted data.
    CDataFrameChangerComplete changer(frame);
    changer.SetCallbackReceiver(receiver);
    deleted = Delete(changer);
  }
  // Computed after the complete changer ended, so that its finishing does
  // not make the fresh values stale again.
  CDataFrameChangerDoNothingOnDestruction recalculation(frame);
  recalculation.SetCallbackReceiver(receiver);
  recalculation.RecalculateStaleCalculatedColumns();
  return deleted;
}

bool CModSettingsDeleteData::Delete(IDataFrameChangerBase& changer) const {
  const CDataFrame& frame = changer.GetDataFrame();
  // Removing columns looks at neither the date range nor the delete mode.
  if (m_eDeleteMechanism == EDeleteMechanism::DELETE_COLUMNS) {
    // Nothing to remove leaves the frame as it is, calculated columns too.
    return !frame.FindColumnsByIDs(m_asColumnIDs).empty() && changer.RemoveColumns(m_asColumnIDs);
  }
  // Computed before the changer touches the frame. The preview owns the chain used below, so it
  // must live until the switch has ended.
  const CPreviewOfEffect preview(*this, frame);
  if (!preview.m_pSelectedSteps) {
    return false;
  }
  const CSegmentChain& selected = *preview.m_pSelectedSteps;
  switch (m_eDeleteMode) {
    case EDeleteMode::IGNORE_FLAGS:
      return changer.DeleteDataInSegments(m_asColumnIDs, selected);
    // The answer is true once the call has run, even if no step in the selection carries one of
    // the flags.
    case EDeleteMode::DELETE_FLAGGED_SEGMENTS:
      changer.DeleteFlaggedData(m_asColumnIDs, selected, CFilterCriterionFlag(m_asFlagIDs));
      return true;
    case EDeleteMode::DELETE_UNFLAGGED_SEGMENTS:
      // Each column is judged by its own flags, so the same selection can clear different steps in
      // different columns.
      for (const std::string& columnID : m_asColumnIDs) {
        changer.DeleteUnflaggedData(columnID, selected, CFilterCriterionFlag(m_asFlagIDs));
      }
      return true;
    // A mode number that load took over without knowing it ends here and deletes nothing.
    default:
      return false;
  }
}

bool CModSettingsDeleteData::Apply(CDataFrame& frame, CModResultsBeforeAndAfter& results,
                                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  // The state before has to be taken first, as the deletion cannot be undone from the frame. The
  // return value comes from the results, because the deletion may answer true without having
  // cleared a value.
  results.RecordBefore(frame);
  if (!DeleteFromDataFrame(frame, receiver)) {
    results.Clear();
  }
  if (results.HasEffect()) {
    results.RecordAfter(frame);
  }
  return results.HasEffect();
}

CModSettingsDeleteData::CPreviewOfEffect::CPreviewOfEffect(const CModSettingsDeleteData& settings,
                                                           const CDataFrame& frame) {
  Compute(frame, settings);
}

// Written out because the unique_ptr member rules out a default copy. The chain is duplicated and
// a null one stays null. A new member must be added here and in the assignment below.
CModSettingsDeleteData::CPreviewOfEffect::CPreviewOfEffect(const CPreviewOfEffect& other)
    : m_idDataset(other.m_idDataset),
      m_sNickname(other.m_sNickname),
      m_asColumnsToRemove(other.m_asColumnsToRemove),
      m_pSelectedSteps(other.m_pSelectedSteps ? std::make_unique<CSegmentChain>(*other.m_pSelectedSteps) : nullptr),
      m_keptSteps(other.m_keptSteps),
      m_bAllColumns(other.m_bAllColumns),
      m_nStepsRemovedAtStart(other.m_nStepsRemovedAtStart),
      m_nStepsRemovedAtEnd(other.m_nStepsRemovedAtEnd) {}

CModSettingsDeleteData::CPreviewOfEffect& CModSettingsDeleteData::CPreviewOfEffect::operator=(
    const CPreviewOfEffect& other) {
  if (this != &other) {
    // The full copy is made before any member changes, so a failure while copying leaves this
    // object as it was. The old chain is released with the local copy.
    CPreviewOfEffect copy(other);
    std::swap(m_idDataset, copy.m_idDataset);
    std::swap(m_sNickname, copy.m_sNickname);
    std::swap(m_asColumnsToRemove, copy.m_asColumnsToRemove);
    std::swap(m_pSelectedSteps, copy.m_pSelectedSteps);
    m_keptSteps.Swap(copy.m_keptSteps);
    m_bAllColumns = copy.m_bAllColumns;
    m_nStepsRemovedAtStart = copy.m_nStepsRemovedAtStart;
    m_nStepsRemovedAtEnd = copy.m_nStepsRemovedAtEnd;
  }
  return *this;
}

CModSettingsDeleteData::CPreviewOfEffect::~CPreviewOfEffect() = default;

void CModSettingsDeleteData::CPreviewOfEffect::Compute(const CDataFrame& frame, const CModSettingsDeleteData& settings) {
  m_idDataset = frame.GetDatasetID();
  m_sNickname = frame.GetMetadata().m_sNickname;
  // Compute may run again on a used object, so results of an earlier run are cleared first.
  // m_keptSteps needs no reset, as it is assigned at the end in every case.
  m_asColumnsToRemove.clear();
  m_pSelectedSteps.reset();
  m_bAllColumns = false;
  m_nStepsRemovedAtStart = 0;
  m_nStepsRemovedAtEnd = 0;
  if (settings.m_eDeleteMode == EDeleteMode::IGNORE_FLAGS) {
    // The test by which the changer shortens the frame.
    m_bAllColumns = frame.GetSpy().AreAllStaticColumns(settings.m_asColumnIDs);
  }
  const std::int64_t steps = frame.GetNumberOfTimeSteps();
  const CSegmentChain whole(frame, CSegment(0, steps - 1));
  if (settings.m_eDeleteMechanism == EDeleteMechanism::DELETE_COLUMNS) {
    m_asColumnsToRemove = settings.m_asColumnIDs;
  } else if (settings.m_eDeleteMechanism == EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE ||
             settings.m_eDeleteMechanism == EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE) {
    const CSmartSegment range(frame, settings.m_dateRange);
    auto selected = std::make_unique<CSegmentChain>(range);
    // Puts the chain's indices on the frame's own count, so that they can be combined with those
    // of the whole frame.
    selected->SetReferenceDate(frame.GetReferenceDate());
    if (settings.m_eDeleteMechanism == EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE) {
      // The whole frame minus the range: with 10 steps and a range of steps 2..6, this leaves 0..1
      // and 7..9.
      CSegmentChain outside(whole);
      outside.Not(*selected);
      *selected = outside;
    }
    m_pSelectedSteps = std::move(selected);
  }
  if (m_pSelectedSteps && !m_pSelectedSteps->IsEmpty() && settings.m_dateRange.IsValid() && m_bAllColumns &&
      settings.m_eDeleteMode == EDeleteMode::IGNORE_FLAGS) {
    // Clipping works on a copy, so m_pSelectedSteps keeps the selection as it was computed.
    CSegmentChain chain(*m_pSelectedSteps);
    if (FitToFrame(chain, frame) && !chain.IsEmpty()) {
      const CSegment first = chain.GetSegments().front();
      const CSegment last = chain.GetSegments().back();
      // A count is set when the selection touches that edge. For 0..1 and 7..9 of 10 steps the
      // counts are 2 and 3; for 3..5 both are 0. If one segment covers the whole frame it is first
      // and last at once and both counts are 10, so they must not be added up.
      m_nStepsRemovedAtStart = first.m_iFirst == 0 ? static_cast<std::uint64_t>(first.m_iLast + 1) : 0;
      m_nStepsRemovedAtEnd = last.m_iLast == steps - 1 ? static_cast<std::uint64_t>(last.GetNumberOfTimeSteps()) : 0;
    }
  }
  m_keptSteps = whole;
  // Without a selection, as when columns are deleted, every step counts as kept.
  if (m_pSelectedSteps) {
    m_keptSteps.Not(*m_pSelectedSteps);
  }
}

}  // namespace aeolyx_engine_lib
