// SPDX-License-Identifier: MIT
#include "shell/shell_secrets.h"

#include <gtest/gtest.h>

namespace agent {
namespace {

TEST(ShellSecrets, LinesWithoutThemAreKeptAsTheyAre)
{
    for (const std::string line :
         {"GET_SN_INFO", "SET_X  Name='a b'\tB=\"c", "  {\"a\": 1", "SET_X {\"n\": 1.0 , \"m\":2}",
          "help PWD", "SET_X Name=x://", "# note", ""}) {
        EXPECT_EQ(without_secrets(line), line);
    }
}

TEST(ShellSecrets, ValuesOfSecretKeysAreMasked)
{
    EXPECT_EQ(without_secrets("SET_X SSID=home PWD=apple ENCRYPT=WPA2"),
              "SET_X SSID=home PWD=*** ENCRYPT=WPA2");
    EXPECT_EQ(without_secrets("SET_X pppoe_password=\"two words\" A=1"),
              "SET_X pppoe_password=*** A=1");
    EXPECT_EQ(without_secrets("SET_X AdminPassword='open end"), "SET_X AdminPassword=***");
    EXPECT_EQ(without_secrets("SET_X \"PWD=a b\""), "SET_X PWD=***");
    EXPECT_EQ(without_secrets("PWD=apple"), "PWD=***");
    EXPECT_EQ(without_secrets("SET_X PWD:apple"), "SET_X PWD=***");
}

TEST(ShellSecrets, NothingIsLeftOfAValueWhoseQuotesWereForgotten)
{
    for (const std::string line : {"SET_X PWD=my apple tree", "SET_X PWD = apple tree",
                                   "SET_X PWD= apple", "SET_X PWD =apple", "SET_X PWD apple",
                                   "SET_X PWD=a apple\\ tree A=1", "SET_X 'PWD'=apple"}) {
        EXPECT_EQ(without_secrets(line).find("apple"), std::string::npos) << line;
        EXPECT_EQ(without_secrets(line).find("tree"), std::string::npos) << line;
    }
    EXPECT_EQ(without_secrets("SET_X PWD=my apple A=1"), "SET_X PWD=***  A=1");
}

TEST(ShellSecrets, AreMaskedInJson)
{
    EXPECT_EQ(without_secrets(R"(SET_X {"A": "b", "PWD": "apple"})"),
              R"(SET_X {"A":"b","PWD":"***"})");
    EXPECT_EQ(without_secrets(R"(SET_X {"L": [{"PWD": "apple"}, {"PWD": 17}], "PWD": {"a": 1}})"),
              R"(SET_X {"L":[{"PWD":"***"},{"PWD":"***"}],"PWD":"***"})");
    EXPECT_EQ(without_secrets(R"(SET_X '{"PWD": "apple"}')"), R"(SET_X "{\"PWD\":\"***\"}")");
    // The name may be written with escapes.
    EXPECT_EQ(without_secrets(R"(SET_X {"\u0050WD": "apple"})"), R"(SET_X {"PWD":"***"})");
}

TEST(ShellSecrets, BrokenJsonThatMayHaveSomeIsNotKept)
{
    for (const std::string line : {R"(SET_X {"PWD": "apple")", "SET_X {PWD: apple}",
                                   R"(SET_X {"U": "http://a:b@c"})"
                                   "x"}) {
        EXPECT_EQ(without_secrets(line), "") << line;
    }
    EXPECT_EQ(without_secrets(R"(SET_X {"Name": "pear")"), R"(SET_X {"Name": "pear")");
}

TEST(ShellSecrets, AreMaskedInAddresses)
{
    EXPECT_EQ(without_secrets("SET_X Url=http://me:apple@host/a?token=pear"),
              R"(SET_X "Url=http://me:***@host/a?token=***")");
    EXPECT_EQ(without_secrets(R"(SET_X {"Image": {"UpdateUrl": "https:\/\/me:apple@host\/"}})"),
              R"(SET_X {"Image":{"UpdateUrl":"https://me:***@host/"}})");
}

TEST(ShellSecrets, WhatIsMaskedIsMaskedOnlyOnce)
{
    for (const std::string line :
         {"SET_X PWD=a b c D=1", R"(SET_X {"PWD": "a"})", "SET_X U=http://m:a@h/", "SET_X PWD x"}) {
        const std::string kept = without_secrets(line);
        EXPECT_EQ(without_secrets(kept), kept);
    }
}

} // namespace
} // namespace agent
