// Every core case runs with the C library's numbers in German form (a comma as the decimal point),
// as they are in a program started on a German desktop: the application takes the C library's
// locale from the environment. A number read or written through the locale would then come out
// wrong in the cases that check it. scripts/setup generates the de_DE.UTF-8 locale.

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

constexpr const char* CommaDecimalLocale = "de_DE.UTF-8";

class CommaDecimalEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_NUMERIC, CommaDecimalLocale), nullptr)
            << "the locale " << CommaDecimalLocale << " is missing; scripts/setup generates it";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, "C"); }
};

const testing::Environment* const Registered = testing::AddGlobalTestEnvironment(new CommaDecimalEnvironment);

} // namespace

TEST(CommaDecimalLocale, IsInForceForEveryCoreCase) {
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
}
