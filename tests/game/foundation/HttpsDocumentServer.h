/*
 * Gives a test a live TLS endpoint on the loopback address. The constructor does all the work in
 * order: a fresh folder, then the keys and certificates, then the nginx process, whose config
 * points at those files. Its outcome is kept in one flag, so a test checks ready() before it uses
 * Url() with CaFile() or OtherCaFile(). Files can be put in place while the server runs, since
 * nginx reads them from the folder. The object owns both the process and the folder.
 */
#pragma once
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/process/ProcessRunner.h"

namespace gametest {

// A real https server for the settings document: nginx on 127.0.0.1 with a throw-away
// certificate authority and server certificate made here by openssl, serving the files put in
// its folder ("/broken.xml" answers 500, "/to-http.xml?port=N" redirects to
// http://127.0.0.1:N/Game_Data.xml). A second authority that signed nothing stands for a
// wrong trust store. An expired server certificate (valid for one day in 2020, signed by the same
// authority) stands for a server that let it lapse. Stopped, and its folder removed, at scope end.
class HttpsDocumentServer {
public:
    enum class Certificate { Valid, Expired };

    explicit HttpsDocumentServer(Certificate certificate = Certificate::Valid) : certificate_(certificate) {
        static int counter = 0;
        // The process id keeps parallel test programs apart and the counter keeps servers within
        // one program apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("trellune-https-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // A folder left by an earlier process with the same id would otherwise mix its files with
        // the new ones.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "www");
        std::filesystem::create_directories(dir_ / "tmp");
        // Launch runs only once the certificates exist; if they fail, pid_ stays -1 and the
        // destructor has no process to stop.
        ready_ = MakeCertificates() && Launch();
    }
    ~HttpsDocumentServer() {
        // The guard matters: kill with -1 would signal every process this user may signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            // Waits for nginx to be gone before its folder is removed, and leaves no zombie
            // behind.
            waitpid(pid_, &status, 0);
        }
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A copy would stop the same process and remove the same folder a second time.
    HttpsDocumentServer(const HttpsDocumentServer&) = delete;
    HttpsDocumentServer& operator=(const HttpsDocumentServer&) = delete;

