#include "engine/io/export/kml_export.h"

#include <optional>

#include "engine/foundation/texts/markup_escaping.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/site/location.h"

namespace aeolyx_engine_lib {
namespace {

// Element content: markup characters as entities, and the control
// characters that XML 1.0 cannot hold at all dropped.
std::string AsElementText(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') {
      kept += c;
    }
  }
  return utilities::EscapeAngleBrackets(kept);
}

std::string Coordinates(const CLocation& location) {
  const double longitude =
      location.m_DD.m_cLongitudeHemisphere == 'E' ? location.m_DD.m_dLongitude : -location.m_DD.m_dLongitude;
  const double latitude =
      location.m_DD.m_cLatitudeHemisphere == 'N' ? location.m_DD.m_dLatitude : -location.m_DD.m_dLatitude;
  // A point without an elevation takes no altitude, which KML leaves
  // optional, rather than a measured 0 m.
  const std::optional<float> elevation = location.FindElevationInMetres();
  return utilities::FormatFixed(longitude, 7) + ',' + utilities::FormatFixed(latitude, 7) +
         (elevation ? ',' + utilities::FormatRoundTripFloat(*elevation) : std::string());
}

}  // namespace

std::string MakeKMLDocument(const CWorkbook& workbook, const std::vector<std::string>& datasetIDs) {
  std::string text =
      "<?xml version = '1.0' encoding = 'UTF-8'?>\n"
      "<kml xmlns='http://www.opengis.net/kml/2.2'>\n"
      "\t<Document>\n";
  for (const std::string& id : datasetIDs) {
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CDataFrame& frame = *dataset->m_pDataFrame;
    const CLocation& location = frame.GetMetadata().m_location;
    // A site never located is a placemark without a point, not one at 0, 0.
    const std::string point = !location.IsKnown()
                                  ? std::string()
                                  : "\t\t\t<Point><coordinates>" + Coordinates(location) + "</coordinates></Point>\n";
    text += "\t\t<Placemark>\n\t\t\t<name>" + AsElementText(frame.GetMetadata().m_sNickname) +
            "</name>\n\t\t\t<description>" + AsElementText(frame.GetDatasetID()) + "</description>\n" + point +
            "\t\t</Placemark>\n";
  }
  return text + "\t</Document>\n</kml>\n";
}

}  // namespace aeolyx_engine_lib
