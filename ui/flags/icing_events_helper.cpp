/*
 * Compares icing events between an observed and a reference dataset and keeps the results in step
 * with the two choices. Choosing a dataset builds its settings from the frame's defaults, detects
 * the events, refills the confusion matrices and, where needed, pairs the measured values to fit a
 * line for speed and one for temperature. Saving applies those lines to a copy of the reference
 * dataset, flags the icing events in it and writes it to a file. It therefore needs a correlation
 * run that got as far as the pairs.
 */
#include "ui/flags/icing_events_helper.h"

#include <exception>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/status/popup_status.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CDataFrameQuery;
using aeolyx_engine_lib::CModSettingsFlagIcingEvents;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::TriKey;

constexpr float kMissingValue = -999999.0f;
constexpr float kDefaultCriticalAccretionRate = 10.0f;
constexpr std::uint64_t kStatusIntervalMs = 50;

// Null for an unknown ID as well as for a dataset without data, so callers have one case to test.
const CDataFrame* FindFrame(const aeolyx_engine_lib::CWorkbook& workbook, const std::string& datasetID) {
  const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(datasetID);
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

TriKey PrimaryKeyOfType(const CDataFrame& frame, EMeasurementType type) {
  const CDataFrameQuery query(&frame);
  const aeolyx_engine_lib::CDataColumn* pColumn =
      frame.FindColumnByID(query.GetPrimaryColumnIDOfType(aeolyx_engine_lib::ToCode(type)));
  // An empty key stands for "no such column"; callers store it in the settings as it is.
  return pColumn != nullptr ? pColumn->GetTriKey() : TriKey();
}

// Inside the column's valid steps the line's value, outside them missing
// and unflagged; false without the column.
bool CorrectColumn(CDataFrame& frame, const TriKey& key, const aeolyx_engine_lib::CRegressionResultsLLS& line) {
  aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(key.m_sColumnID);
  if (pColumn == nullptr) {
    return false;
  }
  // Taken before the unflagging below: a step kept out by its flag could pass the filter once that
  // flag is gone.
  const CSegmentChain valid = aeolyx_engine_lib::GetFilteredSegmentChainDefault(frame, {key.m_sColumnID});
  CSegmentChain invalid;
  // A frame without steps would give a last index of -1, so the chain then stays empty. Otherwise
  // it is the whole span less the valid steps: of 10 steps with 2 to 5 valid, 0 to 1 and 6 to 9
  // remain.
  if (frame.GetNumberOfTimeSteps() > 0) {
    invalid = CSegmentChain(frame, aeolyx_engine_lib::CSegment(0, frame.GetNumberOfTimeSteps() - 1));
    invalid.Not(valid);
  }
  {
    // The block ends this changer before the next one opens on the column's values.
    aeolyx_engine_lib::CDataFrameChangerBasic changer(frame);
    changer.UnflagColumn(key.m_sColumnID, invalid, true);
  }
  aeolyx_engine_lib::CDataColumnChangerForSettingDataPoints changer(*pColumn);
  std::vector<float>& values = changer.GetValues();
  const auto size = static_cast<std::int64_t>(values.size());
  for (const std::int64_t step : valid.GetTimeStepIndices()) {
    // The steps come from the frame and the values from the column, so a step past the end of the
    // values is skipped.
    if (step >= 0 && step < size) {
      float& value = values[static_cast<std::size_t>(step)];
      // With a slope of 1.1 and an intercept of -0.5, a value of 8.0 becomes 8.3.
      value = value * line.m_fSlope + line.m_fIntercept;
    }
  }
  for (const std::int64_t step : invalid.GetTimeStepIndices()) {
    if (step >= 0 && step < size) {
      values[static_cast<std::size_t>(step)] = kMissingValue;
    }
  }
  return true;
}

}  // namespace

// Unsorted. An empty result tells SetReferenceDataset that the type is absent; where it wants one
// column, it takes the first.
std::vector<aeolyx_engine_lib::CDataColumn*> GetMeanColumnsOfType(const CDataFrame& frame, EMeasurementType type) {
  return CDataFrameQuery(&frame).GetColumnsOfTypeAndSubtype(aeolyx_engine_lib::ToCode(type),
                                                            aeolyx_engine_lib::ToCode(EMeasurementSubtype::MEAN),
                                                            aeolyx_engine_lib::EColumnSortOrder::NONE);
}

