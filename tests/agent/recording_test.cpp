// SPDX-License-Identifier: MIT
// The parts of a recording: lines, pseudonyms, arguments of device calls.
#include "protocol/protocol.h"
#include "record/device_values.h"
#include "record/line_text.h"
#include "record/object_text.h"
#include "record/pseudonyms.h"
#include "record/recording_file.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace recording_test {

using agent::DeviceCall;
using agent::record::ArgumentsText;
using agent::record::LineText;
using agent::record::MaskKey;
using agent::record::Pseudonyms;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

const Pseudonyms &pseudonyms()
{
    static const Pseudonyms made(MaskKey{1, 2, 3});
    return made;
}

std::string text_of(std::string_view text)
{
    LineText line;
    line.add_text(text);
    return std::string(line.text());
}

std::string number_of(double number)
{
    LineText line;
    line.add_number(number);
    return std::string(line.text());
}

TEST(LineText, WritesEveryByte)
{
    EXPECT_EQ(text_of("a\"b\\c\n\r\t\x01\x7f"), R"("a\"b\\c\n\r\t\u0001)"
                                                "\x7f\"");
    EXPECT_EQ(text_of("0123456789 \xc3\xa4 0123456789"), "\"0123456789 \xc3\xa4 0123456789\"");
    EXPECT_EQ(text_of("0123456789\xc7\xeb"), R"({"hex":"30313233343536373839c7eb"})");
    EXPECT_EQ(text_of({"a\0b", 3}), R"({"hex":"610062"})");
    EXPECT_EQ(text_of(std::string(10000, 'x')), '"' + std::string(10000, 'x') + '"');
    for (size_t at = 0; at < 20; ++at) { // the words in which a text is looked at
        std::string text(20, 'x');
        text[at] = '"';
        std::string expected = text;
        expected.insert(at, "\\");
        EXPECT_EQ(text_of(text), '"' + expected + '"');
    }
}

TEST(LineText, WritesEveryNumber)
{
    EXPECT_EQ(number_of(0), "0");
    EXPECT_EQ(number_of(-17), "-17");
    EXPECT_EQ(number_of(0.1), "0.1");
    EXPECT_EQ(number_of(9007199254740993), "9007199254740992");
    EXPECT_EQ(number_of(std::numeric_limits<double>::infinity()), "1e999");
    EXPECT_EQ(number_of(-std::numeric_limits<double>::infinity()), "-1e999");
    LineText line;
    for (int at = 0; at < 3000; ++at) { // while the memory grows
        line.add_number(7);
    }
    EXPECT_EQ(line.text(), std::string(3000, '7'));
}

TEST(Pseudonyms, HaveTheSecretsLengthAndPrefixes)
{
    const std::string secret = "zaun-und-tor \xc3\xa4";
    const std::string whole = pseudonyms().text(secret);
    EXPECT_EQ(whole.size(), secret.size());
    for (size_t size = 1; size < secret.size(); ++size) {
        EXPECT_EQ(pseudonyms().text(secret.substr(0, size)), whole.substr(0, size));
    }
    EXPECT_NE(pseudonyms().text("zaun-oder"), pseudonyms().text("zaun-und-"));
    EXPECT_NE(Pseudonyms(MaskKey{1, 2, 4}).text(secret), whole);
    const std::string longer(5000, 'x');
    EXPECT_EQ(pseudonyms().text(longer).size(), longer.size());
    EXPECT_EQ(pseudonyms().text(longer).substr(0, 100), pseudonyms().text(longer.substr(0, 100)));
}

TEST(Pseudonyms, LeaveWhatStandsForNoValue)
{
    for (const char *text : {"", "NULL", "-1", "(null)"}) {
        EXPECT_EQ(pseudonyms().text(text), text);
    }
    EXPECT_EQ(pseudonyms().number("-1"), "-1");
}

TEST(Pseudonyms, AreTheSameInEveryForm)
{
    const std::string secret = "a\"b/\xc3\xa4";
    const std::string made = pseudonyms().text(secret);
    EXPECT_EQ(pseudonyms().without_secrets(R"(x {"PWD": "a\"b\/\u00e4","n":1} y)"),
              R"(x {"PWD": ")" + made + R"(","n":1} y)");
    EXPECT_EQ(pseudonyms().without_secrets("http://me:secret@host/?key=value#end"),
              "http://me:" + pseudonyms().text("secret") +
                  "@host/?key=" + pseudonyms().text("value") + "#" + pseudonyms().text("end"));
    EXPECT_EQ(pseudonyms().without_secrets(R"({"text":"{\"PWD\":\"a\\\"b\/\u00e4\"}"})"),
              R"({"text":"{\"PWD\":\")" + made + R"(\"}"})");
    EXPECT_THAT(pseudonyms().without_secrets(R"({"PWD":"secr)"), Not(HasSubstr("secr")));
    EXPECT_THAT(pseudonyms().without_secrets(R"({"PWD":[{"a":"secret"},1234]})"),
                Not(testing::AnyOf(HasSubstr("secret"), HasSubstr("1234"))));
}

