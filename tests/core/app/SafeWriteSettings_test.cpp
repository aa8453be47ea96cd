/*
 * Checks loading and storing the safe-write settings through an in-memory store. The defaults are
 * backup and verify on, 365 days and 200 newest backups kept, and each stored value is judged on
 * its own.
 */
#include "MemorySettings.h"
#include "core/app/SafeWriteSettings.h"

#include <gtest/gtest.h>

namespace r526 {
namespace {

TEST(SafeWriteSettings, DefaultsWhenNothingIsStored) {
    const MemorySettings store;
    const SafeWriteSettings settings = loadSafeWriteSettings(store);
    EXPECT_TRUE(settings.backupBeforeWrite);
    EXPECT_TRUE(settings.verifyAfterWrite);
    EXPECT_EQ(settings.limits.maxAgeDays, 365);
    EXPECT_EQ(settings.limits.keepNewest, 200);
}

TEST(SafeWriteSettings, StoredValuesComeBack) {
    MemorySettings store;
    // In order: backup before write, verify after write, then the age limit in days and the count
    // of newest backups kept.
    storeSafeWriteSettings(store, {false, false, {30, 12}});
    const SafeWriteSettings settings = loadSafeWriteSettings(store);
    EXPECT_FALSE(settings.backupBeforeWrite);
    EXPECT_FALSE(settings.verifyAfterWrite);
    EXPECT_EQ(settings.limits.maxAgeDays, 30);
    EXPECT_EQ(settings.limits.keepNewest, 12);
}

TEST(SafeWriteSettings, EachUnusableValueTakesItsOwnDefault) {
    MemorySettings store;
    // Here 2 is not a valid boolean and -1 is not a valid age, so those two take their defaults
    // while 0 and 7 are kept.
    store.preset("BackupBeforeWrite", 2);
    store.preset("VerifyAfterWrite", 0);
    store.preset("BackupMaxAgeDays", -1);
    store.preset("BackupKeepNewest", 7);
    const SafeWriteSettings settings = loadSafeWriteSettings(store);
    EXPECT_TRUE(settings.backupBeforeWrite);
    EXPECT_FALSE(settings.verifyAfterWrite);
    EXPECT_EQ(settings.limits.maxAgeDays, 365);
    EXPECT_EQ(settings.limits.keepNewest, 7);
}

} // namespace
} // namespace r526
