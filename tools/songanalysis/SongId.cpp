/*
 * Hashes a file's bytes with SHA-256 in 64 KiB pieces, so even a long song is never held in memory
 * whole, and returns the start of the digest as lower-case hex.
 */
#include "tools/songanalysis/SongId.h"

#include <cstdio>
#include <memory>
#include <openssl/evp.h>
#include <vector>

#include "tools/songanalysis/SongProblem.h"

namespace songanalysis {

std::string SongId(const std::string& path) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw SongError(SongProblem::Vanished, path + ": cannot be read");
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1)
        throw SongError(SongProblem::NotAudio, "no SHA-256 digest available");
    std::vector<unsigned char> buffer(1 << 16);
    size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0)
        EVP_DigestUpdate(ctx.get(), buffer.data(), got);
    // fread returns 0 both at the end and on an error. Without this test a partly read file would
    // get an id of its own.
    if (std::ferror(file.get())) throw SongError(SongProblem::Damaged, path + ": read error");
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx.get(), digest, &length);
    static const char* kHex = "0123456789abcdef";
    std::string id;
    // Eight bytes make 16 digits, high half first: a byte of 0xA7 adds "a7".
    for (unsigned int i = 0; i < 8 && i < length; ++i) {
        id += kHex[digest[i] >> 4];
        id += kHex[digest[i] & 15];
    }
    return id;
}

} // namespace songanalysis
