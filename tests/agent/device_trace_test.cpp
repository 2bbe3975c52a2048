// SPDX-License-Identifier: MIT
// The trace shows every argument of every function, with every field. The functions and fields come
// from the descriptions, so a new one is tested without further work.
#include "host/device_trace.h"

#include "host/plugin_host.h"
#include "smart_router_service/device_access.h"

#include <gmock/gmock.h>

#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace {

using agent::DeviceCall;
using agent::DeviceStage;
using agent::DeviceTrace;
using device_layout::Argument;
using device_layout::Field;
using device_layout::Function;
using device_layout::Kind;
using device_layout::Pointer;
using device_layout::Record;
using device_layout::Way;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Fills arguments and records with distinct values, and records the order in which they have to be
// shown.
class Filler {
  public:
    explicit Filler(bool show_secrets) : show_secrets_(show_secrets) {}

    std::vector<std::string> expected; // pieces, in order

    char *memory(size_t size)
    {
        // The address sanitizer reports a read beyond the end.
        memory_.push_back(std::make_unique<char[]>(size));
        return memory_.back().get();
    }

    std::string text(size_t width, bool is_secret)
    {
        std::string value = (is_secret ? "secret" : "t") + std::to_string(next_++);
        if (width > 0 && value.size() >= width) {
            value.resize(width - 1);
        }
        return value;
    }

    void fill(const Record &record, char *at)
    {
        std::vector<bool> counts(record.fields.size());
        for (const Field &field : record.fields) {
            if (field.counted_by >= 0) {
                counts[static_cast<size_t>(field.counted_by)] = true;
            }
        }
        for (size_t place = 0; place < record.fields.size(); ++place) {
            const Field &field = record.fields[place];
            char *const value = at + field.offset;
            if (field.is_reserved) {
                memset(value, 'R', field.size * field.length);
            } else if (field.pointer == Pointer::kNext) {
                continue;
            } else if (counts[place]) {
                put<int32_t>(value, 2);
                expected.push_back(std::string(field.name) + "=2");
            } else if (field.is_array) {
                array(field, value);
            } else if (field.kind == Kind::kRecord) {
                fill(*record_of(field), value);
            } else {
                expected.push_back(std::string(field.name) + "=");
                fill_entry(field, value);
            }
        }
    }

    void list(const Record &record, char *first)
    {
        expected.push_back("[{");
        fill(record, first);
        for (const Field &field : record.fields) {
            if (field.pointer == Pointer::kNext) {
                char *node = memory(record.size);
                expected.push_back("}, {");
                fill(record, node);
                put(first + field.offset, node);
            }
        }
        expected.push_back("}]");
    }

    void fill_entry(const Field &field, char *at)
    {
        if (field.kind == Kind::kText) {
            const std::string value = text(field.size, field.is_secret);
            value.copy(at, value.size());
            expected.push_back(field.is_secret && !show_secrets_ ? "***" : '"' + value + '"');
        } else if (field.kind == Kind::kRecord) {
            expected.push_back("{");
            fill(*record_of(field), at);
            expected.push_back("}");
        } else {
            const int number = next_++;
            field.kind == Kind::kInt16   ? put<int16_t>(at, static_cast<int16_t>(number))
            : field.kind == Kind::kInt32 ? put<int32_t>(at, number)
                                         : put<intptr_t>(at, number);
            expected.push_back(std::to_string(number));
        }
    }

    template <class Value> static void put(char *at, Value value)
    {
        memcpy(at, &value, sizeof value);
    }

  private:
    void array(const Field &field, char *at)
    {
        expected.push_back(std::string(field.name) + "=[");
        char *first = at;
        if (field.pointer == Pointer::kArray) {
            first = memory(2 * field.size);
            put(at, first);
        }
        for (size_t entry = 0; entry < std::min<size_t>(field.length, 2) ||
                               (field.pointer == Pointer::kArray && entry < 2);
             ++entry) {
            if (field.pointer == Pointer::kOne) {
                char *own = memory(field.size);
                put(at + entry * 7 * sizeof own, own);
                fill_entry(field, own);
            } else {
                fill_entry(field, first + entry * field.size);
            }
        }
        expected.push_back("]");
    }

    bool show_secrets_;
    int next_ = 100;
    std::deque<std::unique_ptr<char[]>> memory_;
};

// The device library of a test.
class Device : public DeviceStage {
  public:
    void run(DeviceCall &call) override { answer(call); }
    std::function<void(DeviceCall &)> answer = [](DeviceCall &) {
    };
};

// A call with the arguments that the plug-in fills; the device fills the rest.
class Made {
  public:
    Made(const Function &function, bool show_secrets) : filler_(show_secrets), function_(function)
    {
        for (const Argument &argument : function.arguments) {
            filler_.expected.push_back(std::string(argument.name) + "=");
            add(argument);
        }
    }

    std::vector<intptr_t> arguments;
    std::vector<std::string> expected() const { return filler_.expected; }

