#pragma once

namespace r526 {

// How the radios of a several-radios run ended, for its summary line: the radios written (with and
// without the verify read) and those that already held the data count every radio served while the
// window is open; cancelled and failed count the rows showing that now; running, the rows at work.
struct FleetTally {
    int writtenAndVerified = 0;
    int writtenNotVerified = 0;
    int alreadyHeld = 0;
    int cancelled = 0;
    int failed = 0;
    int running = 0;
};

} // namespace r526
