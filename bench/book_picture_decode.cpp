// Decode time of the story backgrounds: every scene picture named *_bg*.webp in the content
// folder is decoded to RGBA several times; prints the median and the slowest picture's median.
#include <webp/decode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// Times five decodes of each picture from bytes already read into memory, so file access stays out
// of the figures. Each picture gives one median to a shared list, whose own median is printed at
// the end, and the largest of them is kept with its picture's name. A picture that fails to
// decode, or a run that finds no backgrounds, ends with exit code 1 before any figure is printed.
int main() {
  std::vector<double> medians;
  double worst = 0;
  std::string worstName;
  fs::path root(PB_CONTENT_DIR);
  std::error_code ec;
  // With the error code, a root that cannot be opened gives an empty loop instead of an exception,
  // and the run ends at the empty check below.
  for (auto& book : fs::directory_iterator(root, ec)) {
    if (!book.is_directory() || book.path().filename().string().rfind("book", 0) != 0) continue;
    for (auto& f : fs::directory_iterator(book.path())) {
      std::string name = f.path().filename().string();
      if (name.find("_bg") == std::string::npos || f.path().extension() != ".webp") continue;
      std::ifstream in(f.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::vector<double> runs;
      for (int i = 0; i < 5; i++) {
        auto t0 = std::chrono::steady_clock::now();
        int w = 0, h = 0;
        uint8_t* px = WebPDecodeRGBA(bytes.data(), bytes.size(), &w, &h);
        auto t1 = std::chrono::steady_clock::now();
        if (!px) {
          std::fprintf(stderr, "cannot decode %s\n", f.path().string().c_str());
          return 1;
        }
        WebPFree(px);
        runs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      }
      std::sort(runs.begin(), runs.end());
      medians.push_back(runs[runs.size() / 2]);
      if (runs[runs.size() / 2] > worst) {
        worst = runs[runs.size() / 2];
        worstName = book.path().filename().string() + "/" + name;
      }
    }
  }
  if (medians.empty()) {
    std::fprintf(stderr, "no backgrounds in %s\n", root.string().c_str());
    return 1;
  }
  std::sort(medians.begin(), medians.end());
  std::printf("book_backgrounds: %zu count\n", medians.size());
  // For an even count this is the upper of the two middle values: with 8 pictures, index 4, the
  // fifth smallest.
  std::printf("book_background_decode_median: %.2f ms\n", medians[medians.size() / 2]);
  std::printf("book_background_decode_slowest: %.2f ms\n", worst);
  std::printf("book_background_slowest_picture: %s\n", worstName.c_str());
  return 0;
}
