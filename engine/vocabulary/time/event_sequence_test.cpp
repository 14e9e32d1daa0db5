/*
 * Exercises an event sequence, a map from instants to values that each hold until the next event,
 * with calibration events, texts and floats as values. The calibration tests write a binary record
 * by hand, load it and compare what was read or saved again. The text tests build a sequence
 * through AddEvent, run one operation and compare the whole history as a line such as "A@10:00
 * B@12:00". Keys are ticks on the sequence's own wall clock, so a change of zone rewrites the keys
 * while the instants stay. Times without an offset count as UTC when they meet a zone.
 */
#include "engine/vocabulary/time/event_sequence.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/time/date_range.h"

namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using aeolyx_engine_lib::kTicksPerHour;
using Sequence = aeolyx_engine_lib::CEventSequence<CCalibrationEvent>;

// A tick is 100 nanoseconds, counted from 1970: 1,420,070,400 seconds times 10,000,000.
constexpr std::int64_t k2015 = 14'200'704'000'000'000;  // 2015-01-01 00:00 in ticks

// A stored record with the given zone and events (scale per event).
std::string Record(std::optional<std::int32_t> zone, std::initializer_list<std::pair<std::int64_t, float>> events,
                   std::uint16_t schema = 0) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    // The layout is fixed: version, zone flag, zone, count, then ticks and event in turn. The four
    // zone bytes are written as 0 even when the flag says there is no zone, so the count stays at
    // the same place. The casts set the width of each field on disk; another integer type would
    // move everything behind it.
    ar(schema, static_cast<std::uint8_t>(zone.has_value()), zone.value_or(0),
       static_cast<std::uint64_t>(events.size()));
    for (const auto& [ticks, scale] : events) {
      CCalibrationEvent event;
      event.m_fScale = scale;
      ar(ticks);
      event.save(ar);
    }
  }
  return stream.str();
}

// The sequence comes in by value: a test can pass one that already has content, to see what
// reading does to it, and still compare with its own untouched copy.
Sequence Load(const std::string& record, Sequence sequence = {}) {
  std::stringstream stream(record);
  cereal::BinaryInputArchive ar(stream);
  sequence.load(ar);
  return sequence;
}

std::string Save(const Sequence& sequence) {
  std::stringstream stream;
  cereal::BinaryOutputArchive ar(stream);
  sequence.save(ar);
  return stream.str();
}

// Comparing the saved bytes with the hand-written record pins the format itself. A save and load
// that were wrong in the same way would still pass the last check alone.
TEST(EventSequence, BinaryRecordRoundTrips) {
  const std::string record = Record(60, {{k2015 + 10 * kTicksPerHour, 0.5f}, {k2015 + 12 * kTicksPerHour, 0.75f}});
  const Sequence sequence = Load(record);
  ASSERT_EQ(sequence.GetEvents().size(), 2u);
  EXPECT_EQ(sequence.GetTimeZone(), std::optional<std::int32_t>(60));
  EXPECT_EQ(sequence.GetEvents().begin()->second.m_fScale, 0.5f);
  EXPECT_EQ(Save(sequence), record);  // byte for byte
  EXPECT_TRUE(Load(Save(sequence)) == sequence);
}

// The target starts with zone 60 and an event at 00:00, and neither may survive. The record holds
// 01:00 twice, with scales 0.5 and 0.9: the binary reader keeps 0.5, whereas the XML reader lets
// the later entry win.
TEST(EventSequence, ReadingReplacesEverythingAndKeepsTheFirstOfARepeatedInstant) {
  const Sequence before = Load(Record(60, {{k2015, 2.0f}}));
  const Sequence after =
      Load(Record(std::nullopt, {{k2015 + kTicksPerHour, 0.5f}, {k2015 + kTicksPerHour, 0.9f}}), before);
  ASSERT_EQ(after.GetEvents().size(), 1u);
  EXPECT_EQ(after.GetEvents().at(k2015 + kTicksPerHour).m_fScale, 0.5f);
  EXPECT_FALSE(after.GetTimeZone().has_value());
}

