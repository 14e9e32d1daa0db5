/*
 * Runs the whole vertical extrapolation on a small four-step frame and compares the new columns,
 * result entries, status texts and progress with values worked out by hand. A shared fixture
 * builds the frame and a settings record; the tests then change the record, run the process and
 * look up the columns by the IDs it reports. Two callback receivers observe the run from inside:
 * one can cancel it during a chosen walk, the other notes where the speed walks end. Since the
 * fixture can be rebuilt within a test, table-driven cases call it again before each run, so that
 * columns of one case never meet those of the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_test_helpers.h"
#include "engine/editing/modifications/extrapolation/workhorse_vertical_extrapolation.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing_support::M;
using Worker = CWorkhorseVerticalExtrapolation;

// Keeps the status texts. Cancels at the first step of the named walk's
// given run: it waits out the progress interval when that walk starts, so
// that its first step notifies.
class CCancellingReceiver final : public callbacks::ICallbackReceiver {
 public:
  // A run of 0 never cancels, because the counter is at least 1 whenever it is compared; tests use
  // that to collect texts and step counts only.
  CCancellingReceiver(std::string task, int run) : m_sTask(std::move(task)), m_nRun(run) {}
  void SetStatusText(const std::string& text, bool /*flag*/) override { m_asTexts.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  // The task that has just started is on top of the stack. The counter goes up only when the name
  // matches, so the run number counts walks of that one name: run 2 of the SD walk is the SD
  // column of the second height.
  void OnTaskStarted() override {
    if (GetTaskStack().back().m_sTaskName == "VerticalExtrapolationProcess") {
      m_nProcessSteps = GetTaskStack().back().GetStepCount();
    }
    if (GetTaskStack().back().m_sTaskName == m_sTask && ++m_nSeen == m_nRun) {
      std::this_thread::sleep_for(std::chrono::milliseconds(120));
      m_bArmed = true;
    }
  }
  // Before the receiver is armed, notifications pass without effect, so walks ahead of the chosen
  // one run to their end.
  void OnProgressChanged() override {
    if (m_bArmed) {
      RequestCancel();
    }
  }

  std::vector<std::string> m_asTexts;
  // Step count of the outer process task, which is the number of planned columns plus one.
  std::uint64_t m_nProcessSteps = 0;

 private:
  std::string m_sTask;
  int m_nRun;
  int m_nSeen = 0;
  bool m_bArmed = false;
  // The receiver belongs to the thread that constructs it, which in these tests is also the one
  // that runs the process.
  std::thread::id m_owner = std::this_thread::get_id();
};

// Keeps, for each walk of the speeds' profiles that ends, the step it
// reached and its count.
class CWalkEndReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  // The finishing task's entry is still on top of the stack at this point, so its last step and
  // its count can be read from there. Direction and temperature walks are not recorded.
  void OnTaskFinished(const callbacks::CProgressTask& task) override {
    const std::string& name = task.GetTaskName();
    if (name == "SynthesizeHWSByTimeStep" || name == "Synthesize HWS SD By TimeStep") {
      const callbacks::STaskEntry& entry = GetTaskStack().back();
      m_aEnds.push_back({name, entry.m_nStep, entry.GetStepCount()});
    }
  }

  // A walk that showed its last step has the two numbers equal.
  struct SEnd {
    std::string m_sTask;
    std::uint64_t m_nStep;
    std::uint64_t m_nCount;
  };
  std::vector<SEnd> m_aEnds;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