// The same type and subtype as in GetMeanColumnsOfType, as an expression on a dataset ID, so no
// frame has to be at hand.
aeolyx_engine_lib::CColumnExpression MakeMeansExpression(const std::string& datasetID, EMeasurementType type) {
  return aeolyx_engine_lib::CColumnExpression(
      datasetID,
      aeolyx_engine_lib::STypeSubtypeKey{aeolyx_engine_lib::ToCode(type),
                                         aeolyx_engine_lib::ToCode(EMeasurementSubtype::MEAN)},
      aeolyx_engine_lib::EColumnVisibilityFilter::ANY, aeolyx_engine_lib::EColumnOriginFilter::ANY,
      aeolyx_engine_lib::EColumnSortOrder::NONE);
}

CIcingEventsHelper::CIcingEventsHelper(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : m_workbook(workbook), m_pParent(pParent) {
  // The class names go in before the first dataset is set, because FillConfusionMatrices carries
  // them over from the old matrix to the new one.
  m_matrixFormation.m_sPositiveClass = L"Ice Formation";
  m_matrixFormation.m_sNegativeClass = L"No Ice Formation";
  m_matrixPresence.m_sPositiveClass = L"Ice Presence";
  m_matrixPresence.m_sNegativeClass = L"Ice Absence";
  const std::vector<std::string> ids = workbook.GetDatasetIDs(false);
  // The first dataset becomes the observed one and the second the reference. The observed side
  // goes first, since setting the reference already compares against it. With a single dataset no
  // reference is chosen, and the correlation run ends early.
  if (!ids.empty()) {
    SetObservedDataset(ids[0]);
  }
  if (ids.size() > 1) {
    SetReferenceDataset(ids[1]);
  }
}

CIcingEventsHelper::~CIcingEventsHelper() = default;

const CDataFrame* CIcingEventsHelper::FindObservedFrame() const {
  return FindFrame(m_workbook, m_settingsObserved.m_idDataset);
}

const CDataFrame* CIcingEventsHelper::FindReferenceFrame() const {
  return FindFrame(m_workbook, m_settingsReference.m_idDataset);
}

bool CIcingEventsHelper::SetObservedDataset(const std::string& datasetID) {
  const CDataFrame* pFrame = FindFrame(m_workbook, datasetID);
  if (pFrame == nullptr) {
    return false;
  }
  CModSettingsFlagIcingEvents settings(CModSettingsFlagIcingEvents::OBSERVED);
  settings.m_idDataset = datasetID;
  // The session tag is the one value carried over from the old settings.
  settings.m_sSessionTag = m_settingsObserved.m_sSessionTag;
  settings.SetDefaultsFromDataFrame(*pFrame);
  settings.m_kRelativeHumidityColumn = PrimaryKeyOfType(*pFrame, EMeasurementType::RH);
  // Choosing the same dataset with the same defaults again skips the correlation run, but the
  // detection and the flagged segments are still done anew.
  if (!(settings == m_settingsObserved)) {
    m_settingsObserved = settings;
    RunCorrelationAnalysis();
  }
  DetectObservedEvents();
  m_flaggedObserved.Calculate(*pFrame, aeolyx_engine_lib::CFilterCriteria(*pFrame), true);
  return true;
}

CIcingEventsHelper::EReferenceChoice CIcingEventsHelper::SetReferenceDataset(const std::string& datasetID) {
  const CDataFrame* pFrame = FindFrame(m_workbook, datasetID);
  if (pFrame == nullptr) {
    return REFERENCE_MISSING;
  }
  // Both refusals come before anything is assigned, so the earlier reference and its results stay
  // in place.
  if (GetMeanColumnsOfType(*pFrame, EMeasurementType::TMP).empty()) {
    return REFERENCE_WITHOUT_TEMPERATURE;
  }
  CModSettingsFlagIcingEvents settings(CModSettingsFlagIcingEvents::REFERENCE);
  settings.m_idDataset = datasetID;
  settings.m_sSessionTag = m_settingsReference.m_sSessionTag;
  settings.SetDefaultsFromDataFrame(*pFrame);
  const std::vector<aeolyx_engine_lib::CDataColumn*> others = GetMeanColumnsOfType(*pFrame, EMeasurementType::OTHER);
  // The first mean column of type OTHER serves as the accretion rate; without one the key stays
  // empty.
  settings.m_kIceAccretionRateColumn = others.empty() ? TriKey() : others.front()->GetTriKey();
  settings.m_fCriticalIceAccretionRate = kDefaultCriticalAccretionRate;
  m_settingsReference = settings;
  m_flaggedReference.Calculate(*pFrame, aeolyx_engine_lib::CFilterCriteria(*pFrame), true);
  // The settings are stored by now, which RunCorrelationAnalysis relies on: it reads the member,
  // not an argument. Unlike on the observed side, the correlation is run at each successful call.
  CompareIcingEvents(m_settingsReference);
  RunCorrelationAnalysis();
  return REFERENCE_SET;
}

bool CIcingEventsHelper::HaveOverlappingPeriods() const {
  const CDataFrame* pObserved = FindObservedFrame();
  const CDataFrame* pReference = FindReferenceFrame();
  return pObserved != nullptr && pReference != nullptr &&
         date_time_functions::DoTimeSpansOverlap(*pObserved, *pReference);
}

bool CIcingEventsHelper::IsReferenceUsable() const {
  // The same dataset on both sides would be compared with itself, so it does not count as usable.
  return m_settingsReference.m_idDataset != m_settingsObserved.m_idDataset &&
         m_workbook.FindDataset(m_settingsReference.m_idDataset) != nullptr;
}

void CIcingEventsHelper::DetectObservedEvents() {
  m_comparison.SetCallbackReceiver(GetReceiver());
  // The reference events from the last CompareIcingEvents are not detected again; the matrices are
  // refilled against them.
  m_comparison.RunObserved(m_workbook, m_settingsObserved);
  FillConfusionMatrices();
}

void CIcingEventsHelper::CompareIcingEvents(const CModSettingsFlagIcingEvents& reference) {
  m_comparison.SetCallbackReceiver(GetReceiver());
  m_comparison.m_reference.SetCallbackReceiver(GetReceiver());
  // The reference goes first, so that the comparison below meets its new events and not those of
  // the earlier reference.
  m_comparison.m_reference.DetectIcingEvents(m_workbook, reference);
  // RunObserved compares in the zone of the workbook's first dataset.
  m_comparison.RunObserved(m_workbook, m_settingsObserved);
  FillConfusionMatrices();
}

void CIcingEventsHelper::FillConfusionMatrices() {
  const auto fill = [this](const std::unique_ptr<CSegmentChain>& pObserved,
                           const std::unique_ptr<CSegmentChain>& pReference,
                           aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix) {
    // Starting from a fresh matrix keeps the counts of an earlier run from adding up. When either
    // chain is absent, the matrix ends up with its two class names and no counts.
    aeolyx_engine_lib::CVizadivaConfusionMatrix fresh;
    fresh.m_sPositiveClass = matrix.m_sPositiveClass;
    fresh.m_sNegativeClass = matrix.m_sNegativeClass;
    if (pObserved && pReference) {
      m_comparison.FillConfusionMatrix(*pObserved, *pReference, fresh);
    }
    matrix = fresh;
  };
  fill(m_comparison.m_observed.m_pFormationChain, m_comparison.m_reference.m_pFormationChain, m_matrixFormation);
  fill(m_comparison.m_observed.m_pPresenceChain, m_comparison.m_reference.m_pPresenceChain, m_matrixPresence);
}

void CIcingEventsHelper::ResetCorrelation() {
  m_pSpeedPairs.reset();
  m_pTemperaturePairs.reset();
  m_afObservedSpeeds.clear();
  m_afReferenceSpeeds.clear();
  m_afObservedTemperatures.clear();
  m_afReferenceTemperatures.clear();
  m_regressionSpeed = aeolyx_engine_lib::CRegressionResultsLLS();
  m_regressionTemperature = aeolyx_engine_lib::CRegressionResultsLLS();
  // With a slope of 1 a line does not scale the values. This matters when one quantity has pairs
  // and the other has none: the second keeps this line.
  m_regressionSpeed.m_fSlope = m_regressionTemperature.m_fSlope = 1.0f;
}

std::unique_ptr<CSegmentChain> CIcingEventsHelper::FindPairs(const TriKey& observed, const TriKey& reference,
                                                             std::vector<float>& observedValues,
                                                             std::vector<float>& referenceValues) const {
  // Both frames must exist, as they are not tested here; RunCorrelationAnalysis does so before it
  // calls.
  const CDataFrame& observedFrame = *FindObservedFrame();
  const CDataFrame& referenceFrame = *FindReferenceFrame();
  aeolyx_engine_lib::CFilterCriteria observedFilter(observedFrame);
  // Both filters get the reference's time context, so that the two chains speak of the same time
  // steps and And can intersect them.
  observedFilter.SetTimeContext(referenceFrame);
  aeolyx_engine_lib::CFilterCriteria referenceFilter(m_workbook);
  referenceFilter.SetTimeContext(referenceFrame);
  auto pPairs = std::make_unique<CSegmentChain>(
      aeolyx_engine_lib::GetFilteredSegmentChainForKeys(m_workbook, {observed}, observedFilter));
  pPairs->And(aeolyx_engine_lib::GetFilteredSegmentChainForKeys(m_workbook, {reference}, referenceFilter));
  // The observed column is resampled to the paired steps, while the reference is read as it
  // stands. With 10-minute observed data and an hourly reference, both lists hold one value per
  // paired hour.
  const aeolyx_engine_lib::CDataColumn* pObserved = m_workbook.GetResampledDataColumn(observed, *pPairs);
  const aeolyx_engine_lib::CDataColumn* pReference = m_workbook.GetDataColumn(reference);
  observedValues = pObserved != nullptr ? pObserved->GetValues(*pPairs, false) : std::vector<float>();
  referenceValues = pReference != nullptr ? pReference->GetValues(*pPairs, false) : std::vector<float>();
  // The regression takes entry n of both lists as one pair, so lists of unequal length are
  // useless. Both are emptied, which the caller reads as "no data", though the chain is still
  // returned.
  if (observedValues.size() != referenceValues.size()) {
    observedValues.clear();
    referenceValues.clear();
  }
  return pPairs;
}

bool CIcingEventsHelper::RunCorrelationAnalysis() {
  // Cleared before the checks, so that an early return leaves no pairs or lines of the datasets
  // chosen before.
  ResetCorrelation();
  const CDataFrame* pObserved = FindObservedFrame();
  const CDataFrame* pReference = FindReferenceFrame();
  if (pObserved == nullptr || pReference == nullptr || !HaveOverlappingPeriods()) {
    return false;
  }
  const CDataFrameQuery observedQuery(pObserved);
  const CDataFrameQuery referenceQuery(pReference);
  const CModSettingsFlagIcingEvents& o = m_settingsObserved;
  const CModSettingsFlagIcingEvents& r = m_settingsReference;
  // All four columns have to belong to their frames for a run to start, although values for one
  // quantity are enough to finish it.
  if (!observedQuery.IsKeyOfThisDataFrame(o.m_kSpeedColumn) ||
      !observedQuery.IsKeyOfThisDataFrame(o.m_kTemperatureColumn) ||
      !referenceQuery.IsKeyOfThisDataFrame(r.m_kSpeedColumn) ||
      !referenceQuery.IsKeyOfThisDataFrame(r.m_kTemperatureColumn)) {
    return false;
  }
  const std::shared_ptr<CDlgPopUpStatus> pStatus =
      CDlgPopUpStatus::Create(m_pParent, "IcingEventsAnalysis", false, kStatusIntervalMs);
  // The popup takes the progress while the pairs are sought, and the receiver set before is put
  // back afterwards. The weak pointer does not keep that receiver alive.
  const std::weak_ptr<callbacks::ICallbackReceiver> previous = GetReceiver();
  SetCallbackReceiver(pStatus);
  m_pSpeedPairs = FindPairs(o.m_kSpeedColumn, r.m_kSpeedColumn, m_afObservedSpeeds, m_afReferenceSpeeds);
  m_pTemperaturePairs = FindPairs(o.m_kTemperatureColumn, r.m_kTemperatureColumn, m_afObservedTemperatures,
                                  m_afReferenceTemperatures);
  SetCallbackReceiver(previous);
  if (m_afObservedSpeeds.empty() && m_afObservedTemperatures.empty()) {
    return false;
  }
  if (!m_afObservedSpeeds.empty()) {
    // The reference is the independent variable and the observed value the dependent one, so the
    // line turns a reference value into an observed one, as CorrectColumn needs it. With a slope
    // of 0.9 and an intercept of 0.3, a reference speed of 10 becomes 9.3.
    m_regressionSpeed = aeolyx_engine_lib::CRegressionResultsLLS(m_afReferenceSpeeds, m_afObservedSpeeds);
  }
  if (!m_afObservedTemperatures.empty()) {
    m_regressionTemperature =
        aeolyx_engine_lib::CRegressionResultsLLS(m_afReferenceTemperatures, m_afObservedTemperatures);
  }
  return true;
}

CIcingEventsHelper::ESaveResult CIcingEventsHelper::SaveAdjustedReferenceDataset(const std::string& path) {
  const aeolyx_engine_lib::CDataset* pReference = m_workbook.FindDataset(m_settingsReference.m_idDataset);
  // The two chains exist once a correlation run has got past its checks, and ResetCorrelation
  // drops them, so they tell whether the lines belong to the present datasets.
  if (pReference == nullptr || pReference->m_pDataFrame == nullptr || !m_pSpeedPairs || !m_pTemperaturePairs) {
    return NOT_CREATED;
  }
  // The copy gets a workbook of its own, so the corrected values and the new flags do not reach
  // the reference dataset the user has open.
  aeolyx_engine_lib::CWorkbook adjusted;
  {
    aeolyx_engine_lib::CWorkbookChangerDoNothingOnDestruction changer(adjusted);
    changer.AddCopiesOfDatasets({pReference});
  }
  // The copy is looked up under the reference's ID, so the column keys in the settings are used on
  // it unchanged.
  aeolyx_engine_lib::CDataset* pCopy = adjusted.FindDataset(m_settingsReference.m_idDataset);
  if (pCopy == nullptr || pCopy->m_pDataFrame == nullptr) {
    return NOT_CREATED;
  }
  CDataFrame& frame = *pCopy->m_pDataFrame;
  // Both corrections come before the flagging, so that the events are detected from the adjusted
  // speeds and temperatures.
  if (!CorrectColumn(frame, m_settingsReference.m_kSpeedColumn, m_regressionSpeed) ||
      !CorrectColumn(frame, m_settingsReference.m_kTemperatureColumn, m_regressionTemperature)) {
    return NOT_CREATED;
  }
  // A copy, so that the step set for this one run does not stay in the member.
  CModSettingsFlagIcingEvents settings = m_settingsReference;
  settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  try {
    // Lives inside the try block, so the changer is gone before the saver reads the workbook.
    aeolyx_engine_lib::CWorkbookChanger changer(adjusted, GetReceiver());
    if (!changer.ModifyDataset(settings, GetReceiver())) {
      return NOT_FLAGGED;
    }
  } catch (const std::exception&) {
    return NOT_FLAGGED;
  }
  // A try block apart from the flagging's, so that the caller can tell a failed save from failed
  // flagging. An exception and a false result give the same answer.
  try {
    aeolyx_engine_lib::SWorkbookSaver saver(GetReceiver());
    const bool saved = saver.SaveWorkbook(
        path, adjusted,
        aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()));
    return saved ? SAVED : NOT_SAVED;
  } catch (const std::exception&) {
    return NOT_SAVED;
  }
}

}  // namespace ui