// Version 1 is above the supported 0. The record is otherwise well formed and empty, so a reader
// that cleared the target or took over the missing zone before checking the version would fail the
// final comparison.
TEST(EventSequence, NewerSchemaChangesNothing) {
  const Sequence before = Load(Record(60, {{k2015, 2.0f}}));
  Sequence target = before;
  std::stringstream stream(Record(std::nullopt, {}, 1));
  cereal::BinaryInputArchive ar(stream);
  EXPECT_THROW(target.load(ar), callbacks::general_exception);
  EXPECT_TRUE(target == before);
}

// Scales are compared with a tolerance, instants and zones exactly. 1.0000005 is a different float
// from 1.0 yet counts as equal, while 0.6 against 0.5 does not. The other cases change one thing
// each: the zone, the second instant, the number of events.
TEST(EventSequence, EqualityNeedsTheSameZoneInstantsAndEvents) {
  const Sequence a = Load(Record(std::nullopt, {{k2015, 1.0f}, {k2015 + kTicksPerHour, 0.5f}}));
  EXPECT_TRUE(a == Load(Record(std::nullopt, {{k2015, 1.0000005f}, {k2015 + kTicksPerHour, 0.5f}})));
  EXPECT_FALSE(a == Load(Record(0, {{k2015, 1.0f}, {k2015 + kTicksPerHour, 0.5f}})));  // unset is not +00:00
  EXPECT_FALSE(a == Load(Record(std::nullopt, {{k2015, 1.0f}, {k2015 + 2 * kTicksPerHour, 0.5f}})));
  EXPECT_FALSE(a == Load(Record(std::nullopt, {{k2015, 1.0f}})));
  EXPECT_FALSE(a == Load(Record(std::nullopt, {{k2015, 1.0f}, {k2015 + kTicksPerHour, 0.6f}})));
}

// The sequence's XML record inside an element of the given name.
template <typename T>
std::string Xml(const aeolyx_engine_lib::CEventSequence<T>& sequence, const char* element, const char* valueElement) {
  std::stringstream stream;
  {
    // The archive lives in an inner scope because cereal writes the XML document to the stream in
    // the archive's destructor; read earlier, the stream would lack it. Without indentation the
    // elements follow each other directly, so the tests can search for one unbroken string.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName(element);
    ar.startNode();
    sequence.save(ar, valueElement);
    ar.finishNode();
  }
  return stream.str();
}

// The zone of 60 minutes leaves no trace: the stamp is the sequence's own wall clock, 10:00,
// without an offset. The 300,000,000 ticks added to the second event are 30 seconds, and they make
// its stamp show seconds where the first one has none.
TEST(EventSequence, XmlWritesOneEventNodePerEventWithoutTheZone) {
  const Sequence sequence =
      Load(Record(60, {{k2015 + 10 * kTicksPerHour, 0.5f}, {k2015 + 12 * kTicksPerHour + 300'000'000, 2.0f}}));
  const std::string xml = Xml(sequence, "event_sequence", "calibration");
  EXPECT_NE(xml.find("<event_sequence><event><time_stamp>2015-01-01T10:00</time_stamp><calibration><scale>0.5"
                              "</scale><offset>0</offset><boom_orientation>0</boom_orientation></calibration></event>"
                              "<event><time_stamp>2015-01-01T12:00:30</time_stamp><calibration><scale>2</scale>"),
            std::string::npos)
      << xml;
}

// Reads the sequence back from an element of the given name.
Sequence FromXml(const std::string& body) {
  // The archive starts inside the root element, so the sequence's element is its direct child.
  // That element has to be entered by name before load, which reads the children of the current
  // node, and left again afterwards.
  std::istringstream stream("<?xml version=\"1.0\"?><virarurar><event_sequence>" + body +
                            "</event_sequence></virarurar>");
  cereal::XMLInputArchive ar(stream);
  Sequence sequence;
  sequence.GetEvents()[1] = CCalibrationEvent();  // replaced by what is read
  ar.setNextName("event_sequence");
  ar.startNode();
  sequence.load(ar, "calibration");
  ar.finishNode();
  return sequence;
}

