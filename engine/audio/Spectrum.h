#pragma once
// Frequency analysis: a radix-2 FFT, the Blackman-Harris window and the 64-bin spectrum the
// music pulse reads from a playing source.
#include <complex>
#include <span>
#include <vector>

namespace Engine::Spectrum {

inline constexpr int kBins = 64;
// The window spans twice the bin count; only the lower half of the FFT is kept.
inline constexpr int kWindowSize = 2 * kBins;

// In-place FFT. The size must be a power of two (1 is allowed); anything else is left untouched
// and false is returned.
bool FFT(std::vector<std::complex<float>>& data);

// 4-term Blackman-Harris window of length n (periodic form, suited to DFT analysis).
std::vector<float> BlackmanHarris(int n);

// Magnitudes of the first kBins FFT bins of `window` (kWindowSize samples, oldest first) after
// Blackman-Harris windowing. Scaled by the window's sum, so a constant 1 reads 1 in bin 0 and a
// full-scale sine reads about 0.5 in its bin.
void Compute(std::span<const float> window, float out[kBins]);

// Centre frequency of a bin, in Hz, for the given sample rate.
float BinFrequency(int bin, int sampleRate);

// Power-weighted mean frequency of a whole signal (Hz); 0 for silence.
float SpectralCentroid(std::span<const float> samples, int sampleRate);

}  // namespace Engine::Spectrum
