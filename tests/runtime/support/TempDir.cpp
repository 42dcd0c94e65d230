// Per-test temporary folders.
#include "runtime/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace pb::runtime::test {

std::string makeTempFolder(const std::string& prefix) {
  // A random name made with create_directory, which fails on an existing folder, so two tests
  // (or two test programs) never share one; mkdtemp does the same but is POSIX only.
  std::random_device seed;
  std::mt19937_64 rng((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::error_code ec;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 10; ++i) name += digits[rng() % 36];
    auto candidate = std::filesystem::temp_directory_path(ec) / name;
    if (std::filesystem::create_directory(candidate, ec)) return candidate.generic_string();
  }
  return {};
}

TempDir::TempDir() : path_(makeTempFolder("pb-runtime-")) {}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::string shotFile(const TempDir& fallback, const std::string& name) {
  const char* shots = std::getenv("PB_TEST_SHOTS");
  if (shots && *shots) {
    std::error_code ec;
    std::filesystem::create_directories(shots, ec);
    return (std::filesystem::path(shots) / name).generic_string();
  }
  return fallback.file(name);
}

}  // namespace pb::runtime::test
