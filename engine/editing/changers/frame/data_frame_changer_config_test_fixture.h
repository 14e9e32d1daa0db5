/*
 * Supplies the frame and the helpers that turn a small function into settings and run them.
 * Settings() fills a default object, ApplyEdits() adds column edits and an edit mode to it, and
 * both routes end in Apply(), which leaves its outcome in m_frame and m_results. Several calls in
 * one test build on each other, since the frame keeps what earlier calls changed.
 */
#pragma once
// The configuration-change tests' fixture: a frame of speed, statistic,
// quality, other and calculated columns, changed through a complete changer.
// Tests only.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/config/mod_results_config_change.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib::testing {

using FSettings = std::function<void(CModSettingsConfigChange&)>;

inline SColumnEdit Edit(std::string oldID, std::string newID) {
  SColumnEdit edit;
  edit.m_idOld = std::move(oldID);
  edit.m_idNew = std::move(newID);
  return edit;
}

// A speed column with its SD, a second speed column, a quality column, two
// OTHER columns and a calculated column.
class ApplyConfigChangeTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture anew for each test, so a rename or new height in one test
  // does not reach the next.
  ApplyConfigChangeTest() {
    SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
    AddSpeed("WS80", 1, 80.0f);
    AddSpeed("WS80 SD", 2, 80.0f);
    // This link, not the similar ID, is what ties the SD column to its mean.
    Column("WS80").AddLink(LINK_TO_STATISTIC, &Column("WS80 SD"), true);
    AddSpeed("WS60", 1, 60.0f);
    AddColumn(m_frame, "Q", ToCode(EMeasurementType::QUALITY), 1);
    AddColumn(m_frame, "Volt", ToCode(EMeasurementType::OTHER), 1, 2.0f).GetUnitsForWriting(TestWriteKey()).m_sUnits = "V";
    AddColumn(m_frame, "Amp", ToCode(EMeasurementType::OTHER), 1, 2.0f).GetUnitsForWriting(TestWriteKey()).m_sUnits = "A";
    // Starts below SET_EXPLICITLY so that a test can see the level move.
    m_frame.GetMetadataForWriting(TestWriteKey()).m_iNicknameSourceLevel = SDataFrameMetadata::LEVEL_1;
  }

  void AddSpeed(const std::string& id, std::int32_t subtype, float height) {
    AddColumn(m_frame, id, ToCode(EMeasurementType::HWS), subtype, height).GetUnitsForWriting(TestWriteKey()).m_iUnits =
        ToCode(EUnit::METRES_PER_SECOND);
  }
  // Dereferences the lookup unchecked: the ID must exist. Use FindColumnByID where a column may be
  // absent.
  CDataColumn& Column(const std::string& id) { return *m_frame.FindColumnByID(id); }
  CModSettingsConfigChange Settings(const FSettings& set) {
    CModSettingsConfigChange settings;
    set(settings);
    return settings;
  }
  // Applies the settings on a complete changer that ends before the answer.
  bool Apply(const CModSettingsConfigChange& settings) {
    // m_results is reused between calls, so flags from an earlier call must not show through.
    m_results.m_bChanged = false;
    m_results.m_bDatabaseDisconnect = false;
    // The changer is destroyed after the answer is computed and before the caller goes on, so
    // tests see the frame as the changer's destructor leaves it.
    CDataFrameChangerComplete changer(m_frame);
    return changer.ApplyConfigChange(settings, m_results);
  }
  // The edits and mode are assigned after set has run, so they replace any that set put there.
  bool ApplyEdits(std::vector<SColumnEdit> edits, std::int32_t mode, const FSettings& set) {
    CModSettingsConfigChange settings = Settings(set);
    settings.m_aColumnEdits = std::move(edits);
    settings.m_eEditMode = mode;
    return Apply(settings);
  }

  // Declared first, so it is constructed before the frame and destroyed after it.
  CScopedPreferences m_preferences;
  CDataFrame m_frame;
  CModResultsConfigChange m_results;
};

}  // namespace aeolyx_engine_lib::testing
