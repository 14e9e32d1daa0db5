/*
 * The process search walks the numbered folders of /proc and compares each one's executable name
 * with the wanted name until one matches. The processor count comes from the calling thread's
 * affinity mask, with the hardware thread count as fallback. Neither function keeps state between
 * calls.
 */
#include "platform/processes.h"

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <thread>

namespace platform {
namespace {

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable's file name: from the exe link when it can be read (our own
// processes), else from the first command-line word (other users' processes).
std::string ExecutableName(const std::string& pid) {
  const std::string base = "/proc/" + pid;
  char target[4096];
  const ssize_t n = ::readlink((base + "/exe").c_str(), target, sizeof target - 1);
  if (n > 0) {
    // readlink writes no terminating zero, so the length it returns bounds the string.
    std::string path(target, static_cast<std::size_t>(n));
    constexpr std::string_view deleted = " (deleted)";
    // Linux adds this suffix once the running program's file is unlinked, for example by an
    // upgrade: "/usr/bin/tool (deleted)" still has to give "tool".
    if (path.size() > deleted.size() && path.ends_with(deleted)) {
      path.resize(path.size() - deleted.size());
    }
    return BaseName(path);
  }
  std::ifstream cmdline(base + "/cmdline", std::ios::binary);
  std::string argv0;
  std::getline(cmdline, argv0, '\0');
  return BaseName(argv0);
}

}  // namespace

std::uint32_t FindProcessByExecutableName(const std::string& executableName) {
  DIR* dir = ::opendir("/proc");
  if (dir == nullptr) {
    return 0;
  }
  std::uint32_t found = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string pid = entry->d_name;
    // /proc also holds entries such as "meminfo"; a leading digit marks a process folder and keeps
    // std::stoul below from throwing on a plain word.
    if (pid.empty() || !std::isdigit(static_cast<unsigned char>(pid[0]))) {
      continue;
    }
    if (ExecutableName(pid) == executableName) {
      found = static_cast<std::uint32_t>(std::stoul(pid));
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::uint32_t GetUsableProcessorCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<std::uint32_t>(CPU_COUNT(&set));
  }
  // hardware_concurrency may return 0 when the number is unknown, hence the lower bound of 1.
  return std::max(std::thread::hardware_concurrency(), 1u);
}

}  // namespace platform
