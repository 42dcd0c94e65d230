// The folder's writes go through the page's helper (records.pre.js), on the browser's thread
// where the file system lives.
#include "runtime/os/web/RecordsFolder.h"

#include <emscripten.h>

namespace pb::runtime::os::web {

void persistRecords() {
  MAIN_THREAD_ASYNC_EM_ASM({ Module.pbPersistRecords(); });
}

}  // namespace pb::runtime::os::web