// The written events are cut out of their element and two odd children are put behind them: one
// has no time stamp, the other a stamp that can't be read as a time. Both are passed over without
// an exception, and the two real events remain.
TEST(EventSequence, XmlReadsEventsBackAndSkipsChildrenWithoutATimeStamp) {
  const Sequence sequence = Load(Record(60, {{k2015 + 10 * kTicksPerHour, 0.5f}, {k2015 + 12 * kTicksPerHour, 2.0f}}));
  const std::string xml = Xml(sequence, "event_sequence", "calibration");
  const std::string body = xml.substr(xml.find("<event>"), xml.find("</event_sequence>") - xml.find("<event>"));
  const Sequence read = FromXml(body + "<other><calibration><scale>9</scale><offset>0</offset></calibration></other>"
                                       "<event><time_stamp>never</time_stamp><calibration/></event>");
  ASSERT_EQ(read.GetEvents().size(), 2u);
  EXPECT_FLOAT_EQ(read.GetEvents().at(k2015 + 10 * kTicksPerHour).m_fScale, 0.5f);
  EXPECT_FLOAT_EQ(read.GetEvents().at(k2015 + 12 * kTicksPerHour).m_fScale, 2.0f);

  // One instant twice: the later child is read over the earlier; an offset
  // in the text does not shift the instant; any child name is read.
  const Sequence twice = FromXml(
      "<event><time_stamp>2015-01-01T00:00</time_stamp><calibration><scale>1.5</scale><offset>1</offset>"
      "<serial_number>A</serial_number></calibration></event>"
      "<x><time_stamp>2015-01-01T00:00+02:00</time_stamp><calibration><scale>3</scale><offset>2</offset>"
      "</calibration></x>");
  ASSERT_EQ(twice.GetEvents().size(), 1u);
  EXPECT_FLOAT_EQ(twice.GetEvents().at(k2015).m_fScale, 3.0f);
  EXPECT_FLOAT_EQ(twice.GetEvents().at(k2015).m_fOffset, 2.0f);
}

}  // namespace

namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::SDateTime;
using Texts = aeolyx_engine_lib::CEventSequence<std::string>;
using Numbers = aeolyx_engine_lib::CEventSequence<float>;

// 2015-01-01 at the time of day (hours, minutes), on the wall clock of the
// offset.
SDateTime At(int hours, int minutes = 0, std::optional<std::int32_t> offset = std::nullopt) {
  // The hours and minutes are wall clock readings and the offset only labels them: At(12, 30, 60)
  // is 12:30+01:00, which is 11:30 UTC. Minutes are multiplied before the division by 60, so 30
  // gives exactly half an hour of ticks.
  return SDateTime::FromTicks(k2015 + hours * kTicksPerHour + minutes * kTicksPerHour / 60, offset);
}

CDateRange Range(int fromHours, int fromMinutes, int toHours, int toMinutes) {
  return CDateRange(At(fromHours, fromMinutes), At(toHours, toMinutes));
}

// Events as "A@10:00 B@12:30" on the sequence's own wall clock.
template <typename TSequence, typename TFormat>
std::string Describe(const TSequence& sequence, TFormat format) {
  std::string text;
  for (const auto& [ticks, value] : sequence.GetEvents()) {
    // Whole minutes since midnight of 2015-01-01; seconds are cut off. 12:30 is 750 minutes, which
    // prints as 750 / 60 = 12 and 750 % 60 = 30. This suits events on or after that midnight, as
    // the tests use them.
    const std::int64_t minutes = (ticks - k2015) / (kTicksPerHour / 60);
    char clock[16];
    std::snprintf(clock, sizeof(clock), "%02lld:%02lld", static_cast<long long>(minutes / 60),
                  static_cast<long long>(minutes % 60));
    text += (text.empty() ? "" : " ") + format(value) + "@" + clock;
  }
  return text;
}

std::string Describe(const Texts& sequence) {
  return Describe(sequence, [](const std::string& value) { return value; });
}

// Events go through AddEvent in the order given, so its rules apply: a value already in effect is
// dropped. Tests that need a redundant event put it straight into GetEvents() instead.
Texts Make(std::initializer_list<std::pair<const char*, SDateTime>> events) {
  Texts sequence;
  for (const auto& [value, time] : events) {
    sequence.AddEvent(value, time);
  }
  return sequence;
}

// A call that returns normally is reported by ADD_FAILURE; an exception of another type passes
// through and fails the test in GoogleTest.
void ExpectNoEvents(const std::function<void()>& call) {
  try {
    call();
    ADD_FAILURE() << "no exception";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "NO_EVENTS_IN_EVENT_SEQUENCE");
  }
}

