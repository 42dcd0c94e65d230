// Peak memory of a story whose pictures are hostile: a copy of the content in a temporary
// folder with every story picture replaced by a WebP of the largest size the decoder allows,
// a few dozen bytes on disk each. The application itself runs headless on it (its own process,
// so the figure is its peak resident memory alone), opens book 1 and plays it for two minutes.
// A second run does the same with pictures just inside the book's picture budget, the most
// one picture may hold. The lines the narration reached show that the story went on.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webp/encode.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/books/BookPictures.h"

namespace fs = std::filesystem;
using pb::BookPictures;

extern char** environ;

namespace {

// A picture of one flat colour: lossless WebP keeps it to a few kilobytes at any size.
bool writeFlatPicture(const fs::path& path, int side) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 0x80);
  std::uint8_t* out = nullptr;
  std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), side, side, side * 4, &out);
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out), static_cast<std::streamsize>(size));
  WebPFree(out);
  return size > 0 && static_cast<bool>(f);
}

// The encoder needs the whole picture in memory. It runs in a child of its own: the kernel
// hands a process's peak on to the program it starts, and the application's figure must be
// its own.
std::vector<std::uint8_t> flatPicture(const fs::path& path, int side) {
  pid_t pid = fork();
  if (pid == 0) _exit(writeFlatPicture(path, side) ? 0 : 1);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generated content with the story pictures replaced; sounds and music are linked.
bool makeContent(const fs::path& dir, const std::vector<std::uint8_t>& picture) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (auto& entry : fs::directory_iterator(PB_CONTENT_DIR, ec)) {
    fs::path target = dir / entry.path().filename();
    if (!entry.is_directory() || entry.path().filename().string().rfind("book", 0) != 0) {
      fs::create_symlink(entry.path(), target, ec);
      continue;
    }
    fs::create_directories(target, ec);
    for (auto& file : fs::directory_iterator(entry.path(), ec)) {
      fs::path copy = target / file.path().filename();
      if (file.path().extension() != ".webp") {
        fs::create_symlink(file.path(), copy, ec);
        continue;
      }
      std::ofstream out(copy, std::ios::binary);
      out.write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
      if (!out) return false;
    }
  }
  return !ec;
}

std::string applicationBinary() {
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "picturebook").string();
}

struct Run {
  bool ok = false;
  double peakMb = 0;
  int linesNarrated = 0;
  int picturesRefused = 0;
};

int countLines(const fs::path& log, const std::string& kind, const std::string& part) {
  std::ifstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    n += line.find("\"kind\":\"" + kind + "\"") != std::string::npos && line.find(part) != std::string::npos;
  }
  return n;
}

Run playBook1(const fs::path& root, const std::string& name, const std::vector<std::uint8_t>& picture) {
  Run run;
  fs::path content = root / (name + "-content");
  if (!makeContent(content, picture)) return run;
  fs::path script = root / (name + ".script"), log = root / (name + ".log");
  {
    std::ofstream s(script);
    s << "4 change-view book1\n124 change-view home\n126 quit\n";
  }
  std::string binary = applicationBinary();
  std::vector<std::string> args = {binary,           "--headless",    "--content",
                                   content.string(), "--data-dir",    (root / (name + "-data")).string(),
                                   "--script",       script.string(), "--log",
                                   log.string(),     "--lang",        "en"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, binary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  run.linesNarrated = countLines(log, "sound", "book1/2/");
  run.picturesRefused = countLines(log, "trace", "too large");
  return run;
}

void report(const std::string& figure, const Run& run) {
  std::printf("%s: %.0f MB\n", figure.c_str(), run.peakMb);
  std::printf("%s_ran_through: %d bool\n", figure.c_str(), run.ok ? 1 : 0);
  std::printf("%s_narrated_lines: %d count\n", figure.c_str(), run.linesNarrated);
  std::printf("%s_refusal_traces: %d count\n", figure.c_str(), run.picturesRefused);
}

}  // namespace

int main() {
  fs::path root = fs::temp_directory_path() / ("pb-bench-hostile-" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::vector<std::uint8_t> largest = flatPicture(root / "largest.webp", 8192);
  if (largest.empty()) {
    std::fprintf(stderr, "cannot make the hostile picture\n");
    return 1;
  }
  std::printf("hostile_picture_file: %zu bytes\n", largest.size());
  report("rss_peak_hostile_book", playBook1(root, "largest", largest));

  // The most one picture may claim: a square that just fits the budget with nothing held.
  int side = static_cast<int>(std::sqrt(static_cast<double>(BookPictures::kPictureBudgetBytes / 4)));
  std::vector<std::uint8_t> atBudget = flatPicture(root / "at-budget.webp", side);
  if (atBudget.empty()) {
    std::fprintf(stderr, "cannot make the picture at the budget\n");
    return 1;
  }
  std::printf("budget_picture_side: %d px\n", side);
  report("rss_peak_book_at_picture_budget", playBook1(root, "at-budget", atBudget));
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
