#pragma once
// The Colour Selection dialog on Windows: the seven coloured panels of the
// table's form; a click (or Enter or Space on one) gives its colour name.
// Escape or the close button keep the colour the Category had.

#include <windows.h>

#include <string>
#include <string_view>

namespace orlavin::win32 {

// The window class, for the test driver's FindWindow.
inline constexpr wchar_t kColourDialogClass[] = L"OrlavinColour";

std::string chooseColour(HINSTANCE instance, HWND owner, std::string_view category,
                         const std::string& current);

}  // namespace orlavin::win32