// Before the first event, the first event applies: 09:00 gives A. The case 12:30+01:00 gives A as
// well, because it is 11:30 on the clock of a sequence without a zone; ignoring the offset would
// give B.
TEST(EventSequence, TheEventInEffectIsTheLastAtOrBeforeTheTimeAndTheFirstBeforeAll) {
  const Texts sequence = Make({{"A", At(10)}, {"B", At(12)}});
  const std::pair<SDateTime, const char*> cases[] = {{At(9), "A"},  {At(10), "A"}, {At(11, 59), "A"},
                                                     {At(12), "B"}, {At(13), "B"}, {At(12, 30, 60), "A"}};
  for (const auto& [time, expected] : cases) {
    std::int64_t ticks = 0;
    EXPECT_EQ(sequence.GetEventAt(time, ticks)->second, expected);
    EXPECT_EQ(sequence.FindEventAt(time)->second, expected);
  }
  std::int64_t ticks = 0;
  // The second argument returns the requested time as ticks on the sequence's clock, not the
  // instant of the event found, which is 10:00 here.
  sequence.GetEventAt(At(12, 30, 60), ticks);  // 11:30 on the sequence's clock
  EXPECT_EQ(ticks, At(11, 30).GetTicks());
  EXPECT_EQ(sequence.GetLastEvent(), "B");

  const Texts empty;
  ExpectNoEvents([&] { empty.FindEventAt(At(10)); });
  ExpectNoEvents([&] { empty.GetLastEvent(); });
}

// A at 11:00 repeats what already holds since 10:00, so nothing is stored. C at 12:00 has the same
// key as B and takes its place. D at 08:00 differs from A, the value assumed before the first
// event, and goes in front.
TEST(EventSequence, AddingAnEventInEffectAddsNothingAndAnEventAtAnInstantReplacesIt) {
  Texts sequence = Make({{"A", At(10)}, {"B", At(12)}});
  sequence.AddEvent("A", At(11));
  EXPECT_EQ(Describe(sequence), "A@10:00 B@12:00");
  sequence.AddEvent("C", At(12));
  EXPECT_EQ(Describe(sequence), "A@10:00 C@12:00");
  sequence.AddEvent("D", At(8));
  EXPECT_EQ(Describe(sequence), "D@08:00 A@10:00 C@12:00");
}

// An empty sequence without a zone takes the zone of the first time added. Later times are
// converted into it, so 12:00 UTC is stored as 13:00 at +01:00. Clearing the zone turns the keys
// back to 09:00 and 12:00, the same instants in UTC. SetTimeZone returns whether the zone changed,
// even if no key does, as from unset to 0.
TEST(EventSequence, ZonesAreAdoptedConvertedAndChangedWithoutMovingTheInstants) {
  Texts sequence;
  sequence.AddEvent("A", At(10, 0, 60));
  EXPECT_EQ(sequence.GetTimeZone(), std::optional<std::int32_t>(60));
  sequence.AddEvent("B", At(12));  // UTC: 13:00 on the sequence's clock
  EXPECT_EQ(Describe(sequence), "A@10:00 B@13:00");

  EXPECT_TRUE(sequence.SetTimeZone(std::nullopt));
  EXPECT_EQ(Describe(sequence), "A@09:00 B@12:00");
  EXPECT_FALSE(sequence.SetTimeZone(std::nullopt));
  EXPECT_TRUE(sequence.SetTimeZone(0));  // unset and +00:00 are different zones, at the same instants
  EXPECT_EQ(Describe(sequence), "A@09:00 B@12:00");

  Texts withZone;
  withZone.SetTimeZone(-120);
  withZone.AddEvent("A", At(10));  // an empty sequence with a zone converts the time into it
  EXPECT_EQ(Describe(withZone), "A@08:00");
}

