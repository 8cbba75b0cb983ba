#pragma once
// The program's smaller windows on Windows, each built from its form in the
// layout table: the About box, the first-start box, the Options dialog and
// the help window.

#include <windows.h>

#include <optional>
#include <string>

#include "settings/options.h"

namespace orlavin::win32 {

// The window classes, for the test driver's FindWindow.
inline constexpr wchar_t kAboutClass[] = L"OrlavinAbout";
inline constexpr wchar_t kMessageClass[] = L"OrlavinMessage";
inline constexpr wchar_t kOptionsClass[] = L"OrlavinOptions";
inline constexpr wchar_t kHelpClass[] = L"OrlavinHelp";

// The About box, modal to `owner`; OK, Enter, Escape or the close button end it.
void showAboutBox(HINSTANCE instance, HWND owner);

// A box of the first-start form with `text` and the form's note under it,
// modal to `owner`; OK, Enter or Escape end it.
void showFirstStartBox(HINSTANCE instance, HWND owner, const std::string& text);

// The Options dialog over `current`: the options chosen, or nothing for Cancel.
std::optional<settings::Options> chooseOptions(HINSTANCE instance, HWND owner,
                                               const settings::Options& current);

// The help window, beside the program: `text` from its first line. Opened
// again, it shows the text anew and comes to the front. Escape closes it.
void openHelpWindow(HINSTANCE instance, HWND owner, const std::string& text);

// The help file's text for the help window: orlavin.hlp in the current
// folder, else the one installed with the program, else the one built into it.
std::string helpText();

}  // namespace orlavin::win32
