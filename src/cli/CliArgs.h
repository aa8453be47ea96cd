#pragma once

// The arguments of one subcommand: positionals and "--name value" / "--name=value" / "--flag"
// options, checked against what the command accepts.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace r526::cli {

// A mistake in the command line; the tool answers with the command's usage and exit status 1 (2 for
// diff, whose 1 says the files differ).
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CliOptionSpec {
    std::string name; // with the leading "--"
    bool takesValue = false;
    bool repeatable = false; // may be given more than once; values() holds them all
};

class CliArgs {
  public:
    // Throws UsageError for unknown options, missing option values or a wrong number of positionals.
    CliArgs(const std::vector<std::string>& args, const std::vector<CliOptionSpec>& options,
            int minPositionals, int maxPositionals);

    const std::vector<std::string>& positionals() const { return positionals_; }
    const std::string& positional(std::size_t index) const { return positionals_.at(index); }
    bool has(const std::string& option) const { return values_.count(option) != 0; }
    // The value of an option (the first, for a repeatable one).
    std::optional<std::string> value(const std::string& option) const;
    // Every value of a repeatable option, in the order given.
    std::vector<std::string> values(const std::string& option) const;

  private:
    std::vector<std::string> positionals_;
    std::map<std::string, std::string> values_;
    std::map<std::string, std::vector<std::string>> repeated_;
};

} // namespace r526::cli
