// The same storage tests for both back ends: SQLite in a temporary file, PostgreSQL in a
// throw-away cluster of the test run's own.

#include "tests/server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using server_test::Backend;

// Gives each test a database of its own, already migrated, with one open store on it. Tests that
// need a second client call open() again, which connects to the same URL.
class StoreTest : public ::testing::TestWithParam<Backend>
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use store_ without a
    // check. A missing PostgreSQL is thus a failure that shows its reason, not a skipped test.
    void SetUp() override
    {
        std::string problem;
        url_ = server_test::freshDatabaseUrl(GetParam(), dir_, problem);
        ASSERT_FALSE(url_.empty()) << problem;
        store_ = open();
        ASSERT_TRUE(store_);
        ASSERT_EQ(store_->migrate(), StoreStatus::Ok);
    }

    std::unique_ptr<Store> open()
    {
        std::string error;
        auto store = openStore(url_, error);
        // ASSERT macros work only in functions returning void, so a failure is recorded here and
        // the caller still gets the pointer, which may be null.
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Returns the new member's id. The defaults suit tests that care only about scores; the
    // ranking needs confirmed members, and the order of the member list comes from `joined`.
    std::int64_t addMember(const std::string& login, const std::string& name, bool confirmed = true,
                           UnixTime joined = 1000)
    {
        Member member;
        member.login = login;
        member.name = name;
        member.passwordHash = "$argon2id$not-a-real-hash";
        member.joinedAt = joined;
        member.confirmed = confirmed;
        const auto added = store_->addMember(member);
        EXPECT_TRUE(added.ok());
        return added.value;
    }

    // Only member, score and time vary, and the digest is made from these three. Calling it twice
    // with the same arguments therefore repeats a form: member 1 with 525 at 100 gives
    // "digest-1-525-100" both times.
    StoreResult<Registration> addScore(std::int64_t member, std::int32_t score, UnixTime at)
    {
        Registration r;
        r.memberId = member;
        r.score = score;
        r.gameTime = 60000;
        r.totalTime = 90000;
        r.speed = 4242;
        r.computerId = "03020100-0504-0706-0809-0A0B0C0D0E0F";
        r.systemText = "CPU UNKNOWN Ver 6.1 Build 0";
        // Above the largest signed 32-bit value, so a back end that stored it in such a column
        // could not return it unchanged.
        r.fileCrc = 0xFFFFFFF0u;
        r.fileLength = 123456;
        r.receivedAt = at;
        r.formDigest = "digest-" + std::to_string(member) + "-" + std::to_string(score) + "-" +
                       std::to_string(at);
        return store_->addRegistration(r);
    }

    // Members are destroyed in reverse order, so store_ is closed before dir_ removes the folder
    // with the SQLite file in it. Keep dir_ first.
    server_test::TempDir dir_;
    std::string url_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, MigratingAgainChangesNothing)
{
    const std::int64_t id = addMember("anna@example.com", "Anna");
    auto again = open();
    ASSERT_EQ(again->migrate(), StoreStatus::Ok);
    EXPECT_EQ(again->memberById(id).value.login, "anna@example.com");
}

// Not a StoreTest case, because that fixture has already migrated its database. Here four threads,
// each with its own store, stand in for the processes and race on an empty one.
TEST(StoreMigration, SeveralProcessesStartingAtOnceEachFindTheSchemaReady)
{
    for (const Backend backend : {Backend::Sqlite, Backend::Postgres}) {
        server_test::TempDir dir;
        std::string problem;
        const std::string url = server_test::freshDatabaseUrl(backend, dir, problem);
        ASSERT_FALSE(url.empty()) << problem;
        std::vector<std::thread> starts;
        std::atomic<int> ready{0};
        for (int i = 0; i < 4; ++i) {
            // The lambda holds references to url and ready, so the threads have to be joined
            // before this round of the outer loop ends.
            starts.emplace_back([&] {
                std::string error;
                auto store = openStore(url, error);
                ready += store && store->migrate() == StoreStatus::Ok;
            });
        }
        for (auto& start : starts) {
            start.join();
        }
        EXPECT_EQ(ready, 4) << server_test::backendName(backend);
    }
}

