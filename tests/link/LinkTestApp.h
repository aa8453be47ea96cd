#pragma once

#include <QCoreApplication>

// The serial port and its timers need an application object; GoogleTest's main makes none.
inline void ensureApp() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "link_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
}