// Two heights of speeds with their SD columns, vanes and thermometers, in
// metres (40 and 80) or feet (100 and 200, the same ratio). Each quantity
// is carried from its upper sensor with the line or power law the two
// heights fit at a step:
//   step 0: exponent 0.2 (SD 0.1), veer 24 degrees across north, -0.4
//           degrees (sub-zero);
//   step 1: exponent 0.1 (SD 0.05), veer 20 degrees, -0.2 degrees;
//   step 2: only the upper speed and SD (the table's exponents 0.15 and
//           0.1); no upper vane or thermometer, nothing to carry;
//   step 3: no upper speed or SD, nothing to carry; only the upper vane
//           and thermometer (the table's 5 degrees and -0.65 degrees per
//           100 m).
class ExtrapolationProcess : public ::testing::Test {
 protected:
  // Replaces both the frame and the settings record, so changes made by an earlier case are gone.
  // The results are not replaced here; the process clears them itself at the start of a run.
  void MakeFrame(bool feet) {
    m_pFrame = std::make_unique<CDataFrame>();
    testing::SetGrid(Frame(), "2021-03-01T00:00:00Z", testing::kTenMinutes, 4);
    Frame().GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 0.5f;
    if (feet) {
      Frame().GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = ToCode(EUnit::FEET);
    }
    // The flag is registered in the frame under the same name that the record's apply_flag gives
    // below.
    Frame().GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Synthesized", 0, true, true, ""));
    const float lower = feet ? 100.0f : 40.0f;
    const float upper = feet ? 200.0f : 80.0f;
    const auto hws = EMeasurementType::HWS;
    // The upper height is twice the lower one in both units, so an upper speed of 5 times 2 to the
    // power 0.2 over a lower 5 makes the fitted exponent exactly 0.2. The M entries leave step 2
    // with the upper sensor alone and step 3 with the lower one alone.
    Add("WS40", hws, 1, lower, EUnit::METRES_PER_SECOND, {5.0f, 6.0f, M, 7.0f});
    Add("WS80", hws, 1, upper, EUnit::METRES_PER_SECOND,
        {5.0f * std::pow(2.0f, 0.2f), 6.0f * std::pow(2.0f, 0.1f), 8.0f, M});
    Add("WS40 SD", hws, 2, lower, EUnit::METRES_PER_SECOND, {0.5f, 0.6f, M, 0.4f});
    Add("WS80 SD", hws, 2, upper, EUnit::METRES_PER_SECOND,
        {0.5f * std::pow(2.0f, 0.1f), 0.6f * std::pow(2.0f, 0.05f), 0.8f, M});
    for (const char* height : {"40", "80"}) {
      CDataColumn& mean = *Frame().FindColumnByID(std::string("WS") + height);
      CDataColumn& sd = *Frame().FindColumnByID(std::string("WS") + height + " SD");
      // The link is made in both directions, from the mean to its SD and back.
      testing::Link(mean, sd, LINK_TO_STATISTIC);
      testing::Link(sd, mean, LINK_TO_MEAN);
    }
    // A measured TI column at 40 m, the automatic one at 80 m: either kind
    // of link gives the new speeds their SD columns.
    Add("WS40 TI", EMeasurementType::TI, 1, lower, EUnit::PERCENT, {10.0f, 10.0f, M, 5.7f});
    // Linked below as the calculated TI, and only from the speed, whereas the 40 m pair is linked
    // both ways.
    Add("WS80 TI", EMeasurementType::TI, 1, upper, EUnit::PERCENT, {10.0f, 10.0f, 10.0f, M});
    testing::Link(*Frame().FindColumnByID("WS40"), *Frame().FindColumnByID("WS40 TI"), LINK_TO_TI);
    testing::Link(*Frame().FindColumnByID("WS40 TI"), *Frame().FindColumnByID("WS40"), LINK_TO_SPEED);
    testing::Link(*Frame().FindColumnByID("WS80"), *Frame().FindColumnByID("WS80 TI"), LINK_TO_CALCULATED_TI);
    // At step 0 the direction goes from 350 to 14, which is a veer of 24 degrees through north and
    // not a turn of 336 the other way.
    Add("Dir40", EMeasurementType::WD, 1, lower, EUnit::DEGREES, {350.0f, 10.0f, 180.0f, M});
    Add("Dir80", EMeasurementType::WD, 1, upper, EUnit::DEGREES, {14.0f, 30.0f, M, 90.0f});
    Add("T40", EMeasurementType::TMP, 1, lower, EUnit::DEGREES_CELSIUS, {-2.0f, -1.0f, 0.5f, M});
    Add("T80", EMeasurementType::TMP, 1, upper, EUnit::DEGREES_CELSIUS, {-2.4f, -1.2f, M, 3.0f});

    m_record = std::make_unique<CModSettingsVerticalExtrapolation>();
    // Both sets of heights stand at 1.5 and 3 times the lower sensor, so a power law or line
    // fitted at a step gives the same values in metres and in feet. Only steps that use a rate per
    // 100 m come out differently.
    m_record->SetRequestedHeights(feet ? std::vector<float>{150.0f, 300.0f} : std::vector<float>{60.0f, 120.0f});
    m_record->apply_flag = "Synthesized";
    // The last argument is the table's constant, which takes effect at a step where just one of
    // the two heights has a value.
    SetSource(m_record->speed_settings, {"WS40", "WS80"}, "WS80", 0.15f);
    SetSource(m_record->speedSD_settings, {"WS40 SD", "WS80 SD"}, "WS80 SD", 0.1f);
    SetSource(m_record->direction_settings, {"Dir40", "Dir80"}, "Dir80", 5.0f);
    SetSource(m_record->temperature_settings, {"T40", "T80"}, "T80", -0.65f);
  }
  // Callers pass four values, one for each step of the grid set in MakeFrame.
  void Add(const std::string& id, EMeasurementType type, std::int32_t subtype, float height, EUnit unit,
           std::vector<float> values) {
    CDataColumn& column = testing::AddColumn(Frame(), id, ToCode(type), subtype, height);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    column.GetValuesForWriting(TestWriteKey()) = std::move(values);
  }
  // Calculated at each step, unrestricted; the table's constant where a
  // step offers one height.
  static void SetSource(CVESettingsType& settings, std::vector<std::string> calculation, const std::string& anchor,
                        float constant) {
    testing::SetConstantSource(settings, std::move(calculation), anchor, constant);
    settings.shear_parameter_restriction_type = EShearParameterRestrictionType::NONE;
  }
  // The tolerance is relative for values above 1 and absolute below: 92 may be off by 0.0092,
  // while 0.52 may be off by 0.0001. A failed assertion leaves only this helper, so the calling
  // test goes on to its next check.
  static void ExpectValues(const CDataColumn* column, const std::vector<float>& expected, const std::string& name) {
    ASSERT_NE(column, nullptr) << name;
    const std::vector<float>& actual = column->GetValues();
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(actual[i], expected[i], 1e-4f * std::max(1.0f, std::fabs(expected[i]))) << name << " step " << i;
    }
  }
  // The entries stand in the order in which the process made the columns, so comparing this list
  // also checks the order of quantities and heights.
  std::vector<std::string> ResultIDs() const {
    std::vector<std::string> ids;
    for (const auto& entry : m_results.m_aResults) {
      ids.push_back(entry.m_idColumn);
    }
    return ids;
  }

  CDataFrame& Frame() { return *m_pFrame; }

  std::unique_ptr<CDataFrame> m_pFrame;
  std::unique_ptr<CModSettingsVerticalExtrapolation> m_record;
  CModResultsNewDataColumns m_results;
};

