/*
 * Turns scale and offset settings into records and back, and keeps their bin tables in step with
 * the bin edges. Two forms share the same fields: a binary one that starts with a schema number
 * and a text one, written once as templates for XML and JSON. In both, the variation mode decides
 * which table is written, so the tables of the other modes do not survive a round trip. For the
 * modes with bins, InitialiseBinsFromColumn has to run first, because it fetches the value range
 * over which SetBinWidth then lays the edges and sizes the tables.
 */
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>
#include <cmath>
#include <typeinfo>

#include "engine/analysis/statistics/base/bin_edges.h"
#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/text_archive_lists.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/views/data_column_spy.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/text_lists.h"
#include "engine/vocabulary/statistics/bin_settings.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {
namespace {

// Written at the head of each record and also the highest schema that load accepts. A new field
// needs a higher number here and a matching schema test in load, at the same position in the byte
// order.
constexpr std::uint16_t kScaleAndOffsetSchema = 13;
constexpr std::uint16_t kScaleOffsetSchema = 0;
// Schema 2 bytes, two floats.
constexpr std::uint64_t kScaleOffsetRecordBytes = 10;
// The least a row can take in a record is its own 64-bit count, so a row count is checked against
// 8 bytes per row.
constexpr std::uint64_t kListCountBytes = 8;
constexpr double kIdentityTolerance = 1e-4;
constexpr double kBinWidthTolerance = 1e-4;

// These names are the file format itself, shared by SaveText and LoadText; changing one makes
// existing settings files lose that entry on reading, without an error.
constexpr const char* kScaleDatasetIDKey = "dataset_id";
constexpr const char* kDateRangeKey = "date_range";
constexpr const char* kColumnIDsKey = "column_IDs";
constexpr const char* kConstantKey = "scale_and_offset_constant";
constexpr const char* kByMonthKey = "scale_and_offset_by_month";
constexpr const char* kByHourKey = "scale_and_offset_by_hour";
constexpr const char* kBySectorKey = "scale_and_offset_by_sector";
constexpr const char* kDirectionColumnKey = "WD_column_ID";
constexpr const char* kScaleKey = "scale";
constexpr const char* kOffsetKey = "offset";

// ---- Binary ----

void SavePair(cereal::BinaryOutputArchive& ar, const SScaleOffset& pair) {
  // The schema is a 16-bit constant, so a pair takes 2 + 4 + 4 = 10 bytes, the size that LoadPairs
  // uses to check its count. Changing the pair's layout means changing that constant too.
  ar(kScaleOffsetSchema, pair.m_fScale, pair.m_fOffset);
}

void LoadPair(cereal::BinaryInputArchive& ar, SScaleOffset& pair) {
  utilities::LoadArchiveSchema(ar, kScaleOffsetSchema, "SScaleOffset");
  ar(pair.m_fScale, pair.m_fOffset);
}

// The count is cast to 64 bits so that the record does not depend on the platform's size type.
void SavePairs(cereal::BinaryOutputArchive& ar, const std::vector<SScaleOffset>& pairs) {
  ar(static_cast<std::uint64_t>(pairs.size()));
  for (const SScaleOffset& pair : pairs) {
    SavePair(ar, pair);
  }
}

std::vector<SScaleOffset> LoadPairs(cereal::BinaryInputArchive& ar) {
  // The count is checked against the record before the vector is sized, so a damaged count such as
  // 2^60 throws instead of asking for that much memory.
  std::vector<SScaleOffset> pairs(utilities::LoadArchiveCount(ar, kScaleOffsetRecordBytes));
  for (SScaleOffset& pair : pairs) {
    LoadPair(ar, pair);
  }
  return pairs;
}

// Every row the length of the first, so that a sector index valid in the
// first row is valid in all.
void MakeRectangular(std::vector<std::vector<SScaleOffset>>& rows) {
  if (rows.empty()) {
    return;
  }
  // Rows of 3 and 1 pairs both end with 3, the added pairs being 1 / 0; a row longer than the
  // first is cut.
  const std::size_t sectors = rows.front().size();
  for (std::vector<SScaleOffset>& row : rows) {
    row.resize(sectors);
  }
}

// ---- Text ----

using utilities::HasKey;

template <typename TArchive>
void SaveTextPair(TArchive& ar, const SScaleOffset& pair) {
  ar(cereal::make_nvp(kScaleKey, pair.m_fScale), cereal::make_nvp(kOffsetKey, pair.m_fOffset));
}

template <typename TArchive>
void SaveTextPairs(TArchive& ar, const char* key, const std::vector<SScaleOffset>& pairs) {
  utilities::SaveTextList(ar, key, pairs, [](TArchive& out, const SScaleOffset& pair) { SaveTextPair(out, pair); });
}

// A missing member keeps the pair's value.
template <typename TArchive>
void LoadTextPair(TArchive& ar, SScaleOffset& pair) {
  // cereal throws when a named value is absent, so each member is looked up before it is read.
  if (HasKey(ar, kScaleKey)) {
    ar(cereal::make_nvp(kScaleKey, pair.m_fScale));
  }
  if (HasKey(ar, kOffsetKey)) {
    ar(cereal::make_nvp(kOffsetKey, pair.m_fOffset));
  }
}

// The list takes the file's length; entries the file adds start at 1 / 0.
// No table is used with more entries than there are sector labels.
template <typename TArchive>
void LoadTextPairs(TArchive& ar, const char* key, std::vector<SScaleOffset>& pairs) {
  // The limit is handed over with the callbacks so that a list that is too long is refused before
  // the resize. Resizing keeps the pairs already there, which is why an entry with only a scale
  // retains the earlier offset at its index.
  utilities::LoadTextList(
      ar, key, static_cast<std::size_t>(kMaximumSectorLabels), [&pairs](std::size_t count) { pairs.resize(count); },
      [&pairs](TArchive& in, std::size_t i) { LoadTextPair(in, pairs[i]); });
}

// The text form holds no mode number: the key of the table that is written tells LoadText which
// mode to set. A field left out here keeps the reader's own value on loading.
template <typename TArchive>
void SaveText(TArchive& ar, const CModSettingsApplyScaleAndOffset& s) {
  using Settings = CModSettingsApplyScaleAndOffset;
  if (!s.m_idDataset.empty()) {
    ar(cereal::make_nvp(kScaleDatasetIDKey, s.m_idDataset));
  }
  // The range writes its members straight into the current node, so the node is named, opened and
  // closed by hand. The fallback range is not reached, since the range is known to be set.
  if (s.m_dateRange.IsSet()) {
    ar.setNextName(kDateRangeKey);
    ar.startNode();
    s.m_dateRange.GetValueOr(CDateRange()).save(ar);
    ar.finishNode();
  }
  if (!s.m_asColumnIDs.empty()) {
    ar(cereal::make_nvp(kColumnIDsKey, s.m_asColumnIDs));
  }
  switch (s.m_iVariationMode) {
    case Settings::CONSTANT:
      ar.setNextName(kConstantKey);
      ar.startNode();
      SaveTextPair(ar, s.m_constant);
      ar.finishNode();
      break;
    case Settings::BY_MONTH:
      SaveTextPairs(ar, kByMonthKey, s.m_aByMonth);
      break;
    case Settings::BY_HOUR_OF_DAY:
      SaveTextPairs(ar, kByHourKey, s.m_aByHour);
      break;
    case Settings::BY_SECTOR:
      SaveTextPairs(ar, kBySectorKey, s.m_aBySector);
      // Written even when the ID is empty, because LoadText accepts a sector table only if this
      // key is present.
      ar(cereal::make_nvp(kDirectionColumnKey, s.m_idDirectionColumn));
      break;
    default:
      break;  // the bins have no text form
  }
}

// Read into a copy, so that a refused list leaves the settings as they were.
template <typename TArchive>
void LoadText(TArchive& ar, CModSettingsApplyScaleAndOffset& settings) {
  using Settings = CModSettingsApplyScaleAndOffset;
  Settings s(settings);
  if (HasKey(ar, kScaleDatasetIDKey)) {
    ar(cereal::make_nvp(kScaleDatasetIDKey, s.m_idDataset));
  }
  if (HasKey(ar, kDateRangeKey)) {
    CDateRange range;
    ar.setNextName(kDateRangeKey);
    ar.startNode();
    range.load(ar);
    ar.finishNode();
    // An invalid range in the file is passed over and the range already held stays in force.
    if (range.IsValid()) {
      s.m_dateRange = COptionalDateRange(range);
    }
  }
  if (HasKey(ar, kColumnIDsKey)) {
    ar(cereal::make_nvp(kColumnIDsKey, s.m_asColumnIDs));
  }
  // With several tables in one file the order of these tests decides: constant, then month, hour
  // and sector. The later ones are not read at all.
  if (HasKey(ar, kConstantKey)) {
    ar.setNextName(kConstantKey);
    ar.startNode();
    LoadTextPair(ar, s.m_constant);
    ar.finishNode();
    s.m_iVariationMode = Settings::CONSTANT;
  } else if (HasKey(ar, kByMonthKey)) {
    LoadTextPairs(ar, kByMonthKey, s.m_aByMonth);
    s.m_iVariationMode = Settings::BY_MONTH;
  } else if (HasKey(ar, kByHourKey)) {
    LoadTextPairs(ar, kByHourKey, s.m_aByHour);
    s.m_iVariationMode = Settings::BY_HOUR_OF_DAY;
  } else if (HasKey(ar, kBySectorKey)) {
    LoadTextPairs(ar, kBySectorKey, s.m_aBySector);
    // Sector pairs mean nothing without a direction to pick them by, so without this key the list
    // just read is emptied and the earlier mode stays.
    if (HasKey(ar, kDirectionColumnKey)) {
      ar(cereal::make_nvp(kDirectionColumnKey, s.m_idDirectionColumn));
      s.m_iVariationMode = Settings::BY_SECTOR;
    } else {
      s.m_aBySector.clear();
    }
  }
  // Reached only when nothing above has thrown. The bin column range is untouched by this
  // assignment, since its own assignment operator copies nothing.
  settings = s;
}

}  // namespace

