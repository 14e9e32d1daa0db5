// Special adjustments, tower-distortion corrections and calibration
// changes in words, over a small frame: sections that cover the whole
// period or part of it, pair heights in ascending order, and calibration
// periods added, changed, removed, or changed only where no text looks.
#include "engine/history/correction_texts.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::At;
using testing::Range;

// Three pairs of anemometer columns at 80, 40 and 60 m, so that a text in ascending order cannot
// come from the stored order by chance, and two more columns for the special adjustments.
class CorrectionTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // 144 steps of ten minutes make exactly one day, 2020-01-01, against which a section counts as
    // whole or partial.
    testing::SetGrid(m_frame, "2020-01-01T00:00", testing::kTenMinutes, 144);
    // The first element is spelled out as std::pair to give the braced ones after it their type.
    for (const auto& [id, height] : {std::pair{"P80", 80.0f}, {"C80", 80.0f}, {"P40", 40.0f}, {"C40", 40.0f},
                                     {"P60", 60.0f}, {"C60", 60.0f}}) {
      testing::AddColumn(m_frame, id, 3, 1, height);
    }
    testing::AddColumn(m_frame, "SD80", 3, 2, 80.0f);
    testing::AddColumn(m_frame, "SD60", 3, 2, 60.0f);
  }
  // The column must be in the frame, as the result of the lookup is used unchecked.
  std::string Label(const char* id) const { return m_frame.FindColumnByID(id)->GetLabel(false); }

  // Declared before the frame, so it is constructed first and destroyed last.
  testing::CHistoryTestPreferences m_preferences;
  CDataFrame m_frame;
};

// The summary names columns by ID, the detailed text describes each section through the frame,
// which is why the expected strings use Label there.
TEST_F(CorrectionTexts, SpecialAdjustments) {
  CModSettingsSpecialAdjustments settings;
  settings.m_iAdjustmentKind = CModSettingsSpecialAdjustments::ADJUSTMENT_RM_YOUNG_SD;
  settings.m_aSections.resize(2);
  settings.m_aSections[0].m_idColumn = "SD80";
  // A section over the whole range of the frame is described by its label alone.
  settings.m_aSections[0].m_dateRange = m_frame.GetDateRange();
  settings.m_aSections[1].m_idColumn = "SD60";
  // Six hours of the day are only a part of it, so the time span follows the label.
  settings.m_aSections[1].m_dateRange = Range("2020-01-01T06:00:00", "2020-01-01T12:00:00");
  EXPECT_EQ(DescribeSpecialAdjustments(m_frame, settings, false),
            "Applied RM Young SD Adjustment to columns 'SD80' and 'SD60'");
  EXPECT_EQ(DescribeSpecialAdjustments(m_frame, settings, true),
            "Applied RM Young SD Adjustment to:\n\n  '" + Label("SD80") + "'\n  '" + Label("SD60") + ", " +
                date_time_functions::GetTimeSpanText(settings.m_aSections[1].m_dateRange, true, false, false) +
                "'\n");
  // A kind without a name: the summary falls back to its number, while the detailed text is empty.
  settings.m_iAdjustmentKind = 7;
  EXPECT_EQ(DescribeSpecialAdjustments(m_frame, settings, false), "Applied adjustment 7 to columns 'SD80' and 'SD60'");
  EXPECT_EQ(DescribeSpecialAdjustments(m_frame, settings, true), "");
}

