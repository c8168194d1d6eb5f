// The screens under a locale whose decimal mark is a comma: characters follow it, numbers
// keep their point both ways. Under Turkish, whose lower case of I is no ASCII letter, the
// letters still reach the program as the keys they are.
#include "terminal/user_locale.hpp"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "screen/form_field.hpp"
#include "terminal/key_decoder.hpp"

namespace {

// The user's locale as the program takes it at its start, the C locale again after.
class UserLocale : public ::testing::Test {
  protected:
    explicit UserLocale(const char* name) : name_(name) {}
    void SetUp() override {
        if (std::setlocale(LC_ALL, name_) == nullptr)
            GTEST_SKIP() << name_ << " is not generated (tools/setup makes it)";
        ::setenv("LC_ALL", name_, 1);
        follow_user_locale();
    }
    void TearDown() override {
        ::unsetenv("LC_ALL");
        std::setlocale(LC_ALL, "C");
    }

  private:
    const char* name_;
};

class CommaLocale : public UserLocale {
  protected:
    CommaLocale() : UserLocale("de_DE.UTF-8") {}
};

class TurkishLocale : public UserLocale {
  protected:
    TurkishLocale() : UserLocale("tr_TR.UTF-8") {}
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

TEST_F(TurkishLocale, EachCapitalHasTheScanCodeOfItsSmallLetter) {
    ASSERT_EQ(key_for_input_char('I')->scan, 23) << "the I key";
    for (char upper = 'A'; upper <= 'Z'; ++upper) {
        const char lower = static_cast<char>(upper - 'A' + 'a');
        const auto big = key_for_input_char(upper);
        const auto small = key_for_input_char(lower);
        ASSERT_TRUE(big && small) << upper;
        EXPECT_NE(small->scan, 0) << lower;
        EXPECT_EQ(big->scan, small->scan) << upper;
        EXPECT_EQ(big->ch, upper);
    }
}

}  // namespace
