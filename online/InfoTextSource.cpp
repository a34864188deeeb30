/*
 * Holds the game's information texts and builds the one asked for by number. The constants carry
 * markers such as %WEB% where a name belongs; infoTextBody copies the chosen text and replaces
 * each kind of marker in turn with the caller's names. Blank lines separate the paragraphs, and no
 * paragraph has a line break inside it, so wrapping is left to whatever displays the text.
 */
#include "online/InfoTextSource.h"

namespace {

// Number 0, and also the text for a number out of range. It has no markers, so the names do not
// affect it.
const char* const kSwedishRules =
    "Hjälp människorna hem!\n\n"
    "Led en person i taget från trottoaren längst ner till bryggan framför husen. Först ska "
    "du ta dig över vägarna utan att bli påkörd av bilarna, husvagnarna, mopederna eller "
    "bussarna, och utan att bli biten av hunden.\n\n"
    "Sedan ska du ta dig över vattnet genom att hoppa mellan båtarna, bogserbåtarna med "
    "pråmar och livbojarna, ända fram till bryggan. Hamnar du i vattnet är chansen förbrukad.\n\n"
    "Du har tre chanser. Du styr med piltangenterna och startar med mellanslagstangenten. F1 "
    "startar ett nytt spel.\n\n"
    "När alla fyra husen har fått hem sin person börjar nästa bana, med snabbare trafik.\n\n"
    "Spelet går mot klockan: ju snabbare du tar dig över, desto fler poäng får du.";

// The one text that uses %SPONSOR%; %WEB% occurs three times, which is why replacement has to
// cover every occurrence.
const char* const kCompetitionRules =
    "För att tävla måste du vara medlem i %SERVICE%. Medlemskapet är gratis, och "
    "anmälningsformuläret finns på %WEB%.\n\n"
    "Du kan registrera din poäng via Internet när du vill. Spelet kommer bara ihåg din bästa "
    "poäng så länge det är igång, så registrera den innan du stänger spelet. Du behöver inte "
    "vara uppkopplad medan du spelar.\n\n"
    "%SPONSOR% delar ut dagspriser och veckopriser till de bästa registrerade poängen under "
    "tävlingsperioden, som anges på %WEB%.\n\n"
    "Vinnarna presenteras på %WEB%. För att kunna vinna måste du vara bosatt i Sverige och ha "
    "lämnat fullständiga och korrekta uppgifter om dig själv. Eventuell skatt på vinsten "
    "betalar vinnaren.";

const char* const kSwedishAbout =
    "%SERVICE% ger dig roliga spel gratis. I stället för vanlig reklam låter företag dig "
    "spela små reklamspel, som du får behålla och skicka vidare.\n\n"
    "Medlemskapet i %SERVICE% är gratis och kan avslutas när som helst. Som medlem kan du "
    "registrera dina bästa poäng och vinna priser.\n\n"
    "Idén och konceptet %SERVICE% är skyddade. Alla rättigheter förbehålls.\n\n"
    "Vill ditt företag ha ett eget spel? Kontakta oss på %CONTACT%.";

const char* const kEnglishAbout =
    "%SERVICE% brings you entertaining games for free: instead of ordinary advertising, "
    "companies give you small games to play, keep and pass on.\n\n"
    "Membership is free and can be ended at any time. Members receive new games by e-mail, "
    "register their high scores on the Internet and make their own high-score lists.\n\n"
    "The competitions of this game are open to Swedish citizens only.\n\n"
    "The %SERVICE% concept is protected. All rights reserved.\n\n"
    "Would your company like a game of its own? Contact us at %CONTACT%.";

// Tells the same rules as kSwedishRules, paragraph by paragraph, so a change to the game's rules
// has to be made in both.
const char* const kEnglishRules =
    "Help the people home!\n\n"
    "Guide one person at a time from the pavement at the bottom to the jetty in front of the "
    "houses. First cross the roads without being hit by the cars, caravans, mopeds or buses, "
    "and without being bitten by the dog.\n\n"
    "Then cross the water by jumping between the boats, the tugs with their barges and the "
    "life-buoys, all the way to the jetty. Land in the water and that chance is gone.\n\n"
    "You have three chances. Steer with the arrow keys and start with the space bar. F1 starts "
    "a new game.\n\n"
    "When all four houses have their person home, the next level begins, with faster "
    "traffic.\n\n"
    "The game runs against the clock: the faster you cross, the more points you score.";

// The pattern must not be empty: an empty one is found at every position and the loop would not
// end.
void replaceAll(std::string& text, std::string_view from, const std::string& to)
{
    // The search resumes behind the inserted text, so a name that contains its own marker is not
    // expanded again. A 12-character name put in at position 10 continues the search at 22.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

std::string infoTextBody(int index, const InfoTextNames& names)
{
    // The position in this array is the number callers pass, so reordering it changes which text
    // they get.
    const char* const texts[] = {kSwedishRules, kCompetitionRules, kSwedishAbout, kEnglishAbout,
                                 kEnglishRules};
    // Numbers 1 to 4 pick their own text; 0, negative numbers and 5 upwards all give the Swedish
    // rules.
    std::string text = texts[index >= 1 && index <= 4 ? index : 0];
    // The order shows only if a name itself contains a marker: %WEB% inside the service name would
    // still be replaced, while %SERVICE% inside the web name would stay as it is. An empty name
    // simply removes its marker.
    replaceAll(text, "%SERVICE%", names.service);
    replaceAll(text, "%SPONSOR%", names.sponsor);
    replaceAll(text, "%WEB%", names.web);
    replaceAll(text, "%CONTACT%", names.contact);
    return text;
}
