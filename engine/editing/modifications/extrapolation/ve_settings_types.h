#pragma once
// The four vertical-extrapolation settings types: speed (with its shear
// law), speed standard deviation, direction (veer rate) and temperature
// (gradient). Each fills the sources' tables with its own profile
// analyses and checks the user's choices with its own messages.

#include <cstddef>
#include <string>

#include "engine/editing/modifications/extrapolation/ve_settings_type.h"

namespace aeolyx_engine_lib {

class CVizadivaSettingsWindShear;

// The two speed quantities share the shear analyses: their settings for a
// source, the constant of the whole profile and the tables of the
// two-height profiles.
class CVESettingsTypeShear : public CVESettingsType {
 public:
  // The frame's shear settings of the quantity's subtype; for a source in
  // the list its columns, the direction column and sectors when the frame
  // has it, and always the limits, the record's date range and override.
  virtual CVizadivaSettingsWindShear MakeAnalysisSettings(const CDataFrame& frame, std::size_t index) const = 0;
  // The law of the tables: the speed type's shear law, the power law for
  // standard deviations.
  virtual EShearLaw GetTableShearLaw() const = 0;

  void ComputeShearParameterConstant(float& constant, const CDataFrame& frame, std::size_t index) override;
  void ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table, const CDataFrame& frame,
                                     std::size_t index) override;
  void ComputeShearParametersByHour(CVizadivaShearParameterByHour& table, const CDataFrame& frame,
                                    std::size_t index) override;
  // Lookup type 7: the sector breakdown of the two-height profile; else the
  // sector breakdown of the profile when the frame has the direction column.
  void ComputeShearParametersBySector(CVizadivaShearParameterBySector& table, const CDataFrame& frame,
                                      std::size_t index) override;
  void ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table, const CDataFrame& frame,
                                            std::size_t index) override;
  void ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth& table,
                                              const CDataFrame& frame, std::size_t index) override;
  // Lookup type 8: the sector-and-hour breakdown of the two-height
  // profile; else that of the profile.
  void ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour& table,
                                             const CDataFrame& frame, std::size_t index) override;

 protected:
  using CVESettingsType::CVESettingsType;
  using CVESettingsType::operator=;
  // The source's columns, and the direction column and sectors when the
  // frame has it.
  void ApplySourceColumns(const CDataFrame& frame, const CShearParameterSource& source,
                          CVizadivaSettingsWindShear& settings) const;
  // The two limits, the record's date range and displacement override.
  void ApplyLimitsAndSpan(CVizadivaSettingsWindShear& settings) const;
  // The parameter of a sector whose fit is not valid.
  float DefaultParameter() const;
  bool IsPowerLaw() const { return GetTableShearLaw() != EShearLaw::LOG_LAW; }
};

class CVESettingsTypeSpeed final : public CVESettingsTypeShear {
 public:
  explicit CVESettingsTypeSpeed(const CModSettingsVerticalExtrapolation* owner);
  // The record copies the shear law itself.
  CVESettingsTypeSpeed& operator=(const CVESettingsTypeSpeed& other);
  ~CVESettingsTypeSpeed() override;

  // The shear law by preference, then its absolute range.
  void ResetToDefaults() override;
  // Then the frame's shear law and its range.
  void InitializeFromDataFrame(CDataFrame& frame) override;
  // Of the frame's per-step shear column of the source's settings.
  const CStatsWithDistribution* GetShearParameterStatisticsForDataFrame(const CDataFrame& frame,
                                                                      std::size_t index) override;
  const CStatsWithDistribution* GetShearParameterStatisticsForColumn(const CDataColumn& column,
                                                                   std::size_t index) override;
  bool Validate(const CDataFrame& frame, std::string& message) const override;
  CVizadivaSettingsWindShear MakeAnalysisSettings(const CDataFrame& frame, std::size_t index) const override;
  EShearLaw GetTableShearLaw() const override { return shear_law; }

