#include "BenchRadio.h"

#include <QCoreApplication>

BenchRadio::BenchRadio() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "r526-bench";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    // The build names the tool it made, unless the environment names another.
    if (qEnvironmentVariableIsEmpty("R526_SIM"))
        qputenv("R526_SIM", R526_SIM_PATH);
    failure_ = radio_.start({"--file", folder_.filePath("radio.dat")});
}