// libhg_record.so does not have the descriptions.
TEST(Pseudonyms, KnowAllSecretKeysOfTheDescriptions)
{
    for (const std::string &key : agent::secret_keys()) {
        EXPECT_TRUE(agent::record::is_secret_member(key)) << key;
        EXPECT_TRUE(key.ends_with("password") || key.ends_with("pwd")) << key;
    }
    EXPECT_TRUE(agent::record::is_secret_member("WPA_PSK"));
    EXPECT_FALSE(agent::record::is_secret_member("Name"));
    EXPECT_FALSE(agent::record::is_secret_member(""));
}

std::string object_of(const char *json, const Pseudonyms *masks)
{
    const std::unique_ptr<cJSON, decltype(&cJSON_Delete)> object(cJSON_Parse(json), cJSON_Delete);
    LineText line;
    agent::record::add_object(line, "request", object.get(), masks);
    return std::string(line.text());
}

TEST(ObjectText, KeepsOrderRepetitionsAndNumbers)
{
    const char *json = R"({"b":[true,false,null,{}],"a":1e400,"a":"x\ty","":0.5,"c":-0.25})";
    EXPECT_EQ(object_of(json, &pseudonyms()),
              R"("request":{"b":[true,false,null,{}],"a":1e999,"a":"x\ty","":0.5,"c":-0.25})");
}

TEST(ObjectText, HasPseudonymsForSecrets)
{
    const std::string shown =
        object_of(R"({"PWD":"secret","list":[{"Password":"other","psk":{"x":"third"}}],)"
                  R"("URL":"http://a:fourth@h/","text":"{\"pwd\":\"fifth\"}","passwd":98765})",
                  &pseudonyms());
    for (const char *secret : {"secret", "other", "third", "fourth", "fifth", "98765"}) {
        EXPECT_THAT(shown, Not(HasSubstr(secret)));
        EXPECT_THAT(shown, testing::AnyOf(HasSubstr(pseudonyms().text(secret)),
                                          HasSubstr(pseudonyms().number(secret))));
    }
}

TEST(ObjectText, IsHexadecimalUnlessUtf8)
{
    EXPECT_EQ(object_of("{\"a\":\"\xc7\xeb\"}", nullptr),
              R"("request_hex":"7b2261223a22c7eb227d")");
}

// The arguments of a call of the function that does the work.
template <class... Arguments>
std::string recorded(const char *function, int32_t result, const std::function<void()> &work,
                     Arguments... arguments)
{
    std::vector<intptr_t> words = {reinterpret_cast<intptr_t>(arguments)...};
    DeviceCall call = {.function = *device_layout::find(function), .arguments = words, .make = {}};
    ArgumentsText::Memory memory;
    const ArgumentsText text(call, &pseudonyms(), memory);
    work();
    call.result = result;
    LineText line;
    text.add_to(line);
    return std::string(line.text());
}

TEST(DeviceValues, AreThoseBeforeAndAfter)
{
    AdBaseInfo info = {};
    info.HostIndex = 3;
    EXPECT_EQ(recorded(
                  "devapi_get_ad_base_info", 0, [&] { strcpy(info.Mac, "00:11"); }, &info),
              R"("arguments":{"info":{"before":{"HostIndex":3},)"
              R"("after":{"HostIndex":3,"Mac":"00:11"}}})");
    EXPECT_EQ(recorded(
                  "devapi_get_ad_base_info", -1, [] {}, &info),
              R"("arguments":{"info":{"before":{"HostIndex":3,"Mac":"00:11"}}})");
}

