/*
 * Saves a workbook in up to two passes, each of which serializes it again into its own working
 * file through CFileReplacement. SaveWorkbook first runs the compressed writer, and only an
 * outcome of FAILED leads on to the plain one. Both writers go through the same stages: open,
 * write the header lines, serialize, commit, and turn whatever is thrown into an outcome. They
 * share the text helpers and the error state of the base class, which decides whether a general
 * error is still needed at the end.
 */
#include "engine/io/workbookfiles/workbook_saver.h"

#include <cereal/archives/binary.hpp>

#include <algorithm>
#include <new>
#include <ostream>

#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/streams/deflating_streambuf.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/file_replacement.h"

namespace aeolyx_engine_lib {
namespace {

// One code goes with every error reported by key here; the key tells the cases apart.
constexpr std::int32_t kFailureCode = 3;

std::string Quoted(const std::string& text) { return "`" + text + "`"; }

// A failed write of the file, with the reason.
std::string WriteFailureText(const std::string& path, const platform::CFileReplacement& file) {
  return "Could not write the workbook to " + Quoted(path) + ": " + file.GetErrorText();
}

// The detail of a refused target: its path and the reason.
std::string RefusalDetail(const std::string& path, const platform::CFileReplacement& file) {
  const std::string reason = file.GetErrorText();
  // Without a reason the path stands alone, so the detail never ends in a bare colon.
  return reason.empty() ? path : path + ": " + reason;
}

// The key of a target that no save may replace; null for any other reason
// why no working file was made.
const char* RefusalKey(platform::CFileReplacement::ERefusal refusal) {
  switch (refusal) {
    case platform::CFileReplacement::ERefusal::TARGET_IS_FOLDER: return "ERROR_SAVE_TARGET_IS_A_FOLDER";
    case platform::CFileReplacement::ERefusal::TARGET_WRITE_PROTECTED: return "ERROR_SAVE_TARGET_WRITE_PROTECTED";
    case platform::CFileReplacement::ERefusal::FOLDER_WRITE_PROTECTED: return "ERROR_SAVE_FOLDER_WRITE_PROTECTED";
    case platform::CFileReplacement::ERefusal::FOLDER_MISSING: return "ERROR_SAVE_FOLDER_MISSING";
    // Both writers turn a null key into FAILED instead of REFUSED, which lets SaveWorkbook go on
    // to the plain form.
    default: return nullptr;
  }
}

// About the bytes of the workbook's archive, for the progress of a save:
// the values of every frame and the frames kept for undo.
std::uint64_t EstimateArchiveBytes(const CWorkbook& workbook) {
  std::uint64_t bytes = 0;
  for (const CDataset* dataset : workbook.GetAllDatasets()) {
    // A dataset may have no frame; its undo snapshots below are counted all the same.
    if (dataset->m_pDataFrame) {
      // The factors are widened before multiplying, so a large frame is counted in 64 bits. For
      // example, 12 columns of 52560 time steps give 12 * 52560 * 4 = 2522880 bytes.
      bytes += static_cast<std::uint64_t>(dataset->m_pDataFrame->GetColumns().size()) *
               static_cast<std::uint64_t>(dataset->m_pDataFrame->GetNumberOfTimeSteps()) * sizeof(float);
    }
    for (const CRevision& revision : dataset->m_revisionStack.m_aRevisions) {
      bytes += revision.m_frameSnapshot.GetSize();
    }
  }
  // At least 1, because the progress listener computes estimate - 1 in unsigned arithmetic: with 0
  // that would wrap to the largest value and the cap would be gone.
  return std::max<std::uint64_t>(bytes, 1);
}

}  // namespace

SWorkbookSaver::SWorkbookSaver(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  SetCallbackReceiver(receiver);
}

SWorkbookSaver::~SWorkbookSaver() = default;

bool SWorkbookSaver::SaveWorkbook(const std::string& path, const CWorkbook& workbook,
                                  const SWorkbookFileHeader& header) {
  if (path.empty()) {
    return false;
  }
  const std::string name = file_functions::GetFileNameFromPath(path);
  ReportStatus("Attempting to save (with compression) to " + Quoted(path));
  switch (WriteCompressed(path, workbook, header)) {
    case EOutcome::SAVED:
      // An empty status clears the last progress text, which would otherwise stay as the latest
      // one sent.
      ReportStatus("");
      WriteToLog("Successfully saved Aeolyte file " + Quoted(name) + " with compression");
      return true;
    // Both outcomes were already reported by the writer under their own key, and the plain form
    // would have to replace the same target.
    case EOutcome::REFUSED:
    case EOutcome::NOT_REPLACED:
      return false;
    case EOutcome::FAILED:
      break;
  }
  ReportStatus("Attempting to save (without compression) to " + Quoted(path));
  if (WriteUncompressed(path, workbook, header) == EOutcome::SAVED) {
    ReportStatus("");
    WriteToLog("Successfully saved Aeolyte file " + Quoted(name));
    return true;
  }
  // The general error is for a save that failed without recording one, such as a plain pass whose
  // working file did not open. A more precise error already recorded is left to stand alone.
  if (!HasExceptions()) {
    const std::string text = "Failed to save workbook to " + Quoted(name);
    ReportStatus(text);
    ReportError("ERROR_UNKNOWN_ERROR_WHILE_SAVING_WORKBOOK", text, kFailureCode);
  }
  return false;
}

bool SWorkbookSaver::SaveCompressed(const std::string& path, const CWorkbook& workbook,
                                    const SWorkbookFileHeader& header) {
  // No plain pass follows here, and false covers refused, not replaced and failed alike.
  return WriteCompressed(path, workbook, header) == EOutcome::SAVED;
}

bool SWorkbookSaver::SaveUncompressed(const std::string& path, const CWorkbook& workbook,
                                      const SWorkbookFileHeader& header) {
  return WriteUncompressed(path, workbook, header) == EOutcome::SAVED;
}

// Both writers call this only when Commit fails although WriteFailed is false, so the trouble lies
// in the replacement and not in the bytes.
void SWorkbookSaver::ReportNotReplaced(const std::string& path, const platform::CFileReplacement& file) {
  const std::string text =
      "Wrote the workbook but could not replace " + Quoted(file_functions::GetFileNameFromPath(path)) + ": " +
      file.GetErrorText();
  ReportStatus(text);
  ReportError("ERROR_UNABLE_TO_SAVE_WORKBOOK", text, kFailureCode);
}

// The archive is compressed on its way to the file, so neither the whole
// archive nor the whole compressed block is ever held in memory; the two
// lengths are filled in once known.
SWorkbookSaver::EOutcome SWorkbookSaver::WriteCompressed(const std::string& path, const CWorkbook& workbook,
                                                         const SWorkbookFileHeader& header) {
  const std::string name = file_functions::GetFileNameFromPath(path);
  // Declared outside the try block so that the handlers can still ask it whether a write failed
  // and why.
  platform::CFileReplacement file(path);
  if (!file.IsOpen()) {
    ReportStatus(WriteFailureText(path, file));
    if (const char* key = RefusalKey(file.GetRefusal())) {
      ReportError(key, RefusalDetail(path, file), kFailureCode);
      return EOutcome::REFUSED;
    }
    if (!HasExceptions()) {
      ReportError("ERROR_UNKNOWN_ERROR_WHILE_SAVING_WORKBOOK", RefusalDetail(path, file), kFailureCode);
    }
    return EOutcome::FAILED;
  }
  try {
    std::ostream& stream = file.GetStream();
    // The marker line after the header is what sets this form apart; WriteUncompressed goes
    // straight from the header lines to the archive.
    const std::string start = MakeWorkbookFileHeaderLines(header) + std::string(kCompressionMarker) + '\n';
    // Zeros hold the place of the two lengths, 16 bytes in all, until the archive has been
    // compressed.
    const std::uint64_t lengths[2] = {0, 0};
    stream.write(start.data(), static_cast<std::streamsize>(start.size()));
    stream.write(reinterpret_cast<const char*>(lengths), sizeof(lengths));
    ReportStatus("Compressing " + Quoted(name) + "...");
    utilities::CDeflatingStreambuf deflater(stream);
    // A value array the archive meets again (snapshots refer to the frame's
    // arrays, so only arrays that two records share otherwise) is
    // compressed once; its second time is read back from the working file
    // rather than held in memory.
    const std::uint64_t deflateStart = start.size() + sizeof(lengths);
    // The deflater counts offsets from the start of its own output, the file from its first byte.
    // With a start of 200 bytes the block begins at 216, so offset 1000 is read at 1216.
    deflater.SetReadBack([&file, deflateStart](std::uint64_t offset, char* bytes, std::size_t count) {
      return file.ReadAt(deflateStart + offset, bytes, count);
    });
    // The bar follows the bytes compressed against the estimate; it never
    // passes its end before the save has.
    const std::uint64_t estimate = EstimateArchiveBytes(workbook);
    callbacks::CProgressTask progress(GetReceiver(), "SaveWorkbook", estimate, callbacks::kDefaultProgressIntervalMs);
    deflater.SetBlockListener(
        [&progress, estimate](std::uint64_t bytesIn) { progress.SetProgress(std::min(bytesIn, estimate - 1)); });
    {
      // The archive and its stream end with this block, before Finish, so anything written as they
      // close still belongs to the compressed data.
      std::ostream compressed(&deflater);
      utilities::CBinaryOutputArchive ar(compressed, true);
      workbook.save(ar);
    }
    if (!deflater.Finish()) {
      // Thrown to reach the std::exception handler below, which prefers the file's own reason if a
      // write failed.
      throw std::runtime_error("Compression failed");
    }
    ReportStatus("Saving " + Quoted(name) + "...");
    // The order is part of the format: uncompressed length first, then compressed. Both are final
    // only after Finish and must be in place before Commit puts the file at the target.
    const std::uint64_t written[2] = {deflater.GetBytesIn(), deflater.GetBytesOut()};
    file.WriteAt(start.size(), written, sizeof(written));
    if (!file.Commit()) {
      if (!file.WriteFailed()) {
        ReportNotReplaced(path, file);
        return EOutcome::NOT_REPLACED;
      }
      ReportStatus(WriteFailureText(path, file));
      return EOutcome::FAILED;
    }
  } catch (const cereal::Exception& exception) {
    // When the disk write failed, the archive's exception is merely a consequence, so the file's
    // reason is shown instead. This handler and the one for bad_alloc must precede std::exception,
    // their base, or they would never run.
    ReportStatus(file.WriteFailed()
                     ? WriteFailureText(path, file)
                     : "Serialization failed when trying to write compressed file. Details: " +
                           std::string(exception.what()));
    return EOutcome::FAILED;
  } catch (const std::bad_alloc&) {
    ReportStatus("Could not allocate enough memory when trying to save compressed file.");
    return EOutcome::FAILED;
  } catch (const std::exception& exception) {
    ReportStatus(file.WriteFailed() ? WriteFailureText(path, file)
                                    : "Caught standard exception when trying to save compressed file. Details: " +
                                          std::string(exception.what()));
    return EOutcome::FAILED;
  } catch (...) {
    ReportStatus("Caught unhandled exception when trying to save compressed file.");
    return EOutcome::FAILED;
  }
  WriteToLog("Successfully saved compressed Aeolyte file " + Quoted(name));
  return EOutcome::SAVED;
}

// Unlike the compressed writer, this one reports an error from each of its handlers, since no
// further form follows. Nothing has to be patched in afterwards: the archive runs directly into
// the file's stream.
SWorkbookSaver::EOutcome SWorkbookSaver::WriteUncompressed(const std::string& path, const CWorkbook& workbook,
                                                           const SWorkbookFileHeader& header) {
  const std::string name = file_functions::GetFileNameFromPath(path);
  platform::CFileReplacement file(path);
  if (!file.IsOpen()) {
    if (const char* key = RefusalKey(file.GetRefusal())) {
      ReportError(key, RefusalDetail(path, file), kFailureCode);
      return EOutcome::REFUSED;
    }
    return EOutcome::FAILED;
  }
  try {
    std::ostream& stream = file.GetStream();
    const std::string start = MakeWorkbookFileHeaderLines(header);
    stream.write(start.data(), static_cast<std::streamsize>(start.size()));
    {
      utilities::CBinaryOutputArchive ar(stream, true);
      workbook.save(ar);
    }
    if (!file.Commit()) {
      if (!file.WriteFailed()) {
        ReportNotReplaced(path, file);
        return EOutcome::NOT_REPLACED;
      }
      const std::string text = WriteFailureText(path, file);
      ReportError("ERROR_UNABLE_TO_SAVE_WORKBOOK", text, kFailureCode);
      ReportStatus(text);
      return EOutcome::FAILED;
    }
  } catch (const cereal::Exception& exception) {
    const std::string message = file.WriteFailed()
                                    ? WriteFailureText(path, file)
                                    : "The workbook's records could not be written: " + std::string(exception.what());
    ReportError("ERROR_UNABLE_TO_SAVE_WORKBOOK", message, kFailureCode);
    ReportStatus(message);
    return EOutcome::FAILED;
  } catch (const callbacks::general_exception& exception) {
    // A record that refused to be written says why itself.
    ReportException(exception);
    ReportStatus(exception.what());
    return EOutcome::FAILED;
  } catch (const std::exception& exception) {
    const std::string message =
        file.WriteFailed() ? WriteFailureText(path, file) : "Details: " + std::string(exception.what());
    ReportError("ERROR_UNABLE_TO_SAVE_WORKBOOK", message, kFailureCode);
    ReportStatus(message);
    return EOutcome::FAILED;
  } catch (...) {
    ReportError("ERROR_UNKNOWN_ERROR_WHILE_SAVING_WORKBOOK", "", kFailureCode);
    ReportStatus("Unhandled exception when attempting to serialize directly into " + Quoted(name));
    return EOutcome::FAILED;
  }
  WriteToLog("Successfully saved Aeolyte workbook directly to " + Quoted(name));
  return EOutcome::SAVED;
}

}  // namespace aeolyx_engine_lib