    // False when openssl or nginx could not be run (the error log says why).
    bool ready() const { return ready_; }
    std::string errorLog() const { return Read(dir_ / "error.log"); }
    // The temporary stream closes at the end of the statement, so the file is complete on return;
    // an existing file of that name is replaced.
    void Put(const std::string& name, const std::string& body) const {
        std::ofstream(dir_ / "www" / name, std::ios::binary) << body;
    }
    // The path must bring its own leading slash, as it is joined straight to the port.
    std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    std::string CaFile() const { return (dir_ / "ca.pem").string(); }
    std::string OtherCaFile() const { return (dir_ / "other-ca.pem").string(); }

private:
    // A file that cannot be opened reads as an empty string.
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Run(const std::vector<std::string>& argv) const {
        std::optional<int> status = platform::ProcessRunner::Run(argv, 30'000);
        return status && *status == 0;
    }
    std::string At(const char* name) const { return (dir_ / name).string(); }
    bool MakeCertificates() const {
        // Clients reach the server by address, so the certificate has to name that IP as a subject
        // alternative name.
        std::ofstream(dir_ / "san.cnf") << "subjectAltName=IP:127.0.0.1\n";
        // With -nodes the private keys are written unencrypted, so neither openssl nor nginx stops
        // to ask for a passphrase.
        const std::vector<std::string> key = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        auto req = [&](std::vector<std::string> args) {
            std::vector<std::string> argv = {"openssl", "req"};
            argv.insert(argv.end(), key.begin(), key.end());
            argv.insert(argv.end(), args.begin(), args.end());
            return Run(argv);
        };
        // The two authorities sign themselves through -x509; the server's call lacks it and yields
        // only a signing request, which ca.pem signs below.
        const bool made = req({"-x509", "-days", "2", "-subj", "/CN=Trellune Test CA", "-keyout", At("ca.key"), "-out",
                               At("ca.pem")}) &&
                          req({"-x509", "-days", "2", "-subj", "/CN=Another CA", "-keyout", At("other-ca.key"), "-out",
                               At("other-ca.pem")}) &&
                          req({"-subj", "/CN=127.0.0.1", "-keyout", At("server.key"), "-out", At("server.csr")});
        if (!made) return false;
        if (certificate_ == Certificate::Valid)
            return Run({"openssl", "x509", "-req", "-in", At("server.csr"), "-CA", At("ca.pem"), "-CAkey", At("ca.key"),
                        "-CAcreateserial", "-CAserial", At("ca.srl"), "-days", "2", "-extfile", At("san.cnf"), "-out",
                        At("server.pem")});
        // Only "openssl ca" takes dates in the past.
        std::ofstream(dir_ / "index.txt").flush();
        std::ofstream(dir_ / "serial") << "01\n";
        // "openssl ca" keeps its records in files, so it needs this database, serial and output
        // folder; the policy demands only a common name.
        std::ofstream(dir_ / "ca.cnf") << "[ca]\ndefault_ca=test\n[test]\ndatabase=" << At("index.txt")
                                       << "\nnew_certs_dir=" << dir_.string() << "\nserial=" << At("serial")
                                       << "\ndefault_md=sha256\npolicy=any\n[any]\ncommonName=supplied\n";
        // -batch answers the signing prompts. The result has the same name as in the valid case,
        // so the nginx config suits both.
        return Run({"openssl",    "ca",
                    "-batch",     "-notext",
                    "-config",    At("ca.cnf"),
                    "-cert",      At("ca.pem"),
                    "-keyfile",   At("ca.key"),
                    "-in",        At("server.csr"),
                    "-out",       At("server.pem"),
                    "-startdate", "20200101000000Z",
                    "-enddate",   "20200102000000Z",
                    "-extfile",   At("san.cnf")});
    }
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back; the
    // socket is closed so that nginx can bind it.
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
        close(fd);
        return ntohs(addr.sin_port);
    }
    // A plain TCP connect is enough to show that nginx listens; no TLS handshake is made.
    bool Accepts() const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port_));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        close(fd);
        return ok;
    }
    bool Launch() {
        port_ = FreePort();
        const std::string d = dir_.string();
        // Without daemon and master process, the started process is itself the server, so pid_ is
        // the right one to signal and wait for.
        std::ofstream(dir_ / "nginx.conf")
            << "daemon off;\nmaster_process off;\nworker_processes 1;\npid " << d << "/nginx.pid;\nerror_log " << d
            << "/error.log;\nevents { worker_connections 32; }\nhttp {\n  access_log off;\n  client_body_temp_path "
            << d << "/tmp;\n  proxy_temp_path " << d << "/tmp;\n  server {\n    listen 127.0.0.1:" << port_
            << " ssl;\n    ssl_certificate " << d << "/server.pem;\n    ssl_certificate_key " << d
            << "/server.key;\n    root " << d
            << "/www;\n    location = /broken.xml { return 500; }\n    location = /to-http.xml { return 302 "
               "http://127.0.0.1:$arg_port/Game_Data.xml; }\n  }\n}\n";
        const std::string nginx = std::filesystem::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
        std::optional<pid_t> pid =
            platform::ProcessRunner::Start({nginx, "-e", d + "/error.log", "-p", d, "-c", d + "/nginx.conf"});
        if (!pid) return false;
        pid_ = *pid;
        // Tries up to 500 times with 10 ms pauses, about five seconds. On running out, pid_ is
        // kept so the destructor still stops the process.
        for (int i = 0; i < 500; ++i) {
            if (Accepts()) return true;
            if (platform::ProcessRunner::TryReap(pid_)) {
                // Already reaped, so its id may be reused by another process and must not be
                // signalled later.
                pid_ = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    Certificate certificate_;
    std::filesystem::path dir_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool ready_ = false;
};

} // namespace gametest
