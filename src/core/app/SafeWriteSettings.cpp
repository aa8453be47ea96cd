/*
 * Loads and stores the write-safety settings (backup before write, verify after write, backup age
 * and count limits) through a SettingsBackend under four fixed names. On loading, a stored value
 * that is missing or out of range leaves that one setting at the default of SafeWriteSettings.
 * Storing writes flags as 1 or 0 and the counts as unsigned 32-bit values.
 */
#include "core/app/SafeWriteSettings.h"

namespace r526 {

namespace {

constexpr const char* BackupBeforeWriteName = "BackupBeforeWrite";
constexpr const char* VerifyAfterWriteName = "VerifyAfterWrite";
constexpr const char* BackupMaxAgeDaysName = "BackupMaxAgeDays";
constexpr const char* BackupKeepNewestName = "BackupKeepNewest";
// Upper bounds for the stored limits, about 100 years in days and 100000 backups; any value above
// them is taken as invalid.
constexpr std::int64_t MaxDays = 100 * 365;
constexpr std::int64_t MaxKept = 100000;

bool flag(const SettingsBackend& backend, const char* name, bool fallback) {
    const auto value = backend.read(name);
    // Only 0 and 1 count as stored flags; a missing value, or one such as 2, keeps the fallback.
    if (!value || (*value != 0 && *value != 1))
        return fallback;
    return *value == 1;
}

int count(const SettingsBackend& backend, const char* name, std::int64_t maximum, int fallback) {
    const auto value = backend.read(name);
    // Negative values or values above the maximum keep the fallback; the bound also keeps the
    // value within int range before the cast.
    if (!value || *value < 0 || *value > maximum)
        return fallback;
    return static_cast<int>(*value);
}

} // namespace

SafeWriteSettings loadSafeWriteSettings(const SettingsBackend& backend) {
    SafeWriteSettings settings;
    settings.backupBeforeWrite = flag(backend, BackupBeforeWriteName, settings.backupBeforeWrite);
    settings.verifyAfterWrite = flag(backend, VerifyAfterWriteName, settings.verifyAfterWrite);
    settings.limits.maxAgeDays = count(backend, BackupMaxAgeDaysName, MaxDays, settings.limits.maxAgeDays);
    settings.limits.keepNewest = count(backend, BackupKeepNewestName, MaxKept, settings.limits.keepNewest);
    return settings;
}

// Flags are written as 1 or 0, the only values flag() accepts back when loading.
void storeSafeWriteSettings(SettingsBackend& backend, const SafeWriteSettings& settings) {
    backend.write(BackupBeforeWriteName, settings.backupBeforeWrite ? 1 : 0);
    backend.write(VerifyAfterWriteName, settings.verifyAfterWrite ? 1 : 0);
    backend.write(BackupMaxAgeDaysName, static_cast<std::uint32_t>(settings.limits.maxAgeDays));
    backend.write(BackupKeepNewestName, static_cast<std::uint32_t>(settings.limits.keepNewest));
}

} // namespace r526
