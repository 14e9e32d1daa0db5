// The correlation matrix of every mean speed (and direction) column across
// the active datasets, with the distances between their sites.
#include "engine/analysis/statistics/correlation/correlation_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

// Goes through the write accessor, which takes a write key, because the tests change metadata of a
// frame the workbook already holds.
void PlaceAt(CDataFrame& frame, double latitude, double longitude) {
  frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(latitude, longitude);
}

// Mast: speeds W and W2 = 2W + 1 and a vane; Site: a speed L near W with a
// gap every tenth step and a vane that crosses north against the mast's.
class CorrelationMatrix : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& mast = *testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 50).m_pDataFrame;
    CDataFrame& site = *testing::AddDataset(m_workbook, "Site", "2020-01-01T00:00:00Z", 50).m_pDataFrame;
    // The two sites share a longitude and lie one degree of latitude apart, so their distance is a
    // plain arc along a meridian: 6371 km times pi / 180, about 111.19 km.
    PlaceAt(mast, 50.0, 8.0);
    PlaceAt(site, 51.0, 8.0);
    Floats w;
    Floats w2;
    Floats l;
    Floats mastVane;
    Floats siteVane;
    for (int i = 0; i < 50; ++i) {
      w.push_back(static_cast<float>(5 + i % 7));
      w2.push_back(2.0f * w.back() + 1.0f);
      // Steps 3, 13, 23, 33 and 43 are missing, which leaves 45 of 50 values. Elsewhere L is W
      // plus an offset between -1 and 1, enough to hold the R2 with W below 1.
      l.push_back(i % 10 == 3 ? MissingValue : w.back() + static_cast<float>((i * 3) % 5 - 2) * 0.5f);
      mastVane.push_back(static_cast<float>((i * 37) % 360));
      // A constant turn of 2 degrees, reduced modulo 360 so that the vane keeps to the range 0 up
      // to 360.
      siteVane.push_back(std::fmod(mastVane.back() + 2.0f, 360.0f));
    }
    // Each assignment replaces the column's whole value vector, so the lists need one entry for
    // each of the 50 steps.
    testing::AddColumn(mast, "W", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey()) = w;
    testing::AddColumn(mast, "W2", 3, 1, 60.0f).GetValuesForWriting(TestWriteKey()) = w2;
    testing::AddColumn(mast, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = mastVane;
    testing::AddColumn(site, "L", 3, 1, 100.0f).GetValuesForWriting(TestWriteKey()) = l;
    testing::AddColumn(site, "D", 5, 1, 100.0f).GetValuesForWriting(TestWriteKey()) = siteVane;
  }

  CWorkbook m_workbook;
  const TriKey m_kW{"Mast", "", "W"};
  const TriKey m_kW2{"Mast", "", "W2"};
  const TriKey m_kL{"Site", "", "L"};
};

