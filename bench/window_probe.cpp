// Starts a program and prints the seconds until a window of the given title is
// viewable on the X display, then ends the program.
//   window_probe TITLE PROGRAM [ARGUMENTS...]

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

// Whether a viewable window of this title lies within `depth` levels below `window`
// (a window manager puts each top-level window into a frame of its own).
bool viewableWindowTitled(Display* display, Window window, const char* title, int depth) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) {
        return false;
    }
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            found = std::strcmp(name, title) == 0;
            XFree(name);
        }
        if (!found && depth > 1) {
            found = viewableWindowTitled(display, children[i], title, depth - 1);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// A window may go between the listing and the look at it: not an error here.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_probe TITLE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreError);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    const Window root = DefaultRootWindow(display);
    int status = 1;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        if (viewableWindowTitled(display, root, argv[1], 3)) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            std::printf("%.3f\n", took.count());
            status = 0;
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "window_probe: the program ended before its window showed\n");
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return status;
}
