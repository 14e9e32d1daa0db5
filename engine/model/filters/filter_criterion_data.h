#pragma once
// The parts of a filter that look at data values: a column's value against
// limits, a direction column's value within one compass sector, and how
// concurrent the data of several columns or datasets must be.

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CHashAccumulator;
class CWorkbook;

class CFilterCriterionData {
 public:
  // For a value x: 0 x < first, 1 x > first, 2 x equals first (relatively
  // within 1e-4), 3 x >= first, 4 x <= first, 5 x != first, 6 first <= x <
  // second (through north with the wrap switch); others compare as 4.
  enum EComparison : std::int32_t {
    LESS_THAN = 0,
    GREATER_THAN = 1,
    EQUAL_TO = 2,
    AT_LEAST = 3,
    AT_MOST = 4,
    NOT_EQUAL_TO = 5,
    BETWEEN = 6,
  };

  CFilterCriterionData() = default;
  CFilterCriterionData(const CFilterCriterionData&) = default;
  CFilterCriterionData& operator=(const CFilterCriterionData&) = default;
  virtual ~CFilterCriterionData();

  bool operator==(const CFilterCriterionData& other) const;

  // Whether the value passes the comparison (the missing value is not
  // treated apart here: the evaluation drops missing steps first).
  bool Passes(float value) const;
  // Compares the veer column of the dataset with the value: at most the
  // value, through north.
  void SetDatasetVeerLimit(const std::string& datasetID, float value);
  // ", " when the stream holds text, the column's label (in single quotes
  // unless numeric), the comparison and its limits with about three
  // significant digits, then the column's units. The workbook form finds
  // the column in the workbook; the frame form in the frame, else in its
  // dataset's workbook, else it shows the key.
  void Describe(const CWorkbook& workbook, bool withDatasetName, std::ostream& os) const;
  void Describe(const CDataFrame& frame, bool withDatasetName, std::ostream& os) const;

  // The code, whether it has a lower and an upper limit and those limits
  // (the lowest and highest float when it has none), the first limit of
  // code 5, the wrap switch, the key and the dataset-level switch.
  void AddToHash(CHashAccumulator& hash) const;
  // u16 schema 1, code (i32), both limits (f32), wrap switch (u8), key, and
  // from schema 1 on the dataset-level switch (u8).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_iComparison = EQUAL_TO;
  float m_fFirstLimit = MissingValue;
  float m_fSecondLimit = MissingValue;
  bool m_bWrap = false;
  // The veer column of the keyed dataset, not a keyed column.
  bool m_bDatasetLevel = false;
  TriKey m_kColumn;
};

class CFilterCriterionDirectionSector {
 public:
  CFilterCriterionDirectionSector() = default;
  CFilterCriterionDirectionSector(const CFilterCriterionDirectionSector&) = default;
  CFilterCriterionDirectionSector& operator=(const CFilterCriterionDirectionSector&) = default;
  virtual ~CFilterCriterionDirectionSector();

  // Index compared as a 32-bit number.
  bool operator==(const CFilterCriterionDirectionSector& other) const;

  // Whether the direction lies in the criterion's sector.
  bool Passes(float direction) const;
  // The sector's label in the preferences' naming; empty without a key or
  // sectors.
  std::string Describe() const;

  std::uint64_t m_iSector = 0;  // sector 0 is centred on north
  std::uint64_t m_nSectors = 0;
  TriKey m_kDirectionColumn;
};

// Every sector criterion must hold.
class CFilterCriteriaDirectionSector {
 public:
  CFilterCriteriaDirectionSector() = default;
  CFilterCriteriaDirectionSector(const CFilterCriteriaDirectionSector&) = default;
  CFilterCriteriaDirectionSector& operator=(const CFilterCriteriaDirectionSector&) = default;
  virtual ~CFilterCriteriaDirectionSector();

  bool operator==(const CFilterCriteriaDirectionSector& other) const { return m_aSectors == other.m_aSectors; }