bool IsIdentityScaleOffset(const SScaleOffset& pair) {
  // The zero test stands before the division and guards it. A scale of 1.00005 gives about 0.00005
  // and passes, 1.001 gives about 0.001 and fails; a NaN in either member fails the comparisons
  // and so is never an identity.
  return std::fabs(pair.m_fOffset) <= kIdentityTolerance && pair.m_fScale != 0.0f &&
         std::fabs((static_cast<double>(pair.m_fScale) - 1.0) / pair.m_fScale) <= kIdentityTolerance;
}

CModSettingsApplyScaleAndOffset::CModSettingsApplyScaleAndOffset()
    : IModSettings(MOD_KIND_APPLY_SCALE_AND_OFFSET), m_aByMonth(12), m_aByHour(24) {}

CModSettingsApplyScaleAndOffset::~CModSettingsApplyScaleAndOffset() = default;

// The order of these writes is the format, and load must read in the same order. The mode comes
// before the table because the reader needs it to know the table's shape.
void CModSettingsApplyScaleAndOffset::save(cereal::BinaryOutputArchive& ar) const {
  ar(kScaleAndOffsetSchema);
  SaveCommon(ar);
  ar(m_iVariationMode);
  m_dateRange.save(ar);
  ar(m_asColumnIDs, m_idBinColumn, m_fBinWidth);
  utilities::SaveFloatValues(ar, m_afBinEdges);
  ar(static_cast<std::uint8_t>(m_bOnlyFlaggedData ? 1 : 0), static_cast<std::uint8_t>(m_bRemoveFlags ? 1 : 0),
     utilities::StringListFromSet(m_asFlagIDs));
  switch (m_iVariationMode) {
    case CONSTANT:
      SavePair(ar, m_constant);
      break;
    case BY_MONTH:
      SavePairs(ar, m_aByMonth);
      break;
    case BY_HOUR_OF_DAY:
      SavePairs(ar, m_aByHour);
      break;
    case BY_SECTOR:
      SavePairs(ar, m_aBySector);
      break;
    case BY_BIN:
      SavePairs(ar, m_aByBin);
      break;
    case BY_SECTOR_AND_BIN:
      // The row count comes first, then each row with a count of its own, so rows of unequal
      // length can be stored.
      ar(static_cast<std::uint64_t>(m_aaByBinAndSector.size()));
      for (const std::vector<SScaleOffset>& row : m_aaByBinAndSector) {
        SavePairs(ar, row);
      }
      break;
    // An unknown mode writes no table and load reads none for it, so the direction column that
    // follows is still found in its place.
    default:
      break;
  }
  ar(m_idDirectionColumn);
}

