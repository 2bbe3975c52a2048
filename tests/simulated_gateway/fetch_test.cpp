// SPDX-License-Identifier: MIT
// Fetching images: addresses, and servers that behave correctly or misbehave.
#include "firmware_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FetchTest : public FirmwareTest {
  protected:
    int32_t fetch(const std::string &path) const
    {
        return devapi_download_image(server_.address(path).c_str(), 0);
    }
    std::string downloaded() const { return read(path("state.firmware/downloaded.image")); }
    size_t requests() const { return server_.requests().size(); }
    // What follows the path in the last request.
    std::string last_range() const
    {
        const std::string request = server_.requests().back();
        return request.substr(std::min(request.find(' '), request.size()));
    }
};

TEST_F(FetchTest, ByHttpFromAFileAndThroughARedirect)
{
    for (const std::string &address :
         {server_.address("new.image"), server_.address("new.image").replace(0, 4, "HTTP"),
          server_.address("redirect/new.image"), "file://" + path("new.image"),
          "file://localhost" + path("new.image")}) {
        std::filesystem::remove(path("state.firmware/downloaded.image"));
        EXPECT_EQ(devapi_download_image(address.c_str(), 0), 0) << address << ": " << reason();
        EXPECT_EQ(downloaded(), make_image()) << address;
    }
}

TEST_F(FetchTest, ByHttpsFromATrustedServer)
{
    const HttpServer secure(path(""), HttpServer::Protocol::kHttps);
    const std::string address = secure.address("new.image");
    EXPECT_THAT(refusal(address), HasSubstr("certificate"));
    EXPECT_TRUE(secure.requests().empty());
    set_limit("CA_FILE", secure.ca_file());
    ASSERT_EQ(reopen(options()), "");
    EXPECT_EQ(devapi_download_image(address.c_str(), 0), 0) << reason();
    EXPECT_EQ(downloaded(), make_image());
    set_limit("CA_FILE", path("none"));
    ASSERT_EQ(reopen(options()), "");
    EXPECT_THAT(refusal(address), HasSubstr(path("none")));
}

TEST_F(FetchTest, InvalidAddressesAreRefused)
{
    mkfifo(path("pipe").c_str(), 0600);
    const std::string bad_form = "the address is invalid: ";
    const std::string bad_scheme = bad_form + "its scheme is none of http, https, file";
    const struct {
        std::string address;
        std::string expected_error;
    } wrong_addresses[] = {
        {"", "the address is empty"},
        {"http://127.0.0.1/" + std::string(1 << 20, 'a'), "the address is longer than 2047 bytes"},
        {"http://127.0.0.1/a\nb", "the address contains control characters or is not UTF-8"},
        {"http://127.0.0.1/\xff", "the address contains control characters or is not UTF-8"},
        {"http://127.0.0.1/new image", bad_form},
        {"; rm -rf /", bad_form + "Bad scheme"},
        {"127.0.0.1/new.image", bad_form + "Bad scheme"},
        {"http://", bad_form + "No host part in the URL"},
        {"http://127.0.0.1:99999/",
         bad_form + "Port number was not a decimal number between 0 and 65535"},
        {"ftp://127.0.0.1/new.image", bad_scheme},
        {"gopher://127.0.0.1/new.image", bad_scheme},
        {"dict://127.0.0.1/d", bad_scheme},
        {"scp://127.0.0.1/new.image", bad_scheme},
        {"data:,new.image", bad_form},
        {"file://other-host/new.image", bad_form + "Bad file:// URL"},
        {"file://" + path("none"), bad_form + "no such file in the firmware folder"},
        {"file://" + path(""), bad_form + "no such file in the firmware folder"},
        {"file:///dev/zero", bad_form + "no such file in the firmware folder"},
        {"file://" + path("pipe"), bad_form + "no such file in the firmware folder"},
    };
    for (const auto &[address, expected_error] : wrong_addresses) {
        EXPECT_EQ(refusal(address).substr(0, expected_error.size()), expected_error);
    }
    EXPECT_EQ(fetch("new.image"), 0);
}

