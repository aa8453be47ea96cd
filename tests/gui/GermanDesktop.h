#pragma once

// Starts a Qt test program as on a German desktop: the application, when it is created, takes the
// C library's locale from the environment, where numbers are written with a comma as the decimal
// point. The program's own number texts must not change with it. scripts/setup generates the
// locale.

#include <QByteArray>
#include <QtGlobal>

#include <clocale>
#include <string>

inline constexpr const char* GermanLocale = "de_DE.UTF-8";

// Sets the environment of a German desktop; call before the application is created (a
// namespace-scope constant initialised from it runs before QTEST_MAIN's application).
inline bool useGermanDesktop() {
    qputenv("LC_ALL", QByteArray(GermanLocale));
    qputenv("LANG", QByteArray(GermanLocale));
    return true;
}

// True once the application has put the German number format in force.
inline bool germanNumbersInForce() {
    return std::string(std::localeconv()->decimal_point) == ",";
}
