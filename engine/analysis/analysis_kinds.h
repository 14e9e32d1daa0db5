#pragma once
// The registration call of the analysis layer: enters every family member
// that the layer holds (the calculated-column definition classes) in its
// registry. Programs call it at start-up, before any other thread runs;
// calling it again does nothing.

namespace aeolyx_engine_lib {

void RegisterAnalysisKinds();

}  // namespace aeolyx_engine_lib
