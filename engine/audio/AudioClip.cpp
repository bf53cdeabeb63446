/*
 * Holds a clip's samples, either given at construction or made by a recipe when they are first
 * asked for. call_once lets one caller run the recipe while others wait, and the result is fitted
 * to the sample count promised at construction. A mismatch is only flagged at that point and is
 * logged from the main thread.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Static initialisation runs on the main thread.
const std::thread::id kMainThread = std::this_thread::get_id();
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name(std::move(name)), sampleRate(sampleRate), count_(samples.size()), samples_(std::move(samples)) {
    ready_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleRate, size_t sampleCount, Recipe recipe)
    : name(std::move(name)), sampleRate(sampleRate), count_(sampleCount), pending_(std::make_unique<Pending>()) {
    pending_->recipe = std::move(recipe);
}

// Moving is for clips nobody else reads yet (building a library or a test's clip).
AudioClip::AudioClip(AudioClip&& other) noexcept
    : name(std::move(other.name)),
      sampleRate(other.sampleRate),
      count_(other.count_),
      pending_(std::move(other.pending_)),
      samples_(std::move(other.samples_)),
      madeCount_(other.madeCount_) {
    // Atomics cannot be moved, so their values are loaded and stored one by one.
    ready_.store(other.ready_.load(std::memory_order_acquire), std::memory_order_release);
    misfitPending_.store(other.misfitPending_.load(std::memory_order_acquire), std::memory_order_release);
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    if (this != &other) {
        name = std::move(other.name);
        sampleRate = other.sampleRate;
        count_ = other.count_;
        pending_ = std::move(other.pending_);
        samples_ = std::move(other.samples_);
        madeCount_ = other.madeCount_;
        ready_.store(other.ready_.load(std::memory_order_acquire), std::memory_order_release);
        misfitPending_.store(other.misfitPending_.load(std::memory_order_acquire), std::memory_order_release);
    }
    return *this;
}

const std::vector<float>& AudioClip::Samples() const {
    if (pending_) {
        // If the recipe throws, call_once leaves its flag unset and the next caller tries again.
        std::call_once(pending_->once, [this] { Make(); });
        if (misfitPending_.load(std::memory_order_acquire)) ReportMisfit();
    }
    return samples_;
}

void AudioClip::Make() const {
    std::vector<float> made = pending_->recipe ? pending_->recipe() : std::vector<float>{};
    const bool misfit = made.size() != count_;
    madeCount_ = made.size();
    // With 1000 samples promised, 990 made get ten zeros appended, and 1010 lose the last ten.
    if (misfit) made.resize(count_, 0.0f);
    samples_ = std::move(made);
    ready_.store(true, std::memory_order_release);
    misfitPending_.store(misfit, std::memory_order_release);
}

void AudioClip::ReportMisfit() const {
    // On another thread the first test ends the call and leaves the flag for a later call on the
    // main thread. The exchange clears the flag as it reads it, so the error is logged once.
    if (std::this_thread::get_id() != kMainThread || !misfitPending_.exchange(false)) return;
    Log::Error("AudioClip '" + name + "': its recipe made " + std::to_string(madeCount_) + " samples, " +
               std::to_string(count_) + " expected; fitted to " + std::to_string(count_));
}

}  // namespace Engine
