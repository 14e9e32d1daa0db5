#pragma once
// The registration call of the io layer: enters the import formats, the
// export writers, the results class of a file import and the runner of the
// append of files, after the editing layer's registration. The program and
// every program that uses the engine's upper layers call it at start-up,
// before any other thread runs; calling it again does nothing.

namespace aeolyx_engine_lib {

void RegisterIoKinds();

}  // namespace aeolyx_engine_lib
