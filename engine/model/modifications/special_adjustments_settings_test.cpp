/*
 * Checks the settings' defaults, their binary record, the section texts and the sections that the
 * frame query offers as candidates for each adjustment. The record tests go through the Save and
 * Load helpers, which turn settings into a byte string and back, so a test can alter the bytes in
 * between. The candidate tests build a small frame with linked columns and calibration events, and
 * then count the sections that come back.
 */
#include "engine/model/modifications/special_adjustments_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <memory>
#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;
using Section = CModSettingsSpecialAdjustments::CColumnSection;

std::string Save(const CModSettingsSpecialAdjustments& settings) {
  std::ostringstream os;
  {
    cereal::BinaryOutputArchive ar(os);
    settings.save(ar);
  }
  return os.str();
}

// Overwrites the settings passed in, so a test can load over an object that already holds other
// values.
void Load(const std::string& bytes, CModSettingsSpecialAdjustments& settings) {
  std::istringstream is(bytes);
  cereal::BinaryInputArchive ar(is);
  settings.load(ar);
}

// The kind is compared with the plain number 0 because that code is what goes into stored records.
TEST(SpecialAdjustments, Defaults) {
  const CModSettingsSpecialAdjustments settings;
  EXPECT_EQ(settings.GetKind(), MOD_KIND_SPECIAL_ADJUSTMENTS);
  EXPECT_EQ(settings.m_iAdjustmentKind, 0);
  EXPECT_TRUE(settings.m_aSections.empty());
  EXPECT_FALSE(settings.m_bReserved);
  EXPECT_TRUE(settings.m_sReserved.empty());
  EXPECT_EQ(CModSettingsSpecialAdjustments::GetAdjustmentKindName(1), "RM Young SD Adjustment");
}

TEST(SpecialAdjustments, RecordRoundTripAndResize) {
  CModSettingsSpecialAdjustments two;
  two.m_idDataset = "D";
  two.m_iAdjustmentKind = 1;
  two.m_aSections = {Section("WS80", CDateRange(T("2020-01-01T00:00"), T("2020-02-01T00:00"))),
                     Section("WS60", CDateRange())};
  two.m_aSections[1].m_sNote = "kept";
  two.m_bReserved = true;
  two.m_sReserved = "r";
  CModSettingsSpecialAdjustments five;
  // The target starts with more sections than the record holds, which shows that loading shrinks
  // the list from five to two instead of appending or keeping the surplus.
  five.m_aSections.resize(5, Section("X", CDateRange()));
  Load(Save(two), five);
  EXPECT_EQ(five.m_aSections.size(), 2u);
  EXPECT_TRUE(five.IsEqualTo(two));
  EXPECT_TRUE(CModSettingsSpecialAdjustments(two).IsEqualTo(two));
  // The note has no effect on the section's description, yet it counts in the comparison, so
  // changing it alone must make the settings unequal.
  five.m_aSections[1].m_sNote = "changed";
  EXPECT_FALSE(five.IsEqualTo(two));
}

TEST(SpecialAdjustments, NewerSchemaIsRefused) {
  std::string bytes = Save(CModSettingsSpecialAdjustments());
  // The schema is the first item that save writes, so it occupies the first two bytes. Cereal's
  // binary archive uses the machine's byte order, which puts the low byte first on a little-endian
  // machine; 10 thus becomes 11.
  bytes[0] = 11;  // the schema's low byte
  CModSettingsSpecialAdjustments settings;
  EXPECT_THROW(Load(bytes, settings), callbacks::general_exception);
}

TEST(SpecialAdjustments, SectionDescriptions) {
  CDataFrame frame;
  // 144 steps of ten minutes make one full day, so the twelve-hour range used below differs from
  // the frame's range and has to appear in the text.
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 144);
  const std::string label = AddColumn(frame, "WS80", 3, 1, 80.0f).GetLabel(false);
  EXPECT_EQ(Section("WS80", frame.GetDateRange()).GetDescription(frame), label);
  const CDateRange part(T("2020-01-01T00:00"), T("2020-01-01T12:00"));
  const std::string rangeText = date_time_functions::GetTimeSpanText(part, true, false, false);
  EXPECT_EQ(Section("WS80", part).GetDescription(frame), label + ", " + rangeText);
  EXPECT_EQ(Section("gone", part).GetDescription(frame), ", " + rangeText);
}