// Values from the closed forms (python, double precision).
TEST_F(ExtrapolationProcess, EveryQuantityAtEveryHeightInTheFramesHeightUnit) {
  // The rate per 100 m acts at step 3. In metres, 60 lies 20 m below the upper vane, so 90 degrees
  // becomes 90 - 0.2 * 5 = 89. In feet, 150 lies 50 ft or 15.24 m below it, which gives 90 -
  // 0.1524 * 5 = 89.238. The temperatures follow the same way: 3 + 0.2 * 0.65 = 3.13 and 3 +
  // 0.1524 * 0.65 = 3.09906.
  const struct {
    bool feet;
    std::vector<std::string> ids;
    std::vector<float> heights;
    // Only the steps that fall back to a rate per 100 m differ by unit.
    float direction60;
    float direction120;
    float temperature60;
    float temperature120;
  } cases[] = {
      {false,
       {"Speed 60m syn", "Speed 60m syn SD", "Speed 120m syn", "Speed 120m syn SD", "Direction 60m syn",
        "Direction 120m syn", "Temperature 60m syn", "Temperature 120m syn"},
       {60.0f, 120.0f},
       89.0f,
       92.0f,
       3.13f,
       2.74f},
      {true,
       {"Speed 150ft syn", "Speed 150ft syn SD", "Speed 300ft syn", "Speed 300ft syn SD", "Direction 150ft syn",
        "Direction 300ft syn", "Temperature 150ft syn", "Temperature 300ft syn"},
       {150.0f, 300.0f},
       89.238f,
       91.524f,
       3.09906f,
       2.80188f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feet ? "feet" : "metres");
    MakeFrame(c.feet);
    auto receiver = std::make_shared<CCancellingReceiver>("", 0);
    Worker worker(receiver, "syn");
    EXPECT_EQ(worker.VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);
    // An assertion, because the lookups below index into these IDs and would check the wrong
    // columns if the lists differed.
    ASSERT_EQ(ResultIDs(), c.ids);
    const auto column = [&](std::size_t i) { return Frame().FindColumnByID(c.ids[i]); };
    // Step 0 carries the upper speed down with exponent 0.2, which equals 5 * 1.5^0.2 = 5.4224.
    // Step 2 has no lower speed and uses the constant, 8 * 0.75^0.15 = 7.6621. Step 3 has no upper
    // speed to carry, so it stays M.
    ExpectValues(column(0), {5.422358855988493f, 6.248278463954463f, 7.662124006900026f, M}, c.ids[0]);
    ExpectValues(column(1), {0.5206898719962053f, 0.6122880921896716f, 0.7773133262904589f, M}, c.ids[1]);
    ExpectValues(column(2), {6.2286546980775865f, 6.696739044203427f, 8.501658889254424f, M}, c.ids[2]);
    ExpectValues(column(3), {0.5580615870169522f, 0.6338803851297228f, 0.8331037951939285f, M}, c.ids[3]);
    // At step 0 the veer of 24 degrees over 40 m is 0.6 per metre, so 60 m gets 14 - 12 = 2
    // degrees and 120 m gets 14 + 24 = 38.
    ExpectValues(column(4), {2.0f, 20.0f, M, c.direction60}, c.ids[4]);
    ExpectValues(column(5), {38.0f, 50.0f, M, c.direction120}, c.ids[5]);
    // The step 0 line falls by 0.4 degrees over 40 m, so -2.4 at 80 m becomes -2.2 at 60 m and
    // -2.8 at 120 m. Values below zero are carried like any others.
    ExpectValues(column(6), {-2.2f, -1.1f, M, c.temperature60}, c.ids[6]);
    ExpectValues(column(7), {-2.8f, -1.4f, M, c.temperature120}, c.ids[7]);
    // These arrays run parallel to the ID list. The codes are written as plain numbers, so a
    // change in the stored codes fails here even if the enumerations change along with the code
    // under test.
    const std::int32_t types[] = {3, 3, 3, 3, 5, 5, 6, 6};
    const std::int32_t subtypes[] = {1, 2, 1, 2, 1, 1, 1, 1};
    const std::int32_t units[] = {2, 2, 2, 2, 14, 14, 9, 9};
    // Each speed is followed by its SD column at the same height before the next height begins,
    // whereas directions and temperatures have one column per height.
    const std::size_t heightIndex[] = {0, 0, 1, 1, 0, 1, 0, 1};
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
      ASSERT_NE(column(i), nullptr) << c.ids[i];
      EXPECT_EQ(column(i)->GetType(), types[i]) << c.ids[i];
      EXPECT_EQ(column(i)->GetSubtype(), subtypes[i]) << c.ids[i];
      EXPECT_EQ(column(i)->GetUnits().m_iUnits, units[i]) << c.ids[i];
      EXPECT_FLOAT_EQ(column(i)->GetHeight(), c.heights[heightIndex[i]]) << c.ids[i];
      const auto& entry = m_results.m_aResults[i];
      EXPECT_EQ(entry.m_iType, types[i]);
      EXPECT_EQ(entry.m_iSubtype, subtypes[i]);
      // Nothing is scaled: the statistics after synthesis alone.
      ASSERT_EQ(entry.m_aStatistics.size(), 1u) << c.ids[i];
      // Every column lacks exactly one step: speeds and SDs lack step 3, directions and
      // temperatures step 2.
      EXPECT_EQ(entry.m_aStatistics[0].m_nCount, 3u) << c.ids[i];
    }
    // Other status texts may come in between, so only those that begin with this word are
    // compared. Six are expected for eight columns, because an SD column is made without such a
    // text of its own.
    std::vector<std::string> synthesizing;
    for (const std::string& text : receiver->m_asTexts) {
      if (text.rfind("Synthesizing", 0) == 0) {
        synthesizing.push_back(text);
      }
    }
    const std::string low = c.feet ? "150ft" : "60m";
    const std::string high = c.feet ? "300ft" : "120m";
    EXPECT_EQ(synthesizing,
              (std::vector<std::string>{
                  "Synthesizing speed data at " + low, "Synthesizing speed data at " + high,
                  "Synthesizing direction data at " + low, "Synthesizing direction data at " + high,
                  "Synthesizing temperature data at " + low, "Synthesizing temperature data at " + high}));
  }
}

