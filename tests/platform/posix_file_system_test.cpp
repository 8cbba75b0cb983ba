// What only the POSIX file system has: a full device, file modes and symbolic links.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <map>

#include "platform/file_errors.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "platform/write_text_file.h"
#include "support/fakes.h"
#include "support/temp_dir.h"

namespace orlavin::testing {
namespace {

using platform::NativeFileSystem;

// Runs the platform's file calls on real entries, mostly in a temporary folder, and judges them by
// the error returned and by what is then on disk. Tests that need files make their own TempDir, so
// none leans on what another left behind. Two of them fork: the child writes and can report only
// by how it ends, a signal or an exit status, and the parent looks at the files once waitpid has
// returned. The umask belongs to the whole process, so a test that sets it puts the old one back.
std::vector<std::string> namesIn(NativeFileSystem& files, const std::string& folder) {
    std::vector<platform::DirEntry> entries;
    // A failed listing would otherwise look like an empty folder, which some callers expect; this
    // is what tells the two apart.
    EXPECT_FALSE(files.listDirectory(folder, entries)) << folder;
    std::vector<std::string> names;
    for (const platform::DirEntry& entry : entries) {
        names.push_back(entry.name);
    }
    // Callers compare with a literal list, so the order the folder happens to give must not
    // matter.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteLines, AFullDiskIsReportedByClose) {
    // On Linux /dev/full opens normally and fails each write with ENOSPC, so no disk has to be
    // filled. The result is asked of close, since that is where an error must come out even if the
    // line was only buffered until then.
    platform::TextWriter out(::open("/dev/full", O_WRONLY | O_CLOEXEC), "/dev/full");
    out.writeLine("lost");
    EXPECT_EQ(out.close(), std::errc::no_space_on_device);
}

TEST(WriteTextFile, AFileOpenedButNotWrittenIsReportedAsOpened) {
    TempDir dir;
    FaultyFileSystem files;
    // The predicate takes any path, so the write fails whichever name the file is written under.
    files.failWhen(
        FaultyFileSystem::Operation::Write, [](const std::string&) { return true; },
        std::errc::no_space_on_device);
    bool opened = false;
    EXPECT_EQ(
        platform::writeTextFile(files, dir / "f", platform::WriteMode::Create, {"x"}, &opened),
        std::errc::no_space_on_device);
    // The error code alone does not say whether the file was opened before things went wrong; this
    // flag does. It starts false, so true can only have been set by the call.
    EXPECT_TRUE(opened);
}

// The history and its records are written by path: whatever stands there that
// is no plain file (a link, a FIFO with or without a reader, a folder) is
// refused at once, and nothing it leads to changes.
TEST(WriteTextFile, OnlyAPlainFileIsWrittenByPath) {
    using Open = std::unique_ptr<platform::TextWriter> (*)(NativeFileSystem&, const std::string&,
                                                           std::error_code&);
    // Lambdas that capture nothing convert to plain function pointers, which gives both ways of
    // opening one signature. Append is told to create a missing file, so a refusal below comes
    // from what stands at the path.
    const std::vector<std::pair<const char*, Open>> opens = {
        {"create", [](NativeFileSystem& files, const std::string& path,
                      std::error_code& ec) { return files.createText(path, ec); }},
        {"append",
         [](NativeFileSystem& files, const std::string& path, std::error_code& ec) {
             return files.appendText(path, ec, platform::WhenMissing::Create);
         }},
    };
    const std::vector<std::pair<const char*, void (*)(const TempDir&)>> entries = {
        {"link to a file",
         [](const TempDir& dir) { std::filesystem::create_symlink(dir / "notes.txt", dir / "f"); }},
        {"fifo", [](const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "f").c_str(), 0644), 0); }},
        {"folder", [](const TempDir& dir) { makeDirectory(dir / "f"); }},
    };
    for (const auto& [how, open] : opens) {
        for (const auto& [what, make] : entries) {
            SCOPED_TRACE(std::string(how) + ", " + what);
            // A new folder for each of the 2 x 3 pairs: every maker uses the name "f", which would
            // be taken the second time.
            TempDir dir;
            NativeFileSystem files;
            writeFile(dir / "notes.txt", "my notes");
            make(dir);
            std::error_code ec;
            EXPECT_EQ(open(files, dir / "f", ec), nullptr);
            // Some error is enough at this point. The exact code is asked for further down, and
            // not for a folder or for a FIFO that has no reader.
            EXPECT_TRUE(ec) << ec.message();
            if (std::string(what) == "fifo") {
                // With a reader there the FIFO opens; it is still no file to write.
                const int reader = ::open((dir / "f").c_str(), O_RDONLY | O_NONBLOCK);
                // O_NONBLOCK lets the reading end open with no writer there; without it the test
                // would wait here forever. With a reader present, opening for writing can succeed,
                // so the refusal that follows has to come from the kind of entry.
                ASSERT_GE(reader, 0);
                EXPECT_EQ(open(files, dir / "f", ec), nullptr);
                EXPECT_EQ(ec, platform::FileError::NotAPlainFile);
                ::close(reader);
            } else if (std::string(what) != "folder") {
                EXPECT_EQ(ec, platform::FileError::NotAPlainFile);
            }
            EXPECT_EQ(readFile(dir / "notes.txt"), "my notes");
        }
    }
}

