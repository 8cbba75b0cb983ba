#pragma once
// Where the small versions of a Category's large images live and what they
// are called: a hidden folder .orlavin in the Category's folder, one file an
// image, named after the image and what its file was when the version was made.
// A history line is a small version only by this shape; only such a line, and
// a page, is a file the reset may delete.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "paths/paths.h"
#include "platform/file_identity.h"

namespace orlavin::generation {

inline constexpr std::string_view kSmallVersionFolder = ".orlavin";
// What an image library writes them as.
inline constexpr std::array<std::string_view, 3> kSmallVersionExtensions = {"webp", "jpg", "png"};

// The name of an image's small version: the image's name (cut short, on a
// character's boundary, so that the whole stays within 255 bytes), a dot, 16
// hexadecimal digits of what the image's file is now (its name, volume, index,
// size and time), and the extension. An image that changes gets a new name, so
// a small version of the same name is one of the same image.
std::string smallVersionName(std::string_view imageName, const platform::FileIdentity& image,
                             std::string_view extension);
// The same without its extension (it ends in the dot before it).
std::string smallVersionStem(std::string_view imageName, const platform::FileIdentity& image);

// Whether a name could be one smallVersionName gives.
bool isSmallVersionName(std::string_view name);
// A file in a folder .orlavin whose name could be a small version's.
bool isSmallVersionPath(std::string_view path, paths::PathStyle style);
// A folder .orlavin.
bool isSmallVersionFolder(std::string_view path, paths::PathStyle style);

}  // namespace orlavin::generation