TEST_F(CorrelationMatrix, EveryOrderedPairWithItsDistance) {
  CVizadivaCorrelationMatrix unit;
  // The key {3, 1} picks the three speeds and leaves out both vanes. Three columns give 3 x 3 = 9
  // ordered pairs, each column with itself included.
  ASSERT_TRUE(unit.Generate(m_workbook, {3, 1}, CFilterCriteria(m_workbook)));
  ASSERT_EQ(unit.m_aColumns.size(), 3u);
  EXPECT_EQ(unit.m_lEntries.size(), 9u);
  EXPECT_EQ(unit.m_lDatasets.size(), 2u);
  const double degreeKm = 6371.0 * 0.01745329252;
  // A pair counts the steps at which both columns have a value: 50 within the mast, 45 as soon as
  // L takes part, even against itself. W2 is linear in W, hence an R2 of 1, and swapping row and
  // column changes neither R2 nor distance.
  const struct {
    TriKey m_kRow;
    TriKey m_kColumn;
    std::uint64_t m_iCount;
    float m_fRSquared;
    float m_fDistance;
  } expected[] = {
      {m_kW, m_kW, 50, 1.0f, 0.0f},
      {m_kW, m_kW2, 50, 1.0f, 0.0f},
      // From R (testdata/crosscheck/correlation_matrix.R).
      {m_kW, m_kL, 45, 0.906918954f, static_cast<float>(degreeKm)},
      {m_kL, m_kW, 45, 0.906918954f, static_cast<float>(degreeKm)},
      {m_kL, m_kL, 45, 1.0f, 0.0f},
  };
  for (const auto& e : expected) {
    const auto entry = std::find_if(unit.m_lEntries.begin(), unit.m_lEntries.end(), [&](const auto& candidate) {
      return candidate.m_kRow == e.m_kRow && candidate.m_kColumn == e.m_kColumn;
    });
    ASSERT_NE(entry, unit.m_lEntries.end()) << e.m_kRow.m_sColumnID << e.m_kColumn.m_sColumnID;
    EXPECT_EQ(entry->m_RSquared.m_iCount, e.m_iCount) << e.m_kRow.m_sColumnID << e.m_kColumn.m_sColumnID;
    EXPECT_NEAR(entry->m_RSquared.m_fRSquared, e.m_fRSquared, 1e-5f) << e.m_kRow.m_sColumnID << e.m_kColumn.m_sColumnID;
    // The tolerance is a thousandth of a degree's arc, about 0.11 km, for the zero distances as
    // well.
    EXPECT_NEAR(entry->m_fDistanceKm, e.m_fDistance, 1e-3f * degreeKm);
  }
  // Compares addresses: FindEntry points into the unit's own entries rather than at a copy. The
  // third entry being (W, L) also fixes the order, with the row held while the columns run through
  // W, W2 and L.
  EXPECT_EQ(unit.FindEntry(m_kW, m_kL), &std::next(unit.m_lEntries.begin(), 2)->m_RSquared);
  // The mast's vane exists in the workbook but is no {3, 1} column, so a lookup gives null and
  // callers have to check for it.
  EXPECT_EQ(unit.FindEntry(m_kW, TriKey("Mast", "", "D")), nullptr);
  EXPECT_EQ(unit.GetColumnLabel(m_kL), unit.m_aColumns[2].m_sLabel);

  // The plot's pairs: keys not in the matrix and repeats dropped.
  const std::vector<TriKey> chosen{m_kL, TriKey("Mast", "", "D"), m_kW, m_kL, m_kW2};
  // The order is that of the choice, L first, not that of the matrix; the second L is dropped.
  EXPECT_EQ(unit.GetMatrixColumns(chosen), (std::vector<TriKey>{m_kL, m_kW, m_kW2}));
  // Each column is paired with the ones after it, so three columns give three pairs, with no pair
  // of a column with itself and none in both orders.
  EXPECT_EQ(unit.GetKeyPairs(chosen),
            (std::vector<std::vector<TriKey>>{{m_kL, m_kW}, {m_kL, m_kW2}, {m_kW, m_kW2}}));
  Floats distances;
  Floats rSquared;
  unit.GetRSquaredVersusDistance(chosen, 0, distances, rSquared);
  EXPECT_EQ(distances.size(), 3u);
  // A minimum of 46 pairs drops both pairs with L, which have 45. The same vectors are passed
  // again, so a size of 1 also shows that a call replaces their contents instead of appending.
  unit.GetRSquaredVersusDistance(chosen, 46, distances, rSquared);
  ASSERT_EQ(distances.size(), 1u);  // only the mast's own pair has 50 steps
  EXPECT_EQ(distances[0], 0.0f);

  // Groups are runs of neighbouring keys from one dataset. The last W comes after L and opens a
  // second Mast group instead of raising the first to 3, and the repeated key is kept here.
  const auto groups = unit.GetDatasetGroups({m_kW, m_kW2, m_kL, m_kW});
  const std::vector<std::pair<std::string, std::int64_t>> runs(groups.begin(), groups.end());
  EXPECT_EQ(runs, (std::vector<std::pair<std::string, std::int64_t>>{
                      {unit.GetDatasetNickname("Mast"), 2}, {unit.GetDatasetNickname("Site"), 1},
                      {unit.GetDatasetNickname("Mast"), 1}}));
  EXPECT_TRUE(unit.GetDatasetGroups({}).empty());
}