// A small file made whole: a process killed outright at any moment leaves
// each file whole or not there, never empty or cut; and no entry of the name,
// a link pointing nowhere included, is written over.
TEST(WriteTextFile, AFileMadeWholeIsWholeOrNotThere) {
    TempDir dir;
    const std::string content(3000, 'p');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        NativeFileSystem files;
        // The loop has no end of its own: the child leaves by the parent's SIGKILL, or by _exit(1)
        // when a file cannot be made. _exit runs no destructors, so the child's copy of dir does
        // not clean up the folder the parent is about to read.
        for (int i = 0;; ++i) {
            std::error_code ec;
            auto out = files.createNewTextWith(dir / std::to_string(i), content, ec);
            if (!out || out->close()) {
                ::_exit(1);
            }
        }
    }
    ::usleep(30'000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that gave up with _exit(1) has an exit status instead of a signal, and its files
    // would prove nothing about being killed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child failed on its own";
    const std::vector<std::string> names = directoryNames(dir.path());
    // With no file made in the 30 ms, the loop below would check nothing and still pass.
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_EQ(readFile(dir / name), content) << name;
    }

    NativeFileSystem files;
    ASSERT_EQ(::symlink((dir / "nowhere").c_str(), (dir / "link").c_str()), 0);
    // "0" is there because the child counts from 0. The link has no target, so a create that
    // followed it would make "nowhere".
    for (const std::string& taken : {dir / "0", dir / "link"}) {
        std::error_code ec;
        EXPECT_EQ(files.createNewTextWith(taken, "new", ec), nullptr);
        EXPECT_EQ(ec, std::errc::file_exists);
    }
    EXPECT_EQ(readFile(dir / "0"), content);
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

TEST(WriteTextFile, AWrittenFileIsReadableByOthersInEveryMode) {
    for (const platform::WriteMode mode :
         {platform::WriteMode::Create, platform::WriteMode::Replace}) {
        TempDir dir;
        NativeFileSystem files;
        writeFile(dir / "f", "old\r\n");
        ::chmod((dir / "f").c_str(), 0644);
        // Fixed so that the result does not hang on the umask the tests were started with. 022
        // turns the usual 0666 into 0644.
        const mode_t mask = ::umask(022);
        EXPECT_FALSE(platform::writeTextFile(files, dir / "f", mode, {"a"}));
        // A replaced file is readable by others as a plainly created one, not private.
        struct stat st {};
        ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
        // 0044 is the read bit of group and others. A temporary file made with mode 0600 and
        // renamed into place would give 0 here.
        EXPECT_EQ(st.st_mode & 0044, 0044u) << static_cast<int>(mode);
        ::umask(mask);
    }
}

