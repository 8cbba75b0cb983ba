#pragma once
// Everything behind the main window that needs no display: the held values,
// the program paths, the generation context, start-up, every handler's logic,
// Create, Clear Files, Default Settings and Exit. The window and the batch
// command both drive this object; the tests drive it without either.

#include <string>
#include <system_error>

#include "generation/generation_context.h"
#include "generation/run_listener.h"
#include "platform/platform.h"
#include "settings/held_values.h"
#include "settings/program_paths.h"

namespace orlavin::ui {

// The four sounds, kept in the settings directory.
inline constexpr std::string_view kStartSound = "vkstart.wav";
inline constexpr std::string_view kHelpSound = "htmlhelp.wav";
inline constexpr std::string_view kCompletionSound = "htmlcomp.wav";
inline constexpr std::string_view kFinishSound = "vkfinish.wav";

struct PreviewColour {
    int red, green, blue;
    bool operator==(const PreviewColour&) const = default;
};
// The colour a preview box shows for a colour name.
PreviewColour previewColour(std::string_view colourName);

// The colour dialog's panels, top to bottom: colour shown and name given.
struct ColourPanel {
    PreviewColour shown;
    std::string_view name;
};
extern const std::array<ColourPanel, 7> kColourPanels;

// The About box's first line: the name, then each version number with a blank for its sign.
std::string aboutProductLine(std::string_view productName, int major, int minor);

enum class FirstRunResult { SettingsFound, FirstRun, UndefinedError };

class Session {
  public:
    Session(platform::Platform& platform, settings::PathStyle style)
        : platform_(platform), style_(style) {}

    settings::HeldValues held;
    generation::GenerationContext context;
    settings::ProgramPaths paths;
    // The texts the dialogs read and return.
    std::string priorPath;
    std::string chosenPath;
    std::string chosenColour;

    // Start-up, whole: paths, start sound, splash, first-run test, the settings
    // read into the held values, one save, splash closed.
    void startUp();
    // Its parts, for the batch command.
    void fixPaths();
    FirstRunResult firstRunTest();
    void restoreSettings(bool firstRun);
    std::error_code saveOnce();  // the save that ends start-up, and the logo shown or not

    // Save settings: the whole file, the browser check, a repaint.
    std::error_code save();

    // Path fields: 0 is the control directory, 1 to 5 the Categories.
    // Call beginPathField before the path dialog opens and endPathField with its result.
    void beginPathField(int field);
    std::error_code endPathField(int field);
    // The Netscape path, after the path dialog set chosenPath.
    std::error_code netscapePathChosen();
    // A colour button, after the colour dialog set chosenColour; index 0 to 4.
    std::error_code colourChosen(int index);

    std::error_code breakBoxClicked(int category, bool ticked);     // Breakset1..5
    std::error_code overrideBoxClicked(int category, bool ticked);  // DSet2, DSet3, DSet5
    std::error_code displayOptionClicked(settings::DisplayOption option);
    void pageBreaksOptionSelected(settings::PageBreaksOption option);  // saves nothing
    std::error_code tilingClicked(bool ticked);
    std::error_code autoCleanClicked(bool ticked);
    std::error_code launchClicked(bool ticked);

    // A mouse press on the logo, or on the frame around the window's contents.
    // Only the right button with Shift alone does anything; true when it did.
    bool logoPressed(bool rightButton, bool shift, bool control, bool alt);
    bool framePressed(bool rightButton, bool shift, bool control, bool alt);

    void create(generation::RunListener& listener, bool mayLaunch = true);
    void clearFiles(generation::RunListener& listener);
    // Exit up to the end of the process, which the caller brings about.
    void exit(generation::RunListener& listener);
    std::error_code defaultSettings();
    // Help's sound; the caller opens the help window.
    void playHelpSound();

    platform::Platform& platform() { return platform_; }

  private:
    void clearGeneratedFiles(generation::RunListener& listener);
    void playSound(std::string_view name);

    platform::Platform& platform_;
    settings::PathStyle style_;
};

}  // namespace orlavin::ui