// Fields that an older schema lacks are left as they are in this object, so a freshly made object
// shows their defaults after loading.
void CModSettingsApplyScaleAndOffset::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kScaleAndOffsetSchema, "CModSettingsApplyScaleAndOffset");
  serialize(ar);
  m_iVariationMode = utilities::LoadInt32(ar);
  m_dateRange.load(ar);
  m_asColumnIDs = utilities::LoadArchiveTextList(ar);
  if (schema >= 12) {
    utilities::LoadArchiveText(ar, m_idBinColumn);
    ar(m_fBinWidth);
  }
  if (schema >= 13) {
    utilities::LoadFloatValues(ar, m_afBinEdges);
    utilities::LoadBool(ar, m_bOnlyFlaggedData);
    utilities::LoadBool(ar, m_bRemoveFlags);
    m_asFlagIDs = utilities::StringSetFromList(utilities::LoadArchiveTextList(ar));
  }
  switch (m_iVariationMode) {
    case CONSTANT:
      LoadPair(ar, m_constant);
      break;
    case BY_MONTH:
      m_aByMonth = LoadPairs(ar);
      break;
    case BY_HOUR_OF_DAY:
      m_aByHour = LoadPairs(ar);
      break;
    case BY_SECTOR:
      m_aBySector = LoadPairs(ar);
      break;
    case BY_BIN:
      m_aByBin = LoadPairs(ar);
      break;
    case BY_SECTOR_AND_BIN:
      m_aaByBinAndSector.resize(utilities::LoadArchiveCount(ar, kListCountBytes));
      for (std::vector<SScaleOffset>& row : m_aaByBinAndSector) {
        row = LoadPairs(ar);
      }
      MakeRectangular(m_aaByBinAndSector);
      break;
    default:
      break;
  }
  // Although older than the bin fields, the direction column lies after the table, so this test
  // cannot be merged with the ones above.
  if (schema >= 11) {
    utilities::LoadArchiveText(ar, m_idDirectionColumn);
  }
}

