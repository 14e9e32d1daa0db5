#pragma once
// How one synthesised quantity (speed, speed standard deviation, direction,
// temperature) gets its vertical gradient: calculated in each time step
// from sensors at two or more heights, or looked up in a table, optionally
// held to a range, and how the synthesised values may be scaled to targets.
// A settings type owns one shear parameter source per height layer (speed)
// or one (the other quantities), fills their tables on request through the
// profile analyses, initialises itself from a data frame and checks the
// user's choices. The vertical-extrapolation settings record owns the four
// types by value; each keeps a plain pointer back to it for the date range
// and the displacement-height override.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/editing/modifications/extrapolation/shear_parameter_source.h"
#include "engine/editing/modifications/extrapolation/ve_settings_type_base.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/settings/optional_float.h"
#include "engine/vocabulary/settings/shear_enums.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;
class CModSettingsVerticalExtrapolation;
class CStatsWithDistribution;

class CVESettingsType : public IVESettingsTypeBase, public callbacks::CCallbackTransmitter {
 public:
  // The schema of the type's body, and the one the record writes before
  // each type.
  static constexpr std::uint16_t kSchema = 15;
  static constexpr std::uint16_t kTypeSchema = 11;
  // The four quantities.
  static constexpr STypeSubtypeKey kSpeedKey = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::MEAN);
  static constexpr STypeSubtypeKey kSpeedSDKey = MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD);
  static constexpr STypeSubtypeKey kDirectionKey = MakeTypeKey(EMeasurementType::WD, EMeasurementSubtype::MEAN);
  static constexpr STypeSubtypeKey kTemperatureKey = MakeTypeKey(EMeasurementType::TMP, EMeasurementSubtype::MEAN);

  ~CVESettingsType() override;

  // The type's own defaults (see each type).
  virtual void ResetToDefaults() = 0;
  // The sources from the frame (one per layer of its shear model for mean
  // speeds, else one), the preferred method and lookup type (a sector type
  // falls back to its non-sector one without a direction column), lookup
  // tables the user must enter when the quantity stands at fewer than two
  // heights, the frame's first direction column, and the optional limits.
  virtual void InitializeFromDataFrame(CDataFrame& frame);
  // The kept statistics of the source's per-step parameters; null for an
  // index past the list.
  virtual const CStatsWithDistribution* GetShearParameterStatisticsForDataFrame(const CDataFrame& frame,
                                                                              std::size_t index);
  virtual const CStatsWithDistribution* GetShearParameterStatisticsForColumn(const CDataColumn& column,
                                                                           std::size_t index);
  // True, with the message, when a choice cannot be used.
  virtual bool Validate(const CDataFrame& frame, std::string& message) const = 0;

  // Method and lookup type by preference, no direction column, the
  // preferred sectors, one plain source, an absolute restriction from 0 to
  // 0, 2 standard deviations, a minimum speed of 3 and a maximum veer of
  // 100 (both present), no scaling.
  void ResetCommonDefaults();
  // Calculated tables go (the user's stay); every statistics cache goes.
  void ResetCalculatedShearParameters();
  void DropStatistics();
  // The list becomes a copy of the source; false, changing nothing, when it
  // holds exactly that source already.
  bool SetSingleSource(const CShearParameterSource& source);
  // A changed flag or value (beyond a relative 1e-4) drops the two tables
  // of the two-height profiles from every calculated source.
  void SetMinSpeedPresent(bool present);
  void SetMinSpeed(float value);
  void SetMaxVeerPresent(bool present);
  void SetMaxVeer(float value);
  // The copy of the record's heights; the scale targets follow their
  // number (new targets 0).
  void SetRequestedHeights(const std::vector<float>& heights);

  // Whether the sources still fit the frame: the direction column of a
  // sector type, one source per layer (speed) or one, every named column
  // of the quantity there.
  bool IsConsistentWithDataFrame(CDataFrame& frame) const;
  // What the extrapolation needs: with lookup tables the column to carry
  // from in each source, else a column to calculate from in each.
  bool HasRequiredColumns(const CDataFrame& frame) const;
  // The bounds of the restriction (relative: of the column's statistics);
  // -1e8 to 1e8 without one.
  void GetShearParameterRange(const CDataColumn& column, std::size_t index, float& minimum, float& maximum);
  // Height levels among the first source's columns; 0 without sources.
  std::size_t CountHeightsOfFirstSource(const CDataFrame& frame) const;
  // The column the source for the height carries from, when it stands at
  // that height; empty otherwise.
  std::string GetCarriedColumnForHeight(CDataFrame& frame, float heightInMetres) const;
  // A note when a requested height is that of the column a source carries
  // from (the synthesised values would repeat the measured ones).
  bool DescribeSynthesisAtSensorHeight(CDataFrame& frame, const std::vector<float>& heights, std::string& note) const;

  // The quantity's type only, the choices, the sources (as equivalent for
  // the lookup type), the restriction, the limits and the targets; the
  // requested heights are not compared.
  bool operator==(const CVESettingsType& other) const;

  // The workbook file's body (ve_settings_type_archive.cpp): u16 schema
  // 15, the choices, the restriction, both limits, the scaling, the
  // sources. Older schemas (12 to 14) keep one source in the type's own
  // fields; they load into a list of one. A newer schema is refused.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // Settings files (ve_settings_type_text.cpp): the type's element content.
  // A layer that could not be used as read is refused with
  // ERROR_XML_FILE_FAILED_TO_PARSE_FILE.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);
  // Whether a source of this type can be written and read back: with
  // lookup tables a user's table of the type; otherwise two columns to
  // calculate from (and, when the user's, that table).
  bool IsStorableSource(const CShearParameterSource& source) const;

  // The record's date range, when it is set, limits the analyses.
  void ApplyOwnerDateRange(CFilterCriteria& filter) const;
  const STypeSubtypeKey& GetTypeSubtype() const { return m_kTypeSubtype; }
  bool IsSectorLookup() const;

  std::uint16_t m_nVersion = kSchema;
  const CModSettingsVerticalExtrapolation* m_pOwner;  // never owned
  EShearEvaluationMethod shear_evaluation_method = EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP;
  ELookupTableType lookup_table_type = ELookupTableType::CONSTANT;
  std::string WD_column;
  std::uint64_t sectors = 16;
  std::vector<CShearParameterSource> layers;
  EShearParameterRestrictionType shear_parameter_restriction_type = EShearParameterRestrictionType::ABSOLUTE;
  float restriction_absolute_min = 0.0f;
  float m_fRestrictionAbsoluteMax = 0.0f;
  float restriction_relative = 2.0f;
  COptionalFloat min_speed{3.0f, true};
  COptionalFloat max_veer{100.0f, true};
  EScaleToOption scale_to_option = EScaleToOption::NONE;
  std::vector<float> scale_to_targets;
  std::vector<float> m_afRequestedHeights;  // the record's; never stored
  std::uint16_t m_nTypeVersion = kTypeSchema;

 protected:
  CVESettingsType(const CModSettingsVerticalExtrapolation* owner, STypeSubtypeKey key);
  // The choices, sources, restriction, limits and targets, and the copy of
  // the heights; owner, quantity and versions stay. Statistics are dropped.
  CVESettingsType& operator=(const CVESettingsType& other);
  CVESettingsType(const CVESettingsType&) = delete;

  // Every source points back here.
  void SetBackPointers();
  bool IsColumnOfFrame(const CDataFrame& frame, const std::string& columnID) const;
  // The height levels among the columns, grouped with the frame's
  // colocation threshold.
  std::size_t CountLevels(const CDataFrame& frame, const std::vector<std::string>& columnIDs) const;
  // The checks of the restriction and scaling that every type makes, with
  // its own texts; `zeroDeviationsValid` is false for mean speeds.
  struct SRangeMessages {
    const char* m_sRange;
    const char* m_sDeviations;
    bool m_bZeroDeviationsValid;
  };
  bool CheckRestriction(const SRangeMessages& messages, std::string& message) const;
  bool CheckScaleTargets(const char* text, std::string& message) const;

 private:
  template <class TArchive>
  void SaveText(TArchive& ar) const;
  template <class TArchive>
  void LoadText(TArchive& ar);

  STypeSubtypeKey m_kTypeSubtype;
};

}  // namespace aeolyx_engine_lib
