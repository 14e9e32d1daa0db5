#pragma once
// The properties of one dataset that every data frame carries: the kind of
// station, names and texts, the height units, the analysis defaults (calm
// and colocation thresholds, Weibull fit, shear law and aggregation, IEC
// edition), the displacement height, the site location, the column display
// settings and the primary-column settings.

#include <cstdint>
#include <string>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

class CDiscrepancyList;

struct SDataFrameMetadata {
  // How authoritative a stored nickname or colour is: 0 never set to 3 set
  // explicitly (a configuration change, a station file's name).
  enum ESourceLevel : std::int32_t { NEVER_SET = 0, LEVEL_1 = 1, LEVEL_2 = 2, SET_EXPLICITLY = 3 };

  // The analysis defaults from the user preferences; the rest at its
  // defaults (station type 7 "Other", heights in metres).
  SDataFrameMetadata();
  SDataFrameMetadata(const SDataFrameMetadata&) = default;
  SDataFrameMetadata& operator=(const SDataFrameMetadata&) = default;

  // Exact comparison; the thresholds nearly equal (relative 1e-4, absolute
  // next to 0), the source levels compared too.
  bool operator==(const SDataFrameMetadata& other) const;
  // Appends one discrepancy per item that differs, this record being the
  // left-hand side. Source levels are not compared.
  void CompareTo(const SDataFrameMetadata& other, CDiscrepancyList& list) const;

  // Write a new nickname or colour with a source level: level 1 only over
  // levels 0 and 1, level 2 over all but 3, level 3 always, level 0 never.
  // True when written (the stored level becomes the new one).
  bool SetNickname(const std::string& nickname, std::int32_t level);
  // A nickname the workbook made (levels 0 and 1) was made from the
  // dataset's ID: a dataset that takes another ID drops it, to be named
  // anew among the others. One that the user or a file set stays.
  void DropAutomaticNickname();
  bool SetColor(std::uint32_t color, std::int32_t level);

  // Binary: u16 schema 0 ("data frame metadata"), station type, nickname,
  // its level, colour (u32), its level, the four texts, height units, the
  // displacement-height settings, calm and colocation thresholds (f32), the
  // speed-ratio switch (u8), the seven method codes (i32), the location, the
  // column display settings and the primary-column settings. The
  // energy-weighted air density switch is not stored: reading keeps it.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_eStationType = 7;  // 0 tubular tower ... 7 other
  std::string m_sNickname;
  std::int32_t m_iNicknameSourceLevel = NEVER_SET;
  std::uint32_t m_crColor = 0;  // red in the lowest byte
  std::int32_t m_iColorSourceLevel = NEVER_SET;
  std::string m_sSiteDescription;
  std::string m_sProjectName;
  std::string m_sClientName;
  std::string m_sDataLogger;
  std::int32_t m_iHeightUnits = ToCode(EUnit::METRES);
  float m_fCalmThreshold;            // m/s
  float m_fColocationThreshold;      // metres
  std::int32_t m_eWeibullFitAlgorithm;
  std::int32_t m_eShearLaw;
  // Shear aggregation methods.
  std::int32_t m_eSAMSpeed;
  std::int32_t m_eSAMSpeedSD;
  std::int32_t m_eSAMDirection;
  std::int32_t m_eSAMTemperature;
  std::int32_t m_eIECStandardEdition;
  bool m_bAddColocatedSpeedRatioColumns;
  CDisplacementHeightSettings m_displacementHeightSettings;
  CLocation m_location;
  CColumnDisplaySettings m_columnDisplaySettings;
  CPrimaryColumnSettings m_primaryColumnSettings;
  bool m_bAddEWADColumn;  // add an energy-weighted air density column
};

}  // namespace aeolyx_engine_lib
