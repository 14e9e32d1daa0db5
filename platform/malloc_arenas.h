#pragma once
// The C library gives each thread that allocates a memory arena of its own,
// up to eight per processor, and each reserves 64 MB of address space. The
// program runs two pools of a thread per processor (its own and TBB's), so
// that an open of a workbook reserved 2.7 GB for 187 MB in use, and under
// a limit of the address space a sound workbook ran out of it. Threads
// beyond the processors never run at once: one arena per processor keeps
// them from waiting on each other all the same.

namespace platform {

// Limits the arenas to the usable processors (at least two). Called once
// at the start of main: a thread takes its arena at its first allocation,
// and the pools' workers, made before main, allocate only in their jobs.
void LimitMallocArenasToProcessors();

}  // namespace platform
