/*
 * Holds a value that says which data columns to pick: by type key and filters, by a list of
 * limiting keys, or by closeness to a height or an anchor column. The constructors start from the
 * default one, which takes its colocation threshold from the user preferences. The setters build a
 * fresh expression and move it over the old one, so nothing of an earlier selection survives them.
 * save and load must agree on field order; operator== compares every member that save writes,
 * while IsSameSelection looks only at what is picked.
 */
#include "engine/vocabulary/columns/column_expression.h"

#include <cereal/archives/binary.hpp>
#include <ostream>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"

namespace aeolyx_engine_lib {
namespace {

// Handed to both float comparisons in operator==, so that rounding in a height or threshold does
// not make two expressions differ.
constexpr double kRelativeTolerance = 1e-4;

// With the preference switched off the threshold is 1.0 metre. The value is read at construction,
// so expressions that exist already keep theirs when the user changes the setting.
float DefaultColocationThreshold() {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  return preferences.GetApplyColocationThreshold() ? preferences.GetColocationThresholdInMetres() : 1.0f;
}

// The fixed 32-bit width keeps the stored size independent of the enum's underlying type.
template <typename TEnum>
void SaveEnum(cereal::BinaryOutputArchive& ar, TEnum value) {
  ar(static_cast<std::int32_t>(value));
}

using utilities::LoadEnum;

}  // namespace

std::string_view GetColumnExpressionTypeName(EColumnExpressionType type) {
  return GetEnumName(ColumnExpressionTypeNames, type);
}

std::string_view GetHeightRelationName(EHeightRelation relation) { return GetEnumName(HeightRelationNames, relation); }

EColumnExpressionType GetColumnExpressionTypeFromName(std::string_view name) {
  return GetEnumFromName<EColumnExpressionType>(ColumnExpressionTypeNames, name);
}

EHeightRelation GetHeightRelationFromName(std::string_view name) {
  return GetEnumFromName<EHeightRelation>(HeightRelationNames, name);
}

CColumnExpression::CColumnExpression() : m_fColocationThresholdInMetres(DefaultColocationThreshold()) {}

CColumnExpression::CColumnExpression(EColumnExpressionType expressionType, std::int32_t type, std::int32_t subtype,
                                     EHeightRelation heightRelation)
    : CColumnExpression() {
  m_eExpressionType = expressionType;
  m_typekey = {type, subtype};
  m_eOriginFilter = EColumnOriginFilter::STATIC;
  m_eVisibilityFilter = EColumnVisibilityFilter::VISIBLE;
  m_eHeightRelation = heightRelation;
}

CColumnExpression::CColumnExpression(const std::string& limitingDatasetID, const STypeSubtypeKey& typeKey,
                                     EColumnVisibilityFilter visibility, EColumnOriginFilter origin,
                                     EColumnSortOrder sortOrder)
    : CColumnExpression() {
  m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  m_idLimitingDatasetID = limitingDatasetID;
  m_typekey = typeKey;
  m_eVisibilityFilter = visibility;
  m_eOriginFilter = origin;
  m_eSortOrder = sortOrder;
}

CColumnExpression::CColumnExpression(const std::vector<TriKey>& keys) : CColumnExpression() {
  SetLimitingColumns(keys);
}

CColumnExpression::CColumnExpression(const TriKey& key) : CColumnExpression() { SetLimitingColumn(key); }

CColumnExpression::~CColumnExpression() = default;

// The members are listed by hand, as they are in operator==, save and load. A new member has to be
// added to all four, or it is left behind in a swap, ignored in a comparison or lost in the
// archive.
void CColumnExpression::Swap(CColumnExpression& other) {
  using std::swap;
  swap(m_kColumnAnchor, other.m_kColumnAnchor);
  swap(m_fTargetHeightInMetres, other.m_fTargetHeightInMetres);
  swap(m_eExpressionType, other.m_eExpressionType);
  swap(m_strColumnIDPattern, other.m_strColumnIDPattern);
  swap(m_bPatternCaseSensitive, other.m_bPatternCaseSensitive);
  swap(m_typekey, other.m_typekey);
  swap(m_eOriginFilter, other.m_eOriginFilter);
  swap(m_eVisibilityFilter, other.m_eVisibilityFilter);
  swap(m_eHeightRelation, other.m_eHeightRelation);
  swap(m_fColocationThresholdInMetres, other.m_fColocationThresholdInMetres);
  swap(m_eSortOrder, other.m_eSortOrder);
  swap(m_eSourceLinkFilter, other.m_eSourceLinkFilter);
  swap(m_eLocationRelation, other.m_eLocationRelation);
  swap(m_location, other.m_location);
  swap(m_akLimitingColumns, other.m_akLimitingColumns);
  swap(m_idLimitingDatasetID, other.m_idLimitingDatasetID);
}

// Looser than operator==: once expression type and height relation agree, two single columns match
// on the column ID alone, so "WS80" in dataset "A" equals "WS80" in dataset "B". Otherwise the
// type keys decide, and a single column never matches an expression that is not one.
bool CColumnExpression::IsSameSelection(const CColumnExpression& other) const {
  if (m_eExpressionType != other.m_eExpressionType || m_eHeightRelation != other.m_eHeightRelation) {
    return false;
  }
  if (IsSingleColumn()) {
    return other.IsSingleColumn() &&
           m_akLimitingColumns.front().m_sColumnID == other.m_akLimitingColumns.front().m_sColumnID;
  }
  return !other.IsSingleColumn() && m_typekey == other.m_typekey;
}

void CColumnExpression::WriteToStream(std::ostream& stream) const {
  stream << "{ m_eExpressionType='" << GetColumnExpressionTypeName(m_eExpressionType) << "'|";
  if (!m_kColumnAnchor.m_sDatasetID.empty() || !m_kColumnAnchor.m_sRevisionID.empty() ||
      !m_kColumnAnchor.m_sColumnID.empty()) {
    stream << "m_kColumnAnchor='" << TriKeyToText(m_kColumnAnchor) << "'|";
  }
  // A negative target height means that none is set (SetColumnAnchor stores -1), so it is left
  // out; 0 is printed.
  if (m_fTargetHeightInMetres >= 0.0f) {
    stream << "m_fTargetHeightInMetres=" << m_fTargetHeightInMetres << "|";
  }
  stream << "m_typekey='m_iType = " << m_typekey.m_iType << "; m_iSubtype = " << m_typekey.m_iSubtype << "'|";
  stream << "m_eHeightRelation='" << GetHeightRelationName(m_eHeightRelation) << "'|";
  stream << "m_akLimitingColumns=" << TriKeysToText(m_akLimitingColumns);
  if (!m_idLimitingDatasetID.empty()) {
    stream << "m_idLimitingDatasetID='" << m_idLimitingDatasetID << "'";
  }
  stream << " }";
}

bool CColumnExpression::operator==(const CColumnExpression& other) const {
  return m_kColumnAnchor == other.m_kColumnAnchor &&
         utilities::AreAlmostEqual(m_fTargetHeightInMetres, other.m_fTargetHeightInMetres, kRelativeTolerance) &&
         m_strColumnIDPattern == other.m_strColumnIDPattern &&
         m_bPatternCaseSensitive == other.m_bPatternCaseSensitive && m_eExpressionType == other.m_eExpressionType &&
         m_typekey == other.m_typekey && m_eOriginFilter == other.m_eOriginFilter &&
         m_eVisibilityFilter == other.m_eVisibilityFilter && m_eHeightRelation == other.m_eHeightRelation &&
         utilities::AreAlmostEqual(m_fColocationThresholdInMetres, other.m_fColocationThresholdInMetres,
                                   kRelativeTolerance) &&
         m_eSortOrder == other.m_eSortOrder && m_eSourceLinkFilter == other.m_eSourceLinkFilter &&
         m_eLocationRelation == other.m_eLocationRelation && m_location == other.m_location &&
         m_akLimitingColumns == other.m_akLimitingColumns && m_idLimitingDatasetID == other.m_idLimitingDatasetID;
}

// An empty oldID is a wildcard that matches each key and the anchor. With newID "D2", a limiting
// key already in "D2" then still makes the result true, whereas an anchor already there does not.
bool CColumnExpression::ChangeDatasetID(const std::string& oldID, const std::string& newID) {
  if (oldID == newID) {
    return false;
  }
  const auto matches = [&oldID](const TriKey& key) { return oldID.empty() || key.m_sDatasetID == oldID; };
  bool anchorChanged = false;
  if (matches(m_kColumnAnchor) && m_kColumnAnchor.m_sDatasetID != newID) {
    m_kColumnAnchor.m_sDatasetID = newID;
    anchorChanged = true;
  }
  bool keysMatch = false;
  for (TriKey& key : m_akLimitingColumns) {
    if (matches(key)) {
      key.m_sDatasetID = newID;
      keysMatch = true;
    }
  }
  return keysMatch || anchorChanged;
}

// The size test comes first because front() on an empty list is undefined. A lone key without a
// column ID names no column, so it does not count.
bool CColumnExpression::IsSingleColumn() const {
  return m_akLimitingColumns.size() == 1 && !m_akLimitingColumns.front().m_sColumnID.empty();
}

// Replaces the whole expression: anchor, target height, type key and filters fall back to their
// defaults and the threshold is read again from the preferences. The key is copied before *this is
// overwritten, so it may come from this object's own list.
void CColumnExpression::SetLimitingColumn(const TriKey& key) {
  CColumnExpression named;
  named.m_akLimitingColumns.push_back(key);
  named.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  *this = std::move(named);
}

void CColumnExpression::SetLimitingColumns(const std::vector<TriKey>& keys) {
  CColumnExpression limited;
  limited.m_akLimitingColumns = keys;
  limited.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  *this = std::move(limited);
}

// Column IDs and the number of keys stay, so a single-column expression remains one.
void CColumnExpression::ClearDatasetReferences() {
  m_kColumnAnchor.m_sDatasetID.clear();
  m_kColumnAnchor.m_sRevisionID.clear();
  for (TriKey& key : m_akLimitingColumns) {
    key.m_sDatasetID.clear();
    key.m_sRevisionID.clear();
  }
  m_idLimitingDatasetID.clear();
}

// An anchor or column list set before is dropped. The threshold passed in takes the place of the
// one from the preferences, and the subtype is fixed to MEAN.
void CColumnExpression::SetClosestToHeight(float targetHeightInMetres, float thresholdInMetres, std::int32_t type) {
  CColumnExpression closest;
  closest.m_fTargetHeightInMetres = targetHeightInMetres;
  closest.m_fColocationThresholdInMetres = thresholdInMetres;
  closest.m_typekey = {type, ToCode(EMeasurementSubtype::MEAN)};
  closest.m_eVisibilityFilter = EColumnVisibilityFilter::VISIBLE;
  closest.m_eHeightRelation = EHeightRelation::CLOSEST;
  closest.m_eSortOrder = EColumnSortOrder::DATA_RECOVERY;
  closest.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  *this = std::move(closest);
}

void CColumnExpression::SetColumnAnchor(const TriKey& anchor, float thresholdInMetres, std::int32_t type) {
  // This call must come first: it replaces the whole object and would wipe an anchor assigned
  // earlier. The height of -1 marks that no target height is set.
  SetClosestToHeight(-1.0f, thresholdInMetres, type);
  m_kColumnAnchor = anchor;
}

// Unlike in ChangeDatasetID, an empty oldID is no wildcard: it matches only an empty column ID.
// With keys "A" and "B", changing "A" to "C" gives "C" and "B" and returns true.
bool CColumnExpression::ChangeColumnID(const std::string& oldID, const std::string& newID) {
  if (oldID == newID) {
    return false;
  }
  const bool anchorChanged = m_kColumnAnchor.m_sColumnID == oldID;
  if (anchorChanged) {
    m_kColumnAnchor.m_sColumnID = newID;
  }
  bool keysChanged = false;
  for (TriKey& key : m_akLimitingColumns) {
    if (key.m_sColumnID == oldID) {
      key.m_sColumnID = newID;
      keysChanged = true;
    }
  }
  return keysChanged || anchorChanged;
}

void CColumnExpression::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  SaveEnum(ar, m_eExpressionType);
  m_kColumnAnchor.save(ar);
  ar(m_fTargetHeightInMetres, m_strColumnIDPattern, m_bPatternCaseSensitive, m_typekey.m_iType, m_typekey.m_iSubtype);
  SaveEnum(ar, m_eOriginFilter);
  SaveEnum(ar, m_eVisibilityFilter);
  SaveEnum(ar, m_eHeightRelation);
  ar(m_fColocationThresholdInMetres);
  SaveEnum(ar, m_eSortOrder);
  SaveEnum(ar, m_eSourceLinkFilter);
  SaveEnum(ar, m_eLocationRelation);
  m_location.save(ar);
  // A fixed 64-bit count, since the width of size_t depends on the platform.
  ar(static_cast<std::uint64_t>(m_akLimitingColumns.size()));
  for (const TriKey& key : m_akLimitingColumns) {
    key.save(ar);
  }
  ar(m_idLimitingDatasetID);
}

