#pragma once
// Three kinds that derive a column from one source column (role 2) along
// the time axis: a moving average over a window of steps, a running sum
// that restarts with each hour, day, week, month or year, and the
// difference between consecutive steps.

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionMovingAverage final : public CCalculatedColumnDefinition {
 public:
  // Kind 1200; a central window of 9 steps that needs 75 % of them.
  CCalculatedColumnDefinitionMovingAverage();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // The source's units.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Status 5 without a source, 21 for a central window of even size, 2
  // for a minimum recovery that is no number.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // The source's moving average under the frame's flags; false, writing
  // nothing, without a source.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionMovingAverage"), the base
  // part, then the four members in order (i32, i32, i32, f32).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // Kept for the dialog; the calculation does not read it.
  std::int32_t m_iWindowOption = 0;
  // 0 trailing, 1 central.
  std::int32_t m_eAlignment = 1;
  std::int32_t m_iWindowSize = 9;  // time steps
  float m_fMinimumRecovery = 75.0f;  // percent of the window
};

class CCalculatedColumnDefinitionAccumulation final : public CCalculatedColumnDefinition {
 public:
  enum EPeriod : std::int32_t { HOURLY = 0, DAILY = 1, WEEKLY = 2, MONTHLY = 3, YEARLY = 4 };

  // Kind 100; daily, weeks from Monday, scale 1.
  CCalculatedColumnDefinitionAccumulation();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // Status 2 for a scale factor that is no number: every sum would be.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // The running sum of the scaled source values that pass the frame's
  // filter (others add 0), restarting where the period of a step's centre
  // changes; all 0 without a source. Never missing.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionAccumulation"), the base
  // part, the period (i32), the week start (i64), the scale factor (f32).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // EPeriod; any other value never restarts.
  std::int32_t m_ePeriod = DAILY;
  // 0 Monday .. 6 Sunday.
  std::int64_t m_iWeekStart = 0;
  float m_fScaleFactor = 1.0f;
};

class CCalculatedColumnDefinitionFirstDifference final : public CCalculatedColumnDefinition {
 public:
  // Kind 1000.
  CCalculatedColumnDefinitionFirstDifference();

  // The source's units.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  // Status 5 without a source.
  bool CheckInputs(const CDataFrame& frame, std::int32_t& status) const override;
  // x[i] - x[i-1] where both steps pass the frame's filter (for a mean
  // direction wrapped into [-180, 180)); missing elsewhere. False, writing
  // nothing, without a source.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // The first visible column of the frame becomes the source.
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionFirstDifference"), the base
  // part.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
};

// Enters the three kinds in the calculated-column registry.
void RegisterTimeSeriesDefinitions();

}  // namespace aeolyx_engine_lib
