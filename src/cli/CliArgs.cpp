/*
 * Splits one subcommand's arguments into positionals and options, checking each option against the
 * command's specs as it arrives and the number of positionals at the end. Two maps hold the
 * options: values_ keeps the first value of each option, or an empty string for a flag, and
 * repeated_ keeps every value of each value-taking option in the order given. has(), value() and
 * values() only look these maps up. Every mistake throws UsageError from the constructor.
 */
#include "cli/CliArgs.h"

#include <algorithm>

namespace r526::cli {

CliArgs::CliArgs(const std::vector<std::string>& args, const std::vector<CliOptionSpec>& options,
                 int minPositionals, int maxPositionals) {
    bool onlyPositionals = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-x" is an option only when the command accepts it by that short name ("-o").
        const bool shortOption = arg.size() == 2 && arg[0] == '-' &&
                                 std::any_of(options.begin(), options.end(),
                                             [&](const CliOptionSpec& option) { return option.name == arg; });
        // An argument is positional after "--", when it is shorter than two characters, or when it
        // neither starts with "--" nor is an accepted short option; so "-" and an unaccepted "-5"
        // become positionals, not errors.
        if (onlyPositionals || arg.size() < 2 || (arg.rfind("--", 0) != 0 && !shortOption)) {
            positionals_.push_back(arg);
            continue;
        }
        // The "--" itself is dropped, and every later argument is positional, even "--json".
        if (arg == "--") {
            onlyPositionals = true;
            continue;
        }
        // For "--trace=a=b" the first '=' splits it, so the name is "--trace" and the value "a=b";
        // with no '=', substr(0, npos) keeps the whole argument as the name.
        const std::size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const auto spec = std::find_if(options.begin(), options.end(),
                                       [&](const CliOptionSpec& option) { return option.name == name; });
        if (spec == options.end()) {
            throw UsageError("unknown option " + name);
        }
        // A second use of a non-repeatable option is refused; a repeatable one passes, since
        // values_ already holds its first value.
        if (values_.count(name) != 0 && !spec->repeatable) {
            throw UsageError("option " + name + " is given twice");
        }
        if (!spec->takesValue) {
            if (equals != std::string::npos) {
                throw UsageError("option " + name + " takes no value");
            }
            // A flag stores an empty string, so callers test it with has().
            values_[name] = "";
        } else {
            // The value comes from after '=' or from the next argument, which is consumed by
            // advancing i even if it looks like an option: "--trace --json" takes "--json" as the
            // file name.
            std::string value;
            if (equals != std::string::npos)
                value = arg.substr(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else
                throw UsageError("option " + name + " needs a value");
            // emplace leaves an existing entry alone, so value() keeps returning the first value
            // while repeated_ collects all of them.
            values_.emplace(name, value);
            repeated_[name].push_back(std::move(value));
        }
    }
    const int count = static_cast<int>(positionals_.size());
    if (count < minPositionals) {
        throw UsageError("missing argument");
    }
    // With maxPositionals 2 and three positionals, the message names positionals_[2], the first
    // argument too many.
    if (count > maxPositionals) {
        throw UsageError("unexpected argument " + positionals_[static_cast<std::size_t>(maxPositionals)]);
    }
}

std::optional<std::string> CliArgs::value(const std::string& option) const {
    const auto found = values_.find(option);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::string> CliArgs::values(const std::string& option) const {
    const auto found = repeated_.find(option);
    // Returns a copy; flags never enter repeated_, so values() of a flag is empty.
    return found == repeated_.end() ? std::vector<std::string>() : found->second;
}

} // namespace r526::cli
