// SPDX-License-Identifier: MIT
// Which values are secret, and JSON without them.
#include "protocol/secrets.h"

#include <gtest/gtest.h>

#include <utility>

using agent::is_secret_name;
using agent::labels_a_secret;
using agent::mask_address;
using agent::mask_json;

TEST(SecretNames, EndInOneOfTheWords)
{
    for (const char *name : {"Password", "PPPOE_PASSWORD", "passwd", "PWD", "GuestPwd",
                             "passphrase", "wpa_psk", "PSK"}) {
        EXPECT_TRUE(is_secret_name(name)) << name;
    }
    for (const char *name : {"", "SSID", "PasswordHint", "pw", "encrypt"}) {
        EXPECT_FALSE(is_secret_name(name)) << name;
    }
}

TEST(SecretReplies, AreThoseThatMayHaveASecretKey)
{
    for (const char *command : {"GET_WIFI_INFO", "GET_HG_PPPOE_INFO", "NO_SUCH_COMMAND"}) {
        EXPECT_TRUE(agent::may_reply_secrets(command)) << command;
    }
    for (const char *command : {"GET_SN_INFO", "SET_WIFI_INFO", "GET_GREENNET_DEVICE_LIST"}) {
        EXPECT_FALSE(agent::may_reply_secrets(command)) << command;
    }
}

TEST(SecretLabels, PrecedeTheValueDirectly)
{
    for (const char *label : {"Password:", "pwd = ", "PPPOE_PASSWORD= ", "a|b:c|Pwd: \"", "psk\t",
                              "the passphrase ("}) {
        EXPECT_TRUE(labels_a_secret(label)) << label;
    }
    for (const char *label : {"", " = ", "Password of ", "pwd = x, ssid = ", "password1 "}) {
        EXPECT_FALSE(labels_a_secret(label)) << label;
    }
}

TEST(MaskJson, ReplacesSecretValuesOnly)
{
    EXPECT_EQ(mask_json(R"({"SSID":"a","PWD":"b","List":[{"Password" : "c"}],"n":1})"),
              R"({"SSID":"a","PWD":"***","List":[{"Password" : "***"}],"n":1})");
    EXPECT_EQ(mask_json("{\n\t\"pwd\":\t\"x\\\"y\\\\\",\n\t\"a\":\t1\n}"),
              "{\n\t\"pwd\":\t\"***\",\n\t\"a\":\t1\n}");
    EXPECT_EQ(mask_json("before {\"PSK\":\"x\"} after"), "before {\"PSK\":\"***\"} after");
}

TEST(MaskJson, ReplacesValuesOfEveryType)
{
    EXPECT_EQ(mask_json(R"({"pwd":12345,"a":1})"), R"({"pwd":"***","a":1})");
    EXPECT_EQ(mask_json(R"({"pwd":true})"), R"({"pwd":"***"})");
    EXPECT_EQ(mask_json(R"({"pwd":{"x":["]}",{}]},"a":1})"), R"({"pwd":"***","a":1})");
    EXPECT_EQ(mask_json(R"({"pwd":[1,{"y":2}] ,"a":1})"), R"({"pwd":"***" ,"a":1})");
    EXPECT_EQ(mask_json(R"({"pwd":""})"), R"({"pwd":"***"})");
}

TEST(MaskJson, MasksTruncatedValues)
{
    EXPECT_EQ(mask_json(R"({"pwd":"hid)"), R"({"pwd":"***")");
    EXPECT_EQ(mask_json(R"({"pwd":"hid\)"), R"({"pwd":"***")");
    EXPECT_EQ(mask_json(R"({"pwd":{"a":"hid)"), R"({"pwd":"***")");
    EXPECT_EQ(mask_json(R"({"pwd":12)"), R"({"pwd":"***")");
    EXPECT_EQ(mask_json(R"({"pwd":)"), R"({"pwd":"***")");
}

TEST(MaskJson, LeavesOtherTextsAlone)
{
    for (const char *text :
         {"", "\"", "\"pwd\"", "\"pwd", "plain: text", "{\"a\":\"pwd\"}", "\"\":1", "pwd: x",
          ":::\"\"\"", R"({"text":"say \"pwd\", \u00e9\n"})", R"("\)", R"("\u)",
          R"({"a":"\\\"pwd\\\"","b":"\u0000:\ud83d\ude00"})"}) {
        EXPECT_EQ(mask_json(text), text);
    }
}

TEST(MaskJson, ReplacesSecretsOfJsonInStrings)
{
    EXPECT_EQ(mask_json(R"({"a":"\u00e9\n{\"SSID\":\"b\", \"PWD\" : \"zaun\",\"n\":1}","c":"d"})"),
              R"({"a":"\u00e9\n{\"SSID\":\"b\", \"PWD\" : \"***\",\"n\":1}","c":"d"})");
    EXPECT_EQ(mask_json(R"(["{\"pwd\":{\"x\":[\"zaun\"]},\"a\":1}"])"),
              R"(["{\"pwd\":\"***\",\"a\":1}"])");
    EXPECT_EQ(mask_json(R"("{\"a\":\"{\\\"pwd\\\":\\\"za\\\\\\\"un\\\",\\\"b\\\":1}\"}")"),
              R"("{\"a\":\"{\\\"pwd\\\":\\\"***\\\",\\\"b\\\":1}\"}")");
    EXPECT_EQ(mask_json(R"({"a":"{\u0022pwd\u0022:\u0022zaun\u0022}"})"),
              R"({"a":"{\u0022pwd\u0022:\"***\"}"})");
}

TEST(MaskJson, MasksTruncatedJsonInStrings)
{
    for (const char *end : {"", "\\", "\\\"", "\\\\", "\\u00e", "\\u0022"}) {
        const std::string masked = mask_json(R"({"a":"{\"pwd\":\"zaun)" + std::string(end));
        EXPECT_TRUE(masked.starts_with(R"({"a":"{\"pwd\":\"***\")")) << masked;
        EXPECT_EQ(masked.find("zaun"), std::string::npos) << masked;
    }
}

TEST(MaskJson, RecognizesNamesWithEscapes)
{
    EXPECT_EQ(mask_json(R"({"P\u0057\u0044":"zaun","a\/PWD":"zaun"})"),
              R"({"P\u0057\u0044":"***","a\/PWD":"***"})");
}

TEST(MaskAddress, ReplacesSecretsInAnAddress)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", ""},
        {"http://host:8000/new.image", "http://host:8000/new.image"},
        {"http://user@host/", "http://user@host/"},
        {"http://user:zaun@host/", "http://user:***@host/"},
        {"http://user:@host", "http://user:***@host"},
        {"user:zaun@host", "user:***@host"},
        {"http://user:za:un/@tor@host/", "http://user:***@host/"},
        {"https://host/a=b?key=zaun&n=&other=tor#part",
         "https://host/a=b?key=***&n=&other=***#***"},
        {"http://host/?key=zaun#", "http://host/?key=***#"},
    };
    for (const auto &[address, masked] : cases) {
        EXPECT_EQ(mask_address(address), masked) << address;
    }
}
