#pragma once
// How the operating system writes paths. The core carries the style as a value;
// only nativePathStyle() tells which one the program was built for.

namespace orlavin::platform {

enum class PathStyle { Windows, Posix };

// Windows in the Windows build, Posix elsewhere.
PathStyle nativePathStyle();

}  // namespace orlavin::platform
