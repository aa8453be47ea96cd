/*
 * Parses the command line and answers help and version. It then installs SIGINT and SIGTERM
 * handlers that set a shared stop flag, and runs either one SimServer on standard output or
 * several through serveSeveral.
 */
#include "sim/LineSink.h"
#include "sim/SimOptions.h"
#include "sim/SimServer.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {
// Set by the handler and read by every serving thread as its stop condition.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
}

// Several radios: each is set up in turn, so their paths come out in order, then each serves its
// own line on a thread of its own, keeping its own exact pace.
int serveSeveral(const r526::sim::SimOptions& options) {
    if (options.dir) {
        std::error_code error;
        std::filesystem::create_directories(*options.dir, error);
        if (error) {
            std::cerr << "r526-sim: the folder " << *options.dir << " cannot be made: " << error.message()
                      << "\n";
            return 1;
        }
    }
    std::mutex outputLock;
    std::vector<std::unique_ptr<r526::sim::LineSink>> sinks;
    std::vector<std::unique_ptr<r526::sim::SimServer>> servers;
    // If a radio's start fails, the program ends before any thread is started; each sink gets the
    // shared lock and its radio number.
    for (int number = 1; number <= options.count; ++number) {
        sinks.push_back(std::make_unique<r526::sim::LineSink>(std::cout, outputLock, number));
        servers.push_back(std::make_unique<r526::sim::SimServer>(r526::sim::radioOptions(options, number),
                                                                 *sinks.back(), std::cerr));
        if (const int status = servers.back()->start())
            return status;
    }
    std::vector<int> statuses(servers.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < servers.size(); ++i)
        threads.emplace_back([&, i] { statuses[i] = servers[i]->serve(stopRequested); });
    for (std::thread& thread : threads)
        thread.join();
    // The first non-zero status, in radio order, is returned.
    for (int status : statuses)
        if (status != 0)
            return status;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    r526::sim::SimOptions options;
    try {
        options = r526::sim::parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const r526::sim::SimUsageError& e) {
        std::cerr << "r526-sim: " << e.what() << "\n" << r526::sim::simUsage();
        return 2;
    }
    if (options.help) {
        std::cout << r526::sim::simUsage();
        return 0;
    }
    if (options.version) {
        std::cout << "r526-sim " << R526_VERSION << "\n";
        return 0;
    }
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // With SIGPIPE ignored, writing to a line or output that has no reader fails instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    // A folder alone, even with one radio, also takes the several-radio path.
    if (options.count > 1 || options.dir)
        return serveSeveral(options);
    r526::sim::SimServer server(options, std::cout, std::cerr);
    return server.run(stopRequested);
}
