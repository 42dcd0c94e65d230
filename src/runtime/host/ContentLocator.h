// Finds the read-only content folder (pictures, narration, music, sounds) without options: beside
// the executable (a build tree, or a Windows folder install) or in the installed data folder
// reached from the executable's folder, so an installed tree still works when it is moved or
// installed under another prefix. An explicit folder from the command line is the only one tried.
#pragma once

#include <string>
#include <vector>

namespace pb::runtime {

struct ContentSearch {
  std::string folder;                 // the content folder with a trailing '/'; empty when none
  std::vector<std::string> lookedIn;  // every folder tried, in order, as absolute paths
  bool given = false;                 // the one folder tried came from the command line
};

class ContentLocator {
 public:
  // `executableFolder` is where the binary lives (see executableFolder()); `dataFromBin` is the
  // installed data folder relative to the binary's folder ("../share/picturebook" on Linux).
  ContentLocator(std::string executableFolder, std::string dataFromBin = defaultDataFromBin());

  // The folders tried, in order: only `explicitFolder` when it is given, else beside the
  // executable and then in the installed data folder.
  std::vector<std::string> candidates(const std::string& explicitFolder) const;
  // The first candidate that holds the content's folders. An explicit folder is held to the same
  // test (a partial folder for tests needs only those two): a run on a folder that is not the
  // content would otherwise go through with every sound and picture failing to load.
  ContentSearch locate(const std::string& explicitFolder) const;

  // True when `folder` has the folders every content build makes (music, sounds).
  static bool holdsContent(const std::string& folder);
  // The one line telling the user where the content was looked for, in the words of the
  // system's users: on Windows, where the program is only ever installed or unzipped with its
  // content beside it, it names that folder and says to reinstall.
  enum class Wording { Posix, Windows };
#ifdef _WIN32
  static constexpr Wording kSystemWording = Wording::Windows;
#else
  static constexpr Wording kSystemWording = Wording::Posix;
#endif
  static std::string missingMessage(const ContentSearch& search, Wording wording = kSystemWording);
  // The running binary's folder (absolute, no trailing '/'); the working folder when unknown.
  static std::string executableFolder();
  static std::string defaultDataFromBin();

 private:
  std::string exeFolder_;
  std::string dataFromBin_;
};

}  // namespace pb::runtime
