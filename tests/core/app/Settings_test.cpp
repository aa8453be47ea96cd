/*
 * Checks loadSettings and storeSettings against MemorySettings, an in-memory store that records
 * whether its key was created, the values it holds and the order they were written. Five values
 * are kept: FreqR1 to FreqR3, which are the band bytes at 0x3E5 to 0x3E7, then ComPort and
 * Language. A missing key is created with the defaults, and an existing key is only read, with
 * each missing or out-of-range value taking its own default. Storing always writes all five in one
 * order.
 */
#include "core/app/ImageOps.h"
#include "core/app/Settings.h"

#include "MemorySettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace r526 {
namespace {

// The order storeSettings writes the values in, also used when a first run creates the key.
const std::vector<std::string> StoreOrder{"FreqR1", "FreqR2", "FreqR3", "ComPort", "Language"};

TEST(Settings, FirstRunCreatesTheKeyWithDefaults) {
    MemorySettings store;
    AppState state;
    // The image, port and language start away from the defaults, so the test sees that loading
    // overwrites them.
    state.image.fill(0x00);
    state.comPort = 3;
    state.language = r526::Language::Chinese;
    loadSettings(store, state);

    EXPECT_TRUE(store.created);
    EXPECT_EQ(store.writeOrder, StoreOrder);
    // 64 and 71 are 0x40 and 0x47, which with 0 as the units byte read back below as 400-470 MHz;
    // Language 0 is English.
    const std::map<std::string, std::int64_t> defaults{
        {"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 0}};
    EXPECT_EQ(store.values, defaults);
    EXPECT_EQ(state.image[0x3E5], 0x40);
    EXPECT_EQ(state.image[0x3E6], 0x47);
    EXPECT_EQ(state.image[0x3E7], 0x00);
    EXPECT_EQ(state.comPort, 1);
    EXPECT_EQ(state.language, r526::Language::English);

    bandFromImage(state);
    EXPECT_EQ(state.bandLowMHz, 400);
    EXPECT_EQ(state.bandHighMHz, 470);
}

struct LoadCase {
    const char* name;
    std::map<std::string, std::int64_t> stored; // an existing key holding these values
    std::uint8_t freqR1, freqR2, freqR3, comPort;
    bool chinese;
};

// Test lists show the case by this instead of its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadSettingsTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettingsTest, ReadsAnExistingKey) {
    const LoadCase& c = GetParam();
    MemorySettings store;
    // Marks the key as existing, so loadSettings reads it instead of creating it.
    store.created = true;
    for (const auto& [name, value] : c.stored)
        store.preset(name, value);
    AppState state;
    loadSettings(store, state);

    EXPECT_EQ(state.image[0x3E5], c.freqR1);
    EXPECT_EQ(state.image[0x3E6], c.freqR2);
    EXPECT_EQ(state.image[0x3E7], c.freqR3);
    EXPECT_EQ(state.comPort, c.comPort);
    EXPECT_EQ(state.language, c.chinese ? r526::Language::Chinese : r526::Language::English);
    EXPECT_TRUE(store.writeOrder.empty()); // loading an existing key writes nothing
}

// Values within 0 to 255 go straight into the bytes and port, so 19, 23 and 100 give 0x13, 0x17
// and 0x64. A missing or out-of-range value takes its own default without touching the others.
// Language 1 is Chinese, while 0, 2 or 257 give English.
INSTANTIATE_TEST_SUITE_P(
    Stores, LoadSettingsTest,
    testing::Values(
        LoadCase{"Vhf",
                 {{"FreqR1", 19}, {"FreqR2", 23}, {"FreqR3", 100}, {"ComPort", 2}, {"Language", 0}},
                 0x13,
                 0x17,
                 0x64,
                 2,
                 false},
        LoadCase{"LanguageOneIsChinese",
                 {{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 1}},
                 0x40,
                 0x47,
                 0x00,
                 1,
                 true},
        LoadCase{"LanguageTwoIsEnglish",
                 {{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 2}},
                 0x40,
                 0x47,
                 0x00,
                 1,
                 false},
        LoadCase{"LanguageMissingTakesItsOwnDefault",
                 {{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}},
                 0x40,
                 0x47,
                 0x00,
                 1,
                 false},
        LoadCase{"MissingFreqR2TakesItsOwnDefault",
                 {{"FreqR1", 19}, {"FreqR3", 100}, {"ComPort", 4}, {"Language", 0}},
                 0x13,
                 0x47,
                 0x64,
                 4,
                 false},
        LoadCase{"MissingFirstValueTakesItsOwnDefault",
                 {{"FreqR2", 71}, {"FreqR3", 0}, {"ComPort", 1}, {"Language", 0}},
                 0x40,
                 0x47,
                 0x00,
                 1,
                 false},
        LoadCase{"EmptyKeyTakesTheDefaults", {}, 0x40, 0x47, 0x00, 1, false},
        LoadCase{"ComPortMissingAfterALargeBandByteTakesItsOwnDefault",
                 {{"FreqR1", 64}, {"FreqR2", 71}, {"FreqR3", 64}, {"Language", 1}},
                 0x40,
                 0x47,
                 0x40,
                 1,
                 true},
        LoadCase{
            "OutOfRangeFallsBackToDefaults",
            {{"FreqR1", 256}, {"FreqR2", -1}, {"FreqR3", 4294967295}, {"ComPort", 1000}, {"Language", 257}},
            0x40,
            0x47,
            0x00,
            1,
            false},
        LoadCase{"MissingAfterOutOfRangeFallsBackToo",
                 {{"FreqR1", 300}, {"FreqR3", 0}, {"ComPort", 2}},
                 0x40,
                 0x47,
                 0x00,
                 2,
                 false},
        LoadCase{"ByteBoundsAreKept",
                 {{"FreqR1", 0}, {"FreqR2", 255}, {"FreqR3", 255}, {"ComPort", 255}},
                 0x00,
                 0xFF,
                 0xFF,
                 255,
                 false}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(Settings, StoreWritesTheFiveValuesInOrder) {
    // Whether or not the key exists beforehand, storing leaves it created and writes all five
    // values in StoreOrder.
    for (const bool keyExists : {false, true}) {
        MemorySettings store;
        store.created = keyExists;
        AppState state;
        state.bandLowMHz = 136;
        state.bandHighMHz = 174;
        // fillNewImage puts the band 136-174 into the image, and the stored FreqR values match its
        // bytes 0x13, 0x17 and 0x64 as 19, 23 and 100.
        fillNewImage(state);
        state.comPort = 4;
        state.language = r526::Language::Chinese;
        storeSettings(store, state);

        EXPECT_TRUE(store.created);
        EXPECT_EQ(store.writeOrder, StoreOrder);
        const std::map<std::string, std::int64_t> written{
            {"FreqR1", 19}, {"FreqR2", 23}, {"FreqR3", 100}, {"ComPort", 4}, {"Language", 1}};
        EXPECT_EQ(store.values, written);
    }
}

TEST(Settings, InvalidStoredBandStartsIn400To470AndIsStoredAsSuch) {
    MemorySettings store;
    // 0x47 as the low byte and 0x40 as the high byte make a reversed band, which bandFromImage
    // replaces with 400-470.
    store.preset("FreqR1", 0x47);
    store.preset("FreqR2", 0x40);
    store.preset("FreqR3", 0);
    store.preset("ComPort", 1);
    store.preset("Language", 0);

    // The start-up order: load, band from the image, new image (which writes the band back).
    AppState state;
    loadSettings(store, state);
    bandFromImage(state);
    fillNewImage(state);
    EXPECT_EQ(state.bandLowMHz, 400);
    EXPECT_EQ(state.bandHighMHz, 470);

    storeSettings(store, state);
    // 64, 71 and 0 are the band bytes of 400-470 MHz.
    EXPECT_EQ(store.read("FreqR1"), std::optional<std::int64_t>(64));
    EXPECT_EQ(store.read("FreqR2"), std::optional<std::int64_t>(71));
    EXPECT_EQ(store.read("FreqR3"), std::optional<std::int64_t>(0));
}

} // namespace
} // namespace r526
