/*
 * Evaluates, describes, hashes and archives the value conditions of a filter. A limit criterion
 * and a sector criterion each test one float at a time through Passes, and the caller supplies the
 * value because neither reads the column named by its key. The sector list and the concurrency
 * requirement hold settings that are evaluated elsewhere. Both Describe forms of the limit
 * criterion resolve the column and then share one writer. Each save and load pair must keep the
 * same field order and widths, since the binary archive stores no names.
 */
#include "engine/model/filters/filter_criterion_data.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/domain_preferences.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kDataSchema = 1;
// Relative to the tested value in an equality test, and absolute when the value or the limit is
// zero.
constexpr float kEqualityTolerance = 0.0001f;
constexpr float kNorthLimit = kDirectionNorthLimit;

const char* GetComparisonText(std::int32_t code) {
  switch (code) {
    case CFilterCriterionData::LESS_THAN:
      return " < ";
    case CFilterCriterionData::GREATER_THAN:
      return " > ";
    case CFilterCriterionData::EQUAL_TO:
      return " = ";
    case CFilterCriterionData::AT_LEAST:
      return " >= ";
    case CFilterCriterionData::NOT_EQUAL_TO:
      return " != ";
    // AT_MOST and unknown codes end here, matching the default branch of Passes, so the text
    // agrees with the test.
    default:
      return " <= ";
  }
}

// About three significant digits.
std::string GetLimitText(float limit) { return utilities::FormatWithDecimalsNeeded(limit, 2); }

// A BETWEEN prints as a range, such as 3 - 25, and any other code as a sign and the first limit.
// The wrap and dataset-level switches leave no trace in the text.
void WriteDescription(const CFilterCriterionData& criterion, const std::string& label, const std::string& units,
                      std::ostream& os) {
  WriteDescriptionSeparator(os);
  os << utilities::QuoteUnlessNumeric(label);
  if (criterion.m_iComparison == CFilterCriterionData::BETWEEN) {
    os << ' ' << GetLimitText(criterion.m_fFirstLimit) << " - " << GetLimitText(criterion.m_fSecondLimit);
  } else {
    os << GetComparisonText(criterion.m_iComparison) << GetLimitText(criterion.m_fFirstLimit);
  }
  if (!units.empty()) {
    // A percent sign follows the number directly, other units after a space.
    os << (units == "%" ? "" : " ") << units;
  }
}

}  // namespace

CFilterCriterionData::~CFilterCriterionData() = default;

// Limits are compared exactly, without the tolerance of Passes. The second limit counts for every
// code, even those that do not use it.
bool CFilterCriterionData::operator==(const CFilterCriterionData& other) const {
  return m_iComparison == other.m_iComparison && m_fFirstLimit == other.m_fFirstLimit &&
         m_fSecondLimit == other.m_fSecondLimit && m_bWrap == other.m_bWrap &&
         m_bDatasetLevel == other.m_bDatasetLevel && m_kColumn == other.m_kColumn;
}

// Against a numeric limit, a NaN fails every comparison except NOT_EQUAL_TO, which it passes.
bool CFilterCriterionData::Passes(float value) const {
  const float limit = m_fFirstLimit;
  switch (m_iComparison) {
    case LESS_THAN:
      return value < limit;
    case GREATER_THAN:
      return value > limit;
    case EQUAL_TO:
      // The relative test below divides by the value, so a zero value is tested by the size of the
      // limit instead.
      if (value == 0.0f) {
        return std::fabs(limit) <= kEqualityTolerance;
      }
      // With a zero limit the quotient below would be 1 for any value, and even a tiny one would
      // fail.
      if (limit == 0.0f) {
        return std::fabs(value) <= kEqualityTolerance;
      }
      // For value 1000, limit 1000.05 gives 0.00005 and passes, while limit 1000.2 gives 0.0002
      // and fails.
      return std::fabs((value - limit) / value) <= kEqualityTolerance;
    case AT_LEAST:
      return value >= limit;
    // Exact, unlike EQUAL_TO: value 1000 with limit 1000.05 passes both codes.
    case NOT_EQUAL_TO:
      return !(value == limit);
    case BETWEEN:
      // Limits 350 and 10 with the wrap switch take in 355, 360 and 5, but not 10 or 180. The
      // switch matters only when the first limit is the larger. Without it, such limits let
      // nothing pass, and neither do equal limits.
      if (m_bWrap && limit > m_fSecondLimit) {
        return (value >= limit && value < kNorthLimit) || (value >= 0.0f && value < m_fSecondLimit);
      }
      return value >= limit && value < m_fSecondLimit;
    default:
      return value <= limit;
  }
}

