/*
 * Turns a file type number into a new object of the format class for that type, and gives some of
 * the text formats header patterns of their own. CreateFileImportFormat is the entry: it has
 * MakeFormatOfClass build the object, then changes the patterns inside it if it proves to be a
 * text format. Both steps switch on the same number, the first by literals and the second by the
 * names of EFileTypes, so the two numberings have to agree. Nothing is shared between calls, and
 * the caller owns what it gets.
 */
#include <memory>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/aeso_format.h"
#include "engine/io/import/formats/aq500_format.h"
#include "engine/io/import/formats/campbell_formats.h"
#include "engine/io/import/formats/kintech_wnd_formats.h"
#include "engine/io/import/formats/kintech_wxt_format.h"
#include "engine/io/import/formats/layoutra_mm_format.h"
#include "engine/io/import/formats/legacy_formats.h"
#include "engine/io/import/formats/meteo32_formats.h"
#include "engine/io/import/formats/meteo40_format.h"
#include "engine/io/import/formats/name_only_formats.h"
#include "engine/io/import/formats/ndf_format.h"
#include "engine/io/import/formats/nomad_formats.h"
#include "engine/io/import/formats/nrg_sdr_formats.h"
#include "engine/io/import/formats/nrg_symphoniepro_formats.h"
#include "engine/io/import/formats/remote_sensing_formats.h"
#include "engine/io/import/formats/sentinel_formats.h"
#include "engine/io/import/formats/single_column_format.h"
#include "engine/io/import/formats/spreadsheet_formats.h"
#include "engine/io/import/formats/time_series_export_formats.h"
#include "engine/io/import/formats/wind_iris_format.h"
#include "engine/io/import/formats/windcube_formats.h"
#include "engine/io/import/formats/zephir_formats.h"