TEST_P(StoreTest, MembersAreFoundByLoginInAnyCaseAndKeptAsTyped)
{
    const std::int64_t id = addMember("Anna.Berg@Example.COM", "Åsa Öberg");
    const auto found = store_->findMember("anna.berg@example.com");
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value.id, id);
    EXPECT_EQ(found.value.login, "Anna.Berg@Example.COM");
    EXPECT_EQ(found.value.name, "Åsa Öberg");
    EXPECT_TRUE(found.value.confirmed);
    EXPECT_EQ(found.value.joinedAt, 1000);
    // This differs from the stored name in Å and Ö, which are not ASCII, so it must miss. The next
    // lookup changes only "berg" to "BERG" and must hit.
    EXPECT_EQ(store_->memberByName("åsa öberg").status, StoreStatus::NotFound)
        << "only ASCII case is folded";
    EXPECT_EQ(store_->memberByName("Åsa ÖBERG").value.id, id);
    EXPECT_EQ(store_->memberById(id + 100).status, StoreStatus::NotFound);
    EXPECT_EQ(store_->findMember("nobody@example.com").status, StoreStatus::NotFound);
}

TEST_P(StoreTest, LoginsAndNamesAreUnique)
{
    addMember("anna@example.com", "Anna");
    Member member;
    member.passwordHash = "h";
    // Each pair repeats just one of Anna's two values, in another case, so the login and the name
    // are each shown to be refused by themselves.
    for (const auto& [login, name] : std::vector<std::pair<std::string, std::string>>{
             {"ANNA@example.com", "Other"}, {"other@example.com", "anna"}}) {
        member.login = login;
        member.name = name;
        EXPECT_EQ(store_->addMember(member).status, StoreStatus::Conflict) << login;
    }
    ASSERT_TRUE(store_->members().ok());
    EXPECT_EQ(store_->members().value.size(), 1u);
}

TEST_P(StoreTest, MembersAreListedOldestFirstAndChangedInPlace)
{
    // Added in the opposite order to the joining times, so a list in order of insertion would fail
    // the checks below.
    const std::int64_t later = addMember("b@example.com", "B", false, 2000);
    const std::int64_t earlier = addMember("a@example.com", "A", false, 1000);
    const auto all = store_->members();
    ASSERT_EQ(all.value.size(), 2u);
    EXPECT_EQ(all.value[0].id, earlier);
    EXPECT_EQ(all.value[1].id, later);
    EXPECT_EQ(store_->setPasswordHash(later, "$argon2id$new"), StoreStatus::Ok);
    EXPECT_EQ(store_->confirmMember(later), StoreStatus::Ok);
    EXPECT_EQ(store_->memberById(later).value.passwordHash, "$argon2id$new");
    EXPECT_TRUE(store_->memberById(later).value.confirmed);
    // Ids are positive, so this sum is larger than either id and belongs to no member.
    EXPECT_EQ(store_->confirmMember(later + earlier + 10), StoreStatus::NotFound);
    EXPECT_EQ(store_->setPasswordHash(later + earlier + 10, "x"), StoreStatus::NotFound);
}

TEST_P(StoreTest, RemovingAMemberTakesTheirScoresAndTokens)
{
    const std::int64_t anna = addMember("anna@example.com", "Anna");
    const std::int64_t bo = addMember("bo@example.com", "Bo");
    ASSERT_TRUE(addScore(anna, 300, 10).ok());
    ASSERT_TRUE(addScore(bo, 200, 11).ok());
    ASSERT_EQ(store_->addToken(TokenKind::ResetPassword, "t1", anna, 5000), StoreStatus::Ok);
    EXPECT_EQ(store_->removeMember("ANNA@example.com"), StoreStatus::Ok);
    EXPECT_EQ(store_->removeMember("anna@example.com"), StoreStatus::NotFound);
    EXPECT_EQ(store_->findMember("anna@example.com").status, StoreStatus::NotFound);
    const auto left = store_->registrations();
    ASSERT_EQ(left.value.size(), 1u);
    EXPECT_EQ(left.value[0].memberId, bo);
    // The token would run until 5000 and is asked for at 100, so only the removal of its member
    // can explain why it is gone.
    EXPECT_EQ(store_->takeToken(TokenKind::ResetPassword, "t1", 100).status, StoreStatus::NotFound);
    // The name is free again.
    EXPECT_GT(addMember("anna2@example.com", "Anna"), 0);
}