TEST(WriteTextFile, AReplacedFileKeepsItsModeThroughALink) {
    TempDir dir;
    NativeFileSystem files;
    writeFile(dir / "private", "old\r\n");
    ASSERT_EQ(::chmod((dir / "private").c_str(), 0600), 0);
    // A relative target is resolved from the link's own folder, so this names the file beside it.
    ASSERT_EQ(::symlink("private", (dir / "link").c_str()), 0);
    const mode_t mask = ::umask(022);
    for (const std::string& path : {dir / "private", dir / "link"}) {
        EXPECT_FALSE(platform::writeTextFile(files, path, platform::WriteMode::Replace, {"new"}));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        // 0777 drops the file type bits from st_mode. A file newly created under umask 022 would
        // usually show 0644, so 0600 means the old mode was carried over.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << path;
    }
    ::umask(mask);
    EXPECT_EQ(readFile(dir / "private"), "new\r\n");
}

TEST(WriteTextFile, ALinkToAnythingButAPlainFileIsNeverReplaced) {
    TempDir dir;
    NativeFileSystem files;
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
    for (const std::string target : {"pipe", "folder"}) {
        const std::string link = dir / ("to-" + target);
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        EXPECT_TRUE(platform::writeTextFile(files, link, platform::WriteMode::Replace, {"new"}))
            << target;
        struct stat st {};
        // lstat on the target itself, not on the link: a replace that went through the link would
        // have left a regular file under this name.
        ASSERT_EQ(::lstat((dir / target).c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << target << " was replaced";
    }
    // Nothing written: no temporary file beside the link or its target.
    EXPECT_EQ(namesIn(files, dir.path()),
              (std::vector<std::string>{"folder", "pipe", "to-folder", "to-pipe"}));
}

TEST(WriteTextFile, AStopSignalDuringAReplaceLeavesNoTemporaryFile) {
    TempDir dir;
    writeFile(dir / "orlavin.ini", "old\r\n");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // An EXPECT failing in here would be counted in the child's copy of the test state and lost,
    // so the child speaks through its exit status: 2 when the file could not be opened, 0 when the
    // signal did not end it.
    if (child == 0) {
        NativeFileSystem files;
        std::error_code ec;
        auto out = files.replaceText(dir / "orlavin.ini", ec);
        if (!out) {
            ::_exit(2);
        }
        // From here until close the writer must hold SIGTERM back. Its default action would end
        // the process at the raise, before the new text had taken the old one's place.
        out->writeLine("new");
        ::raise(SIGTERM);  // as if it came while the file was written
        (void)out->close();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The signal still ends the process, once the file is whole.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    NativeFileSystem files;
    EXPECT_EQ(namesIn(files, dir.path()), std::vector<std::string>{"orlavin.ini"});
    EXPECT_EQ(readFile(dir / "orlavin.ini"), "new\r\n");
}

// readStart's answer for a path: the bytes it gave, the file's size and identity, or its error.
struct StartRead {
    std::string bytes;
    std::error_code ec;
    // Stays 0, and identity stays as constructed, when readStartOf is told not to ask for them.
    std::uint64_t fileSize = 0;
    platform::FileIdentity identity;
};
StartRead readStartOf(NativeFileSystem& files, const std::string& path, size_t size,
                      bool withSize = true) {
    std::vector<char> buffer(size);
    // One more than can be read, for instance 9 for a buffer of 8, so a call that returns without
    // setting it is caught by the check below.
    size_t got = buffer.size() + 1;
    StartRead read;
    read.ec = files.readStart(path, buffer, got, withSize ? &read.fileSize : nullptr,
                              withSize ? &read.identity : nullptr);
    EXPECT_LE(got, buffer.size()) << path;
    // The failed check above does not stop the test, so the count is capped again to keep the copy
    // inside the buffer.
    read.bytes.assign(buffer.data(), std::min(got, buffer.size()));
    return read;
}

TEST(ReadStart, GivesTheFirstBytesOfFilesAndWhatLinksPointTo) {
    TempDir dir;
    NativeFileSystem files;
    writeFile(dir / "short", "GIF89a");
    // 70,004 bytes, with an end unlike the rest: a read of 70,003 must stop at "tai", so a byte
    // lost or repeated on the way shows.
    writeFile(dir / "long", std::string(70000, 'x') + "tail");
    writeFile(dir / "empty", "");
    ASSERT_EQ(::symlink("short", (dir / "link").c_str()), 0);
    struct Case {
        std::string name;
        size_t size;
        std::string bytes;
        std::uint64_t fileSize;
        // 16 bytes asked of a 6-byte file come back short, which already gives the size, and the
        // identity stays unknown. Asking 6 or 3 fills the buffer, so the file itself must be
        // asked. The empty file is identified too, although its read is short.
        bool identified;  // the size came from the open file, not from a short read
    };
    for (const Case& c : std::vector<Case>{
             {"short", 16, "GIF89a", 6, false},
             {"short", 6, "GIF89a", 6, true},
             {"short", 3, "GIF", 6, true},
             {"long", 70004, std::string(70000, 'x') + "tail", 70004, true},
             {"long", 70003, std::string(70000, 'x') + "tai", 70004, true},
             {"link", 16, "GIF89a", 6, false},
             {"link", 4, "GIF8", 6, true},
             {"empty", 16, "", 0, true},
         }) {
        const StartRead read = readStartOf(files, dir / c.name, c.size);
        EXPECT_FALSE(read.ec) << c.name << ": " << read.ec.message();
        EXPECT_EQ(read.bytes, c.bytes) << c.name << " " << c.size;
        EXPECT_EQ(read.fileSize, c.fileSize) << c.name;
        EXPECT_EQ(read.identity.known, c.identified) << c.name << " " << c.size;
        struct stat st {};
        ASSERT_EQ(::stat((dir / c.name).c_str(), &st), 0);  // a link's: what it points to
        if (c.identified) {
            EXPECT_EQ(read.identity.index, static_cast<std::uint64_t>(st.st_ino)) << c.name;
            EXPECT_EQ(read.identity.size, c.fileSize) << c.name;
        }
        // Without the size and identity wanted, null goes in for both, and the bytes must be the
        // same.
        EXPECT_EQ(readStartOf(files, dir / c.name, c.size, false).bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(readStartOf(files, dir / "missing", 8).ec, std::errc::no_such_file_or_directory);
    // A folder can be opened for reading on POSIX; it is the read that fails with EISDIR.
    EXPECT_EQ(readStartOf(files, dir.path(), 8).ec, std::errc::is_a_directory);
}

TEST(ReadStart, AFifoWithNothingToGiveDoesNotHoldTheReader) {
    TempDir dir;
    NativeFileSystem files;
    const std::string fifo = dir / "pipe.gif";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer: the open returns at once and there is nothing to read.
    StartRead read = readStartOf(files, fifo, 8);
    EXPECT_FALSE(read.ec) << read.ec.message();
    EXPECT_EQ(read.bytes, "");
    // A FIFO has no length to report, so the size is the unknown mark and not 0, which would mean
    // an empty file.
    EXPECT_EQ(read.fileSize, platform::kUnknownSize);
    // A writer that gives a few bytes and keeps the pipe open: the read takes them and stops.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    // O_RDWR lets Linux open the FIFO without waiting for a reader, and keeps a writing end open.
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "GIF", 3), 3);
    // Must come before the close. While the writer is open, a drained pipe answers EAGAIN; once it
    // is closed the read would meet the end of the file, or find the bytes gone.
    read = readStartOf(files, fifo, 8, false);
    ::close(writer);
    // The error comes together with the three bytes, so a caller must not take an error to mean
    // that nothing was read.
    EXPECT_EQ(read.ec, std::errc::resource_unavailable_try_again);
    EXPECT_EQ(read.bytes, "GIF");
}

TEST(FileSystem, ListingTellsTheKindOfEveryEntryLinksFollowed) {
    TempDir dir;
    NativeFileSystem files;
    touchFiles(dir.path(), {"a.gif"});
    makeDirectory(dir / "sub");
    ASSERT_EQ(::symlink((dir / "a.gif").c_str(), (dir / "link.gif").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "nowhere").c_str(), (dir / "dangling.gif").c_str()), 0);
    std::vector<platform::DirEntry> entries;
    ASSERT_FALSE(files.listDirectory(dir.path(), entries));
    std::map<std::string, platform::FileKind> kinds;
    for (const auto& e : entries) {
        kinds[e.name] = e.kind;
    }
    // Counted before the lookups, because operator[] adds a missing name to the map and would hide
    // that an entry was not listed.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds["a.gif"], platform::FileKind::Regular);
    EXPECT_EQ(kinds["link.gif"], platform::FileKind::Regular);
    EXPECT_EQ(kinds["sub"], platform::FileKind::Directory);
    // A link to nothing is still listed, without failing the listing, and counts as neither file
    // nor folder.
    EXPECT_EQ(kinds["dangling.gif"], platform::FileKind::Other);
}

// Many files in two folders, so both halves of the work run at once, with the
// entries a delete must refuse or miss among them.
TEST(FileSystem, RemovingManyGivesEachPathItsOwnOutcome) {
    TempDir dir;
    NativeFileSystem files;
    makeDirectory(dir / "a");
    makeDirectory(dir / "b");
    makeDirectory(dir / "b/folder.htm");
    writeFile(dir / "kept.gif", "user's");
    ASSERT_EQ(::symlink((dir / "kept.gif").c_str(), (dir / "b/link.htm").c_str()), 0);
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) {
        paths.push_back(dir / ((i < 150 ? "a/" : "b/") + std::to_string(i) + ".htm"));
        writeFile(paths.back(), "page");
    }
    // The lower index goes in first and the higher one after it, so neither moves the other:
    // "missing" stays at 10 and "folder" at 200. With the link at the end there are 303 paths, the
    // first 151 in "a" and the rest in "b".
    paths.insert(paths.begin() + 10, dir / "a/missing.htm");
    paths.insert(paths.begin() + 200, dir / "b/folder.htm");
    paths.push_back(dir / "b/link.htm");
    // Filled with an error that no path is expected to give, so a slot removeFiles never wrote
    // does not pass for a success.
    std::vector<std::error_code> outcomes(paths.size(), make_error_code(std::errc::io_error));
    files.removeFiles(paths, outcomes);
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::error_code expected = i == 10
                                             ? make_error_code(std::errc::no_such_file_or_directory)
                                         : i == 200 ? make_error_code(std::errc::is_a_directory)
                                                    : std::error_code();
        EXPECT_EQ(outcomes[i], expected) << paths[i];
    }
    EXPECT_TRUE(fileExists(dir / "b/folder.htm"));
    EXPECT_EQ(readFile(dir / "kept.gif"), "user's");  // the link went, not what it named
    EXPECT_EQ(namesIn(files, dir / "a"), std::vector<std::string>{});
    EXPECT_EQ(namesIn(files, dir / "b"), std::vector<std::string>{"folder.htm"});
}