    // What the function does with the arguments that it fills.
    void answer(DeviceCall &call)
    {
        for (const auto &[own, value] : later_) {
            memcpy(own, value.data(), value.size());
        }
        if (function_.frees) { // freed memory is not read
            const Argument &first = function_.arguments.front();
            memset(agent::address_of(arguments.front()), 0xA5, record_of(first)->size);
        }
        call.result = 0;
    }

  private:
    void add(const Argument &argument)
    {
        if (argument.way == Way::kValue) {
            const bool is_width = std::ranges::any_of(function_.arguments, [&](auto &other) {
                return other.size_at == static_cast<int>(arguments.size());
            });
            arguments.push_back(is_width ? kWidth : -3);
            filler_.expected.push_back(std::to_string(arguments.back()));
        } else if (argument.kind == Kind::kText) {
            add_text(argument);
        } else if (argument.kind == Kind::kRecord) {
            const Record &record = *record_of(argument);
            char *own = filler_.memory(record.size);
            if (argument.is_chain && argument.way != Way::kIn) {
                filler_.list(record, own);
            } else {
                filler_.fill(record, own);
            }
            arguments.push_back(reinterpret_cast<intptr_t>(own));
            leave_to_the_device(argument, own, record.size);
        } else {
            const Field number = {.name = "", .kind = argument.kind};
            char *own = filler_.memory(sizeof(intptr_t));
            filler_.fill_entry(number, own);
            arguments.push_back(reinterpret_cast<intptr_t>(own));
            leave_to_the_device(argument, own, sizeof(intptr_t));
        }
    }

    void add_text(const Argument &argument)
    {
        const std::string text = filler_.text(argument.width, argument.is_secret);
        const bool is_bounded = argument.size_at >= 0 || argument.width > 0;
        const size_t size = argument.size_at >= 0 ? kWidth + (argument.is_size_less_one ? 1 : 0)
                            : is_bounded          ? argument.width
                                                  : 100;
        char *own = filler_.memory(size);
        text.copy(own, size - 1);
        filler_.expected.push_back('"' + text + '"');
        if (argument.is_handed_over) {
            char *const place = filler_.memory(sizeof own);
            Filler::put(place, own);
            own = place;
        }
        arguments.push_back(reinterpret_cast<intptr_t>(own));
        leave_to_the_device(argument, own, argument.is_handed_over ? sizeof own : size);
    }

    void leave_to_the_device(const Argument &argument, char *own, size_t size)
    {
        if (argument.way == Way::kOut) {
            later_.emplace_back(own, std::string(own, size));
            memset(own, 0, size);
        }
    }

    static constexpr intptr_t kWidth = 32;
    Filler filler_;
    const Function &function_;
    std::vector<std::pair<char *, std::string>> later_;
};

class DeviceTraceTest : public testing::Test {
  protected:
    DeviceTraceTest()
        : folder_(std::filesystem::temp_directory_path() /
                  ("device_trace_test." + std::to_string(getpid())))
    {
        std::filesystem::create_directories(folder_);
    }
    ~DeviceTraceTest() override { std::filesystem::remove_all(folder_); }

    std::string path(const char *name) const { return folder_ / name; }

    std::string traced() const
    {
        std::ostringstream text;
        text << std::ifstream(path("trace")).rdbuf();
        return text.str();
    }

    // The line of one call.
    std::string line_of(const Function &function, std::vector<intptr_t> &arguments,
                        const std::function<void(DeviceCall &)> &answer, bool show_secrets = false)
    {
        std::filesystem::remove(path("trace"));
        Device device;
        device.answer = answer;
        DeviceTrace trace(device, path("trace"), show_secrets);
        DeviceCall call = {.function = function, .arguments = arguments, .make = nullptr};
        trace.run(call);
        return traced();
    }

  private:
    const std::filesystem::path folder_;
};

void expect_in_order(const std::string &line, const std::vector<std::string> &pieces)
{
    size_t at = 0;
    for (const std::string &piece : pieces) {
        const size_t found = line.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece << " is not behind byte " << at << " of\n"
                                            << line;
        at = found + piece.size();
    }
}

TEST_F(DeviceTraceTest, ShowsEveryFieldOfEveryFunction)
{
    for (const bool show_secrets : {false, true}) {
        for (const Function &function : device_layout::kFunctions) {
            Made made(function, show_secrets);
            const std::string line = line_of(
                function, made.arguments, [&](DeviceCall &call) { made.answer(call); },
                show_secrets);
            EXPECT_TRUE(
                std::regex_match(line, std::regex(R"(\[\d+\] )" + std::string(function.name) +
                                                  R"(\([^\n]*\) = 0 in \d+ us\n)")))
                << line;
            expect_in_order(line, made.expected());
            EXPECT_THAT(line, Not(HasSubstr("RRR")));
            if (!show_secrets) {
                EXPECT_THAT(line, Not(HasSubstr("secret")));
            }
        }
    }
}