TEST_P(StoreTest, ATokenIsTakenOnceOfItsKindAndOnlyBeforeItExpires)
{
    const std::int64_t anna = addMember("anna@example.com", "Anna");
    ASSERT_EQ(store_->addToken(TokenKind::ConfirmAddress, "once", anna, 500), StoreStatus::Ok);
    ASSERT_EQ(store_->addToken(TokenKind::ConfirmAddress, "late", anna, 500), StoreStatus::Ok);
    EXPECT_EQ(store_->addToken(TokenKind::ConfirmAddress, "once", anna, 900),
              StoreStatus::Conflict);
    // Asking with the wrong kind must not use the token up: the next call, with the right kind,
    // still succeeds.
    EXPECT_EQ(store_->takeToken(TokenKind::ResetPassword, "once", 100).status,
              StoreStatus::NotFound);
    const auto taken = store_->takeToken(TokenKind::ConfirmAddress, "once", 100);
    ASSERT_TRUE(taken.ok());
    EXPECT_EQ(taken.value, anna);
    EXPECT_EQ(store_->takeToken(TokenKind::ConfirmAddress, "once", 100).status,
              StoreStatus::NotFound);
    // The expiry time itself is already too late: a token that expires at 500 can be taken at 499
    // but not at 500.
    EXPECT_EQ(store_->takeToken(TokenKind::ConfirmAddress, "late", 500).status,
              StoreStatus::NotFound);
}

TEST_P(StoreTest, RegistrationsKeepEveryValueAndASecondFormWithTheSameDigestIsRefused)
{
    const std::int64_t anna = addMember("anna@example.com", "Anna");
    EXPECT_EQ(store_->bestScore(anna).status, StoreStatus::NotFound);
    const auto first = addScore(anna, 525, 100);
    ASSERT_TRUE(first.ok());
    const auto again = addScore(anna, 525, 100);
    EXPECT_EQ(again.status, StoreStatus::Conflict);
    // A refused repeat still carries the registration stored first, so the caller can answer with
    // the id of the original.
    EXPECT_EQ(again.value.id, first.value.id);
    const auto all = store_->registrations();
    ASSERT_EQ(all.value.size(), 1u);
    const Registration& r = all.value[0];
    EXPECT_EQ(r.score, 525);
    EXPECT_EQ(r.gameTime, 60000);
    EXPECT_EQ(r.totalTime, 90000);
    EXPECT_EQ(r.speed, 4242);
    EXPECT_EQ(r.fileCrc, 0xFFFFFFF0u);
    EXPECT_EQ(r.fileLength, 123456u);
    EXPECT_EQ(r.computerId, "03020100-0504-0706-0809-0A0B0C0D0E0F");
    EXPECT_EQ(r.systemText, "CPU UNKNOWN Ver 6.1 Build 0");
    EXPECT_EQ(store_->bestScore(anna).value, 525);
}