TEST_F(FetchTest, NothingInAnAddressReachesAShell)
{
    const std::string made = path("made");
    const std::vector<std::string> hostile = {"$(touch%20" + made + ")", "`touch%20" + made + "`",
                                              ";touch%20" + made + ";",  "|touch%20" + made,
                                              "&touch%20" + made + "&",  "'\"\\$HOME*?[a]~<>"};
    for (const std::string &words : hostile) {
        const std::string answer = refusal(server_.address("status/404?" + words));
        EXPECT_FALSE(answer.empty());
        refusal("file://" + path("") + words);
    }
    EXPECT_FALSE(std::filesystem::exists(made));
    EXPECT_EQ(server_.requests().front(), "/status/404?$(touch%20" + made + ")");
}

TEST_F(FetchTest, APasswordInAnAddressStaysOutOfTheTrace)
{
    std::string address = server_.address("new.image?at=@home");
    address.insert(std::string("http://").size(), "anna:geheim-77@");
    EXPECT_EQ(devapi_download_image(address.c_str(), 0), 0) << reason();
    EXPECT_THAT(read(path("trace")), Not(HasSubstr("geheim")));
    EXPECT_THAT(read(path("trace")), HasSubstr("http://anna:***@127.0.0.1:"));
    EXPECT_THAT(read(path("trace")), HasSubstr("?at=***"));
    ASSERT_EQ(reopen(options({.show_secrets = true})), "");
    EXPECT_EQ(devapi_download_image(address.c_str(), 0), 0);
    EXPECT_THAT(read(path("trace")), HasSubstr("anna:geheim-77@"));
}

TEST_F(FetchTest, SecretsStayOutOfTheTraceHoweverTheAddressIsWritten)
{
    const std::string host = server_.address("").substr(std::string("http://").size());
    const struct {
        std::string address;
        std::string shown;
    } addresses[] = {
        {"http:/anna:geheim@" + host + "status/404", "\"http://anna:***@" + host + "status/404\""},
        {"http:///anna:geheim@" + host + "status/404",
         "\"http://anna:***@" + host + "status/404\""},
        {"HTTP://:geheim@" + host + "status/404", "\"http://:***@" + host + "status/404\""},
        {"ftp://anna:geheim@" + host + "status/404", "\"ftp://anna:***@" + host + "status/404\""},
        {"http://" + host + "status/404?key=geheim&b=&geheim&c=geheim=geheim#geheim",
         "\"http://" + host + "status/404?key=***&b=***&***&c=***#***\""},
        {"http://" + host + "status/404?geheim", "\"http://" + host + "status/404?***\""},
        {"http://anna:geheim@" + host + "no image", "***"},
        {"http://anna:geheim@geheim@" + host, "***"},
        {"http:anna:geheim@" + host, "***"},
        {"anna:geheim@" + host, "***"},
        {"http://anna:geheim@" + host + std::string(3000, 'x'), "***"},
        {"", "\"\""},
    };
    for (const auto &[address, shown] : addresses) {
        refusal(address);
        EXPECT_EQ(devapi_get_hg_log(address.c_str(), "system", "3C6AD2104F20"), -1);
        const std::vector<std::string> traced = lines(path("trace"));
        for (const std::string &line : {traced.back(), traced[traced.size() - 2]}) {
            EXPECT_NE(line.find("(url=" + shown + ","), std::string::npos) << line;
        }
    }
    EXPECT_THAT(read(path("trace")), Not(HasSubstr("geheim")));
}

TEST_F(FetchTest, SecretsOfAnAddressAreNotKeptWithTheImage)
{
    std::string address = server_.address("cut/new.image?key=geheim");
    address.insert(std::string("http://").size(), "anna:geheim@");
    EXPECT_NE(refusal(address), "");
    EXPECT_TRUE(has_partial());
    const std::string origin = read(path("state.firmware/download.part.origin"));
    EXPECT_NE(origin, "");
    EXPECT_THAT(origin, Not(HasSubstr("geheim")));
    EXPECT_THAT(origin, Not(HasSubstr("http")));
    EXPECT_EQ(devapi_download_image(address.c_str(), 0), 0);
    EXPECT_EQ(last_range(), " bytes=50202-");
}

