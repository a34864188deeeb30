#pragma once
// The comparison of a run's trace with the one stored beside its key script, shared by the
// headless and the window replays: the first tick that differs, or where either one ends.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

inline ::testing::AssertionResult matchesStoredTrace(const std::string& storedPath,
                                                     const std::string& trace)
{
    std::ifstream stored(storedPath);
    if (!stored) {
        return ::testing::AssertionFailure() << "cannot read " << storedPath;
    }
    std::istringstream produced(trace);
    std::string want;
    std::string got;
    int tick = 0;
    while (std::getline(stored, want)) {
        if (!std::getline(produced, got)) {
            return ::testing::AssertionFailure() << "the run ended before tick " << tick;
        }
        if (got != want) {
            return ::testing::AssertionFailure()
                   << "first difference at tick " << tick << ": got \"" << got << "\", want \""
                   << want << "\"";
        }
        ++tick;
    }
    if (std::getline(produced, got)) {
        return ::testing::AssertionFailure() << "the run goes on past tick " << tick;
    }
    return ::testing::AssertionSuccess();
}