// A site never located has no distance to any site, itself included: not
// the distance to 0, 0; its pairs stay in the matrix and leave the
// distance plot.
TEST_F(CorrelationMatrix, ASiteNeverLocatedHasNoDistance) {
  // A default location takes the place of the coordinates set in SetUp; it has to happen before
  // Generate, which works out the distances.
  m_workbook.GetDataset("Site")->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_location = CLocation();
  CVizadivaCorrelationMatrix unit;
  ASSERT_TRUE(unit.Generate(m_workbook, {3, 1}, CFilterCriteria(m_workbook)));
  ASSERT_EQ(unit.m_lEntries.size(), 9u);
  for (const SCorrelationMatrixEntry& entry : unit.m_lEntries) {
    // Five of the nine entries involve L, the pair of L with itself among them, and must be NaN.
    // The comparison below also requires the other four to have a distance.
    const bool site = entry.m_kRow.m_sDatasetID == "Site" || entry.m_kColumn.m_sDatasetID == "Site";
    EXPECT_EQ(std::isnan(entry.m_fDistanceKm), site) << entry.m_sRowLabel << ", " << entry.m_sColumnLabel;
  }
  EXPECT_NE(unit.FindEntry(m_kW, m_kL), nullptr);
  Floats distances;
  Floats rSquared;
  unit.GetRSquaredVersusDistance({m_kW, m_kW2, m_kL}, 0, distances, rSquared);
  EXPECT_EQ(distances, Floats{0.0f});  // the mast's own pair
  // Both lists stay the same length, since a pair without a distance leaves its R2 out too.
  EXPECT_EQ(rSquared.size(), 1u);
}

TEST_F(CorrelationMatrix, VanesCorrelateAcrossNorth) {
  CVizadivaCorrelationMatrix unit;
  ASSERT_TRUE(unit.Generate(m_workbook, {5, 1}, CFilterCriteria(m_workbook)));
  const CRSquared* vanes = unit.FindEntry(TriKey("Mast", "", "D"), TriKey("Site", "", "D"));
  ASSERT_NE(vanes, nullptr);
  // Neither vane has a gap, so all 50 steps count, and a constant offset between directions leaves
  // the R2 close to 1.
  EXPECT_EQ(vanes->m_iCount, 50u);
  EXPECT_GT(vanes->m_fRSquared, 0.99f);
}

// The pairs computed side by side give the entries of one thread, in the
// same order and bit for bit, for speeds and for vanes.
TEST_F(CorrelationMatrix, EveryCoreGivesTheOneThreadEntries) {
  for (const STypeSubtypeKey type : {STypeSubtypeKey{3, 1}, STypeSubtypeKey{5, 1}}) {
    CVizadivaCorrelationMatrix parallel;
    ASSERT_TRUE(parallel.Generate(m_workbook, type, CFilterCriteria(m_workbook)));
    CVizadivaCorrelationMatrix serial;
    {
      // The guard lives only in this block, so it governs the serial run alone; the parallel
      // matrix above was generated without it.
      const utilities::CPiecesStayOnThisThread oneThread;
      ASSERT_TRUE(serial.Generate(m_workbook, type, CFilterCriteria(m_workbook)));
    }
    // Has to stop the test on a mismatch, because the loop advances a second iterator that has no
    // end check of its own.
    ASSERT_EQ(parallel.m_lEntries.size(), serial.m_lEntries.size());
    auto a = parallel.m_lEntries.begin();
    for (const SCorrelationMatrixEntry& b : serial.m_lEntries) {
      EXPECT_TRUE(a->m_kRow == b.m_kRow && a->m_kColumn == b.m_kColumn) << b.m_sRowLabel << b.m_sColumnLabel;
      EXPECT_EQ(a->m_RSquared.m_iCount, b.m_RSquared.m_iCount) << b.m_sRowLabel << b.m_sColumnLabel;
      // Exact equality on floats is intended: a sum whose order depended on the threads could
      // differ in the last bits.
      EXPECT_EQ(a->m_RSquared.m_fRSquared, b.m_RSquared.m_fRSquared) << b.m_sRowLabel << b.m_sColumnLabel;
      ++a;
    }
  }
}

TEST_F(CorrelationMatrix, NothingToCorrelate) {
  CVizadivaCorrelationMatrix unit;
  // No column has the type {6, 1}, so Generate returns false with no entries.
  EXPECT_FALSE(unit.Generate(m_workbook, {6, 1}, CFilterCriteria(m_workbook)));
  EXPECT_EQ(unit.m_lDatasets.size(), 2u);  // kept for the window's headings
  EXPECT_TRUE(unit.m_lEntries.empty());
  for (auto& dataset : m_workbook.m_apDatasets) {
    dataset->m_bActive = false;
  }
  // The unit is used again on purpose: with each dataset inactive, the two datasets listed by the
  // previous call must be gone.
  EXPECT_FALSE(unit.Generate(m_workbook, {3, 1}, CFilterCriteria(m_workbook)));
  EXPECT_TRUE(unit.m_lDatasets.empty());
  CWorkbook empty;
  EXPECT_FALSE(unit.Generate(empty, {3, 1}, CFilterCriteria(empty)));
}

}  // namespace
}  // namespace aeolyx_engine_lib
