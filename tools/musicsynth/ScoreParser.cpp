#include "tools/musicsynth/ScoreParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/musicsynth/ScoreError.h"

namespace musicsynth {
namespace {

using Tokens = std::vector<std::string>;

// "# " starts a comment; "#4" is a sharp fourth and "F#" a key, so a bare '#' inside a token is kept.
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        bool startsToken = i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]));
        bool endsWord =
            i + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[i + 1])) || line[i + 1] == '#';
        if (startsToken && endsWord) return line.substr(0, i);
    }
    return line;
}

Tokens Split(const std::string& line) {
    Tokens tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) tokens.push_back(token);
    return tokens;
}

class Reader {
public:
    Reader(std::istream& in, std::string file) : in_(in) { score_.file = std::move(file); }

    Score Run() {
        Tokens t;
        while (Next(t)) TopLevel(t);
        Finish();
        return std::move(score_);
    }

private:
    std::istream& in_;
    Score score_;
    int line_ = 0;
    int barsLine_ = 0;
    int declaredBars_ = 0;
    int arrangeLine_ = 0;

    [[noreturn]] void Fail(const std::string& message) const { FailAt(line_, message); }
    [[noreturn]] void FailAt(int line, const std::string& message) const {
        throw ScoreError(score_.file, line, message);
    }

    bool Next(Tokens& tokens) {
        std::string raw;
        while (std::getline(in_, raw)) {
            ++line_;
            tokens = Split(StripComment(raw));
            if (!tokens.empty()) return true;
        }
        return false;
    }

    double Number(const Tokens& t, size_t i, const std::string& what) const {
        if (i >= t.size()) Fail("'" + t[0] + "' needs " + what);
        const char* text = t[i].c_str();
        char* end = nullptr;
        double value = std::strtod(text, &end);
        if (end == text || *end != '\0' || !std::isfinite(value))
            Fail("expected " + what + " for '" + t[0] + "', got '" + t[i] + "'");
        return value;
    }

    double Ranged(const Tokens& t, size_t i, const std::string& what, double lo, double hi) const {
        double value = Number(t, i, what);
        if (value < lo || value > hi) {
            std::ostringstream msg;
            msg << what << " for '" << t[0] << "' must be between " << lo << " and " << hi << ", got " << t[i];
            Fail(msg.str());
        }
        return value;
    }

    int Integer(const Tokens& t, size_t i, const std::string& what, int lo, int hi) const {
        double value = Ranged(t, i, what, lo, hi);
        if (value != std::floor(value)) Fail(what + " for '" + t[0] + "' must be a whole number");
        return static_cast<int>(value);
    }

    void Arity(const Tokens& t, size_t lo, size_t hi) const {
        if (t.size() < lo + 1 || t.size() > hi + 1) {
            std::ostringstream msg;
            msg << "'" << t[0] << "' takes " << lo;
            if (hi != lo) msg << " to " << hi;
            msg << " value" << (hi == 1 ? "" : "s") << ", got " << t.size() - 1;
            Fail(msg.str());
        }
    }

    std::string Rest(const Tokens& t, size_t from) const {
        std::string text;
        for (size_t i = from; i < t.size(); ++i) text += (i > from ? " " : "") + t[i];
        return text;
    }