TEST(EventSequence, RedundantNeighboursCollapse) {
  Texts sequence;
  const char* values[] = {"A", "A", "B", "B", "A"};
  // The map is filled directly because AddEvent would refuse the repeats. Of A, A, B, B, A the
  // first of each run stays: 10:00, 12:00 and 14:00. The last A is kept since B lies between it
  // and the earlier one.
  auto& events = sequence.GetEvents();
  for (int i = 0; i < 5; ++i) {
    events.emplace(At(10 + i).GetTicks(), values[i]);
  }
  EXPECT_TRUE(sequence.HasRedundantEvents());
  sequence.RemoveRedundantEvents();
  EXPECT_EQ(Describe(sequence), "A@10:00 B@12:00 A@14:00");
  EXPECT_FALSE(sequence.HasRedundantEvents());

  // Numbers are added exactly but merge when nearly equal.
  Numbers orientations;
  // AddEvent stores 90.005 after 90 and 0.00005 after 0, giving four events. The redundancy check
  // is more lenient and treats each pair as one value, so the events at 11:00 and 13:00 go.
  orientations.AddEvent(90.0f, At(10));
  orientations.AddEvent(90.005f, At(11));
  orientations.AddEvent(0.0f, At(12));
  orientations.AddEvent(0.00005f, At(13));
  EXPECT_EQ(orientations.GetNumberOfEvents(), 4u);
  EXPECT_TRUE(orientations.HasRedundantEvents());
  orientations.RemoveRedundantEvents();
  EXPECT_EQ(Describe(orientations, [](float v) { return std::to_string(static_cast<int>(v)); }), "90@10:00 0@12:00");
}

// An event governs from its instant to the next event or the end of the span. Passing end() asks
// for the last event, here B from 12:00 to 14:00. B has no part in a span that ends at 11:00, so
// the answer is false.
TEST(EventSequence, DateRangeOfAnEvent) {
  const Texts sequence = Make({{"A", At(10)}, {"B", At(12)}});
  const CDateRange span = Range(8, 0, 14, 0);
  CDateRange part;
  EXPECT_TRUE(sequence.GetEventDateRange(span, sequence.GetEvents().begin(), part));
  EXPECT_TRUE(part == Range(8, 0, 12, 0));  // the first event governs from the span's start
  EXPECT_TRUE(sequence.GetEventDateRange(span, sequence.GetEvents().end(), part));
  EXPECT_TRUE(part == Range(12, 0, 14, 0));
  EXPECT_FALSE(sequence.GetEventDateRange(Range(8, 0, 11, 0), std::prev(sequence.GetEvents().end()), part));
  // The iterator belongs to no container, so an empty sequence has to answer without reading it.
  // Despite the false result, the output range is set to the whole span.
  EXPECT_FALSE(Texts().GetEventDateRange(span, Texts::const_iterator(), part));
  EXPECT_TRUE(part == span);
}

TEST(EventSequence, EventsWithinARangeIgnoreRedundantOnesAndZones) {
  Texts sequence = Make({{"A", At(10)}, {"B", At(12)}});
  // Placed directly in the map, since AddEvent would drop a B while B is in effect.
  sequence.GetEvents().emplace(At(14).GetTicks(), "B");
  EXPECT_TRUE(sequence.HasEventWithin(Range(11, 0, 13, 0)));
  EXPECT_FALSE(sequence.HasEventWithin(Range(13, 0, 15, 0)));                        // 14:00 repeats B
  EXPECT_FALSE(sequence.HasEventWithin(Range(10, 30, 12, 0)));                       // the end is exclusive
  // With the offset ignored, 12:30 to 13:30 would hold no event; converted to UTC, the range
  // contains the 12:00 event.
  EXPECT_TRUE(sequence.HasEventWithin(CDateRange(At(12, 30, 60), At(13, 30, 60))));  // 11:30 to 12:30 UTC
}

// X replaces everything from 11:00 to 12:30, B at 12:00 included. B was in effect at 12:30, so it
// is written there again. When the range reaches the outer end at 18:00 nothing follows to resume,
// and an empty sequence has no earlier value to return to. A range of zero length changes nothing.
TEST(EventSequence, ApplyingAnEventOverARangeLetsTheHistoryResume) {
  const CDateRange outer = Range(0, 0, 18, 0);
  Texts sequence = Make({{"A", At(10)}, {"B", At(12)}});
  sequence.ApplyEventOverRange(outer, "X", Range(11, 0, 12, 30));
  EXPECT_EQ(Describe(sequence), "A@10:00 X@11:00 B@12:30");

  Texts toTheEnd = Make({{"A", At(10)}});
  toTheEnd.ApplyEventOverRange(outer, "X", Range(11, 0, 18, 0));
  EXPECT_EQ(Describe(toTheEnd), "A@10:00 X@11:00");

  Texts empty;
  empty.ApplyEventOverRange(outer, "X", Range(11, 0, 12, 0));
  EXPECT_EQ(Describe(empty), "X@11:00");
  empty.ApplyEventOverRange(outer, "Y", Range(13, 0, 13, 0));
  EXPECT_EQ(Describe(empty), "X@11:00");
}

