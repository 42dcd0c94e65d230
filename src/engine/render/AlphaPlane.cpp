// Coverage planes. The copy of a decoded atlas is made on the loading worker, so only its alpha
// (a quarter of the pixels' bytes, nothing for an opaque picture) stays in memory.
#include "engine/render/AlphaPlane.h"

#include <vector>

namespace pb::engine {

std::shared_ptr<const AlphaPlane> AlphaPlane::copyOf(const Bitmap& bitmap) {
  // The size is checked because the loops below index the bytes straight from width and height;
  // the cast widens before multiplying, so a large picture does not overflow int.
  if (bitmap.isEmpty() || bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4)
    return nullptr;
  auto plane = std::make_shared<AlphaPlane>();
  plane->width_ = bitmap.width;
  plane->height_ = bitmap.height;
  const std::size_t count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
  bool opaque = true;
  // Stops at the first pixel below 255. When none is found the plane goes back with `bytes_` still
  // null, which at() reads as 255 inside the picture.
  for (std::size_t i = 0; i < count && opaque; ++i) opaque = bitmap.rgba[i * 4 + 3] == 255;
  if (opaque) return plane;
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(count);
  for (std::size_t i = 0; i < count; ++i) (*bytes)[i] = bitmap.rgba[i * 4 + 3];
  plane->bytes_ = bytes->data();
  plane->ownBytes_ = count;
  plane->owner_ = std::move(bytes);
  return plane;
}

std::shared_ptr<const AlphaPlane> AlphaPlane::viewOf(std::shared_ptr<const Bitmap> bitmap) {
  if (!bitmap || bitmap->isEmpty() ||
      bitmap->rgba.size() < static_cast<std::size_t>(bitmap->width) * bitmap->height * 4)
    return nullptr;
  auto plane = std::make_shared<AlphaPlane>();
  plane->width_ = bitmap->width;
  plane->height_ = bitmap->height;
  plane->step_ = 4;
  // With a step of 4, starting at byte 3 lands on alpha each time: pixel (2, 0) reads byte 3 + 2 *
  // 4 = 11.
  plane->bytes_ = bitmap->rgba.data() + 3;
  // Moved last, since the lines above still read through `bitmap`.
  plane->owner_ = std::move(bitmap);
  return plane;
}

std::shared_ptr<const AlphaPlane> AlphaPlane::fromBytes(int width, int height,
                                                        std::shared_ptr<const void> owner,
                                                        const std::uint8_t* bytes) {
  // Null bytes are refused because a plane without bytes would count as opaque. The length is not
  // known here: the caller must supply width * height bytes.
  if (width <= 0 || height <= 0 || !bytes) return nullptr;
  auto plane = std::make_shared<AlphaPlane>();
  plane->width_ = width;
  plane->height_ = height;
  plane->bytes_ = bytes;
  plane->ownBytes_ = static_cast<std::size_t>(width) * height;
  plane->owner_ = std::move(owner);
  return plane;
}

}  // namespace pb::engine
