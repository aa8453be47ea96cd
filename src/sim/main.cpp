#include "sim/SimOptions.h"
#include "sim/SimServer.h"

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

namespace {
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) {
    stopRequested = 1;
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
    struct sigaction action {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    r526::sim::SimServer server(options, std::cout, std::cerr);
    return server.run(stopRequested);
}
