// SPDX-License-Identifier: MIT
// Fuzzes what the service reads over HTTP and WebSocket: the input is what clients send, in pieces
// (pieces.h). Each piece arrives at once, when everything before it has been processed.
//
//   @              bytes of the connection
//   @message       a text message of a WebSocket
//   @connect       another connection, to which the following pieces belong
//   @hold, @go     from now on the worker keeps its answers, or no longer does
//
// The secrets are known to the inputs: 64 times "01" are the token of the console, "02" and "03"
// the cookies of its owner and of a user who may only ask.
//
// Each response has to be complete, each answer a JSON object on one line, and no request may get a
// second answer or reach the worker twice. Without a secret nothing reaches it. What is served is
// sent once more as if a page of another site had sent it, or to another address, and has to be
// refused.
#include "backend.h"
#include "files.h"
#include "io/text.h"
#include "pieces.h"
#include "request.h"
#include "service/ways_in/http/connection.h"
#include "service/ways_in/http/server.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <list>

using namespace fuzz;
using namespace agent::service;

namespace {

constexpr char kAddress[] = "127.0.0.1:8080";
constexpr size_t kMostWritten = 1000; // at once, so that responses are written in parts
constexpr char kPolicy[] = R"([roles.guest]
members = ["http-user:alice"]
allow = ["effect:none", "event:*"]
)";

unsigned char secrets_made;

std::string secret(char digit)
{
    std::string text;
    for (int count = 0; count < 32; ++count) {
        text += '0';
        text += digit;
    }
    return text;
}

const std::string kToken = secret('1');
const std::string kOwnerCookie = secret('2');
const std::string kUserCookie = secret('3');

