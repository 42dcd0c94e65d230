// Content lookup relative to the executable.
#include "runtime/host/ContentLocator.h"

#include <SDL.h>

#include <filesystem>

#include "runtime/storage/Utf8Path.h"

namespace pb::runtime {

namespace fs = std::filesystem;

namespace {

// The ".." parts are resolved on the text alone, so the folder need not exist. The result is UTF-8
// on every system; if no absolute path can be made, the path is tidied as given.
std::string absoluteClean(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  if (ec) abs = p;
  std::u8string text = abs.lexically_normal().u8string();
  return std::string(text.begin(), text.end());
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(utf8Path(path), ec);
}

// An empty string stays empty, as a lone slash would name the root folder.
std::string withSlash(std::string s) {
  if (!s.empty() && s.back() != '/' && s.back() != '\\') s += '/';
  return s;
}

}  // namespace

ContentLocator::ContentLocator(std::string executableFolder, std::string dataFromBin)
    : exeFolder_(std::move(executableFolder)), dataFromBin_(std::move(dataFromBin)) {}

std::string ContentLocator::defaultDataFromBin() {
#ifdef PB_DATA_FROM_BIN
  return PB_DATA_FROM_BIN;
#else
  return "../share/picturebook";
#endif
}

std::string ContentLocator::executableFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return absoluteClean(fs::current_path());
  std::string folder = base;
  // SDL hands over ownership of the string, so it is freed here once `folder` has its copy.
  SDL_free(base);
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

std::vector<std::string> ContentLocator::candidates(const std::string& explicitFolder) const {
  if (!explicitFolder.empty()) return {absoluteClean(utf8Path(explicitFolder))};
  const fs::path exe = utf8Path(exeFolder_);
  std::vector<std::string> out = {absoluteClean(exe / "content")};
  // An executable in /opt/app/bin with the data folder ../share/picturebook gives
  // /opt/app/share/picturebook/content.
  std::string installed = absoluteClean(exe / utf8Path(dataFromBin_) / "content");
  // Both paths are normalised, so plain text comparison finds a repeat: a data folder of "." leads
  // back to the first candidate, which is then listed once.
  if (installed != out.front()) out.push_back(installed);
  return out;
}

bool ContentLocator::holdsContent(const std::string& folder) {
  std::error_code ec;
  const fs::path f = utf8Path(folder);
  // The error code overloads turn a missing or unreadable folder into false instead of an
  // exception.
  return fs::is_directory(f / "music", ec) && fs::is_directory(f / "sounds", ec);
}

ContentSearch ContentLocator::locate(const std::string& explicitFolder) const {
  ContentSearch search;
  search.lookedIn = candidates(explicitFolder);
  search.given = !explicitFolder.empty();
  // The first match wins, so content beside the executable hides an installed copy. With no match
  // `folder` stays empty, while `lookedIn` still lists every candidate for missingMessage().
  for (const std::string& folder : search.lookedIn) {
    if (holdsContent(folder)) {
      search.folder = withSlash(folder);
      break;
    }
  }
  return search;
}

std::string ContentLocator::missingMessage(const ContentSearch& search, Wording wording) {
  const bool windows = wording == Wording::Windows;
  // Meant for a search that found nothing: a folder given by the user that does not exist is told
  // apart from one that exists but lacks the two subfolders.
  if (search.given && search.lookedIn.size() == 1) {
    const std::string& folder = search.lookedIn.front();
    if (!isFolder(folder)) return "the content folder " + folder + " does not exist";
    return "the folder " + folder +
           (windows ? " holds no content (it has no music and sounds folders)"
                    : " holds no content (it has no music/ and sounds/ folders)");
  }
  // Names just the first candidate, the one beside the executable; the general message below lists
  // them all.
  if (windows && !search.lookedIn.empty()) {
    return "the content folder " + search.lookedIn.front() +
           " is missing; reinstall Picture Books, or give the folder with --content FOLDER";
  }
  std::string where;
  for (const std::string& f : search.lookedIn) where += (where.empty() ? "" : ", ") + f;
  return "no content found (looked in " + where + "); give its folder with --content DIR";
}

}  // namespace pb::runtime
