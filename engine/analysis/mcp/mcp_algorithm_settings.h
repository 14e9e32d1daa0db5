#pragma once
// The settings of a measure-correlate-predict algorithm: how the concurrent
// pairs are split into divisions (direction sectors, divisions of the year
// and of the day, a division for low speeds), the abbreviation and the
// run-time options every method shares, and in one subclass per method
// group that group's own options. Settings describe themselves for the
// windows and reports, compare within a tolerance, add themselves to a
// running hash, clone themselves and are stored in binary, JSON and XML
// archives; through a pointer to the base the archives write the class's
// registered name first ("aeolyx_engine_lib::" + class name).
//
// An algorithm owns its settings; a change is a clone with the field
// changed, handed over only when it differs from the current settings.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/analysis/mcp/mcp_division.h"
#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {

class CHashAccumulator;
struct SDateTime;

class CMCPAlgorithmSettings {
 public:
  CMCPAlgorithmSettings() = default;
  CMCPAlgorithmSettings(const CMCPAlgorithmSettings&) = default;
  CMCPAlgorithmSettings& operator=(const CMCPAlgorithmSettings&) = default;
  virtual ~CMCPAlgorithmSettings();

  virtual EMCPSettingsKind GetSettingsKind() const { return EMCPSettingsKind::BASE; }
  // "Direction sectors: 1\nYearly divisions: 1\nTime of day divisions: 1",
  // then the cutoff lines when the cutoff is in effect.
  virtual std::string GetDescription() const;
  // What follows the display name and " with " in an algorithm's summary;
  // empty for the base.
  virtual std::string GetShortDescription() const;
  // Sectors, year divisions, the cutoff speed x 1000 truncated, use cutoff
  // and separate division; neither the time-of-day divisions, the
  // abbreviation nor the fields that are not stored.
  virtual void AddToHash(CHashAccumulator& hasher) const;
  // Every field, the ones that are not stored included.
  virtual std::unique_ptr<CMCPAlgorithmSettings> Clone() const;
  // The same kind and equal fields, floats within a relative 1e-4 (an
  // absolute 1e-4 against 0, a NaN never equal); display colour and
  // quantity label do not count.
  virtual bool IsEqual(const CMCPAlgorithmSettings& other) const;

  bool operator==(const CMCPAlgorithmSettings& other) const { return IsEqual(other); }
  bool operator!=(const CMCPAlgorithmSettings& other) const { return !IsEqual(other); }

  // The cutoff applies, is used and its speed is above 0: only then do
  // slow steps form a division or carry the below-cutoff mark.
  bool IsCutoffInEffect() const;
  // The sector divisions of the properties: the sectors, and one more for
  // the slow steps when there is at least one sector, the cutoff is in
  // effect and the separate division is asked for.
  bool HasSeparateBelowCutoffDivision() const;

  // The division of one concurrent step (mcp_division.cpp). Below the
  // cutoff when it is in effect and the reference or the target is below
  // it (a NaN is not); such a step goes to the division of slow steps when
  // there is one. Otherwise the sector of the direction, sector 0 centred
  // on north (360 up to 360.001 counts as north); a direction that is
  // missing, not a number or outside [0, 360.001) gives no sector (-1), so
  // that the step counts in all data only, except with one sector, which
  // takes every step. The divisions of the year by the month and of the
  // day by the hour of the time stamp; -1 when it is not valid or no
  // division holds its month or hour.
  CMCPDivision GetDivision(float reference, float target, float direction, const SDateTime& time) const;
  // The same with the divisions of the year and of the day already found
  // (CMCPTimeBins), for fits over many steps.
  // Inline: a fit finds the division of every concurrent step.
  CMCPDivision GetDivisionOfBins(float reference, float target, float direction, std::int32_t yearDivision,
                                 std::int32_t timeOfDayDivision) const {
    const bool below = m_bCutoffApplies && m_bUseCutoff && m_fCutoffSpeed > 0.0f &&
                       (reference < m_fCutoffSpeed || target < m_fCutoffSpeed);
    std::int32_t sector = 0;
    if (below && m_nDirectionSectors >= 1 && m_bSeparateDivisionBelowCutoff) {
      sector = static_cast<std::int32_t>(std::min<std::uint64_t>(m_nDirectionSectors, 0x7fffffff));
    } else if (m_nDirectionSectors > 1) {
      // With one sector every step takes it, the direction being of no use.
      sector = static_cast<std::int32_t>(GetDirectionSector(direction, m_nDirectionSectors));
    }
    return CMCPDivision(m_nDirectionSectors, sector, yearDivision, timeOfDayDivision, below);
  }