std::unique_ptr<IModSettings> CModSettingsApplyScaleAndOffset::Clone() const {
  // The clone's bin column range starts at 0 to 0, so InitialiseBinsFromColumn has to run on the
  // clone before SetBinWidth can work over the column's values.
  return std::make_unique<CModSettingsApplyScaleAndOffset>(*this);
}

bool CModSettingsApplyScaleAndOffset::IsEqualTo(const IModSettings& other) const {
  // The exact type is checked first, which makes the cast below valid. The common part is left to
  // the base class's comparison.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& o = static_cast<const CModSettingsApplyScaleAndOffset&>(other);
  // The tables of all modes count, not just the active one, so two settings that would act alike
  // can still differ. The bin column range is left out.
  return m_iVariationMode == o.m_iVariationMode && m_dateRange.IsSet() == o.m_dateRange.IsSet() &&
         m_dateRange.GetStart() == o.m_dateRange.GetStart() && m_dateRange.GetEnd() == o.m_dateRange.GetEnd() &&
         m_asColumnIDs == o.m_asColumnIDs && m_constant == o.m_constant && m_aByMonth == o.m_aByMonth &&
         m_aByHour == o.m_aByHour && m_aBySector == o.m_aBySector && m_aByBin == o.m_aByBin &&
         m_aaByBinAndSector == o.m_aaByBinAndSector && m_idDirectionColumn == o.m_idDirectionColumn &&
         m_idBinColumn == o.m_idBinColumn && m_fBinWidth == o.m_fBinWidth && m_afBinEdges == o.m_afBinEdges &&
         m_bOnlyFlaggedData == o.m_bOnlyFlaggedData && m_bRemoveFlags == o.m_bRemoveFlags &&
         m_asFlagIDs == o.m_asFlagIDs;
}

