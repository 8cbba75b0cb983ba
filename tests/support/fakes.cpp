#include "support/fakes.h"

#include <algorithm>

#include "support/failing_descriptor.h"

namespace orlavin::testing {

namespace {

const char* pictureName(platform::Picture picture) {
    switch (picture) {
        case platform::Picture::Splash:
            return "Splash";
        case platform::Picture::Clearing:
            return "Clearing";
        case platform::Picture::Creating:
            return "Creating";
        case platform::Picture::Browser:
            return "Browser";
    }
    // Reached only by a value outside the cases above. The switch has no default, so compilers
    // that check enums can point out a picture that was added without a name.
    return "?";
}

}  // namespace

long FakeLauncher::start(const std::string& program, const std::vector<std::string>& arguments,
                         std::error_code& ec) {
    // The event and the program are recorded before fail is looked at, so a refused start can be
    // seen as well.
    events.push_back("start");
    starts.push_back({program, arguments});
    if (fail) {
        ec = std::make_error_code(std::errc::no_such_file_or_directory);
        return -1;
    }
    // Clears an error left from an earlier call, which would otherwise look like a failure of this
    // one.
    ec.clear();
    return 4242;
}

void FakeDesktop::showPicture(platform::Picture picture) {
    events.push_back(std::string("show:") + pictureName(picture));
}

void FakeDesktop::closePicture(platform::Picture picture) {
    events.push_back(std::string("close:") + pictureName(picture));
}

std::vector<std::string> FakeDesktop::messages() const {
    std::vector<std::string> texts;
    for (const std::string& event : events) {
        // With a start position of 0, rfind can match only at the front, so this is a test for the
        // prefix. The 8 below is its length: message:Done gives Done.
        if (event.rfind("message:", 0) == 0) {
            texts.push_back(event.substr(8));
        }
    }
    return texts;
}

bool RecordingListener::mentions(const std::string& path) const {
    return std::any_of(steps.begin(), steps.end(),
                       [&](const generation::PassedOverStep& s) { return s.path == path; });
}

// Compares the beginning of the text only, so the path itself counts too: /a is found by a step on
// /a and by one on /a/b.
bool RecordingListener::mentionsBelow(const std::string& path) const {
    return std::any_of(steps.begin(), steps.end(), [&](const generation::PassedOverStep& s) {
        return s.path.starts_with(path);
    });
}

void FaultyFileSystem::failWhen(Operation op, std::function<bool(const std::string&)> predicate,
                                std::errc error) {
    rules_.push_back({op, std::move(predicate), error});
}

void FaultyFileSystem::failPath(Operation op, const std::string& path, std::errc error) {
    // The path is copied into the predicate, because the rule outlives the caller's string.
    failWhen(
        op, [path](const std::string& p) { return p == path; }, error);
}

// Asks the rules in the order they were added, and the first match sets the error. Without a match
// ec is left alone for the real call to set. Predicates after the first match are not run, which
// matters when one of them also records the paths it sees.
bool FaultyFileSystem::fails(Operation op, const std::string& path, std::error_code& ec) const {
    for (const Rule& rule : rules_) {
        if (rule.op == op && rule.predicate(path)) {
            ec = std::make_error_code(rule.error);
            return true;
        }
    }
    return false;
}

// Turns a freshly created writer into one whose writes fail, if a Write rule matches. The rule's
// error goes into a local code, so the creation still counts as a success and the failure appears
// only on writing, with the error the descriptor gives. A null writer is passed back as it is,
// with the caller's error from the real call.
std::unique_ptr<platform::TextWriter> FaultyFileSystem::writingFails(
    std::unique_ptr<platform::TextWriter> created, const std::string& path) const {
    std::error_code ec;
    if (!created || !fails(Operation::Write, path, ec)) {
        return created;
    }
    // The file is there, as created; what is written goes nowhere.
    (void)created->close();
    const int fd = openFailingDescriptor();
    return fd < 0 ? nullptr : std::make_unique<platform::TextWriter>(fd, path);
}

std::unique_ptr<platform::TextWriter> FaultyFileSystem::createText(const std::string& path,
                                                                   std::error_code& ec) {
    // A Create rule stops the call before a file exists, whereas a Write rule lets the real file
    // be made first.
    return fails(Operation::Create, path, ec) ? nullptr
                                              : writingFails(real_.createText(path, ec), path);
}

std::unique_ptr<platform::TextWriter> FaultyFileSystem::createNewText(const std::string& path,
                                                                      std::error_code& ec) {
    return fails(Operation::Create, path, ec) ? nullptr
                                              : writingFails(real_.createNewText(path, ec), path);
}

std::unique_ptr<platform::TextWriter> FaultyFileSystem::appendText(const std::string& path,
                                                                   std::error_code& ec,
                                                                   platform::WhenMissing missing) {
    // Only Append rules are asked here; a Write rule has no effect on appending.
    return fails(Operation::Append, path, ec) ? nullptr : real_.appendText(path, ec, missing);
}

std::unique_ptr<platform::TextWriter> FaultyFileSystem::replaceText(const std::string& path,
                                                                    std::error_code& ec) {
    if (fails(Operation::Replace, path, ec)) {
        return nullptr;
    }
    std::unique_ptr<platform::TextWriter> created = real_.replaceText(path, ec);
    // Kept apart from ec, because the replacing itself has begun well and the caller is to meet
    // the failure when it writes.
    std::error_code writeError;
    if (!created || !fails(Operation::Write, path, writeError)) {
        return created;
    }
    // The temporary file is made, but a full disk takes nothing: it is dropped, as the real
    // writer drops it, and the old file stays.
    created.reset();
    const int fd = openFailingDescriptor();
    return fd < 0 ? nullptr : std::make_unique<platform::TextWriter>(fd, path);
}

std::unique_ptr<platform::TextReader> FaultyFileSystem::openText(const std::string& path,
                                                                 std::error_code& ec) {
    return fails(Operation::Open, path, ec) ? nullptr : real_.openText(path, ec);
}

std::unique_ptr<platform::TextReader> FaultyFileSystem::openPlainText(const std::string& path,
                                                                      platform::FileKind& kind,
                                                                      std::error_code& ec) {
    // Set before the rules are asked, so a call that fails by rule does not leave the caller's old
    // value standing.
    kind = platform::FileKind::Missing;
    return fails(Operation::Open, path, ec) ? nullptr : real_.openPlainText(path, kind, ec);
}

std::error_code FaultyFileSystem::readStart(const std::string& path, std::span<char> buffer,
                                            std::size_t& got, std::uint64_t* fileSize,
                                            platform::FileIdentity* identity) {
    got = 0;
    std::error_code ec;
    return fails(Operation::Open, path, ec)
               ? ec
               : real_.readStart(path, buffer, got, fileSize, identity);
}

std::error_code FaultyFileSystem::removeFile(const std::string& path) {
    // Recorded before the rules are asked, so removed lists the attempts, including those that
    // fail.
    removed.push_back(path);
    std::error_code ec;
    return fails(Operation::Remove, path, ec) ? ec : real_.removeFile(path);
}

void FaultyFileSystem::removeFiles(std::span<const std::string> paths,
                                   std::span<std::error_code> outcomes) {
    removeUnlessFailing(paths, outcomes, [this](auto passed, auto passedOutcomes) {
        real_.removeFiles(passed, passedOutcomes);
    });
}

// Splits a batch: paths with a matching rule get their error at once, and the others go to remove
// in a single call. Both spans run in parallel, so outcomes needs a place for every path. For a, b
// and c with a rule on b, passed is a and c and places is 0 and 2, so the second result of remove
// goes back to outcomes[2].
void FaultyFileSystem::removeUnlessFailing(
    std::span<const std::string> paths, std::span<std::error_code> outcomes,
    const std::function<void(std::span<const std::string>, std::span<std::error_code>)>& remove) {
    std::vector<std::string> passed;
    std::vector<size_t> places;
    for (size_t i = 0; i < paths.size(); ++i) {
        removed.push_back(paths[i]);
        if (!fails(Operation::Remove, paths[i], outcomes[i])) {
            passed.push_back(paths[i]);
            places.push_back(i);
        }
    }
    std::vector<std::error_code> passedOutcomes(passed.size());
    // Called once even when every path failed by rule, then with an empty batch.
    remove(passed, passedOutcomes);
    for (size_t k = 0; k < places.size(); ++k) {
        outcomes[places[k]] = passedOutcomes[k];
    }
}

std::error_code FaultyFileSystem::removeEmptyDirectory(const std::string& path) {
    std::error_code ec;
    return fails(Operation::Remove, path, ec) ? ec : real_.removeEmptyDirectory(path);
}

std::error_code FaultyFileSystem::createDirectory(const std::string& path) {
    std::error_code ec;
    return fails(Operation::MakeDirectory, path, ec) ? ec : real_.createDirectory(path);
}

platform::FileKind FaultyFileSystem::kindOf(const std::string& path, std::error_code& ec) {
    // On a match Missing is only a filler; the error code is what tells a failed look-up from an
    // absent file.
    return fails(Operation::Kind, path, ec) ? platform::FileKind::Missing : real_.kindOf(path, ec);
}

platform::FileKind FaultyFileSystem::identityOf(const std::string& path,
                                                platform::FileIdentity& identity,
                                                std::error_code& ec) {
    identity = {};
    return fails(Operation::Kind, path, ec) ? platform::FileKind::Missing
                                            : real_.identityOf(path, identity, ec);
}

std::error_code FaultyFileSystem::listDirectory(const std::string& path,
                                                std::vector<platform::DirEntry>& out) {
    std::error_code ec;
    return fails(Operation::List, path, ec) ? ec : real_.listDirectory(path, out);
}

// Wraps an open real folder so that the rules of the file system that opened it still hold. It
// owns the real folder but only refers to the file system, which must therefore outlive it.
class FaultyFolder final : public platform::Folder {
  public:
    FaultyFolder(FaultyFileSystem& files, std::string path, std::unique_ptr<platform::Folder> real)
        : files_(files), path_(std::move(path)), real_(std::move(real)) {}

