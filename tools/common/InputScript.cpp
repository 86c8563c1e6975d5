/*
 * Turns the text of an input script into a list of commands in file order. Each line is split into
 * words, its first word is looked up in a table of commands, the number and quoting of its
 * arguments are checked against that row, and only then are they converted into a ScriptCommand.
 * The first bad line ends the parse with a message, so a caller gets a whole script or none.
 */
#include "tools/common/InputScript.h"

#include <cctype>
#include <charconv>

#include "engine/core/TextFile.h"

namespace tools {

namespace {

using Kind = ScriptCommand::Kind;

// Splits a line into words; a quoted text is one word (its quotes dropped, escapes read).
// False with `error` for an unterminated text or an unknown escape.
bool Words(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error) {
    // The two vectors grow together, so quoted[i] describes words[i]. A quote opens a text only at
    // the start of a word: a"b stays one bare word, while "a"b gives two words, as a closing quote
    // ends the word without needing a space.
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size()) {
                    error = "the text has no closing quote";
                    return false;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    // Steps onto the escaped character, so an escaped quote is added to the word
                    // instead of closing the text.
                    if (++i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash in a text";
                        return false;
                    }
                }
                word += line[i];
            }
            ++i;
            quoted.push_back(true);
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
            quoted.push_back(false);
        }
        words.push_back(std::move(word));
    }
    return true;
}

bool Number(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Requiring ptr == end rejects trailing characters, as in 1.5s, and empty text fails in
    // from_chars. The upper bound also keeps the casts to int in Count within range. On false, out
    // may still have been written: 12abc leaves 12 there.
    return ec == std::errc() && ptr == end && out >= 0 && out < 1e7;
}

// A whole number, 1 or more; converted only once it is known to fit (Number() has checked the range).
bool Count(const std::string& text, int& out) {
    double n = 0;
    // The cast drops the fraction, so 2.5 becomes 2 and is refused, while 3.0 compares equal and
    // passes.
    if (!Number(text, n) || n < 1 || n != static_cast<int>(n)) return false;
    out = static_cast<int>(n);
    return true;
}

// What a command's words must be: how many, and which are quoted texts.
struct Shape {
    const char* word;
    Kind kind;
    const char* usage; // the arguments, for the error message
    int arguments;
    int quotedFrom; // index of the first argument that is a quoted text, or -1
};

// One row per command word. Two words share Kind::Autoplay and differ only in their argument
// count, so Arguments tells them apart by whether args is empty.
const Shape kShapes[] = {
    {"wait", Kind::Wait, "SECONDS", 1, -1},
    {"frames", Kind::Frames, "N", 1, -1},
    {"tap", Kind::Tap, "", 0, -1},
    {"press", Kind::Press, "PATH", 1, -1},
    {"key", Kind::Key, "escape|a|enter", 1, -1},
    {"expect-log", Kind::ExpectLog, "\"TEXT\"", 1, 0},
    {"wait-log", Kind::WaitLog, "SECONDS \"TEXT\"", 2, 1},
    {"expect-active", Kind::ExpectActive, "PATH", 1, -1},
    {"expect-text", Kind::ExpectText, "PATH \"TEXT\"", 2, 1},
    {"set-clock", Kind::SetClock, "+SECONDS", 1, -1},
    {"dump-profile", Kind::DumpProfile, "FILE", 1, -1},
    {"screenshot", Kind::Screenshot, "FILE.png", 1, -1},
    {"autoplay", Kind::Autoplay, "", 0, -1},
    {"autoplay-miss", Kind::Autoplay, "K", 1, -1},
    {"drop", Kind::Drop, "FILE", 1, -1},
    {"quit", Kind::Quit, "", 0, -1},
};