// Only the dataset part of the key is set; its other parts and the second limit keep their values,
// and operator== still compares them.
void CFilterCriterionData::SetDatasetVeerLimit(const std::string& datasetID, float value) {
  m_kColumn.m_sDatasetID = datasetID;
  m_fFirstLimit = value;
  m_iComparison = AT_MOST;
  m_bWrap = true;
  m_bDatasetLevel = true;
}

namespace {

// Another active dataset of the workbook holds a column of the same label:
// the label alone would not say whose the condition reads. An inactive
// dataset is in no figure, so it leaves the label as it is.
bool IsLabelShared(const CWorkbook& workbook, const CDataColumn& column) {
  const std::string label = column.GetLabel(false);
  const CDataFrame* own = column.GetDataFrame();
  for (const std::unique_ptr<CDataset>& dataset : workbook.m_apDatasets) {
    const CDataFrame* frame = dataset->m_pDataFrame.get();
    // The column's own dataset is skipped by frame and by dataset, because the column may sit in a
    // frame other than the one its dataset currently holds. A column without a frame has no own
    // dataset to skip.
    if (!dataset->m_bActive || frame == nullptr || frame == own ||
        (own != nullptr && frame->GetDataset() == own->GetDataset())) {
      continue;
    }
    for (const CDataColumn* other : frame->GetColumns()) {
      if (other->GetLabel(false) == label) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

// A column that is not found gives an empty label and no units, but the comparison and limits are
// still written.
void CFilterCriterionData::Describe(const CWorkbook& workbook, bool withDatasetName, std::ostream& os) const {
  const CDataColumn* column = workbook.GetDataColumn(m_kColumn);
  WriteDescription(*this,
                   column != nullptr ? column->GetLabel(withDatasetName || IsLabelShared(workbook, *column))
                                     : std::string(),
                   column != nullptr ? column->GetUnitsText() : std::string(), os);
}

void CFilterCriterionData::Describe(const CDataFrame& frame, bool withDatasetName, std::ostream& os) const {
  const CWorkbook* workbook = frame.GetDataset() != nullptr ? frame.GetDataset()->m_pWorkbook : nullptr;
  const CDataColumn* own = frame.FindColumnByTriKey(m_kColumn);
  // The frame's own column wins over the workbook's. One found only through the workbook supplies
  // a label but no units, as those are read from the own column alone.
  const CDataColumn* column = own != nullptr ? own : workbook != nullptr ? workbook->GetDataColumn(m_kColumn) : nullptr;
  std::string label;
  if (column != nullptr) {
    // A column of a label another dataset shares is named with its
    // dataset.
    label = column->GetLabel(withDatasetName || (workbook != nullptr && IsLabelShared(*workbook, *column)));
  } else if (workbook == nullptr) {
    label = GetDomainPreferences().GetColumnKeyText(m_kColumn);
  }
  std::string units;
  if (own != nullptr) {
    // A nonzero units code is worded by the preferences; code 0 means the column's own units text
    // is used.
    units = own->GetUnits().m_iUnits != 0 ? GetDomainPreferences().GetUnitsText(own->GetUnits().m_iUnits) : own->GetUnits().m_sUnits;
  }
  WriteDescription(*this, label, units, os);
}

// The second limit enters only for BETWEEN, so criteria that operator== tells apart by an unused
// second limit add the same values here.
void CFilterCriterionData::AddToHash(CHashAccumulator& hash) const {
  const std::int32_t code = m_iComparison;
  const bool hasLower = code == GREATER_THAN || code == EQUAL_TO || code == AT_LEAST || code == BETWEEN;
  const bool hasUpper = code == LESS_THAN || code == EQUAL_TO || code == AT_MOST || code == BETWEEN;
  hash.Add(code);
  hash.Add(hasLower);
  // LESS_THAN 5 adds no lower limit, the lowest float, then an upper limit of 5; EQUAL_TO 5 adds 5
  // on both sides.
  hash.Add(hasLower ? m_fFirstLimit : std::numeric_limits<float>::lowest());
  hash.Add(hasUpper);
  hash.Add(code == BETWEEN ? m_fSecondLimit : hasUpper ? m_fFirstLimit : std::numeric_limits<float>::max());
  // This code has neither a lower nor an upper limit, so without this step its limit would not
  // reach the hash.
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
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kDataSchema, "CFilterCriterionData");
  // Read as a byte and tested against zero, so that any stored byte gives a valid bool.
  std::uint8_t wrap = 0;
  ar(m_iComparison, m_fFirstLimit, m_fSecondLimit, wrap);
  m_bWrap = wrap != 0;
  m_kColumn.load(ar);
  // Schema 0 records end at the key. Reading on would consume bytes of whatever follows, so the
  // switch keeps its value, false in a fresh object.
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

// With 8 sectors of 45 degrees, direction 100 is shifted by 22.5 to 122.5 and falls in sector 2,
// while 350 becomes 372.5 and falls in sector 0. A direction in no sector gives -1, which no
// ordinary index equals.
bool CFilterCriterionDirectionSector::Passes(float direction) const {
  return GetDirectionSector(direction, m_nSectors) == static_cast<std::int32_t>(m_iSector);
}

std::string CFilterCriterionDirectionSector::Describe() const {
  if (m_kDirectionColumn == TriKey() || m_nSectors == 0) {
    return {};
  }
  return GetSectorLabel(static_cast<std::int32_t>(m_iSector), static_cast<std::int32_t>(m_nSectors),
                        GetUserPreferences().GetSectorLabelSettings());
}

CFilterCriteriaDirectionSector::~CFilterCriteriaDirectionSector() = default;

// Labels are gathered first, so that the separator is written only when at least one sector has a
// label.
void CFilterCriteriaDirectionSector::Describe(std::ostream& os) const {
  std::vector<std::string> texts;
  for (const CFilterCriterionDirectionSector& sector : m_aSectors) {
    if (std::string text = sector.Describe(); !text.empty()) {
      texts.push_back(std::move(text));
    }
  }
  if (!texts.empty()) {
    WriteDescriptionSeparator(os);
    os << utilities::JoinStrings(texts, ", ");
  }
}

void CFilterCriteriaDirectionSector::AddToHash(CHashAccumulator& hash) const {
  for (const CFilterCriterionDirectionSector& sector : m_aSectors) {
    hash.Add(sector.m_iSector);
    hash.Add(sector.m_nSectors);
    hash.Add(sector.m_kDirectionColumn);
  }
}

void CFilterCriteriaDirectionSector::save(cereal::BinaryOutputArchive& ar) const {
  // The casts fix the stored widths, whatever the size type of the platform.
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
  // Filled apart and swapped in at the end, so a read that throws midway leaves the present
  // sectors untouched.
  std::vector<CFilterCriterionDirectionSector> sectors;
  for (std::uint64_t i = 0; i < count; ++i) {
    CFilterCriterionDirectionSector& sector = sectors.emplace_back();
    std::uint16_t sectorSchema = 0;
    ar(sectorSchema, sector.m_iSector, sector.m_nSectors);
    sector.m_kDirectionColumn.load(ar);
  }
  m_aSectors.swap(sectors);
}

CConcurrencyRequirement::~CConcurrencyRequirement() = default;

void HashConcurrencyRequirement(CHashAccumulator& hash, const CConcurrencyRequirement& requirement) {
  hash.Add(requirement.m_iMode);
  for (const std::int32_t type : requirement.m_aMeasurementTypes) {
    hash.Add(type);
  }
}

// The result can be shorter than the list of types, so positions do not correspond. A type listed
// twice gives its ID twice.
std::vector<std::string> GetPrimaryColumnIDs(const CConcurrencyRequirement& requirement, const CDataFrame& frame) {
  const CDataFrameQuery query(&frame);
  std::vector<std::string> ids;
  for (const std::int32_t type : requirement.m_aMeasurementTypes) {
    std::string id = query.GetPrimaryColumnIDOfType(type);
    if (!id.empty()) {
      ids.push_back(std::move(id));
    }
  }
  return ids;
}

void CConcurrencyRequirement::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_iMode, m_aMeasurementTypes);
}

void CConcurrencyRequirement::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  std::vector<std::int32_t> types;
  // The vector carries its own count in the archive, matching save.
  ar(schema, m_iMode, types);
  m_aMeasurementTypes.swap(types);
}

}  // namespace aeolyx_engine_lib
