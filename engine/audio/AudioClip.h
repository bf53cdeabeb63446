#pragma once
// A mono clip of PCM samples in [-1, 1]. Its samples are either given at once or made by a
// recipe the first time anything reads them; the sample count is known from the start either
// way, so a clip can be timed (Length) without being made. Reading the samples is safe from
// any thread: a clip is made exactly once and every reader sees the finished buffer.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

class AudioClip {
public:
    using Recipe = std::function<std::vector<float>()>;

    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // Made on first use by `recipe`, which is expected to return `sampleCount` samples; a recipe
    // that returns another count is logged and its result cut or padded with silence to fit.
    AudioClip(std::string name, int sampleRate, size_t sampleCount, Recipe recipe);
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    std::string name;
    int sampleRate = 44100;

    // The samples, made now if they are not yet.
    const std::vector<float>& Samples() const;
    size_t SampleCount() const { return count_; }
    // Whether the samples exist already (given, or made by an earlier read).
    bool IsReady() const { return !pending_ || ready_.load(std::memory_order_acquire); }

    // Duration in seconds.
    double Length() const { return sampleRate > 0 ? static_cast<double>(count_) / sampleRate : 0.0; }

private:
    struct Pending {
        std::once_flag once;
        Recipe recipe;
    };
    void Make() const;

    void ReportMisfit() const;

    size_t count_ = 0;
    std::unique_ptr<Pending> pending_;  // null when the samples were given
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> ready_{false};
    // A recipe whose count was wrong: what it made, reported once on the main thread (the log
    // is not for other threads).
    mutable size_t madeCount_ = 0;
    mutable std::atomic<bool> misfitPending_{false};
};

}  // namespace Engine
