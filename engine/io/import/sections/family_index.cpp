/*
 * Narrows down which columns with a family are worth comparing with a given column. The
 * constructor files their numbers by measurement type and by short pieces of their labels. A
 * search returns all columns of an agreeing type while they are few, and otherwise joins the
 * nearest ones by number with those whose labels share the most pieces. Either way the result is
 * ascending, free of duplicates and without the column itself.
 */
#include "engine/io/import/sections/family_index.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <unordered_set>

namespace aeolyx_engine_lib {
namespace {

// Key of the list of all indexed columns. It must differ from every measurement type, or numbers
// would enter one list twice.
constexpr std::int32_t kAnyType = -1;
constexpr std::size_t kPieceLength = 3;
// A piece that more labels share than this tells little about which family
// a column belongs to, and is not followed.
constexpr std::size_t kMostColumnsPerPiece = 256;
constexpr std::size_t kNearestOnEachSide = 16;
constexpr std::size_t kMostSharingLabels = 32;

// The distinct pieces of a label; a shorter label is one piece.
std::vector<std::string> Pieces(const std::string& label) {
  std::vector<std::string> pieces;
  if (label.size() <= kPieceLength) {
    if (!label.empty()) {
      pieces.push_back(label);
    }
    return pieces;
  }
  // "WS80" gives "WS8" and "S80".
  for (std::size_t at = 0; at + kPieceLength <= label.size(); ++at) {
    pieces.push_back(label.substr(at, kPieceLength));
  }
  // unique removes only neighbouring equals, hence the sort. "ababab" yields "aba" and "bab" twice
  // each and would otherwise count double for one label.
  std::sort(pieces.begin(), pieces.end());
  pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
  return pieces;
}

// The smaller is taken from the larger because an unsigned difference below zero would wrap.
std::size_t Distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

}  // namespace

CFamilyIndex::CFamilyIndex(const SectionColumnMap& columns) {
  for (const auto& [number, record] : columns) {
    // A column without a family has a negative number here and can never become a candidate.
    if (record.m_nFamily < 0) {
      continue;
    }
    m_mapTypes.emplace(number, record.m_nMeasurementType);
    m_mapByType[record.m_nMeasurementType].push_back(number);
    m_mapByType[kAnyType].push_back(number);
    for (std::string& piece : Pieces(record.m_sLabel)) {
      m_mapPieces[std::move(piece)].push_back(number);
    }
  }
}

std::vector<const std::vector<std::size_t>*> CFamilyIndex::ListsAgreeingWith(std::int32_t type) const {
  std::vector<const std::vector<std::size_t>*> lists;
  // Type 0 agrees with every type, so it takes the list of all; another type takes its own list
  // and that of type 0, which share no column. The pointers lead into the index and must not
  // outlive it.
  for (const std::int32_t key : type == 0 ? std::vector<std::int32_t>{kAnyType} : std::vector<std::int32_t>{type, 0}) {
    if (const auto found = m_mapByType.find(key); found != m_mapByType.end()) {
      lists.push_back(&found->second);
    }
  }
  return lists;
}

std::vector<std::size_t> CFamilyIndex::FindCandidates(std::size_t column, const SColumnDataAndMetaData& record) const {
  const std::int32_t type = record.m_nMeasurementType;
  const std::vector<const std::vector<std::size_t>*> lists = ListsAgreeingWith(type);
  std::size_t count = 0;
  for (const std::vector<std::size_t>* list : lists) {
    count += list->size();
  }
  std::vector<std::size_t> candidates;
  if (count <= kAllCandidatesUpTo) {
    for (const std::vector<std::size_t>* list : lists) {
      candidates.insert(candidates.end(), list->begin(), list->end());
    }
    std::sort(candidates.begin(), candidates.end());
    std::erase(candidates, column);
    return candidates;
  }
  std::unordered_set<std::size_t> chosen;
  // Where the choice starts (the first, the nearest earlier of the
  // column's type, the nearest earlier) and the nearest on either side.
  std::size_t first = column;
  for (const std::vector<std::size_t>* list : lists) {
    first = std::min(first, list->front());
    // Needs ascending lists, which the constructor gives only if it walks the columns in ascending
    // order. The column itself, if indexed, is the first of the later side and takes one of its 16
    // places until it is erased below.
    const auto at = std::lower_bound(list->begin(), list->end(), column);
    const auto from = at - std::min<std::ptrdiff_t>(at - list->begin(), kNearestOnEachSide);
    const auto to = at + std::min<std::ptrdiff_t>(list->end() - at, kNearestOnEachSide);
    chosen.insert(from, to);
  }
  chosen.insert(first);

  // The labels that share the most pieces with the column's label.
  std::unordered_map<std::size_t, std::size_t> shared;
  for (const std::string& piece : Pieces(record.m_sLabel)) {
    const auto found = m_mapPieces.find(piece);
    if (found == m_mapPieces.end() || found->second.size() > kMostColumnsPerPiece) {
      continue;
    }
    for (const std::size_t other : found->second) {
      const std::int32_t otherType = m_mapTypes.at(other);
      // The same agreement of types as in ListsAgreeingWith, since the pieces are filed without
      // regard to type.
      if (other != column && (type == 0 || otherType == type || otherType == 0)) {
        ++shared[other];
      }
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> ranked(shared.begin(), shared.end());
  const std::size_t kept = std::min(ranked.size(), kMostSharingLabels);
  // The last tie-break by number makes the order complete, so the cut does not depend on the hash
  // map's order. For column 10 with equal shares, 8 and 12 are both 2 away and 8 goes first.
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                    [column](const auto& a, const auto& b) {
                      if (a.second != b.second) {
                        return a.second > b.second;
                      }
                      return Distance(a.first, column) < Distance(b.first, column) ||
                             (Distance(a.first, column) == Distance(b.first, column) && a.first < b.first);
                    });
  for (std::size_t i = 0; i < kept; ++i) {
    chosen.insert(ranked[i].first);
  }
  chosen.erase(column);
  candidates.assign(chosen.begin(), chosen.end());
  // The set has no order of its own.
  std::sort(candidates.begin(), candidates.end());
  return candidates;
}

}  // namespace aeolyx_engine_lib