  // -0.25 to 1.25 for the power law (any law but the log law), 0 to 3 for
  // the log law.
  void SetAbsoluteRangeOfLaw();

  EShearLaw shear_law = EShearLaw::POWER_LAW;
};

class CVESettingsTypeSpeedSD final : public CVESettingsTypeShear {
 public:
  explicit CVESettingsTypeSpeedSD(const CModSettingsVerticalExtrapolation* owner);
  CVESettingsTypeSpeedSD& operator=(const CVESettingsTypeSpeedSD& other);
  ~CVESettingsTypeSpeedSD() override;

  // -0.5 to 0.3 only.
  void ResetToDefaults() override;
  bool Validate(const CDataFrame& frame, std::string& message) const override;
  // With exactly one source; otherwise the frame's defaults.
  CVizadivaSettingsWindShear MakeAnalysisSettings(const CDataFrame& frame, std::size_t index) const override;
  EShearLaw GetTableShearLaw() const override { return EShearLaw::POWER_LAW; }
};

class CVESettingsTypeDirection final : public CVESettingsType {
 public:
  explicit CVESettingsTypeDirection(const CModSettingsVerticalExtrapolation* owner);
  CVESettingsTypeDirection& operator=(const CVESettingsTypeDirection& other);
  ~CVESettingsTypeDirection() override;

  // The common defaults, then -200 to 200.
  void ResetToDefaults() override;
  // Only when calculating in each time step.
  bool Validate(const CDataFrame& frame, std::string& message) const override;

  void ComputeShearParameterConstant(float& constant, const CDataFrame& frame, std::size_t index) override;
  void ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table, const CDataFrame& frame,
                                     std::size_t index) override;
  void ComputeShearParametersByHour(CVizadivaShearParameterByHour& table, const CDataFrame& frame,
                                    std::size_t index) override;
  void ComputeShearParametersBySector(CVizadivaShearParameterBySector& table, const CDataFrame& frame,
                                      std::size_t index) override;
  void ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table, const CDataFrame& frame,
                                            std::size_t index) override;
  // No veer breakdown by sector and time: the tables stay outdated.
  void ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth& table,
                                              const CDataFrame& frame, std::size_t index) override;
  void ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour& table,
                                             const CDataFrame& frame, std::size_t index) override;
};

class CVESettingsTypeTemperature final : public CVESettingsType {
 public:
  explicit CVESettingsTypeTemperature(const CModSettingsVerticalExtrapolation* owner);
  CVESettingsTypeTemperature& operator=(const CVESettingsTypeTemperature& other);
  ~CVESettingsTypeTemperature() override;

  // The common defaults, then -5 to 5.
  void ResetToDefaults() override;
  bool Validate(const CDataFrame& frame, std::string& message) const override;

  void ComputeShearParameterConstant(float& constant, const CDataFrame& frame, std::size_t index) override;
  void ComputeShearParametersByMonth(CVizadivaShearParameterByMonth& table, const CDataFrame& frame,
                                     std::size_t index) override;
  void ComputeShearParametersByHour(CVizadivaShearParameterByHour& table, const CDataFrame& frame,
                                    std::size_t index) override;
  void ComputeShearParametersBySector(CVizadivaShearParameterBySector& table, const CDataFrame& frame,
                                      std::size_t index) override;
  void ComputeShearParametersByMonthAndHour(CVizadivaShearParameterByMonthAndHour& table, const CDataFrame& frame,
                                            std::size_t index) override;
  void ComputeShearParametersBySectorAndMonth(CVizadivaShearParameterBySectorAndMonth& table,
                                              const CDataFrame& frame, std::size_t index) override;
  void ComputeShearParametersBySectorAndHour(CVizadivaShearParameterBySectorAndHour& table,
                                             const CDataFrame& frame, std::size_t index) override;
};

}  // namespace aeolyx_engine_lib
