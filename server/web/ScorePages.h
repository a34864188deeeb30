#pragma once
// The high-score lists of the game (today, this week, this month, all time: each confirmed
// member's best in the period) and a member's own page with their registrations, as pages
// and as JSON for anyone who builds on them.

#include "server/Store.h"

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

enum class Period
{
    Today,
    Week,
    Month,
    AllTime,
};

// The start of the period that holds `now`, in UTC: midnight, Monday midnight, the first of
// the month; 0 for all time.
UnixTime periodStart(Period period, UnixTime now);

class ScorePages
{
public:
    explicit ScorePages(Store& store);

    void list(const httplib::Request& req, httplib::Response& res);
    void member(const httplib::Request& req, httplib::Response& res);
    // The front page's short list: the first few of today.
    std::string todayTable(std::int64_t limit);

    static constexpr std::int64_t kPageSize = 50;

private:
    Store& store_;
};
