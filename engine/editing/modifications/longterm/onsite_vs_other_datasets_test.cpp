#include "engine/editing/modifications/longterm/onsite_vs_other_datasets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/statistics/weibull_distribution.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// Ten hourly days of onsite data at 0°N 0°E whose speed is twice the
// speed of candidate M (at 0°N 1°E) plus 1; M's second anemometer reads 1
// m/s more than its first. M's vane turns through the circle but for its
// north-west (a vane round the whole of it evenly has no mean direction),
// the onsite one through its eastern half. Candidate N, at 1°N 0°E, has
// only a speed and measured a year later.
class OnsiteVsOthers : public ::testing::Test {
 protected:
  static constexpr std::size_t kHours = 10 * 24;

  void SetUp() override {
    CDataFrame& onsite = AddFrame("A", "2020-05-01T00:00:00Z", 0.0, 0.0);
    CDataFrame& m = AddFrame("M", "2020-05-01T00:00:00Z", 0.0, 1.0);
    CDataFrame& n = AddFrame("N", "2021-05-01T00:00:00Z", 1.0, 0.0);
    std::vector<float>& y = AddColumn(onsite, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& onsiteVane = AddColumn(onsite, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& x = AddColumn(m, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& x2 = AddColumn(m, "WS2", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& vane = AddColumn(m, "WD", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey());
    std::vector<float>& other = AddColumn(n, "WS", 3, 1, 80.0f).GetValuesForWriting(TestWriteKey());
    for (std::size_t i = 0; i < kHours; ++i) {
      x[i] = 3.0f + static_cast<float>(i % 5);
      x2[i] = x[i] + 1.0f;
      y[i] = 2.0f * x[i] + 1.0f;
      other[i] = 5.0f;
      vane[i] = static_cast<float>(i * 30 % 330);
      onsiteVane[i] = static_cast<float>(i * 30 % 180);
    }
    m_pAdjustment = &testing::AddAdjustment(m_workbook, "A", "M");
    m_pAdjustment->SetTimeStepOfComparison(60);
  }

  CDataFrame& AddFrame(const char* id, const char* start, double latitude, double longitude) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, nullptr, 0).m_pDataFrame;
    testing::SetGrid(frame, start, kMicrosecondsPerHour, kHours);
    frame.GetMetadataForWriting(TestWriteKey()).m_location.SetLatitudeLongitude(latitude, longitude);
    return frame;
  }

  CWorkbook m_workbook;
  CLongTermAdjustment* m_pAdjustment = nullptr;
};

// Candidates in workbook order with distance and bearing by hand (one
// degree of a 6371 km sphere), the regression of the onsite speed on the
// candidate's, and no uncertainty without concurrent data. The current
// reference is read through the adjustment's chosen column.
TEST_F(OnsiteVsOthers, EachCandidateAgainstTheOnsiteDataset) {
  m_workbook.SetLongTermReferenceDatasets({"A", "M", "N"}, true);
  const struct {
    const char* m_sReferenceColumn;
    float m_fIntercept;
  } cases[] = {{"", 1.0f}, {"WS2", -1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sReferenceColumn);
    m_pAdjustment->SetReferenceSpeedColumnID(c.m_sReferenceColumn);
    const CVizadivaOnsiteVsAllOtherDatasets unit(*m_pAdjustment, false, {});
    ASSERT_EQ(unit.m_aCandidates.size(), 2u);
    const SReferenceCandidateResults& m = unit.m_aCandidates[0];
    const SReferenceCandidateResults& n = unit.m_aCandidates[1];
    EXPECT_EQ(m.m_idDataset, "M");
    EXPECT_EQ(n.m_idDataset, "N");
    EXPECT_NEAR(m.m_fDistanceKm, 111.1949f, 1e-3f);
    EXPECT_NEAR(m.m_fAzimuth, 90.0f, 1e-3f);
    EXPECT_NEAR(n.m_fDistanceKm, 111.1949f, 1e-3f);
    EXPECT_NEAR(n.m_fAzimuth, 0.0f, 1e-3f);
    EXPECT_EQ(m.m_regressionLLS.m_iCount, kHours);
    EXPECT_NEAR(m.m_regressionLLS.m_fSlope, 2.0f, 1e-4f);
    EXPECT_NEAR(m.m_regressionLLS.m_fIntercept, c.m_fIntercept, 1e-4f);
    EXPECT_NEAR(m.m_regressionLLS.m_fR2, 1.0f, 1e-5f);
    EXPECT_NEAR(m.m_regressionOrthogonal.m_fSlope, 2.0f, 1e-4f);
    EXPECT_EQ(m.m_rsqDirection.m_iCount, kHours);
    EXPECT_NEAR(m.m_fPredictedOnsiteMoMM,
                m.m_statsLongTerm.GetMoMM(true) * m.m_regressionLLS.m_fSlope + m.m_regressionLLS.m_fIntercept, 1e-4f);
    EXPECT_EQ(n.m_regressionLLS.m_iCount, 0u);
    EXPECT_EQ(n.m_fUncertainty, -100.0f);
    EXPECT_EQ(n.m_rsqDirection.m_iCount, 0u);
    // A year apart: no line to predict by and no concurrent direction, so
    // no figure (where 0 would read as a measured onsite speed).
    EXPECT_TRUE(std::isnan(n.m_fPredictedOnsiteMoMM));
    EXPECT_FALSE(n.m_ofOnsiteMoMMChange.has_value());
    EXPECT_TRUE(std::isnan(n.m_fMeanDirection));
    EXPECT_TRUE(m.m_ofOnsiteMoMMChange.has_value());
    EXPECT_TRUE(std::isfinite(m.m_fMeanDirection));
    // Ten days are no two years: no variability between years, nor then
    // an uncertainty proportional to it, which would read as a certain 0.
    EXPECT_TRUE(std::isnan(m.m_fInterAnnualVariability));
    EXPECT_EQ(m.m_fUncertainty, -100.0f);
  }
  EXPECT_EQ(CVizadivaOnsiteVsAllOtherDatasets(*m_pAdjustment, false, {}).m_statsOnsite.m_nCount, kHours);
}

TEST_F(OnsiteVsOthers, NoCandidatesLeaveBothUnitsEmpty) {
  m_workbook.SetLongTermReferenceDatasets({"A"}, true);
  const CVizadivaOnsiteVsAllOtherDatasets unit(*m_pAdjustment, false, {});
  EXPECT_TRUE(unit.m_aCandidates.empty());
  EXPECT_EQ(unit.m_statsOnsite.m_nCount, 0u);
  const CVizadivaOnsiteVsAllOtherDatasetsExtra extra(*m_pAdjustment, 12, false, {});
  EXPECT_TRUE(extra.m_aCandidates.empty());
  EXPECT_EQ(extra.m_onsite.m_statsSpeed.m_nCount, 0u);
}

// Every row carries the adjustment's own regression; a candidate without
// a vane gets no wind-rose difference, and the onsite record no
// difference at all (none is made, where -1 would read as one). The
// figures keep the unit until another number of sectors is asked for.
TEST_F(OnsiteVsOthers, ExtraRowsAndTheirHolder) {
  m_workbook.SetLongTermReferenceDatasets({"M", "N"}, true);
  CFascinatingDataAS& figures = m_pAdjustment->GetFigures(false);
  const CVizadivaOnsiteVsAllOtherDatasetsExtra& extra = figures.GetOnsiteVsAllOtherDatasetsExtra(*m_pAdjustment, 12);
  ASSERT_EQ(extra.m_aCandidates.size(), 2u);
  const SReferenceCandidateExtraResults& m = extra.m_aCandidates[0];
  const SReferenceCandidateExtraResults& n = extra.m_aCandidates[1];
  EXPECT_EQ(m.m_regressionLLS.m_iCount, kHours);
  EXPECT_TRUE(n.m_regressionLLS.IsEqual(m.m_regressionLLS));
  EXPECT_FALSE(extra.m_onsite.m_ofWindRoseDifference.has_value());
  EXPECT_FALSE(extra.m_onsite.m_ofWeibullADifference.has_value());
  EXPECT_FALSE(extra.m_onsite.m_ofWeibullKDifference.has_value());
  EXPECT_EQ(m.m_frequencyBySector.GetSectors().size(), 12u);
  ASSERT_TRUE(m.m_ofWindRoseDifference.has_value());
  EXPECT_GT(*m.m_ofWindRoseDifference, 0.0f);
  EXPECT_FALSE(n.m_ofWindRoseDifference.has_value());
  // Each parameter in percent of the onsite one.
  const CWeibullDistribution& onsiteFit = extra.m_onsite.m_statsSpeed.m_Weibull;
  ASSERT_TRUE(onsiteFit.IsFitted());
  ASSERT_TRUE(m.m_statsSpeed.m_Weibull.IsFitted());
  ASSERT_TRUE(m.m_ofWeibullADifference.has_value());
  ASSERT_TRUE(m.m_ofWeibullKDifference.has_value());
  EXPECT_NEAR(*m.m_ofWeibullADifference, 100.0 * (m.m_statsSpeed.m_Weibull.m_fA / onsiteFit.m_fA - 1.0), 1e-3);
  EXPECT_NEAR(*m.m_ofWeibullKDifference, 100.0 * (m.m_statsSpeed.m_Weibull.m_fK / onsiteFit.m_fK - 1.0), 1e-3);
  // Of a speed no method fits, none.
  EXPECT_EQ(n.m_ofWeibullADifference.has_value(), n.m_statsSpeed.m_Weibull.IsFitted());
  EXPECT_EQ(n.m_ofWeibullKDifference.has_value(), n.m_statsSpeed.m_Weibull.IsFitted());
  EXPECT_EQ(&m_pAdjustment->GetOnsiteVsAllOtherDatasetsExtra(12, false), &extra);
  const CVizadivaOnsiteVsAllOtherDatasetsExtra& sixteen = figures.GetOnsiteVsAllOtherDatasetsExtra(*m_pAdjustment, 16);
  EXPECT_EQ(sixteen.m_onsite.m_frequencyBySector.GetSectors().size(), 16u);
  const CVizadivaOnsiteVsAllOtherDatasets* primary = &figures.GetOnsiteVsAllOtherDatasets(*m_pAdjustment);
  EXPECT_EQ(&figures.GetOnsiteVsAllOtherDatasets(*m_pAdjustment), primary);
  m_pAdjustment->DeleteVizadivasComparingToAllOtherCandidates();
  EXPECT_EQ(figures.GetOnsiteVsAllOtherDatasets(*m_pAdjustment).m_aCandidates.size(), 2u);
}

// A receiver with an open log that keeps each entry as it is written.
class CLogEntries final : public callbacks::ICallbackReceiver {
 public:
  explicit CLogEntries(const std::filesystem::path& path) { OpenLogFile(path.u16string(), false); }
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void WriteToLog(const std::string& text) override {
    m_asEntries.push_back(text);
    ICallbackReceiver::WriteToLog(text);
  }

  std::vector<std::string> m_asEntries;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

// The computer's zone for the test's length.
class CTimeZoneForTest {
 public:
  explicit CTimeZoneForTest(const char* zone) {
    const char* old = std::getenv("TZ");
    m_bHadZone = old != nullptr;
    m_sOld = old != nullptr ? old : "";
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~CTimeZoneForTest() {
    if (m_bHadZone) {
      ::setenv("TZ", m_sOld.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  bool m_bHadZone = false;
  std::string m_sOld;
};

// The UTC wall clock of the seconds shifted by the hours, as
// "YYYY-MM-DD HH:MM:SS".
std::string WallClock(std::time_t seconds, int hours) {
  const std::time_t shifted = seconds + hours * 3600;
  std::tm fields{};
  gmtime_r(&shifted, &fields);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  return text;
}

// The log, in a zone three hours east of UTC: its header stamped with the
// local time and offset, the current reference, then one entry per
// candidate with its period of record and the concurrent steps; the log is
// closed at the end. N, a year later, has no concurrent steps.
TEST_F(OnsiteVsOthers, TheLogTellsEachCandidate) {
  m_workbook.SetLongTermReferenceDatasets({"M", "N"}, true);
  for (const auto& [id, name] : {std::pair{"M", "Mast M"}, std::pair{"N", "Mast N"}}) {
    m_workbook.GetDataset(id)->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = name;
  }
  const CTimeZoneForTest zone("AEO-3");
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("onsite_vs_others_" + std::to_string(::getpid()) + ".log");
  // The header is stamped as the log opens, with the receiver.
  const std::time_t before = std::time(nullptr);
  const auto receiver = std::make_shared<CLogEntries>(path);
  ASSERT_TRUE(receiver->HasLogFile());
  const CVizadivaOnsiteVsAllOtherDatasets unit(*m_pAdjustment, false, receiver);
  const std::time_t after = std::time(nullptr);
  std::filesystem::remove(path);
  EXPECT_FALSE(receiver->HasLogFile());
  const std::vector<std::string>& log = receiver->m_asEntries;
  ASSERT_EQ(log.size(), 4u);
  bool stamped = false;
  for (std::time_t t = before; t <= after; ++t) {
    stamped = stamped || log[0] == "\nLog file " + WallClock(t, 3) + "+03:00 " + std::string(48, '-') + "\n";
  }
  EXPECT_TRUE(stamped) << log[0];
  EXPECT_EQ(log[1], "Current reference dataset: 'Mast M'\n");
  EXPECT_EQ(log[2],
            "Reference candidate 'Mast M'\n"
            "  reference POR=2020-05-01 00:00 to 2020-05-10 24:00'\n"
            "  drConcurrentDisplayed = 2020-05-01 00:00 to 2020-05-10 24:00\n"
            "  concurrent=1 segment: 2020-05-01T00:00 to 2020-05-11T00:00'\n");
  EXPECT_EQ(log[3],
            "Reference candidate 'Mast N'\n"
            "  reference POR=2021-05-01 00:00 to 2021-05-10 24:00'\n"
            "  drConcurrentDisplayed = <invalid time span>\n"
            "  concurrent=[empty]'\n");
}

}  // namespace
}  // namespace aeolyx_engine_lib
