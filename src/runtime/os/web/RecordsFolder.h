// The folder whose files are kept in the browser's IndexedDB. The page mounts it and reads it
// back from the database before the program starts (records.pre.js); every change is written
// to the database at once.
#pragma once

namespace pb::runtime::os::web {

inline constexpr const char* kRecordsMount = "/records";

// Starts writing the folder to IndexedDB; a write asked for while one runs follows it, so the
// last change is always written.
void persistRecords();

}  // namespace pb::runtime::os::web
