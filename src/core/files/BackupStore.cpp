/*
 * Keeps radio images as backup data files in one folder, named by local time, port label and band.
 * save builds the name, takes it by exclusive creation with a growing suffix, and then prunes.
 * backups() scans the folder, reads each backup's time back from its name with one shared pattern,
 * and sorts newest first. list and prune both work from that order. The constructor cleans the
 * port label once, and fileName cleans it again for outside callers.
 */
#include "core/files/BackupStore.h"

#include "core/files/DataFile.h"
#include "core/files/FileIO.h"
#include "core/model/ChannelGrid.h"
#include "core/model/RadioMemoryView.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <regex>
#include <string_view>
#include <system_error>

namespace r526 {

namespace {

// "2026-12-12_14-03-27_400-470MHz.dat" or "2026-12-12_14-03-27_COM2_400-470MHz.dat", optionally
// "-2" (and so on) before ".dat".
const std::regex& BackupNamePattern() {
    // Built once on first use. Groups 1-6 are the date and time, group 7 is the optional port, 8
    // the band and 9 the optional suffix. The port group allows '-' and '.', which portLabel can
    // produce.
    static const std::regex pattern(
        R"((\d{4})-(\d{2})-(\d{2})_(\d{2})-(\d{2})-(\d{2})_(?:([A-Za-z0-9.-]+)_)?(\d+-\d+MHz)(-\d+)?\.dat)");
    return pattern;
}

constexpr int BandGroup = 8;
constexpr int PortGroup = 7;

// The two platform calls are the reentrant forms of localtime and take their arguments in opposite
// order.
std::tm localTime(BackupStore::Clock::time_point when) {
    const std::time_t seconds = BackupStore::Clock::to_time_t(when);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    return local;
}

// Callers pass only all-digit groups of a matched name, so stoi gets digits.
int number(const std::ssub_match& match) {
    return std::stoi(match.str());
}

} // namespace

// Cleaning the label again in fileName changes nothing, since a cleaned label has no "/dev/"
// prefix, no other characters and no leading or trailing '-' or '.'.
BackupStore::BackupStore(std::filesystem::path folder, BackupLimits limits, std::string portLabel)
    : folder_(std::move(folder)), limits_(limits), portLabel_(BackupStore::portLabel(portLabel)) {}

std::string BackupStore::fileName(Clock::time_point when, int bandLowMHz, int bandHighMHz,
                                  const std::string& portLabel) {
    const std::tm local = localTime(when);
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d_%02d-%02d-%02d_", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const std::string port = BackupStore::portLabel(portLabel);
    // An empty label leaves out the port segment and its underscore, giving the portless form of
    // the name.
    return date + (port.empty() ? std::string() : port + "_") + std::to_string(bandLowMHz) + "-" +
           std::to_string(bandHighMHz) + "MHz.dat";
}

std::string BackupStore::portLabel(const std::string& port) {
    std::string_view rest = port;
    if (rest.rfind("/dev/", 0) == 0)
        rest.remove_prefix(5);
    std::string label;
    for (const char c : rest) {
        const bool kept =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
        // Every other character, '/' included, becomes '-': "/dev/pts/3" loses its prefix to
        // "pts/3" and becomes "pts-3".
        label += kept ? c : '-';
    }
    // A label made only of '-' and '.', or an empty one, gives no port at all.
    const auto first = label.find_first_not_of("-.");
    if (first == std::string::npos)
        return {};
    label.erase(0, first);
    label.erase(label.find_last_not_of("-.") + 1);
    return label;
}

std::filesystem::path BackupStore::save(const DataImage& image, Clock::time_point now) {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error)
        throw FileError(folder_.string(), error.message());

