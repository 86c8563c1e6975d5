// Serves one file over http on 127.0.0.1, for the journeys that start the game with its remote
// settings document served:
//   e2e_document_server FILE URL_FILE
// Once it listens, the address of the document is written to URL_FILE; it serves until SIGTERM or
// SIGINT, then stops and exits 0.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/LoopbackServer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_document_server FILE URL_FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "e2e_document_server: %s cannot be read\n", argv[1]);
        return 2;
    }
    std::ostringstream body;
    body << in.rdbuf();
    const std::string document = body.str();

    // The signals that stop it are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    testsupport::LoopbackServer server;
    server.server().Get("/Game_Data.xml", [&document](const httplib::Request&, httplib::Response& res) {
        res.set_content(document, "text/xml");
    });
    server.Start();
    {
        // Written whole under another name and renamed, so a reader never sees half an address.
        const std::string temporary = std::string(argv[2]) + ".part";
        std::ofstream(temporary) << server.Url("/Game_Data.xml") << "\n";
        if (std::rename(temporary.c_str(), argv[2]) != 0) {
            std::fprintf(stderr, "e2e_document_server: %s cannot be written\n", argv[2]);
            return 2;
        }
    }
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
