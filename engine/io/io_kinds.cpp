/*
 * Connects identifiers used elsewhere in the engine to the code that serves them: import formats,
 * the results class of a file import, the runner of an append and the export writers. The import
 * formats sit in one table of calls, each pairing an enumerator and its text with a factory, while
 * the exporters are entered through one registration function apiece. The public function runs the
 * whole sequence at most once to completion per process, starting with the editing kinds. Nothing
 * is kept here except the flag that guards this; the entries themselves live behind the
 * registration functions called.
 */
#include "engine/io/io_kinds.h"

#include <mutex>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/editing_kinds.h"
#include "engine/io/export/combined_data_export.h"
#include "engine/io/export/json_export.h"
#include "engine/io/export/netcdf_export.h"
#include "engine/io/export/regression_xml_export.h"
#include "engine/io/export/representative_year_export.h"
#include "engine/io/export/xml_export.h"
#include "engine/io/export/time_series_export.h"
#include "engine/io/export/workbook_file_export.h"
#include "engine/io/export/wra_export.h"
#include "engine/io/export/tab_export.h"
#include "engine/io/export/windsim_exports.h"
#include "engine/io/export/meteodyn_export.h"
#include "engine/io/export/windfarmer_wti_export.h"
#include "engine/io/export/mgm_export.h"
#include "engine/io/export/mm2_export.h"
#include "engine/io/export/epe_export.h"
#include "engine/io/export/resource_file_export.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/legacy_formats.h"
#include "engine/io/import/formats/loggers/c99_formats.h"
#include "engine/io/import/formats/loggers/campbell_formats.h"
#include "engine/io/import/formats/loggers/kintech_formats.h"
#include "engine/io/import/formats/loggers/meteo32_formats.h"
#include "engine/io/import/formats/loggers/meteo40_format.h"
#include "engine/io/import/formats/loggers/ndf_format.h"
#include "engine/io/import/formats/loggers/nomad_text_formats.h"
#include "engine/io/import/formats/nrg/nrg_sdr_formats.h"
#include "engine/io/import/formats/nrg/nrg_symphoniepro_formats.h"
#include "engine/io/import/formats/remote/aq500_format.h"
#include "engine/io/import/formats/remote/remote_sensing_text_formats.h"
#include "engine/io/import/formats/remote/wind_iris_format.h"
#include "engine/io/import/formats/remote/windcube_formats.h"
#include "engine/io/import/formats/remote/zephir_formats.h"
#include "engine/io/import/formats/spreadsheet_formats.h"
#include "engine/io/import/formats/text/aeso_format.h"
#include "engine/io/import/formats/text/layoutra_format.h"
#include "engine/io/import/formats/text/modelled_series_formats.h"
#include "engine/io/import/formats/text/plain_text_formats.h"
#include "engine/io/import/formats/text/sentinel_text_formats.h"
#include "engine/io/import/formats/text/single_column_format.h"
#include "engine/io/import/formats/text/weather_file_formats.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/older_append_files.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// The formats built so far; the other type identifiers are known by name
// only and fail when a settings' file type names them.
void RegisterFileImportFormats() {
  // Each call passes the enumerator, its spelling as text and the address of a factory
  // instantiated for one class, so no format object is built here. The unknown type has an entry
  // too, the general SFileImportFormatText, so asking for it does not fail as an unregistered type
  // would.
  RegisterFileImportFormat(EFileTypes::IFF_UNKNOWN, "IFF_UNKNOWN", &MakeFileImportFormat<SFileImportFormatText>);
  // From here on each identifier has a class of its own, and no identifier or class occurs twice
  // in the table. A new format needs its header included above, an enumerator in EFileTypes and a
  // call here. The compiler does not compare the text with the enumerator, so a renamed enumerator
  // needs its string looked at by hand.
  RegisterFileImportFormat(EFileTypes::SINGLE_COLUMN, "SINGLE_COLUMN",
                           &MakeFileImportFormat<CFileTypeTextSingleColumn>);
  // Identifier and class need not share a name: AMMONIT_M40 leads to CFileTypeTextMeteo40, and a
  // search for one will not find the other. This table is the place to look up which class serves
  // a type.
  RegisterFileImportFormat(EFileTypes::AMMONIT_M40, "AMMONIT_M40", &MakeFileImportFormat<CFileTypeTextMeteo40>);
  RegisterFileImportFormat(EFileTypes::EPW, "EPW", &MakeFileImportFormat<CFileTypeTextEPW>);
  RegisterFileImportFormat(EFileTypes::FULCRUM_3D, "FULCRUM_3D", &MakeFileImportFormat<CFileTypeTextFulcrum3D>);
  RegisterFileImportFormat(EFileTypes::NRG_RWD, "NRG_RWD", &MakeFileImportFormat<CFileTypeTextRWD>);
  RegisterFileImportFormat(EFileTypes::NRG_SDR, "NRG_SDR", &MakeFileImportFormat<CFileTypeTextSDRText>);
  RegisterFileImportFormat(EFileTypes::NRG_RLD, "NRG_RLD", &MakeFileImportFormat<CFileTypeTextRLD>);
  RegisterFileImportFormat(EFileTypes::NRG_SYMPRO, "NRG_SYMPRO",
                           &MakeFileImportFormat<CFileTypeTextSymphoniePROText>);
  // The spellings differ by a letter: the types are TM2 and TM3, the classes TMY2 and TMY3. The
  // text follows the type, not the class.
  RegisterFileImportFormat(EFileTypes::TM2, "TM2", &MakeFileImportFormat<CFileTypeTextTMY2>);
  RegisterFileImportFormat(EFileTypes::TM3, "TM3", &MakeFileImportFormat<CFileTypeTextTMY3>);
  RegisterFileImportFormat(EFileTypes::AEOLYX_LEGACY, "AEOLYX_LEGACY", &MakeFileImportFormat<CFileTypeAeolyxLegacy>);
  RegisterFileImportFormat(EFileTypes::AEOLYX_MCP_LEGACY, "AEOLYX_MCP_LEGACY",
                           &MakeFileImportFormat<CFileTypeAeolyxMCPLegacy>);
  RegisterFileImportFormat(EFileTypes::WIND_COLLECTOR, "WIND_COLLECTOR",
                           &MakeFileImportFormat<CFileTypeTextWindCollector>);
  RegisterFileImportFormat(EFileTypes::WIND_PORTAL, "WIND_PORTAL", &MakeFileImportFormat<CFileTypeTextWindPortal>);
  RegisterFileImportFormat(EFileTypes::ZEPHIR_BINARY, "ZEPHIR_BINARY",
                           &MakeFileImportFormat<CFileTypeTextZephIRBinary>);
  RegisterFileImportFormat(EFileTypes::ZEPHIR_TEXT, "ZEPHIR_TEXT", &MakeFileImportFormat<CFileTypeTextZephIRText>);
  RegisterFileImportFormat(EFileTypes::ZEPHIR_TM_TEXT, "ZEPHIR_TM_TEXT",
                           &MakeFileImportFormat<CFileTypeTextZephIR_TM_Text>);
  RegisterFileImportFormat(EFileTypes::CAMPBELL_TOA5, "CAMPBELL_TOA5",
                           &MakeFileImportFormat<CFileTypeTextCampbellTOA5>);
  RegisterFileImportFormat(EFileTypes::SCADA, "SCADA", &MakeFileImportFormat<CFileTypeTextSCADA>);
  // Logger, report and layout formats read or converted here.
  RegisterFileImportFormat(EFileTypes::AESO, "AESO", &MakeFileImportFormat<CFileTypeTextAESO>);
  // The identifier without a suffix goes to the processed reader, and the raw one has its own
  // identifier in the next call. Swapping the two factories would still compile, since both have
  // the same form.
  RegisterFileImportFormat(EFileTypes::AMMONIT_M32, "AMMONIT_M32", &MakeFileImportFormat<CFileTypeTextMeteo32Processed>);
  RegisterFileImportFormat(EFileTypes::AMMONIT_M32_RAW, "AMMONIT_M32_RAW",
                           &MakeFileImportFormat<CFileTypeTextMeteo32Raw>);
  RegisterFileImportFormat(EFileTypes::C99, "C99", &MakeFileImportFormat<CFileTypeTextC99>);
  RegisterFileImportFormat(EFileTypes::MGM_D, "MGM_D", &MakeFileImportFormat<CFileTypeTextMGM_D>);
  RegisterFileImportFormat(EFileTypes::MGM_R, "MGM_R", &MakeFileImportFormat<CFileTypeTextMGM_R>);
  RegisterFileImportFormat(EFileTypes::NDF, "NDF", &MakeFileImportFormat<CFileTypeNDF>);
  RegisterFileImportFormat(EFileTypes::NOMAD_FIXED_WIDTH, "NOMAD_FIXED_WIDTH",
                           &MakeFileImportFormat<CFileTypeNomadFixedWidth>);
  RegisterFileImportFormat(EFileTypes::NOMAD2, "NOMAD2", &MakeFileImportFormat<CFileTypeNomad2>);
  RegisterFileImportFormat(EFileTypes::NSD, "NSD", &MakeFileImportFormat<CFileTypeTextNSD>);
  // WND is split over two identifiers with a class each, so the type chosen, not the prefix alone,
  // decides which reader is made.
  RegisterFileImportFormat(EFileTypes::WND_ZENITH, "WND_ZENITH", &MakeFileImportFormat<CFileTypeTextKintechWNDZenith>);
  RegisterFileImportFormat(EFileTypes::WND_ORBIT, "WND_ORBIT", &MakeFileImportFormat<CFileTypeTextKintechWNDOrbit>);
  RegisterFileImportFormat(EFileTypes::WXT, "WXT", &MakeFileImportFormat<CFileTypeTextKinTechWXT>);
  RegisterFileImportFormat(EFileTypes::LAYOUTRA_MM, "LAYOUTRA_MM", &MakeFileImportFormat<CFileTypeTextLayoutraMM>);
  // Modelled series, remote-sensing devices, marker and sentinel formats,
  // sodar, lidar and spreadsheet files.
  RegisterFileImportFormat(EFileTypes::AQ500, "AQ500", &MakeFileImportFormat<CFileTypeTextAQ500>);
  RegisterFileImportFormat(EFileTypes::VORTEX, "VORTEX", &MakeFileImportFormat<CFileTypeTextVORTEX>);
  RegisterFileImportFormat(EFileTypes::WIND_PRO, "WIND_PRO", &MakeFileImportFormat<CFileTypeTextWindPro>);
  RegisterFileImportFormat(EFileTypes::WINDSIM_TWS, "WINDSIM_TWS", &MakeFileImportFormat<CFileTypeTextWindSimTWS>);
  // The letters are ordered differently on the two sides, BKRO_VMM for the type and BKRVVM in the
  // class; the text has to match the type.
  RegisterFileImportFormat(EFileTypes::BKRO_VMM, "BKRO_VMM", &MakeFileImportFormat<CFileTypeTextBKRVVM>);
  RegisterFileImportFormat(EFileTypes::TRITON, "TRITON", &MakeFileImportFormat<CFileTypeTextTRITON>);
  RegisterFileImportFormat(EFileTypes::SPIDAR, "SPIDAR", &MakeFileImportFormat<CFileTypeTextSpiDAR>);
  RegisterFileImportFormat(EFileTypes::ART, "ART", &MakeFileImportFormat<CFileTypeTextART>);
  RegisterFileImportFormat(EFileTypes::LID2, "LID2", &MakeFileImportFormat<CFileTypeTextLID2>);
  RegisterFileImportFormat(EFileTypes::ASC_CONV_WT, "ASC_CONV_WT",
                           &MakeFileImportFormat<CFileTypeTextASCConvertedWindTable>);
  RegisterFileImportFormat(EFileTypes::ASC_TOWER, "ASC_TOWER", &MakeFileImportFormat<CFileTypeTextASCTower>);
  RegisterFileImportFormat(EFileTypes::BREEZE, "BREEZE", &MakeFileImportFormat<CFileTypeTextBreeze>);
  RegisterFileImportFormat(EFileTypes::DEWI, "DEWI", &MakeFileImportFormat<CFileTypeTextDEWI>);
  RegisterFileImportFormat(EFileTypes::EDF, "EDF", &MakeFileImportFormat<CFileTypeTextEDF>);
  RegisterFileImportFormat(EFileTypes::ENXCO, "ENXCO", &MakeFileImportFormat<CFileTypeTextEnXco>);
  RegisterFileImportFormat(EFileTypes::GSOD, "GSOD", &MakeFileImportFormat<CFileTypeTextGSOD>);
  RegisterFileImportFormat(EFileTypes::VBAR, "VBAR", &MakeFileImportFormat<CFileTypeTextVBAR>);
  RegisterFileImportFormat(EFileTypes::QML, "QML", &MakeFileImportFormat<CFileTypeTextQML>);
  RegisterFileImportFormat(EFileTypes::WINDCUBE_1, "WINDCUBE_1", &MakeFileImportFormat<CFileTypeTextWindCube1>);
  RegisterFileImportFormat(EFileTypes::WINDCUBE_2, "WINDCUBE_2", &MakeFileImportFormat<CFileTypeTextWindCube2>);
  // XLS and XLSX are separate types with separate classes, so a change to one registration leaves
  // the other as it was.
  RegisterFileImportFormat(EFileTypes::XLS, "XLS", &MakeFileImportFormat<CFileTypeExcelXLS>);
  RegisterFileImportFormat(EFileTypes::XLSX, "XLSX", &MakeFileImportFormat<CFileTypeExcelXLSX>);
  RegisterFileImportFormat(EFileTypes::WIND_IRIS, "WIND_IRIS", &MakeFileImportFormat<CFileTypeTextWindIris>);
}

}  // namespace