namespace aeolyx_engine_lib {
namespace {

// The compiler does not check these literals against EFileTypes. A class put under another number
// would still build, but CreateFileImportFormat would then give it the patterns of a different
// type. A new type needs a case here even when it wants no patterns, or it ends in the default.
std::unique_ptr<IFileImportFormat> MakeFormatOfClass(std::int32_t typeID) {
  switch (typeID) {
    case 0:
      return std::make_unique<SFileImportFormatText>();
    case 1:
      return std::make_unique<CFileTypeTextSingleColumn>();
    case 2:
      return std::make_unique<CFileTypeTextAESO>();
    case 3:
      return std::make_unique<CFileTypeTextMeteo40>();
    case 4:
      return std::make_unique<CFileTypeTextMeteo32Processed>();
    case 5:
      return std::make_unique<CFileTypeTextMeteo32Raw>();
    case 6:
      return std::make_unique<CFileTypeTextAQ500>();
    case 7:
      return std::make_unique<CFileTypeTextART>();
    case 8:
      return std::make_unique<CFileTypeTextASCConvertedWindTable>();
    case 9:
      return std::make_unique<CFileTypeTextASCTower>();
    case 10:
      return std::make_unique<CFileTypeTextBKRVVM>();
    case 11:
      return std::make_unique<CFileTypeTextBreeze>();
    case 12:
      return std::make_unique<CFileTypeTextC99>();
    case 13:
      return std::make_unique<CFileTypeTextDEWI>();
    case 14:
      return std::make_unique<CFileTypeTextEDF>();
    case 15:
      return std::make_unique<CFileTypeTextEnXco>();
    case 16:
      return std::make_unique<CFileTypeTextEPW>();
    case 17:
      return std::make_unique<CFileTypeTextFulcrum3D>();
    case 18:
      return std::make_unique<CFileTypeTextGSOD>();
    case 19:
      return std::make_unique<CFileTypeTextLID2>();
    case 20:
      return std::make_unique<CFileTypeTextMGM_D>();
    case 21:
      return std::make_unique<CFileTypeTextMGM_R>();
    case 22:
      return std::make_unique<CFileTypeNDF>();
    case 23:
      return std::make_unique<CFileTypeNomadFixedWidth>();
    case 24:
      return std::make_unique<CFileTypeNomad2>();
    case 25:
      return std::make_unique<CFileTypeTextRWD>();
    case 26:
      return std::make_unique<CFileTypeTextSDRText>();
    case 27:
      return std::make_unique<CFileTypeTextRLD>();
    case 28:
      return std::make_unique<CFileTypeTextSymphoniePROText>();
    case 29:
      return std::make_unique<CFileTypeTextNSD>();
    case 30:
      return std::make_unique<CFileTypeTextSpiDAR>();
    case 31:
      return std::make_unique<CFileTypeTextTMY2>();
    case 32:
      return std::make_unique<CFileTypeTextTMY3>();
    case 33:
      return std::make_unique<CFileTypeTextTRITON>();
    case 34:
      return std::make_unique<CFileTypeTextVBAR>();
    case 35:
      return std::make_unique<CFileTypeTextVORTEX>();
    case 36:
      return std::make_unique<CFileTypeAeolyxLegacy>();
    case 37:
      return std::make_unique<CFileTypeAeolyxMCPLegacy>();
    case 38:
      return std::make_unique<CFileTypeTextWindCollector>();
    case 39:
      return std::make_unique<CFileTypeTextWindCube1>();
    case 40:
      return std::make_unique<CFileTypeTextWindCube2>();
    case 41:
      return std::make_unique<CFileTypeTextWindPortal>();
    case 42:
      return std::make_unique<CFileTypeTextWindSimTWS>();
    case 43:
      return std::make_unique<CFileTypeTextKintechWNDZenith>();
    case 44:
      return std::make_unique<CFileTypeTextKintechWNDOrbit>();
    case 45:
      return std::make_unique<CFileTypeTextKinTechWXT>();
    case 46:
      return std::make_unique<CFileTypeExcelXLS>();
    case 47:
      return std::make_unique<CFileTypeExcelXLSX>();
    case 48:
      return std::make_unique<CFileTypeTextZephIRBinary>();
    case 49:
      return std::make_unique<CFileTypeTextZephIRText>();
    case 50:
      return std::make_unique<CFileTypeTextZephIR_TM_Text>();
    case 51:
      return std::make_unique<CFileTypeTextCampbellTOA5>();
    case 52:
      return std::make_unique<CFileTypeTextQML>();
    case 53:
      return std::make_unique<CFileTypeTextWindPro>();
    case 54:
      return std::make_unique<CFileTypeTextWindIris>();
    case 55:
      return std::make_unique<CFileTypeTextSCADA>();
    case 56:
      return std::make_unique<CFileTypeTextLayoutraMM>();
    // Any number outside 0 to 56, a negative one included, gives null and not the plain text
    // format of case 0, so an unknown type can be told from a text file.
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<IFileImportFormat> CreateFileImportFormat(std::int32_t typeID) {
  std::unique_ptr<IFileImportFormat> format = MakeFormatOfClass(typeID);
  // Formats whose headers carry their metadata in their own words.
  auto* text = dynamic_cast<SFileImportFormatText*>(format.get());
  // The cast gives null in two cases: no object was made, since a dynamic_cast of a null pointer
  // is null, or the object is not a text format and has no patterns to change. The first passes
  // the null on to the caller, the second returns the object as it was built.
  if (text == nullptr) {
    return format;
  }
  // This refers into the object that the returned pointer owns, so the assignments below change
  // the result itself. A pattern that a case does not name keeps the value the object was built
  // with.
  SHeaderMetadataPatterns& patterns = text->m_headerPatterns;
  switch (static_cast<EFileTypes>(typeID)) {
    case EFileTypes::AQ500:
      // The reset drops every pattern the object was built with, so the site line is the only one
      // set here. It has to come first, or it would wipe the site description as well.
      patterns = SHeaderMetadataPatterns{};
      patterns.m_sSiteDescription = "^Station site name=(.*)$";
      break;
    case EFileTypes::FULCRUM_3D:
      // "Elevation:,,1,250 m" gives "1,250" as the first group and " m" as the second. The number
      // needs at least two characters to match.
      patterns.m_sElevation = R"(^.*Elevation:,,([0-9][0-9\.,]+)([^0-9]*).*)";
      patterns.m_sProject = "^.*Location:,,(.*)$";
      break;
    case EFileTypes::WINDCUBE_1:
      // The captured text keeps its hemisphere letter: "GPS Location=Lat: 51.34N, Long: 9.18E"
      // gives "51.34N" here and "9.18E" below. At most two characters may stand between the word
      // and the number, and again between the number and the letter.
      patterns.m_sLatitude = "^GPS Location=.*(?:Latitude|Lat)[^0-9ns-]{0,2}([0-9.]+[^a-zA-Z]{0,2}[NS]).*";
      patterns.m_sLongitude = "^GPS Location=.*(?:Longitude|Long)[^0-9ew-]{0,2}([0-9.]+[^a-zA-Z]{0,2}[EW]).*";
      // The anchor at the start keeps the "GPS Location=" line from being taken for the site.
      patterns.m_sSiteDescription = "^Location=(.*)$";
      break;
    case EFileTypes::WINDCUBE_2:
      // The same grammar as for WINDCUBE_1 behind another key, so a change to how coordinates are
      // matched belongs in both cases.
      patterns.m_sLatitude = "^GPS Localisation=.*(?:Latitude|Lat)[^0-9ns-]{0,2}([0-9.]+[^a-zA-Z]{0,2}[NS]).*";
      patterns.m_sLongitude =
          "^GPS Localisation=.*(?:Longitude|Long)[^0-9ew-]{0,2}([0-9.]+[^a-zA-Z]{0,2}[EW]).*";
      patterns.m_sSiteDescription = "^Localisation=(.*)$";
      break;
    case EFileTypes::WXT:
      // The six digits in brackets mark the end of the name: "Logger ID:", a tab and
      // "Hill(123456)" give "Hill". A space before the bracket stays in the captured name.
      patterns.m_sSiteDescription = R"(^Logger ID:[ ]*\t(.*)\([0-9]{6}\).*)";
      break;
    case EFileTypes::WIND_PRO:
      // Its own header reading takes the time zone.
      patterns.m_sTimeZone.clear();
      break;
    default:
      break;
  }
  return format;
}

}  // namespace aeolyx_engine_lib