// P started at 09:00, before the range, but is in effect at 10:00 and therefore starts the copied
// part there. Q follows at 11:00, and at 12:00 the target returns to its own A. The second source
// holds the same instants at +01:00 and must give the same result.
TEST(EventSequence, OverlayCopiesTheSourceHistoryOverTheRange) {
  const CDateRange outer = Range(0, 0, 18, 0);
  const Texts utcSource = Make({{"P", At(9)}, {"Q", At(11)}});
  Texts source;
  source.AddEvent("P", At(10, 0, 60));
  source.AddEvent("Q", At(12, 0, 60));
  const Texts* sources[] = {&utcSource, &source};
  for (const Texts* from : sources) {
    Texts target = Make({{"A", At(8)}});
    target.OverlayEvents(outer, *from, Range(10, 0, 12, 0));
    EXPECT_EQ(Describe(target), "A@08:00 P@10:00 Q@11:00 A@12:00");
  }
  Texts target = Make({{"A", At(8)}});
  // An empty source has nothing to copy and a range that ends before it starts covers nothing, so
  // both calls leave the target alone.
  target.OverlayEvents(outer, Texts(), Range(10, 0, 12, 0));
  target.OverlayEvents(outer, utcSource, Range(12, 0, 10, 0));
  EXPECT_EQ(Describe(target), "A@08:00");
}

// Deleting B outright would let A run on after 13:00 and change data outside the range. B
// therefore moves to the end of the range. The result tells whether anything was removed.
TEST(EventSequence, RemovingEventsKeepsTheLastInEffectAfterTheRange) {
  Texts sequence = Make({{"A", At(10)}, {"B", At(12)}});
  EXPECT_TRUE(sequence.RemoveEventsWithin(Range(11, 0, 13, 0)));
  EXPECT_EQ(Describe(sequence), "A@10:00 B@13:00");
  EXPECT_FALSE(sequence.RemoveEventsWithin(Range(14, 0, 15, 0)));
  EXPECT_FALSE(Texts().RemoveEventsWithin(Range(14, 0, 15, 0)));
}

// The block 10:00 to 14:00 lands on 09:00 to 13:00 and overwrites A and B there. B was in effect
// at 10:00, where the block began, so it now starts at 09:00; C moves from 12:00 to 11:00.
TEST(EventSequence, ShiftingARangeBackwardDropsTheOverwrittenEvents) {
  Texts sequence = Make({{"A", At(9)}, {"B", At(9, 30)}, {"C", At(12)}});
  sequence.ShiftEventsInRange(Range(10, 0, 14, 0), -kTicksPerHour);
  EXPECT_EQ(Describe(sequence), "B@09:00 C@11:00");
}

// Two values must be carried over: the one in effect at the block's start, for the block's new
// start, and the one in effect at its new end, for the data behind it. In the first case the block
// lands on 12:00 to 16:00: B moves to 14:00 and C, overwritten at 15:00, returns at 16:00.
TEST(EventSequence, ShiftingARangeForwardKeepsTheEventsInEffectAtTheBlockStartAndAfterIt) {
  struct SCase {
    Texts events;
    CDateRange range;
    std::int64_t shift;
    const char* expected;
  };
  const SCase cases[] = {
      // C took effect inside the overwritten part: the data after the block keeps it.
      {Make({{"A", At(9)}, {"B", At(12)}, {"C", At(15)}}), Range(10, 0, 14, 0), 2 * kTicksPerHour,
       "A@09:00 B@14:00 C@16:00"},
      // C lies between the block's old end and its new start: the moved block keeps A.
      {Make({{"A", At(9)}, {"C", At(12)}}), Range(10, 0, 11, 0), 3 * kTicksPerHour, "A@09:00 C@12:00 A@13:00 C@14:00"},
      // Events inside the block move with it.
      {Make({{"A", At(9)}, {"B", At(10, 30)}}), Range(10, 0, 11, 0), kTicksPerHour, "A@09:00 B@11:30"},
  };
  for (const SCase& c : cases) {
    Texts sequence = c.events;
    sequence.ShiftEventsInRange(c.range, c.shift);
    EXPECT_EQ(Describe(sequence), c.expected);
  }
  // A shift of zero and a range that ends before it starts both leave the events as they are.
  Texts unchanged = Make({{"A", At(9)}, {"B", At(12)}});
  unchanged.ShiftEventsInRange(Range(10, 0, 14, 0), 0);
  unchanged.ShiftEventsInRange(Range(14, 0, 10, 0), kTicksPerHour);
  EXPECT_EQ(Describe(unchanged), "A@09:00 B@12:00");
}

