#pragma once
// The speed a wind vane is weighed with, as an import gives it: the mean
// horizontal wind speed nearest in height ("<nearest in height>").

namespace aeolyx_engine_lib {

class CDataColumn;
class IDataFrameChangerBase;

// A mean direction column of no parent gets the expression of the mean
// horizontal wind speed nearest in height, within the frame's colocation
// threshold, as its associated speed. False for any other column.
bool AnchorVaneToNearestSpeed(IDataFrameChangerBase& changer, const CDataColumn& column);

}  // namespace aeolyx_engine_lib
