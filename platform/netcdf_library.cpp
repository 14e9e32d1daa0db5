/*
 * Loads a netCDF-C shared library at run time and hands out a table of its function pointers.
 * LoadNetCDFLibrary walks the configured names in order, and Open turns the first usable one into
 * a table that Find fills. The name list and the loaded tables live in function-local statics,
 * built on first use. The three public functions take the same mutex, because the accessors behind
 * them do no locking of their own.
 */
#include "platform/netcdf_library.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

std::mutex& LibraryMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& LibraryNames() {
  static std::vector<std::string> names{"libnetcdf.so.19", "libnetcdf.so"};
  return names;
}

// Loaded libraries by name; never unloaded.
std::map<std::string, std::unique_ptr<SNetCDFFunctions>>& LoadedLibraries() {
  static std::map<std::string, std::unique_ptr<SNetCDFFunctions>> libraries;
  return libraries;
}

// The pointer type is deduced from the table's field, so that field's declaration must match the
// library's real signature: dlsym yields an untyped address.
template <typename TFunction>
bool Find(void* handle, const char* name, TFunction& function) {
  function = reinterpret_cast<TFunction>(::dlsym(handle, name));
  return function != nullptr;
}

std::unique_ptr<SNetCDFFunctions> Open(const std::string& name) {
  void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return nullptr;
  }
  auto f = std::make_unique<SNetCDFFunctions>();
  const bool complete =
      Find(handle, "nc_create_mem", f->nc_create_mem) && Find(handle, "nc_def_dim", f->nc_def_dim) &&
      Find(handle, "nc_def_var", f->nc_def_var) && Find(handle, "nc_def_var_deflate", f->nc_def_var_deflate) &&
      Find(handle, "nc_def_var_chunking", f->nc_def_var_chunking) &&
      Find(handle, "nc_set_var_chunk_cache", f->nc_set_var_chunk_cache) &&
      Find(handle, "nc_enddef", f->nc_enddef) && Find(handle, "nc_close_memio", f->nc_close_memio) &&
      Find(handle, "nc_abort", f->nc_abort) &&
      Find(handle, "nc_put_att_string", f->nc_put_att_string) && Find(handle, "nc_put_att_int", f->nc_put_att_int) &&
      Find(handle, "nc_put_att_ulonglong", f->nc_put_att_ulonglong) &&
      Find(handle, "nc_put_att_double", f->nc_put_att_double) &&
      Find(handle, "nc_put_att_float", f->nc_put_att_float) &&
      Find(handle, "nc_put_var_string", f->nc_put_var_string) && Find(handle, "nc_put_var_int", f->nc_put_var_int) &&
      Find(handle, "nc_put_var_uchar", f->nc_put_var_uchar) &&
      Find(handle, "nc_put_var_longlong", f->nc_put_var_longlong) &&
      Find(handle, "nc_put_var_float", f->nc_put_var_float) &&
      Find(handle, "nc_put_var_double", f->nc_put_var_double) &&
      Find(handle, "nc_put_vara_float", f->nc_put_vara_float) &&
      Find(handle, "nc_put_vara_uchar", f->nc_put_vara_uchar) && Find(handle, "nc_strerror", f->nc_strerror);
  if (!complete) {
    ::dlclose(handle);
    return nullptr;
  }
  return f;
}

}  // namespace

const SNetCDFFunctions* LoadNetCDFLibrary() {
  std::lock_guard lock(LibraryMutex());
  for (const std::string& name : LibraryNames()) {
    // A new name gets a null entry, and a failed Open leaves it null, so a later call tries that
    // name again.
    auto& loaded = LoadedLibraries()[name];
    if (!loaded) {
      loaded = Open(name);
    }
    if (loaded) {
      return loaded.get();
    }
  }
  return nullptr;
}

// Tables already loaded stay in the map, so pointers handed out earlier remain valid; the new list
// counts from the next load.
void SetNetCDFLibraryNames(std::vector<std::string> names) {
  std::lock_guard lock(LibraryMutex());
  LibraryNames() = std::move(names);
}

std::vector<std::string> GetNetCDFLibraryNames() {
  std::lock_guard lock(LibraryMutex());
  return LibraryNames();
}

}  // namespace platform
