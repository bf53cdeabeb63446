// Writes every synthesised clip as a 16-bit mono WAV so the sounds can be auditioned:
//   render_sounds OUT_DIR
// and prints each clip's duration, peak, RMS and spectral centroid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Spectrum.h"

namespace {

// Shifts the bytes out lowest first, so the file is little-endian as WAV requires whatever the
// host's byte order: 0x01020304 is written as 04 03 02 01.
void PutU32(std::ofstream& out, uint32_t v) {
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.write(bytes, 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(bytes, 2);
}

bool WriteWav(const std::filesystem::path& path, const Engine::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // Two bytes per mono sample. The total is worked out up front because both size fields come
    // before the samples.
    const uint32_t dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first eight bytes, so it is the other 36 header bytes plus
    // the data: 1000 samples give 2000 data bytes and a size of 2036.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);  // PCM format chunk size
    PutU16(out, 1);   // PCM
    PutU16(out, 1);   // mono
    PutU32(out, static_cast<uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<uint32_t>(clip.sampleRate) * 2);
    PutU16(out, 2);   // block align
    PutU16(out, 16);  // bits per sample
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (float s : clip.Samples()) {
        // NaN and infinities become silence, since clamping would let a NaN through to the integer
        // conversion. The clamp then keeps the scaled value within -32767 to 32767, which fits 16
        // bits.
        const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        // The cast to unsigned keeps the two's complement bits: -0.5 scales to -16383.5, rounds
        // away from zero to -16384 and is stored as 0xC000.
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("%-12s %9s %7s %7s %10s\n", "clip", "seconds", "peak", "rms", "centroid");
    int failures = 0;
    for (const Engine::AudioClip* each : Engine::ClipLibrary::All()) {
        const Engine::AudioClip& clip = *each;
        const auto path = dir / (clip.name + ".wav");
        if (!WriteWav(path, clip)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : clip.Samples()) {
            // Measured on the raw samples, not the clamped ones, so a peak above 1 shows that the
            // WAV was clipped.
            peak = std::max(peak, std::abs(s));
            energy += static_cast<double>(s) * s;
        }
        // The floor of 1 keeps an empty clip from dividing by zero; its RMS is 0.
        const double rms = std::sqrt(energy / std::max<size_t>(clip.Samples().size(), 1));
        std::printf("%-12s %9.3f %7.3f %7.3f %8.0fHz\n", clip.name.c_str(), clip.Length(), peak, rms,
                    Engine::Spectrum::SpectralCentroid(clip.Samples(), clip.sampleRate));
    }
    return failures == 0 ? 0 : 1;
}
