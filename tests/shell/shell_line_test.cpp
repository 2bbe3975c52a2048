// SPDX-License-Identifier: MIT
#include "protocol/requests.h"
#include "shell/shell_line.h"

#include <gmock/gmock.h>

namespace agent {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> texts_of(std::string_view line)
{
    std::vector<std::string> texts;
    for (const ShellWord &word : words_of(line)) {
        texts.push_back(word.text);
    }
    return texts;
}

std::string refusal_of(std::string_view line)
{
    try {
        parse_shell_line(line);
    } catch (const BadRequest &problem) {
        return problem.what();
    }
    return "";
}

TEST(ShellWords, AreQuotedAsInAPosixShell)
{
    EXPECT_THAT(texts_of(""), ElementsAre());
    EXPECT_THAT(texts_of(" \t "), ElementsAre());
    EXPECT_THAT(texts_of("a  b\tc"), ElementsAre("a", "b", "c"));
    EXPECT_THAT(texts_of(R"(A N="two words" M='a "b" \c' x\ y)"),
                ElementsAre("A", "N=two words", R"(M=a "b" \c)", "x y"));
    EXPECT_THAT(texts_of(R"(A "q\"\\\$\`\n" '')"), ElementsAre("A", R"(q"\$`\n)", ""));
    EXPECT_THAT(texts_of(R"(A back\)"), ElementsAre("A", R"(back\)"));
    EXPECT_THAT(texts_of("A a'b'\"c\"d"), ElementsAre("A", "abcd"));
}

TEST(ShellWords, JsonReachesToTheEndOfTheLine)
{
    EXPECT_THAT(texts_of(R"(A {"k": "v w"}  )"), ElementsAre("A", R"({"k": "v w"})"));
    EXPECT_THAT(texts_of(R"(A '{"k": "v"}' b)"), ElementsAre("A", R"({"k": "v"})", "b"));
    EXPECT_THAT(texts_of("{a b"), ElementsAre("{a", "b"));
}

TEST(ShellWords, TellWhereTheyStand)
{
    const auto words = words_of(" A K=\"b c");
    ASSERT_EQ(words.size(), 2U);
    EXPECT_EQ(words[0].begin, 1U);
    EXPECT_EQ(words[0].end, 2U);
    EXPECT_FALSE(words[0].is_open);
    EXPECT_EQ(words[1].begin, 3U);
    EXPECT_EQ(words[1].end, 9U);
    EXPECT_TRUE(words[1].is_open);
}

TEST(ShellWords, AreReadBackAsTheyWereQuoted)
{
    for (const std::string text : {"plain", "A4:BB:6D", "two words", "a\"b", "a\\b", "$x`y`", "",
                                   "it's", "grün", "{", "K=a b"}) {
        const std::string line = "X " + as_word(text);
        EXPECT_THAT(texts_of(line), ElementsAre("X", text)) << line;
    }
    EXPECT_EQ(as_word("A4:BB:6D"), "A4:BB:6D");
}

TEST(ShellLine, IsNothingWhenEmptyOrAComment)
{
    for (const char *line : {"", "   ", "# GET_SN_INFO", "  #x \""}) {
        EXPECT_EQ(parse_shell_line(line).verb, ShellVerb::kNothing) << line;
    }
}

TEST(ShellLine, NamesACommandAndItsParameters)
{
    const ShellInput bare = parse_shell_line("GET_SN_INFO");
    EXPECT_EQ(bare.verb, ShellVerb::kCall);
    EXPECT_EQ(bare.name, "GET_SN_INFO");
    EXPECT_EQ(bare.params, "{}");
    const ShellInput words = parse_shell_line("call SET_X B=1 A='x y' B=");
    EXPECT_EQ(words.verb, ShellVerb::kCall);
    EXPECT_EQ(words.name, "SET_X");
    EXPECT_EQ(words.params, R"({"B":"1","A":"x y","B":""})");
    // Numbers keep every digit.
    EXPECT_EQ(parse_shell_line(R"(SET_X {"n": 12345678901234567890, "n": 1.0})").params,
              R"({"n": 12345678901234567890, "n": 1.0})");
    EXPECT_EQ(parse_shell_line(R"(SET_X '{"a": 1}')").params, R"({"a": 1})");
}

TEST(ShellLine, KnowsWordsOfItsOwn)
{
    EXPECT_EQ(parse_shell_line("report home-page").verb, ShellVerb::kReport);
    EXPECT_EQ(parse_shell_line("report stations path=a.1.").params, R"({"path":"a.1."})");
    EXPECT_EQ(parse_shell_line("status").verb, ShellVerb::kStatus);
    EXPECT_EQ(parse_shell_line("quit").verb, ShellVerb::kQuit);
    EXPECT_EQ(parse_shell_line("exit").verb, ShellVerb::kQuit);
    EXPECT_EQ(parse_shell_line("help").name, "");
    EXPECT_EQ(parse_shell_line("help GET_SN_INFO").name, "GET_SN_INFO");
    EXPECT_EQ(parse_shell_line("list *WIFI*").name, "*WIFI*");
    const ShellInput on = parse_shell_line("events on");
    EXPECT_TRUE(on.is_on);
    EXPECT_EQ(on.name, "*");
    EXPECT_EQ(parse_shell_line("events on update.*").name, "update.*");
    EXPECT_FALSE(parse_shell_line("events off").is_on);
}

TEST(ShellLine, SaysWhatIsWrong)
{
    EXPECT_THAT(refusal_of("SET_X A=\"b"), HasSubstr("quote"));
    EXPECT_THAT(refusal_of("SET_X b"), HasSubstr("KEY=VALUE"));
    EXPECT_THAT(refusal_of("SET_X =b"), HasSubstr("KEY=VALUE"));
    EXPECT_THAT(refusal_of("SET_X {\"a\": }"), HasSubstr("column"));
    EXPECT_THAT(refusal_of("SET_X [1]"), HasSubstr("an array"));
    EXPECT_THAT(refusal_of("SET_X A=\xff"), HasSubstr("UTF-8"));
    EXPECT_THAT(refusal_of("\xff"), HasSubstr("UTF-8"));
    EXPECT_THAT(refusal_of("call"), HasSubstr("name"));
    EXPECT_THAT(refusal_of("report"), HasSubstr("name"));
    EXPECT_THAT(refusal_of("events"), HasSubstr("on"));
    EXPECT_THAT(refusal_of("events maybe"), HasSubstr("off"));
    EXPECT_THAT(refusal_of("events off update.*"), HasSubstr("too many"));
    EXPECT_THAT(refusal_of("help a b"), HasSubstr("too many"));
    EXPECT_THAT(refusal_of("quit now"), HasSubstr("too many"));
    EXPECT_THAT(refusal_of(std::string_view("GET\0_SN", 7)), HasSubstr("NUL"));
}

TEST(ShellLine, DoesNotSendTheMaskOfASecret)
{
    EXPECT_THAT(refusal_of("SET_X PWD=***"), HasSubstr("history"));
    EXPECT_THAT(refusal_of(R"(SET_X {"WIFILIST": [{"PWD": "***"}]})"), HasSubstr("history"));
    EXPECT_THAT(refusal_of("SET_X Url=http://me:***@host/"), HasSubstr("history"));
    EXPECT_EQ(refusal_of("SET_X Name=***"), "");
    EXPECT_EQ(refusal_of(R"(SET_X {"Name": "***"})"), "");
}

} // namespace
} // namespace agent