  // Binary: u16 schema 0 ("CMCPAlgorithmSettings"), sectors, year
  // divisions (u64), cutoff speed (f32), use cutoff, separate division
  // (bytes), abbreviation, time-of-day divisions (u64). Text archives: the
  // member "base_algorithm_settings" holding "abbreviation", "sectors",
  // "year_divisions", "cutoff_speed" and
  // "use_separate_division_below_cutoff" only when use cutoff is set, and
  // "time_of_day_divisions". Reading sets use cutoff exactly when
  // "cutoff_speed" is there; an absent separate-division member keeps the
  // field; settings of the base alone read a record without the member as
  // the defaults. The minimum steps per division, cutoff applies, colour
  // and label are never stored and keep their values. A record with more
  // than 360 sectors, year divisions or time-of-day divisions, or a grid of
  // more than 2^20 cells, is refused: callbacks::general_exception
  // "ERROR_LFO_AEOLYX_DAMAGED".
  virtual void save(cereal::BinaryOutputArchive& ar) const;
  virtual void load(cereal::BinaryInputArchive& ar);
  virtual void save(cereal::JSONOutputArchive& ar) const;
  virtual void load(cereal::JSONInputArchive& ar);
  virtual void save(cereal::XMLOutputArchive& ar) const;
  virtual void load(cereal::XMLInputArchive& ar);

  std::uint64_t m_nDirectionSectors = 1;  // 1: no split by direction
  std::uint64_t m_nYearDivisions = 1;     // by month
  std::uint64_t m_nTimeOfDayDivisions = 1;  // by hour
  float m_fCutoffSpeed = 4.0f;            // m/s
  bool m_bUseCutoff = false;
  bool m_bSeparateDivisionBelowCutoff = true;
  std::string m_sAbbreviation;
  // A division with fewer pairs is predicted with the overall fit.
  std::int64_t m_nMinimumTimeStepsPerDivision = 50;
  bool m_bCutoffApplies = true;  // cleared by the matrix method
  std::uint32_t m_uDisplayColor = 0;
  std::string m_sQuantityLabel = "Label";

 protected:
  // The base block of the binary form and the base members of the text
  // forms, which every kind writes first.
  void SaveBaseBlock(cereal::BinaryOutputArchive& ar) const;
  void LoadBaseBlock(cereal::BinaryInputArchive& ar);
  template <class TArchive>
  void SaveBaseMember(TArchive& ar) const;
  template <class TArchive>
  void LoadBaseMember(TArchive& ar);
  template <class TArchive>
  void LoadBaseMemberWhenPresent(TArchive& ar);
  bool IsBaseEqual(const CMCPAlgorithmSettings& other) const;
};

class CMCPAlgorithmSettingsLinear : public CMCPAlgorithmSettings {
 public:
  EMCPSettingsKind GetSettingsKind() const override { return EMCPSettingsKind::LINEAR; }
  // The base text and "\nForce zero intercept: " "Yes" or "No".
  std::string GetDescription() const override;
  // ", forcing zero intercept" when forced.
  std::string GetShortDescription() const override;
  std::unique_ptr<CMCPAlgorithmSettings> Clone() const override;
  bool IsEqual(const CMCPAlgorithmSettings& other) const override;

  // u16 schema 0 ("CMCPAlgorithmSettingsLinear"), the base block, the
  // switch; text: the base member and "force_zero_intercept".
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const override;
  void load(cereal::JSONInputArchive& ar) override;
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  bool m_bForceZeroIntercept = false;  // the lines pass through the origin

 private:
  template <class TArchive>
  void LoadText(TArchive& ar);
};

class CMCPAlgorithmSettingsConstantOffset : public CMCPAlgorithmSettings {
 public:
  EMCPSettingsKind GetSettingsKind() const override { return EMCPSettingsKind::CONSTANT_OFFSET; }
  // With the minimum speed on: "\nMinimum speed: ", four significant
  // digits, " m/s".
  std::string GetDescription() const override;
  // ", minimum speed 4 m/s" with the minimum speed on.
  std::string GetShortDescription() const override;
  // The base values, the switch and the minimum speed x 1000 truncated.
  void AddToHash(CHashAccumulator& hasher) const override;
  std::unique_ptr<CMCPAlgorithmSettings> Clone() const override;
  bool IsEqual(const CMCPAlgorithmSettings& other) const override;

  // u16 schema 0 ("CMCPAlgorithmSettingsConstantOffset"), the base block,
  // the switch, the speed; text: the base member and, with the switch on,
  // "minimum_speed" as a text of three significant digits ("3.00"), which
  // reads back with the switch on; its absence clears the switch and keeps
  // the speed.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const override;
  void load(cereal::JSONInputArchive& ar) override;
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  bool m_bUseMinimumSpeed = false;  // fit only on steps at which the reference speed reaches it
  float m_fMinimumSpeed = 4.0f;     // m/s

 private:
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);
};

