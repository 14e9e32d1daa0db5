#pragma once
// The processor's wide vector registers, as the program's own loops see
// them.
//
// Code that runs 256-bit instructions and returns without clearing the
// registers' upper halves (some of the drawing library's fills do) leaves
// them marked in use. Until something clears them, every 128-bit or scalar
// float instruction of the program's baseline code is made to wait on
// those halves, and a long float loop runs about 40 % slower; the system
// clears them only at the next switch of threads, at random.

namespace platform {

// Whether the processor and the system run 256-bit float instructions.
bool HasWideVectorLanes();

// Whether the processor and the system also run 256-bit integer
// instructions (the float ones above, and their integer forms).
bool HasWideIntegerLanes();

// Marks the upper halves of the wide registers clear (a no-op where there
// are none), so that a long float loop that follows runs at its own speed
// whatever ran before it. A few cycles: call it at the start of such a
// loop, not inside it.
void ClearWideVectorUppers();

}  // namespace platform