TEST_F(FetchTest, WithoutAFolderNoFileIsFetched)
{
    const Options without_folder = {.trace = path("trace")};
    ASSERT_EQ(reopen(without_folder), "");
    for (const std::string &file : {path("new.image"), path("none"), std::string("/etc/shadow")}) {
        EXPECT_EQ(refusal("file://" + file), "the address is invalid: file is for a gateway "
                                             "with a firmware folder");
    }
    setenv("SIMULATED_GATEWAY_FIRMWARE_FOLDER", path("").c_str(), 1);
    ASSERT_EQ(reopen(without_folder), "");
    EXPECT_EQ(devapi_download_image(("file://" + path("new.image")).c_str(), 0), 0);
}

TEST_F(FetchTest, AFileHasToBeInTheFolderAfterResolvingLinks)
{
    namespace fs = std::filesystem;
    fs::create_directories(path("images/deep"));
    fs::create_directory(path("images_of_others"));
    for (const char *name :
         {"images/own", "images/deep/own", "images_of_others/secret", "secret"}) {
        write(name, make_image());
    }
    fs::create_symlink("../own", path("images/deep/link_within"));
    fs::create_symlink(path("secret"), path("images/link_outside"));
    fs::create_symlink("..", path("images/folder_outside"));
    fs::create_symlink(path("images"), path("link_to_images"));
    fs::create_symlink("nowhere", path("images/link_to_nowhere"));
    ASSERT_EQ(reopen(options({.firmware_folder = path("link_to_images")})), "");
    for (const char *name : {"images/own", "images/deep/own", "images/deep/link_within",
                             "images/../images/own", "link_to_images/own", "images/%6fwn"}) {
        EXPECT_EQ(devapi_download_image(("file://" + path(name)).c_str(), 0), 0)
            << name << ": " << reason();
    }
    // Existing and missing files cannot be distinguished.
    for (const char *name :
         {"secret", "none", "images/link_outside", "images/folder_outside/secret",
          "images/../secret", "images/%2e%2e/secret", "images/link_to_nowhere",
          "images_of_others/secret", "images", "images/deep", "images/own/"}) {
        EXPECT_EQ(refusal("file://" + path(name)),
                  "the address is invalid: no such file in the firmware folder")
            << name;
    }
}

TEST_F(FetchTest, AnInvalidFolderIsAnError)
{
    const struct {
        std::string folder;
        std::string expected_error;
    } wrong_folders[] = {
        {path("none"), path("none") + ": No such file or directory"},
        {path("new.image"), path("new.image") + ": Not a directory"},
        {"/", "/: is the root of the file system"},
    };
    for (const auto &[folder, expected_error] : wrong_folders) {
        EXPECT_EQ(reopen(options({.firmware_folder = folder})), expected_error);
    }
}

TEST_F(FetchTest, AnUnsuccessfulAnswerIsAFailure)
{
    for (const int status : {204, 304, 401, 403, 404, 500, 503}) {
        EXPECT_EQ(refusal(server_.address("status/" + std::to_string(status))),
                  "the server answers with HTTP status " + std::to_string(status));
    }
    EXPECT_EQ(refusal(server_.address("no/such/file")), "the server answers with HTTP status 404");
}

TEST_F(FetchTest, RedirectsEndAndLeadToServersOnly)
{
    EXPECT_EQ(refusal(server_.address("redirect-loop")), "Maximum (5) redirects followed");
    EXPECT_EQ(requests(), 6u);
    for (const std::string &to :
         {"file%3a%2f%2f" + path("new.image"), std::string("ftp%3a%2f%2f127.0.0.1%2fnew.image")}) {
        std::string escaped;
        for (const char letter : to) {
            escaped += letter == '/' ? "%2f" : std::string(1, letter);
        }
        EXPECT_THAT(refusal(server_.address("redirect-to/" + escaped)), HasSubstr("not supported"))
            << reason();
    }
    EXPECT_FALSE(std::filesystem::exists(path("state.firmware/downloaded.image")));
}

