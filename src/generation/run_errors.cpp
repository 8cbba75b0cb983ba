/*
 * Gives the program's own reasons for passing over a step a text, so that they travel as
 * std::error_code beside the system's errors. make_error_code pairs a RunError with the one
 * category object kept here, and message turns the number back into a sentence. The succeeded
 * helper hands that sentence to the listener as the reason, with the path held separately, which
 * is why the texts do not name the path.
 */
#include "generation/run_errors.h"

#include <string>

namespace orlavin::generation {

namespace {

class RunErrorCategory final : public std::error_category {
  public:
    // The standard library puts this before the number when a code is streamed, as in "orlavin:3"
    // for LineBreakInFolderName.
    const char* name() const noexcept override { return "orlavin"; }
    std::string message(int value) const override {
        // There is no default label, so a compiler that checks switches over enums can point out
        // an enumerator that was added without a text.
        switch (static_cast<RunError>(value)) {
            case RunError::NotMadeByOrlavin:
                return "a file of this name is already there and was not made by Orlavin; "
                       "remove or rename it, then Create again";
            // A C string ends at its first NUL, so a path made of "a", NUL and "b" would reach the
            // system as "a".
            case RunError::NulInFolderName:
                return "the name holds a NUL byte, so it names no file or folder";
            // The history holds one path a line: a folder with a line break in its name would be
            // read back as two entries.
            case RunError::LineBreakInFolderName:
                return "the folder's path holds a line break, which the list of files Orlavin "
                       "made cannot hold, so the pages that need it are not written";
            case RunError::NotAbsolute:
                return "not an absolute path; Orlavin never lists one, so it is left alone";
            case RunError::NotAPage:
                return "not a page; Orlavin writes only .htm files, so it is left alone";
            case RunError::NotAPlainFile:
                return "not a plain file (a link or a folder); Orlavin writes only plain files, "
                       "so it is left alone";
            case RunError::HistoryNotWritable:
                return "the list of generated files cannot be written, so no page is written: "
                       "a clean-up could never remove it";
            case RunError::ChangedSinceWritten:
                return "changed since Orlavin wrote it; left as it is";
            case RunError::TornLine:
                return "the last line was cut short when it was written (a full disk or a "
                       "stopped run); left as it is";
            // Differs from HistoryNotReplaceable below: here the run goes on with a new list,
            // there nothing is done at all.
            case RunError::HistoryNotAPlainFile:
                return "not a plain file (a FIFO, a device or a link), so it is not read; "
                       "a new list is started";
            // createListedFile gives this when the history does not take a new file, and
            // createOwnedFile once the history is full.
            case RunError::NotListed:
                return "the list of generated files could not take it, so it was removed again; "
                       "no more pages are written in this run";
            // createOwnedFile gives this when creation is refused although the history is not
            // full.
            case RunError::RunStopped:
                return "the run was asked to stop; the pages written so far are listed and the "
                       "next Create or Clear Files removes them";
            case RunError::CleanUpStopped:
                return "the clean-up was asked to stop; it went on to its end first, so that the "
                       "list of generated files holds what is left";
            case RunError::HistoryHeld:
                return "another Orlavin run (a window or orlavin-batch) is using it; nothing "
                       "was done: try again when that run has ended";
            case RunError::NoStateFolder:
                return "there is no folder to keep the list of generated pages in (set HOME or "
                       "XDG_STATE_HOME); nothing was done";
            case RunError::HistoryNotReplaceable:
                return "not a plain file (a FIFO, a device, a link or a folder), and Orlavin "
                       "cannot put a new list in its place; nothing was done";
            case RunError::NoStartFolder:
                return "the folder Orlavin was started in has no path the system can give (it "
                       "is gone, or its path is longer than the system allows), so the pages "
                       "could not be listed by their whole paths; nothing was done. Start "
                       "Orlavin from another folder";
            case RunError::IdentityFileDamaged:
                return "damaged (not a plain file, or a line in it that is no record of a "
                       "file), so the pages it should tell apart are taken by their paths alone";
            case RunError::SettingsInUse:
                return "another Orlavin run is at work and saves its own settings, so this "
                       "change was not saved; it is kept in the window and saved with the next "
                       "change once that run has ended";
            // This is about a folder the history lists that has since become something else;
            // SmallFolderInTheWay is about an entry the history does not know as the program's.
            case RunError::NotAFolder:
                return "not a folder any more (a file or a link); Orlavin made a folder here for "
                       "small versions of images, so what stands here now is left as it is";
            case RunError::SmallFolderInTheWay:
                return "a file or folder of this name that Orlavin did not make is in the way, so "
                       "no small versions of large images are made here; the cards show the "
                       "images themselves";
        }
        // Reached by a number that is no enumerator, such as 0, since RunError starts at 1.
        return "unknown error";
    }
};

}  // namespace

const std::error_category& runErrorCategory() {
    // Error categories are compared by address, so every code must refer to this one object. As a
    // local static it is built on first use, which also makes it available to code that runs
    // during static initialisation.
    static const RunErrorCategory category;
    return category;
}

}  // namespace orlavin::generation