// One settings object is changed step by step, so each expectation builds on the state the
// previous steps left behind.
TEST_F(CorrectionTexts, TowerDistortion) {
  CModSettingsCorrectTowerDistortion settings;
  // Starts from no pairs, whatever the settings hold by default.
  settings.m_AnnexS.m_aPairs.clear();
  // Deliberately not in order of height: the summary must sort them, the detailed text must not.
  for (const char* height : {"80", "40", "60"}) {
    auto& pair = settings.m_AnnexS.m_aPairs.emplace_back();
    pair.m_idPrimaryAnemometer = std::string("P") + height;
    pair.m_idControlAnemometer = std::string("C") + height;
    pair.m_idDirectionColumn = "WD";
    // Together these two show the three significant digits at both ends: 0.0123456 is cut to
    // 0.0123, and 1234.4 keeps four whole digits as 1,234.
    pair.m_Calculations.m_fAmplitude = 0.0123456f;
    pair.m_Calculations.m_fPhase = 1234.4f;
  }
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, false),
            "Corrected tower distortion using IEC Annex S for the entire POR in pairs of anemometers at 40m, 60m and "
            "80m above ground");
  const std::string detailed = DescribeTowerDistortionCorrection(m_frame, settings, true);
  // The cut before the second pair, P40, keeps the comparison to the heading and the first pair,
  // and also shows that P80 comes first.
  EXPECT_EQ(detailed.substr(0, detailed.find("\n  Primary anemometer 'P40'")),
            "Corrected tower distortion using IEC Annex S for the entire POR in:\n\n"
            "  Primary anemometer 'P80', control anemometer 'C80', direction sensor 'WD' (amplitude 0.0123,  phase "
            "1,234°)");
  // Only the P80 pair is left, and a single pair is named by its two anemometers instead of its
  // height.
  settings.m_AnnexS.m_aPairs.resize(1);
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, false),
            "Corrected tower distortion using IEC Annex S for the entire POR in 'P80' and 'C80'");
  // Seven pairs are one more than the texts list by height, so only their number appears.
  settings.m_AnnexS.m_aPairs.resize(7, settings.m_AnnexS.m_aPairs.front());
  const CDateRange range = Range("2020-01-01T00:00:00", "2020-01-01T12:00:00");
  settings.m_dateRange = COptionalDateRange(range);
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, false),
            "Corrected tower distortion using IEC Annex S in the interval " +
                date_time_functions::GetTimeSpanText(range, true, true, false) + " in 7 pairs of anemometers");

  // Clears the interval again, so the shading texts speak of the entire POR.
  settings.m_dateRange = COptionalDateRange();
  settings.m_iAction = CModSettingsCorrectTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;
  settings.m_DEWI.m_idPrimaryAnemometer = "P80";
  settings.m_DEWI.m_idControlAnemometer = "C80";
  settings.m_DEWI.m_idDirectionColumn = "WD";
  settings.m_DEWI.m_fShadedSectorStart = 150.0f;
  // Printed as 210° because of the three significant digits.
  settings.m_DEWI.m_fShadedSectorEnd = 210.25f;
  // The flag shows up only in the detailed text; the summary below stays without it.
  settings.m_bApplyFlag = true;
  settings.m_idFlag = "Corrected";
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, false),
            "Corrected tower shading for the entire POR in 'P80' using control anemometer 'C80'");
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, true),
            "Corrected tower shading for the entire POR, in the primary anemometer 'P80' using control anemometer "
            "'C80' \nThe shaded sector was 150° - 210° as defined by direction sensor 'WD'\n\n"
            "Applied the 'Corrected' flag to the corrected data points.\n");
  // Not one of the handled actions. The summary is empty, but the flag set above still adds its
  // sentence to the detailed text.
  settings.m_iAction = 5;
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, false), "");
  EXPECT_EQ(DescribeTowerDistortionCorrection(m_frame, settings, true),
            "\nApplied the 'Corrected' flag to the corrected data points.\n");
}

// Each start must be distinct within a list, since the texts match old and new periods by it.
CEventSequence<CCalibrationEvent> Periods(const std::vector<std::pair<const char*, CCalibrationEvent>>& periods) {
  CEventSequence<CCalibrationEvent> sequence;
  for (const auto& [start, event] : periods) {
    sequence.AddEvent(event, At(start));
  }
  return sequence;
}

// The arguments run scale, offset, boom orientation, which is the reverse of the order in the
// texts. Other fields keep their defaults, so two events made from the same arguments differ in
// none of the properties described.
CCalibrationEvent Event(float scale, float offset, float boom, const char* serial) {
  CCalibrationEvent event;
  event.m_fScale = scale;
  event.m_fOffset = offset;
  event.m_fBoomOrientation = boom;
  event.m_sSerialNumber = serial;
  return event;
}