TEST_F(FetchTest, AnUnreachableServerIsAFailure)
{
    const int taken = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ASSERT_EQ(bind(taken, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(getsockname(taken, reinterpret_cast<sockaddr *>(&address), &size), 0);
    const std::string host = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    EXPECT_THAT(refusal("http://" + host + "/new.image"), HasSubstr("Failed to connect"))
        << reason();

    // One that accepts the connection and sends nothing: the TLS handshake times out.
    ASSERT_EQ(listen(taken, 1), 0);
    set_limit("CONNECT_TIMEOUT", "1");
    ASSERT_EQ(reopen(options()), "");
    EXPECT_THAT(refusal("https://" + host + "/new.image"), HasSubstr("timeout")) << reason();
    ::close(taken);
}

TEST_F(FetchTest, AStalledDownloadIsGivenUp)
{
    set_limit("STALL_TIMEOUT", "1");
    ASSERT_EQ(reopen(options()), "");
    for (const char *behaviour : {"hang", "hold", "drip"}) {
        const std::string address = server_.address(behaviour + std::string("/new.image"));
        EXPECT_THAT(refusal(address), HasSubstr("Operation too slow"));
    }
    server_.release();
    EXPECT_EQ(fetch("hold/new.image"), 0);
}

TEST_F(FetchTest, ABrokenDownloadResumesWhereItEnded)
{
    EXPECT_NE(refusal(server_.address("cut/new.image")), "");
    EXPECT_TRUE(has_partial());
    ASSERT_EQ(reopen(options()), "");
    EXPECT_EQ(fetch("cut/new.image"), 0);
    EXPECT_EQ(last_range(), " bytes=50202-");
    EXPECT_EQ(requests(), 2u);
    EXPECT_EQ(downloaded(), make_image());
    EXPECT_FALSE(has_partial());
}

TEST_F(FetchTest, ABrokenDownloadNeedsATagOrADateToResume)
{
    EXPECT_NE(refusal(server_.address("cut/no-etag/last-modified/new.image")), "");
    EXPECT_EQ(fetch("cut/no-etag/last-modified/new.image"), 0);
    EXPECT_EQ(last_range(), " bytes=50202-");
    EXPECT_EQ(downloaded(), make_image());

    EXPECT_NE(refusal(server_.address("cut-once/no-etag/new.image")), "");
    EXPECT_EQ(fetch("cut-once/no-etag/new.image"), 0);
    EXPECT_EQ(last_range(), "");
}

TEST_F(FetchTest, ANewAddressStartsAgain)
{
    EXPECT_NE(refusal(server_.address("cut/new.image")), "");
    EXPECT_EQ(fetch("new.image"), 0);
    EXPECT_EQ(last_range(), "");
    EXPECT_EQ(downloaded(), make_image());
}

// Each with a server whose file has changed when the download resumes.
TEST_F(FetchTest, AChangedImageStartsAgain)
{
    const std::string changed = make_image({.version = "V4.0.0", .payload_size = 120'000});
    for (const std::string behaviour :
         {"cut-once/", "cut-once/ignore-if-range/", "cut-once/no-range/",
          "cut-once/wrong-range/ignore-if-range/"}) {
        write("new.image", make_image());
        EXPECT_NE(refusal(server_.address(behaviour + "new.image")), "");
        EXPECT_TRUE(has_partial());
        write("new.image", changed);
        EXPECT_EQ(fetch(behaviour + "new.image"), 0) << behaviour << reason();
        EXPECT_EQ(downloaded(), changed) << behaviour;
    }
}

// Each attempt alone would be in time.
TEST_F(FetchTest, ResumingAndStartingAgainShareOneDeadline)
{
    const std::string address =
        server_.address("cut-once/wrong-range/ignore-if-range/late/new.image");
    EXPECT_NE(refusal(address), "");
    EXPECT_TRUE(has_partial());
    set_limit("TRANSFER_TIMEOUT", "3");
    ASSERT_EQ(reopen(options()), "");
    EXPECT_THAT(refusal(address), HasSubstr("timed out"));
}

TEST_F(FetchTest, AServerWithoutRangesSendsTheWholeImage)
{
    for (const std::string behaviour : {"no-range/", "wrong-range/"}) {
        EXPECT_NE(refusal(server_.address("cut-once/" + behaviour + "new.image")), "");
        EXPECT_EQ(fetch("cut-once/" + behaviour + "new.image"), 0) << behaviour << reason();
        EXPECT_EQ(downloaded(), make_image());
    }
}

TEST_F(FetchTest, AShorterImageStartsAgain)
{
    EXPECT_NE(refusal(server_.address("cut-once/ignore-if-range/new.image")), "");
    const std::string shorter = make_image({.payload_size = 1000});
    write("new.image", shorter);
    EXPECT_EQ(fetch("cut-once/ignore-if-range/new.image"), 0);
    EXPECT_EQ(requests(), 3u); // the second is answered with 416
    EXPECT_EQ(downloaded(), shorter);
}

TEST_F(FetchTest, ALengthOtherThanAnnouncedIsAFailure)
{
    EXPECT_THAT(refusal(server_.address("less/new.image")), HasSubstr("1000"));
    // All bytes are there already and the server has nothing to add: the download starts again.
    EXPECT_NE(refusal(server_.address("less/new.image")), "");
    EXPECT_EQ(last_range(), "");
    EXPECT_EQ(refusal(server_.address("more/new.image")),
              "the image ends after 50202 of 100404 bytes");
    EXPECT_FALSE(has_partial());
    EXPECT_EQ(fetch("new.image"), 0);
}

TEST_F(FetchTest, ThePartialFileOfADownloadIsNotTrusted)
{
    EXPECT_NE(refusal(server_.address("cut/new.image")), "");
    std::string part = read(path("state.firmware/download.part"));
    part[1000] = static_cast<char>(~part[1000]);
    write("state.firmware/download.part", part);
    EXPECT_EQ(refusal(server_.address("cut/new.image")),
              "the image is damaged: its SHA-256 is not the one in its header");
    EXPECT_FALSE(has_partial());

    const auto spoil = [&](const std::string &name, const std::string &text) {
        refusal(server_.address("cut/new.image"));
        write("state.firmware/" + name, text);
        refusal(server_.address("cut/new.image"));
        EXPECT_EQ(last_range(), "") << name << text;
        std::filesystem::remove(path("state.firmware/download.part"));
    };
    spoil("download.part", "something else");
    spoil("download.part", make_image() + "more");
    spoil("download.part.origin", "");
    spoil("download.part.origin", server_.address("cut/new.image") + "\n\"tag\"");
    spoil("download.part.origin", "something else");
}

TEST_F(FetchTest, InvalidLimitsAreErrors)
{
    const struct {
        const char *name;
        const char *value;
        const char *expected_error;
    } wrong_limits[] = {
        {"LARGEST_IMAGE", "0", "number of bytes from 1 to 2^40"},
        {"LARGEST_IMAGE", "64M", "number of bytes from 1 to 2^40"},
        {"LARGEST_IMAGE", "99999999999999999999", "number of bytes from 1 to 2^40"},
        {"CONNECT_TIMEOUT", "0", "number of seconds from 1 to 86400"},
        {"CONNECT_TIMEOUT", "1.5", "number of seconds from 1 to 86400"},
        {"STALL_TIMEOUT", "-1", "number of seconds from 1 to 86400"},
        {"STALL_TIMEOUT", "86401", "number of seconds from 1 to 86400"},
        {"TRANSFER_TIMEOUT", "0", "number of seconds from 1 to 86400"},
    };
    for (const auto &[name, value, expected_error] : wrong_limits) {
        set_limit(name, value);
        EXPECT_EQ(reopen(options()), std::string("SIMULATED_GATEWAY_") + name + ": \"" + value +
                                         "\" is no " + expected_error);
        unsetenv((std::string("SIMULATED_GATEWAY_") + name).c_str());
    }
}

} // namespace