const char* CModSettingsApplyScaleAndOffset::GetElementName() const { return "scale_and_offset_settings"; }
void CModSettingsApplyScaleAndOffset::save(cereal::XMLOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsApplyScaleAndOffset::load(cereal::XMLInputArchive& ar) { LoadText(ar, *this); }
void CModSettingsApplyScaleAndOffset::save(cereal::JSONOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsApplyScaleAndOffset::load(cereal::JSONInputArchive& ar) { LoadText(ar, *this); }

bool CModSettingsApplyScaleAndOffset::SetNumberOfSectors(std::size_t sectors) {
  if (m_iVariationMode == BY_SECTOR) {
    m_aBySector.resize(sectors);
    return true;
  }
  // Without rows there is nothing to resize, and false tells the caller that the number of sectors
  // was not taken up.
  if (m_iVariationMode == BY_SECTOR_AND_BIN && !m_aaByBinAndSector.empty()) {
    for (std::vector<SScaleOffset>& row : m_aaByBinAndSector) {
      row.resize(sectors);
    }
    return true;
  }
  return false;
}

bool CModSettingsApplyScaleAndOffset::SetBinWidth(float width) {
  if (width > 0.0f) {
    // The change is measured relative to the new width: going from 2.0 to 2.0001 gives about
    // 0.00005 and is ignored. With no width yet, the new width itself is compared with the
    // tolerance. A width of zero or less skips this test, so automatic bins are always
    // recalculated.
    const double change = m_fBinWidth != 0.0f ? std::fabs((static_cast<double>(width) - m_fBinWidth) / width)
                                             : static_cast<double>(width);
    if (change <= kBinWidthTolerance) {
      return false;
    }
  }
  CBinSettings bins;
  // These limits hold for automatic bins; a width that was asked for widens them to 1 and 500, so
  // that the width can decide the number of bins.
  std::uint64_t fewest = 5;
  std::uint64_t most = 10;
  if (width > 0.0f) {
    bins.m_fBinWidth = COptionalFloat(width, true);
    fewest = 1;
    most = 500;
  }
  // The edges go into a local list first, so a failed calculation leaves the present edges and
  // tables alone. At least two edges means at least one bin, which the front() and edges[1] below
  // depend on.
  std::vector<float> edges;
  if (!CalculateBinEdges(m_binColumnRange.m_fMinimum, m_binColumnRange.m_fMaximum, fewest, most, bins, edges) ||
      edges.size() < 2) {
    return false;
  }
  m_afBinEdges = edges;
  if (m_iVariationMode == BY_BIN) {
    m_aByBin.resize(edges.size() - 1);
  } else if (m_iVariationMode == BY_SECTOR_AND_BIN) {
    m_aaByBinAndSector.resize(edges.size() - 1);
    // Rows added by the resize are empty, so they are brought to the first row's length. If the
    // table was empty before, that length is 0 and the caller must set the number of sectors
    // afterwards.
    SetNumberOfSectors(m_aaByBinAndSector.front().size());
  }
  // Taken from the edges and not from the request, so the next call compares against the width the
  // bins really have.
  m_fBinWidth = edges[1] - edges[0];
  return true;
}

bool CModSettingsApplyScaleAndOffset::InitialiseBinsFromColumn(const CWorkbook* workbook, std::size_t sectors) {
  // Everything is emptied before the first check, so each false return leaves the settings without
  // bins instead of with those of an earlier column.
  m_afBinEdges.clear();
  m_fBinWidth = 0.0f;
  m_aByBin.clear();
  m_aaByBinAndSector.clear();
  if (workbook == nullptr) {
    return false;
  }
  const CDataColumn* column = workbook->GetDataColumn(TriKey(m_idDataset, "", m_idBinColumn));
  if (column == nullptr || column->GetDataFrame() == nullptr) {
    return false;
  }
  const auto stats = column->GetSpy().GetStatsForFilter(CFilterCriteria(*column->GetDataFrame()));
  m_binColumnRange.m_fMinimum = stats->m_fMin;
  m_binColumnRange.m_fMaximum = stats->m_fMax;
  // A negative width asks for automatic bins and also gets past the test for an unchanged width.
  if (!SetBinWidth(-1.0f)) {
    return false;
  }
  // The table was emptied above, so SetBinWidth has just made rows without pairs; this gives them
  // their length.
  if (m_iVariationMode == BY_SECTOR_AND_BIN) {
    SetNumberOfSectors(sectors);
  }
  return true;
}

bool CModSettingsApplyScaleAndOffset::BinsNeedUpdate(const std::string& columnID) const {
  if (m_iVariationMode != BY_BIN && m_iVariationMode != BY_SECTOR_AND_BIN) {
    return false;
  }
  // Compared before the tables, because bins made for another column are out of date even when the
  // table is full.
  if (columnID != m_idBinColumn) {
    return true;
  }
  return m_iVariationMode == BY_BIN ? m_aByBin.empty() : m_aaByBinAndSector.empty();
}

}  // namespace aeolyx_engine_lib
