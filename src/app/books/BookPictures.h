// The pictures of one opening of a story: decoded one at a time, the first half back to back
// and the rest 3.5 s apart while the story plays, each within what a decoded-bytes budget leaves,
// released scene by scene and all on leaving. It reads the book's own picture list and kept
// names as they stand at each step, so a book may still change them after building it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pb::engine {
class Texture;
struct Bitmap;
}  // namespace pb::engine

namespace pb::runtime {
class ImageRequest;
struct Services;
class EventLog;
}  // namespace pb::runtime

namespace pb {

class BookPictures {
 public:
  // Decoded bytes the pictures of one opening may hold at once. The books hold about 110 MB
  // at their busiest, and a picture file of a few dozen bytes may claim 256 MB: a picture that
  // would pass the budget is refused as too large, like a damaged one, and the story goes on.
  static constexpr std::size_t kPictureBudgetBytes = std::size_t{240} << 20;

  // `img_array` and `keep_array` are the book's lists, which must outlive this. The timed
  // requests are delayed calls keyed on `owner`, so cancelling the owner's calls stops them too.
  BookPictures(runtime::Services& services, runtime::EventLog& log, const std::vector<std::string>& img_array,
               const std::vector<std::string>& keep_array, const void* owner);
  ~BookPictures();
  BookPictures(const BookPictures&) = delete;
  BookPictures& operator=(const BookPictures&) = delete;

  // Starts a new opening: what the last one held is let go, and its late decodes are ignored.
  void load();
  void loadNext();
  // Lets go of the pictures of the scenes up to `currentScene`, but for the kept ones.
  void unloadTx(unsigned currentScene);
  // Lets go of everything, the request in flight and the timed one too.
  void releaseAll();

  // The loaded picture of that texture name; null when it is not (or no longer) loaded.
  std::shared_ptr<engine::Texture> find(const std::string& name) const;
  // Pictures done so far (a failed one counts as done).
  unsigned imgIndex() const { return _imgIndex; }
  // Half the picture count, rounded half up: the first phase ends there.
  unsigned halfMark() const { return static_cast<unsigned>((list_.size() + 1) / 2); }
  // Decoded bytes of the pictures held now.
  std::size_t heldPictureBytes() const;

  // Texture name of a picture-list entry ("content/book2/4_o1.jpg" gives "4_o1").
  static std::string textureName(const std::string& entry);
  // Scene prefix of a texture name ("5_h3" gives 5, "12_bg" gives 12).
  static unsigned scenePrefix(const std::string& name);
  // File read for a picture-list entry, below the content folder ("book2/4_o1.webp").
  static std::string pictureFile(const std::string& entry);

  // Texture and loader tables of the current opening; absent while no opening holds them.
  std::optional<std::map<std::string, std::shared_ptr<engine::Texture>>> tx_array;
  std::optional<std::map<std::string, std::shared_ptr<runtime::ImageRequest>>> loaders_array;

 private:
  void onLoadComplete(unsigned opening, engine::Bitmap&& bitmap);
  void onLoadError(unsigned opening, int code, const std::string& message);
  void afterPicture();
  std::shared_ptr<engine::Texture> makeTexture(engine::Bitmap&& bitmap, const std::string& path);

  runtime::Services& rt_;
  runtime::EventLog& log_;
  const std::vector<std::string>& list_;
  const std::vector<std::string>& keep_;
  const void* owner_;
  // Every request is stamped with its opening, so a late callback of an earlier opening
  // recognises itself and does nothing.
  unsigned opening_ = 0;
  unsigned _imgIndex = 0;
  std::shared_ptr<runtime::ImageRequest> request_;  // the picture being decoded
};

}  // namespace pb
