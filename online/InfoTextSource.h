#pragma once
// The wording of the five information texts, shared by the game's info dialog and the score
// service's web site, with the names they mention left as placeholders.

#include <string>
#include <string_view>

struct InfoTextNames
{
    std::string service;
    std::string sponsor;
    // The service's web site, as players type it: host and optional port.
    std::string web;
    std::string contact;
};

// 0 the rules in Swedish, 1 the competition rules, 2 about the service in Swedish, 3 about it
// in English, 4 the rules in English; any other index gives the rules. Paragraphs are
// separated by an empty line.
std::string infoTextBody(int index, const InfoTextNames& names);