// Even if a failing function leaves garbage in what only a success fills.
TEST_F(DeviceTraceTest, ReadsNoResultsOfAFailedCall)
{
    for (const Function &function : device_layout::kFunctions) {
        if (!function.has_result) {
            continue;
        }
        Made made(function, false);
        const std::string line = line_of(function, made.arguments, [&](DeviceCall &call) {
            for (size_t at = 0; at < call.arguments.size(); ++at) {
                const Argument &argument = function.arguments[at];
                if (argument.way == Way::kOut && argument.kind == Kind::kRecord) {
                    memset(agent::address_of(call.arguments[at]), 0xA5, record_of(argument)->size);
                }
            }
            call.result = -2;
        });
        EXPECT_THAT(line, HasSubstr(") = -2 in "));
    }
}

TEST_F(DeviceTraceTest, MarksWhatAFailedCallDidNotFill)
{
    for (const Function &function : device_layout::kFunctions) {
        Made made(function, false);
        const std::string line =
            line_of(function, made.arguments, [](DeviceCall &call) { call.is_missing = true; });
        for (const Argument &argument : function.arguments) {
            const std::string unset = std::string(argument.name) + "=unset";
            EXPECT_EQ(line.find(unset) != std::string::npos, argument.way == Way::kOut) << line;
        }
        EXPECT_THAT(line, EndsWith(" us, the library has no such function\n"));
        EXPECT_THAT(line, HasSubstr(" = -1 in "));
    }
}

// A result such as "there is one" is not a failure.
TEST_F(DeviceTraceTest, KnowsTheResultsThatAreNotFailures)
{
    int32_t index = 0;
    std::vector<intptr_t> arguments = {reinterpret_cast<intptr_t>("A4:BB:6D:31:07:5E"),
                                       reinterpret_cast<intptr_t>(&index)};
    const Function &function = *device_layout::find("devapi_get_greennet_index_by_mac");
    EXPECT_THAT(line_of(function, arguments, [](DeviceCall &call) { call.result = 1; }),
                HasSubstr("(mac=\"A4:BB:6D:31:07:5E\", index=0) = 1 in "));
    EXPECT_THAT(line_of(function, arguments, [](DeviceCall &call) { call.result = -1; }),
                HasSubstr("index=unset) = -1 in "));
}

TEST_F(DeviceTraceTest, MasksSecretsWithinATextAndEscapesIt)
{
    std::vector<intptr_t> arguments = {
        reinterpret_cast<intptr_t>("{\"PWD\":\"zaun\",\n\"a\":\"\x1b\xff\"}")};
    const Function &relay = *device_layout::find("devapi_cmdstring_sendto_tslink");
    const auto succeed = [](DeviceCall &call) {
        call.result = 0;
    };
    EXPECT_THAT(line_of(relay, arguments, succeed),
                HasSubstr(R"((text="{\"PWD\":\"***\",\n\"a\":\"\x1b\xff\"}") = 0 in )"));
    EXPECT_THAT(line_of(relay, arguments, succeed, true), HasSubstr("zaun"));

    std::vector<intptr_t> url = {reinterpret_cast<intptr_t>("http://user:zaun@host/image?key=tor"),
                                 1};
    EXPECT_THAT(line_of(*device_layout::find("devapi_download_image"), url, succeed),
                HasSubstr("\"http://user:***@host/image?key=***\""));
}

TEST_F(DeviceTraceTest, AppendsToItsFile)
{
    std::ofstream(path("trace")) << "what was there\n";
    Device device;
    DeviceTrace trace(device, path("trace"), false);
    DeviceCall call = {
        .function = *device_layout::find("devapi_reboot"), .arguments = {}, .make = nullptr};
    trace.run(call);
    trace.run(call);
    trace.finish();
    EXPECT_TRUE(std::regex_match(
        traced(),
        std::regex("what was there\n(\\[\\d+\\] devapi_reboot\\(\\) = -1 in \\d+ us\n){2}")))
        << traced();
}

TEST_F(DeviceTraceTest, ReportsAnErrorOfItsFile)
{
    Device device;
    const std::string nowhere = path("nowhere/trace");
    try {
        const DeviceTrace trace(device, nowhere, false);
        FAIL();
    } catch (const agent::HostError &problem) {
        EXPECT_EQ(problem.what(), nowhere + ": No such file or directory");
        EXPECT_EQ(problem.status(), agent::kCannotLoad);
    }
}

TEST_F(DeviceTraceTest, DoesNotWaitForAReader)
{
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    const int reader = open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    signal(SIGPIPE, SIG_IGN); // as the agent does
    Device device;
    DeviceTrace trace(device, path("pipe"), false);
    DeviceCall call = {
        .function = *device_layout::find("devapi_reboot"), .arguments = {}, .make = nullptr};
    for (int times = 0; times < 100000; ++times) { // far more than the pipe and the buffer hold
        trace.run(call);
    }
    char line[64] = "";
    EXPECT_GT(read(reader, line, sizeof line - 1), 0);
    EXPECT_THAT(line, StartsWith("["));
    close(reader);
    trace.run(call);
}

} // namespace
