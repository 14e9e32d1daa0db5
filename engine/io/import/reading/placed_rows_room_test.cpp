/*
 * Checks that the room grows vectors of floats inside the capacity they already have, so that
 * pointers taken before the growth stay good for writing. The parameterized test builds columns
 * with chosen held rows and capacities, lets the room grow them on one thread and compares sizes,
 * addresses and values. The thread tests write through raw pointers while steps are made, and
 * start a job after the room has stopped. The columns are declared before the room, which keeps
 * only pointers to them.
 */
#include "engine/io/import/reading/placed_rows_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;

// Columns holding `held` rows each (the row's number) with room for
// `capacities` rows.
std::vector<std::vector<float>> MadeColumns(std::size_t held, const std::vector<std::size_t>& capacities) {
  std::vector<std::vector<float>> columns;
  for (std::size_t capacity : capacities) {
    std::vector<float>& values = columns.emplace_back();
    // The room reads its row count from capacity(), so this reserve and not the rows pushed sets
    // how far a column can grow.
    values.reserve(capacity);
    for (std::size_t row = 0; row < held; ++row) {
      values.push_back(static_cast<float>(row));
    }
  }
  return columns;
}

// The pointers go to the elements of the outer vector, so no column may be added to it or removed
// while a room uses them.
std::vector<std::vector<float>*> Pointers(std::vector<std::vector<float>>& columns) {
  std::vector<std::vector<float>*> pointers;
  for (std::vector<float>& values : columns) {
    pointers.push_back(&values);
  }
  return pointers;
}

struct SRoomCase {
  const char* name;
  std::size_t held;
  std::vector<std::size_t> capacities;
  std::size_t rows;  // the room's
};

void PrintTo(const SRoomCase& c, std::ostream* os) { *os << c.name; }

class PlacedRowsRoom : public ::testing::TestWithParam<SRoomCase> {};

TEST_P(PlacedRowsRoom, GrowsTheColumnsWithinTheirRoomKeepingTheirRows) {
  const SRoomCase& c = GetParam();
  std::vector<std::vector<float>> columns = MadeColumns(c.held, c.capacities);
  std::vector<const float*> data;
  for (const std::vector<float>& values : columns) {
    data.push_back(values.data());
  }
  CPlacedRowsRoom room(Pointers(columns));
  EXPECT_EQ(room.GetRows(), c.rows);
  // One row past those held: with none held and room for 70000 this makes a whole step of 16384
  // rows, and with 7 held in a room of 7 the request is cut to 7 and makes nothing.
  room.MakeRows(c.held + 1);
  for (const std::vector<float>& values : columns) {
    EXPECT_GE(values.size(), std::min(c.held + 1, c.rows));
  }
  room.MakeAll();
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const std::vector<float>& values = columns[k];
    ASSERT_EQ(values.size(), c.rows);
    EXPECT_EQ(values.data(), data[k]) << "a column moved: rows written through it before would be lost";
    for (std::size_t row = 0; row < c.rows; ++row) {
      const float expected = row < c.held ? static_cast<float>(row) : MissingValue;
      ASSERT_EQ(values[row], expected) << "column " << k << ", row " << row;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedRowsRoom,
    ::testing::Values(SRoomCase{"empty columns, several steps", 0, {70'000, 70'000}, 70'000},
                      SRoomCase{"rows held before", 5, {12, 12, 12}, 12},
                      SRoomCase{"the fewest room of all columns", 3, {40'000, 100}, 100},
                      SRoomCase{"no room beyond the rows held", 7, {7}, 7}, SRoomCase{"no columns", 0, {}, 0}),
    [](const auto& info) {
      // A test name takes no spaces or commas, so "no columns" becomes no_columns.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
          ch = '_';
        }
      }
      return name;
    });

// Threads write their own rows, each once it asked for them, while another
// makes the whole room: no row written is lost to the missing values the
// room is made of.
TEST(PlacedRowsRoomThreads, RowsWrittenOnceMadeStay) {
  constexpr std::size_t kRows = 100'000;
  constexpr std::size_t kWriters = 4;
  std::vector<std::vector<float>> columns = MadeColumns(0, {kRows, kRows});
  std::vector<float*> data;
  for (std::vector<float>& values : columns) {
    // Taken before any thread resizes; the addresses last because every step stays within the
    // reserved capacity.
    data.push_back(values.data());
  }
  CPlacedRowsRoom room(Pointers(columns));
  std::vector<std::thread> threads;
  threads.emplace_back([&] { room.MakeAll(); });
  for (std::size_t writer = 0; writer < kWriters; ++writer) {
    threads.emplace_back([&, writer] {
      // Interleaved pieces, so that each writer waits for rows some other
      // thread makes.
      for (std::size_t first = writer * 1000; first < kRows; first += kWriters * 1000) {
        const std::size_t end = std::min(kRows, first + 1000);
        room.MakeRows(end);
        for (float* values : data) {
          for (std::size_t row = first; row < end; ++row) {
            values[row] = static_cast<float>(writer + 1);
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (const std::vector<float>& values : columns) {
    ASSERT_EQ(values.size(), kRows);
    for (std::size_t row = 0; row < kRows; ++row) {
      // Row 5200 lies in piece 5, which writer 1 fills (5 % 4), so it must hold 2.
      ASSERT_EQ(values[row], static_cast<float>(row / 1000 % kWriters + 1)) << "row " << row;
    }
  }
}

// A pass that ended stops the room: a job that starts afterwards leaves
// the columns as they are.
TEST(PlacedRowsRoomThreads, StoppedRoomLeavesTheColumns) {
  std::vector<std::vector<float>> columns = MadeColumns(2, {50'000});
  CPlacedRowsRoom room(Pointers(columns));
  // One step from the 2 rows held ends at 2 + 16384 = 16386 rows, which leaves room that the late
  // job would fill if the stop did not hold.
  room.MakeRows(3);
  const std::size_t made = columns[0].size();
  room.Stop();
  std::thread late([&] { room.MakeAll(); });
  late.join();
  EXPECT_EQ(columns[0].size(), made);
  EXPECT_LT(made, 50'000u);
}

}  // namespace
