// SPDX-License-Identifier: MIT
// hg-mkimage as a user runs it.
#include "firmware_fixture.h"

#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace {

class MkimageTest : public FirmwareTest {
  protected:
    void SetUp() override {} // It needs no gateway.

    struct Outcome {
        int exit_status;
        std::string output;
        std::string error;
    };
    Outcome run(std::vector<std::string> words) const
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        constexpr int flags = O_WRONLY | O_CREAT | O_TRUNC;
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, path("out").c_str(), flags, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, path("err").c_str(), flags, 0600);
        std::vector<char *> argv = {const_cast<char *>(MKIMAGE)};
        for (std::string &word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        pid_t process = 0;
        EXPECT_EQ(posix_spawn(&process, MKIMAGE, &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(process, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(path("out")), read(path("err"))};
    }
    Outcome make(std::vector<std::string> words) const
    {
        const std::vector<std::string> usual = {"--product", "HGU-AX3000", "--version", "V3.2.0"};
        words.insert(words.begin(), usual.begin(), usual.end());
        return run(words);
    }
};

TEST_F(MkimageTest, MakesTheImageOfAPayload)
{
    const std::string image = make_image();
    write("payload", image.substr(404));
    const Outcome made =
        make({"--date", "2026-02-01", "--payload", path("payload"), path("image")});
    EXPECT_EQ(made.exit_status, 0) << made.error;
    EXPECT_EQ(made.output + made.error, "");
    EXPECT_EQ(read(path("image")), image);
}

TEST_F(MkimageTest, GeneratesAReproduciblePayload)
{
    for (const char *name : {"one", "two"}) {
        EXPECT_EQ(make({"--size", "70000", path(name)}).exit_status, 0);
    }
    EXPECT_EQ(read(path("one")).size(), 70000u + 404);
    EXPECT_EQ(read(path("one")), read(path("two")));
    EXPECT_EQ(run({"--product", "HGU-AX3000", "--version", "V4", path("other")}).exit_status, 0);
    EXPECT_EQ(read(path("other")).size(), (1u << 20) + 404);
    EXPECT_NE(read(path("other")).substr(404, 1000), read(path("one")).substr(404, 1000));
}

TEST_F(MkimageTest, ShowsAValidImage)
{
    write("image", make_image());
    const Outcome shown = run({"--show", path("image")});
    EXPECT_EQ(shown.exit_status, 0);
    const std::string start = "product: HGU-AX3000\nversion: V3.2.0\ndate: 2026-02-01\n"
                              "payload: 100000 bytes\nSHA-256: ";
    const std::string end = "\nsignature: none\n";
    EXPECT_EQ(shown.output.substr(0, start.size()), start);
    EXPECT_EQ(shown.output.size(), start.size() + 64 + end.size());
    EXPECT_TRUE(shown.output.ends_with(end)) << shown.output;
}

TEST_F(MkimageTest, SignsAnImage)
{
    make_key("key");
    make_key("other");
    const Outcome made = make({"--date", "2026-02-01", "--size", "1000", "--sign", path("key"),
                               "--rollback", "4294967295", path("image")});
    EXPECT_EQ(made.exit_status, 0) << made.error;
    EXPECT_EQ(read(path("image")).size(), 1000u + 472);
    const std::string end = "\nrollback number: 4294967295\nsignature: ";
    const Outcome unverified = run({"--show", path("image")});
    EXPECT_TRUE(unverified.output.ends_with(end + "not verified\n")) << unverified.output;
    const Outcome verified = run({"--show", "--firmware-key", path("key.pub"), path("image")});
    EXPECT_TRUE(verified.output.ends_with(end + "valid\n")) << verified.output;
    const Outcome refused = run({"--show", "--firmware-key", path("other.pub"), path("image")});
    EXPECT_EQ(refused.exit_status, 1);
    EXPECT_EQ(refused.error,
              "hg-mkimage: " + path("image") +
                  ": the image is invalid: its signature is not by the firmware key\n");
}

TEST_F(MkimageTest, AnInvalidKeyIsAFailure)
{
    make_key("key");
    write("rubbish", "-----BEGIN PRIVATE KEY-----\nrubbish\n-----END PRIVATE KEY-----\n");
    write("long", std::string(5 << 20, 'x'));
    run_openssl({"genpkey", "-algorithm", "x25519", "-out", path("x25519")});
    run_openssl({"pkey", "-in", path("key"), "-aes256", "-passout", "pass:word", "-out",
                 path("encrypted")});
    for (const char *name : {"key.pub", "rubbish", "x25519", "encrypted"}) {
        EXPECT_EQ(make({"--sign", path(name), path("image")}).error,
                  "hg-mkimage: " + path(name) +
                      ": is not an unencrypted private Ed25519 key in PEM\n");
    }
    EXPECT_EQ(make({"--sign", path("long"), path("image")}).exit_status, 1);
    EXPECT_EQ(make({"--sign", path("none"), path("image")}).error,
              "hg-mkimage: " + path("none") + ": No such file or directory\n");
    EXPECT_EQ(run({"--show", "--firmware-key", path("key"), path("image")}).error,
              "hg-mkimage: " + path("key") + ": is not a public Ed25519 key in PEM\n");
    EXPECT_FALSE(std::filesystem::exists(path("image")));
}

TEST_F(MkimageTest, ReportsWhyAnImageIsInvalid)
{
    write("image", make_image().substr(0, 1000));
    const Outcome shown = run({"--show", path("image")});
    EXPECT_EQ(shown.exit_status, 1);
    EXPECT_EQ(shown.output, "");
    EXPECT_EQ(shown.error,
              "hg-mkimage: " + path("image") + ": the image ends after 1000 of 100404 bytes\n");
    EXPECT_EQ(run({"--show", path("none")}).error,
              "hg-mkimage: " + path("none") + ": No such file or directory\n");
    // The reason begins with the same word as the file.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(path(""));
    std::filesystem::rename("image", "the");
    EXPECT_EQ(run({"--show", "the"}).error,
              "hg-mkimage: the: the image ends after 1000 of 100404 bytes\n");
    std::filesystem::current_path(before);
}

TEST_F(MkimageTest, AFailureKeepsTheExistingImage)
{
    write("image", "as before");
    write("empty", "");
    EXPECT_EQ(make({"--payload", path("empty"), path("image")}).error,
              "hg-mkimage: " + path("empty") + ": is empty\n");
    EXPECT_EQ(make({"--payload", path("none"), path("image")}).exit_status, 1);
    EXPECT_EQ(make({"--date", "long after the last day of the year", path("image")}).error,
              "hg-mkimage: the image is invalid: its date is longer than 31 bytes\n");
    EXPECT_EQ(make({path("no/image")}).exit_status, 1);
    EXPECT_EQ(read(path("image")), "as before");
    EXPECT_FALSE(std::filesystem::exists(path("image.tmp")));
}

TEST_F(MkimageTest, WrongUsageHasASeparateExitStatus)
{
    write("image", make_image());
    const std::vector<std::vector<std::string>> wrong_usages = {
        {},
        {path("image")},
        {"--product", "HGU-AX3000", path("image")},
        {"--version", "V3.2.0", path("image")},
        {"--product", "HGU-AX3000", "--version", "V3.2.0"},
        {"--product", "HGU-AX3000", "--version", "V3.2.0", "--size", "0", path("image")},
        {"--product", "P", "--version", "V", "--size", "9", "--payload", "p", path("image")},
        {"--show"},
        {"--show", "--size", "9", path("image")},
        {"--shew", path("image")},
        {"--product", "P", "--version", "V", "--rollback", "1", path("image")},
        {"--product", "P", "--version", "V", "--sign", "k", "--rollback", "-1", path("image")},
        {"--product", "P", "--version", "V", "--sign", "k", "--rollback", "4294967296",
         path("image")},
        {"--product", "P", "--version", "V", "--firmware-key", "k", path("image")},
        {"--show", "--sign", "k", path("image")},
    };
    for (const auto &words : wrong_usages) {
        const Outcome outcome = run(words);
        EXPECT_EQ(outcome.exit_status, 2) << testing::PrintToString(words);
        EXPECT_NE(outcome.error, "");
    }
    EXPECT_EQ(read(path("image")), make_image());
    EXPECT_EQ(run({"--help"}).exit_status, 0);
}

} // namespace
