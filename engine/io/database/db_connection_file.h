#pragma once
// The settings file of one saved database connection. The password it
// holds, and a connection string the user typed with a password in it,
// are enciphered in the current scheme, which obscures it rather than
// protects it, so the file is readable by its owner alone.

#include <memory>
#include <string>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

struct SDBConnectionProperties;

// Writes the record with its password enciphered in the current scheme,
// whatever form it was read in (a plain password of an older file
// included), and a typed string that holds a password enciphered whole in
// the same scheme beside the string without it; the file is replaced only
// when written whole. False, reported to the receiver, when it cannot be
// written.
bool SaveDBConnectionFile(const std::string& path, const SDBConnectionProperties& properties,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// Reads the record and notes the path in it. A record with a user name and
// a stored password has the password enciphered anew in the current
// scheme; any other has none. A typed string is read back whole; a file
// that holds a typed password in plain is written again at once, the
// string enciphered. False, reported to the receiver, when the file cannot
// be read, and when its enciphered string is damaged (it cannot be
// deciphered, or deciphered it is not the string the file holds beside it:
// "ERROR_DB_CONNECTION_FILE_DAMAGED", whose detail names the file; the
// record may then be partly filled), and when its string is one the
// grammar refuses (ConnectionPropertiesFault:
// "ERROR_DB_CONNECTION_FILE_REFUSED", its detail the file and the reason;
// the record read whole, its passwords enciphered in the file like any
// other's, so that it can be listed and mended). A text
// that is not UTF-8 (a hand-edited or a foreign file) is read as
// Windows-1252, as its writer meant it, and so written again.
bool LoadDBConnectionFile(const std::string& path, SDBConnectionProperties& properties,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