// Fills the command's arguments; false with `error` when one is not what the command takes.
bool Arguments(ScriptCommand& c, const std::vector<std::string>& args, std::string& error) {
    // Indexing args without a size test relies on Parse having matched the count to the command's
    // row first.
    switch (c.kind) {
    case Kind::Wait:
        if (!Number(args[0], c.seconds)) error = "wait takes seconds, a number such as 1.5";
        break;
    case Kind::Frames:
        if (!Count(args[0], c.frames)) error = "frames takes a whole number of frames, 1 or more";
        break;
    case Kind::Key:
        if (args[0] == "escape")
            c.key = engine::Key::Escape;
        else if (args[0] == "a")
            c.key = engine::Key::A;
        else if (args[0] == "enter")
            c.key = engine::Key::KeypadEnter;
        else
            error = "key takes escape, a or enter";
        break;
    case Kind::Autoplay:
        // Plain autoplay leaves missTurn at 0, a value Count never accepts, so 0 can only mean
        // that no turn was given.
        if (!args.empty() && !Count(args[0], c.missTurn))
            error = "autoplay-miss takes a turn, a whole number 1 or more";
        break;
    case Kind::SetClock:
        // The plus is stripped because from_chars does not accept one: +600 is read as 600. A lone
        // + is too short and fails.
        if (args[0].size() < 2 || args[0][0] != '+' || !Number(args[0].substr(1), c.seconds))
            error = "set-clock takes +SECONDS, such as +600";
        break;
    case Kind::Screenshot:
        c.path = args[0];
        // At least one character must precede .png. The size test comes first so that size() - 4
        // cannot wrap around on a short name.
        if (c.path.size() < 5 || c.path.compare(c.path.size() - 4, 4, ".png") != 0)
            error = "screenshot takes a FILE.png";
        break;
    case Kind::ExpectLog: c.text = args[0]; break;
    case Kind::WaitLog:
        c.text = args[1];
        if (!Number(args[0], c.seconds) || c.seconds <= 0) error = "wait-log takes seconds, a number such as 30";
        break;
    case Kind::ExpectText:
        c.path = args[0];
        c.text = args[1];
        break;
    case Kind::Press:
    case Kind::ExpectActive:
    case Kind::Drop:
    case Kind::DumpProfile: c.path = args[0]; break;
    case Kind::Tap:
    case Kind::Quit: break;
    }
    // A quoted path may hold spaces, but it must name something.
    const bool takesPath = c.kind == Kind::Press || c.kind == Kind::ExpectActive || c.kind == Kind::ExpectText ||
                           c.kind == Kind::DumpProfile || c.kind == Kind::Drop;
    // Only a quoted "" can be empty here, since a bare word has at least one character. Screenshot
    // is left out because its own length test already refuses an empty name.
    if (error.empty() && takesPath && c.path.empty()) error = c.word + " takes a PATH, not an empty one";
    return error.empty();
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& file, std::string& error) {
    InputScript script;
    script.file_ = file;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline takes the rest of the text and then empties it, which ends
        // the loop. Skipped lines are counted too, so the numbers in messages match the file.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto fail = [&](const std::string& what) {
            error = file + ":" + std::to_string(lineNumber) + ": " + what;
            return std::nullopt;
        };
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string wordError;
        if (!Words(line, words, quoted, wordError)) return fail(wordError);
        // The empty test must come before quoted[0] is read. Only a bare # at the start makes a
        // comment; in "tap # note" the extra words count as two arguments and the line is refused.
        if (words.empty() || (!quoted[0] && words[0][0] == '#')) continue;
        const Shape* shape = nullptr;
        // A quoted first word never matches, even when its text is a command's name.
        for (const Shape& s : kShapes)
            if (!quoted[0] && words[0] == s.word) shape = &s;
        if (!shape) return fail("unknown command \"" + words[0] + "\"");
        const std::vector<std::string> args(words.begin() + 1, words.end());
        const std::string usage = std::string(shape->word) + (*shape->usage ? " " : "") + shape->usage;
        // Catches both missing and surplus arguments.
        if (static_cast<int>(args.size()) != shape->arguments) return fail("expected: " + usage);
        // A text must be quoted; a path may be, when it has spaces in it.
        for (int i = 0; i < shape->arguments; ++i)
            if (shape->quotedFrom >= 0 && i >= shape->quotedFrom && !quoted[static_cast<size_t>(i) + 1])
                return fail("expected: " + usage);
        ScriptCommand command;
        command.kind = shape->kind;
        command.line = lineNumber;
        command.word = shape->word;
        std::string argumentError;
        if (!Arguments(command, args, argumentError)) return fail(argumentError);
        script.commands_.push_back(std::move(command));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& file, std::string& error) {
    // The string stays alive until Parse returns, and the commands hold their own copies, so
    // nothing in the script refers back to it.
    const std::optional<std::string> text = engine::ReadTextFile(file, error);
    if (!text) return std::nullopt;
    return Parse(*text, file, error);
}

} // namespace tools
