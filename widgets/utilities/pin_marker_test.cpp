/*
 * Draws one pin at a time into a recording context and compares the recorded line and ellipse with
 * fixed offsets from the point.
 */
#include "widgets/utilities/pin_marker.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/recording_draw_context.h"

namespace {

using platform::SDrawRecord;

TEST(PinMarker, HeadsFanOutFromRightToLeftAroundThePoint) {
  struct SCase {
    int index;
    int count;
    int dx;
    int dy;
  };
  // At 25 degrees the tip lies 12 * sin = 5.07 across and 12 * cos = 10.87 up, which the integer
  // casts cut to 5 and 10. Counts of 0 and 1 take the same branch.
  const std::vector<SCase> cases{{1, 1, 5, -10}, {0, 0, 5, -10}, {0, 3, 5, -10}, {1, 3, 0, -12}, {2, 3, -5, -10}};
  for (const SCase& c : cases) {
    platform::CRecordingDC dc;
    const platform::SPen pen{platform::EPenStyle::Solid, 1, 0};
    const platform::SBrush brush = platform::SBrush::Solid(platform::MakeColorRef(255, 0, 0));
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    utilities::DrawPinMarker(dc, {100, 50}, c.index, c.count);
    const std::vector<SDrawRecord>& records = dc.GetRecords();
    // Stops the test here on a wrong count, before the records are indexed.
    ASSERT_EQ(records.size(), 2u);
    // The stem from the head to the point, then the head round its centre.
    EXPECT_EQ(records[0].eKind, SDrawRecord::EKind::Line);
    EXPECT_EQ(records[0].points[0].x, 100 + c.dx) << c.index << " of " << c.count;
    EXPECT_EQ(records[0].points[0].y, 50 + c.dy) << c.index << " of " << c.count;
    EXPECT_EQ(records[0].points[1].x, 100);
    EXPECT_EQ(records[0].points[1].y, 50);
    EXPECT_EQ(records[1].eKind, SDrawRecord::EKind::Ellipse);
    // The head reaches 4 pixels each way from the tip, hence 100 - 4 and 100 + 4 across.
    EXPECT_EQ(records[1].rect, (platform::SPixelRect{96 + c.dx, 46 + c.dy, 104 + c.dx, 54 + c.dy}));
    // Drawn in the caller's pen and brush, which stay selected.
    EXPECT_EQ(records[1].state.brush.color, brush.color);
    EXPECT_EQ(dc.SelectPen(pen).color, pen.color);
    EXPECT_EQ(dc.SelectBrush(brush).color, brush.color);
  }
}

}  // namespace
