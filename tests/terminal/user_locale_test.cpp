// The screens under a locale whose decimal mark is a comma: characters follow it, numbers
// keep their point both ways.
#include "terminal/user_locale.hpp"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/form_field.hpp"

namespace {

class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
            GTEST_SKIP() << "de_DE.UTF-8 is not generated (tools/setup makes it)";
        ::setenv("LC_ALL", "de_DE.UTF-8", 1);
        follow_user_locale();
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        std::setlocale(LC_ALL, "C");
    }
};

TEST_F(CommaLocale, NumbersAreWrittenAndReadWithAPoint) {
    // The formats the screens show amounts in.
    char amount[32];
    std::snprintf(amount, sizeof amount, "%#10.2lf", 10000.02);
    EXPECT_STREQ(amount, "  10000.02");
    char payment[32];
    std::snprintf(payment, sizeof payment, "$%7.2f", 241.56);
    EXPECT_STREQ(payment, "$ 241.56");
    EXPECT_DOUBLE_EQ(read_number(payment + 1, true), 241.56);
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

TEST_F(CommaLocale, CharactersFollowTheUsersLocale) {
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_NE(std::setlocale(LC_CTYPE, nullptr), std::string("C"));
}

}  // namespace
