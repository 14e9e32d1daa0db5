/*
 * Tests how a calibration history is stored, reloaded, compared and written as XML. Record builds
 * the bytes by hand, Load turns them into a sequence and Save turns a sequence back into bytes, so
 * most tests create their sequences through the binary reader. The hand-built layout must follow
 * the one that the sequence itself writes, or the round trip fails.
 */
#include "engine/timeseries/event_sequence.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <optional>
#include <sstream>

#include "engine/foundation/general_exception.h"
#include "engine/timeseries/calibration_event.h"

namespace {

using aeolyx_engine_lib::CCalibrationEvent;
using Sequence = aeolyx_engine_lib::CEventSequence<CCalibrationEvent>;

// 3,600 seconds of 10,000,000 ticks each.
constexpr std::int64_t kHour = 36'000'000'000;
constexpr std::int64_t k2015 = 14'200'704'000'000'000;  // 2015-01-01 00:00 in ticks

// A stored record with the given zone and events (scale per event).
std::string Record(std::optional<std::int32_t> zone, std::initializer_list<std::pair<std::int64_t, float>> events,
                   std::uint16_t schema = 0) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    // Writing the fields directly allows records that a sequence could not produce itself, such as
    // a repeated instant or a newer schema number.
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

// The optional second argument is the sequence to read into. It is taken by value, so the caller's
// own sequence stays unchanged and can be compared afterwards.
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

TEST(EventSequence, BinaryRecordRoundTrips) {
  const std::string record = Record(60, {{k2015 + 10 * kHour, 0.5f}, {k2015 + 12 * kHour, 0.75f}});
  const Sequence sequence = Load(record);
  ASSERT_EQ(sequence.GetEvents().size(), 2u);
  EXPECT_EQ(sequence.GetTimeZone(), std::optional<std::int32_t>(60));
  EXPECT_EQ(sequence.GetEvents().begin()->second.m_fScale, 0.5f);
  EXPECT_EQ(Save(sequence), record);  // byte for byte
  EXPECT_TRUE(Load(Save(sequence)) == sequence);
}

TEST(EventSequence, ReadingReplacesEverythingAndKeepsTheFirstOfARepeatedInstant) {
  const Sequence before = Load(Record(60, {{k2015, 2.0f}}));
  // Starts from a sequence with zone 60 and one event at another instant, so anything left over
  // from it would show in the size or the zone. Of the two events at the same instant, 0.5 is read
  // first and stays.
  const Sequence after = Load(Record(std::nullopt, {{k2015 + kHour, 0.5f}, {k2015 + kHour, 0.9f}}), before);
  ASSERT_EQ(after.GetEvents().size(), 1u);
  EXPECT_EQ(after.GetEvents().at(k2015 + kHour).m_fScale, 0.5f);
  EXPECT_FALSE(after.GetTimeZone().has_value());
}

TEST(EventSequence, NewerSchemaChangesNothing) {
  const Sequence before = Load(Record(60, {{k2015, 2.0f}}));
  Sequence target = before;
  // Schema 1 is above the supported 0. The record also has no zone and no events, so applying any
  // of it would make the target differ from its copy.
  std::stringstream stream(Record(std::nullopt, {}, 1));
  cereal::BinaryInputArchive ar(stream);
  EXPECT_THROW(target.load(ar), callbacks::general_exception);
  EXPECT_TRUE(target == before);
}

TEST(EventSequence, EqualityNeedsTheSameZoneInstantsAndEvents) {
  const Sequence a = Load(Record(std::nullopt, {{k2015, 1.0f}, {k2015 + kHour, 0.5f}}));
  // 1.0000005f is a different float from 1.0f, so events must compare equal within a small
  // tolerance and not bit by bit.
  EXPECT_TRUE(a == Load(Record(std::nullopt, {{k2015, 1.0000005f}, {k2015 + kHour, 0.5f}})));
  EXPECT_FALSE(a == Load(Record(0, {{k2015, 1.0f}, {k2015 + kHour, 0.5f}})));  // unset is not +00:00
  EXPECT_FALSE(a == Load(Record(std::nullopt, {{k2015, 1.0f}, {k2015 + 2 * kHour, 0.5f}})));
  EXPECT_FALSE(a == Load(Record(std::nullopt, {{k2015, 1.0f}})));
  EXPECT_FALSE(a == Load(Record(std::nullopt, {{k2015, 1.0f}, {k2015 + kHour, 0.6f}})));
}

TEST(EventSequence, XmlWritesOneEventNodePerEventWithoutTheZone) {
  // The extra 300,000,000 ticks are 30 seconds. They make the second stamp 12:00:30, while the
  // first, on a full minute, is written without seconds.
  const Sequence sequence = Load(Record(60, {{k2015 + 10 * kHour, 0.5f}, {k2015 + 12 * kHour + 300'000'000, 2.0f}}));
  std::stringstream stream;
  {
    // The archive completes the document when it is destroyed, so the stream is read only after
    // this block. Without indentation the expected text is one unbroken string.
    cereal::XMLOutputArchive ar(stream, cereal::XMLOutputArchive::Options().indent(false));
    ar.setNextName("event_sequence");
    ar.startNode();
    sequence.save(ar, "calibration");
    ar.finishNode();
  }
  EXPECT_NE(stream.str().find("<event_sequence><event><time_stamp>2015-01-01T10:00</time_stamp><calibration><scale>0.5"
                              "</scale><offset>0</offset><boom_orientation>0</boom_orientation></calibration></event>"
                              "<event><time_stamp>2015-01-01T12:00:30</time_stamp><calibration><scale>2</scale>"),
            std::string::npos)
      << stream.str();
}

}  // namespace