// The steps share one settings object: the original history of P80 stays until it is replaced, and
// the action stays as last set.
TEST_F(CorrectionTexts, CalibrationChanges) {
  CModSettingsCalibration settings;
  settings.m_mapOriginalHistories["P80"] = Periods({{"2020-05-01T00:00:00", Event(1, 0, 90, "A1")}});
  // Identical maps give the fixed text in both forms.
  settings.m_mapNewHistories = settings.m_mapOriginalHistories;
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, false), "Calibration change");
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, true), "Calibration change");

  // The same start with another scale is a changed period, not a removed and an added one.
  settings.m_mapNewHistories["P80"] = Periods({{"2020-05-01T00:00:00", Event(1.02f, 0, 90, "A1")}});
  settings.m_eAction = ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;
  const std::string line = "Changed scale factor from 1 to 1.02 for column 'P80' starting at 2020-05-01 00:00";
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, false), line);
  // The first line break ends the column's text, the second opens the rescale sentence, which
  // leaves an empty line between them.
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, true),
            line + "\n\nSlope and offset changes were used to rescale the time series data.");
  EXPECT_TRUE(HasScaleOrOffsetChange(settings));

  CCalibrationEvent longerBoom = Event(1, 0, 90, "A1");
  // The boom length is the one difference from the original period. It makes the histories
  // unequal, yet no text mentions it.
  longerBoom.m_fBoomLengthInMetres = 3.0f;
  settings.m_mapNewHistories["P80"] = Periods({{"2020-05-01T00:00:00", longerBoom}});
  EXPECT_FALSE(HasScaleOrOffsetChange(settings));
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, true), "\n") << "an empty line, no rescale sentence";

  // Of two old periods, 2020 is changed, 2021 removed and 2022 new. The removed line shows 47.5,
  // 0.25, 0.5 and 'B0', the new values of the 2020 period that now covers the start of 2021. The
  // new 2022 period has scale 2, but no old period shares its start, so it does not bring in the
  // rescale sentence.
  settings.m_mapOriginalHistories["P80"] = Periods(
      {{"2020-01-01T00:00:00", Event(0.5f, 0.25f, 45, "A0")}, {"2021-01-01T00:00:00", Event(1, 0, 90, "A1")}});
  settings.m_mapNewHistories["P80"] = Periods(
      {{"2020-01-01T00:00:00", Event(0.5f, 0.25f, 47.5f, "B0")}, {"2022-01-01T00:00:00", Event(2, 0.1f, 90, "")}});
  settings.m_eAction = ECalibrationAction::STORE_WITHOUT_CHANGING_TIME_SERIES_DATA;
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, true),
            "Changed boom orientation from 45 to 47.5, Changed serial number from 'A0' to 'B0' for column 'P80' "
            "starting at 2020-01-01 00:00\n"
            "Added a calibration period for column 'P80' starting at 2022-01-01 00:00 (boom orientation = 90, offset "
            "= 0.1, scale = 2, serial number = '')\n"
            "Removed calibration period for column 'P80' starting at 2021-01-01 00:00 (boom orientation = '47.5', "
            "offset = '0.25', scale = '0.5', serial number = 'B0')\n")
      << "as many periods as before, none rescaled at the same start: no rescale sentence";
  // A third period against two old ones: the differing count alone brings in the sentence, here in
  // its "stored" form because of the action set above.
  settings.m_mapNewHistories["P80"].AddEvent(Event(3, 0, 0, ""), At("2023-01-01T00:00:00"));
  EXPECT_NE(DescribeCalibrationChange(m_frame, settings, true)
                .find("\n\nSlope and offset changes were stored, but the time series data was not rescaled."),
            std::string::npos);

  // With an empty new history both old periods count as removed, and there is no covering period
  // to take values from.
  settings.m_mapNewHistories["P80"] = CEventSequence<CCalibrationEvent>();
  EXPECT_NE(DescribeCalibrationChange(m_frame, settings, false)
                .find("Removed calibration period for column 'P80' starting at 2021-01-01 00:00 (boom orientation "
                      "= '90', offset = '0', scale = '1', serial number = 'A1')"),
            std::string::npos)
      << "no period left: the removed period's own values";

  // Three more columns with an offset changed from 0 to 1. "Gone" has a calibration history but no
  // column in the frame.
  for (const char* id : {"C80", "P40", "Gone"}) {
    settings.m_mapOriginalHistories[id] = Periods({{"2020-05-01T00:00:00", Event(1, 0, 90, "A1")}});
    settings.m_mapNewHistories[id] = Periods({{"2020-05-01T00:00:00", Event(1, 1, 90, "A1")}});
  }
  // Without an original history to compare with, this column does not count as changed.
  settings.m_mapNewHistories["OnlyNew"] = Periods({{"2020-05-01T00:00:00", Event(1, 1, 90, "A1")}});
  // The IDs come in map order, not in the order they were added, and include "Gone", since the
  // frame plays no part in this list.
  EXPECT_EQ(GetChangedCalibrationColumnIDs(settings), (std::vector<std::string>{"C80", "Gone", "P40", "P80"}));
  // Four columns changed, but only three are listed: the summary needs a label from the frame, and
  // "Gone" has none.
  EXPECT_EQ(DescribeCalibrationChange(m_frame, settings, false),
            "Changed calibration settings for columns '" + Label("C80") + "', '" + Label("P40") + "' and '" +
                Label("P80") + "'");
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
