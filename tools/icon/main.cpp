// pb-icon: writes the application's icon in the usual theme sizes (PNG) and as SVG from the one
// vector drawing. Output is deterministic; an unchanged program leaves the files untouched.
#include <cairo-svg.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "Canvas.h"
#include "IconDrawing.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

bool writePng(const fs::path& path, int size) {
  pb::art::Canvas canvas(size, size);
  if (!canvas.ok()) return false;
  cairo_scale(canvas.cr(), size / pb::icon::kDesignSize, size / pb::icon::kDesignSize);
  pb::icon::drawIcon(canvas.cr(), size);
  return canvas.savePng(path.string());
}

bool writeSvg(const fs::path& path) {
  // Written under a temporary name and renamed, so a failed run leaves no half file behind.
  const fs::path temp = path.string() + ".tmp";
  cairo_surface_t* surface =
      cairo_svg_surface_create(temp.string().c_str(), pb::icon::kDesignSize, pb::icon::kDesignSize);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  pb::icon::drawIcon(cr, pb::icon::kDesignSize);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::error_code ec;
  if (ok) fs::rename(temp, path, ec);
  if (!ok || ec) fs::remove(temp, ec);
  return ok && !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]) != "--out") {
    std::fprintf(stderr, "usage: pb-icon --out DIR\n");
    return 1;
  }
  const fs::path out = argv[2];
  std::error_code ec;
  fs::create_directories(out, ec);
  for (int size : kSizes) {
    if (!writePng(out / (std::to_string(size) + ".png"), size)) {
      std::fprintf(stderr, "pb-icon: cannot write the %d px icon in %s\n", size, out.string().c_str());
      return 1;
    }
  }
  if (!writeSvg(out / "icon.svg")) {
    std::fprintf(stderr, "pb-icon: cannot write %s\n", (out / "icon.svg").string().c_str());
    return 1;
  }
  return 0;
}
