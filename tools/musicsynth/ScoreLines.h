#pragma once
#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace musicsynth {

using Tokens = std::vector<std::string>;

// The lines of a score as whitespace-separated tokens, and the checked reading of the values on
// them. Every failure throws ScoreError naming the file and the line; t[0] is the statement.
class ScoreLines {
public:
    ScoreLines(std::istream& in, std::string file) : in_(in), file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

    // The next line that has tokens, comments taken off; false at the end of the input.
    bool Next(Tokens& tokens);
    // Hands every line up to 'end' to body; an unterminated block is reported at its opening line.
    void Block(const std::string& what, const std::function<void(const Tokens&)>& body);

    [[noreturn]] void Fail(const std::string& message) const { FailAt(line_, message); }
    [[noreturn]] void FailAt(int line, const std::string& message) const;

    double Number(const Tokens& t, size_t i, const std::string& what) const;
    double Ranged(const Tokens& t, size_t i, const std::string& what, double lo, double hi) const;
    int Integer(const Tokens& t, size_t i, const std::string& what, int lo, int hi) const;
    // Fails unless the statement has lo to hi values after its name.
    void Arity(const Tokens& t, size_t lo, size_t hi) const;
    static bool IsNumber(const Tokens& t, size_t i);
    // The tokens from `from` on, joined by single spaces.
    static std::string Rest(const Tokens& t, size_t from);

private:
    std::istream& in_;
    std::string file_;
    int line_ = 0;
};

} // namespace musicsynth
