/*
 * Takes paths apart and rebuilds them as text, without asking the file system. Most functions
 * start from the style's facts, and those that need a root get it from rootOf, which decides what
 * counts as one. Comparisons go through samePath, so names match by the style's case rule.
 * Relative links and file URLs are written with forward slashes in both styles.
 */
#include "paths/paths.h"

#include <algorithm>
#include <vector>

namespace orlavin::paths {

namespace {

// Case folding is ASCII-only: UTF-8 names pass through unchanged.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Works byte by byte, so the length stays the same.
std::string folded(std::string_view text, char (*fold)(char)) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), fold);
    return out;
}

bool isNetworkRoot(std::string_view root, PathStyle style) {
    const char sep = separator(style);
    return factsOf(style).hasDrives && root.size() >= 2 && root[0] == sep && root[1] == sep;
}

// "\\server\share": up to the separator after the share's name.
std::string_view networkRoot(std::string_view path, char sep) {
    // The search starts after the two leading separators. In "\\server\share\dir" it finds 8, the
    // next search finds 14, and the root is the first 14 characters, without a separator at its
    // end. A path with no share is all root.
    const std::size_t share = path.find(sep, 2);
    if (share == std::string_view::npos) {
        return path;
    }
    return path.substr(0, std::min(path.find(sep, share + 1), path.size()));
}

}  // namespace

// With drives, "C:\x" gives "C:\", "C:x" gives "C:", "\x" gives "\" and "x" gives nothing. The
// result is a view into path.
std::string_view rootOf(std::string_view path, PathStyle style) {
    const PathStyleFacts& facts = factsOf(style);
    const char sep = facts.separator;
    if (facts.hasDrives && path.size() >= 2 && path[1] == ':') {
        return path.substr(0, path.size() >= 3 && path[2] == sep ? 3 : 2);
    }
    if (path.empty() || path.front() != sep) {
        return {};
    }
    if (facts.hasDrives && path.size() >= 2 && path[1] == sep) {
        return networkRoot(path, sep);
    }
    return path.substr(0, 1);
}

// Completes a drive without a separator: "C:x" gives "C:\". Network and relative paths have no
// drive and give an empty string; without drives the answer is the root, whatever the path.
std::string driveRootOf(std::string_view path, PathStyle style) {
    const PathStyleFacts& facts = factsOf(style);
    if (!facts.hasDrives) {
        return std::string(1, facts.separator);
    }
    const std::string_view root = rootOf(path, style);
    if (root.size() < 2 || root[1] != ':') {
        return {};
    }
    std::string drive(root.substr(0, 2));
    drive += facts.separator;
    return drive;
}

std::string childPath(std::string_view dir, std::string_view name, PathStyle style) {
    // A root such as "C:\" already ends in its separator, and a second one must not follow.
    if (endsInSeparator(dir, style)) {
        std::string path(dir);
        path += name;
        return path;
    }
    return joinPath(dir, name, style);
}

bool samePath(std::string_view a, std::string_view b, PathStyle style) {
    return factsOf(style).foldsCase ? folded(a, upper) == folded(b, upper) : a == b;
}

bool isUnder(std::string_view path, std::string_view dir, PathStyle style) {
    if (dir.empty() || path.size() < dir.size() ||
        !samePath(path.substr(0, dir.size()), dir, style)) {
        return false;
    }
    // A matching beginning is not enough: "C:\pics2" starts with "C:\pics" but is not under it, as
    // the next character is no separator. The folder itself counts as under. The size test comes
    // first and keeps the index within path.
    return path.size() == dir.size() || endsInSeparator(dir, style) ||
           path[dir.size()] == separator(style);
}

std::string joinableFolder(std::string_view dir, PathStyle style) {
    const PathStyleFacts& facts = factsOf(style);
    // Only length and last character are looked at: "C:\" becomes "C:" and "/" becomes empty,
    // while a longer folder keeps its separator.
    if (dir.size() == facts.rootLength && dir.back() == facts.separator) {
        dir.remove_suffix(1);
    }
    return std::string(dir);
}

std::string absoluteFolder(std::string_view folder, std::string_view startDirectory,
                           PathStyle style) {
    // An empty folder stays empty and does not turn into the start directory.
    if (folder.empty() || isAbsolute(folder, style)) {
        return std::string(folder);
    }
    return joinPath(startDirectory, folder, style);
}

