#pragma once
// A stretch of time with a start and an exclusive end. Used as a virtual
// base, so that an object on a time axis carries one copy of it.

#include "engine/foundation/dates/date_time.h"

namespace aeolyx_engine_lib {

class ITimeSpan {
 public:
  virtual const SDateTime& GetStart() const = 0;
  // Exclusive.
  virtual SDateTime GetEnd() const = 0;

  // Start and end valid and the start before the end (the end taken into
  // the start's offset); an empty or inverted span is not valid.
  bool IsValid() const;
  // Start + 1 tick and end - 1 tick of a valid span, else the start and the
  // end unchanged: the calendar counts and look-ups work on the open
  // interval between them.
  SDateTime GetFirstInstant() const;
  SDateTime GetLastInstant() const;
  // End minus start in ticks; 0 when the start is not valid.
  std::int64_t GetLengthInTicks() const;

 protected:
  ITimeSpan() = default;
  ITimeSpan(const ITimeSpan&) = default;
  ITimeSpan& operator=(const ITimeSpan&) = default;
  ~ITimeSpan() = default;
};

// Starts at the same offset (both absent, or both present and equal) and
// the same instant, and lengths equal (0 for a start that is not valid).
bool operator==(const ITimeSpan& a, const ITimeSpan& b);

}  // namespace aeolyx_engine_lib
