#pragma once
// The Path Selection dialog on Windows, built from the table's form over the
// path dialog's model: the drive list, the open folder, the folder tree and
// the three buttons. Enter sets the path (in the tree it opens the folder, as
// a double click does); Escape and the close button are Cancel entry.

#include <windows.h>

#include <string>
#include <string_view>

#include "ui/logic/path_dialog_model.h"

namespace orlavin::win32 {

// The window class, for the test driver's FindWindow.
inline constexpr wchar_t kPathDialogClass[] = L"OrlavinPath";

// Runs the dialog modal to `owner`, titled for the field it fills; gives the
// open folder, the empty text, or priorPath, as the button pressed says.
std::string choosePath(HINSTANCE instance, HWND owner, ui::PathDialogModel model,
                       const std::string& priorPath, std::string_view fieldName);

}  // namespace orlavin::win32
