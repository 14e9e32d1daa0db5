/*
 * Exercises LoadTurbineFile, and with it the saving and checking of turbine models, on real files
 * in a temporary folder. Some models go out through SaveToXMLFile and come back through
 * LoadTurbineFile; other tests write XML by hand, or alter a sound text in one place, and load
 * that. Where a refusal is tested in detail, the caller's model must equal a copy taken before the
 * call, and the receiver's last exception must carry the expected key and detail. The
 * refused-value test also needs sample files, found under AEOLYTE_TEST_DATA or, when that is
 * unset, under "testdata" in the working directory.
 */
#include "engine/vocabulary/turbines/turbine_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

// A member lost in saving or loading comes back as its default, so a loss shows only where the
// value set here differs from it, as STALL_CONTROL does. The values must also pass the loader's
// checks: a rating of 2050 allows powers from -205 to 3075.
CTurbineProperties FullModel() {
  CTurbineProperties turbine;
  turbine.m_strDescription = "MyTurbine 2.0";
  turbine.m_strManufacturer = "Maker";
  turbine.m_strWebsite = "https://example.com/t";
  turbine.m_strAuthor = "A. Author";
  // The ampersand and angle brackets have to be escaped on writing and restored on reading; left
  // raw they would break the XML.
  turbine.m_strNotes = "notes & <marks>";
  turbine.m_dtCreated = date_time_functions::ParseISO8601DateTime("2019-03-07T14:05:00");
  turbine.m_dtLastModified = date_time_functions::ParseISO8601DateTime("2021-11-30T23:59:59");
  turbine.m_ePowerRegulationType = CTurbineProperties::STALL_CONTROL;
  turbine.m_fRatedPower = 2050.0f;
  turbine.m_fRotorDiameter = 92.5f;
  turbine.m_afHubHeights = {80.0f, 100.0f, 123.5f};
  turbine.m_aPowerCurves[0].SetAirDensity(1.1f);
  turbine.m_aPowerCurves[0].SetPoints({3, 10, 25}, {0, 1500, 2050});
  // The added curve is expected to start with the points of the existing one: the round trip test
  // looks for 0, 1500 and 2050 in curve 2. The points therefore have to be set before this call,
  // and only the density after it.
  turbine.AddPowerCurve();
  turbine.m_aPowerCurves[1].SetAirDensity(1.225f);
  turbine.m_bEnableTemperatureShutdown = true;
  turbine.m_fHighTemperatureShutdown = 45.0f;
  turbine.m_fLowTemperatureRestart = -15.0f;
  turbine.m_bEnableTemperatureDerating = true;
  turbine.m_aDeratingCurves[0].m_afTemperatures = {20, 30, 40};
  turbine.m_aDeratingCurves[0].m_afPowerOutputs = {2050, 1800, 900};
  // Here too the added curve is expected to carry the first one's lists, so they are filled before
  // the call.
  turbine.AddDeratingCurve();
  turbine.m_aDeratingCurves[1].m_fElevation = 1500.0f;
  turbine.m_bEnableHighWindHysteresis = true;
  turbine.m_CutOutConditions.SetPoints({25, 32}, {600, 3});
  turbine.m_RestartConditions.SetPoints({20}, {600});
  return turbine;
}