TEST(SpecialAdjustments, CandidateSectionsFollowCalibrationPeriods) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 6);
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  // This second speed column gets no link to a turbulence intensity, so it must not appear among
  // the candidates; only the linked one counts.
  AddColumn(frame, "WS2", 3, 1, 60.0f);
  CDataColumn& ti = AddColumn(frame, "TI", 10, 1, 80.0f);
  // The reference to the speed column is still used after further columns were added, so the test
  // relies on AddColumn leaving earlier references valid.
  testing::Link(speed, ti, LINK_TO_TI);
  CCalibrationEvent event;
  speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, T("2020-01-01T00:00"));
  const auto sections = CDataFrameQuery(&frame).GetSectionsForTIAdjustment();
  ASSERT_EQ(sections.size(), 1u);
  EXPECT_EQ(sections[0].m_idColumn, "WS");
  EXPECT_TRUE(CDataFrameQuery(&frame).GetSectionsForSDAdjustment().empty());  // no direction column
}

// Which speeds the two adjustments offer, per calibration period: a TI
// link of either kind for both, and for RM Young a vane with its spread
// less than 0.1 m from the anemometer.
TEST(SpecialAdjustments, CandidatesByLinkPeriodAndVaneHeight) {
  struct SCase {
    const char* szName;
    std::int32_t iLink;     // to the TI column; 0 none
    int nPeriods;
    float fVaneHeight;      // negative: no vane
    bool bVaneSpread;
    std::size_t nTI;
    std::size_t nSD;
  };
  // The third row has a usable vane and spread but no intensity link and expects nothing for
  // either kind, which shows that the RM Young candidates depend on that link too.
  const SCase cases[] = {
      {"measured TI", LINK_TO_TI, 1, -1.0f, false, 1, 0},
      {"calculated TI", LINK_TO_CALCULATED_TI, 1, -1.0f, false, 1, 0},
      {"no TI", 0, 1, 80.05f, true, 0, 0},
      {"two calibration periods", LINK_TO_TI, 2, -1.0f, false, 2, 0},
      {"a vane 0.05 m off with its spread", LINK_TO_TI, 2, 80.05f, true, 2, 2},
      {"a vane 0.05 m off without its spread", LINK_TO_TI, 1, 80.05f, false, 1, 0},
      {"a vane 0.3 m off", LINK_TO_TI, 1, 80.3f, true, 1, 0},
  };
  for (const SCase& c : cases) {
    // Names the row in a failure message; the checks below do not stop the loop, so the other rows
    // still run.
    SCOPED_TRACE(c.szName);
    CDataFrame frame;
    testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 12);
    CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
    CDataColumn& ti = AddColumn(frame, "TI", 10, 1, 80.0f);
    if (c.iLink != 0) {
      testing::Link(speed, ti, c.iLink);
    }
    auto& events = speed.GetOwnCalibrationEventsForWriting(TestWriteKey());
    events.AddEvent(CCalibrationEvent(), T("2020-01-01T00:00"));
    if (c.nPeriods == 2) {
      CCalibrationEvent replaced;
      replaced.m_fScale = 0.75f;
      // Twelve ten-minute steps span two hours, so this event starts the second period halfway
      // through, and each linked speed column is expected once per period.
      events.AddEvent(replaced, T("2020-01-01T01:00"));
    }
    if (c.fVaneHeight >= 0.0f) {
      CDataColumn& vane = AddColumn(frame, "WD", 5, 1, c.fVaneHeight);
      if (c.bVaneSpread) {
        // The spread is a column of the vane's own type with subtype 2, tied to the vane by the
        // statistic link and not to the speed column.
        testing::Link(vane, AddColumn(frame, "WDSD", 5, 2, c.fVaneHeight), LINK_TO_STATISTIC);
      }
    }
    EXPECT_EQ(CDataFrameQuery(&frame).GetSectionsForTIAdjustment().size(), c.nTI);
    EXPECT_EQ(CDataFrameQuery(&frame).GetSectionsForSDAdjustment().size(), c.nSD);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
