#pragma once

#include <QString>

// The built tool a test starts: CTest names it in an environment variable (R526_SIM for r526-sim,
// R526_CLI for r526-cli); without one, it is found where the build tree puts it, one folder up
// from the running program's.
QString toolPath(const char* variable);
