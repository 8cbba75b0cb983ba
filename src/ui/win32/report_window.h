#pragma once
// The report window: the heading and list of what a command passed over,
// with a button that copies them. Modal to the main window.

#include <windows.h>

#include "ui/logic/run_report.h"

namespace orlavin::win32 {

void showReportWindow(HINSTANCE instance, HWND owner, const ui::RunReport& report);

// Puts text on the clipboard; false when the clipboard could not be had.
bool copyToClipboard(HWND owner, const std::wstring& text);

}  // namespace orlavin::win32
