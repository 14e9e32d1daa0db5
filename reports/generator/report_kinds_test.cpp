/*
 * Pins the tables that tie a classic definition's ids to graph and table kinds, and the names
 * those kinds carry into picture and table names. Lookups run one way from a definition with an
 * image or table id to a kind, and both ways between a kind and its name. The later tests join
 * these tables to the lists of kinds and to the drawers and makers, so a kind that is listed
 * without a name of its own fails here. No workbook or generator is built; plain values are
 * compared.
 */
#include <gtest/gtest.h>

#include "engine/vocabulary/kinds/kind_names.h"
#include "reports/generator/report_graph_elements.h"
#include "reports/generator/report_kinds.h"
#include "reports/generator/report_table_elements.h"

namespace ui {
namespace {

// An image id has no meaning without its definition: 1000 selects kind 8 under definition 100,
// kind 5 under 300 and kind 19 under 420.
TEST(ReportKinds, ClassicImageIdsSelectTheirGraphByDefinition) {
  struct SCase {
    std::int32_t definition;
    std::uint64_t image;
    std::int32_t kind;
    std::int32_t type;
    bool chosen;
  };
  // No row has both a measurement type and the chosen flag, as the column is found in one way or
  // the other; kinds such as 10 and 19 ask for neither. The rows of kind 0 cover an unknown
  // definition (0), an id foreign to its definition (9999) and ids that select something
  // elsewhere: 1013 gives kind 11 under 401 but nothing under 402.
  const SCase cases[] = {
      {150, 1102, 2, 6, false}, {100, 1000, 8, 6, false}, {155, 1024, 10, 0, false}, {400, 1024, 0, 0, false},
      {401, 1013, 11, 3, false}, {402, 1013, 0, 0, false}, {403, 1000, 0, 0, false},  {200, 1101, 1, 5, false},
      {300, 1000, 5, 0, true},  {300, 1101, 8, 0, true},  {300, 1102, 6, 0, true},   {300, 1010, 0, 0, false},
      {420, 1000, 19, 0, false}, {420, 1005, 22, 0, false}, {420, 1025, 26, 0, false}, {50, 1202, 27, 6, false},
      {50, 1205, 30, 3, false}, {0, 1000, 0, 0, false},   {420, 9999, 0, 0, false},
  };
  for (const SCase& c : cases) {
    const SReportGraphSelection selection = GetReportGraphSelection(c.definition, c.image);
    EXPECT_EQ(selection.m_eGraphKind, c.kind) << c.definition << " " << c.image;
    EXPECT_EQ(selection.m_eColumnType, c.type) << c.definition << " " << c.image;
    EXPECT_EQ(selection.m_bUseChosenColumn, c.chosen) << c.definition << " " << c.image;
  }
}

TEST(ReportKinds, ClassicTableIdsSelectTheirTableByDefinition) {
  struct SCase {
    std::int32_t definition;
    std::uint64_t table;
    std::int32_t kind;
  };
  // Table id 100 gives kind 4, 12 or 17 under definitions 100, 300 and 420, and 0 under 155 and
  // the unknown 7.
  const SCase cases[] = {{100, 100, 4},  {155, 100, 0},  {155, 107, 1},  {200, 103, 16}, {300, 100, 12},
                         {403, 103, 9},  {420, 100, 17}, {420, 105, 18}, {420, 110, 19}, {420, 115, 25},
                         {100, 123, 26}, {150, 121, 23}, {420, 101, 0},  {7, 100, 0}};
  for (const SCase& c : cases) {
    EXPECT_EQ(GetReportTableKind(c.definition, c.table), c.kind) << c.definition << " " << c.table;
  }
}

TEST(ReportKinds, NamesAndTheirKinds) {
  EXPECT_EQ(GetReportGraphKindName(32), "Unknown");
  EXPECT_EQ(GetReportGraphKindName(2), "TIMESERIES_DAILY_MEANS");
  EXPECT_EQ(GetReportGraphKindFromName("CDF"), 6);
  // Letter case counts: another case is no name.
  EXPECT_EQ(GetReportGraphKindFromName("cdf"), 0);
  // The name is not trimmed, so a trailing blank makes it unknown.
  EXPECT_EQ(GetReportGraphKindFromName("CDF "), 0);
  EXPECT_EQ(GetReportTableKindFromName("DATASET_SUMMARY"), 4);
  EXPECT_EQ(GetReportTableKindFromName("dataset_summary"), 0);
  // The table's name is made from the definition and table id, through the kind they select: 100
  // with 123 is kind 26, 420 with 105 is kind 18.
  EXPECT_EQ(MakeReportTableName(100, 123), "Table_LTP_ANNUAL_MEAN_WIND_SPEED");
  EXPECT_EQ(MakeReportTableName(420, 105), "Table_EFFECTIVE_TI_BY_SPEED");
  // The picture's name takes the kind itself and adds the measurement type as a suffix: 6 gives
  // TMP, 3 gives HWS, and 0 adds nothing.
  EXPECT_EQ(MakeReportImageName(2, 6), "Graph_TIMESERIES_DAILY_MEANS_TMP");
  EXPECT_EQ(MakeReportImageName(27, 3), "Graph_MONTHLY_SELECTION_HWS");
  // An unnamed kind still gets a picture name, but the kind can't be told from it.
  EXPECT_EQ(MakeReportImageName(32, 3), "Graph_Unknown_HWS");
  EXPECT_EQ(MakeReportImageName(19, 0), "Graph_TURBULENCE_BY_SPEED");
  // Every named kind reads back to itself.
  for (const auto& entry : aeolyx_engine_lib::PlotKindNames.GetEntries()) {
    // This also keeps the names distinct: if two kinds shared one, the lookup could return only
    // one of them and the other would fail.
    EXPECT_EQ(GetReportGraphKindFromName(std::string(entry.name)), entry.value) << entry.name;
  }
  for (const auto& entry : aeolyx_engine_lib::TableKindNames.GetEntries()) {
    EXPECT_EQ(GetReportTableKindFromName(std::string(entry.name)), entry.value) << entry.name;
  }
}

// A kind a report draws or tabulates is named by its own name, never by
// the fallback's: its pictures and tables are filed under it and a newer
// definition selects it by it.
TEST(ReportKinds, EveryKindMadeHasItsName) {
  for (const std::int32_t kind : GetReportGraphKinds()) {
    // Kind 0 supplies the fallback's name, so the check holds even if that name is reworded.
    EXPECT_NE(GetReportGraphKindName(kind), GetReportGraphKindName(0)) << "graph kind " << kind;
    EXPECT_EQ(GetReportGraphKindFromName(GetReportGraphKindName(kind)), kind) << kind;
  }
  for (const std::int32_t kind : GetReportTableKinds()) {
    EXPECT_NE(GetReportTableKindName(kind), GetReportTableKindName(0)) << "table kind " << kind;
    EXPECT_EQ(GetReportTableKindFromName(GetReportTableKindName(kind)), kind) << kind;
  }
}

TEST(ReportKinds, KindsWithoutContentDrawAndTabulateNothing) {
  // Asked as for a classic definition, the wider case, so these kinds have no drawer even there.
  for (const std::int32_t kind : {0, 15, 18, 32}) {
    EXPECT_EQ(FindReportGraphDrawer(kind, true), nullptr) << kind;
  }
  for (const std::int32_t kind : {0, 2, 8, 9, 20, 21, 29}) {
    EXPECT_EQ(FindReportTableMaker(kind), nullptr) << kind;
  }
  EXPECT_NE(FindReportGraphDrawer(19, false), nullptr);
  // The long-term kinds draw only for classic definitions.
  EXPECT_EQ(FindReportGraphDrawer(30, false), nullptr);
  EXPECT_EQ(FindReportGraphDrawer(27, false), nullptr);
  EXPECT_NE(FindReportGraphDrawer(27, true), nullptr);
  EXPECT_NE(FindReportGraphDrawer(31, true), nullptr);
  EXPECT_NE(FindReportTableMaker(17), nullptr);
}

}  // namespace
}  // namespace ui