TEST_F(ExtrapolationProcess, FlagsFollowTheSwitchAndTheSDColumnIsAlwaysLinked) {
  for (const bool apply : {true, false}) {
    SCOPED_TRACE(apply);
    MakeFrame(false);
    m_record->m_bApplyFlag = apply;
    // A worker built without arguments makes the same IDs ending in syn, as the lookups below
    // show, and runs without a receiver.
    EXPECT_EQ(Worker().VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);
    ASSERT_EQ(ResultIDs().size(), 8u);
    for (const std::string& id : ResultIDs()) {
      const CDataColumn& column = *Frame().FindColumnByID(id);
      const auto& flags = column.GetFlaggedSegments();
      if (apply) {
        ASSERT_EQ(flags.GetFlagIDs(), std::set<std::string>{"Synthesized"}) << id;
        // Every step that has a value.
        EXPECT_EQ(flags.GetChain("Synthesized").GetNumberOfTimeSteps(), 3) << id;
      } else {
        EXPECT_TRUE(flags.GetFlagIDs().empty()) << id;
      }
    }
    // These checks stand outside the branch on the switch: the links between a speed and its SD
    // column do not depend on flagging.
    for (const char* height : {"60", "120"}) {
      const CDataColumn& speed = *Frame().FindColumnByID(std::string("Speed ") + height + "m syn");
      const CDataColumn* sd = speed.FindLinkedColumnWithSubtype(ToCode(EMeasurementSubtype::SD));
      // An assertion, since the pointer is dereferenced next. The pair is then followed both ways,
      // and the way back must lead to the very same speed object.
      ASSERT_NE(sd, nullptr) << height;
      EXPECT_EQ(sd->GetID(), speed.GetID() + " SD");
      EXPECT_EQ(sd->GetLinkedColumn(LINK_TO_MEAN), &speed);
    }
  }
}