class CMCPAlgorithmSettingsSpeedSort : public CMCPAlgorithmSettings {
 public:
  EMCPSettingsKind GetSettingsKind() const override { return EMCPSettingsKind::SPEED_SORT; }
  // The base text and "\nTransition speed: " with four significant digits.
  std::string GetDescription() const override;
  // ", transition speed 1".
  std::string GetShortDescription() const override;
  std::unique_ptr<CMCPAlgorithmSettings> Clone() const override;
  // The base and exactly equal transition speeds; the speed does not enter
  // the hash.
  bool IsEqual(const CMCPAlgorithmSettings& other) const override;

  // u16 schema 0 ("CMCPAlgorithmSettingsSpeedSort"), the base block, the
  // speed; text: the base member and "transistion_speed" (spelled so).
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const override;
  void load(cereal::JSONInputArchive& ar) override;
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  float m_fTransitionSpeed = 1.0f;

 private:
  template <class TArchive>
  void LoadText(TArchive& ar);
};

class CMCPAlgorithmSettingsPiecewiseLinear : public CMCPAlgorithmSettings {
 public:
  EMCPSettingsKind GetSettingsKind() const override { return EMCPSettingsKind::PIECEWISE_LINEAR; }
  // The base text and "\nWind speed bins: " with digit grouping.
  std::string GetDescription() const override;
  // The base description, ", ", the bins ungrouped and " bins".
  std::string GetShortDescription() const override;
  std::unique_ptr<CMCPAlgorithmSettings> Clone() const override;
  // The base and equal bins; the bins do not enter the hash.
  bool IsEqual(const CMCPAlgorithmSettings& other) const override;

  // u16 schema 0 ("CMCPAlgorithmSettingsPiecewiseLinear"), the base block,
  // the bins (i32); text: the base member and "bins".
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const override;
  void load(cereal::JSONInputArchive& ar) override;
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  std::int32_t m_nWindSpeedBins = 10;

 private:
  template <class TArchive>
  void LoadText(TArchive& ar);
};

class CMCPAlgorithmSettingsMatrix : public CMCPAlgorithmSettings {
 public:
  // The matrix method never forms a below-cutoff division.
  CMCPAlgorithmSettingsMatrix() { m_bCutoffApplies = false; }

  EMCPSettingsKind GetSettingsKind() const override { return EMCPSettingsKind::MATRIX; }
  // Its own six lines: sectors, year divisions, the two bin sizes, the
  // moving-average window (" hrs") and the JPD window.
  std::string GetDescription() const override;
  // "1 sectors, 1 yearly divisions, reference bin size 1, target bin size
  // 1, 3hr moving average window, JPD window 1".
  std::string GetShortDescription() const override;
  // The base values, both bin sizes x 1000 truncated, the window as a
  // float and the JPD window.
  void AddToHash(CHashAccumulator& hasher) const override;
  std::unique_ptr<CMCPAlgorithmSettings> Clone() const override;
  bool IsEqual(const CMCPAlgorithmSettings& other) const override;

  // u16 schema 1 ("CMCPAlgorithmSettingsMatrix"), the base block, the two
  // bin sizes and the window (f32), the JPD window (i32); text: the base
  // member, "reference_bin_size", "target_bin_size",
  // "moving_avg_window_size_hrs", "jpd_window". The JPD window is stored so
  // that a reopened workbook predicts with the user's window; records of
  // schema 0 and texts without the member read as 1.
  void save(cereal::BinaryOutputArchive& ar) const override;
  void load(cereal::BinaryInputArchive& ar) override;
  void save(cereal::JSONOutputArchive& ar) const override;
  void load(cereal::JSONInputArchive& ar) override;
  void save(cereal::XMLOutputArchive& ar) const override;
  void load(cereal::XMLInputArchive& ar) override;

  float m_fReferenceBinSize = 1.0f;
  float m_fTargetBinSize = 1.0f;
  float m_fMovingAverageWindowHours = 3.0f;
  std::int32_t m_iJPDWindow = 1;

 private:
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);
};

// Default settings of the kind.
std::unique_ptr<CMCPAlgorithmSettings> MakeMCPAlgorithmSettings(EMCPSettingsKind kind);
// The default settings a new algorithm of the method takes: those of its
// kind with its default abbreviation; null for an id outside the table.
std::unique_ptr<CMCPAlgorithmSettings> MakeDefaultMCPAlgorithmSettings(EMCPAlgorithm algorithm);
// The method of a stored "algorithm_type" name. "<unknown>" and names
// outside the table throw callbacks::general_exception
// "ERROR_XML_FILE_FAILED_TO_PARSE_FILE", "Unknown MCP algorithem type." (3).
EMCPAlgorithm GetStoredMCPAlgorithmType(const std::string& name);

}  // namespace aeolyx_engine_lib
