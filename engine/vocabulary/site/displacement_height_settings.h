#pragma once
// How far the effective ground level of a site lies above the true ground:
// one constant, one value per wind-direction sector (chosen by a direction
// column) or one value per calendar month.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

enum class EDisplacementHeightVariation : std::int32_t { CONSTANT = 0, VARIES_BY_SECTOR = 1, VARIES_BY_MONTH = 2 };

class CDisplacementHeightSettings {
 public:
  CDisplacementHeightSettings();
  CDisplacementHeightSettings(const CDisplacementHeightSettings& other);
  CDisplacementHeightSettings& operator=(const CDisplacementHeightSettings& other) = default;
  virtual ~CDisplacementHeightSettings();

  // CONSTANT, height 0, no direction column, each list exactly 12 entries
  // (leading values kept, new ones 0).
  void Reset();
  // Mode, height, direction column and both lists.
  void CopyFrom(const CDisplacementHeightSettings& other);
  // Heights equal within a relative 1e-4 (absolute next to 0); lists equal
  // element by element.
  bool operator==(const CDisplacementHeightSettings& other) const;

  // The height in use: the constant, or the mean of the sector or monthly
  // list (0 for an empty list).
  float GetDisplacementHeight() const;
  // The height in use, or any value of the list in use, exceeds 0.001 m in
  // magnitude.
  bool HasDisplacementHeight() const;

  // Mode VARIES_BY_SECTOR only: the frame's column of the direction column
  // ID, or its primary direction column when the ID is empty; null
  // otherwise or when there is none.
  CDataColumn* GetDirectionColumn(const CDataFrame& frame) const;
  // One height per time step of the frame: the constant height, or by
  // sector the height of the sector of the direction at each step at which
  // the direction column passes the frame's default filter (a direction
  // outside [0, 360) keeps the constant, 360 to 360.001 counts as 0), or by
  // month the height of the month of each step's centre time.
  std::vector<float> GetHeightsPerTimeStep(const CDataFrame& frame) const;

  // Content of the element that the owner names.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  // Binary form: schema 0, mode, height, direction column, sector heights,
  // monthly heights.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  EDisplacementHeightVariation m_eVariation = EDisplacementHeightVariation::CONSTANT;
  // Metres: the constant height, or the backup for steps without a usable
  // direction.
  float m_fHeight = 0.0f;
  // Empty: the data frame's primary direction column.
  std::string m_sDirectionColumnId;
  // Sector k of n is centred on k x 360 / n degrees.
  std::vector<float> m_afSectorHeights;
  // January first.
  std::vector<float> m_afMonthlyHeights;
};

}  // namespace aeolyx_engine_lib