// A file looked at through the folder held is deleted from that folder, even
// when another now stands at its path, holding the user's file of that name.
TEST(FileSystem, RemovingGoesToTheFolderLookedAt) {
    for (const size_t many : {0, 1, 100}) {  // 0: removeFile, else removeFiles of that many
        SCOPED_TRACE(many);
        TempDir dir;
        NativeFileSystem files;
        makeDirectory(dir / "d");
        std::vector<std::string> paths;
        // At least one path, since removeFile needs one when many is 0.
        for (size_t i = 0; i < std::max<size_t>(many, 1); ++i) {
            paths.push_back(dir / ("d/" + std::to_string(i) + ".htm"));
            writeFile(paths.back(), "page");
        }
        platform::FileIdentity identity;
        std::error_code ec;
        // Looking at the first file is what makes the file system hold folder "d"; it has to
        // happen before the rename. The identity itself is not used afterwards.
        ASSERT_EQ(files.identityOf(paths[0], identity, ec), platform::FileKind::Regular);
        // A folder held open stays the same folder under its new name, so deletes through it now
        // land in "d.old" while the paths lead to the new "d".
        std::filesystem::rename(dir / "d", dir / "d.old");
        makeDirectory(dir / "d");
        for (const std::string& path : paths) {
            writeFile(path, "user's");
        }
        std::vector<std::error_code> outcomes(paths.size());
        if (many == 0) {
            outcomes[0] = files.removeFile(paths[0]);
        } else {
            files.removeFiles(paths, outcomes);
        }
        for (size_t i = 0; i < paths.size(); ++i) {
            EXPECT_FALSE(outcomes[i]) << paths[i];
            EXPECT_EQ(readFile(paths[i]), "user's") << paths[i];
        }
        // Success and untouched user files could also mean that nothing was deleted; the emptied
        // old folder shows where the deletes went.
        EXPECT_EQ(namesIn(files, dir / "d.old"), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace orlavin::testing
