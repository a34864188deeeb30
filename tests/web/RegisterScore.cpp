// Registers one score the way the game does: the game's own form codec builds the body and
// reads the reply; only the transport is a plain HTTP client. For the browser tests.
//
//   register-score HOST PORT LOGIN SCORE GAME_TIME_MS [FIELD_KEY_HEX] < password
//
// Prints the result code and the version of the reply on one line; exit 0 when the server
// answered at all, 1 when it did not.

#include "online/MachineIdentity.h"
#include "online/ScoreForm.h"

#include <httplib.h>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::cerr << "usage: register-score HOST PORT LOGIN SCORE GAME_TIME_MS [FIELD_KEY]\n";
        return 2;
    }
    const auto key = parseFieldKey(argc > 6 ? argv[6] : "4B656C7661726131");
    if (!key) {
        std::cerr << "register-score: the field key is not 16 hexadecimal digits\n";
        return 2;
    }
    SubmissionRecord record;
    record.login = argv[3];
    std::getline(std::cin, record.password);
    record.score = std::stoi(argv[4]);
    record.gameTime = std::stoi(argv[5]);
    record.totalTime = record.gameTime + 60000;

    FormValues values;
    values.gameId = 17;
    values.speed = 5400;
    values.systemText = "Linux test machine";
    values.fileCrc = 0x1234ABCD;
    values.fileLength = 612352;
    ComputerId id{};
    for (std::size_t i = 0; i < id.size(); ++i) {
        id[i] = static_cast<std::uint8_t>(0x11 * i + 3);
    }
    values.computerIdText = computerIdText(id);

    httplib::Client client(argv[1], std::stoi(argv[2]));
    client.set_read_timeout(30, 0);
    const auto answer = client.Post("/r0004.asp", buildFormBody(record, values, *key),
                                    "application/x-www-form-urlencoded");
    if (!answer) {
        std::cerr << "register-score: no answer\n";
        return 1;
    }
    if (answer->status != 200) {
        std::cout << "http " << answer->status << "\n";
        return 0;
    }
    const ServerReply reply = parseReply(answer->body);
    std::cout << reply.resultCode << " " << reply.version << "\n";
    return 0;
}
