#pragma once
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace testsupport {

// A text copied to the very end of its pages, just before a page that cannot be read: a library
// not built with the address checks (FriBidi) shows a read past the text's end only by a fault.
class GuardedText {
public:
    explicit GuardedText(std::string_view text) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        length_ = (text.size() + page - 1) / page * page + page;
        void* pages = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) std::abort();
        base_ = static_cast<char*>(pages);
        if (mprotect(base_ + length_ - page, page, PROT_NONE) != 0) std::abort();
        char* at = base_ + length_ - page - text.size();
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        text_ = std::string_view(at, text.size());
    }
    ~GuardedText() { munmap(base_, length_); }
    GuardedText(const GuardedText&) = delete;
    GuardedText& operator=(const GuardedText&) = delete;

    std::string_view text() const { return text_; }

private:
    char* base_ = nullptr;
    std::size_t length_ = 0;
    std::string_view text_;
};

} // namespace testsupport