void CColumnExpression::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CColumnExpression");
  LoadEnum(ar, m_eExpressionType);
  m_kColumnAnchor.load(ar);
  // The switch is read as a byte: a damaged file must not yield an invalid bool.
  std::uint8_t caseSensitive = 0;
  ar(m_fTargetHeightInMetres, m_strColumnIDPattern, caseSensitive, m_typekey.m_iType, m_typekey.m_iSubtype);
  m_bPatternCaseSensitive = caseSensitive != 0;
  LoadEnum(ar, m_eOriginFilter);
  LoadEnum(ar, m_eVisibilityFilter);
  LoadEnum(ar, m_eHeightRelation);
  ar(m_fColocationThresholdInMetres);
  LoadEnum(ar, m_eSortOrder);
  LoadEnum(ar, m_eSourceLinkFilter);
  LoadEnum(ar, m_eLocationRelation);
  m_location.load(ar);
  std::uint64_t count = 0;
  ar(count);
  std::vector<TriKey> keys;
  // Keys are appended one at a time, with no block reserved for count entries, so a count that is
  // too large runs into the end of the data, where cereal throws. The swap below is reached only
  // when all keys were read; until then the old list stays.
  for (std::uint64_t i = 0; i < count; ++i) {
    keys.emplace_back().load(ar);
  }
  m_akLimitingColumns.swap(keys);
  ar(m_idLimitingDatasetID);
}

}  // namespace aeolyx_engine_lib