// Each walk is cancelled at its first step: the process says so, the
// column in hand keeps only that step, and nothing after it is made.
TEST_F(ExtrapolationProcess, CancellingPartwayThroughAWalkEndsTheRun) {
  // The number made counts the column in hand. The second SD walk, for example, comes after speed,
  // SD and speed, so its column is the fourth; the second temperature walk belongs to the eighth
  // and last.
  const struct {
    const char* task;
    int run;
    std::size_t made;
    std::vector<float> last;  // the column in hand
  } cases[] = {
      {"SynthesizeHWSByTimeStep", 1, 1, {5.422358855988493f, M, M, M}},
      {"Synthesize HWS SD By TimeStep", 2, 4, {0.5580615870169522f, M, M, M}},
      {"SynthesizeWDByTimeStep", 1, 5, {2.0f, M, M, M}},
      {"SynthesizeTMPByTimeStep", 2, 8, {-2.8f, M, M, M}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.task);
    MakeFrame(false);
    auto receiver = std::make_shared<CCancellingReceiver>(c.task, c.run);
    Worker worker(receiver, "syn");
    EXPECT_EQ(worker.VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::CANCELLED);
    // The cancellation text must be the last one, so the finish of the frame that runs after a
    // cancel may not report anything behind it.
    EXPECT_EQ(receiver->m_asTexts.back(), "Vertical extrapolation cancelled.");
    const std::vector<std::string> all = {"Speed 60m syn",       "Speed 60m syn SD",    "Speed 120m syn",
                                          "Speed 120m syn SD",   "Direction 60m syn",   "Direction 120m syn",
                                          "Temperature 60m syn", "Temperature 120m syn"};
    // The IDs must be exactly the first part of the full list, which also shows that the
    // interrupted column is still entered in the results.
    ASSERT_EQ(ResultIDs(), std::vector<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.made)));
    // Only step 0 was computed before the cancel took hold, so the remaining steps are M. For the
    // first case that is 5.4224 and then three times M.
    ExpectValues(Frame().FindColumnByID(all[c.made - 1]), c.last, all[c.made - 1]);
    // The frame is asked as well as the results, so a column that was added without a result entry
    // would be noticed.
    for (std::size_t i = c.made; i < all.size(); ++i) {
      EXPECT_EQ(Frame().FindColumnByID(all[i]), nullptr) << all[i];
    }
  }
}

// A profile's walk that runs to its end shows its last step, whatever the
// cadence of its reports, in metres and in feet.
TEST_F(ExtrapolationProcess, EveryWalkThatEndsShowsItsLastStep) {
  for (const bool feet : {false, true}) {
    SCOPED_TRACE(feet ? "feet" : "metres");
    MakeFrame(feet);
    auto receiver = std::make_shared<CWalkEndReceiver>();
    Worker worker(receiver, "syn");
    ASSERT_EQ(worker.VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);
    // Collecting the names guards against an empty pass: if no walk were recorded, the loop below
    // would check nothing and only the comparison after it would fail.
    std::set<std::string> tasks;
    for (const CWalkEndReceiver::SEnd& end : receiver->m_aEnds) {
      tasks.insert(end.m_sTask);
      // Without this, a walk with no steps would satisfy the equality below as 0 equals 0.
      EXPECT_GT(end.m_nCount, 0u) << end.m_sTask;
      EXPECT_EQ(end.m_nStep, end.m_nCount) << end.m_sTask;
    }
    EXPECT_EQ(tasks, (std::set<std::string>{"SynthesizeHWSByTimeStep", "Synthesize HWS SD By TimeStep"}));
  }
}

// A quantity is scaled where its option and a target at some height say
// so; then every entry of it carries the statistics before and after.
TEST_F(ExtrapolationProcess, ScaledQuantitiesReportBeforeAndAfter) {
  MakeFrame(false);
  CVESettingsTypeSpeed& speed = m_record->speed_settings;
  speed.scale_to_option = EScaleToOption::SCALE_TO_MEAN;
  // Targets go by position, in the order of the requested heights: M for 60 m and 10 for 120 m.
  speed.scale_to_targets = {M, 10.0f};
  CVESettingsTypeTemperature& temperature = m_record->temperature_settings;
  temperature.scale_to_option = EScaleToOption::SCALE_TO_MEAN;
  temperature.scale_to_targets = {M, -3.0f};
  // Targets without an option scale nothing.
  m_record->speedSD_settings.scale_to_targets = {1.0f, 1.0f};
  EXPECT_EQ(Worker().VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);
  // In the order of the results: both speeds and both temperatures have two records, even at the
  // height whose target is M. The SD columns and the directions have one, since no option is set
  // for them.
  const std::vector<std::size_t> counts = {2, 1, 2, 1, 1, 1, 2, 2};
  for (std::size_t i = 0; i < counts.size(); ++i) {
    EXPECT_EQ(m_results.m_aResults[i].m_aStatistics.size(), counts[i]) << ResultIDs()[i];
  }
  // Record 0 is taken before scaling and record 1 after it.
  const auto mean = [&](const char* id, std::size_t record) {
    return m_results.GetResults(id).m_aStatistics.at(record).m_fMean;
  };
  // No target at the first height: the same before and after.
  EXPECT_FLOAT_EQ(mean("Speed 60m syn", 0), mean("Speed 60m syn", 1));
  // The mean of the three steps that have a value: (6.2287 + 6.6967 + 8.5017) / 3 = 7.1424.
  EXPECT_NEAR(mean("Speed 120m syn", 0), 7.14235087717848f, 1e-4f);
  EXPECT_NEAR(mean("Speed 120m syn", 1), 10.0f, 1e-4f);
  // A single factor applies to all steps, 10 / 7.14235 = 1.4001, so step 0 goes from 6.2287 to
  // 8.7207. The step without a value stays M.
  ExpectValues(Frame().FindColumnByID("Speed 120m syn"),
               {8.720734678521087f, 9.376099213497213f, 11.903166107981699f, M}, "speed");
  // Temperatures scale on the kelvin scale.
  EXPECT_NEAR(mean("Temperature 120m syn", 0), -0.48666666666666636f, 1e-4f);
  // The factor is (273.15 - 3) / (273.15 - 0.48667) = 0.99078. Step 0 at -2.8 degrees is 270.35 K,
  // which becomes 267.858 K or -5.292 degrees. A factor taken on the Celsius values would give
  // quite different steps.
  EXPECT_NEAR(mean("Temperature 120m syn", 1), -3.0f, 1e-4f);
  ExpectValues(Frame().FindColumnByID("Temperature 120m syn"),
               {-5.292009682269963f, -3.9049144855071063f, M, 0.1969241677771265f}, "temperature");
}