// For calibrations the time before the first event counts as uncalibrated: a default event with
// scale 1 is put at 08:00, so that the doubling still begins at 10:00. A second trim finds nothing
// to change and returns false.
TEST(EventSequence, TrimmingKeepsWhatMattersInsideTheSpan) {
  Sequence calibration;
  CCalibrationEvent doubled;
  doubled.m_fScale = 2.0f;
  calibration.AddEvent(doubled, At(10));
  EXPECT_TRUE(calibration.TrimToSpan(Range(8, 0, 12, 0)));
  ASSERT_EQ(calibration.GetNumberOfEvents(), 2u);
  EXPECT_EQ(calibration.GetEvents().begin()->first, At(8).GetTicks());
  EXPECT_EQ(calibration.GetEvents().begin()->second.m_fScale, 1.0f);  // a default event
  EXPECT_FALSE(calibration.TrimToSpan(Range(8, 0, 12, 0)));

  Texts texts = Make({{"A", At(9)}, {"B", At(11)}, {"C", At(13)}, {"D", At(15)}});
  // A moves up to 10:00, where the span begins, since it is in effect there. C stands exactly on
  // the exclusive end at 13:00 and goes, as does D.
  EXPECT_TRUE(texts.TrimToSpan(Range(10, 0, 13, 0)));
  EXPECT_EQ(Describe(texts), "A@10:00 B@11:00");
  EXPECT_FALSE(Texts().TrimToSpan(Range(10, 0, 13, 0)));
}

TEST(EventSequence, TextsAndNumbersHaveTheirRecords) {
  using aeolyx_engine_lib::testing::AppendBytes;
  Texts notes;
  notes.AddEvent("ok", At(10, 0, 60));
  // The expected bytes are built field by field: version, zone flag, zone, event count, ticks,
  // then the text as a 64-bit length and its characters. The ticks are those of 10:00 on the wall
  // clock, not of 09:00 UTC.
  std::string expected;
  AppendBytes<std::uint16_t>(expected, 0);
  AppendBytes<std::uint8_t>(expected, 1);
  AppendBytes<std::int32_t>(expected, 60);
  AppendBytes<std::uint64_t>(expected, 1);
  AppendBytes<std::int64_t>(expected, At(10).GetTicks());
  AppendBytes<std::uint64_t>(expected, 2);
  expected += "ok";
  EXPECT_EQ(aeolyx_engine_lib::testing::SaveBinary(notes), expected);
  Texts read;
  aeolyx_engine_lib::testing::LoadBinary(read, expected);
  EXPECT_TRUE(read == notes);

  const std::string xml = Xml(notes, "notes", "note");
  EXPECT_NE(xml.find("<notes><event><time_stamp>2015-01-01T10:00</time_stamp><note>ok</note></event></notes>"),
            std::string::npos)
      << xml;

  Numbers numbers;
  numbers.AddEvent(270.5f, At(10));
  const std::string bytes = aeolyx_engine_lib::testing::SaveBinary(numbers);
  // Version, zone flag, zone, count, ticks and the float make 27 bytes; the zone's four bytes are
  // there although no zone is set.
  EXPECT_EQ(bytes.size(), 2u + 1 + 4 + 8 + 8 + 4);
  Numbers readNumbers;
  aeolyx_engine_lib::testing::LoadBinary(readNumbers, bytes);
  EXPECT_TRUE(readNumbers == numbers);
}

}  // namespace
