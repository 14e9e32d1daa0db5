#pragma once
// The registration call of the editing layer: enters the classes of the
// modification settings and results that the editing layer holds (and the
// special adjustments, whose settings the model keeps for the query views),
// installs the dataset changer's runners and the resampler of the datasets'
// frames, after the analysis layer's registration. Programs call it, or the call of a layer above, at
// start-up, before any other thread runs; calling it again does nothing.

namespace aeolyx_engine_lib {

void RegisterEditingKinds();

}  // namespace aeolyx_engine_lib
