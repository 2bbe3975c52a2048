// SPDX-License-Identifier: MIT
// The audit's lines, and its behaviour when there is no room.
#include "service/gate/audit.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace agent::service {

namespace {

using nlohmann::json;
using std::chrono::microseconds;

const Identity kClient = {"socket", "user:alice", {"user:alice"}, false};
constexpr std::chrono::system_clock::time_point kNow{microseconds(1767225600123456)};

AuditRecord record_of(std::string_view name, std::string_view params = "")
{
    AuditRecord record{kClient, "", Subject::kCommand, "", "", "", "", {}, ""};
    record.name = name;
    record.params = params;
    return record;
}

json line_of(const AuditRecord &record)
{
    const std::string line = audit_line(record, kNow);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    return json::parse(line);
}

json params_of(std::string_view params)
{
    const json line = line_of(record_of("GET_SN_INFO", params));
    return line.contains("params") ? line["params"] : json();
}

class AuditFile : public testing::Test {
  protected:
    void SetUp() override
    {
        std::string name = testing::TempDir() + "auditXXXXXX";
        folder_ = mkdtemp(name.data());
        path_ = folder_ + "/audit.jsonl";
    }
    void TearDown() override
    {
        unlink(path_.c_str());
        unlink((path_ + ".1").c_str());
        rmdir(folder_.c_str());
    }

    static std::vector<json> lines_of(const std::string &path)
    {
        std::ifstream file(path);
        std::vector<json> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }

