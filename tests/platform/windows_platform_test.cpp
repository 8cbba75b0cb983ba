// The Windows platform under its own rules: UTF-8 names over the wide calls,
// paths longer than 260 characters, hidden and system files, the launcher, and
// the program's folders from %APPDATA% and %LOCALAPPDATA%.

#include <windows.h>
// these need windows.h before them
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "generation/folder_listing.h"
#include "generation/history_file.h"
#include "generation/owned_file.h"
#include "generation/run_errors.h"
#include "platform/file_system.h"
#include "platform/launcher.h"
#include "platform/user_directories.h"
#include "platform/windows_text.h"
#include "platform/write_text_file.h"
#include "settings/program_paths.h"
#include "settings/settings_file.h"
#include "settings/text.h"
#include "support/fakes.h"
#include "support/temp_dir.h"
#include "support/windows_support.h"

namespace orlavin::testing {
namespace {

namespace fs = std::filesystem;
using platform::FileKind;
using platform::NativeFileSystem;

// One line through the writer `open` gives, then its close(): the first error.
template <typename Open>
std::error_code writeOneLine(Open open, std::string_view line) {
    std::error_code ec;
    // A null writer means the open failed and left its code in ec; otherwise the writer is owned
    // here until the function returns.
    std::unique_ptr<platform::TextWriter> out = open(ec);
    if (!out) {
        return ec;
    }
    // writeLine gives nothing that is checked here, so a failed write can reach the caller only
    // through the code of close().
    out->writeLine(line);
    return out->close();
}

// The given attributes replace the file's whole set rather than adding to it. ASSERT_TRUE needs a
// void function and leaves only this helper on failure, so the calling test still goes on.
void setAttributes(const std::string& path, DWORD attributes) {
    ASSERT_TRUE(::SetFileAttributesW(wide(path).c_str(), attributes)) << path;
}

// The same folder is listed twice: raw through listDirectory, which must flag the hidden entries,
// then through listFolder, which must drop them.
TEST(WindowsListing, HiddenAndSystemFilesAreFlaggedAndLeftOut) {
    TempDir dir;
    touchFiles(dir.path(), {"b.gif", "A.GIF", "_a.gif", "hidden.gif", "system.gif"});
    makeDirectory(dir / "folder.gif");
    setAttributes(dir / "hidden.gif", FILE_ATTRIBUTE_HIDDEN);
    setAttributes(dir / "system.gif", FILE_ATTRIBUTE_SYSTEM);
    NativeFileSystem files;

    std::vector<platform::DirEntry> entries;
    ASSERT_FALSE(files.listDirectory(dir.path(), entries));
    // A map makes the comparison independent of the order in which the system returns the entries.
    std::map<std::string, std::pair<FileKind, bool>> seen;
    for (const platform::DirEntry& entry : entries) {
        seen[entry.name] = {entry.kind, entry.hidden};
    }
    // There is no "." or ".." here, so listDirectory has to drop both. The system attribute alone
    // is enough to count as hidden.
    const std::map<std::string, std::pair<FileKind, bool>> expected = {
        {"A.GIF", {FileKind::Regular, false}},     {"_a.gif", {FileKind::Regular, false}},
        {"b.gif", {FileKind::Regular, false}},     {"folder.gif", {FileKind::Directory, false}},
        {"hidden.gif", {FileKind::Regular, true}}, {"system.gif", {FileKind::Regular, true}},
    };
    EXPECT_EQ(seen, expected);

    // Sorted by the folded name whatever order the system gives: "_" sorts before "a".
    RecordingListener listener;
    // folder.gif goes by its kind, although its name fits. The order also shows the folding is to
    // lower case: "_" is 0x5F, between "A" (0x41) and "a" (0x61), so comparing plain bytes or
    // upper-cased names would put A.GIF first.
    EXPECT_EQ(generation::listFolder(files, dir.path(), listener),
              (std::vector<std::string>{"_a.gif", "A.GIF", "b.gif"}));
    // Leaving entries out is not worth a message: the listener hears nothing of the hidden files
    // or the folder.
    EXPECT_TRUE(listener.steps.empty());
}

// An empty folder lists as empty, a drive's root too (it has no "." to match),
// where a missing folder is an error.
TEST(WindowsListing, AnEmptyFolderOrDriveRootIsAnEmptyListing) {
    TempDir dir;
    makeDirectory(dir / "empty");
    NativeFileSystem files;
    std::vector<std::string> folders = {dir / "empty"};
    std::wstring root(16, L'\0');
    // The call returns the length without the closing null, so the resize cuts the buffer to the
    // text. For an unset variable it returns 0 and root becomes empty.
    root.resize(::GetEnvironmentVariableW(L"ORLAVIN_EMPTY_DRIVE", root.data(), 16));
    if (!root.empty()) {  // tools/test-windows makes an empty folder a drive
        folders.push_back(platform::windows::narrow(root));
    }
    for (const std::string& folder : folders) {
        // The vector starts with one entry, so finding it empty shows that listDirectory clears
        // what the caller passed in, even when it has nothing to add.
        std::vector<platform::DirEntry> entries(1);
        EXPECT_FALSE(files.listDirectory(folder, entries)) << folder;
        EXPECT_TRUE(entries.empty()) << folder;
    }
    std::vector<platform::DirEntry> entries;
    EXPECT_EQ(files.listDirectory(dir / "missing", entries), std::errc::no_such_file_or_directory);
    // The skip comes last so that the checks on the empty and the missing folder have run by then;
    // it only reports that no drive root was among them.
    if (root.empty()) {
        GTEST_SKIP() << "no empty drive (ORLAVIN_EMPTY_DRIVE) to list";
    }
}

// "Ask the size, then fill": whole however long, asked again while the text
// grows, the system's error when the call fails.
TEST(WindowsText, TextFilledInTwoStepsComesWholeOrWithTheError) {
    std::error_code ec;
    const std::wstring value(5000, L'v');
    ScopedVariable variable(L"ORLAVIN_LONG", value.c_str());
    // GetEnvironmentVariableW returns the size needed, with the closing null, when the room is too
    // small, and the length without it when the text fits. filledText has to tell the two apart by
    // comparing the result with the room.
    EXPECT_EQ(platform::windows::filledText(
                  [](wchar_t* buffer, DWORD room) {
                      return ::GetEnvironmentVariableW(L"ORLAVIN_LONG", buffer, room);
                  },
                  ec),
              value);
    EXPECT_FALSE(ec);

    std::wstring text(300, L'a');
    bool grown = false;
    // Stands in for a system call whose text grows between two calls. With a first room of at most
    // 300 it asks for 301 while the text becomes 700 long; a room of 301 is then too small again,
    // it asks for 701, and the third call fits. Code that asked only once more would fail here.
    const auto growing = [&](wchar_t* buffer, DWORD room) -> DWORD {
        // Equal is still too small, because the closing null needs a place of its own: 300
        // characters take a room of 301.
        if (room <= text.size()) {
            // Worked out before the append below, so the size returned is already out of date when
            // the caller acts on it.
            const auto needed = static_cast<DWORD>(text.size() + 1);
            if (!grown) {
                text.append(400, L'b');  // longer by the next call
                grown = true;
            }
            return needed;
        }
        // wstring::copy writes no closing null, so the next line has to add it.
        text.copy(buffer, text.size());
        buffer[text.size()] = L'\0';
        return static_cast<DWORD>(text.size());
    };
    EXPECT_EQ(platform::windows::filledText(growing, ec),
              std::wstring(300, L'a') + std::wstring(400, L'b'));
    EXPECT_FALSE(ec);

    // A result of 0 with the last error set is how such calls report failure; filledText must turn
    // that into ec and an empty text.
    const auto failing = [](wchar_t*, DWORD) -> DWORD {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    };
    EXPECT_EQ(platform::windows::filledText(failing, ec), L"");
    // std::errc names a portable condition, so this holds when the Windows code in ec maps to it;
    // the raw number need not be equal.
    EXPECT_EQ(ec, std::errc::permission_denied);
    // The real call also returns 0 for a variable that does not exist, so an unset one must come
    // back as an error and not as an empty value. Only the presence of an error is checked.
    ScopedVariable unset(L"ORLAVIN_UNSET", nullptr);
    EXPECT_EQ(platform::windows::filledText(
                  [](wchar_t* buffer, DWORD room) {
                      return ::GetEnvironmentVariableW(L"ORLAVIN_UNSET", buffer, room);
                  },
                  ec),
              L"");
    EXPECT_TRUE(ec);
}

// One name makes the whole round trip: created, found by the wide calls, listed, opened and read,
// with the same UTF-8 bytes at both ends.
TEST(WindowsNames, NonAsciiLettersPassAsUtf8) {
    TempDir dir;
    NativeFileSystem files;
    // The literal is split after \xBC because a hex escape takes every hex digit that follows, and
    // the "c" of "cher" would be read as part of it.
    const std::string folder = dir /
                               "B\xC3\xBC"
                               "cher";                                    // Bücher
    const std::string name = "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC.gif";  // café 日本.gif
    ASSERT_FALSE(files.createDirectory(folder));
    ASSERT_FALSE(writeOneLine(
        [&](std::error_code& ec) { return files.createNewText(folder + "\\" + name, ec); }, "x"));
    // The system holds the name in its own letters, not as bytes of a code page.
    EXPECT_TRUE(fs::exists(fs::path(L"" + wide(folder) + L"\\caf\u00e9 \u65e5\u672c.gif")));
    RecordingListener listener;
    // The listing must give back exactly the bytes the file was created with, since callers use a
    // listed name to open the file.
    EXPECT_EQ(generation::listFolder(files, folder, listener), std::vector<std::string>{name});
    std::error_code ec;
    auto in = files.openText(folder + "\\" + name, ec);
    ASSERT_TRUE(in) << ec.message();
    std::string line;
    EXPECT_TRUE(in->readLine(line));
    EXPECT_EQ(line, "x");
    // Bytes that are not UTF-8 name no file at all.
    EXPECT_EQ(files.createNewText(dir / "bad\xFF.gif", ec), nullptr);
    // The byte 0xFF occurs nowhere in UTF-8. The conversion has to fail instead of putting a
    // substitute character in its place, or a file would be made under a name nobody asked for.
    EXPECT_EQ(ec, std::errc::illegal_byte_sequence);
}

TEST(WindowsPaths, LongPathsGetThePrefixThatLiftsTheLimit) {
    std::error_code ec;
    const std::string shortPath = "C:\\ART\\BUTTONS\\buttons.htm";
    // A short path must come through unchanged, without the prefix.
    EXPECT_EQ(platform::windows::widePath(shortPath, ec), wide(shortPath));
    const std::string longPath = "C:\\ART/" + std::string(300, 'x') + "\\buttons.htm";
    EXPECT_EQ(platform::windows::widePath(longPath, ec),
              L"\\\\?\\C:\\ART\\" + std::wstring(300, L'x') + L"\\buttons.htm");
    EXPECT_FALSE(ec);
    // A network path has its own form: its two leading backslashes give way to \\?\UNC\, so
    // \\server\share becomes \\?\UNC\server\share.
    EXPECT_EQ(platform::windows::widePath("\\\\server\\share\\" + std::string(300, 'y'), ec),
              L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L'y'));
}

// A file's access rules (its DACL) in the system's text form, "D:P(A;;FA;;;WD)";
// empty when they cannot be read.
std::wstring accessRulesOf(const std::string& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The four null arguments are the separate owner, group, DACL and SACL pointers. Only the
    // whole descriptor is asked for, which the system allocates and this function must release
    // with LocalFree.
    if (::GetNamedSecurityInfoW(wide(path).c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return {};
    }
    wchar_t* text = nullptr;
    std::wstring rules;
    if (::ConvertSecurityDescriptorToStringSecurityDescriptorW(
            descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text, nullptr)) {
        // The text is copied before its buffer is freed. If the conversion fails, rules stays
        // empty, the same answer as for a file that cannot be read.
        rules = text;
        ::LocalFree(text);
    }
    ::LocalFree(descriptor);
    return rules;
}

// Parses the text form into a descriptor, takes the DACL out of it and applies that to the file.
// The PROTECTED flag cuts off the rules inherited from the folder, so the file is left with just
// the ones given.
void setAccessRules(const std::string& path, const wchar_t* rules) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(rules, SDDL_REVISION_1,
                                                                       &descriptor, nullptr));
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    // This will point into the descriptor and owns nothing, so the descriptor may be freed only
    // after the rules have been applied.
    PACL dacl = nullptr;
    ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    // SetNamedSecurityInfoW takes a pointer to writable text, hence a copy of the name in a
    // variable. Its result is not looked at here: the test reads the rules back and compares them.
    std::wstring target = wide(path);
    ::SetNamedSecurityInfoW(target.data(), SE_FILE_OBJECT,
                            DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
}

// A settings file with access rules of its own keeps them through a save, as a
// 0600 file keeps its mode on POSIX. (Wine keeps a file's rules as its POSIX mode:
// rules that let everyone change the file show there, private ones do not.)
TEST(WindowsReplace, AReplacedFileKeepsItsAccessRules) {
    TempDir dir;
    NativeFileSystem files;
    const std::string path = dir / "orlavin.ini";
    // This file gets no rules of its own and shows what a newly made file in this folder has, for
    // the comparison below.
    writeFile(dir / "new.ini", "");
    writeFile(path, "old\r\n");
    // In this text form "P" protects the list from inheritance, and the entry allows (A) full file
    // access (FA) to everyone (WD).
    setAccessRules(path, L"D:P(A;;FA;;;WD)");
    // Read back rather than compared with the text above, since the system may store or word the
    // rules in another way.
    const std::wstring kept = accessRulesOf(path);
    // If the file with set rules looks like a new one, keeping and losing them could not be told
    // apart. Two failed reads also end here, as both texts are then empty.
    if (kept == accessRulesOf(dir / "new.ini")) {
        GTEST_SKIP() << "this file system gives a file no rules of its own: "
                     << platform::windows::narrow(kept);
    }
    // A replacement that simply put a new file in the old one's place would take the folder's
    // inherited rules, so the save must carry the old ones over.
    ASSERT_FALSE(platform::writeTextFile(files, path, platform::WriteMode::Replace, {"new"}));
    EXPECT_EQ(accessRulesOf(path), kept);
    EXPECT_EQ(readFile(path), "new\r\n");
}

TEST(WindowsPaths, EveryOperationWorksBeyond260Characters) {
    TempDir dir;
    NativeFileSystem files;
    // Each pass adds 51 characters, a backslash and fifty letters, and makes that folder before
    // going deeper, so every parent exists. From a temporary path of 40 characters it takes six
    // passes: 295 is still below 300, and the sixth gives 346.
    std::string folder = dir.path();
    while (folder.size() < 300) {
        folder += "\\" + std::string(50, 'd');
        ASSERT_FALSE(files.createDirectory(folder)) << folder.size();
    }
    const std::string page = folder + "\\buttons.htm";
    ASSERT_GT(page.size(), 300u);
    using platform::WriteMode;
    ASSERT_FALSE(
        writeOneLine([&](std::error_code& ec) { return files.createNewText(page, ec); }, "one"));
    // The file exists by now, so WhenMissing::Fail must not get in the way of the append.
    ASSERT_FALSE(writeOneLine(
        [&](std::error_code& ec) {
            return files.appendText(page, ec, platform::WhenMissing::Fail);
        },
        "two"));
    std::error_code ec;
    EXPECT_EQ(files.kindOf(page, ec), FileKind::Regular);
    EXPECT_EQ(platform::entryKindOf(files, folder, ec), FileKind::Directory);
    std::vector<platform::DirEntry> entries;
    ASSERT_FALSE(files.listDirectory(folder, entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "buttons.htm");
    // Replace drops both lines written so far, which is why the first line read below is "three".
    ASSERT_FALSE(platform::writeTextFile(files, page, WriteMode::Replace, {"three"}));
    auto in = files.openText(page, ec);
    ASSERT_TRUE(in) << ec.message();
    std::string line;
    EXPECT_TRUE(in->readLine(line));
    EXPECT_EQ(line, "three");
    // The reader is let go before the file is removed, because Windows can refuse to delete a file
    // that is still held open.
    in.reset();
    EXPECT_FALSE(files.removeFile(page));
    // A missing file is an answer and not a failure: the kind says so and ec stays clear.
    EXPECT_EQ(files.kindOf(page, ec), FileKind::Missing);
    EXPECT_FALSE(ec);
    // Left empty, so the temporary folder's removal has only folders to take.
    while (folder.size() > dir.path().size()) {
        ::RemoveDirectoryW(platform::windows::widePath(folder, ec).c_str());
        // Cutting at the last backslash leads to the parent. The deepest folder has to go first,
        // as RemoveDirectoryW takes only an empty one, and the loop ends when the path is as short
        // as the temporary folder's.
        folder.resize(folder.rfind('\\'));
    }
}

// Each case tries one operation on something it must refuse, and expects the precise error, since
// callers choose what to do by it.
TEST(WindowsFiles, EachWayOfOpeningMeetsWhatIsThere) {
    TempDir dir;
    NativeFileSystem files;
    touchFiles(dir.path(), {"page.htm"});
    makeDirectory(dir / "folder");
    struct Case {
        const char* label;
        // Returns true when the operation succeeded, whatever its own result type is, so that one
        // loop can check them all.
        std::function<bool(std::error_code&)> open;
        std::errc error;
    };
    // Named variables that outlive the loop, because the lambdas in the table capture them by
    // reference.
    const std::string page = dir / "page.htm";
    const std::string folder = dir / "folder";
    const std::string missing = dir / "missing.htm";
    for (const Case& c : std::vector<Case>{
             {"create new over a file", [&](auto& ec) { return !!files.createNewText(page, ec); },
              std::errc::file_exists},
             {"create new over a folder",
              [&](auto& ec) { return !!files.createNewText(folder, ec); }, std::errc::file_exists},
             {"append to a missing file",
              [&](auto& ec) {
                  return !!files.appendText(missing, ec, platform::WhenMissing::Fail);
              },
              std::errc::no_such_file_or_directory},
             {"read a folder", [&](auto& ec) { return !!files.openText(folder, ec); },
              std::errc::is_a_directory},
             {"read a missing file", [&](auto& ec) { return !!files.openText(missing, ec); },
              std::errc::no_such_file_or_directory},
             {"remove a folder",
              [&](auto& ec) {
                  // removeFile returns its error instead of filling one in, so this fits it to the
                  // form of the other cases.
                  ec = files.removeFile(folder);
                  return !ec;
              },
              std::errc::is_a_directory},
             {"remove a missing file",
              [&](auto& ec) {
                  ec = files.removeFile(missing);
                  return !ec;
              },
              std::errc::no_such_file_or_directory},
         }) {
        std::error_code ec;
        EXPECT_FALSE(c.open(ec)) << c.label;
        EXPECT_EQ(ec, c.error) << c.label << ": " << ec.message();
    }
    std::error_code ec;
    // Looked at after the loop: neither the refused append nor the other attempts may have created
    // the file.
    EXPECT_EQ(platform::entryKindOf(files, missing, ec), FileKind::Missing);
    EXPECT_FALSE(ec);
    // Here the folder above is missing too. Windows has a separate error for that, path not found
    // instead of file not found, and both must come out as Missing.
    EXPECT_EQ(files.kindOf(dir / "missing\\below.htm", ec), FileKind::Missing);
    EXPECT_FALSE(ec);
}

TEST(WindowsFiles, ReadStartGivesTheFirstBytesOfAFile) {
    TempDir dir;
    NativeFileSystem files;
    writeFile(dir / "short.gif", "GIF89a");
    writeFile(dir / "long.gif", std::string(70000, 'x') + "tail");
    // One byte less than the 70004 of long.gif, so that read must stop at "tai"; for short.gif the
    // buffer is far too big and only 6 bytes count.
    std::vector<char> buffer(70003);
    size_t got = 0;
    std::uint64_t size = 0;
    platform::FileIdentity identity;
    // The size and the identity are optional results, and a null pointer leaves one out.
    EXPECT_FALSE(files.readStart(dir / "short.gif", buffer, got, &size, nullptr));
    EXPECT_EQ(std::string(buffer.data(), got), "GIF89a");
    EXPECT_EQ(size, 6u);
    // size must report the whole file, 70004, although only 70003 bytes fit in the buffer.
    // Comparing the two is how a caller can tell that something was cut off.
    EXPECT_FALSE(files.readStart(dir / "long.gif", buffer, got, &size, &identity));
    EXPECT_EQ(std::string(buffer.data(), got), std::string(70000, 'x') + "tai");
    EXPECT_EQ(size, 70004u);
    // The identity a look at the file gives, from the read's own handle.
    platform::FileIdentity looked;
    std::error_code ec;
    files.identityOf(dir / "long.gif", looked, ec);
    // Checked first, so that the equality below is between identities that were really filled in.
    EXPECT_TRUE(identity.known);
    EXPECT_EQ(identity, looked);
    // got still holds 70003 from the read before, so the 0 checked next shows that a failed read
    // resets it.
    EXPECT_EQ(files.readStart(dir / "missing.gif", buffer, got, nullptr, nullptr),
              std::errc::no_such_file_or_directory);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(files.readStart(dir.path(), buffer, got, nullptr, nullptr),
              std::errc::is_a_directory);
}

// The arguments argument_echo.exe wrote beside itself, once it has.
std::optional<std::string> echoedArguments(const std::string& program) {
    // 600 tries 50 milliseconds apart make a wait of about 30 seconds. If the text never appears
    // the caller gets nullopt, which equals no string, so the test fails instead of hanging.
    for (int tries = 0; tries < 600; ++tries) {
        if (fileExists(program + ".txt")) {
            return readFile(program + ".txt");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

TEST(WindowsLauncher, StartsTheProgramWithOneArgumentBlanksAndAll) {
    TempDir dir;
    makeDirectory(dir / "Program Files");
    const std::string program = dir / "Program Files\\echo args.exe";
    // The copy gives the program a path with blanks in both folder and file name, and makes its
    // text file land in the temporary folder. The source is made absolute in case the build passes
    // a relative path.
    fs::copy_file(fs::absolute(nativePath(ORLAVIN_ARGUMENT_ECHO)), nativePath(program));
    platform::NativeLauncher launcher;
    // Each argument breaks under careless quoting: a blank splits it, a backslash just before the
    // closing quote escapes that quote, and a quote inside ends it early.
    const std::vector<std::string> arguments[] = {
        {"C:\\MY WEB\\orlavin.htm"},
        {"C:\\trailing\\"},  // a backslash before the closing quote stays one
        {"caf\xC3\xA9 \"quoted\""},
    };
    for (const std::vector<std::string>& argument : arguments) {
        // The answer to the previous argument has to go first, or echoedArguments would find it at
        // once and return the old text.
        std::filesystem::remove(nativePath(program + ".txt"));
        std::error_code ec;
        EXPECT_GT(launcher.start(program, argument, ec), 0) << ec.message();
        EXPECT_EQ(echoedArguments(program), argument[0] + "\n") << argument[0];
    }
    std::error_code ec;
    // A program that cannot be started gives -1 and the reason in ec, where a started one gives a
    // positive number.
    EXPECT_EQ(launcher.start(dir / "missing.exe", {"x"}, ec), -1);
    EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

// A link is a symbolic link or a mount point; any other reparse point is a
// file that a tool keeps in its own way, and is read, replaced and deleted as one.
TEST(WindowsReparsePoints, OnlySymbolicLinksAndMountPointsAreLinks) {
    struct Case {
        const char* label;
        unsigned long tag;
        bool link;
    };
    for (const Case& c : std::vector<Case>{
             {"symbolic link", IO_REPARSE_TAG_SYMLINK, true},
             {"mount point or junction", IO_REPARSE_TAG_MOUNT_POINT, true},
             {"deduplicated file", IO_REPARSE_TAG_DEDUP, false},
             {"OneDrive placeholder", 0x9000601Aul, false},    // IO_REPARSE_TAG_CLOUD_6
             {"compressed system file", 0x80000017ul, false},  // IO_REPARSE_TAG_WOF
             {"app execution alias", 0x8000001Bul, false},     // IO_REPARSE_TAG_APPEXECLINK
             {"hierarchical storage", IO_REPARSE_TAG_HSM, false},
             {"no tag", 0, false},
         }) {
        // isLinkTag judges the bare number, so these kinds are covered without making any such
        // file, which few systems could do.
        EXPECT_EQ(platform::windows::isLinkTag(c.tag), c.link) << c.label;
    }
}

// A symbolic link where the system makes one (Wine's CreateSymbolicLinkW
// makes nothing): an entry of its own, never written through nor replaced,
// even when it points nowhere; removed as a link.
TEST(WindowsReparsePoints, ASymbolicLinkIsALinkAndNeverWrittenThrough) {
    TempDir dir;
    NativeFileSystem files;
    writeFile(dir / "notes.txt", "my notes");
    const std::string link = dir / "link.htm";
    const std::string dangling = dir / "dangling.htm";
    ::CreateSymbolicLinkW(wide(link).c_str(), wide(dir / "notes.txt").c_str(), 0);
    ::CreateSymbolicLinkW(wide(dangling).c_str(), wide(dir / "nowhere.htm").c_str(), 0);
    // GetFileAttributesW describes the link itself and not its target. The invalid value has to be
    // ruled out first: it has every bit set, so the test for the reparse bit alone would take a
    // failed call for a link.
    const DWORD attributes = ::GetFileAttributesW(wide(link).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "no symbolic link can be made here";
    }
    std::error_code ec;
    // The two questions differ on a link: entryKindOf looks at the entry itself and says Other,
    // while kindOf follows it to notes.txt and says Regular.
    EXPECT_EQ(platform::entryKindOf(files, link, ec), FileKind::Other);
    EXPECT_EQ(files.kindOf(link, ec), FileKind::Regular);
    EXPECT_EQ(platform::entryKindOf(files, dangling, ec), FileKind::Other);
    EXPECT_EQ(files.createNewText(link, ec), nullptr);
    EXPECT_EQ(ec, std::errc::file_exists);
    // The name is taken even though the link points nowhere. Following it would create
    // nowhere.htm, which is checked to be absent further down.
    EXPECT_EQ(files.createNewText(dangling, ec), nullptr);
    EXPECT_EQ(ec, std::errc::file_exists);
    EXPECT_EQ(files.appendText(link, ec, platform::WhenMissing::Fail), nullptr);
    EXPECT_EQ(ec, std::errc::too_many_symbolic_link_levels);
    // Listed by the history or not, a link is not the program's own: left as it is.
    RecordingListener listener;
    // The history lists the dangling link as if it were a page of the program's, so neither
    // reset() nor createOwnedFile may rely on the listing alone.
    writeFile(dir / "orlavin.hst", dangling + "\r\n");
    const FakeStopSignal stop;
    generation::HistoryFile history(files, dir / "orlavin.hst", listener, paths::PathStyle::Windows,
                                    stop);
    history.reset();
    EXPECT_EQ(generation::createOwnedFile(files, history, dangling, ec), nullptr);
    EXPECT_EQ(ec, generation::RunError::NotMadeByOrlavin);
    EXPECT_EQ(platform::entryKindOf(files, dangling, ec), FileKind::Other);
    EXPECT_FALSE(fileExists(dir / "nowhere.htm"));
    EXPECT_FALSE(files.removeFile(link));
    // The target still has its text: removing the link did not reach through it, and the refused
    // append wrote nothing.
    EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");
}

// A page is the program's own while it is the file written: a file put in
// its place, or one written to since, is another; the open file and a look at
// its path tell the same identity. One holder of the history's lock at a time.
TEST(WindowsOwnership, IdentityLockAndPlainFiles) {
    TempDir dir;
    platform::NativeFileSystem files;
    RecordingListener listener;
    const FakeStopSignal stop;
    generation::HistoryFile history(files, dir / "orlavin.hst", listener, paths::PathStyle::Windows,
                                    stop);
    history.reset();
    const std::string page = dir / "page.htm";
    std::error_code ec;
    std::unique_ptr<platform::TextWriter> out =
        generation::createListedFile(files, history, page, ec);
    ASSERT_TRUE(out) << ec.message();
    out->writeLine("<HTML>");
    ASSERT_FALSE(generation::finishListedFile(history, *out));
    // Taken after the page is finished, because writing to a file changes its identity; one taken
    // earlier would not match the look at the path below.
    const platform::FileIdentity written = out->identity();
    ASSERT_TRUE(written.known);
    platform::FileIdentity now;
    EXPECT_EQ(files.identityOf(page, now, ec), FileKind::Regular);
    EXPECT_EQ(now, written);
    EXPECT_TRUE(history.owns(page));
    // Ends the first round. The reset() below has to find the page through the history and notice
    // that it is no longer the file that was written.
    history.close();

    writeFile(page, "the user's page");  // replaced in its place
    // Emptied so that the single step counted below belongs to the second reset() alone.
    listener.steps.clear();
    history.reset();
    EXPECT_EQ(readFile(page), "the user's page");
    ASSERT_EQ(listener.steps.size(), 1u);
    EXPECT_EQ(listener.steps[0].step, generation::Step::LeaveChangedFile);

    // The lock lasts as long as this object, so it is still held when the second request is made.
    // That request must fail, even from the same process, with an error that means "try again".
    const std::unique_ptr<platform::FileLock> first = files.lockFile(dir / "orlavin.lock", ec);
    ASSERT_TRUE(first) << ec.message();
    EXPECT_FALSE(files.lockFile(dir / "orlavin.lock", ec));
    EXPECT_EQ(ec, std::errc::resource_unavailable_try_again);

    // Set to a value that neither call should give, so the kinds checked below must come from
    // openPlainText, which reports the kind even when it refuses to open.
    FileKind kind = FileKind::Missing;
    EXPECT_FALSE(files.openPlainText(dir.path(), kind, ec));
    EXPECT_EQ(kind, FileKind::Directory);
    EXPECT_TRUE(files.openPlainText(dir / "orlavin.hst", kind, ec));
    EXPECT_EQ(kind, FileKind::Regular);
}

// explorer.exe opens a page in the user's browser, so the Windows folder
// itself serves as the Netscape folder; netscape.exe, when there, comes first.
TEST(WindowsBrowser, ExplorerCountsAndNetscapeComesFirst) {
    TempDir dir;
    std::wstring windowsFolder(MAX_PATH, L'\0');
    // The call returns the length without the closing null, which cuts the buffer to the path.
    windowsFolder.resize(::GetWindowsDirectoryW(windowsFolder.data(), MAX_PATH));
    struct Case {
        const char* label;
        std::string folder;
        std::vector<std::string> files;
        std::string found;  // empty: none
    };
    const std::string windows = platform::windows::narrow(windowsFolder);
    // "both" names explorer.exe first, to show that the preference does not follow the order of
    // the files. "neither" holds another browser's program, which must not count.
    for (const Case& c : std::vector<Case>{
             {"netscape.exe", dir / "a", {"netscape.exe"}, dir / "a\\netscape.exe"},
             {"explorer.exe", dir / "b", {"explorer.exe"}, dir / "b\\explorer.exe"},
             {"both", dir / "c", {"explorer.exe", "netscape.exe"}, dir / "c\\netscape.exe"},
             {"neither", dir / "d", {"iexplore.exe"}, ""},
             {"the Windows folder", windows, {}, windows + "\\explorer.exe"},
         }) {
        // The real Windows folder is only looked at; nothing may be created in it, and it has its
        // own explorer.exe.
        if (c.folder != windows) {
            makeDirectory(c.folder);
            touchFiles(c.folder, c.files);
        }
        NativeFileSystem files;
        std::error_code ec;
        // Finding no browser is a normal result, an empty optional with ec clear, which value_or
        // turns into the table's empty text.
        EXPECT_EQ(settings::findBrowserProgram(c.folder, paths::PathStyle::Windows, files, ec)
                      .value_or(""),
                  c.found)
            << c.label;
        EXPECT_FALSE(ec) << c.label;

        settings::HeldValues held;
        // The folder is given in capitals, so the check must work with a path whose case differs
        // from the one on disk.
        held.netscapeLine = "Netscape=" + settings::asciiUpper(c.folder);
        // Starts as "ON", so the "OFF" expected for the folder without a browser can only be the
        // work of checkBrowser.
        held.switches.launch = "ON";
        const settings::ProgramPaths paths = settings::formPaths(
            paths::PathStyle::Windows, dir / "config", dir / "state", dir.path());
        settings::checkBrowser(held, paths, files);
        EXPECT_EQ(held.browserBoxEnabled, !c.found.empty()) << c.label;
        EXPECT_EQ(held.switches.launch, c.found.empty() ? "OFF" : "ON") << c.label;
    }
}

TEST(WindowsDirectories, TheOrlavinFoldersOfAppDataAndLocalAppData) {
    struct Case {
        const wchar_t* value;  // nullptr: unset
        std::string folder;
    };
    for (const Case& c : std::vector<Case>{
             {L"C:\\Users\\ann\\AppData\\Roaming", "C:\\Users\\ann\\AppData\\Roaming\\Orlavin"},
             {L"D:\\profile\\", "D:\\profile\\Orlavin"},
             {L"\\\\server\\home\\ann", "\\\\server\\home\\ann\\Orlavin"},
             {L"C:\\", "C:\\Orlavin"},
             {nullptr, ""},
             {L"", ""},
             {L"AppData", ""},  // not absolute: it would depend on the current folder
             {L"C:AppData", ""},
         }) {
        const std::string label = c.value ? platform::windows::narrow(c.value) : "(unset)";
        // Both variables get the same value, so one expected folder serves both questions. They
        // are set before the directories object is made, so it does not matter when it reads them.
        ScopedVariable appData(L"APPDATA", c.value);
        ScopedVariable localAppData(L"LOCALAPPDATA", c.value);
        platform::NativeDirectories directories;
        EXPECT_EQ(directories.configDirectory(), c.folder) << label;
        EXPECT_EQ(directories.stateDirectory(), c.folder) << label;
    }
}

TEST(WindowsDirectories, UnsetOrUnwritableFoldersLeaveTheRootOfTheDrive) {
    TempDir dir;
    touchFiles(dir.path(), {"file"});
    makeDirectory(dir / "start");
    makeDirectory(dir / "local");
    const std::wstring belowAFile = wide(dir / "file");  // nothing can be made below a file
    struct Case {
        const char* label;
        const wchar_t* appData;
        const wchar_t* localAppData;
        std::string settingsFile;
        std::string historyFile;
    };
    // Kept in a variable, like belowAFile, because the table holds bare pointers into these
    // strings.
    const std::wstring local = wide(dir / "local");
    // Each file falls back on its own: in the last case the settings go to the root of the drive
    // while the history stays in the writable local folder.
    for (const Case& c : std::vector<Case>{
             {"unset", nullptr, nullptr, "\\orlavin.ini", "\\orlavin.hst"},
             {"unwritable", belowAFile.c_str(), belowAFile.c_str(), "\\orlavin.ini",
              "\\orlavin.hst"},
             {"only the roaming one unwritable", belowAFile.c_str(), local.c_str(), "\\orlavin.ini",
              dir / "local\\Orlavin\\orlavin.hst"},
         }) {
        ScopedVariable appData(L"APPDATA", c.appData);
        ScopedVariable localAppData(L"LOCALAPPDATA", c.localAppData);
        platform::NativeDirectories directories;
        // Used here for its settable current folder, so that the test need not change the one of
        // the whole process.
        FaultyFileSystem files;
        files.currentDirectoryPath = dir / "start";
        const settings::ProgramPaths paths =
            settings::fixPaths(paths::PathStyle::Windows, directories, files);
        EXPECT_EQ(paths.settingsFile, c.settingsFile) << c.label;
        EXPECT_EQ(paths.historyFile, c.historyFile) << c.label;
        // The work folder comes from the current folder and must be the same in every case,
        // whatever became of the other two.
        EXPECT_EQ(paths.workDirectory, dir / "start\\htmlwork") << c.label;
    }
}

}  // namespace
}  // namespace orlavin::testing