    std::error_code list(std::vector<platform::DirEntry>& out) override {
        std::error_code ec;
        // The List rule is matched against the path the folder was opened with, since this call is
        // given none.
        return files_.fails(FaultyFileSystem::Operation::List, path_, ec) ? ec : real_->list(out);
    }
    platform::FileKind identityOf(const std::string& path, platform::FileIdentity& identity,
                                  std::error_code& ec) override {
        identity = {};
        return files_.fails(FaultyFileSystem::Operation::Kind, path, ec)
                   ? platform::FileKind::Missing
                   : real_->identityOf(path, identity, ec);
    }
    void removeFiles(std::span<const std::string> paths,
                     std::span<std::error_code> outcomes) override {
        // Lets a test step in just before a batch is removed, for instance to change the disk
        // after the folder was listed. It gets the size of the whole batch, including paths that a
        // rule will hold back.
        if (files_.beforeRemoving) {
            files_.beforeRemoving(paths.size());
        }
        files_.removeUnlessFailing(paths, outcomes, [this](auto passed, auto passedOutcomes) {
            real_->removeFiles(passed, passedOutcomes);
        });
    }

  private:
    FaultyFileSystem& files_;
    std::string path_;
    std::unique_ptr<platform::Folder> real_;
};

std::unique_ptr<platform::Folder> FaultyFileSystem::openFolder(const std::string& path,
                                                               std::error_code& ec) {
    // No rule is asked here, so opening fails only when the real call does; a List rule on the
    // same path takes effect later, when the folder is listed.
    std::unique_ptr<platform::Folder> real = real_.openFolder(path, ec);
    return real ? std::make_unique<FaultyFolder>(*this, path, std::move(real)) : nullptr;
}

}  // namespace orlavin::testing