TEST_F(ExtrapolationProcess, QuantitiesWithoutTheirColumnsAreSkipped) {
  // The step counts show that planning looks at the switches and heights, not at the source
  // columns of directions and temperatures. In the second case 4 speed columns, 2 temperatures and
  // 1 make 7, although no temperature is made.
  const struct {
    const char* name;
    bool speed;
    bool direction;
    bool temperature;
    bool withoutTemperatureColumns;
    std::uint64_t steps;  // the planned columns and one
    std::vector<std::string> ids;
    std::int32_t result;
  } cases[] = {
      {"directions only", false, true, false, false, 3, {"Direction 60m syn", "Direction 120m syn"}, Worker::DONE},
      {"temperature lacks its columns",
       true,
       false,
       true,
       true,
       7,
       {"Speed 60m syn", "Speed 60m syn SD", "Speed 120m syn", "Speed 120m syn SD"},
       Worker::DONE},
      {"nothing to make", false, false, true, true, 3, {}, Worker::NOTHING_TO_WORK_FROM},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFrame(false);
    m_record->synthesize_speed_data = c.speed;
    m_record->synthesize_direction_data = c.direction;
    m_record->synthesize_temperature_data = c.temperature;
    // An empty list of calculation columns is what makes the process pass over the temperatures
    // without an error.
    if (c.withoutTemperatureColumns) {
      m_record->temperature_settings.layers.front().columns_from_which_to_calculate.clear();
    }
    auto receiver = std::make_shared<CCancellingReceiver>("", 0);
    Worker worker(receiver, "syn");
    EXPECT_EQ(worker.VerticalExtrapolationProcess(Frame(), *m_record, m_results), c.result);
    EXPECT_EQ(ResultIDs(), c.ids);
    EXPECT_EQ(receiver->m_nProcessSteps, c.steps);
  }
  // No heights, no columns.
  MakeFrame(false);
  // With no heights, the three switches are still on but nothing is planned for any of them.
  m_record->SetRequestedHeights({});
  EXPECT_EQ(Worker().VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::NOTHING_TO_WORK_FROM);
  EXPECT_TRUE(m_results.m_aResults.empty());
}