std::string normalFolder(std::string_view path, PathStyle style) {
    const char sep = separator(style);
    const std::string_view root = rootOf(path, style);
    // Without a root that ends in a separator, or on a network path, dots are left alone and only
    // separators at the end are cut. The network test is needed because the root of "\\server\"
    // ends in one too.
    if (root.empty() || !endsInSeparator(root, style) || isNetworkRoot(root, style)) {
        while (path.size() > 1 && path.back() == sep) {
            path.remove_suffix(1);
        }
        return std::string(path);
    }
    std::vector<std::string_view> names;
    const std::string_view rest = path.substr(root.size());
    std::size_t at = 0;
    while (at <= rest.size()) {
        const std::size_t end = std::min(rest.find(sep, at), rest.size());
        const std::string_view name = rest.substr(at, end - at);
        if (name == "..") {
            // At the root there is nothing to go up to, so "/../a" gives "/a".
            if (!names.empty()) {
                names.pop_back();
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        at = end + 1;
    }
    // The root brings its own separator, so others go only between names: "C:\a\..\b\" gives
    // "C:\b".
    std::string folder(root);
    for (std::size_t i = 0; i < names.size(); ++i) {
        folder += names[i];
        if (i + 1 < names.size()) {
            folder += sep;
        }
    }
    return folder;
}

std::string storedDirectory(std::string_view dir, PathStyle style) {
    return factsOf(style).foldsCase ? folded(dir, upper) : std::string(dir);
}

namespace {

// The parts after the root; false when one is "." or "..".
bool partsOf(std::string_view path, PathStyle style, std::vector<std::string_view>& parts) {
    const char sep = separator(style);
    size_t at = 0;
    while (at <= path.size()) {
        size_t end = path.find(sep, at);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(at, end - at);
        if (part == "." || part == "..") {
            // parts may already hold earlier names here, so a caller must drop it on false.
            return false;
        }
        if (!part.empty()) {
            parts.push_back(part);
        }
        at = end + 1;
    }
    return true;
}

}  // namespace

// From "C:\Site\Cats\P1.htm" to "C:\Site\Img\a.gif" one folder is shared, so one "../" leaves Cats
// and the result is "../Img/a.gif". Paths with different roots have no relative form.
std::optional<std::string> relativePath(std::string_view from, std::string_view to,
                                        PathStyle style) {
    const std::string_view root = rootOf(from, style);
    // A drive's current folder ("C:x") or the current drive's root ("\x")
    // depends on where the reader stands: only a whole root is compared.
    const bool wholeRoot = style == PathStyle::Posix
                               ? root.size() == 1
                               : root.size() == kDriveRootLength || root.starts_with("\\\\");
    if (!wholeRoot || !samePath(root, rootOf(to, style), style)) {
        return std::nullopt;
    }
    std::vector<std::string_view> fromParts;
    std::vector<std::string_view> toParts;
    if (!partsOf(from.substr(root.size()), style, fromParts) ||
        !partsOf(to.substr(root.size()), style, toParts) || fromParts.empty() || toParts.empty()) {
        return std::nullopt;
    }
    fromParts.pop_back();  // the page's own name
    size_t common = 0;
    // The target's last name is kept out of the common part, or nothing would be left to link:
    // from "/a/b/p.htm" to "/a/b" gives "../b".
    while (common < fromParts.size() && common + 1 < toParts.size() &&
           samePath(fromParts[common], toParts[common], style)) {
        ++common;
    }
    std::string relative;
    for (size_t i = common; i < fromParts.size(); ++i) {
        relative += "../";
    }
    for (size_t i = common; i < toParts.size(); ++i) {
        relative += toParts[i];
        relative += i + 1 < toParts.size() ? "/" : "";
    }
    return relative;
}

std::string fileUrl(std::string_view directory, PathStyle style) {
    const PathStyleFacts& facts = factsOf(style);
    std::string u(directory);
    std::replace(u.begin(), u.end(), facts.separator, '/');
    if (const std::size_t colon = u.find(':'); facts.hasDrives && colon != std::string::npos) {
        u[colon] = '|';
    }
    return std::string(facts.urlStart) + (facts.foldsCase ? folded(u, lower) : u);
}

}  // namespace orlavin::paths
