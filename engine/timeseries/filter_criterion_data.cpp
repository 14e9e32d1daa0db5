/*
 * Compares, hashes and stores the data-value, direction-sector and concurrency parts of a filter.
 * Each part feeds its settings into a shared hash accumulator and writes its own schema number
 * ahead of its fields. Only the data criterion checks that number on reading; the other two read
 * past it. Readers take the fields in exactly the order the writers put them, so the two must
 * change together.
 */
#include "engine/timeseries/filter_criterion_data.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>
#include <limits>

#include "engine/flags/hash_accumulator.h"
#include "engine/foundation/archive_schema.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kDataSchema = 1;

}  // namespace

CFilterCriterionData::~CFilterCriterionData() = default;

// Compares the stored fields as they are, including a limit that the comparison does not use. This
// is stricter than the hash, which leaves an unused second limit out.
bool CFilterCriterionData::operator==(const CFilterCriterionData& other) const {
  return m_iComparison == other.m_iComparison && m_fFirstLimit == other.m_fFirstLimit &&
         m_fSecondLimit == other.m_fSecondLimit && m_bWrap == other.m_bWrap &&
         m_bDatasetLevel == other.m_bDatasetLevel && m_kColumn == other.m_kColumn;
}

// Hashes the bounds that the comparison really uses. GREATER_THAN 5 adds a lower bound of 5 and
// the largest float as the open upper one; BETWEEN 3 and 8 adds both; EQUAL_TO 5 adds 5 twice.
void CFilterCriterionData::AddToHash(CHashAccumulator& hash) const {
  const std::int32_t code = m_iComparison;
  const bool hasLower = code == GREATER_THAN || code == EQUAL_TO || code == AT_LEAST || code == BETWEEN;
  const bool hasUpper = code == LESS_THAN || code == EQUAL_TO || code == AT_MOST || code == BETWEEN;
  hash.Add(code);
  hash.Add(hasLower);
  hash.Add(hasLower ? m_fFirstLimit : std::numeric_limits<float>::lowest());
  hash.Add(hasUpper);
  hash.Add(code == BETWEEN ? m_fSecondLimit : hasUpper ? m_fFirstLimit : std::numeric_limits<float>::max());
  // This comparison has neither bound, so without this step criteria that exclude different values
  // would hash alike.
  if (code == NOT_EQUAL_TO) {
    hash.Add(m_fFirstLimit);
  }
  hash.Add(m_bWrap);
  hash.Add(m_kColumn);
  hash.Add(m_bDatasetLevel);
}

void CFilterCriterionData::save(cereal::BinaryOutputArchive& ar) const {
  ar(kDataSchema, m_iComparison, m_fFirstLimit, m_fSecondLimit, m_bWrap);
  m_kColumn.save(ar);
  ar(m_bDatasetLevel);
}

void CFilterCriterionData::load(cereal::BinaryInputArchive& ar) {
  // A record with a newer schema throws here, before any member is touched.
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kDataSchema, "CFilterCriterionData");
  std::uint8_t wrap = 0;
  ar(m_iComparison, m_fFirstLimit, m_fSecondLimit, wrap);
  m_bWrap = wrap != 0;
  m_kColumn.load(ar);
  // Schema 0 records end before this switch; reading on would consume bytes of whatever follows.
  // The member then keeps the value it had.
  if (schema >= 1) {
    std::uint8_t datasetLevel = 0;
    ar(datasetLevel);
    m_bDatasetLevel = datasetLevel != 0;
  }
}

CFilterCriterionDirectionSector::~CFilterCriterionDirectionSector() = default;

bool CFilterCriterionDirectionSector::operator==(const CFilterCriterionDirectionSector& other) const {
  return static_cast<std::int32_t>(m_iSector) == static_cast<std::int32_t>(other.m_iSector) &&
         m_nSectors == other.m_nSectors && m_kDirectionColumn == other.m_kDirectionColumn;
}

CFilterCriteriaDirectionSector::~CFilterCriteriaDirectionSector() = default;

void CFilterCriteriaDirectionSector::AddToHash(CHashAccumulator& hash) const {
  for (const CFilterCriterionDirectionSector& sector : m_aSectors) {
    hash.Add(sector.m_iSector);
    hash.Add(sector.m_nSectors);
    hash.Add(sector.m_kDirectionColumn);
  }
}

void CFilterCriteriaDirectionSector::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint64_t>(m_aSectors.size()));
  for (const CFilterCriterionDirectionSector& sector : m_aSectors) {
    ar(std::uint16_t{0}, sector.m_iSector, sector.m_nSectors);
    sector.m_kDirectionColumn.save(ar);
  }
}

void CFilterCriteriaDirectionSector::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  std::uint64_t count = 0;
  ar(schema, count);
  // Filled apart from the member and swapped in at the end, so a read that fails midway keeps the
  // old sectors.
  std::vector<CFilterCriterionDirectionSector> sectors;
  for (std::uint64_t i = 0; i < count; ++i) {
    // The reference is used only until the next emplace_back, which may move the elements.
    CFilterCriterionDirectionSector& sector = sectors.emplace_back();
    std::uint16_t sectorSchema = 0;
    ar(sectorSchema, sector.m_iSector, sector.m_nSectors);
    sector.m_kDirectionColumn.load(ar);
  }
  m_aSectors.swap(sectors);
}

CConcurrencyRequirement::~CConcurrencyRequirement() = default;

void CConcurrencyRequirement::AddToHash(CHashAccumulator& hash) const {
  hash.Add(m_iMode);
  for (const std::int32_t type : m_aMeasurementTypes) {
    hash.Add(type);
  }
}

void CConcurrencyRequirement::save(cereal::BinaryOutputArchive& ar) const {
  // Cereal writes the vector's length ahead of its elements, so no count is written here, unlike
  // for the sectors.
  ar(std::uint16_t{0}, m_iMode, m_aMeasurementTypes);
}

void CConcurrencyRequirement::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  std::vector<std::int32_t> types;
  ar(schema, m_iMode, types);
  m_aMeasurementTypes.swap(types);
}

}  // namespace aeolyx_engine_lib
