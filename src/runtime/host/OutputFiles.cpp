// Writing the harness's outputs without exceptions and without leftovers.
#include "runtime/host/OutputFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/storage/Utf8Path.h"

namespace pb::runtime {
namespace fs = std::filesystem;

namespace {

std::string reasonOf(int error) {
  return error != 0 ? std::strerror(error) : "the write failed";
}

}  // namespace

bool prepareOutputFolder(const std::string& folder, std::string& why) {
  std::error_code ec, kind;
  const fs::path dir = utf8Path(folder);
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, kind)) {
    why = fs::exists(dir, kind) ? "it is not a folder" : (ec ? ec.message() : "it cannot be made");
    return false;
  }
  // Permissions do not tell: a read-only file system, a quota or a full disk only show when a
  // file is written.
  const std::u8string probe = (dir / ".picturebook-probe").u8string();
  if (!writeOutputFile(std::string(probe.begin(), probe.end()), "probe", why)) return false;
  fs::remove(fs::path(probe), ec);
  return true;
}

bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& why) {
  const fs::path file = utf8Path(path);
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // Only a file this write made or replaced is removed after a failure: a device or a FIFO
  // named as the output (/dev/full, a pipe to another program) is never touched.
  const fs::file_type before = fs::symlink_status(file, ec).type();
  const bool ours = before == fs::file_type::not_found || before == fs::file_type::regular;
  errno = 0;
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // A full disk shows only when the buffered bytes are written out.
      out.close();
    }
    if (out) return true;
  }
  why = reasonOf(errno);
  if (ours && fs::symlink_status(file, ec).type() == fs::file_type::regular) fs::remove(file, ec);
  return false;
}

}  // namespace pb::runtime