size_t count_of(std::string_view text, std::string_view part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

const Folder &uploads()
{
    static const Folder only("fuzz_http");
    return only;
}

// The client's end of a connection, without a socket.
class ClientStream : public HttpStream {
  public:
    explicit ClientStream(boost::asio::io_context &loop)
        : HttpStream(loop, boost::asio::ip::tcp::socket(loop))
    {
    }

    void read_some(boost::asio::mutable_buffer buffer, Done done) override
    {
        if (done_) {
            give_up("two reads at a time");
        }
        buffer_ = buffer;
        done_ = std::move(done);
        deliver();
    }

    void write_some(boost::asio::const_buffer buffer, Done done) override
    {
        if (has_ended_) {
            give_up("output after its end");
        }
        const size_t count = std::min(buffer.size(), kMostWritten);
        output_.append(static_cast<const char *>(buffer.data()), count);
        boost::asio::post(loop_, [done = std::move(done), count] { done({}, count); });
    }

    void end_output() override { has_ended_ = true; }

    void receive(std::string_view bytes)
    {
        input_ += bytes;
        deliver();
    }

    // The client has gone.
    void leave()
    {
        is_gone_ = true;
        deliver();
    }

    // Releases what waits for input for ever.
    void drop() { done_ = nullptr; }

    bool is_read() const { return done_ != nullptr; }
    const std::string &output() const { return output_; }

  private:
    void deliver()
    {
        if (!done_ || (input_.empty() && !is_gone_)) {
            return;
        }
        const size_t count = std::min(buffer_.size(), input_.size());
        memcpy(buffer_.data(), input_.data(), count);
        input_.erase(0, count);
        boost::system::error_code problem;
        if (count == 0) {
            problem = boost::asio::error::eof;
        }
        boost::asio::post(loop_, [done = std::exchange(done_, nullptr), problem, count] {
            done(problem, count);
        });
    }

    std::string input_;
    std::string output_;
    boost::asio::mutable_buffer buffer_;
    Done done_;
    bool is_gone_ = false;
    bool has_ended_ = false;
};

std::string frame_of(std::string_view text)
{
    constexpr char kFinalText = '\x81';
    constexpr size_t kShort = 126;
    std::string frame(1, kFinalText);
    if (text.size() < kShort) {
        frame += static_cast<char>(0x80 | text.size());
    } else {
        frame += '\xfe';
        frame += static_cast<char>(text.size() >> 8U);
        frame += static_cast<char>(text.size());
    }
    frame.append(4, '\0'); // a mask that changes nothing
    return frame.append(text);
}

// ---- What the service sends ---------------------------------------------------------------------

// The messages of a WebSocket.
struct Messages {
    size_t answers = 0;
    bool is_closed = false;
};

Messages check_messages(std::string_view bytes)
{
    Messages messages;
    std::string message;
    while (!bytes.empty()) {
        const auto at = [&](size_t place) {
            if (place >= bytes.size()) {
                give_up("half a frame", bytes);
            }
            return static_cast<unsigned char>(bytes[place]);
        };
        const unsigned kind = at(0) & 0x0fU;
        const bool is_final = (at(0) & 0x80U) != 0;
        size_t size = at(1);
        size_t begin = 2;
        if (size >= 126) { // larger than 126 means a mask, or more than is ever sent
            size = at(2) * 256U + at(3);
            begin = 4;
        }
        if (at(1) > 126 || begin + size > bytes.size() || messages.is_closed) {
            give_up("a frame that may not be", bytes);
        }
        const std::string_view part = bytes.substr(begin, size);
        bytes.remove_prefix(begin + size);
        if (kind <= 1) {
            message += part;
            if (is_final) {
                check_object(message);
                messages.answers += message.starts_with(R"({"id":)") ? 1 : 0;
                message.clear();
            }
        }
        messages.is_closed = kind == 8;
    }
    return messages;
}

struct Output {
    size_t responses = 0;
    bool is_served = false; // at least one request
    bool is_logged_in = false;
    size_t images = 0;
    std::optional<Messages> messages;
};

std::string_view field_of(std::string_view head, std::string_view name)
{
    const size_t at = head.find("\r\n" + std::string(name) + ": ");
    if (at == std::string_view::npos) {
        return {};
    }
    head.remove_prefix(at + name.size() + 4);
    return head.substr(0, head.find("\r\n"));
}

// Whether a WebSocket follows one of the responses, each of which has a body of the length that it
// names.
bool is_upgraded(std::string_view bytes)
{
    size_t end = bytes.find("\r\n\r\n");
    while (end != std::string_view::npos && !bytes.starts_with("HTTP/1.1 101 ")) {
        const std::string_view length = field_of(bytes.substr(0, end + 2), "Content-Length");
        size_t size = 0;
        std::from_chars(length.data(), length.data() + length.size(), size);
        bytes.remove_prefix(std::min(end + 4 + size, bytes.size()));
        end = bytes.find("\r\n\r\n");
    }
    return end != std::string_view::npos;
}

Output check_output(std::string_view bytes)
{
    constexpr size_t kMostParsed = 65536; // the description of the protocol is always the same
    Output output;
    while (!bytes.empty()) {
        const size_t end = bytes.find("\r\n\r\n");
        int status = 0;
        if (end == std::string_view::npos || end < 12 || !bytes.starts_with("HTTP/1.") ||
            std::from_chars(&bytes[9], &bytes[12], status).ptr != &bytes[12]) {
            give_up("no response", bytes);
        }
        const std::string_view head = bytes.substr(0, end + 2);
        bytes.remove_prefix(end + 4);
        output.is_served = output.is_served || (status >= 101 && status < 400);
        if (status == 100) {
            continue;
        }
        ++output.responses;
        if (status == 101) {
            output.messages = check_messages(bytes);
            return output;
        }
        const bool is_of_beast = field_of(head, "Server").starts_with("Boost.Beast");
        if (!is_of_beast && field_of(head, "X-Content-Type-Options") != "nosniff") {
            give_up("a response without the fields of all", head);
        }
        const std::string_view cookie = field_of(head, "Set-Cookie");
        if (!cookie.empty() &&
            cookie.find("; HttpOnly; SameSite=Strict") == std::string_view::npos) {
            give_up("a cookie for scripts and other sites", head);
        }
        output.is_logged_in =
            output.is_logged_in || (!cookie.empty() && cookie.find("=;") == std::string_view::npos);
        if (field_of(head, "Content-Type") == "text/event-stream") {
            return output; // up to its end
        }
        const std::string_view length = field_of(head, "Content-Length");
        size_t size = 0;
        std::from_chars(length.data(), length.data() + length.size(), size);
        if (length.empty() != (status == 204 || status == 304) || size > bytes.size()) {
            give_up("a body without its length, or the other way round", head);
        }
        const std::string_view body = bytes.substr(0, size);
        bytes.remove_prefix(size);
        if (field_of(head, "Content-Type") == "application/json" && size < kMostParsed &&
            field_of(head, "Content-Encoding").empty()) {
            check_object(body);
            output.images += body.find(R"("sha256":)") != std::string_view::npos ? 1 : 0;
        }
    }
    return output;
}

// ---- Clients ------------------------------------------------------------------------------------

struct Connection {
    std::shared_ptr<ClientStream> stream;
    std::string sent; // bytes
    size_t messages = 0;
    bool is_web_socket = false;
    bool has_frames = false; // of its own making

    bool has_sent(std::string_view text) const { return sent.find(text) != std::string::npos; }
};

class Clients {
  public:
    // address: at which the connections arrive.
    explicit Clients(const std::string &address) : local_(ListenAddress::parse(address))
    {
        secrets_made = 0;
        server_.emplace(backend_.loop(), backend_.gate(), kAddress);
        HttpOptions options;
        options.folder = "/nonexistent"; // no console
        options.uploads = uploads().path();
        options.request_time = options.idle_time = std::chrono::hours(1000);
        server_->set_options(options);
        if (server_->log_in(server_->token_holder()) != kOwnerCookie ||
            server_->log_in(HttpServer::identity_of("http-user:alice", false)) != kUserCookie) {
            give_up("the secrets are others");
        }
    }

    ~Clients()
    {
        server_.reset();
        for (const Connection &connection : connections_) {
            connection.stream->drop();
        }
    }
    Clients(const Clients &) = delete;
    Clients &operator=(const Clients &) = delete;

    Connection &connect()
    {
        Connection &connection = connections_.emplace_back();
        connection.stream = std::make_shared<ClientStream>(backend_.loop());
        const auto peer =
            std::make_shared<HttpConnection>(*server_, connection.stream, local_, "192.0.2.1");
        server_->add(peer);
        peer->start();
        return connection;
    }

    void send(Connection &connection, std::string_view bytes)
    {
        connection.has_frames =
            connection.has_frames || (connection.is_web_socket && !bytes.empty());
        connection.sent += bytes;
        connection.stream->receive(bytes);
        settle(connection);
    }

    void send_message(Connection &connection, std::string_view text)
    {
        connection.messages += connection.is_web_socket ? 1 : 0;
        connection.stream->receive(frame_of(text));
        settle(connection);
    }

    void take(const std::vector<Piece> &pieces)
    {
        Connection *connection = &connect();
        for (const Piece &piece : pieces) {
            if (piece.word == "message") {
                send_message(*connection, piece.text);
                continue;
            }
            if (piece.word == "connect") {
                connection = &connect();
            } else if (piece.word == "hold" || piece.word == "go") {
                backend_.hold(piece.word == "hold");
            }
            send(*connection, piece.text);
        }
        backend_.hold(false);
        backend_.settle();
    }

    // Ends all connections, and checks what they have got.
    void end()
    {
        for (Connection &connection : connections_) {
            is_read_.push_back(connection.stream->is_read());
            connection.stream->leave();
        }
        backend_.settle();
        auto is_read = is_read_.begin();
        for (const Connection &connection : connections_) {
            check(connection, *is_read++);
        }
        check_given();
    }

    bool has_served() const { return has_served_ || !backend_.given().empty(); }
    bool has_logged_in() const { return has_logged_in_; }
    size_t images() const { return images_; }
    const Backend &backend() const { return backend_; }
    const std::list<Connection> &connections() const { return connections_; }

  private:
    void settle(Connection &connection)
    {
        backend_.settle();
        // A response to HEAD has no body.
        connection.is_web_socket =
            connection.is_web_socket || is_upgraded(connection.stream->output()) ||
            connection.stream->output().find("\nHTTP/1.1 101 ") != std::string::npos;
    }

    void check(const Connection &connection, bool is_read)
    {
        if (connection.has_sent("HEAD")) { // whose responses have no body
            ++images_;                     // perhaps
            return;
        }
        const Output output = check_output(connection.stream->output());
        has_served_ = has_served_ || output.is_served;
        has_logged_in_ = has_logged_in_ || output.is_logged_in;
        images_ += output.images;
        // A malformed request may lack the version; after it nothing more is read.
        if (output.responses > count_of(connection.sent, "HTTP/1.") + 1) {
            give_up("more responses than requests", connection.stream->output());
        }
        if (output.messages && !connection.has_frames) {
            const bool is_open = is_read && !output.messages->is_closed;
            if (output.messages->answers > connection.messages ||
                (is_open && output.messages->answers < connection.messages)) {
                give_up("a message has no answer, or two", connection.stream->output());
            }
        }
    }

    void check_given() const
    {
        size_t most = 0;
        bool has_frames = false;
        bool is_owner = false;
        bool is_user = false;
        for (const Connection &connection : connections_) {
            most += count_of(connection.sent, "POST ") + connection.messages;
            has_frames = has_frames || connection.has_frames;
            is_owner = is_owner || connection.has_sent(kToken) || connection.has_sent(kOwnerCookie);
            is_user = is_user || connection.has_sent(kUserCookie);
        }
        const std::vector<Given> &given = backend_.given();
        if (!has_frames && given.size() > most) {
            give_up("a request has reached the worker twice", given.back().line);
        }
        if (!is_owner && !is_user && !given.empty()) {
            give_up("a request without a login has reached the worker", given.back().line);
        }
        if (!is_owner) {
            backend_.check_only_queries();
        }
    }

    Backend backend_{kPolicy};
    const ListenAddress local_;
    std::optional<HttpServer> server_;
    std::list<Connection> connections_;
    std::vector<bool> is_read_; // whether they were open before the clients left
    bool has_served_ = false;
    bool has_logged_in_ = false;
    size_t images_ = 0;
};

// The requests with a field in front of each Host: every request that is served has one of these.
std::string with_field(std::string_view requests, std::string_view field)
{
    constexpr std::string_view kHost = "\nhost:";
    const std::string lower = agent::lower_case(requests);
    std::string changed;
    size_t begin = 0;
    for (size_t at = lower.find(kHost); at != std::string::npos; at = lower.find(kHost, at + 1)) {
        changed += requests.substr(begin, at + 1 - begin);
        changed.append(field).append("\r\n");
        begin = at + 1;
    }
    return changed.append(requests.substr(begin));
}

// Sends what was served as somebody else would. Nothing of it may have an effect.
void check_foreign(const std::list<Connection> &served, size_t variant)
{
    constexpr char kElsewhere[] = "192.0.2.7:9999";
    const bool is_elsewhere = variant % 3 == 2;
    Clients clients(is_elsewhere ? kElsewhere : kAddress);
    for (const Connection &connection : served) {
        if (is_elsewhere && connection.has_sent("9999")) {
            return;
        }
        clients.send(clients.connect(),
                     variant % 3 == 0   ? with_field(connection.sent, "Origin: http://site.example")
                     : variant % 3 == 1 ? with_field(connection.sent, "Sec-Fetch-Site: cross-site")
                                        : connection.sent);
    }
    clients.end();
    if (!clients.backend().given().empty() || clients.has_logged_in()) {
        give_up("what is not meant for this server has an effect");
    }
    // The page itself may be linked to.
    if (variant % 3 != 1 && clients.has_served()) {
        give_up("what is not meant for this server is served");
    }
    uploads().clear();
}

// ---- Changes ------------------------------------------------------------------------------------

constexpr const char *kLines[] = {
    "Host: 127.0.0.1:8080",
    "Host: localhost:8080",
    "Origin: http://127.0.0.1:8080",
    "Origin: null",
    "Sec-Fetch-Site: same-origin",
    "Sec-Fetch-Site: none",
    "Cookie: hgagent-8080=0303030303030303030303030303030303030303030303030303030303030303",
    "Cookie: a=b; hgagent-8080=0202020202020202020202020202020202020202020202020202020202020202",
    "Authorization: Bearer 0101010101010101010101010101010101010101010101010101010101010101",
    "Transfer-Encoding: chunked",
    "Content-Length: 2",
    "Expect: 100-continue",
    "Connection: close",
    "Connection: Upgrade",
    "Upgrade: websocket",
    "Idempotency-Key: a",
    "If-None-Match: *",
    "Accept-Encoding: gzip",
    "Sec-WebSocket-Version: 13",
    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==",
    "Sec-WebSocket-Extensions: permessage-deflate",
};

constexpr const char *kWords[] = {"", "message", "connect", "hold", "go"};

// The command in the path.
std::string command_in(const std::string &text)
{
    constexpr std::string_view kPath = "/api/command/";
    const size_t at = text.find(kPath);
    if (at == std::string::npos) {
        return "";
    }
    const size_t begin = at + kPath.size();
    return text.substr(begin, text.find_first_of(" ?\r", begin) - begin);
}

void correct_length(std::string &request)
{
    constexpr std::string_view kLength = "Content-Length: ";
    const size_t body = request.find("\r\n\r\n");
    const size_t at = request.find(kLength);
    if (body != std::string::npos && at < body) {
        const size_t begin = at + kLength.size();
        const std::string size = std::to_string(request.size() - body - 4);
        request.replace(begin, request.find("\r\n", begin) - begin, size);
    }
}

void change_piece(Piece &piece, Mutator &mutator)
{
    const size_t line = piece.text.find("\r\n");
    switch (mutator.below(4)) {
    case 0:
        piece.word = kWords[mutator.below(std::size(kWords))];
        break;
    case 1:
        if (line != std::string::npos) {
            piece.text.insert(line + 2,
                              std::string(kLines[mutator.below(std::size(kLines))]) + "\r\n");
        }
        break;
    default:
        if (change_json(piece.text, command_in(piece.text), mutator)) {
            correct_length(piece.text);
        } else {
            piece.text = mutator.changed_bytes(piece.text, piece.text.size() + 64);
        }
        break;
    }
}

} // namespace

extern "C" ssize_t __wrap_getrandom(void *bytes, size_t size, unsigned)
{
    memset(bytes, ++secrets_made, size);
    return static_cast<ssize_t>(size);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    keep_error_output();
    uploads();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Clients clients(kAddress);
    clients.take(pieces_of(text_of(data, size)));
    clients.end();
    const size_t images = uploads().clear();
    if (images > 1 || (images == 1 && clients.images() == 0)) {
        give_up("an image that is not complete is kept");
    }
    if (clients.has_served()) {
        check_foreign(clients.connections(), size);
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t room, unsigned seed)
{
    Mutator mutator(seed);
    std::vector<Piece> pieces = pieces_of(text_of(data, size));
    if (pieces.empty() || mutator.one_in(3)) {
        return LLVMFuzzerMutate(data, size, room);
    }
    if (mutator.one_in(6)) {
        change_order(pieces, mutator);
    } else {
        change_piece(pieces[mutator.below(pieces.size())], mutator);
    }
    return write_out(fuzz::text_of(pieces), data, size, room);
}
