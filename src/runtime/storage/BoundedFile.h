// Reads outside files whole, but only regular files of a bounded size, and without ever
// blocking: a FIFO or a device standing where a file should be is refused, not waited on.
// One implementation per system, in os/posix and os/windows.
#pragma once

#include <cstddef>
#include <string>

namespace pb::runtime {

enum class FileRead {
  Ok,          // `out` holds the whole file
  Missing,     // nothing by that name
  NotRegular,  // a folder, FIFO, socket or device (also through a link)
  TooLarge,    // larger than the limit; nothing was read
  Unreadable,  // it exists but cannot be opened or read
};

struct FileReadResult {
  FileRead status = FileRead::Missing;
  std::string why;  // a sentence for the trace log; empty when Ok
  bool ok() const { return status == FileRead::Ok; }
};

// Reads `path` (UTF-8, also on Windows, so a folder named outside the local code page is
// found) into `out` when it is a regular file of at most `maxBytes` bytes.
FileReadResult readBoundedFile(const std::string& path, std::size_t maxBytes, std::string& out);

}  // namespace pb::runtime
