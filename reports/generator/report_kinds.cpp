/*
 * Turns the numeric ids of classic report definitions into the kinds of graphs and tables to draw,
 * and converts kinds to names and back. Two constant tables hold a row for each image or table id
 * and a column for each group of definition ids; a lookup finds the row first and then picks the
 * column. Pairs without an entry give an empty selection or 0, whereas the name conversions fall
 * back to the first entry of their name table. Nothing here changes after start-up, so the
 * functions may be called in any order.
 */
#include "reports/generator/report_kinds.h"

#include <initializer_list>
#include <utility>

#include "engine/vocabulary/kinds/kind_names.h"

namespace ui {
namespace {

// A kind without an entry takes the first entry's name; a name without an
// entry the first entry's kind.
template <class TTable>
std::string NameIn(const TTable& names, std::int32_t kind) {
  const auto* pEntry = names.FindValue(kind);
  return std::string(pEntry != nullptr ? pEntry->name : names.GetFallback().name);
}

// Because of the fallback a caller can't tell an unknown name from the first entry's own name:
// both give the same kind.
template <class TTable>
std::int32_t KindIn(const TTable& names, const std::string& name) {
  const auto* pEntry = names.FindName(name);
  return pEntry != nullptr ? pEntry->value : names.GetFallback().value;
}

// The definition ids of one column of the selection tables.
bool IsOneOf(std::int32_t id, std::initializer_list<std::int32_t> ids) {
  for (const std::int32_t each : ids) {
    if (each == id) {
      return true;
    }
  }
  return false;
}

// One image id with a selection for each group of definitions. The ids in the member comments are
// enforced only by the tests in GetReportGraphSelection, so a new definition id has to be added
// there too.
struct SGraphRow {
  std::uint64_t nImageID;
  SReportGraphSelection general;  // ids 50, 100, 150, 155
  SReportGraphSelection tower;    // ids 400, 401
  SReportGraphSelection series;   // id 200
  SReportGraphSelection column;   // id 300
  SReportGraphSelection bss;      // id 420
};

// Column type codes, given as the second argument of K: image 1100 under definition 200 selects
// kind 1 with type 3.
constexpr std::int32_t HWS = 3;
constexpr std::int32_t WD = 5;
constexpr std::int32_t TMP = 6;

// A fixed kind with its column type; type 0 is used where the row names none.
constexpr SReportGraphSelection K(std::int32_t kind, std::int32_t type = 0) { return {kind, type, false}; }
// Leaves the type at 0 and sets the flag instead, so the column comes from the report's choice and
// not from the row.
constexpr SReportGraphSelection Chosen(std::int32_t kind) { return {kind, 0, true}; }
constexpr SReportGraphSelection None() { return {}; }

// The search takes the first row with the image id, so an id may appear only once; the ascending
// order is just for reading. One kind can be reached by several ids: kind 19 is image 1030 for
// definition 100 but image 1000 for definition 420.
const SGraphRow kGraphRows[] = {
    {1000, K(8, TMP), K(8, TMP), None(), Chosen(5), K(19)},
    {1005, None(), None(), None(), None(), K(22)},
    {1010, K(4, HWS), K(4, HWS), None(), None(), K(23)},
    {1011, K(9), K(9), None(), None(), None()},
    {1012, K(7, HWS), K(7, HWS), None(), None(), None()},
    {1013, K(11, HWS), K(11, HWS), None(), None(), None()},
    {1014, K(5, HWS), K(5, HWS), None(), None(), None()},
    {1015, K(12), K(12), None(), None(), K(24)},
    {1020, K(13), K(13), None(), None(), K(25)},
    {1021, K(17), K(17), None(), None(), None()},
    {1022, K(14), K(14), None(), None(), None()},
    {1023, K(16), K(16), None(), None(), None()},
    {1024, K(10), None(), None(), None(), None()},
    {1025, None(), None(), None(), None(), K(26)},
    {1030, K(19), K(19), None(), None(), None()},
    {1031, K(20), K(20), None(), None(), None()},
    {1032, K(22), K(22), None(), None(), None()},
    {1033, K(21), K(21), None(), None(), None()},
    {1050, K(3), None(), None(), None(), None()},
    {1100, K(2, HWS), None(), K(1, HWS), None(), None()},
    {1101, None(), None(), K(1, WD), Chosen(8), None()},
    {1102, K(2, TMP), None(), K(1, TMP), Chosen(6), None()},
    {1103, K(2, WD), None(), None(), None(), None()},
    {1201, K(27, HWS), None(), None(), None(), None()},
    {1202, K(27, TMP), None(), None(), None(), None()},
    {1203, K(28), None(), None(), None(), None()},
    {1204, K(29), None(), None(), None(), None()},
    {1205, K(30, HWS), None(), None(), None(), None()},
};

// The groups differ from those of the graphs: 155 has a column of its own, 200 and 300 share one,
// and 402 and 403 join 400 and 401. A 0 means that the definitions of that column have no such
// table.
struct STableRow {
  std::uint64_t nTableID;
  std::int32_t general;  // ids 50, 100, 150
  std::int32_t summary;  // id 155
  std::int32_t periods;  // ids 200, 300
  std::int32_t tower;    // ids 400 to 403
  std::int32_t bss;      // id 420
};

const STableRow kTableRows[] = {
    {100, 4, 0, 12, 4, 17}, {101, 7, 0, 13, 7, 0}, {102, 10, 0, 15, 8, 0}, {103, 11, 0, 16, 9, 0},
    {104, 14, 0, 0, 0, 0},  {105, 0, 0, 0, 0, 18}, {107, 1, 1, 0, 0, 0},   {108, 0, 6, 0, 0, 0},
    {109, 0, 5, 0, 0, 0},   {110, 0, 0, 0, 0, 19}, {111, 3, 0, 0, 0, 0},   {115, 0, 0, 0, 0, 25},
    {120, 22, 0, 0, 0, 0},  {121, 23, 0, 0, 0, 0}, {122, 24, 0, 0, 0, 0},  {123, 26, 0, 0, 0, 0},
};

}  // namespace

// Definition 300 with image 1101 finds the row and takes its column member, Chosen(8): kind 8,
// type 0, flag set.
SReportGraphSelection GetReportGraphSelection(std::int32_t definitionID, std::uint64_t imageID) {
  for (const SGraphRow& row : kGraphRows) {
    if (row.nImageID != imageID) {
      continue;
    }
    if (IsOneOf(definitionID, {50, 100, 150, 155})) {
      return row.general;
    }
    if (IsOneOf(definitionID, {400, 401})) {
      return row.tower;
    }
    if (definitionID == 200) {
      return row.series;
    }
    if (definitionID == 300) {
      return row.column;
    }
    if (definitionID == 420) {
      return row.bss;
    }
    // The image is known but the definition has no column, as for 402 and 403; no later row could
    // match, so the search ends here.
    return {};
  }
  return {};
}

// Works like the graph lookup but yields a bare kind: definition 403 with table 102 gives 8, and
// definition 155 with table 101 gives 0.
std::int32_t GetReportTableKind(std::int32_t definitionID, std::uint64_t tableID) {
  for (const STableRow& row : kTableRows) {
    if (row.nTableID != tableID) {
      continue;
    }
    if (IsOneOf(definitionID, {50, 100, 150})) {
      return row.general;
    }
    if (definitionID == 155) {
      return row.summary;
    }
    if (IsOneOf(definitionID, {200, 300})) {
      return row.periods;
    }
    if (IsOneOf(definitionID, {400, 401, 402, 403})) {
      return row.tower;
    }
    if (definitionID == 420) {
      return row.bss;
    }
    return 0;
  }
  return 0;
}

// Names and kinds convert through the same table in both directions, so a kind found in it should
// be stored by this name to be read back by GetReportGraphKindFromName.
std::string GetReportGraphKindName(std::int32_t kind) { return NameIn(aeolyx_engine_lib::PlotKindNames, kind); }
std::string GetReportTableKindName(std::int32_t kind) { return NameIn(aeolyx_engine_lib::TableKindNames, kind); }
std::int32_t GetReportGraphKindFromName(const std::string& name) {
  return KindIn(aeolyx_engine_lib::PlotKindNames, name);
}
std::int32_t GetReportTableKindFromName(const std::string& name) {
  return KindIn(aeolyx_engine_lib::TableKindNames, name);
}

}  // namespace ui