// The basis of a speed's SD column: with tables the first anchor of the
// frame, else the nearest calculation column; either makes an SD column
// when it links a TI column (measured, else automatic), whether or not it
// has an SD column of its own.
TEST_F(ExtrapolationProcess, SpeedTargetsFindTheirSDColumns) {
  // Planned is written as a sum of speeds, SD columns, and directions with temperatures. In the
  // first case, 3 + 3 + 6 stands for three heights, each with a TI link found, and two more
  // quantities at three heights. Its height 60 is equally far from 40 and 80, so WS40 wins as the
  // one listed first.
  const struct {
    const char* name;
    EShearEvaluationMethod method;
    std::vector<std::string> anchors;      // one layer each
    std::vector<std::string> calculation;  // of the first layer
    std::vector<float> heights;
    std::vector<std::string> bases;
    std::vector<std::string> sdColumns;
    std::size_t planned;
  } cases[] = {
      {"nearest by height",
       EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP,
       {"WS80"},
       {"WS40", "WS80"},
       {50.0f, 70.0f, 60.0f},
       {"WS40", "WS80", "WS40"},
       {"WS40 TI", "WS80 TI", "WS40 TI"},
       3 + 3 + 6},
      {"a column without a TI link is passed over",
       EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP,
       {"WS80"},
       {"Dir40", "Gone", "WS70", "WS80"},
       {70.0f},
       {"WS80"},
       {"WS80 TI"},
       1 + 1 + 2},
      {"a measured TI without an SD column",
       EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP,
       {"WS80"},
       {"WS60"},
       {60.0f},
       {"WS60"},
       {"WS60 TI"},
       1 + 1 + 2},
      {"nothing with a TI link",
       EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP,
       {"WS80"},
       {"Dir40", "WS70"},
       {40.0f},
       {""},
       {""},
       1 + 2},
      {"the first anchor of the frame",
       EShearEvaluationMethod::LOOKUP_TABLE,
       {"Gone", "WS40", "WS80"},
       {},
       {120.0f, 60.0f},
       {"WS40", "WS40"},
       {"WS40 TI", "WS40 TI"},
       2 + 2 + 4},
      {"an anchor with the automatic TI",
       EShearEvaluationMethod::LOOKUP_TABLE,
       {"WS80"},
       {},
       {120.0f},
       {"WS80"},
       {"WS80 TI"},
       1 + 1 + 2},
      {"an anchor with an SD column and no TI link",
       EShearEvaluationMethod::LOOKUP_TABLE,
       {"WS70"},
       {},
       {120.0f},
       {"WS70"},
       {""},
       1 + 2},
      {"an anchor without TI", EShearEvaluationMethod::LOOKUP_TABLE, {"Dir80"}, {}, {120.0f}, {"Dir80"}, {""}, 1 + 2},
      {"no anchor in the frame", EShearEvaluationMethod::LOOKUP_TABLE, {"Gone"}, {}, {120.0f}, {}, {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFrame(false);
    const auto hws = EMeasurementType::HWS;
    // WS60 links a TI column but has no SD column, and WS70 has an SD column but no TI link.
    // Together they show that the TI link alone decides.
    Add("WS60", hws, 1, 60.0f, EUnit::METRES_PER_SECOND, {6.0f, 6.0f, 6.0f, 6.0f});
    Add("WS60 TI", EMeasurementType::TI, 1, 60.0f, EUnit::PERCENT, {10.0f, 10.0f, 10.0f, 10.0f});
    testing::Link(*Frame().FindColumnByID("WS60"), *Frame().FindColumnByID("WS60 TI"), LINK_TO_TI);
    Add("WS70", hws, 1, 70.0f, EUnit::METRES_PER_SECOND, {7.0f, 7.0f, 7.0f, 7.0f});
    Add("WS70 SD", hws, 2, 70.0f, EUnit::METRES_PER_SECOND, {0.7f, 0.7f, 0.7f, 0.7f});
    testing::Link(*Frame().FindColumnByID("WS70"), *Frame().FindColumnByID("WS70 SD"), LINK_TO_STATISTIC);
    m_record->SetRequestedHeights(c.heights);
    CVESettingsTypeSpeed& speed = m_record->speed_settings;
    speed.shear_evaluation_method = c.method;
    speed.layers.resize(c.anchors.size());
    for (std::size_t i = 0; i < c.anchors.size(); ++i) {
      speed.layers[i].column_from_which_to_extrapolate = c.anchors[i];
      // Only the first layer gets calculation columns; with the table method they play no part in
      // choosing the basis, so those cases leave them empty.
      speed.layers[i].columns_from_which_to_calculate = i == 0 ? c.calculation : std::vector<std::string>{};
    }
    std::vector<Worker::SSpeedTarget> targets;
    // Planning is called on its own, so no column is made and the targets can be read directly.
    EXPECT_EQ(Worker().BuildSpeedTargets(Frame(), *m_record, targets), c.planned);
    std::vector<std::string> bases;
    std::vector<std::string> sdColumns;
    // Where no anchor is in the frame there are no targets, so both lists stay empty. A target
    // without a basis adds an empty string instead, which keeps the two situations apart.
    for (const Worker::SSpeedTarget& target : targets) {
      bases.push_back(target.m_sBasisID);
      sdColumns.push_back(target.m_sSDColumnID);
    }
    EXPECT_EQ(bases, c.bases);
    EXPECT_EQ(sdColumns, c.sdColumns);
  }
}

// The anchor carries two calibration events, and the speeds made from it must take the orientation
// of the later one, as a single event that holds from the start of the frame.
TEST_F(ExtrapolationProcess, SpeedColumnsStandOnTheBoomOfTheirAnchor) {
  MakeFrame(false);
  CDataColumn& anchor = *Frame().FindColumnByID("WS80");
  CCalibrationEvent first;
  first.m_fBoomOrientation = 90.0f;
  CCalibrationEvent latest;
  // A scale different from 1 on this event makes the check below meaningful: copying the whole
  // event would bring 0.98 into the new columns.
  latest.m_fScale = 0.98f;
  latest.m_fBoomOrientation = 135.0f;
  anchor.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(first, Frame().GetStart());
  // This falls on the third step of the grid, so the new event's instant at the frame's start
  // shows that the time was not copied along with the orientation.
  anchor.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(latest, testing_support::T("2021-03-01T00:20:00Z"));
  EXPECT_EQ(Worker().VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);
  for (const char* id : {"Speed 60m syn", "Speed 120m syn"}) {
    const CEventSequence<CCalibrationEvent> events = Frame().FindColumnByID(id)->GetOwnCalibrationEvents();
    // An assertion, because the last event is read next and must exist.
    ASSERT_EQ(events.GetNumberOfEvents(), 1u) << id;
    // The orientation only: the new column is not recalibrated.
    const CCalibrationEvent& event = events.GetLastEvent();
    EXPECT_FLOAT_EQ(event.m_fBoomOrientation, 135.0f) << id;
    EXPECT_FLOAT_EQ(event.m_fScale, 1.0f) << id;
    EXPECT_EQ(events.GetInstant(events.GetEvents().begin()->first), Frame().GetStart()) << id;
  }
}

// Two equal heights: the second speed gets a unique ID, and its SD column
// an ID made from that one.
TEST_F(ExtrapolationProcess, RepeatedHeightsGetUniqueIDs) {
  MakeFrame(false);
  // Both speeds are planned before either column is in the frame. The SD ID must come from the
  // final ID of its speed, so the second reads (1) SD and not SD (1).
  m_record->SetRequestedHeights({120.0f, 120.0f});
  m_record->synthesize_direction_data = false;
  m_record->synthesize_temperature_data = false;
  EXPECT_EQ(Worker().VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);
  EXPECT_EQ(ResultIDs(), (std::vector<std::string>{"Speed 120m syn", "Speed 120m syn SD", "Speed 120m syn (1)",
                                                   "Speed 120m syn (1) SD"}));
}

// A run fits each step once for all its heights: every column it makes
// equals what the quantity's routine makes for that height alone, with
// two layers (each height on its own anchor) and without anchors (read off
// each step's profile or line).
TEST_F(ExtrapolationProcess, EachHeightAsIfSynthesizedAlone) {
  // An empty anchor in both layers means that nothing is carried from a sensor; the value is then
  // taken from the fit itself.
  const struct {
    const char* name;
    std::vector<std::string> anchors;
  } cases[] = {{"anchored", {"WS40", "WS80"}}, {"no anchor", {"", ""}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeFrame(false);
    // The shear model of the frame is split at 60 m, which puts 50 m in the first layer and 70 and
    // 120 m in the second. With anchors, these are therefore carried from WS40 and WS80
    // respectively.
    std::vector<CShearModel::CHeightLayer>& layers = Frame().GetShearModel().GetHeightLayers();
    layers.assign(2, CShearModel::CHeightLayer());
    layers[0].m_fUpperHeight = 60.0f;
    layers[1].m_fLowerHeight = 60.0f;
    layers[1].m_fUpperHeight = 200.0f;
    // The heights are out of order on purpose of the check: the run moves from one layer to the
    // other and then on within it, so a result that depended on the previous height would show up.
    m_record->SetRequestedHeights({50.0f, 120.0f, 70.0f});
    CVESettingsTypeSpeed& speed = m_record->speed_settings;
    // The second layer starts as a copy of the first, so both share their calculation columns and
    // differ only in the anchor set below.
    speed.layers.resize(2, speed.layers.front());
    for (std::size_t i = 0; i < 2; ++i) {
      speed.layers[i].column_from_which_to_extrapolate = c.anchors[i];
    }
    // These three quantities keep a single layer. Its anchor is cleared first, which is already
    // the final state for the case without anchors; otherwise the last calculation column, the
    // upper sensor, takes its place.
    for (CVESettingsType* type : std::initializer_list<CVESettingsType*>{
             &m_record->speedSD_settings, &m_record->direction_settings, &m_record->temperature_settings}) {
      type->layers.front().column_from_which_to_extrapolate.clear();
      if (c.anchors.front().empty()) {
        continue;
      }
      type->layers.front().column_from_which_to_extrapolate = type->layers.front().columns_from_which_to_calculate.back();
    }
    ASSERT_EQ(Worker().VerticalExtrapolationProcess(Frame(), *m_record, m_results), Worker::DONE);

    // A separate worker that has not run the process, so it holds no fits from the run above and
    // each call below works for one height by itself.
    const Worker alone;
    const struct {
      const char* stem;
      EMeasurementType type;
      std::int32_t subtype;
    } quantities[] = {{"Speed", EMeasurementType::HWS, 1},
                      {"Speed", EMeasurementType::HWS, 2},
                      {"Direction", EMeasurementType::WD, 1},
                      {"Temperature", EMeasurementType::TMP, 1}};
    for (const auto& q : quantities) {
      for (const float height : m_record->requested_heights) {
        // The ID is rebuilt from the whole-number height, for instance Speed 50m syn SD, and must
        // match the one the process gave.
        const std::string id = std::string(q.stem) + " " + std::to_string(static_cast<int>(height)) + "m syn" +
                               (q.subtype == 2 ? " SD" : "");
        SCOPED_TRACE(id);
        const CDataColumn* made = Frame().FindColumnByID(id);
        ASSERT_NE(made, nullptr);
        CDataColumn orphan;
        // The comparison column stays outside the frame, with the units and height of the one
        // already made, so the frame the routines read from is the same for every call.
        Frame().PrepareOrphanColumn("alone", ToCode(q.type), q.subtype, made->GetUnits(), height, orphan);
        if (q.type == EMeasurementType::HWS && q.subtype == 1) {
          alone.SynthesizeHWSByTimeStep(Frame(), height, m_record->speed_settings, orphan);
        } else if (q.type == EMeasurementType::HWS) {
          alone.SynthesizeHWSSDByTimeStep(Frame(), height, m_record->speedSD_settings, orphan);
        } else if (q.type == EMeasurementType::WD) {
          alone.SynthesizeWDByTimeStep(Frame(), height, m_record->direction_settings, orphan);
        } else {
          alone.SynthesizeTMPByTimeStep(Frame(), height, m_record->temperature_settings, orphan);
        }
        // Exact equality, with no tolerance: sharing the fits among heights may not change even
        // the last digit.
        EXPECT_EQ(made->GetValues(), orphan.GetValues());
      }
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