// Eight threads send the same ten digests, 80 calls in all. For each digest one call must win and
// the other seven must get Conflict, which makes 10 stored and 70 repeats.
TEST_P(StoreTest, TheSameFormFromManyThreadsIsStoredOnce)
{
    const std::int64_t anna = addMember("anna@example.com", "Anna");
    std::vector<std::thread> threads;
    std::atomic<int> stored{0};
    std::atomic<int> repeats{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            auto store = open();
            for (int i = 0; i < 10; ++i) {
                Registration r;
                r.memberId = anna;
                r.score = 100 + i;
                r.formDigest = "shared-" + std::to_string(i);
                // The time differs from thread to thread, so the forms are equal by their digest
                // and not in every field.
                r.receivedAt = t;
                const auto result = store->addRegistration(r);
                if (result.ok()) {
                    ++stored;
                } else if (result.status == StoreStatus::Conflict) {
                    ++repeats;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // A call that ended in any other status, such as an error from a locked database, would be
    // counted in neither number, and the sums would fall short.
    EXPECT_EQ(stored, 10);
    EXPECT_EQ(repeats, 70);
    EXPECT_EQ(store_->registrations().value.size(), 10u);
}

TEST_P(StoreTest, ListsAreOldestFirstAndPerMemberNewestFirstInPages)
{
    const std::int64_t anna = addMember("anna@example.com", "Anna");
    for (int i = 0; i < 5; ++i) {
        // The times run backwards, 50, 49, 48, 47, 46, while the scores rise from 100 to 104. The
        // oldest entry is thus the one added last, and order of insertion cannot pass for order of
        // time.
        ASSERT_TRUE(addScore(anna, 100 + i, 50 - i).ok());
    }
    const auto all = store_->registrations();
    ASSERT_EQ(all.value.size(), 5u);
    EXPECT_EQ(all.value.front().receivedAt, 46);
    EXPECT_EQ(all.value.back().receivedAt, 50);
    // The arguments are the page size and the number of rows to skip. Newest first the times are
    // 50, 49, 48, 47, 46; skipping one and taking two leaves 49 and 48.
    const auto page = store_->registrationsOf(anna, 2, 1);
    ASSERT_EQ(page.value.size(), 2u);
    EXPECT_EQ(page.value[0].receivedAt, 49);
    EXPECT_EQ(page.value[1].receivedAt, 48);
}

// Expected order: Bo with 500 at 150, Anna with 500 at 200, Cia with 400. Anna's 300 is hidden by
// her better score, and Dan's 900 does not count because he is unconfirmed.
TEST_P(StoreTest, TheHighScoreListRanksEachConfirmedMembersBestAcrossPages)
{
    const std::int64_t anna = addMember("anna@example.com", "Anna");
    const std::int64_t bo = addMember("bo@example.com", "Bo");
    const std::int64_t cia = addMember("cia@example.com", "Cia");
    const std::int64_t unconfirmed = addMember("dan@example.com", "Dan", false);
    ASSERT_TRUE(addScore(anna, 300, 100).ok());
    ASSERT_TRUE(addScore(anna, 500, 200).ok());
    ASSERT_TRUE(addScore(bo, 500, 150).ok()); // same score, earlier: ranks above Anna
    ASSERT_TRUE(addScore(cia, 400, 50).ok()); // before the week below
    ASSERT_TRUE(addScore(unconfirmed, 900, 300).ok());

    const auto list = store_->bestPerMember(0, 10, 0);
    ASSERT_EQ(list.value.size(), 3u);
    EXPECT_EQ(list.value[0].memberId, bo);
    EXPECT_EQ(list.value[0].rank, 1);
    EXPECT_EQ(list.value[1].memberId, anna);
    EXPECT_EQ(list.value[1].score, 500);
    EXPECT_EQ(list.value[1].receivedAt, 200);
    EXPECT_EQ(list.value[1].name, "Anna");
    EXPECT_EQ(list.value[2].memberId, cia);
    EXPECT_EQ(list.value[2].rank, 3);
    EXPECT_EQ(store_->countRanked(0).value, 3);

    // A page of one row after skipping one. The rank must be 2, since it counts from the top of
    // the whole list and not of the page.
    const auto second = store_->bestPerMember(0, 1, 1);
    ASSERT_EQ(second.value.size(), 1u);
    EXPECT_EQ(second.value[0].rank, 2);
    EXPECT_EQ(second.value[0].memberId, anna);

    // Only scores from 120 on count, so Cia's at 50 drops out and Bo and Anna remain. countRanked
    // has to apply the same limit, or the number of pages would not match the list.
    const auto since = store_->bestPerMember(120, 10, 0);
    ASSERT_EQ(since.value.size(), 2u);
    EXPECT_EQ(since.value[0].memberId, bo);
    EXPECT_EQ(store_->countRanked(120).value, 2);
}

TEST_P(StoreTest, ASecretIsMadeOnceAndSharedByEveryProcess)
{
    const auto first = store_->secret("pages");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.value.size(), 64u);
    // A second store on the same database must read the secret already kept there instead of
    // making a new one. A different name gives a different secret.
    auto other = open();
    EXPECT_EQ(other->secret("pages").value, first.value);
    EXPECT_NE(store_->secret("mail").value, first.value);
}

// Runs each TEST_P above once per back end. The names become part of the test names, where
// googletest allows only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& param) { return server_test::backendName(param.param); });

// Three ways to fail: a scheme that no back end handles, an SQLite URL without a file, and a
// PostgreSQL address that cannot be reached. Each must give a null store, and the first and last
// are also checked for a telling message.
TEST(OpenStore, NamesTheProblemWithABadUrl)
{
    std::string error;
    EXPECT_FALSE(openStore("mysql://x", error));
    EXPECT_NE(error.find("no back end"), std::string::npos);
    EXPECT_FALSE(openStore("sqlite:", error));
    EXPECT_FALSE(openStore("postgresql://kelvara@127.0.0.1:1/none", error));
    EXPECT_NE(error.find("PostgreSQL"), std::string::npos);
}

} // namespace