  // The sectors' labels joined by ", ", after ", " when the stream holds
  // text.
  void Describe(std::ostream& os) const;

  // Each criterion's index, count and key.
  void AddToHash(CHashAccumulator& hash) const;
  // The filter record's sector block: u16 schema 0 (not checked), u64 count,
  // then per criterion u16 schema 0 (not checked), index and count (u64)
  // and the key.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::vector<CFilterCriterionDirectionSector> m_aSectors;
};

// Read by the statistics units that combine several columns or datasets.
class CConcurrencyRequirement {
 public:
  enum EMode : std::int32_t { NONE = 0, WITHIN_DATASETS = 1, ACROSS_DATASETS = 2, WITHIN_LAYERS = 3 };

  CConcurrencyRequirement() = default;
  CConcurrencyRequirement(const CConcurrencyRequirement&) = default;
  CConcurrencyRequirement& operator=(const CConcurrencyRequirement&) = default;
  virtual ~CConcurrencyRequirement();

  bool operator==(const CConcurrencyRequirement& other) const {
    return m_iMode == other.m_iMode && m_aMeasurementTypes == other.m_aMeasurementTypes;
  }

  // u16 schema 0 (not checked), mode (i32), u64 count and the types (i32).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  std::int32_t m_iMode = NONE;
  // Types whose primary columns take part.
  std::vector<std::int32_t> m_aMeasurementTypes;
};

// The requirement's part of a filter's hash: the mode, then each type.
void HashConcurrencyRequirement(CHashAccumulator& hash, const CConcurrencyRequirement& requirement);
// For each type of the requirement, in order, the ID of the frame's primary
// column of that type; types without one are skipped.
std::vector<std::string> GetPrimaryColumnIDs(const CConcurrencyRequirement& requirement, const CDataFrame& frame);

// Directions from 360 up to this count as north.
inline constexpr float kDirectionNorthLimit = 360.001f;

// The sector (0 centred on north) of a direction on a compass of `sectors`
// (at least 1) equal sectors, or `none` for a negative direction, one from
// 360.001 on or not a number. Without branches on the direction, so that
// the compiler vectorises the loops over whole records that call it.
template <typename TIndex>
inline TIndex GetDirectionSectorOr(float direction, std::uint64_t sectors, TIndex none) {
  // Ahead of the tests, so that a loop over directions computes them once.
  const float width = 360.0f / static_cast<float>(sectors);
  const float last = static_cast<float>(sectors - 1);
  const bool inRange = (direction >= 0.0f) & (direction < kDirectionNorthLimit);
  // Directions from 360 on count as 0; one in no sector is computed as 0,
  // which keeps the quotient small, and dropped below.
  const float shifted = ((inRange & (direction < 360.0f)) ? direction : 0.0f) + width / 2.0f;
  // A shifted direction from 360 on lies in sector 0 once 360 is taken off.
  // Rounding can carry a direction just short of sector 0 (349.41174 of 17
  // sectors) to the quotient N; it lies in the last sector.
  const auto sector = static_cast<TIndex>(std::min(shifted / width, shifted >= 360.0f ? 0.0f : last));
  // A mask, not a choice: a choice would move the division into a branch.
  const TIndex keep = static_cast<TIndex>(-static_cast<TIndex>(inRange));
  return static_cast<TIndex>((sector & keep) | (none & static_cast<TIndex>(~keep)));
}

// The same, -1 for a direction in no sector or no sectors. Inline: per-step
// loops over whole records call it.
inline std::int64_t GetDirectionSector(float direction, std::uint64_t sectors) {
  if (sectors == 0) {
    return -1;
  }
  // Beyond 2^24 sectors the last one's index rounds in single precision.
  return std::min(GetDirectionSectorOr<std::int64_t>(direction, sectors, -1), static_cast<std::int64_t>(sectors) - 1);
}

}  // namespace aeolyx_engine_lib
