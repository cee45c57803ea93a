// imageserver --root FOLDER [--port N]
// Serves the files under FOLDER over HTTP on 127.0.0.1 until interrupted: a
// stand-in image server for desktop runs (see the README's remote images).
#include <httplib.h>
#include <signal.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr int kBadCommandLine = 2;
constexpr int kCannotServe = 1;
constexpr int kDefaultPort = 8080;
constexpr const char* kAddress = "127.0.0.1";

constexpr const char* kUsage =
    "usage: imageserver --root FOLDER [--port N]\n"
    "Serves the files under FOLDER on http://127.0.0.1:N/ (8080 by default) until interrupted.\n";

struct Arguments {
    std::filesystem::path root;
    int port = kDefaultPort;
};

// std::stoi stops at the first character it cannot use, so "80x" would pass as 80 without the
// `used` check. Text without a number, or one too large for an int, makes it throw by itself; main
// catches both kinds.
int portFrom(const std::string& text) {
    size_t used = 0;
    int port = std::stoi(text, &used);
    if (used != text.size() || port < 1 || port > 65535) throw std::invalid_argument("bad port");
    return port;
}

std::optional<Arguments> readArguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // An option in last place has no value and falls through to the refusal below. When an
        // option is repeated, the last value wins.
        if (word == "--root" && i + 1 < argc) {
            arguments.root = argv[++i];
        } else if (word == "--port" && i + 1 < argc) {
            arguments.port = portFrom(argv[++i]);
        } else {
            return std::nullopt;
        }
    }
    if (arguments.root.empty()) return std::nullopt;
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Arguments> arguments;
    try {
        arguments = readArguments(argc, argv);
    } catch (const std::exception&) {
        arguments.reset();
    }
    if (!arguments) {
        std::cerr << kUsage;
        return kBadCommandLine;
    }
    if (!std::filesystem::is_directory(arguments->root)) {
        std::cerr << "imageserver: " << arguments->root.string() << " is not a folder\n";
        return kCannotServe;
    }

    // The signals are taken by sigwait below, never by the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before any thread starts: new threads inherit the mask, and sigwait needs the
    // signals blocked. Otherwise a signal could end the process at once, skipping the shutdown
    // below.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    // The mount point refuses paths that climb out of the folder.
    if (!server.set_mount_point("/", arguments->root.string())) {
        std::cerr << "imageserver: cannot serve " << arguments->root.string() << "\n";
        return kCannotServe;
    }
    // Binding apart from listening lets a port already in use be reported here, before the thread
    // starts and the address is printed.
    if (!server.bind_to_port(kAddress, arguments->port)) {
        std::cerr << "imageserver: cannot listen on " << kAddress << ":" << arguments->port << "\n";
        return kCannotServe;
    }
    // Listening blocks until the server is stopped, so it gets its own thread while this one waits
    // for a signal.
    std::thread listener([&server] { server.listen_after_bind(); });
    std::cout << "imageserver: serving " << arguments->root.string() << " on http://" << kAddress << ":"
              << arguments->port << "/" << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    // Stopping makes the listener's call return, so the join can finish; a thread destroyed
    // unjoined would terminate the program.
    server.stop();
    listener.join();
    return 0;
}
