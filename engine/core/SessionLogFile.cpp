#include "engine/core/SessionLogFile.h"

#include <filesystem>

namespace engine {

namespace {

constexpr std::size_t kHeadLineBytes = 400;

void Write(spdlog::details::file_helper& file, std::string_view text) {
    spdlog::memory_buf_t buffer;
    buffer.append(text.data(), text.data() + text.size());
    file.write(buffer);
}

} // namespace

SessionLogFile::SessionLogFile(std::string path, std::size_t maxBytes, std::size_t maxFiles, std::size_t headLines)
    : path_(std::move(path)), maxBytes_(maxBytes), maxFiles_(maxFiles), headLines_(headLines) {
    file_.open(path_);
    size_ = file_.size();
}

std::string SessionLogFile::FileName(const std::string& path, std::size_t index) {
    if (index == 0) return path;
    auto [base, ext] = spdlog::details::file_helper::split_by_extension(path);
    return base + "." + std::to_string(index) + ext;
}

void SessionLogFile::sink_it_(const spdlog::details::log_msg& msg) {
    spdlog::memory_buf_t formatted;
    formatter_->format(msg, formatted);
    if (head_.size() < headLines_) {
        std::string line(formatted.data(), std::min(formatted.size(), kHeadLineBytes));
        if (line.empty() || line.back() != '\n') line += '\n';
        head_.push_back(std::move(line));
    }
    // A file holding anything is rotated before it grows past the limit; an empty one takes the
    // line whatever its size.
    if (size_ + formatted.size() > maxBytes_) {
        file_.flush();
        if (file_.size() > 0) Rotate();
    }
    file_.write(formatted);
    size_ += formatted.size();
}

void SessionLogFile::flush_() { file_.flush(); }

void SessionLogFile::Rotate() {
    file_.close();
    std::error_code ec;
    for (std::size_t i = maxFiles_; i > 0; --i) {
        const std::string from = FileName(path_, i - 1);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::rename(from, FileName(path_, i), ec);
    }
    // Whatever the renames did, the current file starts again empty, so it cannot grow unbounded.
    file_.open(path_, true);
    size_ = 0;
    WriteHead();
}

void SessionLogFile::WriteHead() {
    std::string head = kHeadStart;
    for (const std::string& line : head_) head += line;
    head += kHeadEnd;
    // Files too small to hold the head with room to spare just rotate.
    if (head.size() > maxBytes_ / 2) return;
    Write(file_, head);
    size_ += head.size();
}

} // namespace engine
