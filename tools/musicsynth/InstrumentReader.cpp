/*
 * Reads one instrument block of a score into InstrumentParams. Read takes the name from the header
 * line and sends each line of the block either to ReadOscillator, which adds an oscillator, or to
 * ReadSetting, which overwrites one property; both share ReadFilter. Numbers are range-checked as
 * they are read, and errors are reported through the ScoreLines object, on whose Fail calls not
 * returning the code relies.
 */
#include "tools/musicsynth/InstrumentReader.h"

#include <map>

namespace musicsynth {
namespace {

// On an unknown name the output is left untouched and the caller reports the error.
bool ParseWave(const std::string& name, Waveform& wave) {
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

} // namespace

InstrumentParams InstrumentReader::Read(ScoreLines& lines, const Tokens& header, const Score& score) {
    lines.Arity(header, 1, 1);
    if (score.InstrumentIndex(header[1]) >= 0) lines.Fail("instrument '" + header[1] + "' is defined twice");
    InstrumentParams inst;
    inst.name = header[1];
    // Remembered before the block is read, so that a missing 'osc' is reported at the instrument's
    // header and not at the block's end.
    inst.line = lines.line();
    lines.Block("instrument '" + inst.name + "'", [&](const Tokens& b) {
        if (b[0] == "osc")
            ReadOscillator(lines, b, inst);
        else
            ReadSetting(lines, b, inst);
    });
    if (inst.oscillators.empty()) lines.FailAt(inst.line, "instrument '" + inst.name + "' has no 'osc'");
    return inst;
}

void InstrumentReader::ReadSetting(const ScoreLines& lines, const Tokens& t, InstrumentParams& inst) {
    const std::string& key = t[0];
    // For settings with exactly one value. The arity check comes first, so extra words on the line
    // are refused too.
    auto value = [&](const std::string& what, double lo, double hi) {
        lines.Arity(t, 1, 1);
        return static_cast<float>(lines.Ranged(t, 1, what, lo, hi));
    };
    if (key == "env") {
        lines.Arity(t, 4, 4);
        inst.envelope.attack = static_cast<float>(lines.Ranged(t, 1, "an attack time", 0, 20));
        inst.envelope.decay = static_cast<float>(lines.Ranged(t, 2, "a decay time", 0, 30));
        inst.envelope.sustain = static_cast<float>(lines.Ranged(t, 3, "a sustain level", 0, 1));
        inst.envelope.release = static_cast<float>(lines.Ranged(t, 4, "a release time", 0, 20));
    } else if (key == "filter") {
        // Filled in locally and stored only after the whole line has been accepted. A second
        // 'filter' line replaces the first.
        FilterParams spec;
        size_t i = ReadFilter(lines, t, 1, spec);
        // For "filter lowpass 800 2 env 1500" ReadFilter stops at index 4, the word env; the
        // amount is index 5 and i ends at 6, the token count. A negative amount moves the cutoff
        // down.
        if (i < t.size() && t[i] == "env") {
            spec.envAmount = static_cast<float>(lines.Ranged(t, i + 1, "an envelope amount in Hz", -20000, 20000));
            i += 2;
        }
        if (i != t.size()) lines.Fail("unexpected '" + t[i] + "' after the filter");
        inst.filter = spec;
    } else if (key == "volume") {
        inst.volume = value("a volume", 0, 4);
    } else if (key == "pan") {
        inst.pan = value("a pan", -1, 1);
    } else if (key == "reverb") {
        inst.reverb = value("a send level", 0, 1);
    } else if (key == "echo") {
        inst.echo = value("a send level", 0, 1);
    } else if (key == "accent") {
        inst.accent = value("an accent weight", 0, 10);
    } else {
        lines.Fail("unknown instrument setting '" + key + "'");
    }
}

void InstrumentReader::ReadOscillator(const ScoreLines& lines, const Tokens& t, InstrumentParams& inst) {
    if (t.size() < 3) lines.Fail("'osc' needs a waveform and a level");
    OscillatorParams osc;
    if (!ParseWave(t[1], osc.wave)) lines.Fail("unknown waveform '" + t[1] + "'");
    osc.level = static_cast<float>(lines.Ranged(t, 2, "a level", 0, 4));
    size_t i = 3;
    // Each call consumes the next token, so options with two values must read them in separate
    // statements, in the order they are written.
    auto value = [&](const std::string& what, double lo, double hi) {
        return static_cast<float>(lines.Ranged(t, i++, what, lo, hi));
    };
    while (i < t.size()) {
        // Options may come in any order, and a repeated one overwrites the earlier value.
        const std::string option = t[i++];
        if (option == "ratio") {
            osc.ratio = value("a frequency ratio", 0.01, 32);
        } else if (option == "cents") {
            osc.cents = value("cents", -1200, 1200);
        } else if (option == "fixed") {
            osc.fixedHz = value("a frequency in Hz", 1, 20000);
        } else if (option == "sweep") {
            osc.sweep = value("a sweep multiple", 0.1, 32);
            osc.sweepTime = value("a sweep time", 0.001, 5);
        } else if (option == "decay") {
            osc.decay = value("a decay time", 0.001, 30);
        } else if (option == "fm") {
            osc.fmRatio = value("a modulator ratio", 0.01, 32);
            osc.fmIndex = value("a modulation index", 0, 50);
        } else if (option == "pan") {
            osc.pan = value("a pan", -1, 1);
        } else if (option == "filter") {
            FilterParams spec;
            // ReadFilter returns the index of the first token it did not use, and the loop goes on
            // from there. Unlike the instrument's filter, this one takes no 'env': that word would
            // be refused as an unknown option.
            i = ReadFilter(lines, t, i, spec);
            osc.filter = spec;
        } else {
            lines.Fail("unknown oscillator option '" + option + "'");
        }
    }
    // Tested once all options are read. An index of 0 means no modulation, so it passes with any
    // waveform.
    if (osc.fmIndex > 0 && osc.wave != Waveform::Sine) lines.Fail("'fm' works on sine oscillators only");
    inst.oscillators.push_back(osc);
}

// Starts at the filter type in t[i] and returns the index after the last token used, leaving the
// caller to decide what may follow.
size_t InstrumentReader::ReadFilter(const ScoreLines& lines, const Tokens& t, size_t i, FilterParams& spec) {
    if (i >= t.size()) lines.Fail("'filter' needs a type: lowpass, highpass or bandpass");
    static const std::map<std::string, FilterType> types{
        {"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}, {"bandpass", FilterType::Bandpass}};
    auto it = types.find(t[i]);
    // The iterator is dereferenced on the next line, so Fail must not return here.
    if (it == types.end()) lines.Fail("unknown filter type '" + t[i] + "'");
    spec.type = it->second;
    spec.cutoff = static_cast<float>(lines.Ranged(t, i + 1, "a cutoff in Hz", 20, 20000));
    i += 2;
    // The resonance is optional. In "bandpass 2000 pan 0.3" the next token is not a number, so q
    // keeps its default of 0.707 and 'pan' is left for the caller.
    if (ScoreLines::IsNumber(t, i)) spec.q = static_cast<float>(lines.Ranged(t, i++, "a resonance", 0.1, 20));
    return i;
}

} // namespace musicsynth