    template <typename T>
    int Find(const std::vector<T>& items, const std::string& name) const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].name == name) return static_cast<int>(i);
        return -1;
    }

    void TopLevel(const Tokens& t) {
        const std::string& key = t[0];
        if (key == "title") {
            if (t.size() < 2) Fail("'title' needs a name");
            score_.title = Rest(t, 1);
        } else if (key == "tempo") {
            Arity(t, 1, 1);
            score_.tempo = Ranged(t, 1, "beats per minute", 40, 300);
        } else if (key == "meter") {
            Arity(t, 1, 1);
            score_.beatsPerBar = Integer(t, 1, "beats per bar", 2, 12);
        } else if (key == "key") {
            Arity(t, 2, 2);
            int tonic = 0;
            std::vector<int> intervals;
            if (!Scale::ParseTonic(t[1], tonic)) Fail("unknown key note '" + t[1] + "'");
            if (!Scale::ParseMode(t[2], intervals)) Fail("unknown scale '" + t[2] + "'");
            score_.scale = Scale(tonic, intervals);
        } else if (key == "seed") {
            Arity(t, 1, 1);
            score_.seed = static_cast<uint32_t>(Integer(t, 1, "a seed", 0, 1 << 30));
        } else if (key == "tail") {
            Arity(t, 1, 1);
            score_.tail = Ranged(t, 1, "seconds", 0, 10);
        } else if (key == "lead") {
            Arity(t, 1, 1);
            score_.leadBeats = Integer(t, 1, "beats", 2, 64);
        } else if (key == "gaps") {
            Arity(t, 2, 2);
            ReadGaps(t, score_.gapMin, score_.gapMax);
        } else if (key == "bars") {
            Arity(t, 1, 1);
            declaredBars_ = Integer(t, 1, "bars", 1, 1000);
            barsLine_ = line_;
        } else if (key == "instrument") {
            ReadInstrument(t);
        } else if (key == "pattern") {
            ReadPattern(t);
        } else if (key == "section") {
            ReadSection(t);
        } else if (key == "arrange") {
            if (t.size() < 2) Fail("'arrange' needs section names");
            if (!arrangeLine_) arrangeLine_ = line_;
            for (size_t i = 1; i < t.size(); ++i) {
                int index = Find(score_.sections, t[i]);
                if (index < 0) Fail("unknown section '" + t[i] + "'");
                score_.arrangement.push_back(index);
            }
        } else if (key == "end") {
            Fail("'end' without an open block");
        } else {
            Fail("unknown statement '" + key + "'");
        }
    }

    void ReadGaps(const Tokens& t, int& lo, int& hi) const {
        lo = Integer(t, 1, "the shortest gap in beats", 2, 32);
        hi = Integer(t, 2, "the longest gap in beats", lo, 32);
    }

    // Reads block lines until 'end'; an unterminated block is reported at its opening line.
    template <typename Body>
    void Block(const std::string& what, Body body) {
        const int opened = line_;
        Tokens t;
        while (Next(t)) {
            if (t[0] == "end") {
                Arity(t, 0, 0);
                return;
            }
            body(t);
        }
        FailAt(opened, what + " has no 'end'");
    }

    static bool ParseWave(const std::string& name, Waveform& wave) {
        static const std::map<std::string, Waveform> waves{{"sine", Waveform::Sine},
                                                           {"saw", Waveform::Saw},
                                                           {"square", Waveform::Square},
                                                           {"triangle", Waveform::Triangle},
                                                           {"noise", Waveform::Noise}};
        auto it = waves.find(name);
        if (it == waves.end()) return false;
        wave = it->second;
        return true;
    }

    bool IsNumber(const Tokens& t, size_t i) const {
        if (i >= t.size()) return false;
        char* end = nullptr;
        std::strtod(t[i].c_str(), &end);
        return end != t[i].c_str() && *end == '\0';
    }

    // "TYPE CUTOFF [Q]" starting at t[i]; returns the index after what it read.
    size_t ReadFilter(const Tokens& t, size_t i, FilterParams& spec) const {
        if (i >= t.size()) Fail("'filter' needs a type: lowpass, highpass or bandpass");
        static const std::map<std::string, FilterType> types{
            {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}};
        auto it = types.find(t[i]);
        if (it == types.end()) Fail("unknown filter type '" + t[i] + "'");
        spec.type = it->second;
        spec.cutoff = static_cast<float>(Ranged(t, i + 1, "a cutoff in Hz", 20, 20000));
        i += 2;
        if (IsNumber(t, i)) spec.q = static_cast<float>(Ranged(t, i++, "a resonance", 0.1, 20));
        return i;
    }

    void ReadOscillator(const Tokens& t, InstrumentParams& inst) {
        if (t.size() < 3) Fail("'osc' needs a waveform and a level");
        OscillatorParams osc;
        if (!ParseWave(t[1], osc.wave)) Fail("unknown waveform '" + t[1] + "'");
        osc.level = static_cast<float>(Ranged(t, 2, "a level", 0, 4));
        size_t i = 3;
        auto value = [&](const std::string& what, double lo, double hi) {
            return static_cast<float>(Ranged(t, i++, what, lo, hi));
        };
        while (i < t.size()) {
            const std::string option = t[i++];
            if (option == "ratio")
                osc.ratio = value("a frequency ratio", 0.01, 32);
            else if (option == "cents")
                osc.cents = value("cents", -1200, 1200);
            else if (option == "fixed")
                osc.fixedHz = value("a frequency in Hz", 1, 20000);
            else if (option == "sweep") {
                osc.sweep = value("a sweep multiple", 0.1, 32);
                osc.sweepTime = value("a sweep time", 0.001, 5);
            } else if (option == "decay")
                osc.decay = value("a decay time", 0.001, 30);
            else if (option == "fm") {
                osc.fmRatio = value("a modulator ratio", 0.01, 32);
                osc.fmIndex = value("a modulation index", 0, 50);
            } else if (option == "pan")
                osc.pan = value("a pan", -1, 1);
            else if (option == "filter") {
                FilterParams spec;
                i = ReadFilter(t, i, spec);
                osc.filter = spec;
            } else
                Fail("unknown oscillator option '" + option + "'");
        }
        if (osc.fmIndex > 0 && osc.wave != Waveform::Sine) Fail("'fm' works on sine oscillators only");
        inst.oscillators.push_back(osc);
    }

    void ReadInstrument(const Tokens& t) {
        Arity(t, 1, 1);
        if (Find(score_.instruments, t[1]) >= 0) Fail("instrument '" + t[1] + "' is defined twice");
        InstrumentParams inst;
        inst.name = t[1];
        inst.line = line_;
        Block("instrument '" + inst.name + "'", [&](const Tokens& b) {
            const std::string& key = b[0];
            if (key == "osc")
                ReadOscillator(b, inst);
            else if (key == "env") {
                Arity(b, 4, 4);
                inst.envelope.attack = static_cast<float>(Ranged(b, 1, "an attack time", 0, 20));
                inst.envelope.decay = static_cast<float>(Ranged(b, 2, "a decay time", 0, 30));
                inst.envelope.sustain = static_cast<float>(Ranged(b, 3, "a sustain level", 0, 1));
                inst.envelope.release = static_cast<float>(Ranged(b, 4, "a release time", 0, 20));
            } else if (key == "filter") {
                FilterParams spec;
                size_t i = ReadFilter(b, 1, spec);
                if (i < b.size() && b[i] == "env") {
                    spec.envAmount = static_cast<float>(Ranged(b, i + 1, "an envelope amount in Hz", -20000, 20000));
                    i += 2;
                }
                if (i != b.size()) Fail("unexpected '" + b[i] + "' after the filter");
                inst.filter = spec;
            } else if (key == "volume") {
                Arity(b, 1, 1);
                inst.volume = static_cast<float>(Ranged(b, 1, "a volume", 0, 4));
            } else if (key == "pan") {
                Arity(b, 1, 1);
                inst.pan = static_cast<float>(Ranged(b, 1, "a pan", -1, 1));
            } else if (key == "reverb") {
                Arity(b, 1, 1);
                inst.reverb = static_cast<float>(Ranged(b, 1, "a send level", 0, 1));
            } else if (key == "echo") {
                Arity(b, 1, 1);
                inst.echo = static_cast<float>(Ranged(b, 1, "a send level", 0, 1));
            } else if (key == "accent") {
                Arity(b, 1, 1);
                inst.accent = static_cast<float>(Ranged(b, 1, "an accent weight", 0, 10));
            } else
                Fail("unknown instrument setting '" + key + "'");
        });
        if (inst.oscillators.empty()) FailAt(inst.line, "instrument '" + inst.name + "' has no 'osc'");
        score_.instruments.push_back(inst);
    }

    NoteRef ReadNote(std::string text, const std::string& token) const {
        NoteRef ref;
        auto bad = [&]() {
            Fail("bad step '" + token +
                 "' (expected '.', '-', 'x', a degree like 3, b7 or 5', or a chord tone like c1)");
        };
        size_t i = 0;
        if (i < text.size() && (text[i] == '#' || text[i] == 'b')) ref.accidental = text[i++] == '#' ? 1 : -1;
        if (i < text.size() && text[i] == 'x') {
            ref.drum = true;
            ++i;
        } else {
            if (i < text.size() && text[i] == 'c') {
                ref.chordTone = true;
                ++i;
            }
            size_t digits = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            if (i == digits || i - digits > 2) bad();
            ref.degree = std::stoi(text.substr(digits, i - digits));
            if (ref.degree < 1) bad();
        }
        for (; i < text.size(); ++i) {
            if (text[i] == '\'')
                ++ref.octaveShift;
            else if (text[i] == ',')
                --ref.octaveShift;
            else
                bad();
        }
        return ref;
    }

    Step ReadStep(const std::string& token) const {
        Step s;
        if (token == ".") return s;
        if (token == "-") {
            s.kind = Step::Kind::Tie;
            return s;
        }
        s.kind = Step::Kind::Notes;
        std::string body = token;
        if (body.back() == '!') {
            s.velocity = 1.0f;
            s.accented = true;
            body.pop_back();
        } else if (body.back() == '?') {
            s.velocity = 0.45f;
            body.pop_back();
        }
        size_t start = 0;
        while (start <= body.size()) {
            size_t plus = body.find('+', start);
            std::string part = body.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
            if (part.empty()) Fail("bad step '" + token + "' (empty note around '+')");
            s.notes.push_back(ReadNote(part, token));
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        return s;
    }

    void ReadPattern(const Tokens& t) {
        if (t.size() < 3) Fail("'pattern' needs a name and an instrument");
        if (Find(score_.patterns, t[1]) >= 0) Fail("pattern '" + t[1] + "' is defined twice");
        Pattern p;
        p.name = t[1];
        p.line = line_;
        p.instrument = Find(score_.instruments, t[2]);
        if (p.instrument < 0) Fail("unknown instrument '" + t[2] + "'");
        for (size_t i = 3; i < t.size(); ++i) {
            if (t[i] == "octave")
                p.octave = Integer(t, ++i, "an octave", 0, 8);
            else if (t[i] == "steps")
                p.stepsPerBar = Integer(t, ++i, "steps per bar", 1, 64);
            else if (t[i] == "fold")
                p.fold = true;
            else
                Fail("unknown pattern option '" + t[i] + "'");
        }
        if (p.stepsPerBar % score_.beatsPerBar != 0)
            Fail("steps per bar must be a multiple of the meter's " + std::to_string(score_.beatsPerBar) + " beats");
        Block("pattern '" + p.name + "'", [&](const Tokens& b) {
            for (const std::string& token : b) {
                if (token == "|") {
                    if (p.steps.size() % static_cast<size_t>(p.stepsPerBar) != 0)
                        Fail("bar before '|' has " + std::to_string(p.steps.size() % p.stepsPerBar) +
                             " steps, expected " + std::to_string(p.stepsPerBar));
                    continue;
                }
                p.steps.push_back(ReadStep(token));
            }
        });
        if (p.steps.empty() || p.steps.size() % static_cast<size_t>(p.stepsPerBar) != 0)
            FailAt(p.line, "pattern '" + p.name + "' has " + std::to_string(p.steps.size()) +
                               " steps, not a whole number of " + std::to_string(p.stepsPerBar) + "-step bars");
        if (p.steps.front().kind == Step::Kind::Tie) FailAt(p.line, "pattern '" + p.name + "' starts with a tie");
        score_.patterns.push_back(p);
    }

    int ReadChordRoot(const std::string& text) const {
        static const std::map<std::string, int> romans{{"i", 1}, {"ii", 2}, {"iii", 3}, {"iv", 4},
                                                       {"v", 5}, {"vi", 6}, {"vii", 7}};
        std::string lower;
        for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto it = romans.find(lower);
        if (it != romans.end()) return it->second;
        if (text.size() == 1 && text[0] >= '1' && text[0] <= '7') return text[0] - '0';
        Fail("bad chord '" + text + "' (expected 1-7 or I-VII, two per bar as 4:5)");
    }

    void ReadSection(const Tokens& t) {
        Arity(t, 2, 2);
        if (Find(score_.sections, t[1]) >= 0) Fail("section '" + t[1] + "' is defined twice");
        Section s;
        s.name = t[1];
        s.line = line_;
        s.bars = Integer(t, 2, "bars", 1, 256);
        Block("section '" + s.name + "'", [&](const Tokens& b) {
            const std::string& key = b[0];
            if (key == "chords") {
                if (b.size() < 2) Fail("'chords' needs at least one chord");
                for (size_t i = 1; i < b.size(); ++i) {
                    std::vector<int> bar;
                    size_t colon = b[i].find(':');
                    bar.push_back(ReadChordRoot(b[i].substr(0, colon)));
                    if (colon != std::string::npos) bar.push_back(ReadChordRoot(b[i].substr(colon + 1)));
                    s.chords.push_back(bar);
                }
            } else if (key == "play") {
                if (b.size() < 2) Fail("'play' needs pattern names");
                for (size_t i = 1; i < b.size(); ++i) {
                    int index = Find(score_.patterns, b[i]);
                    if (index < 0) Fail("unknown pattern '" + b[i] + "'");
                    int patternBars = score_.patterns[static_cast<size_t>(index)].bars();
                    if (s.bars % patternBars != 0)
                        Fail("pattern '" + b[i] + "' is " + std::to_string(patternBars) +
                             " bars long and does not fit the " + std::to_string(s.bars) + " bars of section '" +
                             s.name + "'");
                    s.patterns.push_back(index);
                }
            } else if (key == "gaps") {
                Arity(b, 2, 2);
                ReadGaps(b, s.gapMin, s.gapMax);
            } else
                Fail("unknown section setting '" + key + "'");
        });
        if (s.chords.empty()) s.chords.push_back({1});
        score_.sections.push_back(s);
    }

    void Finish() {
        if (score_.arrangement.empty()) FailAt(line_, "the score has no 'arrange' line");
        if (declaredBars_ && declaredBars_ != score_.totalBars())
            FailAt(barsLine_, "'bars' says " + std::to_string(declaredBars_) + " but the arrangement plays " +
                                  std::to_string(score_.totalBars()));
        if (score_.leadBeats + score_.beatsPerBar >= score_.beatCount())
            FailAt(arrangeLine_, "the song is too short for any turn");
        if (score_.title.empty()) score_.title = "untitled";
    }
};

} // namespace

Score ScoreParser::ParseFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScoreError(path, 0, "cannot open the score");
    return Parse(in, path);
}

Score ScoreParser::Parse(std::istream& in, const std::string& fileName) { return Reader(in, fileName).Run(); }

} // namespace musicsynth
