// SPDX-License-Identifier: MIT
#include "core/arguments.h"

#include "firmware/web_transfer.h"

#include <atomic>

namespace simulated_gateway {
namespace {

// An address without the secrets that it may contain: http://user:***@host/path?key=***.
std::string shown_address(const void *value, bool show_secrets)
{
    const std::string address = static_cast<const char *>(value);
    if (show_secrets || address.empty()) {
        return in_quotes(address);
    }
    try {
        return in_quotes(WebAddress(address).masked());
    } catch (const Error &) {
        return "***"; // cannot tell where a password would be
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

void spoil_text(char *text, size_t width)
{
    for (size_t at = 0; at < width; ++at) {
        text[at] = static_cast<char>(random_number() % 255 + 1);
    }
}

int32_t random_number()
{
    static std::atomic<uint32_t> last = 1; // the numbers need not be unpredictable
    last = last * 1664525 + 1013904223;
    return static_cast<int32_t>(last >> 8 & 0xffff);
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
    Argument argument = {name, number, true, shown_number<int32_t>};
    argument.spoil = [](const void *value) {
        *static_cast<int32_t *>(const_cast<void *>(value)) = random_number();
    };
    return argument;
}

} // namespace simulated_gateway
