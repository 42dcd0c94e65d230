// Resident memory of the benchmark's own process, for the memory figures.
#pragma once

#include <unistd.h>

#include <cstdio>

namespace pb::bench {

// Resident memory in MB, from the kernel's page count; 0 where it cannot be read.
inline double rssMb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace pb::bench
