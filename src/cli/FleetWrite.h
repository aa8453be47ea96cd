#pragma once

#include "cli/CliCommand.h"
#include "core/image/DataImage.h"

#include <string>
#include <vector>

namespace r526::cli {

// The name of a port in the lines about it: "COM2 /dev/ttyUSB1" for a numbered port, else the device.
std::string portLine(const std::string& port);

// "write" with several ports: the image into every radio at once, one progress line per radio, one
// result line per radio at the end, exit status 0 only when every radio was written. Ctrl+C
// cancels every transfer and reports how far each radio was changed.
int runFleetWrite(const DataImage& image, const std::vector<std::string>& ports, const CliArgs& args,
                  CliIo& io);

} // namespace r526::cli
