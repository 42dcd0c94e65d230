// The four loading-screen pictures, built into the program apart from the atlases because they
// are shown while the atlases load: the spinning circle, the two ring dots and the maker's logo.
#pragma once

#include <string>
#include <vector>

#include "Picture.h"

namespace pb::artui {

// Pictures named "circle", "dot_black", "dot_red", "logo".
std::vector<Picture> loadingPictures(const Inputs& in);
// Writes circle.jpg, dot_black.png, dot_red.png and logo.png into dir; returns the name of a file
// that failed, or an empty text.
std::string saveLoadingPictures(const std::vector<Picture>& pics, const std::string& dir);

}  // namespace pb::artui