TEST(DeviceValues, IncludeBytesBehindATextWithoutShowingThem)
{
    SnInfo info = {};
    memcpy(info.tslinkstatus, "1\0rest", 7);
    memset(info.MAC, 'M', sizeof info.MAC);
    const std::string text = recorded(
        "devapi_get_sn_info", 0, [] {}, &info);
    EXPECT_THAT(text, HasSubstr(R"("MAC":")" + std::string(sizeof info.MAC, 'M') + '"'));
    EXPECT_THAT(text, HasSubstr(R"("tslinkstatus":{"hex":"3100)"));
    EXPECT_THAT(text, Not(HasSubstr("72657374")));
}

TEST(DeviceValues, FollowPointersOnlyAfterASuccess)
{
    ScanEntry entry = {};
    strcpy(entry.SSID, "Zaun");
    ScanResult result = {};
    const auto fill = [&] {
        result.entries[1] = &entry;
    };
    EXPECT_EQ(recorded("devapi_get_scan_ssid", 0, fill, &result),
              R"("arguments":{"result":{"after":{"entries":[null,{"SSID":"Zaun"}]}}})");
    result = {};
    EXPECT_EQ(recorded("devapi_get_scan_ssid", -1, fill, &result),
              R"("arguments":{"result":{"after":{"entries":[null,{}]}}})");
    ChannelPower power[2] = {};
    strcpy(power[0].name, "a");
    ChannelPowerResult powers = {};
    const auto count = [&] {
        powers = {2, power};
    };
    EXPECT_EQ(recorded("devapi_scan_channel_power", 0, count, &powers),
              R"("arguments":{"result":{"after":{"count":2,"entries":[{"name":"a"},{}]}}})");
    powers = {};
    EXPECT_EQ(recorded("devapi_scan_channel_power", -1, count, &powers),
              R"("arguments":{"result":{"after":{"count":2,"entries":[]}}})");
}

TEST(DeviceValues, IncludeWholeLists)
{
    TopoNode last = {.level = 2, .Reserved = {}, .next = nullptr};
    TopoNode first = {};
    const auto append = [&] {
        first = {.level = 1, .Reserved = {7, 7}, .next = &last};
    };
    EXPECT_EQ(
        recorded("devapi_handle_topo_struct", 0, append, "relations", &first),
        R"("arguments":{"relations":"relations","first":{"after":[{"level":1},{"level":2}]}})");
    EXPECT_EQ(recorded(
                  "devapi_free_topo_list", 0, [] {}, &first),
              R"("arguments":{"first":[{"level":1},{"level":2}]})");
    last.next = &first; // a cycle
    EXPECT_THAT(recorded(
                    "devapi_free_topo_list", 0, [] {}, &first),
                StartsWith("\"arguments\""));
}

TEST(DeviceValues, IncludeTextsThatAreHandedOver)
{
    char text[] = R"({"PWD":"secret"})";
    char *answer = nullptr;
    const auto hand_over = [&] {
        answer = text;
    };
    const std::string shown = recorded("devapi_cmdstring_sendto_tslink_with_retinfo", 0, hand_over,
                                       R"({"a":1})", "GET", &answer);
    EXPECT_THAT(shown,
                HasSubstr(R"("text":"{\"a\":1}","method":"GET","answer":{"after":"{\"PWD\":\")"));
    EXPECT_THAT(shown, Not(HasSubstr("secret")));
    answer = nullptr;
    EXPECT_THAT(recorded(
                    "devapi_cmdstring_sendto_tslink_with_retinfo", -1, [] {}, "", "", &answer),
                HasSubstr(R"("answer":{})"));
}

TEST(DeviceValues, AreReadWithinTheirWidth)
{
    // The address sanitizer reports a read beyond the end.
    const auto text = std::make_unique<char[]>(8);
    memset(text.get(), 'x', 8);
    EXPECT_THAT(recorded(
                    "devapi_get_wifi_fastroaming_enable", 0, [] {}, text.get()),
                HasSubstr(R"("before":"xxxxxxxx")"));
    EXPECT_THAT(recorded(
                    "devapi_get_sn_info", 0, [] {}, static_cast<SnInfo *>(nullptr)),
                HasSubstr(R"("info":null)"));
}

TEST(RecordingFile, LeavesTheAgentsHandlerOfALimitAlone)
{
    const std::string path = testing::TempDir() + "/recording_limit." + std::to_string(getpid());
    const auto handler_with = [&](void (*before)(int)) {
        signal(SIGXFSZ, before);
        const agent::record::RecordingFile file(path, 1L << 30);
        return signal(SIGXFSZ, SIG_DFL);
    };
    void (*const own)(int) = [](int) {
    };
    EXPECT_EQ(handler_with(own), own);
    EXPECT_EQ(handler_with(SIG_DFL), SIG_IGN);
    std::filesystem::remove(path);
}

TEST(RecordingFile, FillsPages)
{
    const std::string path = testing::TempDir() + "/recording_file." + std::to_string(getpid());
    std::string expected;
    {
        agent::record::RecordingFile file(path, 1L << 30);
        unsigned seed = 1;
        for (int at = 0; at < 2000; ++at) {
            seed = seed * 1103515245 + 12345;
            const std::string line = "[" + std::string(seed / 65536 % 700, 'x') + "]";
            expected += line;
            file.add(line);
            if (seed % 3 == 0) {
                EXPECT_TRUE(file.flush());
            }
        }
    }
    std::ifstream file(path);
    std::string lines;
    size_t at = 0;
    for (std::string line; std::getline(file, line); at += line.size() + 1) {
        EXPECT_EQ(at / 4096, (at + line.size()) / 4096) << at;
        const size_t length = line.find_last_not_of(' ') + 1;
        lines += line.starts_with("{}") ? "" : line.substr(0, length);
    }
    EXPECT_EQ(lines, expected);
    std::filesystem::remove(path);
}

} // namespace recording_test