    // An image without a readable band falls back to a default-constructed BandEdges for the name.
    const BandEdges band = RadioMemoryView(image).band().value_or(BandEdges{});
    const std::string name = fileName(now, band.lowMHz, band.highMHz, portLabel_);
    const std::string stem = name.substr(0, name.size() - 4);
    const std::vector<std::uint8_t> bytes = buildDataFile(image);
    // The name is taken by creating the file exclusively: a store of another process or thread
    // saving in the same second gets the next suffix instead of replacing this backup.
    std::filesystem::path path = folder_ / name;
    // A taken name makes createNewFile return false, and the next try adds a suffix: name.dat,
    // then stem-2.dat, stem-3.dat, and so on. Other failures throw out of save before pruning.
    for (int suffix = 2; !createNewFile(path.string(), bytes); ++suffix)
        path = folder_ / (stem + "-" + std::to_string(suffix) + ".dat");
    // Passing the new path keeps it from removal whatever its age and rank.
    prune(now, path);
    return path;
}

std::vector<BackupStore::Named> BackupStore::backups() const {
    std::vector<Named> found;
    std::error_code error;
    // A missing or unreadable folder gives an empty list.
    std::filesystem::directory_iterator entries(folder_, error);
    if (error)
        return found;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::smatch match;
        if (!entry.is_regular_file(error) || !std::regex_match(name, match, BackupNamePattern()))
            continue;
        std::tm local{};
        local.tm_year = number(match[1]) - 1900;
        local.tm_mon = number(match[2]) - 1;
        local.tm_mday = number(match[3]);
        local.tm_hour = number(match[4]);
        local.tm_min = number(match[5]);
        local.tm_sec = number(match[6]);
        // Lets mktime decide whether daylight saving applied, so the time read back matches the
        // local time the name was written with.
        local.tm_isdst = -1;
        found.push_back({entry.path(), Clock::from_time_t(std::mktime(&local))});
    }
    // Newest first; within one second the later suffix is the newer file.
    std::sort(found.begin(), found.end(), [](const Named& a, const Named& b) {
        if (a.when != b.when)
            return a.when > b.when;
        const auto nameA = a.path.filename().string();
        const auto nameB = b.path.filename().string();
        // At the same second a longer name has a larger suffix ("-10" against "-2", no suffix the
        // shortest); equal lengths compare as text.
        if (nameA.size() != nameB.size())
            return nameA.size() > nameB.size();
        return nameA > nameB;
    });
    return found;
}

std::vector<BackupEntry> BackupStore::list() const {
    std::vector<BackupEntry> entries;
    for (const Named& backup : backups()) {
        BackupEntry entry;
        entry.path = backup.path;
        const std::string name = backup.path.filename().string();
        std::smatch match;
        // Each path from backups() already matched, so the groups are present.
        std::regex_match(name, match, BackupNamePattern());
        entry.date = match[1].str() + "-" + match[2].str() + "-" + match[3].str() + " " + match[4].str() +
                     ":" + match[5].str() + ":" + match[6].str();
        // An unmatched port group gives an empty string.
        entry.port = match[PortGroup].str();
        entry.band = match[BandGroup].str();
        std::error_code error;
        const auto size = std::filesystem::file_size(backup.path, error);
        entry.size = error ? 0 : size;
        try {
            // The whole file is read and parsed to count channels; any exception, from reading or
            // parsing, marks it -1.
            const DataImage image = parseDataFile(readWholeFile(backup.path.string()));
            entry.channelsInUse = channelsInUse(image);
        } catch (const std::exception&) {
            entry.channelsInUse = -1;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::filesystem::path> BackupStore::prune(Clock::time_point now,
                                                      const std::filesystem::path& kept) {
    std::vector<std::filesystem::path> removed;
    // Zero or a negative value in either limit turns pruning off.
    if (limits_.maxAgeDays <= 0 || limits_.keepNewest <= 0)
        return removed;
    const auto limit = now - std::chrono::hours(24) * limits_.maxAgeDays;
    const std::vector<Named> found = backups();
    // The list is newest first, so the first keepNewest entries are never candidates. With 200
    // kept and 250 found, only the last 50 are checked, and each is removed only when older than
    // the limit.
    for (std::size_t i = static_cast<std::size_t>(limits_.keepNewest); i < found.size(); ++i) {
        std::error_code error;
        // A removal that fails is skipped without error and not reported.
        if (found[i].when < limit && found[i].path != kept && std::filesystem::remove(found[i].path, error))
            removed.push_back(found[i].path);
    }
    return removed;
}

} // namespace r526