// A file that can't be opened gives an empty string without a report; the loss shows only in what
// the caller does with the text.
std::string ReadText(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is on disk before a
// loader opens the path. An existing file is replaced, which lets the loops below reuse one name.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// GoogleTest builds a new fixture for each test, so every test has its own folder object and file
// names need to be unique only within one test.
class TurbineFile : public ::testing::Test {
 protected:
  // Joins without adding a separator, so this relies on GetPath() ending in one.
  std::string Path(const char* name) const { return m_folder.GetPath() + name; }
  // Leaves its file behind under a fixed name: a second call overwrites it, and a test may read
  // the text of the last save from there.
  CTurbineProperties RoundTrip(const CTurbineProperties& turbine) {
    const std::string path = Path("round trip.wtp");
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and can't
    // be used in a function that returns one. The empty receiver locks to null, so a failure's
    // reason is not kept here.
    EXPECT_TRUE(SaveToXMLFile(path, turbine, {}));
    CTurbineProperties read;
    EXPECT_TRUE(LoadTurbineFile(path, read, {}));
    return read;
  }
  // A file whose "wind_turbine_properties" element holds the text.
  std::string FileWith(const char* name, const std::string& body) {
    const std::string path = Path(name);
    // The body goes in unescaped and unchecked, so a test can leave elements out or add sections
    // at its end.
    WriteText(path, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\">\n"
                    "<wind_turbine_properties>\n" + body + "</wind_turbine_properties>\n</virarurar>\n");
    return path;
  }

  file_functions::CTemporaryFolder m_folder{"aeolyte_turbine_file_"};
};

// The elements an older file holds: no regulation type, no shutdown,
// derating or hysteresis section; its power curve follows.
const char* const kOlderBody =
    "<description>Old</description><manufacturer>M</manufacturer><website/><author/>"
    "<source type=\"\">typed by hand</source><created/><last_modified>2010-05-06 07:08:09</last_modified>"
    "<notes/><rated_power>1500</rated_power><rotor_diameter>7.7e+01</rotor_diameter>"
    "<hub_heights><float>65</float><float>8.0e+01</float></hub_heights>\n";
// Kept apart from the body so that a test can load the same file without a curve. Its two points,
// at different speeds and one of them with power, are just enough for CheckPowerCurveShape.
const char* const kOlderCurve =
    "<power_curves size=\"dynamic\"><power_curve><air_density>1.225</air_density>"
    "<power_curve_table size=\"dynamic\"><value0><wind_speed>4</wind_speed><power_output>0</power_output></value0>"
    "<value1><wind_speed>12</wind_speed><power_output>1500</power_output></value1></power_curve_table>"
    "</power_curve></power_curves>";

TEST_F(TurbineFile, EveryMemberSurvivesTheFile) {
  const CTurbineProperties turbine = FullModel();
  const CTurbineProperties read = RoundTrip(turbine);
  // This rests on the model's own operator==; the checks after it look at single members and at
  // computed powers, so the result doesn't hang on that operator alone.
  EXPECT_TRUE(read == turbine);
  // Has to stop the test on failure, because the lines below index the second curve.
  ASSERT_EQ(read.m_aPowerCurves.size(), 2u);
  EXPECT_FLOAT_EQ(read.m_aPowerCurves[0].GetAirDensity(), 1.1f);
  EXPECT_EQ(read.m_aPowerCurves[1].GetPowerOutputs(), (std::vector<float>{0, 1500, 2050}));
  // The curves read are the curves looked up.
  for (const float density : {1.1f, 1.225f, 1.0f}) {
    // 3 and 25 are points of the curve, 6.5 and 17 lie between points; of the densities, 1.0
    // belongs to neither curve. Exact equality is right here, since both models run the same
    // arithmetic on the same numbers.
    for (const float speed : {3.0f, 6.5f, 17.0f, 25.0f}) {
      EXPECT_EQ(read.GetPowerOutput(speed, density), turbine.GetPowerOutput(speed, density)) << density << " " << speed;
    }
  }
  // Without this, the comparisons above would also hold for two models that give 0 everywhere.
  EXPECT_GT(read.GetPowerOutput(17.0f, 1.1f), 0.0f);
  ASSERT_EQ(read.m_aDeratingCurves.size(), 2u);
  EXPECT_FLOAT_EQ(read.m_aDeratingCurves[1].m_fElevation, 1500.0f);
  EXPECT_EQ(read.m_aDeratingCurves[1].m_afPowerOutputs, (std::vector<float>{2050, 1800, 900}));
  EXPECT_EQ(read.m_CutOutConditions.m_aPoints.size(), 2u);
  EXPECT_EQ(read.m_strNotes, turbine.m_strNotes);

  // Reads the file the round trip left, to pin the written form itself: a reader and a writer that
  // changed together would still pass the comparisons above. The date, for example, is written
  // with a dot before the time, although it was set from a text with a "T".
  const std::string text = ReadText(Path("round trip.wtp"));
  for (const char* expected : {"<created>2019-03-07.14:05:00</created>", "<air_density>1.1</air_density>",
                               "<power_curve_table size=\"dynamic\">", "<value0>", "<float>123.5</float>",
                               "<enable_high_wind_hysteresis>true</enable_high_wind_hysteresis>"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
}

// Every source type reads back as itself; the text is kept for "other" only.
TEST_F(TurbineFile, EverySourceTypeReadsBack) {
  // Kinds 0 to 4 have a key in the file; 5 is one past them and shows what becomes of a kind that
  // can't be named.
  for (std::int32_t kind = 0; kind <= 5; ++kind) {
    CTurbineProperties turbine = FullModel();
    turbine.m_eSourceType = kind;
    turbine.m_strSourceText = kind == 0 ? "scanned from a brochure" : "";
    const CTurbineProperties read = RoundTrip(turbine);
    const std::int32_t expected = kind == 5 ? 0 : kind;  // a kind without a key is "Other"
    EXPECT_EQ(read.m_eSourceType, expected) << kind;
    // Three outcomes: 0 keeps its own text, 1 to 4 come back with none, and 5 comes back as kind 0
    // with the text "Other", although its text was empty when saved.
    EXPECT_EQ(read.m_strSourceText, kind == 0 ? "scanned from a brochure" : kind == 5 ? "Other" : "") << kind;
  }
}

// The two kinds of curve treat a missing power differently: a power curve keeps all its speeds and
// fills the gap with 0, while a derating curve is written without any points.
TEST_F(TurbineFile, ListsOfUnequalLengthAreWrittenAsTheyCanBe) {
  CTurbineProperties turbine = FullModel();
  turbine.m_aPowerCurves[0].SetPoints({3, 10, 25}, {0, 1500});      // one power short
  turbine.m_aDeratingCurves[0].m_afPowerOutputs = {2050, 1800};     // one power short
  const CTurbineProperties read = RoundTrip(turbine);
  // The filled curve still loads, as it has three points, a positive power and rising speeds.
  EXPECT_EQ(read.m_aPowerCurves[0].GetPowerOutputs(), (std::vector<float>{0, 1500, 0}));
  // An empty derating curve passes the loader's checks, which ask for a minimum of points in power
  // curves only.
  EXPECT_TRUE(read.m_aDeratingCurves[0].m_afTemperatures.empty());
  EXPECT_TRUE(read.m_aDeratingCurves[0].m_afPowerOutputs.empty());
}

TEST_F(TurbineFile, OlderFilesKeepTheDefaultsOfWhatTheyLack) {
  CTurbineProperties read;
  ASSERT_TRUE(LoadTurbineFile(FileWith("old.wtp", std::string(kOlderBody) + kOlderCurve), read, {}));
  EXPECT_EQ(read.m_strDescription, "Old");
  // The file's empty type is no known key, so the kind falls back to "other" and the element's
  // text is kept.
  EXPECT_EQ(read.m_eSourceType, CTurbineProperties::SOURCE_OTHER);
  EXPECT_EQ(read.m_strSourceText, "typed by hand");
  // An empty date element loads as an invalid date and does not fail the file.
  EXPECT_FALSE(read.m_dtCreated.IsValid());
  // This date has a space between day and time where today's writer puts a dot; both forms have to
  // be readable.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(read.m_dtLastModified), "2010-05-06T07:08:09");
  EXPECT_EQ(read.m_ePowerRegulationType, CTurbineProperties::PITCH_CONTROL);
  // Written as 7.7e+01 in the file, so exponents must be read as well as plain decimals.
  EXPECT_FLOAT_EQ(read.m_fRotorDiameter, 77.0f);
  EXPECT_EQ(read.m_afHubHeights, (std::vector<float>{65, 80}));
  ASSERT_EQ(read.m_aPowerCurves.size(), 1u);
  EXPECT_EQ(read.m_aPowerCurves[0].GetWindSpeeds(), (std::vector<float>{4, 12}));
  // With no derating section at all, the one curve of a default model remains. Compare the next
  // case, where the section is there and its list is empty.
  EXPECT_EQ(read.m_aDeratingCurves.size(), 1u);
  EXPECT_FLOAT_EQ(read.m_fLowTemperatureShutdown, -30.0f);

  // An empty derating list stays empty.
  const std::string withEmptyDerating = std::string(kOlderBody) + kOlderCurve +
                                        "<temperature_derating><enable_temperature_derating>yes"
                                        "</enable_temperature_derating><derating_curves size=\"dynamic\"/>"
                                        "</temperature_derating>";
  // The same model is loaded into again. Nothing of the first load may linger, because a
  // successful load replaces the whole model.
  ASSERT_TRUE(LoadTurbineFile(FileWith("empty lists.wtp", withEmptyDerating), read, {}));
  EXPECT_TRUE(read.m_aDeratingCurves.empty());
  // The file says "yes" here, while the writer puts "true"; both count as set.
  EXPECT_TRUE(read.m_bEnableTemperatureDerating);

  // Without a power curve, or with an empty list of them, the turbine gives
  // no power at all: it is refused, not read as one of 0 kWh.
  for (const std::string& noCurve :
       {std::string(kOlderBody), std::string(kOlderBody) + "<power_curves size=\"dynamic\"/>"}) {
    // The test holds the owning pointer. The loader gets only a weak one, which must still lock
    // when the failure is reported.
    auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    EXPECT_FALSE(LoadTurbineFile(FileWith("no curve.wtp", noCurve), read, receiver));
    ASSERT_FALSE(receiver->GetExceptions().empty());
    // The file is well-formed, so the refusal names the turbine by its description and not by its
    // path. Both texts must end in this same detail.
    EXPECT_NE(receiver->GetExceptions().back().GetDetail().find("`Old`: power curve 1: 0 points"), std::string::npos)
        << receiver->GetExceptions().back().GetDetail();
  }

  // A known key sets the kind and drops the text.
  std::string keyed = std::string(kOlderBody) + kOlderCurve;
  // The 7 is the length of type="" with its two quotes; only the source element has that
  // attribute.
  keyed.replace(keyed.find("type=\"\""), 7, "type=\"other_graph\"");
  ASSERT_TRUE(LoadTurbineFile(FileWith("keyed.wtp", keyed), read, {}));
  EXPECT_EQ(read.m_eSourceType, CTurbineProperties::SOURCE_OTHER_GRAPH);
}

// A damaged file leaves the model as it was, whatever part of it was read
// before the damage, and is refused by name.
TEST_F(TurbineFile, DamagedFilesLeaveTheModelUnchanged) {
  // The damaged texts are cut from a file the current writer makes, so they follow its format when
  // that changes.
  const std::string full = ReadText([&] {
    const std::string path = Path("full.wtp");
    EXPECT_TRUE(SaveToXMLFile(path, FullModel(), {}));
    return path;
  }());
  // Cuts the first element of that name, tags included; later ones stay. For "power_output" that
  // is one point of the first curve, not every power in the file.
  const auto without = [&](const std::string& element) {
    std::string text = full;
    // The closing bracket is left out of the search so that an element with attributes is found
    // too. An unknown name gives npos here and then for the end as well, which the expectation
    // below reports.
    const std::size_t begin = text.find("<" + element);
    const std::string close = "</" + element + ">";
    const std::size_t end = text.find(close, begin);
    EXPECT_NE(end, std::string::npos) << element;
    text.erase(begin, end + close.size() - begin);
    return text;
  };
  std::string tooManyPoints;
  // These points would pass the value checks: speeds of 1 before the curve's 3, 10 and 25 never
  // fall, and a power of 1 is in range. The refusal therefore has to come from their number, 10001
  // plus the three already there.
  for (int i = 0; i < 10001; ++i) {
    tooManyPoints += "<p><wind_speed>1</wind_speed><power_output>1</power_output></p>";
  }
  std::string oversized = full;
  const std::string table = "<power_curve_table size=\"dynamic\">";
  // Lands just behind the first curve's opening tag, ahead of its own points.
  oversized.insert(oversized.find(table) + table.size(), tooManyPoints);
  struct SCase {
    const char* m_sWhat;
    std::string m_sText;
  };
  const SCase cases[] = {
      {"no rated power", without("rated_power")},
      {"a shutdown temperature missing", without("low_temperature_restart")},
      {"no restart conditions", without("restart_conditions")},
      {"a point without its power", without("power_output")},
      {"no notes", without("notes")},
      {"a curve table of more points than a file may hold", oversized},
      {"cut off halfway", full.substr(0, full.size() / 2)},
      {"no model element", "<?xml version=\"1.0\"?><virarurar><other/></virarurar>"},
      {"not XML", "power curve: 3 m/s 0 kW"},
  };
  for (const SCase& c : cases) {
    const std::string path = Path("damaged.wtp");
    WriteText(path, c.m_sText);
    CTurbineProperties model;
    // Two members are moved off their defaults, so a load that reset the model would be noticed as
    // well as one that filled it in part.
    model.m_strDescription = "kept";
    model.m_fRatedPower = 3000.0f;
    const CTurbineProperties before = model;
    auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    EXPECT_FALSE(LoadTurbineFile(path, model, receiver)) << c.m_sWhat;
    EXPECT_TRUE(model == before) << c.m_sWhat;
    // The full file has two power curves and an untouched model has one, so a curve list taken
    // over from a half-read file would show here.
    EXPECT_EQ(model.m_aPowerCurves.size(), 1u) << c.m_sWhat;
    // The file is named in the program's words, never in the XML
    // reader's (it once read "Caught cereal::Exception ...").
    ASSERT_FALSE(receiver->GetExceptions().empty()) << c.m_sWhat;
    const callbacks::general_exception reason = receiver->GetExceptions().back();
    EXPECT_NE(reason.GetDetail().find("`" + path + "`"), std::string::npos) << c.m_sWhat << ": " << reason.GetDetail();
    EXPECT_EQ(reason.GetDetail().find("cereal"), std::string::npos) << c.m_sWhat << ": " << reason.GetDetail();
    EXPECT_EQ(reason.GetDetail().find("XML Parsing"), std::string::npos) << c.m_sWhat << ": " << reason.GetDetail();
    // One key for every case in the table, because LoadTurbineFile replaces the XML reader's
    // failures with its own; value refusals keep their keys and are tested separately below.
    EXPECT_STREQ(reason.what(), "ERROR_TURBINE_FILE_NOT_READABLE") << c.m_sWhat;
  }
  CTurbineProperties model;
  // The size of a missing file can't be read, so the size limit is skipped and the reader itself
  // must fail. The empty receiver must do no harm on that path.
  EXPECT_FALSE(LoadTurbineFile(Path("missing.wtp"), model, {}));
}

// What no turbine can have is refused, naming the turbine, the field and
// the value (or the text of a number not read whole), and the model stays
// as it was: a point of "nan" or "inf" made the power and the energy
// not-a-number, a point of -1e30 an energy of -5.7e32, a speed out of order
// raised the energy by some 5 %, 1,000,000 kW on a 2,000 kW turbine 120
// times the energy, a density of 0.001 kg/m3 1.3 GW from a 2 MW turbine,
// an empty curve or one of equal speeds 0 kWh without a word, "0x10" 16.
TEST_F(TurbineFile, ValuesNoTurbineHasAreRefused) {
  // The fuzz corpus's reproducer (its first byte picks the reader there).
  const char* data = std::getenv("AEOLYTE_TEST_DATA");
  // Still holds the nan point, so it is used as it stands for the first refusal and only through
  // the helper below for the rest.
  const std::string sound =
      ReadText(std::string(data != nullptr ? data : "testdata") + "/reliability/settings_file/turbine_power_point_nan.wtp.bin")
          .substr(1);
  const std::string nanPoint = "<power_output>nan</power_output>";
  ASSERT_NE(sound.find(nanPoint), std::string::npos);
  // Mends the nan point first, so that the requested change is the only thing wrong with the text.
  // The order matters: cases that replace the 1080 find it only after the mending. Only the first
  // match of the searched text is changed.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = sound;
    text.replace(text.find(nanPoint), nanPoint.size(), "<power_output>1080</power_output>");
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  const std::string folder = std::string(data != nullptr ? data : "testdata") + "/reliability/turbine_file/";
  // These files are loaded whole, with no first byte to drop.
  const auto Reproducer = [&](const char* name) { return ReadText(folder + name); };
  const std::string point10 = "<power_output>1080</power_output>";
  // What a real curve holds reads: a step of two equal speeds side by side,
  // a small negative point (the turbine's own consumption at standstill).
  for (const std::string& text : {with("<rated_power>", "<rated_power>"), Reproducer("reference_curve.wtp"),
                                  with("<wind_speed>11</wind_speed>", "<wind_speed>10</wind_speed>"),
                                  with("<power_output>0</power_output>", "<power_output>-15</power_output>")}) {
    CTurbineProperties read;
    WriteText(Path("sound.wtp"), text);
    ASSERT_TRUE(LoadTurbineFile(Path("sound.wtp"), read, {})) << "the sound files the cases come from";
    // Loading alone is not enough: the curve must also give power when looked up between its ends.
    EXPECT_GT(read.GetPowerOutput(12.0f, 1.225f), 1000.0f);
  }
  // Elements count from 0 and messages from 1, so the point in value9 is "power output 10" in the
  // expected details.
  const std::string point9 = "<value9><wind_speed>10</wind_speed><power_output>1080</power_output>";
  // The detail is matched as a part of the message, so most cases leave out the range that follows
  // the value. With this turbine's rating of 2000, powers may run from -200 to 3000, which is why
  // 3001 and -201 are the near misses.
  const struct {
    const char* m_sWhat;
    std::string m_sText;
    const char* m_sKey;
    const char* m_sDetail;
  } cases[] = {
      {"a power point of nan", sound, "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 10 = nan"},
      {"a power point of inf", with(point9, "<value9><wind_speed>10</wind_speed><power_output>inf</power_output>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 10 = inf"},
      {"a power point of -1e30",
       with(point9, "<value9><wind_speed>10</wind_speed><power_output>-1e30</power_output>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 10 = -1e+30"},
      {"11 m/s written as 2", with("<wind_speed>11</wind_speed>", "<wind_speed>2</wind_speed>"),
       "ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING", "power curve 1 wind speed 11 = 2"},
      {"a speed of nan", with("<wind_speed>11</wind_speed>", "<wind_speed>nan</wind_speed>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 wind speed 11 = nan"},
      {"a negative speed", with("<wind_speed>1</wind_speed>", "<wind_speed>-1</wind_speed>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 wind speed 1 = -1"},
      {"an air density of nan", with("<air_density>1.225</air_density>", "<air_density>nan</air_density>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 air density = nan"},
      {"an air density of -1", with("<air_density>1.225</air_density>", "<air_density>-1</air_density>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 air density = -1"},
      {"a rated power of nan", with("<rated_power>2.0000e+03</rated_power>", "<rated_power>nan</rated_power>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "rated power = nan"},
      {"a rotor diameter of -90", with("<rotor_diameter>90</rotor_diameter>", "<rotor_diameter>-90</rotor_diameter>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "rotor diameter = -90"},
      {"a hub height of nan", with("<float>80</float>", "<float>nan</float>"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "hub height 1 = nan"},
      {"a shutdown temperature of inf",
       with("<high_temperature_shutdown>40</high_temperature_shutdown>",
            "<high_temperature_shutdown>inf</high_temperature_shutdown>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "high shutdown temperature = inf"},
      // The reproducers of values no turbine has, and numbers not read whole.
      


      {"1,000,000 kW on a 2,000 kW turbine", Reproducer("power_1e6.wtp"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 10 = 1e+06 (from -200 to 3000)"},
      {"every point -1e6 kW", Reproducer("power_all_minus_1e6.wtp"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1 power output 1 = -1e+06"},
      {"a point just above 1.5 times rated", with(point10, "<power_output>3001</power_output>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 10 = 3001"},
      {"a point just below -10 % of rated", with(point10, "<power_output>-201</power_output>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 power output 10 = -201"},
      {"an air density of 0.001", Reproducer("density_1e-3.wtp"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1 air density = 0.001 (from 0.5 to 1.6)"},
      {"an air density of 1.7",
       with("<air_density>1.225</air_density>", "<air_density>1.7</air_density>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1 air density = 1.7"},
      {"an empty curve", Reproducer("empty_curve.wtp"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1: 0 points"},
      {"all speeds equal", Reproducer("all_speeds_equal.wtp"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1: every wind speed = "},
      {"no positive power",
       [&] {
         // Replaces the point by itself, which leaves just the mending of the nan.
         std::string text = with(point10, point10);
         // Sets every power to 0. Each value alone is in range, so only the check of the curve as
         // a whole can refuse it. The search resumes one character on, or it would find the same
         // tag forever.
         for (std::size_t at = text.find("<power_output>"); at != std::string::npos;
              at = text.find("<power_output>", at + 1)) {
           // 14 is the length of the opening tag, so the text between it and the next bracket is
           // the number.
           const std::size_t end = text.find('<', at + 14);
           text.replace(at + 14, end - at - 14, "0");
         }
         return text;
       }(),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1: no point of positive power"},
      {"a curve of one point",
       [&] {
         // Keeps the first point and drops all from the second to the table's end. The bracket in
         // the search text keeps it from matching value10 and later names.
         const std::string text = Reproducer("reference_curve.wtp");
         const std::size_t begin = text.find("<value1>");
         const std::size_t end = text.find("</power_curve_table>");
         return text.substr(0, begin) + text.substr(end);
       }(),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "power curve 1: 1 point"},
      {"0x10", Reproducer("power_hex.wtp"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1 power output 10 = \"0x10\" (not a decimal number)"},
      {"1080abc", with(point10, "<power_output>1080abc</power_output>"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1 power output 10 = \"1080abc\""},
      {"an empty power", with(point10, "<power_output></power_output>"), "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE",
       "power curve 1 power output 10 = \"\""},
      {"a rated power of 2e3kW", with("<rated_power>2.0000e+03</rated_power>", "<rated_power>2e3kW</rated_power>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "rated power = \"2e3kW\""},
      {"a hub height of 80 m", with("<float>80</float>", "<float>80 m</float>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "hub height 1 = \"80 m\""},
      {"a cut-out speed of 0x19", with("<speed>25</speed>", "<speed>0x19</speed>"),
       "ERROR_TURBINE_FILE_VALUE_NOT_POSSIBLE", "cut-out condition 1 speed = \"0x19\""},
      {"speeds out of order", Reproducer("speeds_out_of_order.wtp"), "ERROR_TURBINE_FILE_CURVE_NOT_ASCENDING",
       "power curve 1 wind speed 11 = 2 (after 10)"},
  };
  for (const auto& c : cases) {
    const std::string path = Path("hostile.wtp");
    WriteText(path, c.m_sText);
    auto receiver = std::make_shared<callbacks::CQuietReceiver>();
    CTurbineProperties model;
    model.m_strDescription = "kept";
    const CTurbineProperties before = model;
    EXPECT_FALSE(LoadTurbineFile(path, model, receiver)) << c.m_sWhat;
    EXPECT_TRUE(model == before) << c.m_sWhat;
    ASSERT_FALSE(receiver->GetExceptions().empty()) << c.m_sWhat;
    // Value refusals must reach the receiver with their own key, not as an unreadable file.
    EXPECT_STREQ(receiver->GetExceptions().back().what(), c.m_sKey) << c.m_sWhat;
    // The name is the one in the file, not the caller's "kept": the message is about the model
    // being read. ReadTurbineNumber doesn't add the name itself, so for texts such as "0x10" its
    // callers have to.
    EXPECT_NE(receiver->GetExceptions().back().GetDetail().find(std::string("`Seed`: ") + c.m_sDetail),
              std::string::npos)
        << c.m_sWhat << ": " << receiver->GetExceptions().back().GetDetail();
  }
}

TEST_F(TurbineFile, TheLibraryPathStaysInTheFolder) {
  CTurbineProperties turbine;
  turbine.m_strDescription = "../../outside";
  const std::string path = GetTurbineFilePath(m_folder.GetPath(), turbine);
  // Searching backwards from position 0 can match only at the start, so this asks whether the path
  // begins with the folder.
  EXPECT_EQ(path.rfind(m_folder.GetPath(), 0), 0u);
  // What follows the folder must be a single file name. A doubled separator would fail here too.
  EXPECT_EQ(path.substr(m_folder.GetPath().size()).find_first_of("/\\"), std::string::npos) << path;
}

}  // namespace
}  // namespace aeolyx_engine_lib
