#pragma once
// The datasets' resampled frames made by the downsampling workhorse: the
// editing layer's registration call enters the resampler that
// CDataset::GetResampledDataFrame runs on a miss.

namespace aeolyx_engine_lib {

void RegisterDatasetResampling();

}  // namespace aeolyx_engine_lib