// Takes nothing and reports nothing back; a failure can reach the caller only as an exception from
// one of the steps inside.
void RegisterIoKinds() {
  // Local to the function but static, so all callers in the process share this one flag.
  static std::once_flag once;
  // A second call returns without running the body, and a call made meanwhile from another thread
  // waits for the first to finish. If a step throws, the exception goes to the caller and the flag
  // stays unset, so the next call starts again from the first step, repeating those already done.
  // No step may call RegisterIoKinds itself, because it would wait on the flag it is running
  // under.
  std::call_once(once, [] {
    // Comes first, so the editing kinds are in place before this layer adds to them. A program
    // that calls RegisterIoKinds needs no separate call for the editing layer.
    RegisterEditingKinds();

    // Follows the pattern of the format table: identifier, class name as text, and a factory that
    // makes the results object when one is needed.
    RegisterModResultsClass(MOD_RESULTS_FILE_IMPORT, "CModResultsFileImport", &MakeModResults<CModResultsFileImport>);
    // The runner is set on the class, not on one changer, and captures nothing. Changer, settings
    // and dataset all arrive as arguments, so the same function serves every changer and holds no
    // reference that could outlive its object.
    CDatasetChanger::SetRunner(MOD_KIND_APPEND, [](CDatasetChanger& changer, IModSettings& settings,
                                                   CDataset& dataset) {
      // The append works on the data frame, not on the dataset as a whole, so the dataset must
      // already have a frame when this runs. The result of AppendFiles goes back to whoever
      // started the runner.
      return changer.AppendFiles(settings, *dataset.m_pDataFrame);
    });

    // The table is reachable only through this call, which puts it under the same once-only guard.
    RegisterFileImportFormats();

    // The exporters are entered by plain calls in a fixed order, not by static objects that
    // register themselves, so including an export header is not enough: a new exporter needs its
    // call in this list.
    RegisterTimeSeriesExport();
    RegisterCombinedDataExports();
    RegisterWRAExport();
    RegisterNetCDFExport();
    RegisterXMLExport();
    RegisterJSONExport();
    RegisterWorkbookFileExport();
    RegisterRepresentativeYearExport();
    RegisterRegressionXMLExport();
    RegisterTabExport();
    RegisterWindSimExports();
    RegisterMeteodynExport();
    RegisterWindFarmerWTIExport();
    // Import and export are registered independently. The MGM_D and MGM_R entries of the format
    // table cover reading alone, and this call is separate from them.
    RegisterMGMExport();
    RegisterMM2Export();
    RegisterEPEExport();
    RegisterResourceFileExport();
    // The one call after the exporters that concerns reading. Once it returns the flag counts as
    // done, and any callers that were waiting go on with every registration in place.
    RegisterOlderAppendFilesReading();
  });
}

}  // namespace aeolyx_engine_lib
