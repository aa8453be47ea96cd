#pragma once

#include "cli/CliArgs.h"
#include "core/model/BandEdges.h"

#include <optional>

namespace r526::cli {

// The "--band LOW-HIGH" option of the commands that make a new image.
inline const CliOptionSpec BandOptionSpec{"--band", true};

// The band the option gives, nothing when it is absent. Throws UsageError unless the value is
// LOW-HIGH in whole MHz with 0 <= LOW < HIGH <= 999.
std::optional<BandEdges> bandFromOption(const CliArgs& args);

} // namespace r526::cli
