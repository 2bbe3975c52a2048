#include "core/device_call.h"

#include "core/control.h"
#include "core/gateway.h"
#include "io/web_transfer.h"

#include <algorithm>
#include <charconv>

namespace simulated_gateway {
namespace {

// An address without the secrets that may stand in it: http://user:***@host/path?key=***.
std::string shown_address(const void *value, bool show_secrets)
{
    const std::string address = static_cast<const char *>(value);
    if (show_secrets || address.empty()) {
        return in_quotes(address);
    }
    try {
        return in_quotes(WebAddress(address).masked());
    } catch (const Error &) {
        return "***"; // where the password stands in it nobody can tell
    }
}

} // namespace

void RecordText::add(const char *name, const std::string &value)
{
    if (!fields_.empty()) {
        fields_ += ", ";
    }
    fields_ += std::string(name) + "=" + value;
}

// The callers speak C: no exception may reach them, and out of memory is a failed call.
int32_t query(const char *function, std::initializer_list<Argument> arguments,
              const std::function<int32_t(const State &)> &body)
try {
    const std::shared_ptr<Gateway> gateway = current_gateway();
    return gateway ? gateway->query(function, arguments, body) : -1;
} catch (const std::exception &) {
    return -1;
}

int32_t setting(const char *function, std::initializer_list<Argument> arguments,
                const std::function<int32_t(State &)> &body)
try {
    const std::shared_ptr<Gateway> gateway = current_gateway();
    return gateway ? gateway->setting(function, arguments, body) : -1;
} catch (const std::exception &) {
    return -1;
}

int32_t long_work(const char *function, std::initializer_list<Argument> arguments,
                  const std::function<int32_t(Gateway &)> &body)
try {
    const std::shared_ptr<Gateway> gateway = current_gateway();
    return gateway ? gateway->long_work(function, arguments, body) : -1;
} catch (const std::exception &) {
    return -1;
}

Argument reply_text(const char *name, const char *text)
{
    return {name, text, true, [](const void *value, bool) {
                return in_quotes(static_cast<const char *>(value));
            }};
}

Argument request_text(const char *name, const char *text)
{
    Argument argument = reply_text(name, text);
    argument.is_reply = false;
    return argument;
}

Argument request_text_or_null(const char *name, const char *const &text)
{
    return {name, &text, false, [](const void *value, bool) {
                const char *shown = *static_cast<const char *const *>(value);
                return shown != nullptr ? in_quotes(shown) : "null";
            }};
}

Argument request_address(const char *name, const char *address)
{
    return {name, address, false, shown_address};
}

Argument reply_number(const char *name, const int32_t *number)
{
    return {name, number, true, shown_number<int32_t>};
}

void refuse_for(const char *name, const std::string &complaint)
{
    if (!complaint.empty()) {
        throw Error(std::string(name) + " " + complaint);
    }
}

bool flag_of(const char *name, const std::string &text)
{
    refuse_for(name, complaint(text, one_of("0", "1")));
    return text == "1";
}

int64_t number_of(const char *name, const std::string &text)
{
    int64_t number = 0;
    const char *end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || rest != end) {
        throw Error(std::string(name) + " is no number");
    }
    return number;
}

void put_text(std::span<char> field, const std::string &text)
{
    const std::string &shown = text.empty() ? kNoValue : text;
    std::string_view fitting = shown;
    if (fitting.size() >= field.size()) {
        fitting = whole_letters(fitting.substr(0, field.size() - 1));
    }
    std::ranges::copy(fitting, field.begin());
    field[fitting.size()] = '\0';
}

} // namespace simulated_gateway
