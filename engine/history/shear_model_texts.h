#pragma once
// A dataset's shear model in words: the history text of a change of the
// model, the model in full (layer by layer, last first), and the one-line
// summary that dataset lists and long-term adjustment tables show. The
// layer texts take the model and the layer's index, as the columns a layer
// uses depend on the frame.

#include <cstddef>
#include <string>

namespace aeolyx_engine_lib {

class CDataFrame;
class CModSettingsShearModel;
class CShearModel;

namespace modification_texts {

// Without settings "Modified shear model".
std::string DescribeShearModel(const CDataFrame& frame, const CModSettingsShearModel* settings, bool detailed);
// The frame's model in one line (the model the frame would make when it
// has none yet).
std::string GetShearModelSummary(const CDataFrame& frame);
std::string GetShearModelText(const CShearModel& model, const CDataFrame& frame, bool summary);
std::string GetSingleLayerSummary(const CShearModel& model, std::size_t layer, const CDataFrame& frame);
std::string GetMultiLayerSummary(const CShearModel& model, const CDataFrame& frame);
// The filter's period when it is not the frame's; empty otherwise.
std::string GetShearModelDateRangeText(const CShearModel& model, const CDataFrame& frame);
// 'Spd 80' / 'Spd 60'.
std::string GetLayerColumnsText(const CShearModel& model, std::size_t layer, const CDataFrame& frame);
// "+5%", "fixed 0.200"; empty for the observed exponent.
std::string GetLayerAdjustmentText(const CShearModel& model, std::size_t layer);
// "observed shear exponent +5%", "fixed shear exponent of 0.200".
std::string GetLayerExponentMethodText(const CShearModel& model, std::size_t layer);
// The columns each entry of the layer resolves to, with its choice.
std::string GetLayerExponentSourceText(const CShearModel& model, std::size_t layer, const CDataFrame& frame,
                                       bool shortForm, const std::string& subIndent);
// The column the layer extrapolates from, or "<line of best fit>".
std::string GetLayerExtrapolationSourceText(const CShearModel& model, std::size_t layer, const CDataFrame& frame);
// "0.143 (observed value +5%)".
std::string GetLayerExponentValueText(float exponent, const CShearModel& model, std::size_t layer);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
