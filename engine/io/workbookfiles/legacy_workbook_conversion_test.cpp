/*
 * The tests here write small workbooks in an older binary layout, import them and check the
 * datasets, columns, flags and calculated definitions that come out. Most start from OlderMast,
 * change some contents and hand them to Open, which writes a file into a temporary folder and
 * imports it into m_workbook; Frame and ColumnOf then read the first dataset. An import adds to
 * the workbook, so a test that opens several files replaces m_workbook before each one. Two tests
 * also save the converted workbook and read it back. The last two groups call the date and
 * append-settings conversions directly, without a file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis/calculated/atmosphere/calculated_column_definition_air_density.h"
#include "engine/analysis/calculated/calculated_column_definition_function.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_boom_orientation.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_reconstruct.h"
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_profiles.h"
#include "engine/analysis/calculated/shear/calculated_column_definition_shear_speed.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_ti.h"
#include "engine/analysis/calculated/speed/calculated_column_definition_wpd.h"
#include "engine/analysis/calculated/time/calculated_column_definition_time_series.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/legacy/legacy_append_settings.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"
#include "engine/io/workbookfiles/legacy_append_settings_conversion.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/calculated/calculated_column_definition.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::SDataColumnLink;
namespace lt = LegacyFileOpen::testing;

// What a frame holds at a step without a value: the padding behind a column that stops early, and
// a computed result whose inputs are flagged as invalid.
constexpr float kMissing = -999999.0F;

// The columns of a small older mast: a speed with its standard deviation,
// whose values stop early, and a direction that finds its speed by height.
lt::SColumnContents Column(const std::string& name, std::int32_t type, std::int32_t subtype, std::size_t steps) {
  lt::SColumnContents column{.name = name, .type = type, .subtype = subtype};
  // The clears and assignments from here on replace whatever the writer presets, so a column
  // carries only what its test gives it. The values climb from 0.5 in steps of 1, so step 5 holds
  // 5.5 and a lost or shifted step shows up in a comparison.
  column.values.clear();
  for (std::size_t i = 0; i < steps; ++i) {
    column.values.push_back(static_cast<float>(i) + 0.5F);
  }
  column.calculatedSwitch = 0;
  column.extraIndexes.clear();
  column.related.clear();
  // The two pairs touch on purpose: the conversion is expected to join them into one segment from
  // 0 to 9. In a column of 12 steps this leaves steps 10 and 11 unflagged, and the test of the
  // profile columns relies on those two to see computed values.
  column.segments = {{0, 4}, {5, 9}};
  return column;
}

lt::SWorkbookContents OlderMast() {
  lt::SColumnContents speed = Column("Speed 80", 2, 1, 12);
  // The second number is a position in the column list returned below, so 1 means the deviation.
  // Positions written into the calculated bodies of other tests count the same way: 0 speed, 1
  // deviation, 2 direction. Reordering the list would silently redirect them all.
  speed.related = {{0, 1}};
  speed.numberK = 0x00FF00;
  // Six values against the twelve of the other columns, so that the import has to pad steps 6 to
  // 11.
  lt::SColumnContents deviation = Column("Speed 80 SD", 2, 2, 6);
  deviation.segments = {{0, 1}};
  lt::SColumnContents direction = Column("Dir 78", 4, 1, 12);
  // The -2 is not a position but the mark for finding the speed by height. It must be accepted,
  // while a position past the end of the list, such as 9, makes the file fail.
  direction.related = {{8, -2}};
  return lt::SWorkbookContents{.sequence = lt::SSequenceContents{.columns = {speed, deviation, direction}, .heightUnits = 0}};
}

// The older workbook kept under testdata, which the program's own
// open-and-save check opens too: the small mast with a history of file
// imports.
lt::SWorkbookContents KeptOlderMast() {
  // The kept file is compared byte for byte with these contents. A change to OlderMast, or to a
  // preset of the writer that it leaves alone, means writing that file anew and finding again the
  // byte offsets that UnknownCodesAndPositionsFailTheFile inverts.
  lt::SWorkbookContents contents = OlderMast();
  contents.history = lt::HistoryBytes({0, 1, 2, 3, 4, 5, 6}, 0, 1100);
  return contents;
}

class LegacyWorkbookConversion : public ::testing::Test {
 protected:
  std::shared_ptr<CModResultsFileImport> Open(const lt::SWorkbookContents& contents, const std::string& name = "mast.aeolyx") {
    // Wraps the workbook bytes in the container first. The kept file has no such wrapping and goes
    // in as it is, so the tests together cover both forms.
    return OpenBytes(lt::Container(lt::WorkbookBytes(contents)), name);
  }
  std::shared_ptr<CModResultsFileImport> OpenBytes(const std::string& bytes, const std::string& name = "mast.aeolyx") {
    const std::string path = m_folder.GetPath() + name;
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the importer reads it; a named stream would have to be closed by hand.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    m_importer.SetCallbackReceiver(m_receiver);
    CTextFileReadSettings settings;
    settings.m_sFilePath = path;
    return m_importer.ReadFileAddDatasetsToWorkbook(*m_workbook, settings);
  }
  // Reads the first dataset only, so after a second import into the same workbook it would still
  // show the first file's frame. It needs a successful import before it.
  const CDataFrame& Frame() const { return *m_workbook->GetFirstDataset()->m_pDataFrame; }
  const CDataColumn& ColumnOf(const std::string& id) const {
    const CDataColumn* column = Frame().FindColumnByID(id);
    EXPECT_NE(column, nullptr) << id;
    return *column;
  }

  // Declared first and therefore destroyed last, after the importer and the workbook that worked
  // with files in it.
  file_functions::CTemporaryFolder m_folder{"legacy_conversion_"};
  // Shared with the importer and kept here so that a test can read the warnings raised during the
  // import.
  std::shared_ptr<aeolyx_engine_lib::testing::CStatusReceiver> m_receiver =
      std::make_shared<aeolyx_engine_lib::testing::CStatusReceiver>();
  CWorkbookImporter m_importer;
  std::unique_ptr<CWorkbook> m_workbook = std::make_unique<CWorkbook>();
};

// A definition holder of the older layout: the holder's schema, its
// switch, the kind, the definition's base part and class schema, the body.
std::string Holder(std::int32_t kind, std::int32_t schema, const lt::CLegacyWriter& body) {
  lt::CLegacyWriter w;
  // The kind appears twice, once for the holder and once in the base part. The byte before the
  // class schema closes the base part. The "Ratio" and "Density" cases expect m_bAutoGenerated to
  // be true although their bodies hold no value for it.
  w.I32(0).Byte(1).I32(kind).I32(0).I32(kind).Byte(1).I32(schema).Raw(body.Bytes());
  return w.Bytes();
}

// Calculated columns of the older kinds become definitions of the current
// kinds, with the inputs they named by position.
TEST_F(LegacyWorkbookConversion, CalculatedColumnsKeepTheirDefinitionsAndInputs) {
  lt::SWorkbookContents contents = OlderMast();
  const auto calculated = [](const std::string& name, const std::string& holder) {
    // Each calculated column is written with no values and as type 2, subtype 1. Its length of 12
    // steps and its final type, both checked below, therefore have to come from the conversion and
    // not from the file.
    lt::SColumnContents column = Column(name, 2, 1, 0);
    column.holder = holder;
    column.calculatedSwitch = 1;
    return column;
  };
  // The body names its inputs by position: 0 is the speed, 1 its deviation, and the last byte is
  // the detrend switch. The new columns are appended behind the three of the mast, so these
  // positions stay valid.
  contents.sequence.columns.push_back(calculated("TI 80", Holder(500, 1, lt::CLegacyWriter().I32(0).I32(1).Byte(1))));
  // Automatic selection: the shear takes every speed of its subtype.
  contents.sequence.columns.push_back(calculated("Shear", Holder(600, 0, lt::CLegacyWriter().Byte(1).I32(1).I32(0))));
  // The -1 in the second place leaves an optional input out, so the speed is the only input
  // expected.
  contents.sequence.columns.push_back(calculated("WPD 80", Holder(400, 0, lt::CLegacyWriter().I32(0).I32(-1))));
  // A count of 2 followed by the positions 0 and 2, which gives "Speed 80" and "Dir 78" in that
  // order.
  contents.sequence.columns.push_back(calculated("Mean 80", Holder(103, 0, lt::CLegacyWriter().I32(2).I32(0).I32(2))));
  contents.sequence.columns.push_back(
      calculated("Combined", Holder(102, 1, lt::CLegacyWriter().Byte(0).I32(0).I32(2).I32(1))));
  ASSERT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  const struct {
    const char* id;
    std::int32_t kind;
    std::int32_t type;
    // The order matters, since whole vectors are compared. "Combined" expects an empty list: its
    // body names no columns and asks for a search by type, which its kind does not get.
    std::vector<std::pair<std::int32_t, std::string>> inputs;  // role and column ID
  } cases[] = {
      {"TI 80", 4100, 10, {{INPUT_SPEED, "Speed 80"}, {INPUT_SPEED_SD, "Speed 80 SD"}}},
      {"WPD 80", 4200, 17, {{INPUT_SPEED, "Speed 80"}}},
      {"Mean 80", 303, 3, {{INPUT_LIST_COLUMN, "Speed 80"}, {INPUT_LIST_COLUMN, "Dir 78"}}},
      {"Combined", 302, 3, {}},
  };
  // A dynamic_cast to a reference throws std::bad_cast when the definition is of another class, so
  // a wrong kind fails the test here and is never read through the wrong type.
  const auto& ti =
      dynamic_cast<const CCalculatedColumnDefinitionTI&>(*ColumnOf("TI 80").GetCalculator()->GetDefinition());
  EXPECT_TRUE(ti.m_bDetrend);
  const auto& shear =
      dynamic_cast<const CCalculatedColumnDefinitionShearSpeed&>(*ColumnOf("Shear").GetCalculator()->GetDefinition());
  EXPECT_EQ(shear.m_iTypeCode, 1800);
  // The leading byte 1 in the body chose automatic selection, and the 1 after it is the speed
  // subtype checked next. The zero count means that no column is listed.
  EXPECT_TRUE(shear.m_bUseAllColumns);
  EXPECT_EQ(shear.m_nSpeedSubtype, 1);
  for (const auto& c : cases) {
    const CDataColumn& column = ColumnOf(c.id);
    ASSERT_NE(column.GetCalculator(), nullptr) << c.id;
    const CCalculatedColumnDefinition& definition = *column.GetCalculator()->GetDefinition();
    EXPECT_EQ(definition.m_iTypeCode, c.kind) << c.id;
    // The stored type was 2 for all four. "TI 80" ends as 10 and "WPD 80" as 17, so the kind of
    // definition decides the type there, while the two combinations end as 3, the type a plain
    // speed column gets.
    EXPECT_EQ(column.GetType(), c.type) << c.id;
    std::vector<std::pair<std::int32_t, std::string>> inputs;
    for (const SCalculatedColumnInput& input : definition.m_aInputs) {
      // The converted inputs are expressions and not positions, so they are resolved against the
      // frame. An input whose expression matches nothing adds nothing to the list, which is why an
      // input left out shows up as a shorter list.
      for (const CDataColumn* found : Frame().FindColumns(input.m_expression)) {
        inputs.emplace_back(input.m_iRole, found->GetID());
      }
    }
    EXPECT_EQ(inputs, c.inputs) << c.id;
    EXPECT_EQ(column.GetValues().size(), 12U) << c.id;
  }
}

// The settings the older definitions stored reach the members of the
// current kinds; the older raw 4-byte values are read as the current
// members take them, and presets stand in for what older schemas lack.
TEST_F(LegacyWorkbookConversion, CalculatedColumnsKeepTheirSettings) {
  using TDefinition = CCalculatedColumnDefinition;
  using TInputs = std::vector<std::pair<std::int32_t, std::string>>;
  const struct {
    const char* name;
    std::string holder;
    TInputs inputs;
    // Receives the converted definition once the file is open. Each check casts to the class it
    // expects, and a wrong class throws. An ASSERT inside a check leaves only that check, and the
    // loop goes on with the next case.
    std::function<void(const TDefinition&)> check;
  } cases[] = {
      {"REWS small", Holder(1300, 1, lt::CLegacyWriter().F32(3.0F).F32(0.5F).I32(1).I32(1).I32(0)),
       {{INPUT_LIST_COLUMN, "Speed 80"}},
       [](const TDefinition& d) {
         const auto& rews = dynamic_cast<const CCalculatedColumnDefinitionREWS&>(d);
         // Stored values that are too small are raised: a hub height of 3 becomes 5 and a rotor
         // diameter of 0.5 becomes 1. The next case shows 7 and 90 coming through as stored.
         EXPECT_EQ(rews.m_fHubHeight, 5.0F);
         EXPECT_EQ(rews.m_fRotorDiameter, 1.0F);
         EXPECT_TRUE(rews.m_bCubeMean);
       }},
      {"REWS kept", Holder(1300, 0, lt::CLegacyWriter().F32(7.0F).F32(90.0F).I32(5).I32(0).I32(0)), {},
       [](const TDefinition& d) {
         const auto& rews = dynamic_cast<const CCalculatedColumnDefinitionREWS&>(d);
         EXPECT_EQ(rews.m_fHubHeight, 7.0F);
         EXPECT_EQ(rews.m_fRotorDiameter, 90.0F);
         EXPECT_FALSE(rews.m_bCubeMean);
       }},
      // A position of -1 in the list names no column.
      {"REWS gap", Holder(1300, 1, lt::CLegacyWriter().F32(100.0F).F32(90.0F).I32(1).I32(2).I32(-1).I32(0)),
       {{INPUT_LIST_COLUMN, "Speed 80"}}, [](const TDefinition&) {}},
      {"Moving", Holder(800, 0, lt::CLegacyWriter().I32(0).I32(1).I32(0).I32(13).F32(80.0F)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}},
       [](const TDefinition& d) {
         const auto& average = dynamic_cast<const CCalculatedColumnDefinitionMovingAverage&>(d);
         // The body reads in order: source position 0, window option 1, alignment 0, window size
         // 13, minimum recovery 80.
         EXPECT_EQ(average.m_iWindowOption, 1);
         EXPECT_EQ(average.m_eAlignment, 0);
         EXPECT_EQ(average.m_iWindowSize, 13);
         EXPECT_EQ(average.m_fMinimumRecovery, 80.0F);
       }},
      {"Sum old", Holder(900, 0, lt::CLegacyWriter().I32(0).I32(7).I32(3)), {{INPUT_FIRST_SOURCE, "Speed 80"}},
       [](const TDefinition& d) {
         const auto& sum = dynamic_cast<const CCalculatedColumnDefinitionAccumulation&>(d);
         // The stored period 7 is not taken over and becomes -1, while the week start 3 behind it
         // is kept. In the newer schema below, period 4 passes unchanged.
         EXPECT_EQ(sum.m_ePeriod, -1);
         EXPECT_EQ(sum.m_iWeekStart, 3);
         // Schema 0 ends after the week start, so the scale factor is the preset 1, which leaves
         // sums unscaled. Schema 1 carries it as a fourth value, 0.5 in the next case.
         EXPECT_EQ(sum.m_fScaleFactor, 1.0F);
       }},
      {"Sum new", Holder(900, 1, lt::CLegacyWriter().I32(0).I32(4).I32(-1).F32(0.5F)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}},
       [](const TDefinition& d) {
         const auto& sum = dynamic_cast<const CCalculatedColumnDefinitionAccumulation&>(d);
         EXPECT_EQ(sum.m_ePeriod, 4);
         EXPECT_EQ(sum.m_iWeekStart, -1);
         EXPECT_EQ(sum.m_fScaleFactor, 0.5F);
       }},
      {"Polynomial", Holder(1000, 0, lt::CLegacyWriter().I32(0).I32(3).F32(0.5F).F32(-1.0F).F32(2.0F)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}},
       [](const TDefinition& d) {
         // The count 3 stands before the coefficients, which keep their stored order.
         EXPECT_EQ(dynamic_cast<const CCalculatedColumnDefinitionPolynomialFunction&>(d).m_afCoefficients,
                   (std::vector<float>{0.5F, -1.0F, 2.0F}));
       }},
      {"Piecewise",
       Holder(1100, 0, lt::CLegacyWriter().I32(0).I32(2).F32(10.0F).F32(0.0F).I32(2).F32(3.0F).F32(1.0F)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}},
       [](const TDefinition& d) {
         const auto& function = dynamic_cast<const CCalculatedColumnDefinitionPiecewiseLinearFunction&>(d);
         // The body stores the two coordinates as separate lists, each with its count: 10 and 0,
         // then 3 and 1. Pairing them by index gives (10, 3) and (0, 1), and the points come out
         // sorted by the first coordinate, so (0, 1) leads.
         EXPECT_EQ(function.GetPoints(), (std::vector<std::pair<float, float>>{{0.0F, 1.0F}, {10.0F, 3.0F}}));
       }},
      {"DAWS old", Holder(700, 0, lt::CLegacyWriter().I32(0)), {{INPUT_SPEED, "Speed 80"}},
       [](const TDefinition& d) {
         // Schema 0 holds only the source position, so the target density is the preset. Schema 1
         // in the next case adds a stored value that takes its place.
         EXPECT_EQ(dynamic_cast<const CCalculatedColumnDefinitionDAWS&>(d).m_fTargetAirDensity, 1.225F);
       }},
      {"DAWS new", Holder(700, 1, lt::CLegacyWriter().I32(0).F32(1.1F)), {{INPUT_SPEED, "Speed 80"}},
       [](const TDefinition& d) {
         EXPECT_EQ(dynamic_cast<const CCalculatedColumnDefinitionDAWS&>(d).m_fTargetAirDensity, 1.1F);
       }},
      {"Booms", Holder(1500, 1, lt::CLegacyWriter().I32(0).I32(1).F32(90.0F).I32(2)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}, {INPUT_SECOND_SOURCE, "Speed 80 SD"}, {INPUT_DIRECTION, "Dir 78"}},
       [](const TDefinition& d) {
         // The offset of 90 sits between the second sensor's position and the direction's position
         // in the body: 0, 1, 90, 2.
         EXPECT_EQ(dynamic_cast<const CCalculatedColumnDefinitionCombineByBoomOrientation&>(d).m_fOptimalBoomOffset,
                   90.0F);
       }},
      // One sensor of the pair left out: no pair, the direction still.
      {"Half pair", Holder(1500, 1, lt::CLegacyWriter().I32(0).I32(-1).F32(45.0F).I32(2)),
       {{INPUT_DIRECTION, "Dir 78"}}, [](const TDefinition&) {}},
      {"Ratio", Holder(1600, 0, lt::CLegacyWriter().I32(0).I32(1)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}, {INPUT_SECOND_SOURCE, "Speed 80 SD"}},
       [](const TDefinition& d) { EXPECT_TRUE(d.m_bAutoGenerated); }},
      {"Reconstruct", Holder(1550, 0, lt::CLegacyWriter().I32(0).I32(1).I32(2).I32(36).I32(10).F32(0.8F)),
       {{INPUT_FIRST_SOURCE, "Speed 80"}, {INPUT_SECOND_SOURCE, "Speed 80 SD"}, {INPUT_DIRECTION, "Dir 78"}},
       [](const TDefinition& d) {
         const auto& reconstruct = dynamic_cast<const CCalculatedColumnDefinitionReconstructAndAverage&>(d);
         // Three positions come first in the body, 0, 1 and 2, and then these three settings in
         // the order they are checked.
         EXPECT_EQ(reconstruct.m_iNumSectors, 36);
         EXPECT_EQ(reconstruct.m_iMinOccurrences, 10);
         EXPECT_EQ(reconstruct.m_fMinR2, 0.8F);
       }},
      {"Density",
       Holder(300, 2, lt::CLegacyWriter().I32(1).F32(80.0F).Byte(1).Byte(0).F32(60.0F).Byte(1).Byte(0).Byte(1)), {},
       [](const TDefinition& d) {
         const auto& density = dynamic_cast<const CCalculatedColumnDefinitionAirDensity&>(d);
         EXPECT_TRUE(density.m_bAutoGenerated);
         // The body is read straight through: mode 1, height 80, then the bytes 1 and 0, the
         // humidity 60, and the bytes 1, 0 and 1. The switches alternate between true and false so
         // that reading one byte too many or too few changes a result.
         EXPECT_EQ(density.m_eHeightMode, 1);
         EXPECT_EQ(density.m_fHeight, 80.0F);
         EXPECT_TRUE(density.m_bAssumeDryAir);
         EXPECT_FALSE(density.m_bUseMeasuredRH);
         EXPECT_EQ(density.m_fDefaultRH, 60.0F);
         EXPECT_TRUE(density.m_bSynthesizeTemperature);
         EXPECT_FALSE(density.m_bSynthesizePressure);
         EXPECT_TRUE(density.m_bFlagSynthetic);
       }},
      // A search by type: every static mean speed, this column's own
      // calculated neighbours not among them.
      {"Average by type", Holder(100, 1, lt::CLegacyWriter().Byte(0).I32(0).I32(2).I32(1)),
       {{INPUT_LIST_COLUMN, "Speed 80"}},
       [](const TDefinition& d) {
         const auto& combine = dynamic_cast<const CCalculatedColumnDefinitionCombineColumns&>(d);
         EXPECT_FALSE(combine.m_bSpecificColumns);
         // The search is one input holding an expression, not one input per column found. The
         // ASSERT guards the access to element 0 in the next line.
         ASSERT_EQ(combine.m_aInputs.size(), 1U);
         // The expression is anchored at the column that owns the definition. The other calculated
         // columns here are also stored as type 2, subtype 1, so the single "Speed 80" in the
         // expected inputs shows that they are kept out of the search.
         EXPECT_EQ(combine.m_aInputs[0].m_expression.m_kColumnAnchor.m_sColumnID, "Average by type");
       }},
      // The profiles take their listed columns alone unless the older
      // definition chose automatically; an oldest veer or gradient stored
      // no choice and lists its columns.
      {"Exponent listed", Holder(601, 1, lt::CLegacyWriter().Byte(0).I32(1).I32(0).I32(0)),
       {{INPUT_LIST_COLUMN, "Speed 80"}},
       [](const TDefinition& d) {
         EXPECT_EQ(d.m_iTypeCode, 1810);
         EXPECT_FALSE(dynamic_cast<const CCalculatedColumnDefinitionShearSpeed&>(d).m_bUseAllColumns);
       }},
      {"Veer listed", Holder(602, 1, lt::CLegacyWriter().Byte(0).I32(1).I32(2)), {{INPUT_LIST_COLUMN, "Dir 78"}},
       [](const TDefinition& d) {
         // The byte 0 says that the columns are listed, and a count of 1 and position 2 follow,
         // which is "Dir 78".
         EXPECT_FALSE(dynamic_cast<const CCalculatedColumnDefinitionShearDirection&>(d).m_bUseAllColumns);
       }},
      {"Veer oldest", Holder(602, 0, lt::CLegacyWriter().I32(1).I32(2)), {{INPUT_LIST_COLUMN, "Dir 78"}},
       [](const TDefinition& d) {
         // Schema 0 has no choice byte and starts directly with the count. Reading a choice here
         // would take the first byte of the count for it and shift all that follows.
         EXPECT_FALSE(dynamic_cast<const CCalculatedColumnDefinitionShearDirection&>(d).m_bUseAllColumns);
       }},
      {"Veer automatic", Holder(602, 1, lt::CLegacyWriter().Byte(1).I32(0)), {},
       [](const TDefinition& d) {
         // An automatic choice stores no inputs. The switch alone records it, so the expected
         // input list is empty although the frame has a direction column.
         EXPECT_TRUE(dynamic_cast<const CCalculatedColumnDefinitionShearDirection&>(d).m_bUseAllColumns);
       }},
      {"Gradient listed", Holder(603, 1, lt::CLegacyWriter().Byte(0).I32(1).I32(2)), {{INPUT_LIST_COLUMN, "Dir 78"}},
       [](const TDefinition& d) {
         EXPECT_FALSE(dynamic_cast<const CCalculatedColumnDefinitionShearTemperature&>(d).m_bUseAllColumns);
       }},
      {"Gradient automatic", Holder(603, 1, lt::CLegacyWriter().Byte(1).I32(0)), {},
       [](const TDefinition& d) {
         EXPECT_TRUE(dynamic_cast<const CCalculatedColumnDefinitionShearTemperature&>(d).m_bUseAllColumns);
       }},
      // The kinds that need named columns get no search.
      {"Primary by type", Holder(106, 1, lt::CLegacyWriter().Byte(0).I32(0).I32(2).I32(1)), {},
       [](const TDefinition& d) {
         // The body is the same as in "Average by type", and only the kind differs. Here the
         // definition is marked as naming its columns, and since the body names none it has no
         // inputs.
         EXPECT_TRUE(dynamic_cast<const CCalculatedColumnDefinitionCombineColumns&>(d).m_bSpecificColumns);
       }},
  };
  // All cases go into one file, so a single body that is read wrongly can fail the whole import.
  // The error detail printed by the ASSERT below is then the first clue to which one it was.
  lt::SWorkbookContents contents = OlderMast();
  for (const auto& c : cases) {
    lt::SColumnContents column = Column(c.name, 2, 1, 0);
    column.holder = c.holder;
    column.calculatedSwitch = 1;
    contents.sequence.columns.push_back(column);
  }
  const auto results = Open(contents);
  ASSERT_NE(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << results->m_sErrorDetail;
  for (const auto& c : cases) {
    const CDataColumn& column = ColumnOf(c.name);
    ASSERT_NE(column.GetCalculator(), nullptr) << c.name;
    const CCalculatedColumnDefinition& definition = *column.GetCalculator()->GetDefinition();
    TInputs inputs;
    for (const SCalculatedColumnInput& input : definition.m_aInputs) {
      for (const CDataColumn* found : Frame().FindColumns(input.m_expression)) {
        inputs.emplace_back(input.m_iRole, found->GetID());
      }
    }
    EXPECT_EQ(inputs, c.inputs) << c.name;
    // The checks do not know the name of their case, so the trace adds it to any failure reported
    // inside them.
    SCOPED_TRACE(c.name);
    c.check(definition);
  }
  // The workbook keeps every converted setting.
  const std::string path = m_folder.GetPath() + "saved.aeolyx";
  SWorkbookSaver saver;
  ASSERT_TRUE(saver.SaveWorkbook(path, *m_workbook, aeolyx_engine_lib::testing::TestProgramHeader()));
  std::ifstream stream(path, std::ios::binary);
  CWorkbook reopened;
  ASSERT_TRUE(ReadWorkbookFile(stream, aeolyx_engine_lib::testing::TestProgramHeader(), reopened));
  for (const auto& c : cases) {
    const CDataColumn* again = reopened.GetFirstDataset()->m_pDataFrame->FindColumnByID(c.name);
    ASSERT_TRUE(again != nullptr && again->GetCalculator() != nullptr) << c.name;
    // Compares with the definition as converted, not with the older bytes. A setting that the
    // conversion fills but the saver does not write would pass the checks above and fail here.
    EXPECT_TRUE(again->GetCalculator()->GetDefinition()->IsEqual(*ColumnOf(c.name).GetCalculator()->GetDefinition(),
                                                                 true))
        << c.name;
  }
}

// A file older than the columns' own sensor marks says what its columns
// are in a channel description, whose switches add profile columns naming
// no columns: they take every sensor of their kind and compute from them.
TEST_F(LegacyWorkbookConversion, ChannelDescriptionProfilesTakeEverySensor) {
  constexpr float kExponent = 0.2F;
  lt::SWorkbookContents contents = OlderMast();
  lt::SColumnContents lower = Column("Speed 40", 2, 1, 12);
  for (float& value : lower.values) {
    // By the power law the speed ratio is the height ratio raised to the exponent. With 40 over 80
    // the factor is 0.5 to the power 0.2, about 0.871, so 11.5 at step 11 becomes about 10.01, and
    // every unflagged pair gives back an exponent of 0.2.
    value *= std::pow(0.5F, kExponent);
  }
  // Appended last, so its position is 3, which the channel description below uses.
  contents.sequence.columns.push_back(lower);
  contents.sequence.wind = 11;
  lt::CLegacyWriter w;
  // The order of these writes is the layout itself. A group with no members still needs its zero
  // count, since leaving one out would make the reader take the next value for it.
  w.I32(6).I32(2);  // the description's schema; two speed sensors of schema 4
  w.I32(4);
  // The second argument is the column position and the third the height: 0 is "Speed 80" at 80, 3
  // below is "Speed 40" at 40, and 2 is "Dir 78". The last argument, 1, is the position of "Speed
  // 80 SD"; the lower speed has no deviation and omits it.
  lt::WriteChannel(w, 0, 80.0F, 1);
  w.I32(-1);  // no turbulence column
  w.I32(4);
  lt::WriteChannel(w, 3, 40.0F);
  w.I32(-1);
  w.I32(0);  // no vertical speeds
  w.I32(1);  // one direction, which finds its speed by height
  lt::WriteChannel(w, 2, 78.0F);
  // The same -2 that OlderMast stores with its direction column, here in the channel's own record.
  w.I32(0).I32(-2);
  w.I32(0);         // no plain channels
  w.I32(0).I32(0);  // no temperatures, no pressures
  lt::WriteChannel(w, -1, 0.0F);
  w.I32(0).I32(0);  // no turbines, no other channels
  w.I32(0).I32(0);  // no combined columns
  w.Byte(0).Byte(0).Byte(0);
  // Five switches in a fixed order, of which the first and the third are set. They alone ask for
  // the two profile columns looked up below; no column of that name is written to the file.
  w.Byte(1).Byte(0).Byte(1).Byte(0).Byte(0);  // power-law exponent and veer rate
  w.I32(0);                                   // no unmarked channels
  contents.sequence.channelDescription = w.Bytes();
  const auto results = Open(contents);
  ASSERT_NE(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << results->m_sErrorDetail;

  const CDataColumn& exponent = ColumnOf("Power Law Exponent");
  ASSERT_NE(exponent.GetCalculator(), nullptr);
  const auto& shear =
      dynamic_cast<const CCalculatedColumnDefinitionShearSpeed&>(*exponent.GetCalculator()->GetDefinition());
  EXPECT_EQ(shear.m_iTypeCode, 1810);
  EXPECT_TRUE(shear.m_bUseAllColumns);
  std::vector<std::string> speeds;
  // Asks the definition which columns it would use on this frame, because with automatic selection
  // its stored inputs would not tell.
  for (const CDataColumn* speed : shear.GetShearInputs(Frame())) {
    speeds.push_back(speed->GetID());
  }
  // Sorted because the test is about which speeds are taken, not about their order.
  std::sort(speeds.begin(), speeds.end());
  EXPECT_EQ(speeds, (std::vector<std::string>{"Speed 40", "Speed 80"}));
  // Computed as the dataset opens; the first ten steps carry the
  // invalid-data flag on both speeds.
  ASSERT_EQ(exponent.GetValues().size(), 12U);
  // Only steps 10 and 11 lie outside the flagged range 0 to 9, so they alone carry 0.2. The
  // tolerance covers the rounding of single-precision values through the power and back.
  for (std::size_t i = 0; i < 12; ++i) {
    EXPECT_NEAR(exponent.GetValues()[i], i < 10 ? kMissing : kExponent, 1e-5) << i;
  }
  const CCalculatedColumnDefinition& veer = *ColumnOf("Wind Veer Rate").GetCalculator()->GetDefinition();
  EXPECT_TRUE(dynamic_cast<const CCalculatedColumnDefinitionShearDirection&>(veer).m_bUseAllColumns);
}

// A search by an older type no table holds is damage like any other code.
TEST_F(LegacyWorkbookConversion, ACombinationByAnUnknownTypeFailsTheFile) {
  lt::SWorkbookContents contents = OlderMast();
  lt::SColumnContents column = Column("Average", 2, 1, 0);
  // The body of "Average by type" with 99 in place of the type 2, so the type code is the only
  // thing that can make this file fail.
  column.holder = Holder(100, 1, lt::CLegacyWriter().Byte(0).I32(0).I32(99).I32(1));
  column.calculatedSwitch = 1;
  contents.sequence.columns.push_back(column);
  EXPECT_EQ(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  // The failure is all or nothing: the three sound columns of the mast do not arrive as a partial
  // dataset either.
  EXPECT_TRUE(m_workbook->GetAllDatasets().empty());
}

// The kept file stays the writer's bytes of KeptOlderMast, so that the
// test says what is in it; it opens like any other.
TEST_F(LegacyWorkbookConversion, TheKeptOlderWorkbookIsTheWritersAndOpens) {
  const std::string path = aeolyx_engine_lib::testing::TestDataPath("workbooks/older/mast_v4.aeolyx");
  // Compared without the container that Open adds, since the kept file is the bare workbook bytes.
  // This line failing alone means that the writer or the contents changed, not the import.
  EXPECT_EQ(aeolyx_engine_lib::testing::ReadFileBytes(path), lt::WorkbookBytes(KeptOlderMast()));
  m_importer.SetCallbackReceiver(m_receiver);
  CTextFileReadSettings settings;
  settings.m_sFilePath = path;
  const auto results = m_importer.ReadFileAddDatasetsToWorkbook(*m_workbook, settings);
  EXPECT_NE(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << results->m_sErrorKey;
  // No warnings either: a file this plain has to convert without any column or setting being
  // dropped.
  EXPECT_TRUE(results->m_aWarnings.empty());
  ASSERT_EQ(m_workbook->GetAllDatasets().size(), 1U);
  EXPECT_EQ(Frame().GetColumnSlots().size(), 3U);
}

TEST_F(LegacyWorkbookConversion, AnOlderMastBecomesADatasetWithItsHistory) {
  const auto results = Open(OlderMast());
  ASSERT_NE(results->m_iStatus, CModResultsFileImport::STATUS_FAILED)
      << results->m_sErrorKey << " " << results->m_sErrorDetail;
  ASSERT_EQ(m_workbook->GetAllDatasets().size(), 1U);
  const CDataset& dataset = *m_workbook->GetFirstDataset();
  EXPECT_EQ(dataset.m_sDatasetID, "text 1");
  EXPECT_EQ(dataset.m_sText, "text 2");
  const CDataFrame& frame = Frame();

  // The older start and its hour's offset, on the ten-minute step.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetReferenceDate()), "2020-01-01T00:00+01:00");
  // Ten minutes in microseconds: 600 seconds times 1,000,000.
  EXPECT_EQ(frame.GetTimeStep(), 600'000'000);
  EXPECT_FLOAT_EQ(frame.GetMetadata().m_fCalmThreshold, 0.5F);
  EXPECT_FLOAT_EQ(frame.GetMetadata().m_fColocationThreshold, 2.0F);
  // The older code 0 set in OlderMast turns into 23. Unit codes are looked up in a table, and one
  // that the table lacks fails the file.
  EXPECT_EQ(frame.GetMetadata().m_iHeightUnits, 23);
  // The writer's codes 0 1 2 3 0 1 2: each within its table.
  EXPECT_EQ(frame.GetMetadata().m_eWeibullFitAlgorithm, 1);
  EXPECT_EQ(frame.GetMetadata().m_eShearLaw, 1);
  EXPECT_EQ(frame.GetMetadata().m_eSAMSpeed, 2);
  EXPECT_EQ(frame.GetMetadata().m_eSAMSpeedSD, 3);
  EXPECT_TRUE(frame.GetMetadata().m_bAddColocatedSpeedRatioColumns);

  ASSERT_EQ(frame.GetColumnSlots().size(), 3U);
  const CDataColumn& speed = ColumnOf("Speed 80");
  const CDataColumn& deviation = ColumnOf("Speed 80 SD");
  const CDataColumn& direction = ColumnOf("Dir 78");
  // The type numbers differ between the layouts: the stored 2 becomes 3 here and the direction's 4
  // becomes 5, while the subtypes 1 and 2 stay the same.
  EXPECT_EQ(speed.GetType(), 3);
  EXPECT_EQ(speed.GetSubtype(), 1);
  EXPECT_EQ(deviation.GetSubtype(), 2);
  EXPECT_EQ(direction.GetType(), 5);
  EXPECT_EQ(speed.GetValues(), OlderMast().sequence.columns[0].values);
  // The shorter column is padded to the frame's steps.
  ASSERT_EQ(deviation.GetValues().size(), 12U);
  // Step 5 is the last stored value and step 6 the first padded one, so the two checks pin down
  // where the padding starts.
  EXPECT_EQ(deviation.GetValues()[5], 5.5F);
  EXPECT_EQ(deviation.GetValues()[6], kMissing);
  EXPECT_EQ(speed.GetCustomColor(), 0x00FF00U);
  EXPECT_FLOAT_EQ(speed.GetHeight(), 80.0F);

  // The statistic column is linked to its mean; the direction column
  // finds its speed by height.
  EXPECT_EQ(deviation.GetLinkedColumn(LINK_TO_MEAN), &speed);
  // An expression and not a fixed link, since the stored -2 names no column.
  EXPECT_TRUE(direction.HasColumnExpression(ASSOCIATED_HWS_COLUMN));

  // The older flag keeps its name and its steps, neighbouring pairs joined.
  EXPECT_TRUE(frame.GetFlagManager().HasFlag("Icing"));
  EXPECT_EQ(frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData, "Icing");
  const CSegmentChain* flagged = speed.GetFlaggedSegments().FindChain("Icing");
  ASSERT_NE(flagged, nullptr);
  // The stored pairs 0 to 4 and 5 to 9 have no step between them, so one segment is expected.
  EXPECT_EQ(flagged->GetSegments(), (std::vector<CSegment>{CSegment(0, 9)}));

  // Every history record is a revision, and the file is described.
  EXPECT_EQ(dataset.m_revisionStack.GetRevisionIDs().size(), 7U);
  ASSERT_FALSE(results->m_asTexts.empty());
  EXPECT_EQ(results->m_asTexts.back(), "Model signature: Aeolyte; Model version: 4.2.1; Archive schema: 41");
  ASSERT_NE(m_workbook->m_pFileHeader, nullptr);
  EXPECT_EQ(m_workbook->m_pFileHeader->m_sVersionText, "4.2.1");
  ASSERT_EQ(dataset.m_esUserNotes.GetNumberOfEvents(), 1U);
  EXPECT_EQ(dataset.m_esUserNotes.GetEvents().begin()->second, "history");
  // The file's append settings: its one entry names no column it has.
  ASSERT_NE(frame.GetAppendSettings(), nullptr);
  // Without an appended frame, a link's first text is the entry's position, here "0". The second
  // would be the column in this dataset, and is empty because none matches.
  EXPECT_EQ(frame.GetAppendSettings()->m_aDataColumnLinks, (std::vector<SDataColumnLink>{{"0", ""}}));
}

TEST_F(LegacyWorkbookConversion, SavedAndReopenedUnchanged) {
  ASSERT_NE(Open(OlderMast())->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  const std::string path = m_folder.GetPath() + "saved.aeolyx";
  SWorkbookSaver saver;
  ASSERT_TRUE(saver.SaveWorkbook(path, *m_workbook, aeolyx_engine_lib::testing::TestProgramHeader()));
  std::ifstream stream(path, std::ios::binary);
  CWorkbook reopened;
  ASSERT_TRUE(ReadWorkbookFile(stream, aeolyx_engine_lib::testing::TestProgramHeader(), reopened));
  // Compares the reread workbook with the converted one in memory, so anything the conversion
  // produces that the current format cannot hold shows up as a difference.
  aeolyx_engine_lib::testing::ExpectSameWorkbook(reopened, *m_workbook);
}

// Pairs of flagged steps of a column of 12 steps.
TEST_F(LegacyWorkbookConversion, FlaggedPairsBecomeSegmentsWithinTheFrame) {
  const struct {
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    // The last step is 11. A reversed pair such as 10 to 9 and a pair starting at 12 give nothing,
    // and 8 to 40 is cut to 8 to 11. A pair starting inside the one before it adds nothing, so 0
    // to 9 with 5 to 12 stays 0 to 9. A gap of one step, as between 2 and 4, keeps two segments.
    std::vector<CSegment> segments;
  } cases[] = {
      {{{10, 9}}, {}},
      {{{0, 4}, {5, 9}}, {CSegment(0, 9)}},
      {{{0, 9}, {5, 12}}, {CSegment(0, 9)}},
      {{{0, 2}, {4, 5}}, {CSegment(0, 2), CSegment(4, 5)}},
      {{{8, 40}}, {CSegment(8, 11)}},
      {{{12, 20}}, {}},
  };
  for (const auto& c : cases) {
    m_workbook = std::make_unique<CWorkbook>();
    lt::SWorkbookContents contents = OlderMast();
    contents.sequence.columns[0].segments = c.pairs;
    ASSERT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
    const CSegmentChain* chain = ColumnOf("Speed 80").GetFlaggedSegments().FindChain("Icing");
    // A column whose pairs all fall away may have no chain for the flag. That counts as an empty
    // list, so the dropped cases need no branch of their own.
    EXPECT_EQ(chain == nullptr ? std::vector<CSegment>{} : chain->GetSegments(), c.segments)
        << c.pairs.front().first << "," << c.pairs.front().second;
  }
}

TEST_F(LegacyWorkbookConversion, FlagsWithoutNamesOrDefinitions) {
  lt::SWorkbookContents contents = OlderMast();
  // Flag 7 is defined but has an empty name, while 12 and 13 used below are not defined at all.
  // The two situations are handled differently: the first gets a name made from its number, the
  // others share one substitute flag.
  contents.sequence.flags = {{3, "Icing"}, {7, ""}};
  contents.sequence.columns[0].segmentFlag = 7;
  // Two columns under a flag the file never defined.
  contents.sequence.columns[1].segmentFlag = 12;
  contents.sequence.columns[2].segmentFlag = 13;
  ASSERT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  const CFlagManager& flags = Frame().GetFlagManager();
  ASSERT_TRUE(flags.HasFlag("Flag(7)"));
  // The segments of the unnamed flag follow it to its new name.
  EXPECT_NE(ColumnOf("Speed 80").GetFlaggedSegments().FindChain("Flag(7)"), nullptr);
  const auto unknown = std::count_if(flags.GetFlagList().begin(), flags.GetFlagList().end(),
                                     [](const CFlag& flag) { return flag.m_sFlagID == "Unknown v4 Flag"; });
  // Exactly one, although two different undefined numbers refer to it. Adding it once per number
  // would leave duplicate flag IDs in the list.
  EXPECT_EQ(unknown, 1);
  EXPECT_NE(ColumnOf("Speed 80 SD").GetFlaggedSegments().FindChain("Unknown v4 Flag"), nullptr);
  EXPECT_NE(ColumnOf("Dir 78").GetFlaggedSegments().FindChain("Unknown v4 Flag"), nullptr);
}

// The file's special-purpose flags by their legacy IDs, 0 among them; an
// ID the file's flags lack keeps the default (null below: the slot as a
// file whose IDs match none of its flags leaves it).
TEST_F(LegacyWorkbookConversion, SpecialPurposeFlagsByTheirLegacyIDs) {
  // Taking the array by reference keeps its length of three in the type, which std::begin and
  // std::end need. The lambda returns a value, so it has to use EXPECT, because a googletest
  // ASSERT only works in a function returning void.
  const auto open = [this](const std::uint16_t (&legacyIDs)[3]) {
    lt::SWorkbookContents contents = OlderMast();
    contents.sequence.flags = {{0, "Dusk"}, {3, "Icing"}, {5, "Made"}};
    std::copy(std::begin(legacyIDs), std::end(legacyIDs), contents.sequence.specialIDs);
    m_workbook = std::make_unique<CWorkbook>();
    EXPECT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
    return Frame().GetFlagManager().GetSpecialPurposeFlagIDs();
  };
  // None of 9, 8 and 7 is among the file's flags 0, 3 and 5, so all three slots show what they
  // hold when nothing matches.
  const SSpecialPurposeFlagIDs defaults = open({9, 8, 7});
  const struct {
    const char* m_sCase;
    std::uint16_t m_aIDs[3];  // tower shading, invalid, synthesized
    // Null stands for the default read above. The invalid-data slot needs no such case, since its
    // ID is 3 in all three rows.
    const char* m_sTower;
    const char* m_sInvalid;
    const char* m_sSynthesized;
  } cases[] = {{"every ID a flag of the file", {0, 3, 5}, "Dusk", "Icing", "Made"},
               {"0 for the synthesized data", {5, 3, 0}, "Made", "Icing", "Dusk"},
               {"IDs the file lacks", {9, 3, 8}, nullptr, "Icing", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    const SSpecialPurposeFlagIDs ids = open(c.m_aIDs);
    // An ID of 0 is an ordinary flag here: in the first row it gives "Dusk" for tower shading and
    // in the second for the synthesized data. Treating 0 as "not set" would break both rows.
    EXPECT_EQ(ids.m_idTowerShading, c.m_sTower != nullptr ? c.m_sTower : defaults.m_idTowerShading);
    EXPECT_EQ(ids.m_idInvalidData, c.m_sInvalid);
    EXPECT_EQ(ids.m_idSynthesizedData, c.m_sSynthesized != nullptr ? c.m_sSynthesized : defaults.m_idSynthesizedData);
  }
}

// A mean scaled by 0 would lose its values; a deviation may be.
TEST_F(LegacyWorkbookConversion, CalibrationScaleZeroOnlyOnAStatisticColumn) {
  lt::SWorkbookContents contents = OlderMast();
  for (auto& column : contents.sequence.columns) {
    column.calibrationScale = 0.0F;
  }
  ASSERT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  const struct {
    const char* id;
    // The stored 0 is replaced by 1 for the speed and the direction, which leaves their values as
    // they are, and stays 0 for the deviation.
    float scale;
  } cases[] = {{"Speed 80", 1.0F}, {"Speed 80 SD", 0.0F}, {"Dir 78", 1.0F}};
  for (const auto& c : cases) {
    const auto& events = ColumnOf(c.id).GetOwnCalibrationEvents().GetEvents();
    ASSERT_EQ(events.size(), 1U) << c.id;
    EXPECT_EQ(events.begin()->second.m_fScale, c.scale) << c.id;
    // Only the scale is replaced; the rest of the calibration event, its serial number and offset,
    // still comes through.
    EXPECT_EQ(events.begin()->second.m_sSerialNumber, "calibrated") << c.id;
    EXPECT_EQ(events.begin()->second.m_fOffset, 0.25F) << c.id;
  }
}

TEST_F(LegacyWorkbookConversion, DatasetNames) {
  const struct {
    const char* stored;
    const char* file;
    // An empty stored name falls back to the file name without its extension. Dashes at both ends
    // are stripped, so "-M1-" gives "M1", and a name of nothing but dashes gives "Dataset" and not
    // the file name.
    const char* id;
  } cases[] = {{"", "site north.aeolyx", "site north"}, {"---", "mast.aeolyx", "Dataset"}, {"-M1-", "x.aeolyx", "M1"}};
  for (const auto& c : cases) {
    m_workbook = std::make_unique<CWorkbook>();
    lt::SWorkbookContents contents = OlderMast();
    contents.sequence.name = c.stored;
    ASSERT_NE(Open(contents, c.file)->m_iStatus, CModResultsFileImport::STATUS_FAILED) << c.file;
    EXPECT_EQ(m_workbook->GetFirstDataset()->m_sDatasetID, c.id) << c.file;
  }
}

// A column marked as calculated without a definition is left out with a
// word; the others come through.
TEST_F(LegacyWorkbookConversion, AColumnMarkedCalculatedWithoutDefinitionIsLeftOut) {
  lt::SWorkbookContents contents = OlderMast();
  // Only the switch is set, on the direction column, and no holder is given. The file's own
  // statements about the column then contradict each other, which costs this column but not the
  // file.
  contents.sequence.columns[2].calculatedSwitch = 1;
  ASSERT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  EXPECT_EQ(Frame().FindColumnByID("Dir 78"), nullptr);
  EXPECT_NE(Frame().FindColumnByID("Speed 80"), nullptr);
  const auto& texts = m_receiver->m_asTexts;
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Warning: the serialized file had a mismatch between "
                      "properties indicating column's calculated "
                      "status for: Dir 78"),
            texts.end());
}

// Codes no table holds, and references to columns the file never had, are
// damage: the file fails with the damaged-file key and nothing is added.
// The kept older workbook with one byte inverted (a height unit code of
// 255, a column position beyond the columns) shows it too.
TEST_F(LegacyWorkbookConversion, UnknownCodesAndPositionsFailTheFile) {
  lt::SWorkbookContents heights = OlderMast();
  heights.sequence.heightUnits = 77;
  lt::SWorkbookContents related = OlderMast();
  // The file has three columns, at positions 0 to 2, so neither 9 here nor 42 below refers to one.
  related.sequence.columns[0].related = {{0, 9}};
  lt::SWorkbookContents children = OlderMast();
  children.sequence.columns[0].extraIndexes = {42};
  const std::string kept =
      aeolyx_engine_lib::testing::ReadFileBytes(aeolyx_engine_lib::testing::TestDataPath("workbooks/older/mast_v4.aeolyx"));
  const auto inverted = [&kept](std::size_t offset) {
    std::string bytes = kept;
    // Inverting all eight bits turns a 0 into 255. The at() call throws if the kept file ever
    // becomes shorter than the offset, so the test cannot change a byte outside it.
    bytes.at(offset) = static_cast<char>(~bytes.at(offset));
    return bytes;
  };
  // The offsets 38 and 245 belong to the exact bytes of the kept file and have to be found again
  // whenever it is rewritten. Those two go in without a container, as the kept file itself does.
  for (const std::string& bytes : {lt::Container(lt::WorkbookBytes(heights)), lt::Container(lt::WorkbookBytes(related)),
                                   lt::Container(lt::WorkbookBytes(children)), inverted(38), inverted(245)}) {
    m_workbook = std::make_unique<CWorkbook>();
    const auto results = OpenBytes(bytes);
    EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_FAILED);
    // The key matters as well as the status: all five must be reported as damage and not as some
    // other kind of failure.
    EXPECT_EQ(results->m_sErrorKey, "ERROR_LFO_AEOLYX_DAMAGED") << results->m_sErrorDetail;
    EXPECT_TRUE(m_workbook->GetAllDatasets().empty());
  }
}

TEST_F(LegacyWorkbookConversion, FlagRulesTakeTheInvalidDataFlagWhenTheirsIsMissing) {
  lt::SWorkbookContents contents = OlderMast();
  contents.sequence.flagRules = lt::FlagRulesBytes(0);
  ASSERT_NE(Open(contents)->m_iStatus, CModResultsFileImport::STATUS_FAILED);
  const auto& rules = m_workbook->GetFirstDataset()->m_flagRuleManager.m_aRules;
  ASSERT_EQ(rules.size(), 2U);
  for (const CFlagRuleDefinition& rule : rules) {
    // "Icing" is the flag standing for invalid data in OlderMast, so both rules stay usable
    // instead of pointing to a flag that does not exist.
    EXPECT_EQ(rule.m_idFlag, "Icing") << rule.m_sName;
    ASSERT_EQ(rule.m_aCriteria.size(), 1U) << rule.m_sName;
    ASSERT_EQ(rule.m_aColumnsToFlag.size(), 1U) << rule.m_sName;
  }
  // The criterion's column was stored the older way and now has to be an expression naming one
  // column.
  EXPECT_TRUE(rules[0].m_aCriteria[0].m_columnExpression1.IsSingleColumn());
}

}  // namespace

namespace {

using aeolyx_engine_lib::ConvertLegacyDateTime;
using LegacyFileOpen::SLegacyDate;

TEST(LegacyDateConversion, DatesAndZones) {
  constexpr std::int32_t kValid = LegacyFileOpen::kLegacyDateValid;
  constexpr std::int32_t kNull = LegacyFileOpen::kLegacyDateNull;
  const double huge = 1e300;
  const struct {
    const char* name;
    SLegacyDate date;
    SLegacyDate zone;
    // The first number of a date is its state and the second a count of days, whose fraction is
    // the time of day: 43831 is 2020-01-01 and 43831.5 is noon on that day. A zone is a fraction
    // of a day too, so 1/24 is 60 minutes. The western case is 30 minutes and 20 seconds and
    // rounds to -30.
    const char* text;  // empty: an invalid date
    bool zoned;
    std::int32_t minutes;
  } cases[] = {
      {"no zone", {kValid, 43831.5}, {kNull, 0.0}, "2020-01-01T12:00", false, 0},
      {"an hour east", {kValid, 43831.0}, {kValid, 1.0 / 24}, "2020-01-01T00:00+01:00", true, 60},
      {"half an hour west, rounded",
       {kValid, 43831.0},
       {kValid, -0.5 / 24 - 20.0 / 86400},
       "2020-01-01T00:00-00:30",
       true,
       -30},
      {"a date marked missing", {kNull, 43831.0}, {kValid, 0.0}, "", false, 0},
      {"a day count beyond ticks", {kValid, huge}, {kNull, 0.0}, "", false, 0},
      {"a day count that is no number", {kValid, std::nan("")}, {kNull, 0.0}, "", false, 0},
  };
  for (const auto& c : cases) {
    const aeolyx_engine_lib::SDateTime converted = ConvertLegacyDateTime(c.date, c.zone);
    // A date is invalid when it is marked missing, even with a valid zone beside it, and when its
    // day count is not a number or too large. Converting such a double to an integer is undefined
    // in C++, so it has to be caught beforehand.
    EXPECT_EQ(converted.IsValid(), *c.text != '\0') << c.name;
    if (converted.IsValid()) {
      EXPECT_EQ(date_time_functions::FormatISO8601DateTime(converted), c.text) << c.name;
      // Tells a date without a zone from one at offset zero, which the minutes alone cannot do, as
      // both give 0.
      EXPECT_EQ(converted.HasOffset(), c.zoned) << c.name;
      EXPECT_EQ(converted.GetOffsetOrZero(), c.minutes) << c.name;
    }
  }
}

}  // namespace

namespace {

using aeolyx_engine_lib::SAeolyxAppendSettings;
using aeolyx_engine_lib::SDataColumnLink;

TEST(LegacyAppendSettingsConversion, ChoicesAndColumnLinks) {
  LegacyFileOpen::SLegacyAppendSettings legacy;
  // One entry per appended column: a position among the master columns, or -1 to go by the text at
  // the same index. The 1 points to the master column that was left out and the 7 lies past the
  // end of the list.
  legacy.m_aiNumbers = {0, -1, -1, 1, 7};
  legacy.m_asTexts = {"a", "-Speed 60-", "", "x", "y"};
  legacy.m_iFirst = 3;
  legacy.m_iSecond = 2;
  // The second older column was left out.
  const std::vector<std::string> masters{"Speed 80", ""};
  const std::vector<std::string> appended{"A", "B"};
  const struct {
    const char* name;
    const std::vector<std::string>* appended;
    // Traced by position: 0 gives "Speed 80"; -1 with "-Speed 60-" gives the text without its
    // dashes; -1 with an empty text gives "Column 2" from its index; 1 and 7 reach no usable
    // master column and give an empty name. With the appended frame's two columns the first texts
    // are their IDs, and the three entries beyond them are dropped.
    std::vector<SDataColumnLink> links;
  } cases[] = {
      {"by position", nullptr, {{"0", "Speed 80"}, {"1", "Speed 60"}, {"2", "Column 2"}, {"3", ""}, {"4", ""}}},
      {"by the appended frame's columns", &appended, {{"A", "Speed 80"}, {"B", "Speed 60"}}},
  };
  for (const auto& c : cases) {
    SAeolyxAppendSettings settings;
    aeolyx_engine_lib::ConvertLegacyAppendSettings(legacy, masters, c.appended, settings);
    EXPECT_EQ(settings.m_aDataColumnLinks, c.links) << c.name;
    const auto& conflicts = settings.m_conflictResolutionSettings;
    // The first choice is 3 and the second 2, each the last valid one of its kind. The settings
    // checked below them have no counterpart among the values set in this test.
    EXPECT_EQ(conflicts.m_timeSeriesData.m_eOption, aeolyx_engine_lib::ETimeSeriesDataConflictOption::USE_APPENDED);
    EXPECT_EQ(conflicts.m_timeSeriesData.m_eFlaggedSegmentsOption,
              aeolyx_engine_lib::EFlaggedSegmentsConflictOption::USE_APPENDED);
    EXPECT_EQ(conflicts.m_datasetProperties.m_eOption,
              aeolyx_engine_lib::EConflictResolutionOption::STOP_AND_REPORT_ERROR);
    EXPECT_TRUE(conflicts.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks);
    EXPECT_FALSE(conflicts.m_dataColumnRoster.m_bLetAutogeneratedLinksAddMasterDataColumns);
  }
}

// A damaged record's choices beyond the options (near 2^31 they once
// overflowed on the way) keep the cautious default: a conflict stops the
// append, flagged segments move with the data. The first and last older
// choices are the first and last options.
TEST(LegacyAppendSettingsConversion, ChoicesBeyondTheOptionsKeepTheCautiousDefault) {
  using aeolyx_engine_lib::EFlaggedSegmentsConflictOption;
  using aeolyx_engine_lib::ETimeSeriesDataConflictOption;
  // The extremes of the 32-bit range. Adding to the largest or subtracting from the smallest
  // overflows, which is undefined for signed integers, so the range check has to come before any
  // arithmetic.
  constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::int32_t first;
    std::int32_t second;
    ETimeSeriesDataConflictOption series;
    EFlaggedSegmentsConflictOption segments;
  } cases[] = {
      {0, 0, ETimeSeriesDataConflictOption::USE_MASTER, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA},
      {3, 2, ETimeSeriesDataConflictOption::USE_APPENDED, EFlaggedSegmentsConflictOption::USE_APPENDED},
      {4, 3, ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA},
      {-1, -1, ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR, EFlaggedSegmentsConflictOption::MOVE_WITH_DATA},
      {kMost, kMost, ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR,
       EFlaggedSegmentsConflictOption::MOVE_WITH_DATA},
      {kLeast, kLeast, ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR,
       EFlaggedSegmentsConflictOption::MOVE_WITH_DATA},
  };
  for (const auto& c : cases) {
    LegacyFileOpen::SLegacyAppendSettings legacy;
    legacy.m_iFirst = c.first;
    legacy.m_iSecond = c.second;
    SAeolyxAppendSettings settings;
    // No master columns and no appended frame are needed, since the conflict options do not depend
    // on the column links.
    aeolyx_engine_lib::ConvertLegacyAppendSettings(legacy, {}, nullptr, settings);
    const auto& series = settings.m_conflictResolutionSettings.m_timeSeriesData;
    EXPECT_EQ(series.m_eOption, c.series) << c.first;
    EXPECT_EQ(series.m_eFlaggedSegmentsOption, c.segments) << c.second;
  }
}

}  // namespace
