#pragma once
// The shared state of the Flag Icing Events window's pages: the icing
// settings of the observed dataset (temperature with humidity) and of the
// reference dataset (temperature with an ice-accretion rate), their
// detections and month-by-month comparison, the two confusion matrices,
// the least-squares lines that relate the reference's speed and
// temperature to the observed ones, and the adjusted copy of the
// reference dataset saved as a workbook file of its own. Everything runs
// on the user-interface thread; progress goes to the receiver.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/analysis/statistics/flags/vizadiva_flagged_data.h"
#include "engine/analysis/statistics/recovery/confusion_matrix.h"
#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/units/measurement_codes.h"

class QWidget;

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

// The frame's mean columns of the type (any type for NA), in column order.
std::vector<aeolyx_engine_lib::CDataColumn*> GetMeanColumnsOfType(const aeolyx_engine_lib::CDataFrame& frame,
                                                                  aeolyx_engine_lib::EMeasurementType type);
// The expression of those columns in the dataset, for the column lists.
aeolyx_engine_lib::CColumnExpression MakeMeansExpression(const std::string& datasetID,
                                                         aeolyx_engine_lib::EMeasurementType type);

class CIcingEventsHelper : public callbacks::CCallbackTransmitter {
 public:
  enum EReferenceChoice : std::int32_t { REFERENCE_SET = 0, REFERENCE_WITHOUT_TEMPERATURE = 1, REFERENCE_MISSING = 2 };
  enum ESaveResult : std::int32_t { SAVED = 0, NOT_CREATED = 1, NOT_FLAGGED = 2, NOT_SAVED = 3 };

  // The first dataset is observed, the second the reference.
  CIcingEventsHelper(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent);
  ~CIcingEventsHelper() override;

  // Fresh defaults for the dataset replace the observed settings when they
  // differ (and the analyses rerun); the detection runs again in any case.
  // False without the dataset or its frame.
  bool SetObservedDataset(const std::string& datasetID);
  // Fresh defaults for the dataset (a critical rate of 10 g/hr, the first
  // "other" mean as accretion rate) replace the reference settings when
  // they differ; the comparison and the regressions run again in any case.
  // The settings stay without the dataset or without a mean temperature.
  EReferenceChoice SetReferenceDataset(const std::string& datasetID);

  // Both datasets have frames whose periods overlap.
  bool HaveOverlappingPeriods() const;
  // The reference names a dataset of the workbook other than the observed.
  bool IsReferenceUsable() const;

  // The observed detection with the stored settings, then the comparison
  // and both matrices.
  void DetectObservedEvents();
  // The reference detection with the settings, the comparison and both
  // matrices (a matrix stays empty without its chains).
  void CompareIcingEvents(const aeolyx_engine_lib::CModSettingsFlagIcingEvents& reference);
  void ResetCorrelation();
  // The lines over the concurrent valid steps at the reference's step;
  // false, leaving both reset, when neither pair of columns has any.
  bool RunCorrelationAnalysis();

  // A corrected, flagged copy of the reference dataset in a workbook of
  // its own, saved to the UTF-8 path; the open workbook does not change.
  ESaveResult SaveAdjustedReferenceDataset(const std::string& path);

  aeolyx_engine_lib::CWorkbook& GetWorkbook() const { return m_workbook; }
  const aeolyx_engine_lib::CDataFrame* FindObservedFrame() const;
  const aeolyx_engine_lib::CDataFrame* FindReferenceFrame() const;

  // Each dataset's flagged steps per column under its frame's default
  // filter, counted whenever the dataset is chosen.
  aeolyx_engine_lib::CVizadivaFlaggedData m_flaggedObserved;
  aeolyx_engine_lib::CVizadivaFlaggedData m_flaggedReference;
  // The observed detection is m_comparison.m_observed.
  aeolyx_engine_lib::CVizadivaIcingComparison m_comparison;
  aeolyx_engine_lib::CVizadivaConfusionMatrix m_matrixFormation;
  aeolyx_engine_lib::CVizadivaConfusionMatrix m_matrixPresence;
  // Absent until the regressions ran.
  std::unique_ptr<aeolyx_engine_lib::CSegmentChain> m_pSpeedPairs;
  std::unique_ptr<aeolyx_engine_lib::CSegmentChain> m_pTemperaturePairs;
  std::vector<float> m_afObservedSpeeds;
  std::vector<float> m_afReferenceSpeeds;
  std::vector<float> m_afObservedTemperatures;
  std::vector<float> m_afReferenceTemperatures;
  aeolyx_engine_lib::CRegressionResultsLLS m_regressionSpeed;
  aeolyx_engine_lib::CRegressionResultsLLS m_regressionTemperature;
  aeolyx_engine_lib::CModSettingsFlagIcingEvents m_settingsObserved{aeolyx_engine_lib::CModSettingsFlagIcingEvents::OBSERVED};
  aeolyx_engine_lib::CModSettingsFlagIcingEvents m_settingsReference{
      aeolyx_engine_lib::CModSettingsFlagIcingEvents::REFERENCE};

 private:
  void FillConfusionMatrices();
  // The pairs of the two keys at the reference's step and their values;
  // both lists empty when they differ in length.
  std::unique_ptr<aeolyx_engine_lib::CSegmentChain> FindPairs(const aeolyx_engine_lib::TriKey& observed,
                                                              const aeolyx_engine_lib::TriKey& reference,
                                                              std::vector<float>& observedValues,
                                                              std::vector<float>& referenceValues) const;

  aeolyx_engine_lib::CWorkbook& m_workbook;
  QWidget* m_pParent;
};

}  // namespace ui