    std::string folder_;
    std::string path_;
};

// Limits the size of files written by this process.
class FullDisk {
  public:
    explicit FullDisk(rlim_t size)
    {
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit = {size, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

  private:
    rlimit before_ = {};
};

TEST(AuditLine, HasAllThatIsKnown)
{
    AuditRecord record = record_of("SET_LED_STATUS", R"({"LED": "1"})");
    record.role = "support";
    record.rule = "policy.toml:3: allow \"*\"";
    record.result = 0;
    record.status = "0";
    record.waited = microseconds(12);
    record.worked = microseconds(3456);
    EXPECT_EQ(audit_line(record, kNow),
              R"({"time":"2026-01-01T00:00:00.123456Z","who":"user:alice","way_in":"socket",)"
              R"("role":"support","command":"SET_LED_STATUS","params":{"LED": "1"},"result":0,)"
              R"("status":"0","rule":"policy.toml:3: allow \"*\"","waited_us":12,)"
              R"("worked_us":3456})"
              "\n");
}

TEST(AuditLine, HasTheCodeOfAnErrorInPlaceOfAResult)
{
    AuditRecord record = record_of("SET_LED_STATUS");
    record.code = "denied";
    record.result = 0;
    record.status = "0";
    const json line = line_of(record);
    EXPECT_EQ(line["code"], "denied");
    EXPECT_FALSE(line.contains("result"));
    EXPECT_FALSE(line.contains("status"));
    EXPECT_FALSE(line.contains("role"));
    EXPECT_FALSE(line.contains("params"));
    EXPECT_FALSE(line.contains("rule"));
}

TEST(AuditLine, MarksRepetitions)
{
    AuditRecord record = record_of("SET_LED_STATUS");
    EXPECT_FALSE(line_of(record).contains("repetition"));
    record.is_repetition = true;
    EXPECT_EQ(line_of(record)["repetition"], true);
}

TEST(AuditLine, NamesTheKindOfRequest)
{
    for (const auto &[subject, key] :
         {std::pair(Subject::kReport, "report"), std::pair(Subject::kNotice, "notice"),
          std::pair(Subject::kControl, "control"), std::pair(Subject::kSubscription, "event")}) {
        AuditRecord record = record_of("any");
        record.subject = subject;
        EXPECT_EQ(line_of(record)[key], "any");
    }
}

TEST(AuditLine, MasksSecrets)
{
    EXPECT_EQ(params_of(R"({"SSID":"a","PWD":"geheim","List":[{"Password":{"a":1}}]})"),
              json::parse(R"({"SSID":"a","PWD":"***","List":[{"Password":"***"}]})"));
    const json masked = {{"Url", "http://user:***@example.org/?a=***"}};
    EXPECT_EQ(params_of(R"({"Url":"http://user:geheim@example.org/?a=b"})"), masked);
    EXPECT_EQ(params_of(R"({"Url":"http:\/\/user:geheim@example.org\u002f?a=b"})"), masked);
    EXPECT_EQ(params_of(R"({"a":"x/y","b\\":"\/"})"), json::parse(R"({"a":"x/y","b\\":"/"})"));
}

TEST(AuditLine, KeepsARepeatedKey)
{
    const std::string line = audit_line(record_of("X", R"({"a":1,"a":2})"), kNow);
    EXPECT_NE(line.find(R"("params":{"a":1,"a":2})"), std::string::npos) << line;
}

TEST(AuditLine, StaysOneLineOfJsonWhateverTheParams)
{
    EXPECT_EQ(params_of("{\r\n\"a\":\n1}"), json::parse(R"({"a":1})"));
    EXPECT_EQ(params_of("{\"a\":"), "{\"a\":");
    EXPECT_EQ(params_of("{\"a\":\"\n\"}"), "{\"a\":\"\n\"}");
    EXPECT_EQ(params_of("{\"pwd\":\"geheim"), R"({"pwd":"***")");
    EXPECT_EQ(params_of("\"\xff\""), "\"\xef\xbf\xbd\"");
    EXPECT_EQ(params_of(std::string_view("\0", 1)), std::string("\0", 1));
}

TEST(AuditLine, ShowsHostileNamesAsText)
{
    const json line = line_of(record_of("a\"\n\xff\x1b" + std::string(1000, 'x')));
    EXPECT_EQ(line["command"], "a\"\n\xef\xbf\xbd\x1b" + std::string(251, 'x'));
    // Cut in the middle of a character.
    const json cut = line_of(record_of(std::string(255, 'x') + "\xc3\xa4"));
    EXPECT_EQ(cut["command"], std::string(255, 'x') + "\xef\xbf\xbd");
}

TEST(AuditLine, LeavesOutLongParams)
{
    const std::string longest = "\"" + std::string(4094, 'x') + "\"";
    EXPECT_EQ(params_of(longest), std::string(4094, 'x'));
    const std::string longer = "\"" + std::string(4095, 'x') + "\"";
    const json line = line_of(record_of("GET_SN_INFO", longer));
    EXPECT_FALSE(line.contains("params"));
    EXPECT_EQ(line["params_bytes"], 4097);
}

TEST_F(AuditFile, IsAppendedToAndForItsOwnerAlone)
{
    for (const char *name : {"ONE", "TWO"}) {
        AuditLog audit;
        EXPECT_EQ(audit.open(path_), "");
        audit.write(record_of(name), kNow);
        EXPECT_EQ(audit.lost(), 0U);
    }
    const std::vector<json> lines = lines_of(path_);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]["command"], "ONE");
    EXPECT_EQ(lines[1]["command"], "TWO");
    struct stat info = {};
    ASSERT_EQ(stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);
}

TEST_F(AuditFile, IsAnotherOneAfterItWasRenamed)
{
    AuditLog audit;
    audit.open(path_);
    audit.write(record_of("ONE"), kNow);
    rename(path_.c_str(), (path_ + ".1").c_str());
    EXPECT_EQ(audit.open(path_), "");
    audit.write(record_of("TWO"), kNow);
    EXPECT_EQ(lines_of(path_ + ".1").size(), 1U);
    ASSERT_EQ(lines_of(path_).size(), 1U);
    EXPECT_EQ(lines_of(path_)[0]["command"], "TWO");
}

TEST_F(AuditFile, StaysInUseWhenAnotherCannotBeOpened)
{
    AuditLog audit;
    audit.open(path_);
    EXPECT_EQ(audit.open(folder_ + "/none/audit"),
              folder_ + "/none/audit: cannot be opened: No such file or directory");
    audit.write(record_of("ONE"), kNow);
    EXPECT_EQ(lines_of(path_).size(), 1U);
}

TEST_F(AuditFile, HasToBeAFileOrADevice)
{
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    EXPECT_EQ(AuditLog().open(path_), path_ + ": is neither a regular file nor a character device");
    close(reader);
}

TEST_F(AuditFile, IsNotWrittenWithoutAName)
{
    AuditLog audit;
    audit.write(record_of("ONE"), kNow);
    EXPECT_EQ(audit.open(""), "");
    audit.write(record_of("ONE"), kNow);
    EXPECT_EQ(audit.lost(), 0U);
}

TEST_F(AuditFile, CountsWhatAFullDeviceDoesNotTake)
{
    AuditLog audit;
    EXPECT_EQ(audit.open("/dev/full"), "");
    EXPECT_EQ(audit.take_problem(), "");
    for (int left = 3; left > 0; --left) {
        audit.write(record_of("ONE"), kNow);
    }
    EXPECT_EQ(audit.lost(), 3U);
    EXPECT_EQ(audit.unreported(), 3U);
    EXPECT_EQ(audit.take_problem(), "the audit cannot be written: No space left on device");
    EXPECT_EQ(audit.take_problem(), "");
    audit.write(record_of("ONE"), kNow);
    EXPECT_EQ(audit.take_problem(), "");
}

TEST_F(AuditFile, TakesBackAPartOfALineAndReportsItLater)
{
    AuditLog audit;
    audit.open(path_);
    const std::string line = audit_line(record_of("ONE"), kNow);
    {
        const FullDisk full(line.size() + 20);
        for (int left = 4; left > 0; --left) {
            audit.write(record_of("ONE"), kNow);
        }
    }
    EXPECT_EQ(audit.lost(), 3U);
    EXPECT_EQ(audit.take_problem(), "the audit cannot be written: No space left on device");
    audit.write(record_of("TWO"), kNow);
    EXPECT_EQ(audit.unreported(), 0U);
    EXPECT_EQ(audit.lost(), 3U);
    const std::vector<json> lines = lines_of(path_);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0]["command"], "ONE");
    EXPECT_EQ(lines[1], json::parse(R"({"time":"2026-01-01T00:00:00.123456Z","lost":3})"));
    EXPECT_EQ(lines[2]["command"], "TWO");
}

} // namespace

} // namespace agent::service
